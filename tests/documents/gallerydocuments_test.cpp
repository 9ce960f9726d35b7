/*
 * Drives the gallery list document through menu commands and application events on the shared main
 * window. It covers Save and Save As, File > Open, items handed over through Event_OpenDocument
 * and at startup, and the quit question of Event_CancelClose. Dialogs take their answers from
 * queues in scriptedDialogs, so each test loads the answers it needs before the command that asks.
 * The fixture resets the main window, settings and current file before each test. SheetWatch and a
 * posted Ctrl+. key let tests count progress sheets and stop a hand-over at set moments, and saved
 * lists are read back line by line to pin their exact layout.
 */
#include "app/app.h"
#include "app/menubar1.h"
#include "documents/gallerylist.h"
#include "framework/folderitem.h"
#include "framework/menu.h"
#include "framework/usercancel.h"
#include "picturelist/picturerow.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/full_disk.h"
#include "support/scripted_dialogs.h"
#include "windows/progwin.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

// Qt lets this one class mark an event as coming from the window system, as a key press of the user does.
class QSpontaneKeyEvent {
public:
    static void mark(QEvent* event) { event->setSpontaneous(); }
};

using testing_support::scriptedDialogs;
using testing_support::TempFolder;

namespace {

// Message texts separate their lines with a carriage return, so expected texts are joined with
// this.
const QString CR = QStringLiteral("\r");

// Whole file as bytes; a file that cannot be opened, including one that does not exist, reads as
// empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits at newlines and drops the empty piece after a final newline, so "a\nb\n" gives two lines;
// a file without a final newline keeps its last line.
QStringList fileLines(const QString& path)
{
    QStringList lines = QString::fromUtf8(contents(path)).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Ctrl+. as the window system delivers it, from the event loop: it arrives at the next moment the
// application handles its events.
void pressStopKeyFromTheEventLoop()
{
    // The zero-delay timer runs the lambda at the next event processing rather than now, so a
    // command that processes events while it works receives the key partway through.
    QTimer::singleShot(0, qApp, [] {
        // The focus widget receives key presses as it would from the window system; with no focus,
        // the main window takes the key.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Window1.get();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier, QStringLiteral("."));
        QSpontaneKeyEvent::mark(&press);
        // notify delivers synchronously, so the event may live on this lambda's stack.
        QApplication::instance()->notify(target, &press);
    });
}

// Counts the loading sheets shown; with `stopOnShow`, presses Ctrl+. as soon as one shows.
class SheetWatch : public QObject {
public:
    // Installed on the application, the filter sees Show events of every object until the
    // destructor removes it, so the watcher's scope decides what gets counted.
    explicit SheetWatch(bool stopOnShow) : stopOnShow_(stopOnShow) { qApp->installEventFilter(this); }
    ~SheetWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        // shown counts every sheet, but only the first one, and only with stopOnShow_, posts the
        // stop key.
        if (qobject_cast<ProgWinClass*>(watched) && ++shown == 1 && stopOnShow_)
            pressStopKeyFromTheEventLoop();
        // A progress bar counts only when its own window is a loading sheet; bars elsewhere are
        // ignored.
        if (auto* bar = qobject_cast<QProgressBar*>(watched); bar && qobject_cast<ProgWinClass*>(bar->window()))
            ++barsShown;
        // Never consumes an event, so watching changes nothing for the application.
        return false;
    }
    int shown = 0;
    int barsShown = 0;

private:
    bool stopOnShow_;
};

// A fresh main window with an empty list, default settings and no current list file for every test, and
// pictures to point rows at.
class Documents : public ::testing::Test {
protected:
    // A fresh temporary folder per test, holding the pictures and list files the test writes.
    TempFolder temp;
    AppClass* app = nullptr;

    // The application is started once and shared, so every piece of state a test may change is set
    // back here. Windows are closed, style and preferences return to their defaults, the current
    // file is cleared and the menu is updated to match.
    void SetUp() override
    {
        app = &testing_support::startedApp();
        testing_support::closeAllWindows();
        app->defaultStyle();
        app->defaultPrefs();
        app->theFile = nullptr;
        // Without this the Save item would keep its enabled state from the previous test.
        app->updateMenuItems();
    }

