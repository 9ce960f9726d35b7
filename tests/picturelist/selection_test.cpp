/*
 * Drives Window1's picture list through selecting, rotating, deleting, describing, locating and
 * moving rows, then checks the window's controls and the program-wide Module1::bgPix. A row's
 * cells hold name, description, path and the quarter-turn count as text. Selecting a row loads its
 * file into bgPix at full size with those turns, and Canvas1 shows a preview fitted to the
 * slider's value. writeMarked paints a red corner block that redCorner reads back, so the turn
 * count shows in the pixels. scriptedDialogs() supplies answers to message boxes and file choosers
 * and records what was shown.
 */
#include "app/app.h"
#include "app/resourcepictures.h"
#include "framework/dialogs.h"
#include "picturelist/rotation.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/picture_rows.h"
#include "support/scripted_dialogs.h"

#include <QFile>
#include <QThreadPool>
#include <gtest/gtest.h>

using testing_support::scriptedDialogs;
using testing_support::TempFolder;

namespace {

// A picture whose quarter turns can be told apart: a red block in the top-left corner, blue elsewhere.
QString writeMarked(const TempFolder& dir, const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < std::max(1, size.height() / 4); ++y)
        for (int x = 0; x < std::max(1, size.width() / 4); ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = dir.file(name);
    // PNG keeps the colours exact, so after a reload redCorner's threshold of 200 on red finds the
    // block without doubt.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The corner that the red pixel has after the turns: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
int redCorner(const fw::PicturePtr& picture)
{
    const QImage& image = picture->image();
    // Corners are listed in clockwise order, so one clockwise turn moves the red block from index
    // 0 to 1, and k turns put it at k mod 4.
    const QPoint corners[] = {{0, 0}, {image.width() - 1, 0}, {image.width() - 1, image.height() - 1},
                              {0, image.height() - 1}};
    for (int i = 0; i < 4; ++i)
        if (qRed(image.pixel(corners[i])) > 200)
            return i;
    // -1 means no corner is red, which differs from every turn count a test expects.
    return -1;
}

class Selection : public ::testing::Test {
protected:
    TempFolder dir;
    Window1Class* w = nullptr;

    // Closing all windows first makes Window1.get() hand out a window with a new window's texts
    // and controls; bgPix is cleared so a check that it is empty sees only this test's work.
    void SetUp() override
    {
        testing_support::startedApp();
        testing_support::closeAllWindows();
        w = Window1.get();
        Module1::bgPix.reset();
    }
    // An empty turns text leaves cell 3 empty, which selecting reads as no turn.
    void addRow(const QString& path, const QString& turns = {}) { testing_support::addPictureRow(*w->ListBox1, path, turns); }
    QStringList names() const
    {
        QStringList rows;
        for (int row = 0; row < w->ListBox1->ListCount(); ++row)
            rows << w->ListBox1->Cell(row, 0);
        return rows;
    }
};

} // namespace

TEST_F(Selection, ARowShowsItsPictureWithItsTurns)
{
    const QString path = writeMarked(dir, QStringLiteral("m.png"), {400, 200});
    // Each case pairs the text in cell 3 with the turns it gives: "5" is 1 modulo four, while the
    // negative, non-numeric and "1e12" texts come out as no turn.
    const struct {
        const char* turns;
        int quarterTurns;
    } cases[] = {{"", 0}, {"0", 0}, {"2", 2}, {"5", 1}, {"-1", 0}, {"abc", 0}, {"1e12", 0},
                 {"99999999999999999999", 3}}; // saturates at the largest 64-bit number, 3 mod 4
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turns);
        w->ListBox1->DeleteAllRows();
        addRow(path, QString::fromLatin1(c.turns));
        w->selectRow(0);
        ASSERT_TRUE(Module1::bgPix);
        EXPECT_EQ(redCorner(Module1::bgPix), c.quarterTurns);
        // bgPix carries the turns: the 400 x 200 file turned an odd number of times is 200 wide.
        EXPECT_EQ(Module1::bgPix->Width(), c.quarterTurns % 2 ? 200 : 400);
        // The size text is the file's, before turning, in every case.
        EXPECT_EQ(w->origSize->Text(), QStringLiteral("Original file sIze: 400 x 200 "));
        // The slider value equals the preview's longest side, whichever way the preview is turned.
        const int s = w->Slider1->Value();
        const fw::PicturePtr shown = w->Canvas1->Backdrop();
        EXPECT_EQ(std::max(shown->Width(), shown->Height()), s);
        EXPECT_EQ(redCorner(shown), c.quarterTurns);
        EXPECT_EQ(w->imageDescription->Text(), QStringLiteral("about m.png"));
        for (QWidget* control : std::initializer_list<QWidget*>{w->saveBtn, w->Slider1, w->imgWidth, w->delBtn,
                                                                 w->rotateBtn, w->makeBtn})
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
}

