/*
 * Exercises fw::ListBox through a fixture set up like a picture list. It checks that selection
 * changes, made from code or by the user, run Change exactly when the set of selected rows really
 * changes. It checks that LastIndex, moveRow and dropRows keep rows whole with their cells,
 * italics and selection, and that rows outside the list throw fw::OutOfBoundsError. Most tests are
 * tables: each case builds a fresh PictureList, sets a starting selection, resets the Change
 * counter, runs one action and compares counter, selection and ListIndex. The GUI tests first show
 * the window and wait until it is exposed, because synthetic clicks hit rows by their on-screen
 * rectangles.
 */
#include "framework/errors.h"
#include "framework/guard.h"
#include "framework/listbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// User input, delivered as Qt delivers it to the widget under the pointer or with the focus.
void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    // A release reports no button still held, while the button argument stays LeftButton as the
    // one that changed; press and double-click report the left button held.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A press and a release at the same point, both carrying the same modifiers, so shift and control
// clicks reach the view's selection handling as one click.
void click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    mouse(widget, QEvent::MouseButtonPress, at, modifiers);
    mouse(widget, QEvent::MouseButtonRelease, at, modifiers);
}

// Follows Qt's own order for a double click: a full click, then a double-click event and a second
// release; DoubleClick is expected to run once for the whole sequence.
void doubleClick(QWidget* widget, QPoint at)
{
    click(widget, at);
    mouse(widget, QEvent::MouseButtonDblClick, at);
    mouse(widget, QEvent::MouseButtonRelease, at);
}