    // Each row needs a real picture file; the test pictures are 40 by 30 pixels.
    QString picture(const QString& name) { return temp.writePicture(name, QSize(40, 30)); }
    // Only builds the path inside the temporary folder; no file is created.
    QString galleryPath(const QString& name = QStringLiteral("work.gallery")) const { return temp.file(name); }

    void addRow(const QString& name, const QString& description = {}, const QString& turns = {})
    {
        // Appends straight to the list box, bypassing the commands under test; the row's path
        // points at a picture just written under the same name.
        appendRow(*Window1->ListBox1, {name, description, picture(name), turns, false});
    }
    std::vector<PictureRow> rows() const { return readRows(*Window1->ListBox1); }
    QStringList names() const
    {
        QStringList out;
        for (const PictureRow& row : rows())
            out << row.name;
        return out;
    }
    bool saveEnabled() const
    {
        // The enabled state is recomputed only by updateMenuItems, so it runs before the state is
        // read.
        app->updateMenuItems();
        return MenuBar1->Child(QStringLiteral("FileMenu"))->Child(QStringLiteral("FileSave"))->Enabled();
    }
    void choose(const char* item)
    {
        fw::MenuBar::choose(*MenuBar1->Child(QStringLiteral("FileMenu"))->Child(QString::fromUtf8(item)));
    }

    // Three rows (the middle one turned once), a title, slider values and some own settings, saved.
    QString savedList(const QString& name = QStringLiteral("work.gallery"))
    {
        // Only the middle row gets turns "1"; each description is written into its row's saved
        // line.
        addRow(QStringLiteral("a.jpg"), QStringLiteral("Beach"));
        addRow(QStringLiteral("b.jpg"), QStringLiteral("Hill"), QStringLiteral("1"));
        addRow(QStringLiteral("c.jpg"), QStringLiteral("Sea"));
        Window1->galleryTitle->setText(QStringLiteral("Holidays"));
        Window1->Slider1->setValue(640);
        Window1->Slider2->setValue(90);
        app->BlackOnWhite();
        app->thumbsPerLine = QStringLiteral("3");
        // The value -40 is saved as it stands, as the last field of lines[40].
        app->WLeft = -40;
        // saveGallery both writes the file and makes it the current file, which later steps rely
        // on.
        app->saveGallery(fw::FolderItem::fromPath(galleryPath(name)));
        return galleryPath(name);
    }
};

} // namespace

TEST_F(Documents, SaveWritesTheListAndMakesItCurrent)
{
    // A fresh fixture has no current file, so Save starts disabled.
    EXPECT_FALSE(saveEnabled());
    const QString path = savedList();
    const QStringList lines = fileLines(path);
    // The layout has 44 fixed lines plus one line per row, here 44 + 3 = 47; the rows follow the
    // header at index 1 and come before the title comment.
    ASSERT_EQ(lines.size(), 47);
    EXPECT_EQ(lines[1], QStringLiteral("Pictavo's list\t2"));
    // A row line holds name, description, picture path and turns, separated by tabs; empty turns
    // leave a trailing tab.
    EXPECT_EQ(lines[2], QStringLiteral("a.jpg\tBeach\t") + temp.file(QStringLiteral("a.jpg")) + QStringLiteral("\t"));
    EXPECT_EQ(lines[3], QStringLiteral("b.jpg\tHill\t") + temp.file(QStringLiteral("b.jpg")) + QStringLiteral("\t1"));
    EXPECT_EQ(lines[5], QStringLiteral("// the gallery title"));
    EXPECT_EQ(lines[6], QStringLiteral("Holidays"));
    EXPECT_EQ(lines[22], QStringLiteral("3\t0\tno\tyes"));
    EXPECT_EQ(lines[40], QStringLiteral("1280\t800\t80\t-40"));
    // The slider values set in savedList, 640 and 90.
    EXPECT_EQ(lines[42], QStringLiteral("640\t90"));
    EXPECT_EQ(lines[46], QStringLiteral("// EOF"));
    ASSERT_NE(app->theFile, nullptr);
    EXPECT_EQ(app->theFile->NativePath(), path);
    EXPECT_TRUE(saveEnabled());

    // File > Save writes the same file again, replacing it; with no rows it writes the 44 lines.
    const QByteArray first = contents(path);
    // With a current file, File > Save rewrites it without a dialog and produces identical bytes.
    choose("FileSave");
    EXPECT_EQ(contents(path), first);
    Window1->ListBox1->DeleteAllRows();
    choose("FileSave");
    // With every row gone, the file shrinks to the 44 fixed lines and the title comment moves up
    // to index 2.
    EXPECT_EQ(fileLines(path).size(), 44);
    EXPECT_EQ(fileLines(path)[2], QStringLiteral("// the gallery title"));
    EXPECT_TRUE(scriptedDialogs().saveDialogs.empty());
}

