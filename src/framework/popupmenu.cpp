#include "framework/popupmenu.h"

#include "framework/errors.h"
#include "framework/guard.h"

#include <QAbstractItemView>
#include <QStylePainter>
#include <QWheelEvent>

namespace fw {

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (Change)
            guarded(Change);
    });
}

void PopupMenu::AddRow(const QString& text, const QVariant& tag)
{
    // The first row added to an empty menu selects itself in Qt; a new popup menu shows no row until
    // one is chosen, without a change event for that.
    const QSignalBlocker quiet(this);
    const int selected = currentIndex();
    addItem(text, tag);
    setCurrentIndex(selected);
}

void PopupMenu::AddRows(const QStringList& texts)
{
    for (const QString& text : texts)
        AddRow(text);
}

void PopupMenu::checkRow(int row) const
{
    if (row < 0 || row >= count())
        throw OutOfBoundsError(QStringLiteral("The popup menu has no row %1.").arg(row));
}

QString PopupMenu::List(int row) const
{
    checkRow(row);
    return itemText(row);
}

QVariant PopupMenu::RowTag(int row) const
{
    checkRow(row);
    return itemData(row);
}

void PopupMenu::setListIndex(int row)
{
    if (row != -1)
        checkRow(row);
    throughQt([&] { setCurrentIndex(row); });
}

void PopupMenu::showPopup()
{
    // The open list is as wide as its longest row, at least as wide as the menu.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 8);
    QComboBox::showPopup();
}

void PopupMenu::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect textRoom = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, textRoom.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void PopupMenu::wheelEvent(QWheelEvent* event) { event->ignore(); }

} // namespace fw
