/*
 * Keeps a tab widget whose pages are empty placeholders, and shows or hides the window's own
 * controls as the selected tab changes. Each control handed to addToPage is recorded in members_
 * with its page index. addToPage hides the control at once when its page is not selected. showPage
 * is connected to currentChanged in the constructor: it hides the other pages' controls, then
 * shows again only the ones the panel itself hid, which it tracks in hiddenByPanel.
 */
#include "framework/tabpanel.h"

#include "framework/errors.h"

namespace fw {

TabPanel::TabPanel(const QStringList& captions, QWidget* parent) : QTabWidget(parent)
{
    setDocumentMode(false);
    setUsesScrollButtons(false);
    for (const QString& caption : captions)
        Append(caption);
    // This runs before the connection below, so this first selection triggers no showPage, and no
    // members exist yet in any case; with no captions the panel selects nothing (-1).
    setCurrentIndex(captions.isEmpty() ? -1 : 0);
    connect(this, &QTabWidget::currentChanged, this, &TabPanel::showPage);
}

void TabPanel::Append(const QString& caption)
{
    // The page itself stays empty; the controls on it are the window's.
    auto* page = new QWidget;
    page->setFocusPolicy(Qt::NoFocus);
    addTab(page, caption);
}

void TabPanel::setValue(int page)
{
    if (page < 0 || page >= count())
        throw OutOfBoundsError(QStringLiteral("The tab panel has no page %1.").arg(page));
    setCurrentIndex(page);
}

void TabPanel::addToPage(QWidget* control, int page)
{
    if (page < 0 || page >= count())
        throw OutOfBoundsError(QStringLiteral("The tab panel has no page %1.").arg(page));
    Member member{control, page, false};
    // A control the window already hid is left unmarked, so showPage never shows it.
    if (page != currentIndex() && !control->isHidden()) {
        control->hide();
        member.hiddenByPanel = true;
    }
    members_.push_back(member);
}

int TabPanel::pageOf(const QWidget* control) const
{
    for (const Member& member : members_)
        if (member.control == control)
            return member.page;
    return -1;
}

void TabPanel::showPage(int page)
{
    // Hide the controls of the other pages first, so that no two pages ever show together.
    for (Member& member : members_) {
        // A control that was destroyed reads as null through QPointer and is skipped. One that is
        // already hidden stays unmarked, so its own hidden state survives the switch.
        if (!member.control || member.page == page || member.control->isHidden())
            continue;
        member.control->hide();
        member.hiddenByPanel = true;
    }
    for (Member& member : members_) {
        // Only controls that this panel hid come back; one the window hid stays hidden.
        if (!member.control || member.page != page || !member.hiddenByPanel)
            continue;
        member.control->show();
        member.hiddenByPanel = false;
    }
}

} // namespace fw