// Sends a press and a matching release; the text argument carries the character a real key would
// produce, such as the control characters given for Delete and Backspace.
void key(QWidget* widget, Qt::Key code, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Pumps events in 50 ms slices until the native window is exposed or 5000 ms pass, and returns
// whether it got exposed, so a caller can stop before clicking a view that is not laid out.
bool showAndWait(QWidget& window)
{
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return window.windowHandle() && window.windowHandle()->isExposed();
}

// A list box set up as the picture list is: three columns "*,0,0", four cells a row, a heading,
// multiple selection and drag reordering; Change and DoubleClick are counted.
struct PictureList {
    // Parent of the list, which it owns through Qt's parent-child ownership and deletes with the
    // fixture.
    QWidget window;
    fw::ListBox* list = new fw::ListBox(&window);
    int changes = 0;
    int doubleClicks = 0;
    std::vector<std::pair<int, int>> seenInChange; // (ListIndex, ListCount) at each Change

    // Rows are named by successive letters, so names() of four rows reads abcd.
    explicit PictureList(int rows = 0)
    {
        list->setColumnCount(3);
        list->setColumnWidths(QStringLiteral("*,0,0"));
        // Three view columns but four cells a row: cell 3 exists only in the data and has no
        // column to show in.
        list->setCellCount(4);
        list->setHasHeading(true);
        list->setHeading(0, QStringLiteral("File names"));
        list->setHorizontalGridLines(true);
        list->setMultipleSelection(true);
        list->setDragReorderEnabled(true);
        // Records ListIndex and ListCount as seen from inside the handler, so tests can check the
        // list's state at the moment Change runs.
        list->Change = [this] {
            ++changes;
            seenInChange.emplace_back(list->ListIndex(), list->ListCount());
        };
        list->DoubleClick = [this] { ++doubleClicks; };
        for (int row = 0; row < rows; ++row)
            addPicture(QString(QChar('a' + row)));
    }

    // LastIndex finds the row just added. Cell 3 gets row % 4, and odd rows are italic in cells 0
    // and 3, so rows differ in every stored value and row() can tell a moved row from its
    // neighbours; row 1 reads b|b caption|/pictures/b|1|11.
    void addPicture(const QString& name)
    {
        list->AddRow(name);
        const int row = list->LastIndex();
        list->setCell(row, 1, name + QStringLiteral(" caption"));
        list->setCell(row, 2, QStringLiteral("/pictures/") + name);
        list->setCell(row, 3, QString::number(row % 4));
        list->setCellItalic(row, 0, row % 2 == 1);
        list->setCellItalic(row, 3, row % 2 == 1);
    }

    // Indices of selected rows in ascending order, ready to compare with the expected lists.
    std::vector<int> selection() const
    {
        std::vector<int> rows;
        for (int row = 0; row < list->ListCount(); ++row)
            if (list->Selected(row))
                rows.push_back(row);
        return rows;
    }

    // Column 0 of every row joined together; with one-letter names it spells the current row
    // order.
    QString names() const
    {
        QString text;
        for (int row = 0; row < list->ListCount(); ++row)
            text += list->Cell(row, 0);
        return text;
    }

    // Each row as "name|caption|path|turns|italic0 italic3", to check that a row moves whole.
    QString row(int r) const
    {
        return QStringList{list->Cell(r, 0), list->Cell(r, 1), list->Cell(r, 2), list->Cell(r, 3),
                           QString::number(list->CellItalic(r, 0)) + QString::number(list->CellItalic(r, 3))}
            .join(QLatin1Char('|'));
    }

    // Centre of the row's column-0 cell in viewport coordinates, the point click() must send its
    // events to.
    QPoint centreOf(int row) const { return list->view()->visualRect(list->view()->model()->index(row, 0)).center(); }
};

// One row of the selection table: rows to create, rows selected first and the action, then the
// expected Change count, selection and ListIndex afterwards.
struct SelectionCase {
    const char* name;
    int rows;
    std::vector<int> selectedBefore;
    std::function<void(fw::ListBox&)> action;
    int changes;
    std::vector<int> selectedAfter;
    int listIndex;
};

TEST(ListBox, SelectionFromCodeRunsChangeOnceAndOnlyOnRealChange)
{
    // ListIndex is expected to be the lowest selected row or -1: deselecting 0 from {0, 3} leaves
    // 3. Change counts 1 only where the selected set differs, so setListIndex(2) on {0, 2} counts,
    // being a narrowing to {2}, while reselecting the sole selected row counts 0. Inserting,
    // removing or moving rows without a selected row among them only shifts indices and counts 0.
    const std::vector<SelectionCase> cases = {
        {"select a row", 3, {}, [](fw::ListBox& l) { l.setListIndex(1); }, 1, {1}, 1},
        {"the selected row again", 3, {1}, [](fw::ListBox& l) { l.setListIndex(1); }, 0, {1}, 1},
        {"one of several selected", 3, {0, 2}, [](fw::ListBox& l) { l.setListIndex(2); }, 1, {2}, 2},
        {"another row", 3, {0}, [](fw::ListBox& l) { l.setListIndex(2); }, 1, {2}, 2},
        {"-1 clears", 3, {0}, [](fw::ListBox& l) { l.setListIndex(-1); }, 1, {}, -1},
        {"past the end clears", 3, {1}, [](fw::ListBox& l) { l.setListIndex(3); }, 1, {}, -1},
        {"past the end, nothing selected", 3, {}, [](fw::ListBox& l) { l.setListIndex(7); }, 0, {}, -1},
        {"row 0 of an empty list", 0, {}, [](fw::ListBox& l) { l.setListIndex(0); }, 0, {}, -1},
        {"add to the selection", 3, {2}, [](fw::ListBox& l) { l.setSelected(0, true); }, 1, {0, 2}, 0},
        {"select a selected row", 3, {0}, [](fw::ListBox& l) { l.setSelected(0, true); }, 0, {0}, 0},
        {"deselect the lowest", 4, {0, 3}, [](fw::ListBox& l) { l.setSelected(0, false); }, 1, {3}, 3},
        {"deselect an unselected row", 3, {1}, [](fw::ListBox& l) { l.setSelected(0, false); }, 0, {1}, 1},
        {"remove the selected row", 3, {1}, [](fw::ListBox& l) { l.RemoveRow(1); }, 1, {}, -1},
        {"remove one of two selected", 3, {0, 2}, [](fw::ListBox& l) { l.RemoveRow(2); }, 1, {0}, 0},
        {"remove a row above the selected", 3, {2}, [](fw::ListBox& l) { l.RemoveRow(0); }, 0, {1}, 1},
        {"remove an unselected row", 3, {0}, [](fw::ListBox& l) { l.RemoveRow(2); }, 0, {0}, 0},
        {"delete all with a selection", 3, {1}, [](fw::ListBox& l) { l.DeleteAllRows(); }, 1, {}, -1},
        {"delete all, nothing selected", 3, {}, [](fw::ListBox& l) { l.DeleteAllRows(); }, 0, {}, -1},
        {"add a row", 3, {1}, [](fw::ListBox& l) { l.AddRow(QStringLiteral("z")); }, 0, {1}, 1},
        {"insert above the selected", 3, {1}, [](fw::ListBox& l) { l.InsertRow(0, QStringLiteral("z")); }, 0, {2}, 2},
        {"move the selected row", 3, {0}, [](fw::ListBox& l) { l.moveRow(0, 2); }, 0, {2}, 2},
        {"move a row past the selected", 3, {1}, [](fw::ListBox& l) { l.moveRow(0, 2); }, 0, {0}, 0},
        {"edit a cell", 3, {1}, [](fw::ListBox& l) { l.setCell(1, 1, QStringLiteral("new")); }, 0, {1}, 1},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureList p(c.rows);
        for (int row : c.selectedBefore)
            p.list->setSelected(row, true);
        // Building the starting selection runs Change itself, so the counter is reset before the
        // action under test.
        p.changes = 0;
        c.action(*p.list);
        EXPECT_EQ(p.changes, c.changes);
        EXPECT_EQ(p.selection(), c.selectedAfter);
        EXPECT_EQ(p.list->ListIndex(), c.listIndex);
        // SelCount must match the number of selected rows found by scanning every row.
        EXPECT_EQ(p.list->SelCount(), static_cast<int>(c.selectedAfter.size()));
    }
}

TEST(ListBox, ChangeRunsInsideTheCallAndAfterARemoval)
{
    PictureList p(3);
    p.list->setListIndex(2);
    ASSERT_EQ(p.seenInChange.size(), 1u);
    EXPECT_EQ(p.seenInChange.back(), std::make_pair(2, 3)); // already selected when Change runs

    p.list->RemoveRow(2);
    ASSERT_EQ(p.seenInChange.size(), 2u);
    EXPECT_EQ(p.seenInChange.back(), std::make_pair(-1, 2)); // the row is gone when Change runs

    // A Change handler that selects again: each call reports its own change once.
    p.list->Change = [&p] {
        ++p.changes;
        if (p.list->ListIndex() == -1)
            p.list->setListIndex(0);
    };
    // The new handler runs here with ListIndex 1, so it does not reselect; the counter is reset so
    // that only DeleteAllRows is counted.
    p.list->setListIndex(1);
    p.changes = 0;
    p.list->DeleteAllRows();
    EXPECT_EQ(p.changes, 1); // the nested setListIndex(0) on an empty list changes nothing
}

TEST(ListBox, CellsBeyondTheVisibleColumnsAndTheirStyles)
{
    PictureList p;
    p.list->AddRow(QStringLiteral("beach.jpg"));
    EXPECT_EQ(p.list->ListCount(), 1);
    EXPECT_EQ(p.list->cellCount(), 4);
    // Cells 1 to 3 start empty and not italic; cell 3 lies beyond the three columns yet stores
    // text and style like the others.
    for (int cell = 1; cell < 4; ++cell) {
        EXPECT_EQ(p.list->Cell(0, cell), QString()) << cell;
        EXPECT_FALSE(p.list->CellItalic(0, cell)) << cell;
    }
    p.list->setCell(0, 3, QStringLiteral("2"));
    p.list->setCellItalic(0, 3, true);
    EXPECT_EQ(p.list->Cell(0, 3), QStringLiteral("2"));
    EXPECT_TRUE(p.list->CellItalic(0, 3));
    EXPECT_FALSE(p.list->CellItalic(0, 0));

    // Only column 0 shows; the italic style reaches the view.
    QTreeView* view = p.list->view();
    // The model shows three columns, as set; the widths *,0,0 leave column 0 stretched across the
    // view and hide the two zero-width columns, with no horizontal scroll bar.
    EXPECT_EQ(view->model()->columnCount(), 3);
    EXPECT_FALSE(view->isColumnHidden(0));
    EXPECT_TRUE(view->isColumnHidden(1));
    EXPECT_TRUE(view->isColumnHidden(2));
    p.list->setCellItalic(0, 0, true);
    // The italic flag reaches the model as FontRole, the role item views use to choose a cell's
    // font.
    EXPECT_TRUE(view->model()->index(0, 0).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("beach.jpg"));
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("File names"));
    EXPECT_FALSE(view->isHeaderHidden());
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->header()->sectionResizeMode(0), QHeaderView::Stretch);
}