TEST_F(Selection, RotateCyclesTheTurnsAndRebuildsFromTheFile)
{
    const QString path = writeMarked(dir, QStringLiteral("m.png"), {900, 700});
    addRow(path);
    w->ListBox1->setListIndex(0);
    const char* expected[] = {"1", "2", "3", "0"};
    for (int press = 0; press < 4; ++press) {
        w->rotateBtn->Push();
        EXPECT_EQ(w->ListBox1->Cell(0, 3), QString::fromLatin1(expected[press]));
        // The working picture is the file's, at full size, not the turned preview.
        ASSERT_TRUE(Module1::bgPix);
        // For press 0 the count becomes 1, odd, so the 900 x 700 file becomes 700 x 900 with red
        // at corner 1; press 3 wraps the count to 0 and gives back 900 x 700.
        EXPECT_EQ(Module1::bgPix->image().size(), (press + 1) % 2 ? QSize(700, 900) : QSize(900, 700));
        EXPECT_EQ(redCorner(Module1::bgPix), (press + 1) % 4);
        EXPECT_EQ(redCorner(w->Canvas1->Backdrop()), (press + 1) % 4);
    }
}

TEST_F(Selection, RotatingARowWhoseFileIsGoneTurnsThePreviewShown)
{
    const QString path = writeMarked(dir, QStringLiteral("m.png"), {900, 700});
    addRow(path);
    w->selectRow(0);
    // The file goes after the row was shown, so only the preview is left to turn.
    ASSERT_TRUE(QFile::remove(path));
    w->rotateBtn->Push();
    EXPECT_EQ(w->ListBox1->Cell(0, 3), QStringLiteral("1"));
    const fw::PicturePtr shown = w->Canvas1->Backdrop();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Height(), 600); // the turned preview, fitted to 600 x 600
    // 700 x 900 after the turn, fitted to a height of 600, leaves a width of about 467.
    EXPECT_LT(shown->Width(), 600);
    EXPECT_EQ(redCorner(shown), 1);
    EXPECT_FALSE(Module1::bgPix); // no other picture stands in for the missing file
}

TEST_F(Selection, RotatingTwoRowsTurnsBothAndKeepsTheFirst)
{
    addRow(writeMarked(dir, QStringLiteral("a.png"), {40, 20}), QStringLiteral("1"));
    addRow(writeMarked(dir, QStringLiteral("b.png"), {40, 20}));
    addRow(writeMarked(dir, QStringLiteral("c.png"), {40, 20}));
    // Rows 0 and 2 are selected together; row 0 already has one turn.
    w->ListBox1->setSelected(0, true);
    w->ListBox1->setSelected(2, true);
    w->rotateBtn->Push();
    EXPECT_EQ(w->ListBox1->Cell(0, 3), QStringLiteral("2"));
    EXPECT_EQ(w->ListBox1->Cell(1, 3), QString());
    EXPECT_EQ(w->ListBox1->Cell(2, 3), QStringLiteral("1"));
    // Each selected row gets one more turn, then the selection shrinks to the first of them, whose
    // picture, now at two turns, becomes bgPix.
    EXPECT_EQ(w->ListBox1->SelCount(), 1);
    EXPECT_EQ(w->ListBox1->ListIndex(), 0);
    EXPECT_EQ(redCorner(Module1::bgPix), 2);
}

