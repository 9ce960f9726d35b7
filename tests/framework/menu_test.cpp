/*
 * Checks the menu layer: MenuItem::qtShortcut turns Cmd into Ctrl, and MenuBar::choose on an edit
 * item with no handler acts on the focused control, either a line edit or a multiple-selection
 * list box. Items are built from a name alone, and focus() shows the window and focuses the
 * control before anything is chosen.
 */
#include "framework/listbox.h"
#include "framework/menu.h"
#include "framework/window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Items stay in a static vector of unique_ptr for the whole process, so the returned reference
// stays valid even as the vector grows.
fw::MenuItem& editItem(const char* name)
{
    static std::vector<std::unique_ptr<fw::MenuItem>> items;
    items.push_back(std::make_unique<fw::MenuItem>());
    items.back()->Name = QString::fromUtf8(name);
    return *items.back();
}

// Processing events lets activation and focus take effect before a menu item looks for the focused
// widget.
void focus(fw::Window& window, QWidget* control)
{
    window.Show();
    window.activateWindow();
    control->setFocus();
    QApplication::processEvents();
}

TEST(MenuTest, ShortcutsNameCtrlForCmd)
{
    EXPECT_EQ(fw::MenuItem::qtShortcut(QStringLiteral("Cmd+Shift+H")), QStringLiteral("Ctrl+Shift+H"));
    EXPECT_EQ(fw::MenuItem::qtShortcut(QStringLiteral("Cmd+K")), QStringLiteral("Ctrl+K"));
}

TEST(MenuTest, EditItemsWithoutAHandlerEditTheFocusedField)
{
    fw::Window window;
    auto* field = window.addControl(new QLineEdit(QStringLiteral("gallery")), QStringLiteral("field"), {10, 10, 200, 24});
    focus(window, field);
    ASSERT_EQ(QApplication::focusWidget(), field);

    // Trace on the text gallery: select all, copy it to the clipboard, clear the field, paste it
    // back, then undo the paste to an empty field.
    fw::MenuBar::choose(editItem("EditSelectAll"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("gallery"));
    fw::MenuBar::choose(editItem("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("gallery"));
    fw::MenuBar::choose(editItem("EditClear"));
    EXPECT_TRUE(field->text().isEmpty());
    fw::MenuBar::choose(editItem("EditPaste"));
    EXPECT_EQ(field->text(), QStringLiteral("gallery"));
    fw::MenuBar::choose(editItem("EditUndo"));
    EXPECT_TRUE(field->text().isEmpty());
}

TEST(MenuTest, SelectAllSelectsEveryRowOfTheFocusedListOnce)
{
    fw::Window window;
    auto* list = window.addControl(new fw::ListBox, QStringLiteral("list"), {10, 10, 200, 200});
    list->setMultipleSelection(true);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        list->AddRow(QString::fromUtf8(name));
    int changes = 0;
    list->Change = [&] { ++changes; };
    focus(window, list->view());

    // Select all must select all three rows with a single Change, not one per row.
    fw::MenuBar::choose(editItem("EditSelectAll"));

    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_EQ(changes, 1);
}

} // namespace
