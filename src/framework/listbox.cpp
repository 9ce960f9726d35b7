/*
 * Shows a flat, multi-column list of text rows and lets the user reorder them by dragging within
 * one list box. ListBoxModel holds each row as parallel vectors of cell texts and italic flags,
 * and ListBoxView is the QTreeView that shows it. ListBoxView's drag code packs the dragged row
 * numbers into mime data that only the same list box will decode. On a drop it hands them to
 * ListBox::dropRows. ListBox changes rows and selection from code inside quietly(): that raises
 * quiet_ so the selectionChanged connection stays silent, then runs Change once if the selection
 * differs from what the change should have left.
 */
#include "framework/listbox.h"

#include "framework/errors.h"
#include "framework/guard.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace fw {

namespace {

// The rows of a drag from a list box, marked with the list box (and the process) they come from so
// that only that list box takes them.
const QString rowsMimeType = QStringLiteral("application/x-pictavo-listbox-rows");

// Packs the rows as "pid:owner address:row,row,…", for example "4321:<address>:2,5" for rows 2 and
// 5; decodeRows needs all three parts.
QByteArray encodeRows(const ListBox* owner, const std::vector<int>& rows)
{
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    return QStringLiteral("%1:%2:%3")
        .arg(QCoreApplication::applicationPid())
        .arg(reinterpret_cast<quintptr>(owner))
        .arg(numbers.join(QLatin1Char(',')))
        .toLatin1();
}

// The dragged rows (ascending, distinct) when the data is a row drag of `owner`, none otherwise.
std::optional<std::vector<int>> decodeRows(const ListBox* owner, const QMimeData* data)
{
    // Missing data or another mime type means the drag did not come from a list box.
    if (!data || !data->hasFormat(rowsMimeType))
        return std::nullopt;
    const QStringList parts = QString::fromLatin1(data->data(rowsMimeType)).split(QLatin1Char(':'));
    // Both the process id and the owner's address must match exactly, so rows dragged from another
    // list box or another process are never taken.
    if (parts.size() != 3 || parts[0] != QString::number(QCoreApplication::applicationPid())
        || parts[1] != QString::number(reinterpret_cast<quintptr>(owner)))
        return std::nullopt;
    std::vector<int> rows;
    for (const QString& number : parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int row = number.toInt(&ok);
        // One bad or out-of-range number rejects the whole drag rather than being skipped, for
        // example a row that no longer exists because rows were removed during the drag.
        if (!ok || row < 0 || row >= owner->ListCount())
            return std::nullopt;
        rows.push_back(row);
    }
    // Sorting and removing duplicates gives the ascending, distinct order promised above: "5,2,5"
    // becomes {2, 5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // An empty row list ("pid:address:") counts as no drag.
    if (rows.empty())
        return std::nullopt;
    return rows;
}

// Thin dotted lines under each row; no vertical lines.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by setHorizontalGridLines, which also repaints the viewport.
    bool grid = false;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!grid)
            return;
        // Saving and restoring the painter keeps the dotted pen from leaking into whatever the
        // view paints next.
        painter->save();
        // Width 0 is a cosmetic pen: one device pixel wide whatever the painter's transform.
        QPen pen(option.palette.color(QPalette::Mid), 0, Qt::DotLine);
        painter->setPen(pen);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

namespace detail {

// Each Row has `cells` entries in both vectors, and cells is never below columns, so every column
// the view asks for exists in every row.
class ListBoxModel : public QAbstractTableModel {
public:
    struct Row {
        std::vector<QString> text;
        std::vector<bool> italic;
    };