TEST_F(Selection, SelectRowRebuildsARowThatIsSelectedAlready)
{
    addRow(writeMarked(dir, QStringLiteral("a.png"), {40, 20}));
    w->ListBox1->setListIndex(0);
    // A picture no file gave: only a rebuild from the file replaces it with the 40 x 20 one, even
    // though row 0 is already the list index.
    Module1::bgPix = std::make_shared<fw::Picture>(5, 5);
    w->selectRow(0);
    ASSERT_TRUE(Module1::bgPix);
    EXPECT_EQ(Module1::bgPix->image().size(), QSize(40, 20));
}

// A file deleted after it was listed: the screen keeps the previous row, but no picture of that row is
// left as the working picture.
TEST_F(Selection, AMissingRowKeepsThePreviousPreviewButNoWorkingPicture)
{
    addRow(writeMarked(dir, QStringLiteral("a.png"), {40, 20}));
    const QString gone = writeMarked(dir, QStringLiteral("b.png"), {20, 40});
    addRow(gone);
    // b.png is removed before it is ever selected, so no earlier load of it exists.
    ASSERT_TRUE(QFile::remove(gone));
    w->ListBox1->setListIndex(0);
    const fw::PicturePtr preview = w->Canvas1->Backdrop();
    const QString size = w->origSize->Text();

    // Selecting the missing row changes neither the preview nor the size text, keeps a.png's
    // description and the buttons on, yet empties bgPix.
    w->ListBox1->setListIndex(1);
    EXPECT_EQ(w->Canvas1->Backdrop(), preview);
    EXPECT_EQ(w->origSize->Text(), size);
    EXPECT_EQ(w->imageDescription->Text(), QStringLiteral("about a.png"));
    EXPECT_TRUE(w->makeBtn->isEnabled());
    EXPECT_TRUE(w->rotateBtn->isEnabled());
    EXPECT_FALSE(Module1::bgPix);
    // The same when the generator selects it again from code.
    w->selectRow(1);
    EXPECT_FALSE(Module1::bgPix);
    EXPECT_EQ(w->Canvas1->Backdrop(), preview);
}

// Files that exist but do not open as pictures show the placeholder and leave no working picture.
TEST_F(Selection, ARowThatIsNoPictureShowsThePlaceholder)
{
    QFile whole(dir.writePicture(QStringLiteral("whole.jpg"), {300, 200}));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // Four ways a .jpg path fails to open: plain text, the first third of a real JPEG, zero bytes
    // and a folder.
    const QString inputs[] = {
        dir.write(QStringLiteral("text.jpg"), "just some text"),
        dir.write(QStringLiteral("cut.jpg"), whole.read(whole.size() / 3)),
        dir.write(QStringLiteral("empty.jpg"), {}),
        dir.makeFolder(QStringLiteral("x.jpg")),
    };
    const QString picture = writeMarked(dir, QStringLiteral("ok.png"), {40, 20});
    for (const QString& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        w->ListBox1->DeleteAllRows();
        addRow(picture);
        addRow(input);
        // Row 0 is selected first so a real working picture exists, which the failing row must
        // then clear.
        w->ListBox1->setListIndex(0);
        w->ListBox1->setListIndex(1);
        EXPECT_FALSE(Module1::bgPix);
        ASSERT_TRUE(w->Canvas1->Backdrop());
        EXPECT_EQ(w->Canvas1->Backdrop()->image().size(), QSize(380, 260)); // the placeholder, fitted
        EXPECT_EQ(w->originalPicture, Resources::empty());
        EXPECT_EQ(w->origSize->Text(), QString());
        EXPECT_EQ(w->imageDescription->Text(), QStringLiteral("about ") + QFileInfo(input).fileName());
    }
}

