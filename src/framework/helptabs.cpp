/*
 * Builds one empty page per caption. On each change of the current page, every bound control is
 * shown only if its page is current. A destroyed control drops out of the list, so showPage never
 * touches it.
 */
#include "framework/helptabs.h"

namespace fw {

HelpTabs::HelpTabs(const QStringList& captions, QWidget* parent) : QTabWidget(parent)
{
    for (const QString& caption : captions)
        addTab(new QWidget, caption);
    setCurrentIndex(0);
    connect(this, &QTabWidget::currentChanged, this, &HelpTabs::showPage);
}

void HelpTabs::bindToPage(QWidget* control, int page)
{
    bound_.push_back({control, page});
    control->setVisible(page == currentIndex());
    connect(control, &QObject::destroyed, this, [this, control] {
        std::erase_if(bound_, [control](const Bound& bound) { return bound.control == control; });
    });
}

void HelpTabs::showPage(int page)
{
    for (const Bound& bound : bound_)
        bound.control->setVisible(bound.page == page);
}

} // namespace fw