    int columns = 1;
    int cells = 1;
    std::vector<QString> headings{QString()};
    std::vector<Row> rows;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Rows have no children: any valid parent reports zero rows, which keeps the tree view
        // flat.
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the row and column are checked against the visible shape; the text and italic
        // vectors are long enough because cells >= columns.
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns)
            return {};
        const Row& row = rows[static_cast<size_t>(index.row())];
        const auto column = static_cast<size_t>(index.column());
        if (role == Qt::DisplayRole)
            return row.text[column];
        if (role == Qt::FontRole && row.italic[column]) {
            QFont font; // only the style is set: the rest comes from the view's font
            font.setItalic(true);
            return font;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns)
            return headings[static_cast<size_t>(section)];
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // No ItemIsEditable, so cells change only from code; dragging is allowed per item but is
        // switched on and off by the view's setDragEnabled.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    }

    void setColumns(int count)
    {
        // Growing runs setCells(cells) before endInsertColumns so every row reaches the new width
        // first: with cells 2 and columns going to 4, cells becomes 4.
        if (count > columns) {
            beginInsertColumns({}, columns, count - 1);
            columns = count;
            headings.resize(static_cast<size_t>(count));
            setCells(cells);
            endInsertColumns();
        } else if (count < columns) {
            beginRemoveColumns({}, count, columns - 1);
            columns = count;
            headings.resize(static_cast<size_t>(count));
            endRemoveColumns();
        }
    }

    // Cells never drop below the columns; cells beyond a lowered count are dropped.
    void setCells(int count)
    {
        // Clamped to the columns: with 3 columns, setCells(1) leaves 3 cells, and setCells(5)
        // grows each row to 5 with empty, non-italic new cells.
        cells = std::max(count, columns);
        for (Row& row : rows) {
            row.text.resize(static_cast<size_t>(cells));
            row.italic.resize(static_cast<size_t>(cells), false);
        }
    }

    void insert(int at, const QString& text)
    {
        // A new row gets `cells` empty, non-italic entries. Cell 0 always exists because columns,
        // and so cells, are at least 1.
        Row row{std::vector<QString>(static_cast<size_t>(cells)), std::vector<bool>(static_cast<size_t>(cells), false)};
        row.text[0] = text;
        beginInsertRows({}, at, at);
        rows.insert(rows.begin() + at, std::move(row));
        endInsertRows();
    }

    // `first` and `last` are inclusive and must already be valid row numbers; the callers check
    // them.
    void remove(int first, int last)
    {
        beginRemoveRows({}, first, last);
        rows.erase(rows.begin() + first, rows.begin() + last + 1);
        endRemoveRows();
    }

    void move(int from, int to)
    {
        if (from == to)
            return;
        // Qt wants the destination before the move: moving row 1 down to 3 passes 4, while moving
        // row 3 up to 1 passes 1.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        const auto begin = rows.begin();
        // From 1 to 3, rotating [1, 4) left by one brings rows 2 and 3 up and puts row 1 at 3.
        // From 3 to 1, rotating [1, 4) around 3 puts row 3 at 1.
        if (to > from)
            std::rotate(begin + from, begin + from + 1, begin + to + 1);
        else
            std::rotate(begin + to, begin + from, begin + from + 1);
        endMoveRows();
    }

    void changed(int row, int column)
    {
        // Cells beyond the visible columns have no view index, so changing them sends no signal.
        if (column < columns)
            emit dataChanged(index(row, column), index(row, column));
    }
};

