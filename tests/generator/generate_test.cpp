/*
 * Tests the gallery run behind the main window's make button and the Gallery helpers it relies on:
 * picture names, JPEG quality levels, fitting of reduced decodes, slide sharpness against a
 * Lanczos reference, finding listed pictures among gallery files, and the row pipeline's order and
 * memory budget. The Generate fixture fixes both slider sizes, records launched paths instead of
 * opening them, and queues the folder chooser's answer before each click. SheetWatcher records
 * each new counter of the progress sheet as it paints, and its callback lets a test press the stop
 * keys or change files at a chosen row.
 */
#include "app/app.h"
#include "app/resourcepictures.h"
#include "framework/dialogs.h"
#include "framework/folderitem.h"
#include "framework/resizepic.h"
#include "framework/usercancel.h"
#include "generator/slides.h"
#include "picturelist/rotation.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/full_disk.h"
#include "support/link_targets.h"
#include "support/picture_rows.h"
#include "support/scripted_dialogs.h"
#include "windows/progresswin.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest/qtestspontaneevent.h>
#include <QImageWriter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

using testing_support::scriptedDialogs;
using testing_support::TempFolder;

namespace {

// The text every stopped run begins with; a cause, when there is one, follows after one more
// carriage return.
const QString stopped = QStringLiteral("Stopped!\r\rThe process was stopped by user intervention.\rThe gallery was "
                                       "not completed, please try again.");

// Reads only the header size; an unreadable file gives an invalid size.
QSize sizeOf(const QString& path) { return QImageReader(path).size(); }

// A file that cannot be opened gives an empty hash, so a deleted file differs from any earlier
// hash.
QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Every file under the folder, as paths relative to it, sorted.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // The relative paths are sorted so that lists compare whatever order the iterator visits files
    // in.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Presses Ctrl+. as the window system delivers it: a spontaneous key event through the application.
void pressStopKeys(QWidget* target)
{
    // Ctrl with the period key and the text ".", the combination that stops a run.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier, QStringLiteral("."));
    // Marked spontaneous so it arrives as a key press from the window system, not as one sent by
    // the program.
    QSpontaneKeyEvent::setSpontaneous(&press);
    // Sent through the application's notify, so application-wide event filters see it before the
    // target.
    QApplication::instance()->notify(target, &press);
}

// Watches the gallery progress sheet as the run redraws it after each row, and answers what it showed.
class SheetWatcher : public QObject {
public:
    // What one paint of the sheet showed, including whether the sheet sits on the main window and
    // which list row was selected at that moment.
    struct Look {
        QString counter;
        int value = 0;
        int maximum = 0;
        QString message;
        bool attached = false;
        // -1 stands for no row selected.
        int selected = -1;
    };
    std::vector<Look> looks;
    std::function<void(const Look&)> onLook;

    // Installed on the whole application, so paints of any sheet are seen, including one created
    // later during the run.
    SheetWatcher() { qApp->installEventFilter(this); }
    ~SheetWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only paint events of a progress sheet are looked at; all other events pass untouched.
        auto* sheet = event->type() == QEvent::Paint ? qobject_cast<ProgressWInClass*>(watched) : nullptr;
        if (sheet) {
            Look look{sheet->StaticText1->Text(), sheet->ProgressBar1->Value(), sheet->ProgressBar1->Maximum(),
                      sheet->StaticText2->Text(), sheet->parentWidget() == Window1.get(),
                      Window1->ListBox1->ListIndex()};
            // A look is kept only when the counter text changes, so several paints of one row
            // count once: "3/6" painted twice gives one entry.
            if (looks.empty() || looks.back().counter != look.counter) {
                looks.push_back(look);
                // The callback runs inside the paint, while the run is at that row, which lets a
                // test stop the run or change files part way through.
                if (onLook)
                    onLook(look);
            }
        }
        // Never consumes the event, so the sheet paints as usual.
        return false;
    }
};

class Generate : public ::testing::Test {
protected:
    TempFolder pictures;
    TempFolder target;
    Window1Class* w = nullptr;
    QString gallery;
    std::vector<QString> launched;

    void SetUp() override
    {
        // Each test starts the shared application and closes windows left open by earlier tests.
        testing_support::startedApp();
        testing_support::closeAllWindows();
        w = Window1.get();
        App->jpgQuality = QStringLiteral("512");
        // Clears the page that the end of a run opens, so nothing is left from an earlier test.
        App->opf.reset();
        // Slides fit a side of 1280 and thumbnails 200, the sizes the expected values below use.
        w->Slider1->setValue(1280);
        w->Slider2->setValue(200);
        gallery = target.file(QStringLiteral("gallery"));
        // Records each path a run would open instead of opening it; answering true reports the
        // launch as done.
        fw::setLaunchHandlerForTesting([this](const QString& path) {
            launched.push_back(path);
            return true;
        });
    }
    // Restores the default handler, so later tests record nothing into this fixture.
    void TearDown() override { fw::setLaunchHandlerForTesting({}); }

    void addRow(const QString& path, const QString& turns = {}) { testing_support::addPictureRow(*w->ListBox1, path, turns); }
    QString addPicture(const QString& name, QSize size, const char* format = "JPEG", const QString& turns = {})
    {
        const QString path = pictures.writePicture(name, size, format);
        addRow(path, turns);
        return path;
    }
    // Runs the command with the folder chooser answered by the gallery folder.
    void run(const std::optional<QString>& folder)
    {
        // The answer is queued before the click; an empty optional stands for a cancelled chooser.
        scriptedDialogs().folderAnswers.push_back(folder);
        w->makeBtn_Action();
    }
    void run() { run(gallery); }
    void writeRowPath(int row, const QString& path)
    {
        // Points a row at another file and clears its missing flag, as locating the file again
        // would.
        PictureRow value = readRow(*w->ListBox1, row);
        value.path = path;
        value.missing = false;
        writeRow(*w->ListBox1, row, value);
    }
    // Expected paths of a row's thumbnail and slide, e.g. row 3 gives
    // gallery/thumbs/picture_003.jpg.
    QString thumb(int row) const { return gallery + QStringLiteral("/thumbs/") + Gallery::pictureFileName(row); }
    QString slide(int row) const { return gallery + QStringLiteral("/images/") + Gallery::pictureFileName(row); }
};

} // namespace

