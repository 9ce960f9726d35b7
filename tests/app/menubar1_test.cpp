/*
 * Checks the three menus of MenuBar1 against a fixed table, and how their items behave in a
 * started application. Shortcuts written with Cmd are mapped to Ctrl, the Save item follows the
 * current list file, and each window command reopens the same window. MenuBar1 and the application
 * are shared by all tests, so the Save test puts the current file back to null before it ends.
 */
#include "app/menubar1.h"
#include "picturelist/window1.h"
#include "prefswindow/prefswin1.h"
#include "support/app_fixture.h"
#include "windows/auxiliarywindows.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using Kind = fw::MenuItem::Kind;

// Expected state of one menu item: the child name of its menu, its own name, its kind, caption,
// shortcut text as written in the table, and whether it is enabled automatically.
struct Row {
    const char* menu;
    const char* name;
    Kind kind;
    const char* caption;
    const char* shortcut;
    bool autoEnabled;
};

TEST(MenuBar1Test, BuildsTheThreeMenusExactlyAsTabled)
{
    // Each menu's rows follow the order of its items; a caption of "-" marks a separator, and Save
    // is the single item that is not auto-enabled.
    const Row rows[] = {
        {"FileMenu", "FileQuit", Kind::Quit, "Quit", "Cmd+Q", true},
        {"FileMenu", "FileAboutPictavo", Kind::About, "About Pictavo", "", true},
        {"FileMenu", "FilePreferences", Kind::Preferences, "Preferences...", "Cmd+K", true},
        {"FileMenu", "FileOpen", Kind::Plain, "Open...", "Cmd+O", true},
        {"FileMenu", "FileSave", Kind::Plain, "Save", "Cmd+S", false},
        {"FileMenu", "FileSaveAs", Kind::Plain, "Save As...", "", true},
        {"FileMenu", "UntitledItem", Kind::Plain, "-", "", true},
        {"FileMenu", "FileJPEGrepair", Kind::Plain, "JPEG repair...", "Cmd+J", true},
        {"EditMenu", "EditUndo", Kind::Plain, "&Undo", "Cmd+Z", true},
        {"EditMenu", "UntitledMenu1", Kind::Plain, "-", "", true},
        {"EditMenu", "EditCut", Kind::Plain, "Cu&t", "Cmd+X", true},
        {"EditMenu", "EditCopy", Kind::Plain, "&Copy", "Cmd+C", true},
        {"EditMenu", "EditPaste", Kind::Plain, "&Paste", "Cmd+V", true},
        {"EditMenu", "EditClear", Kind::Plain, "Clear", "", true},
        {"EditMenu", "UntitledMenu0", Kind::Plain, "-", "", true},
        {"EditMenu", "EditSelectAll", Kind::Plain, "Select &All", "Cmd+A", true},
        {"galleryHelp", "galleryHelpInfo", Kind::Plain, "Pictavo's help...", "Cmd+Shift+H", true},
    };
    ASSERT_EQ(MenuBar1->Count(), 3);
    EXPECT_EQ(MenuBar1->Item(0)->Text, QStringLiteral("&File"));
    EXPECT_EQ(MenuBar1->Item(1)->Text, QStringLiteral("&Edit"));
    EXPECT_EQ(MenuBar1->Item(2)->Text, QStringLiteral("Help"));
    // Next expected item position per top menu; each row takes the item at its menu's counter and
    // advances that counter.
    int position[3] = {0, 0, 0};
    for (const Row& row : rows) {
        fw::MenuItem* menu = MenuBar1->Child(QString::fromUtf8(row.menu));
        ASSERT_NE(menu, nullptr) << row.menu;
        // Picks the counter by comparing the found menu with the top-level items; any menu other
        // than the first two counts as the third.
        const int index = menu == MenuBar1->Item(0) ? 0 : menu == MenuBar1->Item(1) ? 1 : 2;
        fw::MenuItem* item = menu->Item(position[index]++);
        EXPECT_EQ(item->Name, QString::fromUtf8(row.name));
        EXPECT_EQ(item->kind(), row.kind) << row.name;
        EXPECT_EQ(item->Text, QString::fromUtf8(row.caption)) << row.name;
        EXPECT_EQ(item->Shortcut, QString::fromUtf8(row.shortcut)) << row.name;
        EXPECT_EQ(item->AutoEnabled, row.autoEnabled) << row.name;
        EXPECT_TRUE(item->Visible);
    }
    // Each counter must have reached its menu's item count, so an item missing from the table
    // fails here.
    EXPECT_EQ(position[0], MenuBar1->Item(0)->Count());
    EXPECT_EQ(position[1], MenuBar1->Item(1)->Count());
    EXPECT_EQ(position[2], MenuBar1->Item(2)->Count());
    // MenuBar1.get() yields the same object on each call.
    EXPECT_EQ(&MenuBar1.get(), &MenuBar1.get());
}