class ListBoxView : public QTreeView {
public:
    ListBoxView(ListBox* owner) : QTreeView(owner), owner_(owner) {}

protected:
    void startDrag(Qt::DropActions) override
    {
        // Drags the selected rows, but if the pressed (current) row is not among them, that row
        // alone.
        std::vector<int> rows = owner_->selectedRows();
        const int pressed = currentIndex().row();
        if (pressed >= 0 && std::find(rows.begin(), rows.end(), pressed) == rows.end())
            rows = {pressed};
        if (rows.empty())
            return;
        // The mime data goes to the QDrag, and the drag is parented to the view.
        auto* data = new QMimeData;
        data->setData(rowsMimeType, encodeRows(owner_, rows));
        auto* drag = new QDrag(this); // Qt deletes it when the drag ends
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction, Qt::MoveAction);
    }

    // Anything but our own rows is ignored, so Qt offers it to the parent widgets.
    void dragEnterEvent(QDragEnterEvent* event) override { dragMoveEvent(event); }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        // Checked on every move, so a drag stops being accepted as soon as reordering is turned
        // off.
        if (!owner_->dragReorder_ || !decodeRows(owner_, event->mimeData())) {
            event->ignore();
            return;
        }
        const QPoint at = event->position().toPoint();
        setGap(gapAt(at));
        const int margin = autoScrollMargin();
        // Scrolls the view while the pointer is within the auto-scroll margin of the top or bottom
        // edge.
        if (at.y() < margin || at.y() > viewport()->height() - margin)
            startAutoScroll();
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }

    void dragLeaveEvent(QDragLeaveEvent*) override
    {
        // Removes the insertion line once the drag leaves the view.
        setGap(-1);
        stopAutoScroll();
    }

    void dropEvent(QDropEvent* event) override
    {
        setGap(-1);
        stopAutoScroll();
        // Reordering is checked again at the drop, since it may have been turned off during the
        // drag.
        const auto rows = owner_->dragReorder_ ? decodeRows(owner_, event->mimeData()) : std::nullopt;
        if (!rows) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
        // The gap comes from the drop point itself, not from the last gap line drawn; dropRows
        // runs through the dispatch guard because the user caused it.
        guarded([&] { owner_->dropRows(*rows, gapAt(event->position().toPoint())); });
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The base handler runs first, so the clicked row is already current and selected when
        // DoubleClick runs.
        QTreeView::mouseDoubleClickEvent(event);
        if (owner_->DoubleClick)
            guarded([this] { owner_->DoubleClick(); });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Delete and Backspace belong to the window's commands, not to the list.
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            // Ignoring the key lets Qt pass it on to the parent widgets.
            event->ignore();
            return;
        }
        QTreeView::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QTreeView::paintEvent(event);
        // gap_ -1 means no drag is under way, so no line is drawn.
        if (gap_ < 0)
            return;
        const int count = owner_->ListCount();
        int y = 0;
        // The line goes at the top of the row after the gap, or just below the last row for the
        // end gap; an empty list draws it at y 0.
        if (gap_ < count)
            y = visualRect(model()->index(gap_, 0)).top();
        else if (count > 0)
            y = visualRect(model()->index(count - 1, 0)).bottom() + 1;
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawLine(0, y, viewport()->width(), y);
    }

private:
    // The gap between rows nearest to a point: before the row under it when in its upper half.
    int gapAt(QPoint at) const
    {
        // A point outside every row is a gap at one end: above the top gives 0, anywhere else the
        // end.
        const QModelIndex index = indexAt(at);
        if (!index.isValid())
            return at.y() < 0 ? 0 : owner_->ListCount();
        // With rows 20 pixels tall, row 1 spans y 20..39 with centre 29: y 25 gives gap 1 (before
        // it) and y 35 gives gap 2.
        return at.y() < visualRect(index).center().y() ? index.row() : index.row() + 1;
    }

    void setGap(int gap)
    {
        // Repaints only when the gap moves, not on every drag move.
        if (gap != gap_) {
            gap_ = gap;
            viewport()->update();
        }
    }

    ListBox* owner_;
    int gap_ = -1;
};

} // namespace detail