TEST(GalleryNames, PictureNumbersHaveAtLeastThreeDigits)
{
    // Numbers are padded to three digits and grow past them unpadded: 7 gives 007, 1000 gives
    // 1000.
    const std::pair<qint64, const char*> cases[] = {
        {0, "000"}, {7, "007"}, {42, "042"}, {999, "999"}, {1000, "1000"}, {1001, "1001"}, {12345, "12345"}};
    for (const auto& [row, number] : cases) {
        EXPECT_EQ(Gallery::pictureNumber(row), QString::fromLatin1(number)) << row;
        EXPECT_EQ(Gallery::pictureFileName(row), QStringLiteral("picture_%1.jpg").arg(QLatin1String(number)));
    }
}

TEST(GalleryNames, QualityLevelsRiseInTheirOrderAndABlankIsNoPartOfTheNumber)
{
    // Quality levels in rising order; each must map into 0 to 100, strictly above the one before.
    const char* levels[] = {"0", "256", "512", "768", "1023", "1024"};
    int before = -1;
    for (const char* level : levels) {
        const int quality = Gallery::jpegQuality(QString::fromLatin1(level));
        EXPECT_GE(quality, 0);
        EXPECT_LE(quality, 100);
        EXPECT_GT(quality, before) << level;
        before = quality;
    }
    // A leading blank is ignored and 1024 is the top of the scale.
    EXPECT_EQ(Gallery::jpegQuality(QStringLiteral(" 512")), Gallery::jpegQuality(QStringLiteral("512")));
    EXPECT_EQ(Gallery::jpegQuality(QStringLiteral("1024")), 100);
    // Numbers from a damaged file stay on the encoder's scale.
    EXPECT_EQ(Gallery::jpegQuality(QStringLiteral("-5")), Gallery::jpegQuality(QStringLiteral("0")));
    EXPECT_EQ(Gallery::jpegQuality(QStringLiteral("99999")), 100);
    EXPECT_EQ(Gallery::jpegQuality(QStringLiteral("abc")), Gallery::jpegQuality(QStringLiteral("0")));
}

TEST(GalleryPictures, AReducedDecodeIsFittedAsTheFullPictureWouldBe)
{
    // A JPEG decoded at half scale loses the odd column: its own ratio may truncate to another side.
    for (int width = 2290; width < 2320; ++width) {
        const auto reduced = std::make_shared<fw::Picture>(width / 2, 2000);
        const QSize full(width, 4000);
        // fitted must size as for the full picture, 4000 high, even though it is handed the
        // half-size decode.
        EXPECT_EQ(QSize(Gallery::fitted(reduced, full, 200)->Width(), Gallery::fitted(reduced, full, 200)->Height()),
                  FSResizePic::fittedSize(width, 4000, 200, 200))
            << width;
    }
}

TEST(GalleryPictures, ASlideIsAsSharpAsTheFullPictureFilteredDownAndKeepsItsLight)
{
    // The reference slide is made by the convert tool with a Lanczos filter; the test cannot run
    // without it.
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    ASSERT_FALSE(convert.isEmpty()) << "ImageMagick's convert makes the reference";
    TempFolder dir;
    // Fine detail, as in a photo of foliage or fabric: at 2560 pixels, its reduced decode is the slide.
    QImage detail(2560, 1440, QImage::Format_RGB32);
    for (int y = 0; y < detail.height(); ++y)
        for (int x = 0; x < detail.width(); ++x) {
            const double r = std::hypot(x - 1280.0, y - 720.0);
            const int wave = int(127 + 120 * std::sin(r * r / 3000.0));
            detail.setPixel(x, y, qRgb(wave, (x / 3 + y / 5) % 2 ? 200 : 40, 255 - wave));
        }
    const QString path = dir.file(QStringLiteral("detail.jpg"));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    ASSERT_TRUE(writer.write(detail));
    const QString reference = dir.file(QStringLiteral("reference.png"));
    // The "!" forces exactly 1280 by 720, whatever the aspect ratio.
    ASSERT_EQ(QProcess::execute(convert, {path, QStringLiteral("-filter"), QStringLiteral("Lanczos"),
                                          QStringLiteral("-resize"), QStringLiteral("1280x720!"), reference}),
              0);

    // A row with no turns that is not missing, made with a thumbnail side of 200, a slide side of
    // 1280 and quality 95.
    const PictureRow row{QStringLiteral("detail.jpg"), {}, path, {}, false};
    const Gallery::RowPictures made = Gallery::makeRowPictures(row, {200, 1280}, 95);
    ASSERT_TRUE(made.slide);
    const QImage slide = made.slide->image().convertToFormat(QImage::Format_RGB888);
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(slide.size(), expected.size());
    double squares = 0;
    for (int y = 0; y < slide.height(); ++y)
        for (int i = 0; i < slide.width() * 3; ++i) {
            const double d = double(slide.constScanLine(y)[i]) - expected.constScanLine(y)[i];
            squares += d * d;
        }
    // PSNR over all three channels of every pixel: 10 log10 of 255 squared times pixels times 3,
    // over the sum of squared differences.
    const double psnr = 10 * std::log10(255.0 * 255.0 * slide.width() * slide.height() * 3 / squares);
    EXPECT_GT(psnr, 40) << psnr; // 22 dB for the reduced decode alone

    // A plain picture stays exactly its colour, to the edges (also past the last whole group of pixels).
    const QString plain = dir.writePicture(QStringLiteral("plain.jpg"), {3006, 2000}, "JPEG", QColor(128, 128, 128));
    const QImage flat = Gallery::makeRowPictures({QStringLiteral("plain.jpg"), {}, plain, {}, false}, {200, 1280}, 95)
                            .slide->image();
    const QRgb colour = flat.pixel(0, 0);
    const int right = flat.width() - 1, bottom = flat.height() - 1;
    // Corners and centre must match exactly, and the grey must stay within 1 of 128, so the
    // reduction neither darkens edges nor shifts the light.
    for (const QPoint at : {QPoint(0, 0), QPoint(right, 0), QPoint(right / 2, bottom / 2), QPoint(0, bottom), QPoint(right, bottom)})
        EXPECT_EQ(flat.pixel(at), colour) << at.x() << "," << at.y();
    EXPECT_LE(std::abs(qGray(colour) - 128), 1);
}