TEST(MenuBar1Test, ShortcutsUseCtrlForCmdAndWorkApplicationWide)
{
    // Actions are checked only once the application is started, since help->action() must exist by
    // then.
    testing_support::startedApp();
    fw::MenuItem* help = MenuBar1->Child(QStringLiteral("galleryHelp"))->Child(QStringLiteral("galleryHelpInfo"));
    ASSERT_NE(help->action(), nullptr);
    // The table's Cmd+Shift+H becomes Ctrl+Shift+H in the QKeySequence, and ApplicationShortcut
    // lets it fire from any window of the application.
    EXPECT_EQ(help->action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+H")));
    EXPECT_EQ(help->action()->shortcutContext(), Qt::ApplicationShortcut);
}

TEST(MenuBar1Test, SaveIsEnabledOnlyWhileAGalleryListFileIsCurrent)
{
    AppClass& app = testing_support::startedApp();
    fw::MenuItem* save = MenuBar1->Child(QStringLiteral("FileMenu"))->Child(QStringLiteral("FileSave"));
    // With no current file, updateMenuItems must disable Save both on the menu item and on its
    // QAction.
    app.theFile = nullptr;
    app.updateMenuItems();
    EXPECT_FALSE(save->Enabled());
    EXPECT_FALSE(save->action()->isEnabled());

    // Any current file enables Save here; this one is only made current and never written by the
    // test.
    app.theFile = fw::FolderItem::fromPath(QStringLiteral("/tmp/list.gallery"));
    app.updateMenuItems();
    EXPECT_TRUE(save->Enabled());
    EXPECT_TRUE(save->action()->isEnabled());
    // Resets the shared application so that later tests start with no current file.
    app.theFile = nullptr;
    app.updateMenuItems();
}

// Choosing a command must show its window, and choosing it again must bring back that window
// rather than a new one.
TEST(MenuBar1Test, EachWindowCommandShowsTheSameWindowWhenUsedTwice)
{
    testing_support::startedApp();
    struct Command {
        const char* menu;
        const char* item;
        std::function<fw::Window*()> window;
    };
    const Command commands[] = {
        {"FileMenu", "FilePreferences", [] { return static_cast<fw::Window*>(prefsWin1.existing()); }},
        {"FileMenu", "FileAboutPictavo", [] { return static_cast<fw::Window*>(aboutWin.existing()); }},
        {"FileMenu", "FileJPEGrepair", [] { return static_cast<fw::Window*>(fixJPEGs.existing()); }},
        {"galleryHelp", "galleryHelpInfo", [] { return static_cast<fw::Window*>(infoWin.existing()); }},
    };
    for (const Command& command : commands) {
        fw::MenuItem* item = MenuBar1->Child(QString::fromUtf8(command.menu))->Child(QString::fromUtf8(command.item));
        fw::MenuBar::choose(*item);
        fw::Window* first = command.window();
        ASSERT_NE(first, nullptr) << command.item;
        EXPECT_TRUE(first->isVisible());
        fw::MenuBar::choose(*item);
        EXPECT_EQ(command.window(), first) << command.item;
        // Closing the window leaves the next command to open its own.
        first->Close();
    }
}

} // namespace