TEST(ListBox, LastIndexFollowsTheAddedRow)
{
    PictureList p;
    EXPECT_EQ(p.list->LastIndex(), -1);
    p.list->AddRow(QStringLiteral("a"));
    p.list->AddRow(QStringLiteral("b"));
    p.list->AddRow(QStringLiteral("c"));
    EXPECT_EQ(p.list->LastIndex(), 2);
    // Trace: a, b, c leave LastIndex 2; inserting x at 1 makes it 1; moving x to 3 (abcx) follows
    // it to 3; removing a shifts it to 2; removing x itself leaves -1.
    p.list->InsertRow(1, QStringLiteral("x"));
    EXPECT_EQ(p.list->LastIndex(), 1);
    EXPECT_EQ(p.names(), QStringLiteral("axbc"));
    p.list->moveRow(1, 3);
    EXPECT_EQ(p.list->LastIndex(), 3);
    p.list->RemoveRow(0);
    EXPECT_EQ(p.list->LastIndex(), 2);
    p.list->RemoveRow(2);
    EXPECT_EQ(p.list->LastIndex(), -1); // never points at another row or past the end
    p.list->AddRow(QStringLiteral("d"));
    p.list->DeleteAllRows();
    EXPECT_EQ(p.list->LastIndex(), -1);
    EXPECT_EQ(p.list->ListCount(), 0);
}