TEST(GalleryPictures, APictureOfTheListAmongTheGalleryFilesIsFound)
{
    TempFolder dir;
    const QString folder = dir.makeFolder(QStringLiteral("gallery"));
    // A listed picture at a gallery slide path, which writing the gallery would overwrite.
    const QString inImages = dir.writePicture(QStringLiteral("gallery/images/picture_001.jpg"), {20, 10});
    // Only paths of rows the gallery would write count: with two rows, thumbs/picture_005.jpg lies
    // beyond them and is not reported.
    const QString beyond = dir.writePicture(QStringLiteral("gallery/thumbs/picture_005.jpg"), {20, 10});
    // index.html is a gallery file too, whatever its content.
    const QString index = dir.writePicture(QStringLiteral("gallery/index.html"), {20, 10}, "PNG");
    const QString elsewhere = dir.writePicture(QStringLiteral("elsewhere.jpg"), {20, 10});
    const QString linked = dir.file(QStringLiteral("gallery/thumbs/picture_000.jpg"));
    // A hard link gives elsewhere.jpg a second name inside the gallery; the lookup must find it by
    // the file itself and answer the gallery path.
    ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(linked).constData()), 0);

    const auto rowsOf = [](std::initializer_list<QString> paths) {
        std::vector<PictureRow> rows;
        for (const QString& path : paths)
            rows.push_back({QFileInfo(path).fileName(), {}, path, {}, false});
        return rows;
    };
    EXPECT_EQ(Gallery::pictureAmongGalleryFiles(folder, rowsOf({beyond, beyond})), QString());
    EXPECT_EQ(Gallery::pictureAmongGalleryFiles(folder, rowsOf({beyond, inImages})), inImages);
    EXPECT_EQ(Gallery::pictureAmongGalleryFiles(folder, rowsOf({index})), index);
    EXPECT_EQ(Gallery::pictureAmongGalleryFiles(folder, rowsOf({elsewhere})), linked); // a hard link to it
    EXPECT_EQ(Gallery::pictureAmongGalleryFiles(folder, rowsOf({dir.file(QStringLiteral("gone.jpg"))})), QString());
}

TEST(GalleryPictures, ThePipelineHandsTheRowsOverInOrderWithinItsBudgetAndEndsAtAnyRow)
{
    TempFolder dir;
    // A costly row first, then cheap ones that finish before it.
    const QSize sizes[] = {{4000, 3000}, {320, 240}, {240, 320}, {300, 300}, {640, 480}, {2000, 1500}};
    std::vector<PictureRow> rows;
    qint64 largest = 0;
    const Gallery::Sizes fit{100, 400};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const QString path = dir.writePicture(QStringLiteral("p%1.jpg").arg(i), sizes[i]);
        // Row 2 carries turn "1", so its slide is fitted with width and height swapped.
        rows.push_back({QFileInfo(path).fileName(), {}, path, i == 2 ? QStringLiteral("1") : QString(), false});
        // largest is the biggest estimate for a single row, the least budget that holds any one
        // row.
        largest = std::max(largest, Gallery::estimatedRowBytes(rows.back(), fit));
    }
    // A budget of one byte holds no row, largest holds any single row, and the default holds
    // several.
    for (const qint64 budget : {qint64(1), largest, Gallery::RowPipeline::defaultBudget()}) {
        Gallery::RowPipeline pipeline(rows, fit, 70, 4, budget);
        // Rows are handed over in order: asking for row 1 before row 0 throws.
        EXPECT_THROW(pipeline.take(1), fw::OutOfBoundsError);
        for (int row = 0; row < int(rows.size()); ++row) {
            const Gallery::RowPictures made = pipeline.take(row);
            ASSERT_TRUE(made.slide) << row;
            QSize full = sizes[row];
            if (row == 2)
                full.transpose();
            // Each slide fits a side of 400, e.g. the 4000 by 3000 row gives 400 by 300.
            EXPECT_EQ(made.slide->image().size(), FSResizePic::fittedSize(full.width(), full.height(), 400, 400)) << row;
            // opened names the same row's file, so no two rows were swapped.
            EXPECT_EQ(made.opened.path, rows[std::size_t(row)].path);
        }
        // One row at a time when the budget holds none; never more than the budget holds otherwise.
        EXPECT_LE(pipeline.peakBytes(), std::max(budget, largest)) << budget;
    }
    // Dropped after its first row while the others wait or work: it ends.
    for (const qint64 budget : {qint64(1), Gallery::RowPipeline::defaultBudget()}) {
        // Destroyed after taking only row 0, with other rows still waiting or being made; the test
        // needs this to end without hanging or crashing.
        Gallery::RowPipeline pipeline(rows, fit, 70, 2, budget);
        EXPECT_TRUE(pipeline.take(0).slide);
    }
}