TEST_F(Selection, ClearingTheSelectionShowsThePlaceholder)
{
    addRow(writeMarked(dir, QStringLiteral("a.png"), {40, 20}));
    w->ListBox1->setListIndex(0);
    // Kept to show that clearing the selection does not drop the working picture.
    const fw::PicturePtr working = Module1::bgPix;
    w->ListBox1->setListIndex(-1);
    EXPECT_EQ(w->originalPicture, Resources::empty());
    // With no row selected, the canvas shows newPicture, and delete and rotate turn off while make
    // stays on.
    EXPECT_EQ(w->Canvas1->Backdrop(), w->newPicture);
    EXPECT_EQ(w->imageDescription->Text(), QString());
    EXPECT_EQ(w->origSize->Text(), QString());
    EXPECT_FALSE(w->delBtn->isEnabled());
    EXPECT_FALSE(w->rotateBtn->isEnabled());
    EXPECT_TRUE(w->makeBtn->isEnabled());
    EXPECT_EQ(Module1::bgPix, working);
}

// An empty list has no row to select: selecting row 0 of it, as adding does after a folder without
// pictures, leaves the fresh window's texts and controls as they were.
TEST_F(Selection, SelectingRowZeroOfAnEmptyListChangesNothing)
{
    const QString folder = dir.makeFolder(QStringLiteral("no pictures"));
    dir.write(QStringLiteral("no pictures/notes.txt"), "text");
    // Both ways end in selecting row 0 of an empty list: directly, and through dropPaths with a
    // folder that holds no picture, which still reports success.
    const std::function<void()> ways[] = {
        [&] { w->selectRow(0); },
        [&] { ASSERT_TRUE(w->dropPaths({folder})); },
    };
    for (size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE(way);
        // Each way gets a window of its own, so the first cannot leave texts behind for the
        // second.
        testing_support::closeAllWindows();
        w = Window1.get();
        const fw::PicturePtr preview = w->Canvas1->Backdrop();
        ways[way]();
        // These are the texts a new window starts with.
        EXPECT_EQ(w->imageDescription->Text(), QStringLiteral("Here the image caption ..."));
        EXPECT_EQ(w->origSize->Text(), QStringLiteral("Original size:"));
        EXPECT_EQ(w->Canvas1->Backdrop(), preview);
        EXPECT_EQ(w->ListBox1->ListIndex(), -1);
        for (QWidget* control : std::initializer_list<QWidget*>{w->Slider1, w->imgWidth, w->delBtn, w->rotateBtn,
                                                                 w->makeBtn, w->saveBtn})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
}

TEST_F(Selection, Delete)
{
    // Each case gives the selected rows, the message box answer, the names left, the counter text
    // and the expected question, where nullptr leaves the text unchecked; answer 6 removes the
    // selection and answer 7 keeps all five rows.
    const struct {
        std::vector<int> selected;
        int answer;
        QStringList left;
        const char* counter;
        const char* question;
    } cases[] = {
        {{1}, 6, {"a.png", "c.png", "d.png", "e.png"}, "4 files",
         "Remove image\r\rDo you want to remove, from the list, the image \u00ABb.png\u00BB?"},
        {{0, 2, 4}, 6, {"b.png", "d.png"}, "2 files",
         "Remove images\r\rDo you want to remove, from the list, all the 3 selected images?"},
        {{0, 1, 2, 3}, 6, {"e.png"}, "1 file", nullptr},
        {{0, 1, 2, 3, 4}, 6, {}, "No files...", nullptr},
        {{2, 3}, 7, {"a.png", "b.png", "c.png", "d.png", "e.png"}, "5 files", nullptr},
    };
    QStringList paths;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        paths << writeMarked(dir, QString::fromLatin1(name), {20, 10});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        w->ListBox1->DeleteAllRows();
        w->galleryTitle->setText(QStringLiteral("My trip"));
        for (const QString& path : paths)
            addRow(path);
        for (int row : c.selected)
            w->ListBox1->setSelected(row, true);
        // One answer is queued and the record cleared, so the size check below counts only this
        // push's message box.
        scriptedDialogs().messageBoxAnswers = {c.answer};
        scriptedDialogs().messageBoxes.clear();
        w->delBtn->Push();

        ASSERT_EQ(scriptedDialogs().messageBoxes.size(), 1u);
        EXPECT_EQ(scriptedDialogs().messageBoxes[0].buttons, 36);
        EXPECT_EQ(scriptedDialogs().messageBoxes[0].title, QString());
        if (c.question) {
            // A single selected row is named in guillemets; several are counted, as in "all the 3
            // selected images".
            EXPECT_EQ(scriptedDialogs().messageBoxes[0].text, QString::fromUtf8(c.question));
        }
        EXPECT_EQ(names(), c.left);
        EXPECT_EQ(w->picCounter->Text(), QString::fromLatin1(c.counter));
        // Emptying the list resets the gallery title and turns the row controls off.
        if (c.left.isEmpty()) {
            EXPECT_EQ(w->galleryTitle->Text(), QStringLiteral("Untitled photo gallery"));
            EXPECT_EQ(w->ListBox1->ListIndex(), -1);
            EXPECT_EQ(w->imageDescription->Text(), QString());
            EXPECT_EQ(w->origSize->Text(), QString());
            for (QWidget* control : std::initializer_list<QWidget*>{w->Slider1, w->imgWidth, w->delBtn, w->rotateBtn,
                                                                     w->makeBtn})
                EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        } else {
            // Otherwise row 0 alone is selected afterwards, also when the answer kept every row,
            // and its picture is loaded.
            EXPECT_EQ(w->galleryTitle->Text(), QStringLiteral("My trip"));
            EXPECT_EQ(w->ListBox1->ListIndex(), 0);
            EXPECT_EQ(w->ListBox1->SelCount(), 1);
            ASSERT_TRUE(Module1::bgPix);
            EXPECT_EQ(w->imageDescription->Text(), QStringLiteral("about ") + c.left.first());
        }
    }
}