TEST_F(Documents, SaveAsProposesTheNameAddsNoExtensionAndRefusesAnEmptyList)
{
    // An empty list is refused with a message before any save dialog opens.
    choose("FileSaveAs");
    EXPECT_EQ(scriptedDialogs().messageTexts(),
              QStringList{QStringLiteral("Empty list...") + CR + CR + QStringLiteral("Sorry, nothing to save.") + CR
                          + QStringLiteral("Before saving the lPictavo's list please add some images.")});
    EXPECT_TRUE(scriptedDialogs().saveDialogs.empty());

    addRow(QStringLiteral("a.jpg"));
    const QString chosen = temp.file(QStringLiteral("Pictavo's list"));
    // The first answer cancels the dialog; the second picks a name that has no extension.
    scriptedDialogs().saveFileAnswers = {std::nullopt, chosen};
    choose("FileSaveAs"); // cancelled
    // A cancelled Save As leaves the current file null.
    EXPECT_EQ(app->theFile, nullptr);
    choose("FileSaveAs");
    ASSERT_EQ(scriptedDialogs().saveDialogs.size(), 2u);
    EXPECT_EQ(scriptedDialogs().saveDialogs[1].suggestedName, QStringLiteral("Pictavo's list"));
    // Written at exactly the chosen path with no extension added: 44 fixed lines plus the one row.
    EXPECT_EQ(fileLines(chosen).size(), 45);
    EXPECT_EQ(app->theFile->NativePath(), chosen);
    EXPECT_TRUE(saveEnabled());
}