TEST_F(Generate, EveryRowGetsAThumbnailAndASlideOfTheFittedSize)
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    ASSERT_FALSE(convert.isEmpty()) << "ImageMagick's convert is needed for the Photoshop row";
    const QString psd = pictures.file(QStringLiteral("layers.psd"));
    // A teal PSD picture, 300 by 450, made by the convert tool.
    ASSERT_EQ(QProcess::execute(convert, {QStringLiteral("-size"), QStringLiteral("300x450"), QStringLiteral("xc:teal"),
                                          QStringLiteral("PSD:") + psd}),
              0);

    addPicture(QStringLiteral("wide.jpg"), {4000, 3000});
    // Turn "1" marks this row as turned, so its 4:3 picture comes out 3:4.
    addPicture(QStringLiteral("turned.jpg"), {4000, 3000}, "JPEG", QStringLiteral("1"));
    addPicture(QStringLiteral("near.png"), {2500, 2200}, "PNG");
    addPicture(QStringLiteral("tall.tif"), {2300, 4000}, "TIFF");
    addPicture(QStringLiteral("small.jpg"), {640, 480});
    addPicture(QStringLiteral("square.png"), {1000, 1000}, "PNG");
    addRow(psd);
    // Hashes every source file by its path in column 2, to show below that the run leaves them
    // unchanged.
    std::map<QString, QByteArray> before;
    for (int row = 0; row < w->ListBox1->ListCount(); ++row)
        before[w->ListBox1->Cell(row, 2)] = hashOf(w->ListBox1->Cell(row, 2));
    // Row 2 is selected before the run; the run selects each row in turn and ends on row 0.
    w->ListBox1->setListIndex(2);
    // The index page step leaves its file here (an earlier gallery's, should the step leave it alone);
    // the end of the run opens it.
    App->opf = fw::FolderItem::fromPath(target.write(QStringLiteral("gallery/index.html"), "<html></html>"));

    SheetWatcher watcher;
    run();
    EXPECT_EQ(launched, std::vector<QString>{App->opf->NativePath()});

    // Every picture is fitted to a side of 200 or 1280, small ones enlarged too: 640 by 480
    // becomes 1280 by 960.
    const struct {
        QSize thumb, slide;
    } expected[] = {
        {{200, 150}, {1280, 960}},  {{150, 200}, {960, 1280}},  {{200, 175}, {1280, 1126}}, {{114, 200}, {736, 1280}},
        {{200, 150}, {1280, 960}},  {{200, 200}, {1280, 1280}}, {{133, 200}, {853, 1280}},
    };
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(sizeOf(thumb(row)), expected[row].thumb) << row;
        EXPECT_EQ(sizeOf(slide(row)), expected[row].slide) << row;
    }
    // Seven files each in thumbs and images, one per row and nothing more.
    EXPECT_EQ(filesUnder(gallery + QStringLiteral("/thumbs")).size(), 7u);
    EXPECT_EQ(filesUnder(gallery + QStringLiteral("/images")).size(), 7u);
    EXPECT_TRUE(QFileInfo(gallery + QStringLiteral("/pages")).isDir());
    // The window's folder labels show the chosen gallery and the names of its three sub-folders.
    EXPECT_EQ(w->mainFolderFullPath->Text(), gallery);
    EXPECT_EQ(w->mainFolder->Text(), QStringLiteral("gallery"));
    EXPECT_EQ(w->thumbsFolder->Text(), QStringLiteral("thumbs"));
    EXPECT_EQ(w->picturesFolder->Text(), QStringLiteral("images"));
    EXPECT_EQ(w->pagesFolder->Text(), QStringLiteral("pages"));

    // The chooser, the sheet after every row, the end.
    ASSERT_EQ(scriptedDialogs().folderDialogs.size(), 1u);
    // The chooser opens once, at the desktop, with these captions.
    const fw::FolderDialogRequest& chooser = scriptedDialogs().folderDialogs.front();
    EXPECT_EQ(chooser.actionCaption, QStringLiteral("Select"));
    EXPECT_EQ(chooser.title, QStringLiteral("Select the folder foe the photo gallery"));
    EXPECT_EQ(chooser.promptText, QStringLiteral("Prompt Text"));
    EXPECT_EQ(chooser.initialFolder, fw::SpecialFolder::Desktop()->NativePath());
    // For every row the counter "n/7" appears, with the bar at n of 7, that row selected and the
    // sheet attached to the main window.
    ASSERT_GE(watcher.looks.size(), 7u);
    for (int row = 0; row < 7; ++row) {
        const auto it = std::find_if(watcher.looks.begin(), watcher.looks.end(), [row](const auto& look) {
            return look.counter == QStringLiteral("%1/7").arg(row + 1);
        });
        ASSERT_NE(it, watcher.looks.end()) << row;
        EXPECT_EQ(it->value, row + 1);
        EXPECT_EQ(it->maximum, 7);
        EXPECT_EQ(it->selected, row);
        EXPECT_TRUE(it->attached);
    }
    // After a run without faults the sheet is gone and no message was shown.
    EXPECT_FALSE(progressWIn.exists());
    EXPECT_TRUE(scriptedDialogs().messageTexts().isEmpty());
    EXPECT_EQ(w->ListBox1->ListIndex(), 0);

    // Every source file keeps its bytes; the run writes only into the gallery folder.
    for (const auto& [path, hash] : before)
        EXPECT_EQ(hashOf(path), hash) << path.toStdString();
}

