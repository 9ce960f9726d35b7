#pragma once

#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QTreeView;

namespace fw {

namespace detail {
class ListBoxModel;
class ListBoxView;
} // namespace detail

// A flat list of rows of text cells, shown in columns under an optional heading.
//
// A row holds cellCount() text cells, which may be more than the visible columns: the cells beyond
// the columns are data that is never shown. Each cell has its own italic style. Rows are numbered
// from 0; a call with a row (or cell) outside the list throws OutOfBoundsError, except setListIndex,
// which then selects nothing.
//
// Selection: Change runs whenever the set of selected rows really changes, once per user action and
// once per call from code, inside that call, before it returns; an error of Change run by a call from
// code leaves that call for its caller. Setting a selection that is already there runs nothing. Moving
// rows never runs it: the moved rows keep their selection.
//
// Reordering: with drag reordering on, the user drags the selected rows (as one block, in their
// order) or, when the pressed row is not selected, that row alone, and drops them between two rows.
// DragReorderRows is asked first; when it answers false (or is unset) the list moves the rows itself,
// with all their cells and italic styles. Dragged rows never leave the list.
//
// Drops from elsewhere (files from a file manager) are not taken by the list: it ignores them, so Qt
// hands them on to the nearest parent widget that accepts drops, normally the window.
//
// Keys other than the list's own navigation keys (Delete, for one) are left to the parent widgets.
class ListBox : public QWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // --- configuration
    void setColumnCount(int count); // visible columns, at least 1
    int columnCount() const;
    // Comma-separated widths, one per column: pixels ("120"), or "*" (shares of the free width).
    // A column of width 0 is hidden. The user cannot resize columns.
    void setColumnWidths(const QString& widths);
    QString columnWidths() const { return columnWidths_; }
    void setHasHeading(bool shown);
    bool hasHeading() const;
    void setHeading(int column, const QString& text);
    QString heading(int column) const;
    // Text cells of each row; never fewer than the columns.
    void setCellCount(int count);
    int cellCount() const;
    void setHorizontalGridLines(bool shown); // thin dotted lines between rows
    void setMultipleSelection(bool multiple); // extended selection (shift and control clicks)
    void setDragReorderEnabled(bool enabled);
    bool dragReorderEnabled() const { return dragReorder_; }
    void setTextSize(int pixels); // in pixels as fw::setTextSize; 0 keeps the system size

    // --- rows and cells
    int ListCount() const;
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool CellItalic(int row, int column) const;
    void setCellItalic(int row, int column, bool italic);
    // Appends a row: cell 0 is the text, the other cells are empty, no cell is italic.
    void AddRow(const QString& text);
    // Inserts such a row before the given row (ListCount() appends).
    void InsertRow(int row, const QString& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    // The row the last AddRow or InsertRow made, followed through moves; -1 when none was made or
    // that row has been removed.
    int LastIndex() const;
    // Moves one row, with all its cells and styles, so that it ends up at index `to`.
    void moveRow(int from, int to);
    // The end of a reordering drag: the rows (ascending) dropped into the gap before row `gap`
    // (ListCount() for the end). Asks DragReorderRows, then moves the rows as one block unless it
    // answered true. A drop that would change nothing does neither.
    void dropRows(const std::vector<int>& rows, int gap);

    // --- selection
    // -1 when no row is selected, otherwise the lowest selected row.
    int ListIndex() const;
    // Selects row i alone; a row outside the list selects nothing.
    void setListIndex(int row);
    bool Selected(int row) const;
    void setSelected(int row, bool selected);
    int SelCount() const;
    // Every selected row, ascending.
    std::vector<int> selectedRows() const;

    // --- events (run through the dispatch guard when the user causes them)
    std::function<void()> Change;
    // newPosition: the index that the first dragged row would take; parentRow: always -1 (a flat
    // list). Answer true when the handler has dealt with the drop itself.
    std::function<bool(int newPosition, int parentRow)> DragReorderRows;
    std::function<void()> DoubleClick;

    // The view inside, for the drag code and the tests.
    QTreeView* view() const;

private:
    friend class detail::ListBoxView;

    // Runs a change of rows or selection made from code with Qt's selection reports held back, then
    // runs Change once when `changed` (selected rows were removed) or when the selected rows differ
    // from `expected`, the selection the change leaves when it does not touch the selection.
    void quietly(const std::function<void()>& change, const std::vector<int>& expected, bool changed = false);
    void checkRow(int row, const char* operation) const;
    void checkCell(int row, int column, const char* operation) const;
    void applyColumnWidths();

    detail::ListBoxModel* model_;
    detail::ListBoxView* view_;
    QString columnWidths_;
    bool dragReorder_ = false;
    QPersistentModelIndex lastAdded_;
    int quiet_ = 0; // > 0 while a call from code changes the selection or the rows
};

} // namespace fw
