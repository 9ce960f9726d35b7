/*
 * Checks the framework's application lifecycle through RecordingApp and RecordingWindow, which
 * append every event to the shared events list so each test can compare the exact order. Quit asks
 * the application first, then each window with the quitting flag, then closes the windows, and
 * ends with the application's close event; a refusal at either question stops everything after it.
 * Other tests cover menu dispatch by item name, items handed over at open that arrive later
 * through the event loop, and WindowAccessor, which makes a window on first use and a new one
 * after a close.
 */
#include "framework/application.h"
#include "framework/folderitem.h"
#include "framework/menu.h"
#include "framework/window.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Shared by both recording classes and cleared before each test's own checks.
QStringList events;

class RecordingWindow : public fw::Window {
public:
    bool refuseClose = false;
    void Event_Open() override { events << QStringLiteral("window open"); }
    // Returning refuseClose as true cancels the close; appQuitting tells a quit apart from a plain
    // window close in the log.
    bool Event_CancelClose(bool appQuitting) override
    {
        events << (appQuitting ? QStringLiteral("window cancel-close (quitting)") : QStringLiteral("window cancel-close"));
        return refuseClose;
    }
    void Event_Close() override { events << QStringLiteral("window close"); }
};
// Global, so the startup callback and the tests reach the same window; it is made on first access.
fw::WindowAccessor<RecordingWindow> recordingWindow;

class RecordingApp : public fw::Application {
public:
    bool cancelQuit = false;
    void Event_Open() override { events << QStringLiteral("app open"); }
    bool Event_CancelClose() override
    {
        events << QStringLiteral("app cancel-close");
        return cancelQuit;
    }
    void Event_Close() override { events << QStringLiteral("app close"); }
    void Event_OpenDocument(const fw::FolderItemPtr& item) override
    {
        events << QStringLiteral("open document ") + item->Name();
        if (quitOnDocument)
            Quit();
    }
    bool quitOnDocument = false;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        events.clear();
        // Registered before open, so open's events reach this app; the callback makes the window
        // after "app open".
        app.registerAsApplication();
        app.open([] { recordingWindow.get(); });
    }
    void TearDown() override
    {
        // Closes a window a test left open, so the next SetUp's get() makes a fresh one.
        if (recordingWindow.exists())
            recordingWindow->Close();
    }
    RecordingApp app;
};

TEST_F(ApplicationTest, OpensTheApplicationBeforeTheLateStartupWindow)
{
    EXPECT_EQ(events, QStringList({"app open", "window open"}));
    EXPECT_TRUE(recordingWindow->isVisible());
}

TEST_F(ApplicationTest, QuitRunsCancelCloseThenClosesWindowsThenTheCloseEvent)
{
    events.clear();
    // Quit returns true only when it ran through to the application's close event.
    EXPECT_TRUE(app.Quit());
    EXPECT_EQ(events, QStringList({"app cancel-close", "window cancel-close (quitting)", "window close", "app close"}));
    EXPECT_FALSE(recordingWindow.exists());
}

TEST_F(ApplicationTest, CancelledQuitStopsAtTheApplicationsQuestion)
{
    app.cancelQuit = true;
    events.clear();
    EXPECT_FALSE(app.Quit());
    EXPECT_EQ(events, QStringList({"app cancel-close"}));
    EXPECT_TRUE(recordingWindow.exists());
    // A cancelled quit leaves the quitting flag clear, so later closes are not treated as part of
    // a quit.
    EXPECT_FALSE(app.quitting());
}

TEST_F(ApplicationTest, WindowRefusingToCloseStopsTheQuitBeforeAnythingCloses)
{
    recordingWindow->refuseClose = true;
    events.clear();
    EXPECT_FALSE(app.Quit());
    // The window's refusal ends the quit before any window or application close event runs.
    EXPECT_EQ(events, QStringList({"app cancel-close", "window cancel-close (quitting)"}));
}

TEST_F(ApplicationTest, CloseRequestOnAQuittingWindowRunsTheQuitOrder)
{
    // With this flag set, a close request on the window runs the application's whole quit order;
    // processEvents delivers the queued close event.
    recordingWindow->setCloseRequestQuits(true);
    events.clear();
    recordingWindow->close(); // what the window manager's close button does
    QCoreApplication::processEvents();
    EXPECT_EQ(events.value(0), QStringLiteral("app cancel-close"));
    EXPECT_TRUE(events.contains(QStringLiteral("app close")));
}

TEST_F(ApplicationTest, MenuHandlersAreFoundByItemName)
{
    int chosen = 0;
    // Handlers are looked up by the item's Name; choosing an item with no handler does nothing, so
    // chosen ends at 1.
    app._AddMenuHandler(QStringLiteral("DoIt"), [&] { ++chosen; return false; });
    fw::MenuItem item;
    item.Name = QStringLiteral("DoIt");
    fw::MenuBar::choose(item);
    fw::MenuItem other;
    other.Name = QStringLiteral("Unbound");
    fw::MenuBar::choose(other);
    EXPECT_EQ(chosen, 1);

    // A Quit-kind item needs no handler of its own: it starts the application's quit order.
    fw::MenuItem quit(fw::MenuItem::Kind::Quit);
    events.clear();
    fw::MenuBar::choose(quit);
    EXPECT_EQ(events.value(0), QStringLiteral("app cancel-close"));
}

// Items handed over by the system arrive from the event loop, after the main window opened; a quit that
// one of them leads to ends that loop.
TEST(ApplicationDocumentsTest, ItemsHandedOverArriveFromTheEventLoop)
{
    events.clear();
    RecordingApp app;
    app.registerAsApplication();
    app.quitOnDocument = true;
    // Right after open no document event has run yet; the first document's handler quits, so
    // "/tmp/b" is never opened.
    app.open([] { recordingWindow.get(); }, {QStringLiteral("/tmp/a.jpg"), QStringLiteral("/tmp/b")});
    EXPECT_EQ(events, QStringList({"app open", "window open"}));

    // Ends the loop with code 1 after five seconds, so a quit that never comes fails the test
    // instead of hanging it.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(5000);
    // The quit reached from the document handler ends the event loop with exit code 0.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(events, QStringList({"app open", "window open", "open document a.jpg", "app cancel-close",
                                   "window cancel-close (quitting)", "window close", "app close"}));
    EXPECT_FALSE(recordingWindow.exists());
}

// get() returns the same window until it is closed, then makes a new one, which is shown.
TEST(WindowAccessorTest, MakesOneWindowAndANewOneAfterAClose)
{
    fw::WindowAccessor<fw::Window> accessor;
    EXPECT_FALSE(accessor.exists());
    fw::Window* first = accessor.get();
    EXPECT_EQ(accessor.get(), first);
    accessor->Close();
    EXPECT_FALSE(accessor.exists());
    fw::Window* second = accessor.get();
    EXPECT_TRUE(second->isVisible());
    second->Close();
}

TEST(WindowAccessorTest, AWindowHiddenBeforeItOpensStaysHidden)
{
    // A window hidden in its constructor is not shown by the accessor; only Show makes it visible.
    struct Hidden : fw::Window {
        Hidden() { setVisible(false); }
    };
    fw::WindowAccessor<Hidden> accessor;
    EXPECT_FALSE(accessor->isVisible());
    accessor->Show();
    EXPECT_TRUE(accessor->isVisible());
    accessor->Close();
}

} // namespace