TEST_F(Generate, ThePreviewAndTheWorkingPictureFollowTheRows)
{
    addPicture(QStringLiteral("a.jpg"), {300, 200});
    addPicture(QStringLiteral("b.png"), {100, 400}, "PNG", QStringLiteral("3"));
    SheetWatcher watcher;
    std::vector<QSize> shown;
    watcher.onLook = [&](const SheetWatcher::Look& look) {
        // 1000/1000 is the counter of the sheet as it first opens, before any row.
        if (look.counter == QStringLiteral("1000/1000"))
            return; // the sheet as it comes up
        // Backdrop holds the preview, bgPix the working picture.
        shown.push_back(w->Canvas1->Backdrop()->image().size());
        shown.push_back(Module1::bgPix->image().size());
    };
    // Slides fit 500: 300 by 200 gives 500 by 333, and the 100 by 400 row turned by "3" gives 500
    // by 125 while its working picture is 400 by 100.
    w->Slider1->setValue(500);
    run();
    // After each row the preview holds that row's slide and the working picture is the turned row.
    EXPECT_EQ(shown, (std::vector<QSize>{{500, 333}, {300, 200}, {500, 125}, {400, 100}}));
}

TEST_F(Generate, TheStopKeysWhileARowIsWrittenLeaveTheRowsBeforeTheNext)
{
    for (int row = 0; row < 6; ++row)
        addPicture(QStringLiteral("p%1.jpg").arg(row), {640, 480});
    SheetWatcher watcher;
    watcher.onLook = [](const SheetWatcher::Look& look) {
        // Stopping while the sheet shows row 3 of 6 keeps the files of rows 0 to 2, already
        // written, and writes no pages and no index.
        if (look.counter == QStringLiteral("3/6"))
            pressStopKeys(progressWIn.get());
    };
    run();
    QStringList expected;
    for (int row = 0; row < 3; ++row)
        expected << QStringLiteral("images/") + Gallery::pictureFileName(row)
                 << QStringLiteral("thumbs/") + Gallery::pictureFileName(row);
    expected.sort();
    EXPECT_EQ(filesUnder(gallery), expected);
    EXPECT_EQ(scriptedDialogs().messageTexts(), QStringList{stopped});
    // The run ends on the last row it wrote, row 2.
    EXPECT_EQ(w->ListBox1->ListIndex(), 2);
    EXPECT_FALSE(progressWIn.exists());
    // A stopped run opens nothing.
    EXPECT_TRUE(launched.empty());
}

TEST_F(Generate, ARowWhoseFileWasDeletedStopsTheRunThere)
{
    addPicture(QStringLiteral("a.jpg"), {640, 480});
    addPicture(QStringLiteral("b.jpg"), {640, 480});
    const QString gone = addPicture(QStringLiteral("c.jpg"), {480, 640});
    // 2000 bytes of "x" under a .jpg name: a file that exists but is no picture.
    const QString broken = pictures.write(QStringLiteral("d.jpg"), QByteArray(2000, 'x'));
    addRow(broken);
    // c.jpg is deleted after being listed, so its row looks present until the run reaches it.
    ASSERT_TRUE(QFile::remove(gone));
    run();

    // Only rows 0 and 1 are written; the run stops at row 2 before its thumbnail.
    EXPECT_EQ(filesUnder(gallery), (QStringList{QStringLiteral("images/picture_000.jpg"),
                                                QStringLiteral("images/picture_001.jpg"),
                                                QStringLiteral("thumbs/picture_000.jpg"),
                                                QStringLiteral("thumbs/picture_001.jpg")}));
    EXPECT_EQ(scriptedDialogs().messageTexts(),
              QStringList{stopped + QStringLiteral("\rThe picture file \"%1\" is missing or cannot be opened.").arg(gone)});
    // The row whose file is missing is set in italic, the same mark a missing row carries before a
    // run; row 1 stays upright.
    EXPECT_TRUE(w->ListBox1->CellItalic(2, 0));
    EXPECT_TRUE(w->ListBox1->CellItalic(2, 3));
    EXPECT_FALSE(w->ListBox1->CellItalic(1, 0));
    EXPECT_EQ(w->ListBox1->ListIndex(), 2);
    // No working picture is left from the row that failed.
    EXPECT_EQ(Module1::bgPix, nullptr);
    EXPECT_FALSE(progressWIn.exists());

    // Located again it is written; the file that is no picture stops the next run at its own row.
    ASSERT_TRUE(QFile::copy(pictures.file(QStringLiteral("a.jpg")), gone));
    for (int cell = 0; cell < 4; ++cell)
        w->ListBox1->setCellItalic(2, cell, false);
    // Clears the earlier message boxes, so the texts below belong to the second run.
    scriptedDialogs().messageBoxes.clear();
    run();
    EXPECT_TRUE(QFile::exists(slide(2)));
    // Row 3, the file that is no picture, stops this run before its thumbnail and is set in italic
    // too.
    EXPECT_FALSE(QFile::exists(thumb(3)));
    EXPECT_TRUE(w->ListBox1->CellItalic(3, 0));
    EXPECT_TRUE(scriptedDialogs().messageTexts().value(0).endsWith(QStringLiteral("\"%1\" is missing or cannot be opened.").arg(broken)));
}