TEST_F(Selection, StoringTheDescriptionMovesToTheNextRow)
{
    addRow(writeMarked(dir, QStringLiteral("a.png"), {20, 10}));
    addRow(writeMarked(dir, QStringLiteral("b.png"), {20, 10}));
    w->ListBox1->setListIndex(0);

    w->imageDescription->setText(QStringLiteral("first"));
    // Storing writes the field into cell 1 of the selected row and selects the next row, whose own
    // description then replaces the field's text.
    w->saveBtn->Push();
    EXPECT_EQ(w->ListBox1->Cell(0, 1), QStringLiteral("first"));
    EXPECT_EQ(w->ListBox1->ListIndex(), 1);
    EXPECT_EQ(w->imageDescription->Text(), QStringLiteral("about b.png"));

    // Return and Enter store; other keys do not, and every key goes on to the field.
    const struct {
        QString key;
        bool stores;
    } keys[] = {{QStringLiteral("\r"), true}, {QString(QChar(3)), true}, {QStringLiteral("x"), false},
                {QStringLiteral("\t"), false}};
    for (const auto& k : keys) {
        w->selectRow(1);
        w->imageDescription->setText(QStringLiteral("typed"));
        // Cell 1 is reset each round, so a store shows as "typed" replacing "before".
        w->ListBox1->setCell(1, 1, QStringLiteral("before"));
        EXPECT_FALSE(w->imageDescription_KeyDown(k.key));
        EXPECT_EQ(w->ListBox1->Cell(1, 1), k.stores ? QStringLiteral("typed") : QStringLiteral("before"));
        EXPECT_EQ(w->ListBox1->ListIndex(), k.stores ? 0 : 1); // after the last row comes row 0
    }
}

TEST_F(Selection, WithNoRowSelectedUpdateReturnAndLocateDoNothing)
{
    addRow(writeMarked(dir, QStringLiteral("a.png"), {20, 10}));
    // With nothing selected the save button is still on, because the field has text, so the push
    // itself must do nothing.
    w->ListBox1->setListIndex(-1);
    w->imageDescription->setText(QStringLiteral("typed"));
    ASSERT_TRUE(w->saveBtn->isEnabled());
    w->saveBtn->Push();
    w->imageDescription_KeyDown(QStringLiteral("\r"));
    w->ListBox1_DoubleClick();
    EXPECT_EQ(w->ListBox1->Cell(0, 1), QStringLiteral("about a.png"));
    EXPECT_EQ(w->ListBox1->ListIndex(), -1);
    EXPECT_TRUE(scriptedDialogs().openDialogs.empty());
    // With the list empty as well, neither a push nor a double-click brings up a message box.
    w->ListBox1->DeleteAllRows();
    w->saveBtn->Push();
    w->ListBox1_DoubleClick();
    EXPECT_TRUE(scriptedDialogs().messageBoxes.empty());
}