ListBox::ListBox(QWidget* parent)
    : QWidget(parent), model_(new detail::ListBoxModel), view_(new detail::ListBoxView(this))
{
    // Parenting the model to the list box makes Qt delete it with the widget.
    model_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Focus given to the list box goes to the view, which handles the keys.
    setFocusProxy(view_);

    view_->setModel(model_);
    // The view owns the delegate; setHorizontalGridLines casts the view's delegate back to
    // GridDelegate.
    view_->setItemDelegate(new GridDelegate(view_));
    view_->setRootIsDecorated(false);
    view_->setItemsExpandable(false);
    view_->setExpandsOnDoubleClick(false);
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->setSortingEnabled(false);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Dragging and drops stay off until setDragReorderEnabled turns them on.
    view_->setDragEnabled(false);
    view_->viewport()->setAcceptDrops(false);
    QHeaderView* header = view_->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    // Without stretching the last section, the widths come only from applyColumnWidths.
    header->setStretchLastSection(false);
    // Sets the width mode of the single starting column.
    applyColumnWidths();

    // A selection the user changes; changes made from code run Change themselves (see quietly).
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // quiet_ above 0 means code is making the change, and quietly runs Change itself
        // afterwards.
        if (quiet_ == 0 && Change)
            guarded([this] { Change(); });
    });
}

// The model and view are child objects, so Qt deletes them with the widget.
ListBox::~ListBox() = default;

QTreeView* ListBox::view() const { return view_; }

// --- configuration

void ListBox::setColumnCount(int count)
{
    // At least one column is kept, so cell 0 always exists.
    model_->setColumns(std::max(count, 1));
    // New columns need their width modes; removed ones drop out of the loop.
    applyColumnWidths();
}

int ListBox::columnCount() const { return model_->columns; }

void ListBox::setColumnWidths(const QString& widths)
{
    columnWidths_ = widths;
    applyColumnWidths();
}

// A width is pixels or "*"; a column without a width, or with one that does not read, shares the free
// width like "*".
void ListBox::applyColumnWidths()
{
    // "120,*,0" with 4 columns gives: column 0 fixed at 120, column 1 stretched, column 2 hidden,
    // column 3 (no entry) stretched.
    const QStringList widths = columnWidths_.split(QLatin1Char(','));
    QHeaderView* header = view_->header();
    for (int column = 0; column < model_->columns; ++column) {
        const QString width = column < widths.size() ? widths[column].trimmed() : QString();
        bool pixels = false;
        const int value = width.toInt(&pixels);
        // Hiding is set on every column each time, so a column hidden earlier shows again when its
        // width is no longer 0 or below (a negative width also hides it).
        view_->setColumnHidden(column, pixels && value <= 0);
        if (pixels && value > 0) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, value);
        } else {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        }
    }
}

void ListBox::setHasHeading(bool shown) { view_->setHeaderHidden(!shown); }

bool ListBox::hasHeading() const { return !view_->isHeaderHidden(); }