TEST_F(Generate, TheRowARunEndsOnLooksAsIfTheUserHadSelectedIt)
{
    addPicture(QStringLiteral("a.jpg"), {640, 480});
    const QString broken = pictures.write(QStringLiteral("b.jpg"), QByteArray(5000, 'x'));
    addRow(broken);
    addPicture(QStringLiteral("c.jpg"), {800, 600});
    w->selectRow(-1); // nothing selected: no size label, Delete and Rotate off
    run();
    // The row that does not open shows the placeholder, not the slide of the row before it.
    EXPECT_EQ(w->ListBox1->ListIndex(), 1);
    // Ending on a row that would not open leaves the empty placeholder as original picture and the
    // window's newPicture as preview.
    EXPECT_EQ(w->originalPicture, Resources::empty());
    EXPECT_EQ(w->Canvas1->Backdrop(), w->newPicture);
    EXPECT_EQ(Module1::bgPix, nullptr);
    EXPECT_EQ(w->origSize->Text(), QString());
    // Delete and Rotate are on because a row is selected, even though its picture failed.
    EXPECT_TRUE(w->delBtn->isEnabled());
    EXPECT_TRUE(w->rotateBtn->isEnabled());

    // Stopped after the second row (located again): its picture, size and buttons, as a selection
    // shows them.
    writeRowPath(1, pictures.writePicture(QStringLiteral("d.jpg"), {1024, 768}));
    w->selectRow(-1);
    SheetWatcher watcher;
    watcher.onLook = [](const SheetWatcher::Look& look) {
        if (look.counter == QStringLiteral("2/3"))
            pressStopKeys(progressWIn.get());
    };
    scriptedDialogs().messageBoxes.clear();
    run();
    EXPECT_EQ(scriptedDialogs().messageTexts(), QStringList{stopped});
    EXPECT_EQ(w->ListBox1->ListIndex(), 1);
    // After the stop, the row shows its original size and its 1280 by 960 slide as preview, as
    // selecting it by hand would.
    EXPECT_EQ(w->origSize->Text(), QStringLiteral("Original file sIze: 1024 x 768 "));
    ASSERT_TRUE(w->originalPicture);
    EXPECT_EQ(w->originalPicture->fileSize(), QSize(1024, 768));
    ASSERT_TRUE(w->Canvas1->Backdrop());
    EXPECT_EQ(w->Canvas1->Backdrop()->image().size(), QSize(1280, 960));
    EXPECT_TRUE(w->delBtn->isEnabled());
    EXPECT_TRUE(w->rotateBtn->isEnabled());
}

TEST_F(Generate, TheSelectionAtTheEndUsesTheRunsPictureWhileItsFileIsUnchanged)
{
    const QString first = addPicture(QStringLiteral("a.jpg"), {640, 480});
    addPicture(QStringLiteral("b.jpg"), {480, 640});
    addPicture(QStringLiteral("c.jpg"), {480, 640});
    fw::PicturePtr made;
    SheetWatcher watcher;
    watcher.onLook = [&made](const SheetWatcher::Look& look) {
        if (look.counter == QStringLiteral("1/3"))
            made = Module1::bgPix;
    };
    run();
    ASSERT_TRUE(made);
    EXPECT_EQ(w->ListBox1->ListIndex(), 0);
    // The same pointer: the end of the run reuses the picture made during it instead of decoding
    // the file again.
    EXPECT_EQ(w->originalPicture, made); // not decoded a second time
    EXPECT_EQ(Module1::bgPix, made);

    // A file rewritten during the run is opened again at the end.
    watcher.onLook = [&](const SheetWatcher::Look& look) {
        if (look.counter == QStringLiteral("1/3"))
            made = Module1::bgPix;
        if (look.counter == QStringLiteral("2/3"))
            pictures.writePicture(QStringLiteral("a.jpg"), {900, 700});
    };
    run();
    ASSERT_TRUE(w->originalPicture);
    // The changed file is decoded again, giving a new picture with the new size.
    EXPECT_NE(w->originalPicture, made);
    EXPECT_EQ(w->originalPicture->fileSize(), QSize(900, 700));
    EXPECT_EQ(w->origSize->Text(), QStringLiteral("Original file sIze: 900 x 700 "));
    EXPECT_EQ(QFileInfo(first).size(), QFileInfo(pictures.file(QStringLiteral("a.jpg"))).size());
}

TEST_F(Generate, AGalleryFolderThatCannotBeWrittenEndsStoppedWithItsCause)
{
    addPicture(QStringLiteral("a.jpg"), {640, 480});
    // A plain file where the gallery's parent folder would be, so no folder can be made beneath
    // it.
    const QString blocker = target.write(QStringLiteral("plain-file"), "not a folder");
    gallery = blocker + QStringLiteral("/gallery");
    run();
    const QStringList texts = scriptedDialogs().messageTexts();
    ASSERT_EQ(texts.size(), 1);
    // The message names the first file the run tried, row 0's thumbnail, and gives the cause after
    // "cannot be written".
    EXPECT_TRUE(texts[0].startsWith(stopped + QStringLiteral("\rThe file \"") + thumb(0) + QStringLiteral("\" cannot be written")))
        << texts[0].toStdString();
    EXPECT_FALSE(progressWIn.exists());
    EXPECT_TRUE(launched.empty());

    // A sub-folder blocked by a file: the thumbnail cannot be written, no empty JPEG is left anywhere.
    gallery = target.file(QStringLiteral("second"));
    // A file named images blocks that sub-folder: thumbs is made and written, the slide is not.
    target.write(QStringLiteral("second/images"), "in the way");
    scriptedDialogs().messageBoxes.clear();
    run();
    EXPECT_TRUE(scriptedDialogs().messageTexts().value(0).startsWith(stopped + QStringLiteral("\rThe file \"") + slide(0)));
    // The blocking file stays, and no empty JPEG is left where the slide failed.
    EXPECT_EQ(filesUnder(gallery), (QStringList{QStringLiteral("images"), QStringLiteral("thumbs/picture_000.jpg")}));
    // The thumbnail written before the failure is complete, not empty.
    EXPECT_GT(QFileInfo(thumb(0)).size(), 0);
}