TEST_F(Selection, UpdateFollowsTheDescriptionText)
{
    // The save button follows only whether the description field is empty, even with no row in the
    // list.
    w->imageDescription->setText(QStringLiteral("a"));
    EXPECT_TRUE(w->saveBtn->isEnabled());
    w->imageDescription->setText({});
    EXPECT_FALSE(w->saveBtn->isEnabled());
}

TEST_F(Selection, LocatingAFile)
{
    const QString found = writeMarked(dir, QStringLiteral("found.JPEG.png"), {20, 10});
    const QString photo = dir.writePicture(QStringLiteral("IMG_7.JPG"), {20, 10});
    const QString text = dir.write(QStringLiteral("notes.jpg"), "text");
    // A file name made of markup characters, to show how the proposed description escapes them.
    const QString marked = dir.writePicture(QStringLiteral("<b>&amp;<b> & co.jpg"), {20, 10});
    // chosen is the file picked in the open dialog, std::nullopt when it is cancelled. Cancelling
    // changes nothing, and a file that does not open as a picture changes nothing but beeps once.
    // A picture fills in name, path and description, keeps the turns "2" and drops the italics.
    // The description drops a .JPG or .jpg suffix, as IMG_7 shows, but keeps found.JPEG.png whole,
    // and escapes & as &amp; and < as &lt;.
    const struct {
        std::optional<QString> chosen;
        QStringList cells; // the row's cells 0 to 3 afterwards
        bool italic;
        int beeps;
    } cases[] = {
        {std::nullopt, {"lost.jpg", "my words", "/gone/lost.jpg", "2"}, true, 0},
        {text, {"lost.jpg", "my words", "/gone/lost.jpg", "2"}, true, 1},
        {photo, {"IMG_7.JPG", "IMG_7", photo, "2"}, false, 0},
        {found, {"found.JPEG.png", "found.JPEG.png", found, "2"}, false, 0},
        // The proposed description shows the name in the pages as it is.
        {marked, {"<b>&amp;<b> & co.jpg", "&lt;b&gt;&amp;amp;&lt;b&gt; &amp; co", marked, "2"}, false, 0},
    };
    int beeps = 0;
    // The counting handler is removed at the end, so no later test calls into this test's
    // variable.
    fw::setBeepHandlerForTesting([&] { ++beeps; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells.first().toStdString());
        w->ListBox1->DeleteAllRows();
        w->ListBox1->AddRow(QStringLiteral("lost.jpg"));
        w->ListBox1->setCell(0, 1, QStringLiteral("my words"));
        w->ListBox1->setCell(0, 2, QStringLiteral("/gone/lost.jpg"));
        w->ListBox1->setCell(0, 3, QStringLiteral("2"));
        for (int cell = 0; cell < 4; ++cell)
            w->ListBox1->setCellItalic(0, cell, true);
        w->ListBox1->setListIndex(0);
        beeps = 0;
        scriptedDialogs().openDialogs.clear();
        scriptedDialogs().openFileAnswers = {c.chosen};
        w->ListBox1_DoubleClick();

        ASSERT_EQ(scriptedDialogs().openDialogs.size(), 1u);
        EXPECT_EQ(scriptedDialogs().openDialogs[0].title, QStringLiteral("Please, locate the file:  lost.jpg"));
        EXPECT_EQ(scriptedDialogs().openDialogs[0].initialFolder, fw::SpecialFolder::Documents()->NativePath());
        EXPECT_TRUE(scriptedDialogs().openDialogs[0].filterName.isEmpty());
        for (int cell = 0; cell < 4; ++cell) {
            EXPECT_EQ(w->ListBox1->Cell(0, cell), c.cells[cell]) << cell;
            EXPECT_EQ(w->ListBox1->CellItalic(0, cell), c.italic) << cell;
        }
        EXPECT_EQ(beeps, c.beeps);
    }
    fw::setBeepHandlerForTesting({});
}

