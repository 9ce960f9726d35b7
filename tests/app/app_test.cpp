/*
 * Tests the application object: its first start, the set of events it handles, quitting with and
 * without pictures, a preferences write that fails, and where the version text comes from. All
 * tests share one started app and one preferences file, so they have to run in the order written.
 * The first needs no file; the later ones write or remove it, and put back the list rows, the
 * settings and the scripted dialogs they change.
 */
#include "app/app.h"
#include "picturelist/window1.h"
#include "settings/preferencesfile.h"
#include "support/app_fixture.h"
#include "support/full_disk.h"
#include "support/scripted_dialogs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::scriptedDialogs;

// These tests run in order in one process: the first start happens without a preferences file.
TEST(AppTest, FirstStartGivesTheRunStateAndTheFirstLaunch)
{
    // A precondition: if a file is left from an earlier run, the test stops here rather than
    // checking a start that was not the first.
    ASSERT_FALSE(QFile::exists(preferencesFile()->NativePath()));
    AppClass& app = testing_support::startedApp();
    EXPECT_EQ(app.galTitle, QStringLiteral("Untitled photo gallery"));
    EXPECT_EQ(app.theFile, nullptr);
    EXPECT_TRUE(app.firstLaunch);
    EXPECT_EQ(app.Version.shortVersion, QStringLiteral("1.8"));
    EXPECT_EQ(app.Version.major, 1);
    EXPECT_EQ(app.Version.minor, 9);
    EXPECT_EQ(app.Version.stage, 3);
    EXPECT_TRUE(Window1.exists());
}

TEST(AppTest, AnswersForExactlyItsFiveEvents)
{
    AppClass& app = testing_support::startedApp();
    // Each of the five names is checked; the streamed name shows which one failed.
    for (const char* name : {"Open", "Close", "OpenDocument", "EnableMenuItems", "CancelClose"})
        EXPECT_TRUE(app.IsEventImplemented(QString::fromUtf8(name))) << name;
    // Two events the app does not handle must answer false.
    EXPECT_FALSE(app.IsEventImplemented(QStringLiteral("UnhandledException")));
    EXPECT_FALSE(app.IsEventImplemented(QStringLiteral("Activate")));
}

TEST(AppTest, QuitWithAnEmptyListAsksNothingAndWritesThePreferences)
{
    AppClass& app = testing_support::startedApp();
    // The list must be empty, because with pictures in it Quit asks a question first.
    ASSERT_EQ(Window1->ListBox1->ListCount(), 0);
    // The changed width shows that Quit stores the window width in WWidth.
    Window1->setWidth(900);
    EXPECT_TRUE(app.Quit());
    EXPECT_TRUE(scriptedDialogs().messageDialogs.empty());
    EXPECT_TRUE(QFile::exists(preferencesFile()->NativePath()));
    EXPECT_EQ(app.WWidth, 900);
}

// A preferences file that cannot be written at quit: the message names the file and the cause, the old
// file stays whole, and the quit goes on.
TEST(AppTest, QuitThatCannotWriteThePreferencesSaysWhichFileAndWhy)
{
    AppClass& app = testing_support::startedApp();
    const QString path = preferencesFile()->NativePath();
    // Writes a file first, so there is an earlier copy to compare against.
    app.savePreferences();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Cleared, so exactly one message box is counted for this quit.
    scriptedDialogs().messageBoxes.clear();
    bool quit = false;
    {
        // The limit is undone when this block ends, before the file is read back. A file of about
        // 1 KB cannot be written under 512 bytes, and the system reports this as "File too large".
        testing_support::FileSizeLimit limit(512); // the file is about 1 KB
        quit = app.Quit();
    }
    EXPECT_TRUE(quit);
    ASSERT_EQ(scriptedDialogs().messageBoxes.size(), 1u);
    const QString message = scriptedDialogs().messageBoxes[0].text;
    EXPECT_TRUE(message.startsWith(QStringLiteral("Your preferences could not be saved."))) << message.toStdString();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("File too large"))) << message.toStdString();
    // The message must not use the wording of a stopped command.
    EXPECT_FALSE(message.contains(QStringLiteral("the command was stopped"))) << message.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The earlier file must be byte for byte unchanged.
    EXPECT_EQ(file.readAll(), before);
    scriptedDialogs().messageBoxes.clear();
}

TEST(AppTest, CancelAtTheQuitQuestionKeepsEverything)
{
    AppClass& app = testing_support::startedApp();
    // Removed, so any write during this quit would show up as a file.
    QFile::remove(preferencesFile()->NativePath());
    Window1->ListBox1->AddRow(QStringLiteral("a.jpg"));
    const auto widthBefore = app.WWidth;
    Window1->setWidth(widthBefore + 37);
    // The one scripted answer is taken by the single save question.
    scriptedDialogs().messageDialogAnswers.push_back(fw::MessageDialogButton::Cancel);

    EXPECT_FALSE(app.Quit());

    ASSERT_EQ(scriptedDialogs().messageDialogs.size(), 1u);
    EXPECT_EQ(scriptedDialogs().messageDialogs[0].message, QStringLiteral("Save this gallery's list for a future work?"));
    // The width is unchanged, so nothing was stored before Cancel.
    EXPECT_EQ(app.WWidth, widthBefore);
    EXPECT_FALSE(QFile::exists(preferencesFile()->NativePath()));
    EXPECT_TRUE(Window1.exists());
    // Emptied again, so the next tests start with an empty list.
    Window1->ListBox1->DeleteAllRows();
}

TEST(AppTest, VersionTextComesOnlyFromAPreferencesFile)
{
    AppClass& app = testing_support::startedApp();
    // A copy of only the SettingsRecord part of the app, put back at the end.
    const SettingsRecord before = app;
    app.savePreferences();
    // A value that no preferences file holds, so it shows whether loadPreferences replaced it.
    app.vrs = QStringLiteral("from an earlier read");
    app.loadPreferences();
    EXPECT_EQ(app.vrs, QStringLiteral("1.8"));
    EXPECT_FALSE(app.firstLaunch);

    QFile::remove(preferencesFile()->NativePath());
    app.vrs = QStringLiteral("from an earlier read");
    app.loadPreferences();
    EXPECT_EQ(app.vrs, QStringLiteral("from an earlier read")); // no file: left as it was
    // With no file, the next start counts as a first launch.
    EXPECT_TRUE(app.firstLaunch);
    // Assigns only the SettingsRecord base, which restores the settings without touching the rest
    // of the app.
    static_cast<SettingsRecord&>(app) = before;
}

} // namespace