TEST(ListBox, MoveRowCarriesEveryCellAndStyleAndKeepsTheSelection)
{
    struct Case {
        int from, to;
        const char* order;
    };
    // moveRow's second argument is the row's final index: moving 0 to 3 in abcd gives bcda, and 2
    // to 2 changes nothing.
    for (const Case& c : {Case{0, 3, "bcda"}, Case{3, 0, "dabc"}, Case{1, 2, "acbd"}, Case{2, 2, "abcd"}}) {
        SCOPED_TRACE(c.order);
        PictureList p(4);
        const QString moved = p.row(c.from);
        // The row is selected before it moves, so the checks confirm the selection travels with it
        // and no Change runs.
        p.list->setListIndex(c.from);
        p.changes = 0;
        p.list->moveRow(c.from, c.to);
        EXPECT_EQ(p.names(), QString::fromLatin1(c.order));
        EXPECT_EQ(p.row(c.to), moved);
        EXPECT_EQ(p.selection(), std::vector<int>{c.to});
        EXPECT_EQ(p.changes, 0);
    }
}

TEST(ListBox, DroppedRowsAskDragReorderRowsFirst)
{
    struct Case {
        const char* name;
        std::vector<int> rows;
        // A slot between rows: 0 is before the first row and the row count is after the last.
        int gap;
        std::optional<bool> answer; // none: no handler
        // The (position, parent) pairs passed to DragReorderRows; parent is -1 in every case here.
        std::vector<std::pair<int, int>> asked;
        const char* order;
    };
    // The position asked is the gap less the dragged rows above it, the index where the first
    // dragged row lands: rows {0, 1} into gap 3 give 3 - 2 = 1 and order cabd. A true answer
    // leaves the order as it was; false or no handler lets the list move the rows. Dropping row 1
    // into gap 1 or 2 keeps it in place and asks nothing.
    const std::vector<Case> cases = {
        {"handler moves nothing", {0}, 3, true, {{2, -1}}, "abcd"},
        {"handler answers false", {0}, 3, false, {{2, -1}}, "bcad"},
        {"no handler", {3}, 1, std::nullopt, {}, "adbc"},
        {"to the end", {1}, 4, false, {{3, -1}}, "acdb"},
        {"onto its own place", {1}, 2, false, {}, "abcd"},
        {"just before itself", {1}, 1, false, {}, "abcd"},
        {"a block down", {0, 1}, 3, false, {{1, -1}}, "cabd"},
        {"scattered rows gather", {0, 2}, 4, false, {{2, -1}}, "bdac"},
        {"scattered rows gather up", {1, 3}, 0, false, {{0, -1}}, "bdac"},
        {"around the gap", {0, 3}, 2, false, {{1, -1}}, "badc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureList p(4);
        std::vector<QString> movedRows;
        for (int row : c.rows) {
            movedRows.push_back(p.row(row));
            p.list->setSelected(row, true);
        }
        std::vector<std::pair<int, int>> asked;
        if (c.answer)
            p.list->DragReorderRows = [&](int position, int parent) {
                asked.emplace_back(position, parent);
                return *c.answer;
            };
        p.changes = 0;
        // dropRows is called directly, without a real drag; the dragged rows were selected above
        // so the selection can be followed to their new places.
        p.list->dropRows(c.rows, c.gap);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(p.names(), QString::fromLatin1(c.order));
        EXPECT_EQ(p.changes, 0);
        // The dragged rows keep their cells, styles and selection wherever they are now.
        std::vector<QString> selectedRows;
        for (int row : p.selection())
            selectedRows.push_back(p.row(row));
        EXPECT_EQ(selectedRows, movedRows);
    }
}

TEST(ListBox, RowsOutsideTheListThrow)
{
    PictureList p(3);
    // With three rows, rows run 0 to 2 and cells 0 to 3; a moveRow target of 3, a gap of 4 and
    // heading 3 of three columns are past the end as well.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"Cell row", [&] { p.list->Cell(3, 0); }},
        {"Cell -1", [&] { p.list->Cell(-1, 0); }},
        {"Cell beyond the cells", [&] { p.list->Cell(0, 4); }},
        {"setCell", [&] { p.list->setCell(3, 1, QStringLiteral("x")); }},
        {"CellItalic", [&] { p.list->CellItalic(3, 0); }},
        {"setCellItalic", [&] { p.list->setCellItalic(-1, 0, true); }},
        {"RemoveRow", [&] { p.list->RemoveRow(3); }},
        {"RemoveRow -1", [&] { p.list->RemoveRow(-1); }},
        {"InsertRow", [&] { p.list->InsertRow(4, QStringLiteral("x")); }},
        {"moveRow", [&] { p.list->moveRow(0, 3); }},
        {"Selected", [&] { p.list->Selected(3); }},
        {"setSelected", [&] { p.list->setSelected(-1, true); }},
        {"dropRows", [&] { p.list->dropRows({0}, 4); }},
        {"setHeading", [&] { p.list->setHeading(3, QStringLiteral("x")); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_THROW(call(), fw::OutOfBoundsError) << name;
    // None of the rejected calls may have changed the rows or run Change.
    EXPECT_EQ(p.names(), QStringLiteral("abc"));
    EXPECT_EQ(p.changes, 0);
}

// A parent that records the keys the list leaves to it.
class KeyRecorder : public QWidget {
public:
    // Key codes in the order they reached this parent, which Qt passes on only when the child
    // ignores them.
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

TEST(ListBox, UserActionsRunChangeOncePerAction)
{
    PictureList p(4);
    p.window.resize(300, 300);
    p.list->resize(300, 300);
    ASSERT_TRUE(showAndWait(p.window));
    // Mouse events go to the viewport, the widget inside the scroll area that receives them.
    QWidget* viewport = p.list->view()->viewport();

    struct Step {
        const char* name;
        std::function<void()> act;
        int changes;
        std::vector<int> selected;
    };
    // Steps run in order on one list, each from the previous selection: shift-click from row 1 to
    // 3 selects 1 to 3, control-click toggles 2 off, Ctrl+A selects all, a plain click inside the
    // selection narrows it to row 2, and Down moves to 3. Each action must run Change once, or not
    // at all when the selection stays the same.
    const std::vector<Step> steps = {
        {"click", [&] { click(viewport, p.centreOf(1)); }, 1, {1}},
        {"click the same row", [&] { click(viewport, p.centreOf(1)); }, 0, {1}},
        {"shift click", [&] { click(viewport, p.centreOf(3), Qt::ShiftModifier); }, 1, {1, 2, 3}},
        {"control click", [&] { click(viewport, p.centreOf(2), Qt::ControlModifier); }, 1, {1, 3}},
        {"select all", [&] { key(p.list->view(), Qt::Key_A, Qt::ControlModifier); }, 1, {0, 1, 2, 3}},
        {"click in a selection", [&] { click(viewport, p.centreOf(2)); }, 1, {2}},
        {"arrow down", [&] { key(p.list->view(), Qt::Key_Down); }, 1, {3}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        p.changes = 0;
        step.act();
        EXPECT_EQ(p.changes, step.changes);
        EXPECT_EQ(p.selection(), step.selected);
    }

    // Double-clicking row 0 must run DoubleClick exactly once.
    doubleClick(viewport, p.centreOf(0));
    EXPECT_EQ(p.doubleClicks, 1);
}

TEST(ListBox, DeleteKeyIsLeftToTheWindow)
{
    // The recorder is the list's parent, so it sees every key the list lets through.
    KeyRecorder window;
    auto* list = new fw::ListBox(&window);
    list->setMultipleSelection(true);
    list->AddRow(QStringLiteral("a"));
    list->setListIndex(0);
    ASSERT_TRUE(showAndWait(window));
    // Delete and Backspace must both pass through to the window while the row and its selection
    // stay.
    key(list->view(), Qt::Key_Delete, {}, QStringLiteral("\x7f"));
    key(list->view(), Qt::Key_Backspace, {}, QStringLiteral("\b"));
    EXPECT_EQ(window.keys, (std::vector<int>{Qt::Key_Delete, Qt::Key_Backspace}));
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->ListIndex(), 0);
}

// An error of a handler run by a call from code goes back to that code; one of a handler run for the
// user (a click, a drop) goes to the guard.
TEST(ListBox, ErrorsOfHandlersReachWhatCausedThem)
{
    QStringList reported;
    // setErrorSink returns the sink it replaces, and that sink is put back before the checks at
    // the end.
    const fw::ErrorSink harness = fw::setErrorSink([&](const QString& message) { reported << message; });
    PictureList p(3);
    p.window.resize(300, 300);
    p.list->resize(300, 300);
    ASSERT_TRUE(showAndWait(p.window));
    // Both handlers throw, so each call below shows where a handler's error ends up.
    p.list->Change = [] { throw fw::OutOfBoundsError(QStringLiteral("boom")); };
    p.list->DragReorderRows = [](int, int) -> bool { throw fw::OutOfBoundsError(QStringLiteral("bang")); };

    EXPECT_THROW(p.list->setListIndex(0), fw::OutOfBoundsError);
    EXPECT_EQ(p.list->ListIndex(), 0); // the selection was made before its handler failed
    // setSelected and RemoveRow rethrow as well; the removal of row a still takes place, as the
    // final order bc shows.
    EXPECT_THROW(p.list->setSelected(2, true), fw::OutOfBoundsError);
    EXPECT_THROW(p.list->RemoveRow(0), fw::OutOfBoundsError);
    EXPECT_TRUE(reported.isEmpty());

    // The user's click runs the throwing Change; its error goes to the sink as boom and does not
    // escape the event handling.
    click(p.list->view()->viewport(), p.centreOf(0));
    p.list->dropRows({0}, 2); // as a drop ends: a failed handler counts as false, the list moves the row
    fw::setErrorSink(harness);
    EXPECT_EQ(reported, (QStringList{QStringLiteral("boom"), QStringLiteral("bang")}));
    // Trace: abc lost a to RemoveRow, and dropping b into gap 2 after the failed handler put it
    // behind c.
    EXPECT_EQ(p.names(), QStringLiteral("cb"));
}

} // namespace