// A failed write says that the file keeps what it held only where there was a file; the cause follows
// in either case.
TEST_F(Documents, AFailedWriteClaimsAnOldFileOnlyWhereThereWasOne)
{
    // Leaves work.gallery on disk, so the first case targets an existing file and the second a
    // path that does not exist.
    const QString old = savedList();
    const QByteArray before = contents(old);
    for (int i = 0; i < 40; ++i) // a list of some size, as the disk really gets it
        addRow(QStringLiteral("more%1.jpg").arg(i), QString(60, u'd'));
    const QString fresh = galleryPath(QStringLiteral("new.gallery"));
    const struct {
        QString path;
        const char* opening;
    } cases[] = {
        {old, "The gallery list could not be saved; the file keeps what it held before."},
        {fresh, "The gallery list could not be saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        scriptedDialogs().messageBoxes.clear();
        scriptedDialogs().saveFileAnswers = {c.path};
        {
            // FileSizeLimit caps the file size at 2048 bytes only inside this scope; the 40 added
            // rows with 60-character descriptions alone exceed that (40 × 60 = 2400 bytes), so the
            // write cannot complete.
            testing_support::FileSizeLimit fullDisk(2048);
            choose("FileSaveAs");
        }
        // Each failed Save As gives exactly one message.
        ASSERT_EQ(scriptedDialogs().messageTexts().size(), 1);
        const QString message = scriptedDialogs().messageTexts()[0];
        const QString opening = QString::fromUtf8(c.opening) + CR + CR;
        EXPECT_TRUE(message.startsWith(opening)) << message.toStdString();
        // The cause follows the opening, so the whole text must be longer than the opening alone.
        EXPECT_GT(message.size(), opening.size()) << "no cause";
    }
    // After both failures the old file holds its earlier bytes, and no file was created at the new
    // path.
    EXPECT_EQ(contents(old), before);
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(Documents, AFailedWriteSaysSoAndKeepsTheOldFileAndTheCurrentFile)
{
    const QString path = savedList();
    const QByteArray before = contents(path);
    for (int i = 0; i < 40; ++i) // a list of some size, as the disk really gets it
        addRow(QStringLiteral("more%1.jpg").arg(i), QString(60, u'd'));
    // Makes the saved file current again, so File > Save writes to it without a dialog.
    app->theFile = fw::FolderItem::fromPath(path);
    {
        testing_support::FileSizeLimit fullDisk(2048);
        choose("FileSave");
    }

    ASSERT_EQ(scriptedDialogs().messageTexts().size(), 1);
    EXPECT_TRUE(scriptedDialogs().messageTexts()[0].startsWith(QStringLiteral("The gallery list could not be saved")));
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(app->theFile->NativePath(), path);
    // No other file whose name begins with work.gallery is left beside it, hidden ones included.
    EXPECT_EQ(QDir(temp.path()).entryList({QStringLiteral("work.gallery*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("work.gallery")});

    // Save As into a place where nothing can be written keeps the current file too.
    scriptedDialogs().saveFileAnswers = {temp.file(QStringLiteral("a.jpg/inside"))};
    // a.jpg is a regular file, so no path below it can be created and the write fails.
    choose("FileSaveAs");
    EXPECT_EQ(scriptedDialogs().messageTexts().size(), 2);
    // A failed Save As keeps the earlier current file instead of taking the chosen path.
    EXPECT_EQ(app->theFile->NativePath(), path);
}

TEST_F(Documents, OpenAppendsRowsMarksMissingPicturesAndRestoresEverything)
{
    const QString path = savedList();
    // Copy of the settings as saved, compared after the open.
    const SettingsRecord saved = *app;
    // Removing b.jpg makes its row missing once the list is read back.
    QFile::remove(temp.file(QStringLiteral("b.jpg")));
    Window1->ListBox1->DeleteAllRows();
    addRow(QStringLiteral("before.jpg"));
    QFile::remove(temp.file(QStringLiteral("before.jpg"))); // rows from before are neither tested nor counted
    Window1->galleryTitle->setText(QStringLiteral("other"));
    Window1->Slider1->setValue(300);
    Window1->Slider2->setValue(300);
    app->defaultStyle();
    app->defaultPrefs();
    app->theFile = nullptr;
    // Disabled so the test can see the open turn it back on.
    Window1->makeBtn->setEnabled(false);

    // Two answers: one for this open and one for the second open at the end.
    scriptedDialogs().openFileAnswers = {path, path};
    choose("FileOpen");

    ASSERT_EQ(scriptedDialogs().openDialogs.size(), 1u);
    EXPECT_EQ(scriptedDialogs().openDialogs[0].filterName, QStringLiteral("Pictavo Files"));
    EXPECT_EQ(scriptedDialogs().openDialogs[0].extensions, QStringList{QStringLiteral(".gallery")});
    EXPECT_TRUE(scriptedDialogs().openDialogs[0].offerAllFiles);
    // File > Open appends the list's three rows after the existing one instead of replacing it.
    EXPECT_EQ(names(), (QStringList{"before.jpg", "a.jpg", "b.jpg", "c.jpg"}));
    const std::vector<PictureRow> after = rows();
    EXPECT_EQ(after[2].description, QStringLiteral("Hill"));
    EXPECT_EQ(after[2].turns, QStringLiteral("1"));
    // Only the row whose picture is gone (b.jpg, index 2) is italic, in all four cells. before.jpg
    // is missing too but was there before the open, so it stays plain and is not counted in the
    // message.
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_TRUE(Window1->ListBox1->CellItalic(2, cell)) << cell;
        EXPECT_FALSE(Window1->ListBox1->CellItalic(1, cell)) << cell;
        EXPECT_FALSE(Window1->ListBox1->CellItalic(0, cell)) << cell;
    }
    EXPECT_EQ(scriptedDialogs().messageTexts(),
              QStringList{QStringLiteral("Problem,,,") + CR + CR + QStringLiteral("1 file(s) are missing!") + CR
                          + QStringLiteral("Check the list for names in italic and double click them to find the "
                                           "missing file.")});
    EXPECT_EQ(Window1->galleryTitle->Text(), QStringLiteral("Holidays"));
    // The slider values are stored in the settings, so the restored record equals the saved one
    // once these two fields hold 640 and 90.
    SettingsRecord expected = saved;
    expected.lastSizeImage = QStringLiteral("640");
    expected.lastSizeThumb = QStringLiteral("90");
    EXPECT_TRUE(static_cast<const SettingsRecord&>(*app) == expected);
    EXPECT_EQ(Window1->Slider1->Value(), 640);
    EXPECT_EQ(Window1->Slider2->Value(), 90);
    // The counter covers old and new rows: 1 + 3 = 4.
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("4 files"));
    EXPECT_TRUE(Window1->makeBtn->isEnabled());
    EXPECT_EQ(app->theFile->NativePath(), path);
    // After an open, image/x-photoshop is among the types the main window accepts.
    EXPECT_TRUE(Window1->acceptedFileTypes().contains(QStringLiteral("image/x-photoshop")));

    choose("FileOpen"); // the same file again: its rows once more
    // The same three rows are appended again: 4 + 3 = 7.
    EXPECT_EQ(Window1->ListBox1->ListCount(), 7);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("7 files"));
}

TEST_F(Documents, OpenOfSomethingElseChangesNothing)
{
    addRow(QStringLiteral("keep.jpg"));
    Window1->galleryTitle->setText(QStringLiteral("mine"));
    // Snapshot that shows none of the six opens changes the settings.
    const SettingsRecord before = *app;
    // A text file in another of the application's formats, not a gallery list.
    const QString prefs = temp.write(QStringLiteral("Pictavo.prefs"), "// Pictavo's version\n1.8\n// JPEG compression\n1\n");
    const QString folder = temp.makeFolder(QStringLiteral("folder.gallery"));
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131) % 256);
    const QString noise = temp.write(QStringLiteral("noise.gallery"), binary);
    // Claims the largest signed 64-bit row count and follows it with MaxRows + 1 empty lines, more
    // than a list may hold.
    const QString endless = temp.write(QStringLiteral("endless.gallery"),
                                       "// Pictavo's list\nPictavo's list\t9223372036854775807\n"
                                           + QByteArray(gallerylist::MaxRows + 1, '\n'));
    // In order: a cancelled dialog, the preferences file, the binary noise, a folder, a path that
    // does not exist and the oversized list.
    scriptedDialogs().openFileAnswers = {std::nullopt, prefs, noise, folder,
                                         temp.file(QStringLiteral("gone.gallery")), endless};
    for (int i = 0; i < 6; ++i)
        choose("FileOpen");

    EXPECT_EQ(names(), QStringList{QStringLiteral("keep.jpg")});
    EXPECT_EQ(Window1->galleryTitle->Text(), QStringLiteral("mine"));
    EXPECT_TRUE(static_cast<const SettingsRecord&>(*app) == before);
    EXPECT_EQ(app->theFile, nullptr);
    const QStringList messages = scriptedDialogs().messageTexts(); // only those that could not be read
    // The cancel, the preferences file and the noise pass silently; the folder, the missing file
    // and the oversized list report one message each.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("is a folder")));
    EXPECT_TRUE(messages[1].contains(QStringLiteral("could not be opened")));
    EXPECT_TRUE(messages[2].contains(QStringLiteral("more than 100000 pictures")));
}

TEST_F(Documents, AHandedOverListReplacesTheRowsOnceAndIsNotReported)
{
    const QString path = savedList();
    // Removing c.jpg makes the list's last row missing.
    QFile::remove(temp.file(QStringLiteral("c.jpg")));
    Window1->ListBox1->DeleteAllRows();
    for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"})
        addRow(QString::fromUtf8(name));
    app->defaultStyle();
    Window1->makeBtn->setEnabled(false);

    // Handed over twice, yet the rows appear once, because each hand-over replaces the rows
    // instead of appending.
    app->Event_OpenDocument(fw::FolderItem::fromPath(path));
    app->Event_OpenDocument(fw::FolderItem::fromPath(path));

    EXPECT_EQ(names(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    // The row of the removed c.jpg is italic; a row whose picture exists is not.
    EXPECT_TRUE(Window1->ListBox1->CellItalic(2, 3));
    EXPECT_FALSE(Window1->ListBox1->CellItalic(1, 0));
    EXPECT_EQ(Window1->galleryTitle->Text(), QStringLiteral("Holidays"));
    EXPECT_EQ(app->thumbsPerLine, QStringLiteral("3"));
    EXPECT_EQ(Window1->Slider2->Value(), 90);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("3 files"));
    EXPECT_TRUE(Window1->makeBtn->isEnabled());
    EXPECT_EQ(app->theFile->NativePath(), path);
    // A handed-over list shows missing pictures only through italics, with no message, and leaves
    // no progress window open.
    EXPECT_TRUE(scriptedDialogs().messageTexts().isEmpty());
    EXPECT_EQ(progWin.existing(), nullptr);

    // A list without rows keeps the rows and still restores the rest.
    Window1->ListBox1->DeleteAllRows();
    Window1->galleryTitle->setText(QStringLiteral("Empty"));
    const QString empty = galleryPath(QStringLiteral("empty.gallery"));
    // Saved after the rows are gone, so this list holds no rows but does hold the title "Empty".
    app->saveGallery(fw::FolderItem::fromPath(empty));
    for (const char* name : {"x.jpg", "y.jpg"})
        addRow(QString::fromUtf8(name));
    Window1->galleryTitle->setText(QStringLiteral("changed"));
    app->Event_OpenDocument(fw::FolderItem::fromPath(empty));
    // Opening a list without rows leaves the current rows in place.
    EXPECT_EQ(names(), (QStringList{"x.jpg", "y.jpg"}));
    EXPECT_EQ(Window1->galleryTitle->Text(), QStringLiteral("Empty"));
    EXPECT_EQ(app->theFile->NativePath(), empty);
}

TEST_F(Documents, HandedOverFoldersPicturesAndOtherFiles)
{
    addRow(QStringLiteral("one.jpg"));
    addRow(QStringLiteral("two.jpg"));
    const QString folder = temp.makeFolder(QStringLiteral("shots"));
    // Three pictures and a text file go into the folder; only the pictures are expected to become
    // rows.
    for (const char* name : {"shots/p1.jpg", "shots/p2.jpg", "shots/p3.jpg"})
        picture(QString::fromUtf8(name));
    temp.write(QStringLiteral("shots/notes.txt"), "just text\n");
    const QString text = temp.write(QStringLiteral("notes.txt"), "just text\nnot a list\n");
    const QString junk = temp.write(QStringLiteral("junk.bin"), QByteArray(300, '\x01'));

    // Counts sheets without stopping anything.
    SheetWatch sheets(false);
    // A handed-over folder appends its pictures after the existing rows, and ListIndex is 0
    // afterwards.
    app->Event_OpenDocument(fw::FolderItem::fromPath(folder));
    EXPECT_EQ(names(), (QStringList{"one.jpg", "two.jpg", "p1.jpg", "p2.jpg", "p3.jpg"}));
    EXPECT_EQ(Window1->ListBox1->ListIndex(), 0);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("5 files"));

    // A text file that is not a list and a binary file add nothing and raise no message.
    app->Event_OpenDocument(fw::FolderItem::fromPath(text));
    app->Event_OpenDocument(fw::FolderItem::fromPath(junk));
    EXPECT_EQ(Window1->ListBox1->ListCount(), 5);

    // A single picture is appended with its file name as description and becomes the selected row,
    // index 5.
    app->Event_OpenDocument(fw::FolderItem::fromPath(picture(QStringLiteral("single.jpg"))));
    EXPECT_EQ(names().last(), QStringLiteral("single.jpg"));
    EXPECT_EQ(rows().back().description, QStringLiteral("single.jpg"));
    EXPECT_EQ(Window1->ListBox1->ListIndex(), 5);
    EXPECT_EQ(Window1->picCounter->Text(), QStringLiteral("6 files"));
    // Handing over pictures, folders or other files never sets a current list file.
    EXPECT_EQ(app->theFile, nullptr);
    EXPECT_TRUE(scriptedDialogs().messageTexts().isEmpty());
    EXPECT_EQ(progWin.existing(), nullptr);
    EXPECT_EQ(sheets.shown, 4); // one sheet per item, its bar never shown
    EXPECT_EQ(sheets.barsShown, 0);
}

TEST_F(Documents, CtrlPeriodStopsAHandOverBeforeItStartsAndBeforeAPictureIsAdded)
{
    const QString list = savedList();
    Window1->ListBox1->DeleteAllRows();
    addRow(QStringLiteral("kept.jpg"));
    {
        SheetWatch sheets(false);
        pressStopKeyFromTheEventLoop(); // just before the item is handed over
        // The key posted just before reaches the application as the hand-over begins, which then
        // ends before any sheet shows and before the rows change.
        app->Event_OpenDocument(fw::FolderItem::fromPath(list));
        EXPECT_EQ(sheets.shown, 0);
    }
    EXPECT_EQ(names(), QStringList{QStringLiteral("kept.jpg")});
    EXPECT_EQ(app->theFile->NativePath(), list); // from the save, unchanged

    {
        // This time the key is pressed as soon as the sheet shows, so the stop arrives while the
        // picture is being handed over.
        SheetWatch sheets(true);
        app->Event_OpenDocument(fw::FolderItem::fromPath(picture(QStringLiteral("late.jpg"))));
        EXPECT_EQ(sheets.shown, 1);
    }
    // The picture is not added, and no progress window is left.
    EXPECT_EQ(names(), QStringList{QStringLiteral("kept.jpg")});
    EXPECT_EQ(progWin.existing(), nullptr);
}

TEST_F(Documents, TheQuitQuestionsThreeAnswersAndAFailedSaveStopsTheQuit)
{
    using fw::MessageDialogButton;
    const QString path = savedList();

    // Save with a current file: written without a dialog, and the quit goes on.
    Window1->galleryTitle->setText(QStringLiteral("Renamed"));
    // Action answers Save; with a current file the list is written to that file without a save
    // dialog.
    scriptedDialogs().messageDialogAnswers = {MessageDialogButton::Action};
    // false lets the quit go on; true stops it.
    EXPECT_FALSE(app->Event_CancelClose());
    EXPECT_EQ(fileLines(path)[6], QStringLiteral("Renamed"));
    EXPECT_TRUE(scriptedDialogs().saveDialogs.empty());
    // The question asked before quitting, with its captions and caution icon.
    const fw::MessageDialogRequest& prompt = scriptedDialogs().messageDialogs.at(0);
    EXPECT_EQ(prompt.message, QStringLiteral("Save this gallery's list for a future work?"));
    EXPECT_EQ(prompt.explanation, QStringLiteral("If you don't save, your changes will be lost. "));
    EXPECT_EQ(prompt.actionCaption, QStringLiteral("Save"));
    EXPECT_EQ(prompt.alternateCaption, QStringLiteral("Don't Save"));
    EXPECT_EQ(prompt.icon, fw::MessageIcon::Caution);

    // Don't Save quits without writing; Cancel stops the quit.
    Window1->galleryTitle->setText(QStringLiteral("Not saved"));
    // The first answer, Don't Save, quits without writing; the second, Cancel, stops the quit.
    scriptedDialogs().messageDialogAnswers = {MessageDialogButton::Alternate, MessageDialogButton::Cancel};
    EXPECT_FALSE(app->Event_CancelClose());
    EXPECT_TRUE(app->Event_CancelClose());
    // The file still holds the title from the earlier save.
    EXPECT_EQ(fileLines(path)[6], QStringLiteral("Renamed"));

    // Save with no current file: the save dialog; a chosen file is written and the quit goes on.
    app->theFile = nullptr;
    // A name with no extension; the save dialog proposes the same name.
    const QString chosen = temp.file(QStringLiteral("Pictavo's list"));
    scriptedDialogs().messageDialogAnswers = {MessageDialogButton::Action};
    scriptedDialogs().saveFileAnswers = {chosen};
    // Without a current file, Save opens the save dialog, writes the chosen file and lets the quit
    // go on.
    EXPECT_FALSE(app->Event_CancelClose());
    EXPECT_EQ(scriptedDialogs().saveDialogs.back().suggestedName, QStringLiteral("Pictavo's list"));
    EXPECT_EQ(fileLines(chosen)[6], QStringLiteral("Not saved"));

    // Save, then the save dialog cancelled: nothing is saved, and the quit stops.
    app->theFile = nullptr;
    scriptedDialogs().messageDialogAnswers = {MessageDialogButton::Action};
    scriptedDialogs().saveFileAnswers = {std::nullopt};
    // Cancelling the save dialog saves nothing and stops the quit.
    EXPECT_TRUE(app->Event_CancelClose());

    // Save, and the write fails: the user is told, and the quit stops.
    app->theFile = fw::FolderItem::fromPath(temp.file(QStringLiteral("a.jpg/cannot")));
    // The current file lies below a regular file, so the write fails.
    scriptedDialogs().messageDialogAnswers = {MessageDialogButton::Action};
    EXPECT_TRUE(app->Event_CancelClose());
    // The failure is reported once before the quit is stopped.
    ASSERT_EQ(scriptedDialogs().messageTexts().size(), 1);
    EXPECT_TRUE(scriptedDialogs().messageTexts()[0].startsWith(QStringLiteral("The gallery list could not be saved")));

    // An empty list asks nothing.
    Window1->ListBox1->DeleteAllRows();
    const size_t asked = scriptedDialogs().messageDialogs.size();
    // With no rows the quit goes on and no question is added.
    EXPECT_FALSE(app->Event_CancelClose());
    EXPECT_EQ(scriptedDialogs().messageDialogs.size(), asked);
}

// Saved, quit, started again with the file as the command-line argument: the same list.
TEST_F(Documents, ASavedListComesBackWhenItIsHandedOverAtTheNextStart)
{
    const QString path = savedList();
    // Settings as saved, compared once the list is read back at the new start.
    const SettingsRecord saved = *app;
    QFile::remove(temp.file(QStringLiteral("c.jpg")));

    testing_support::closeAllWindows();
    app->defaultStyle();
    app->defaultPrefs();
    app->theFile = nullptr;
    // Starts the application with the list path as its only argument; the callback fetches Window1
    // through its accessor.
    app->open([] { Window1.get(); }, {path});
    EXPECT_EQ(Window1->ListBox1->ListCount(), 0); // the item arrives from the event loop
    // Runs the posted hand-over of the argument.
    QApplication::processEvents();

    EXPECT_EQ(names(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(rows()[1].turns, QStringLiteral("1"));
    EXPECT_EQ(rows()[0].description, QStringLiteral("Beach"));
    // c.jpg was removed, so the third row is italic in all four cells.
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_TRUE(Window1->ListBox1->CellItalic(2, cell));
    EXPECT_FALSE(Window1->ListBox1->CellItalic(0, 0));
    EXPECT_EQ(Window1->galleryTitle->Text(), QStringLiteral("Holidays"));
    EXPECT_EQ(Window1->Slider1->Value(), 640);
    EXPECT_EQ(Window1->Slider2->Value(), 90);
    // Only the image and thumbnail sizes differ, now taken from the restored slider values.
    SettingsRecord expected = saved;
    expected.lastSizeImage = QStringLiteral("640");
    expected.lastSizeThumb = QStringLiteral("90");
    EXPECT_TRUE(static_cast<const SettingsRecord&>(*app) == expected);
    EXPECT_EQ(app->theFile->NativePath(), path);
    // The handed-over list becomes current, so Save is enabled.
    EXPECT_TRUE(saveEnabled());
}