TEST_F(Generate, ANarrowPictureGetsAFittedSideOfOnePixel)
{
    addPicture(QStringLiteral("a.jpg"), {640, 480});
    addPicture(QStringLiteral("b.jpg"), {640, 480});
    addPicture(QStringLiteral("c.jpg"), {640, 480});
    addPicture(QStringLiteral("panorama.png"), {2000, 10}, "PNG");
    // Thumbnails of 32: the 2000 by 10 panorama would be 0.16 high, raised to one pixel; its 1280
    // slide would be 6.4 high, truncated to 6.
    w->Slider2->setValue(32);
    run();
    EXPECT_EQ(sizeOf(thumb(3)), QSize(32, 1));
    EXPECT_EQ(sizeOf(slide(3)), QSize(1280, 6));
    // A side of one pixel is no failure, so no message is shown.
    EXPECT_TRUE(scriptedDialogs().messageTexts().isEmpty());
}

TEST_F(Generate, RowsMarkedMissingRefuseTheRunBeforeAnyDialog)
{
    addPicture(QStringLiteral("a.jpg"), {64, 48});
    addPicture(QStringLiteral("b.jpg"), {64, 48});
    addPicture(QStringLiteral("c.jpg"), {64, 48});
    // Italic in column 0 marks a row as missing; two rows are marked.
    w->ListBox1->setCellItalic(0, 0, true);
    w->ListBox1->setCellItalic(2, 0, true);
    run();
    // The run refuses with the count of marked rows, 2, before asking for a folder or opening the
    // sheet.
    EXPECT_EQ(scriptedDialogs().messageTexts(),
              QStringList{QStringLiteral("Problem...\r\r2 file(s) could not be located, please remove the missing images "
                                         "from the list or double click the names in italic to locate the original files.")});
    EXPECT_TRUE(scriptedDialogs().folderDialogs.empty());
    EXPECT_FALSE(QFileInfo::exists(gallery));
    EXPECT_FALSE(progressWIn.exists());
}

TEST_F(Generate, CancellingTheChooserWritesNothingAndKeepsTheLabels)
{
    addPicture(QStringLiteral("a.jpg"), {64, 48});
    // A first run sets the folder labels; its gallery is then removed.
    run();
    ASSERT_EQ(w->mainFolderFullPath->Text(), gallery);
    QDir(gallery).removeRecursively();
    SheetWatcher watcher;
    // With the chooser cancelled, no folder is made, no sheet paints, no message is shown, and the
    // labels keep the first run's path.
    run(std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(gallery));
    EXPECT_EQ(w->mainFolderFullPath->Text(), gallery);
    EXPECT_TRUE(watcher.looks.empty());
    EXPECT_TRUE(scriptedDialogs().messageTexts().isEmpty());
}

TEST_F(Generate, AGalleryThatWouldReplaceAPictureOfTheListIsRefused)
{
    addPicture(QStringLiteral("a.jpg"), {64, 48});
    // The second row's file lies where the gallery would write row 1's slide.
    const QString own = pictures.writePicture(QStringLiteral("gallery/images/picture_001.jpg"), {64, 48});
    addRow(own);
    const QByteArray hash = hashOf(own);
    gallery = pictures.file(QStringLiteral("gallery"));
    // The run refuses before writing anything: not even thumbs exists, and the listed file keeps
    // its bytes.
    run();
    EXPECT_EQ(scriptedDialogs().messageTexts(),
              QStringList{stopped + QStringLiteral("\rThe gallery would replace the picture file \"%1\" of the list.").arg(own)});
    EXPECT_EQ(filesUnder(gallery), QStringList{QStringLiteral("images/picture_001.jpg")});
    EXPECT_FALSE(QFileInfo::exists(gallery + QStringLiteral("/thumbs")));
    EXPECT_EQ(hashOf(own), hash);
    EXPECT_FALSE(progressWIn.exists());
}

TEST_F(Generate, AnEarlierGalleryKeepsItsFilesBeyondTheNewRows)
{
    for (int row = 0; row < 3; ++row)
        addPicture(QStringLiteral("p%1.jpg").arg(row), {64, 48});
    // A thumbnail for a row the new list does not have; it must keep its bytes.
    const QString old = target.writePicture(QStringLiteral("gallery/thumbs/picture_003.jpg"), {10, 10});
    const QByteArray oldHash = hashOf(old);
    // A small slide for row 0, which the run replaces with a fitted one.
    target.writePicture(QStringLiteral("gallery/images/picture_000.jpg"), {10, 10});
    run();
    EXPECT_EQ(hashOf(old), oldHash);
    EXPECT_EQ(sizeOf(slide(0)), QSize(1280, 960));
}

TEST_F(Generate, ASecondRunStartsWithANewSheet)
{
    addPicture(QStringLiteral("a.jpg"), {64, 48});
    run();
    // The watcher starts after the first run, so it sees only the second run's sheet.
    SheetWatcher watcher;
    run();
    ASSERT_FALSE(watcher.looks.empty());
    // The sheet opens again with its first message and the 1000/1000 counter, not as the first run
    // left it.
    EXPECT_EQ(watcher.looks.front().message,
              QStringLiteral("Resizing slide images and thumbs.\rIt may take a while, please wait."));
    EXPECT_EQ(watcher.looks.front().counter, QStringLiteral("1000/1000"));
}

namespace {

// A photograph's worth of detail (light that changes across the frame, and grain), so that the files
// written have the sizes of real ones: a thumbnail of some kilobytes, a slide of some hundred.
QString writePhoto(const TempFolder& folder, const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // The seed comes from the size, so the same size always gives the same grain, e.g. 2400 by
    // 1600 seeds 76000.
    QRandomGenerator grain(size.width() * 31 + size.height());
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Noise from -24 to 23, added to every channel and clamped into 0 to 255.
            const int noise = int(grain.bounded(48u)) - 24;
            line[x] = qRgb(std::clamp(x * 200 / size.width() + noise + 20, 0, 255),
                           std::clamp(y * 200 / size.height() + noise + 20, 0, 255), std::clamp(128 + noise, 0, 255));
        }
    }
    const QString path = folder.file(name);
    // Quality 90 keeps the grain, giving files of a real photograph's size.
    EXPECT_TRUE(image.save(path, "JPEG", 90));
    return path;
}

