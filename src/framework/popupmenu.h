#pragma once

#include <QComboBox>
#include <QVariant>
#include <functional>

namespace fw {

// A popup menu: a list of rows of which at most one is selected. Rows are counted from 0; -1 stands
// for no row. Change runs at once, before the call that set the row returns, whenever the selected row
// really changes, whether code or the user changed it; choosing the row already shown runs nothing.
// A row too long for the menu shows with an ellipsis while the menu is closed, and whole in the open list.
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);
    std::function<void()> Change;

    // Adds a row after the last one, with a value of the program's own that the row carries.
    void AddRow(const QString& text, const QVariant& tag = {});
    void AddRows(const QStringList& texts);
    int ListCount() const { return count(); }
    // The text of a row; a row outside the list raises OutOfBoundsError.
    QString List(int row) const;
    QVariant RowTag(int row) const;

    int ListIndex() const { return currentIndex(); }
    // Selects a row, or no row with -1. Any other row outside the list raises OutOfBoundsError and
    // leaves the selection as it was.
    void setListIndex(int row);
    // The selected row's text; empty when no row is selected.
    QString Text() const { return currentIndex() < 0 ? QString() : itemText(currentIndex()); }

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A closed menu ignores the wheel: turning it over the menu changes nothing.
    void wheelEvent(QWheelEvent* event) override;

private:
    void checkRow(int row) const;
};

} // namespace fw