void ListBox::setHeading(int column, const QString& text)
{
    if (column < 0 || column >= model_->columns)
        throw OutOfBoundsError(QStringLiteral("ListBox heading: column %1 is not among the %2 columns.")
                                   .arg(column)
                                   .arg(model_->columns));
    model_->headings[static_cast<size_t>(column)] = text;
    // Tells the header to repaint the changed heading.
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

QString ListBox::heading(int column) const
{
    // A column outside the range gives an empty text rather than throwing, unlike setHeading.
    return column >= 0 && column < model_->columns ? model_->headings[static_cast<size_t>(column)] : QString();
}

void ListBox::setCellCount(int count) { model_->setCells(count); }

int ListBox::cellCount() const { return model_->cells; }

void ListBox::setHorizontalGridLines(bool shown)
{
    // Relies on the GridDelegate that the constructor put on the view.
    static_cast<GridDelegate*>(view_->itemDelegate())->grid = shown;
    view_->viewport()->update();
}

void ListBox::setMultipleSelection(bool multiple)
{
    view_->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListBox::setDragReorderEnabled(bool enabled)
{
    dragReorder_ = enabled;
    view_->setDragEnabled(enabled);
    view_->viewport()->setAcceptDrops(enabled);
}

void ListBox::setTextSize(int pixels)
{
    QFont font; // only the size is set: the rest is inherited
    // With 0 or less, no size is set, so the view returns to the default font.
    if (pixels > 0)
        font.setPixelSize(pixels);
    view_->setFont(font);
}

// --- rows and cells

void ListBox::checkRow(int row, const char* operation) const
{
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsError(QStringLiteral("ListBox %1: row %2 is outside the list of %3 rows.")
                                   .arg(QLatin1String(operation))
                                   .arg(row)
                                   .arg(ListCount()));
}

void ListBox::checkCell(int row, int column, const char* operation) const
{
    checkRow(row, operation);
    // Columns are checked against cells, not visible columns, so unseen cells can be read and
    // written.
    if (column < 0 || column >= model_->cells)
        throw OutOfBoundsError(QStringLiteral("ListBox %1: cell %2 is outside the %3 cells of a row.")
                                   .arg(QLatin1String(operation))
                                   .arg(column)
                                   .arg(model_->cells));
}

int ListBox::ListCount() const { return model_->rowCount(); }

QString ListBox::Cell(int row, int column) const
{
    checkCell(row, column, "Cell");
    return model_->rows[static_cast<size_t>(row)].text[static_cast<size_t>(column)];
}

void ListBox::setCell(int row, int column, const QString& text)
{
    checkCell(row, column, "Cell");
    model_->rows[static_cast<size_t>(row)].text[static_cast<size_t>(column)] = text;
    // Repaints the cell if it is visible.
    model_->changed(row, column);
}

bool ListBox::CellItalic(int row, int column) const
{
    checkCell(row, column, "CellItalic");
    return model_->rows[static_cast<size_t>(row)].italic[static_cast<size_t>(column)];
}

void ListBox::setCellItalic(int row, int column, bool italic)
{
    checkCell(row, column, "CellItalic");
    model_->rows[static_cast<size_t>(row)].italic[static_cast<size_t>(column)] = italic;
    model_->changed(row, column);
}

void ListBox::AddRow(const QString& text) { InsertRow(ListCount(), text); }

void ListBox::InsertRow(int row, const QString& text)
{
    if (row < 0 || row > ListCount())
        throw OutOfBoundsError(QStringLiteral("ListBox InsertRow: row %1 is outside the list of %2 rows.")
                                   .arg(row)
                                   .arg(ListCount()));
    // The expected selection is computed before the insert: selected rows at or after the new row
    // move down one, so {1, 4} with an insert at 2 becomes {1, 5}.
    quietly([&] { model_->insert(row, text); }, [&] {
        std::vector<int> expected = selectedRows();
        for (int& selected : expected)
            if (selected >= row)
                ++selected;
        return expected;
    }());
    // A persistent index follows the row through moves and becomes invalid when the row is
    // removed.
    lastAdded_ = model_->index(row, 0);
}

void ListBox::RemoveRow(int row)
{
    checkRow(row, "RemoveRow");
    // Selected rows after the removed one move up: {1, 3, 5} without row 3 becomes {1, 4}. Change
    // is forced when the removed row itself was selected.
    std::vector<int> expected;
    for (int selected : selectedRows())
        if (selected != row)
            expected.push_back(selected > row ? selected - 1 : selected);
    quietly([&] { model_->remove(row, row); }, expected, Selected(row));
}

void ListBox::DeleteAllRows()
{
    if (ListCount() == 0)
        return;
    // Change runs only if some row was selected before everything was removed.
    quietly([&] { model_->remove(0, ListCount() - 1); }, {}, SelCount() > 0);
}

int ListBox::LastIndex() const { return lastAdded_.isValid() ? lastAdded_.row() : -1; }

void ListBox::moveRow(int from, int to)
{
    checkRow(from, "moveRow");
    checkRow(to, "moveRow");
    std::vector<int> expected;
    // From 1 to 3, the rows in between move up one: {1, 2} becomes {3, 1}, sorted {1, 3}.
    for (int selected : selectedRows()) {
        if (selected == from)
            selected = to;
        else if (from < to && selected > from && selected <= to)
            --selected;
        else if (to < from && selected >= to && selected < from)
            ++selected;
        expected.push_back(selected);
    }
    std::sort(expected.begin(), expected.end());
    quietly([&] { model_->move(from, to); }, expected);
}

void ListBox::dropRows(const std::vector<int>& dragged, int gap)
{
    std::vector<int> rows = dragged;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        checkRow(row, "dropRows");
    if (gap < 0 || gap > ListCount())
        throw OutOfBoundsError(QStringLiteral("ListBox dropRows: gap %1 is outside the list of %2 rows.")
                                   .arg(gap)
                                   .arg(ListCount()));
    if (rows.empty())
        return;
    // The dragged rows form one block when they are consecutive: {2, 3, 4} dropped into gaps 2 to
    // 5 lands where it already is.
    const bool block = rows.back() - rows.front() + 1 == static_cast<int>(rows.size());
    if (block && rows.front() <= gap && gap <= rows.back() + 1)
        return; // dropped where the rows already are
    // `above` counts the dragged rows before the gap, which leave it once they are taken out: rows
    // {1, 4} at gap 3 give above 1, so the first row lands at 2.
    const auto above = static_cast<int>(std::count_if(rows.begin(), rows.end(), [gap](int row) { return row < gap; }));
    const int count = ListCount();
    // An error in the handler counts as false, and the list then moves the rows itself.
    if (DragReorderRows && guarded([&] { return DragReorderRows(gap - above, -1); }, false))
        return;
    if (ListCount() != count)
        return; // the handler changed the rows: the dragged numbers no longer hold

    // The rows above the gap go just before it, the last first; those below it go just after them,
    // the first first. Neither kind of step shifts a row still to be moved.
    for (int k = 0; k < above; ++k)
        moveRow(rows[static_cast<size_t>(above - 1 - k)], gap - 1 - k);
    for (size_t k = static_cast<size_t>(above); k < rows.size(); ++k)
        moveRow(rows[k], gap + static_cast<int>(k) - above);
}

// --- selection

std::vector<int> ListBox::selectedRows() const
{
    // Selection ranges may overlap or be out of order, so their rows are merged, sorted and made
    // distinct.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : view_->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ListBox::quietly(const std::function<void()>& change, const std::vector<int>& expected, bool changed)
{
    // A counter rather than a flag, so quietly can be nested; an exception restores it before
    // going on.
    ++quiet_;
    try {
        change();
    } catch (...) {
        --quiet_;
        throw;
    }
    --quiet_;
    // Called from code: an error of the handler goes back to that code.
    if ((changed || selectedRows() != expected) && Change)
        Change();
}

int ListBox::ListIndex() const
{
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? -1 : rows.front();
}

void ListBox::setListIndex(int row)
{
    const std::vector<int> before = selectedRows();
    quietly([&] {
        QItemSelectionModel* selection = view_->selectionModel();
        // ClearAndSelect with Rows selects the whole row alone and makes it current. A row outside
        // the list clears the selection but leaves the current index.
        if (row >= 0 && row < ListCount())
            selection->setCurrentIndex(model_->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            selection->clearSelection();
    }, before);
}

bool ListBox::Selected(int row) const
{
    checkRow(row, "Selected");
    const std::vector<int> rows = selectedRows();
    return std::binary_search(rows.begin(), rows.end(), row);
}

void ListBox::setSelected(int row, bool selected)
{
    checkRow(row, "Selected");
    const std::vector<int> before = selectedRows();
    quietly([&] {
        // Deselecting works in any mode, while selecting in single mode replaces the selection
        // instead of adding to it.
        QItemSelectionModel::SelectionFlags command = QItemSelectionModel::Rows;
        if (!selected)
            command |= QItemSelectionModel::Deselect;
        else if (view_->selectionMode() == QAbstractItemView::SingleSelection)
            command |= QItemSelectionModel::ClearAndSelect;
        else
            command |= QItemSelectionModel::Select;
        view_->selectionModel()->select(model_->index(row, 0), command);
    }, before);
}

// Counts the distinct selected rows.
int ListBox::SelCount() const { return static_cast<int>(selectedRows().size()); }

} // namespace fw