TEST_F(Selection, DraggedRowsAreMovedByTheList)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        addRow(writeMarked(dir, QString::fromLatin1(name), {20, 10}));
    w->ListBox1->setCellItalic(0, 2, true);
    // dropRows moves row 0 to position 3, the end of three rows, and the italic cell travels with
    // its row.
    w->ListBox1->dropRows({0}, 3);
    EXPECT_EQ(names(), (QStringList{"b.png", "c.png", "a.png"}));
    EXPECT_TRUE(w->ListBox1->CellItalic(2, 2));
    // A key typed into the gallery title is not consumed.
    EXPECT_FALSE(w->galleryTitle_KeyDown(QStringLiteral("x")));
}

// Selecting again from code follows a file that changed since it was shown (its picture is never one
// kept from before the change), also for the row that was opened ahead.
TEST_F(Selection, TheWorkingPictureAlwaysMatchesTheFile)
{
    const QString a = writeMarked(dir, QStringLiteral("a.png"), {40, 20});
    const QString b = writeMarked(dir, QStringLiteral("b.png"), {40, 20});
    addRow(a);
    addRow(b);
    w->selectRow(0); // opens b ahead
    // Waits for the background load of b to finish, so its result already exists when the files
    // change.
    QThreadPool::globalInstance()->waitForDone();
    QFile::remove(a);
    QFile::remove(b);
    // Both files are rewritten with new sizes, so a picture from the earlier loads would still be
    // 40 x 20.
    writeMarked(dir, QStringLiteral("a.png"), {30, 60});
    writeMarked(dir, QStringLiteral("b.png"), {50, 10});
    w->selectRow(0);
    EXPECT_EQ(Module1::bgPix->image().size(), QSize(30, 60));
    w->selectRow(1);
    EXPECT_EQ(Module1::bgPix->image().size(), QSize(50, 10));
}

// Rotate reselects the row with its picture kept; the preview still follows the slide size and the file.
TEST_F(Selection, RotateShowsThePreviewAtTheSlideSizeOfTheFileAsItIsNow)
{
    const QString path = writeMarked(dir, QStringLiteral("m.png"), {900, 700});
    addRow(path);
    w->selectRow(0);
    w->rotateBtn->Push();
    // After one turn the slider is set to 450, so the second push fits the longest side to 450:
    // 900 x 700 becomes 450 x 350.
    w->Slider1->setValue(450);
    w->rotateBtn->Push();
    EXPECT_EQ(w->newPicture->image().size(), QSize(450, 350));
    EXPECT_EQ(w->Canvas1->Backdrop()->image().size(), QSize(450, 350)); // two turns
    EXPECT_EQ(redCorner(w->Canvas1->Backdrop()), 2);

    QFile::remove(path);
    writeMarked(dir, QStringLiteral("m.png"), {300, 900});
    // The file is now 300 x 900; fitted to a longest side of 450 it is 150 x 450, and after three
    // turns the canvas shows it as 450 x 150.
    w->rotateBtn->Push();
    // newPicture stays unturned; only the canvas preview carries the turns.
    EXPECT_EQ(w->newPicture->image().size(), QSize(150, 450));
    EXPECT_EQ(w->Canvas1->Backdrop()->image().size(), QSize(450, 150));
    EXPECT_EQ(redCorner(w->Canvas1->Backdrop()), 3);
}

// An error of the selection handler run by selecting from code reaches the code that selected.
TEST_F(Selection, AnErrorWhileSelectingReachesTheCaller)
{
    addRow(writeMarked(dir, QStringLiteral("a.png"), {40, 20}));
    // Change runs when the list index changes; a handler that throws shows that both selectRow and
    // setListIndex run it directly and let the error pass to the caller.
    w->ListBox1->Change = [] { throw fw::IOError(QStringLiteral("cannot read")); };
    EXPECT_THROW(w->selectRow(0), fw::IOError);
    EXPECT_THROW(w->ListBox1->setListIndex(-1), fw::IOError);
}