// Every file under the folder with its bytes.
std::map<QString, QByteArray> bytesUnder(const QString& folder)
{
    // Maps each relative path to the file's bytes, so two snapshots compare file by file.
    std::map<QString, QByteArray> files;
    for (const QString& file : filesUnder(folder))
        files[file] = testing_support::fileBytes(folder + QLatin1Char('/') + file);
    return files;
}

} // namespace

// A gallery made again on a disk that is full by then: the run stops with the cause, and every file of
// the earlier gallery keeps its bytes (the thumbnail, smaller than Qt's write buffer, too).
TEST_F(Generate, AFullDiskStopsTheRunAndEveryEarlierFileKeepsItsBytes)
{
    // A separate file system of the size given; the test skips where it cannot be mounted.
    testing_support::FullFileSystem disk("8m");
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    for (int row = 0; row < 2; ++row)
        addRow(writePhoto(pictures, QStringLiteral("photo%1.jpg").arg(row), {2400, 1600}));
    gallery = disk.file(QStringLiteral("gallery"));
    run();
    ASSERT_TRUE(scriptedDialogs().messageTexts().isEmpty());
    const std::map<QString, QByteArray> before = bytesUnder(gallery);
    ASSERT_EQ(before.size(), 8u); // two thumbnails, two slides, two pages, the index page and the style sheet
    ASSERT_LT(before.at(QStringLiteral("thumbs/picture_000.jpg")).size(), 16 * 1024);

    // With the disk full and slides at 200, the second run fails on its first file, row 0's
    // thumbnail.
    disk.fill();
    w->Slider1->setValue(200);
    // Forgets the first run's launch, so the check below covers only the second run.
    launched.clear();
    run();
    EXPECT_EQ(scriptedDialogs().messageTexts(),
              QStringList{stopped + QStringLiteral("\rThe file \"%1\" cannot be written: No space left on device").arg(thumb(0))});
    EXPECT_TRUE(launched.empty());
    // Every earlier file keeps its bytes: the failed write neither truncated nor replaced any of
    // them.
    EXPECT_TRUE(bytesUnder(gallery) == before);
}

// Everything the run writes replaces what stands at its own path: a link there (to a file elsewhere, to a
// named pipe, to a device) is replaced by the file, and what it named is left alone.
TEST_F(Generate, LinksInTheGalleryFolderAreReplacedAndWhatTheyNameIsLeftAlone)
{
    addPicture(QStringLiteral("a.jpg"), {640, 480});
    addPicture(QStringLiteral("b.jpg"), {640, 480});
    // A regular file, a named pipe and a device node outside the gallery, whose changes are
    // reported afterwards.
    const testing_support::LinkTargets targets(target);
    const std::pair<const char*, QString> links[] = {
        {"thumbs/picture_000.jpg", targets.file}, {"thumbs/picture_001.jpg", targets.pipe},
        {"images/picture_000.jpg", targets.device}, {"pages/picture_001.html", targets.file},
        {"index.html", targets.file},            {"styles.css", targets.pipe},
    };
    for (const auto& [name, to] : links) {
        const QString path = gallery + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        if (!to.isEmpty()) { // no device node where the system refuses to make one
            ASSERT_TRUE(QFile::link(to, path)) << name;
        }
    }
    run();
    EXPECT_TRUE(scriptedDialogs().messageTexts().isEmpty());
    for (const auto& [name, to] : links) {
        const QFileInfo written(gallery + QLatin1Char('/') + QLatin1String(name));
        // Each path is now a regular, non-empty file, not the link that stood there.
        EXPECT_FALSE(written.isSymLink()) << name;
        EXPECT_TRUE(written.isFile()) << name;
        EXPECT_GT(written.size(), 0) << name;
    }
    // An empty report means no link target was written or changed.
    EXPECT_EQ(targets.changes(), QString());
}

// A file-size limit (ulimit -f) reached by a slide: the write fails with its cause and the process lives on.
TEST_F(Generate, AFileSizeLimitStopsTheRunWithItsCause)
{
    addRow(writePhoto(pictures, QStringLiteral("photo.jpg"), {2400, 1600}));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 64 * 1024; // above the thumbnail, below the slide
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    run();
    // Restored right after the run, before any check, so later tests write without the limit.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(scriptedDialogs().messageTexts(),
              QStringList{stopped + QStringLiteral("\rThe file \"%1\" cannot be written: File too large").arg(slide(0))});
    // The thumbnail, under the limit, is written whole; the slide leaves no file behind.
    EXPECT_EQ(filesUnder(gallery), QStringList{QStringLiteral("thumbs/picture_000.jpg")});
}

// A gallery folder that cannot be made: the first file's message gives the folder's own cause.
TEST_F(Generate, AGalleryFolderThatCannotBeMadeSaysWhy)
{
    testing_support::FullFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    // The mounted file system is made read-only, so even the gallery folder cannot be made.
    disk.makeReadOnly();
    addPicture(QStringLiteral("a.jpg"), {640, 480});
    gallery = disk.file(QStringLiteral("gallery"));
    run();
    const QStringList texts = scriptedDialogs().messageTexts();
    ASSERT_EQ(texts.size(), 1);
    // The message names row 0's thumbnail, the first file the run tries.
    EXPECT_TRUE(texts[0].startsWith(stopped + QStringLiteral("\rThe file \"%1\" cannot be written: ").arg(thumb(0))))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral(": Read-only file system"))) << texts[0].toStdString();
    // Exactly one carriage return more than the stop text, so one cause line follows and it is not
    // repeated.
    EXPECT_EQ(texts[0].count(QLatin1Char('\r')), stopped.count(QLatin1Char('\r')) + 1);
}
