/*
 * Builds whole galleries through the application's main window and checks the folder they leave:
 * which files exist, that every link reaches a written file inside the gallery, how the slide show
 * chains its pages, and the sizes of thumbnails and slides. filesIn and expectedFiles compare the
 * folder with the file set that a number of rows produces. The fixture saves the application
 * settings, starts from the default style and preferences, and restores the settings afterwards.
 * Further tests run a second gallery into the same folder, once with fewer rows and once against a
 * page path blocked by a folder.
 */
#include "app/app.h"
#include "generator/pages.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/gallery.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

QSize imageSize(const QString& path)
{
    // Reads the size from the file header without decoding the picture; an unreadable file gives
    // an invalid size.
    QImageReader reader(path);
    return reader.size();
}

// The gallery folder's files, relative to it, sub-folders included.
QSet<QString> filesIn(const QString& folder)
{
    QSet<QString> files;
    const QDir root(folder);
    // Looks only at the top folder and the three fixed sub-folders, one level each; files anywhere
    // else are not counted.
    for (const QString& sub : {QString(), QStringLiteral("thumbs"), QStringLiteral("images"), QStringLiteral("pages")})
        for (const QString& name : QDir(root.filePath(sub)).entryList(QDir::Files))
            files << (sub.isEmpty() ? name : sub + QChar(u'/') + name);
    return files;
}

// The index page and style sheet, plus for each row a thumbnail, a slide and a page, e.g. two rows
// add picture_000 and picture_001 in each of thumbs, images and pages.
QSet<QString> expectedFiles(int rows)
{
    QSet<QString> files{QStringLiteral("index.html"), QStringLiteral("styles.css")};
    for (int row = 0; row < rows; ++row) {
        const QString name = GalleryPages::pictureName(row);
        files << QStringLiteral("thumbs/") + name + QStringLiteral(".jpg")
              << QStringLiteral("images/") + name + QStringLiteral(".jpg")
              << QStringLiteral("pages/") + name + QStringLiteral(".html");
    }
    return files;
}

class Gallery : public ::testing::Test {
protected:
    TempFolder dir;
    SettingsRecord saved;

    void SetUp() override
    {
        saved = startedApp();
        App->defaultStyle();
        App->defaultPrefs();
    }
    // Assigns through the base reference, so only the settings part of the application object is
    // restored.
    void TearDown() override { static_cast<SettingsRecord&>(*App) = saved; }
};

} // namespace

TEST_F(Gallery, SavedFromTheMainWindowIsCompleteAndLinked)
{
    const QString gallery = dir.file(QStringLiteral("web"));
    // The title holds an ampersand and markup; every page must contain it exactly as given, as
    // checked below.
    const GalleryResult result = makeGallery({writePictureFolder(dir, QStringLiteral("trip"), 5), gallery,
                                              QStringLiteral("Summer & <i>sea</i>"),
                                              {QStringLiteral("The harbour"), QStringLiteral("Boats at dusk")}, 2});
    EXPECT_EQ(result.messages, QStringList());
    // The run opens the index page once, at the end.
    EXPECT_EQ(result.launched, QStringList({QDir(gallery).filePath(QStringLiteral("index.html"))}));
    ASSERT_TRUE(App->opf);
    EXPECT_EQ(App->opf->NativePath(), QDir(gallery).filePath(QStringLiteral("index.html")));
    const int rows = 5;
    EXPECT_EQ(filesIn(gallery), expectedFiles(rows));

    // Every link of every page reaches a written file inside the gallery.
    QStringList pages{QStringLiteral("index.html")};
    for (int row = 0; row < rows; ++row)
        pages << QStringLiteral("pages/") + GalleryPages::pictureName(row) + QStringLiteral(".html");
    const QString root = QFileInfo(gallery).canonicalFilePath();
    for (const QString& page : pages) {
        const QString path = QDir(gallery).filePath(page);
        const QString html = readText(path);
        const QStringList links = linksOf(html);
        // The index has at least 2 links plus 2 per row, 12 for five rows; a slide page has at
        // least four.
        EXPECT_GE(links.size(), page == QStringLiteral("index.html") ? 2 + 2 * rows : 4) << page.toStdString();
        for (const QString& link : links) {
            const QFileInfo target(QFileInfo(path).dir().filePath(link));
            EXPECT_TRUE(target.isFile()) << page.toStdString() << " -> " << link.toStdString();
            // Canonical paths resolve symbolic links and "..", so a link that leaves the gallery
            // fails here.
            EXPECT_TRUE(target.canonicalFilePath().startsWith(root + QChar(u'/'))) << link.toStdString();
        }
        EXPECT_TRUE(html.contains(QStringLiteral("Summer & <i>sea</i>"))) << page.toStdString();
    }
    const QString index = readText(QDir(gallery).filePath(QStringLiteral("index.html")));
    // Three empty cells pad the last line of thumbnails: at four per line, five rows fill one line
    // and one cell of the next.
    EXPECT_EQ(index.count(QStringLiteral("\t<td>&nbsp;</td>\n")), 3);
    EXPECT_EQ(App->thumbsPerLine, QStringLiteral("4"));
    EXPECT_TRUE(readText(QDir(gallery).filePath(QStringLiteral("pages/picture_001.html")))
                    .contains(QStringLiteral("<b>Boats at dusk</b>")));

    // The slide show visits every page once and comes back to the first.
    QStringList visited;
    QString page = QStringLiteral("picture_000.html");
    // Following the refresh once per row from the first page must come back to it after exactly
    // rows steps, having seen each page once.
    for (int step = 0; step < rows; ++step) {
        visited << page;
        page = refreshTargetOf(readText(QDir(gallery).filePath(QStringLiteral("pages/") + page)));
    }
    EXPECT_EQ(page, QStringLiteral("picture_000.html"));
    EXPECT_EQ(QSet<QString>(visited.begin(), visited.end()).size(), rows) << visited.join(u' ').toStdString();

    // The turned row is upright in both sizes; the others keep their landscape shape.
    Window1Class* w = Window1.get();
    // Slider2 gives the thumbnail side and Slider1 the slide side, as the expected sizes below use
    // them.
    const int thumb = w->Slider2->Value();
    const int slide = w->Slider1->Value();
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        const QString name = GalleryPages::pictureName(row) + QStringLiteral(".jpg");
        const QSize t = imageSize(QDir(gallery).filePath(QStringLiteral("thumbs/") + name));
        const QSize s = imageSize(QDir(gallery).filePath(QStringLiteral("images/") + name));
        // Row 2 is the turned one: its 4:3 picture comes out 3:4, e.g. a side of 200 gives 150 by
        // 200.
        if (row == 2) {
            EXPECT_EQ(t, QSize(thumb * 3 / 4, thumb));
            EXPECT_EQ(s, QSize(slide * 3 / 4, slide));
        } else {
            EXPECT_EQ(t, QSize(thumb, thumb * 3 / 4));
            EXPECT_EQ(s, QSize(slide, slide * 3 / 4));
        }
    }
}

TEST_F(Gallery, SecondRunIntoTheSameFolderReplacesItsOwnFilesOnly)
{
    const QString gallery = dir.file(QStringLiteral("web"));
    makeGallery({writePictureFolder(dir, QStringLiteral("long"), 5), gallery, QStringLiteral("First"), {}, -1});
    // A file the gallery does not make must survive the second run.
    dir.write(QStringLiteral("web/notes.txt"), "kept");
    // The page of row 4, which the shorter second run has no row for.
    const QString stalePage = readText(QDir(gallery).filePath(QStringLiteral("pages/picture_004.html")));

    const GalleryResult second =
        makeGallery({writePictureFolder(dir, QStringLiteral("short"), 3), gallery, QStringLiteral("Second"), {}, -1});
    EXPECT_EQ(second.messages, QStringList());
    // The first run's files for rows 3 and 4 stay, so the folder still holds five rows' files
    // besides the note.
    QSet<QString> expected = expectedFiles(5);
    expected << QStringLiteral("notes.txt");
    EXPECT_EQ(filesIn(gallery), expected);
    const QString index = readText(QDir(gallery).filePath(QStringLiteral("index.html")));
    EXPECT_TRUE(index.contains(QStringLiteral("<title>Second</title>")));
    // The second run's index lists only its own three rows.
    EXPECT_FALSE(index.contains(QStringLiteral("picture_003")));
    EXPECT_EQ(App->thumbsPerLine, QStringLiteral("3"));
    // The style sheet's table width follows the new thumbsPerLine: 3 times the thumbnail side.
    EXPECT_TRUE(readText(QDir(gallery).filePath(QStringLiteral("styles.css")))
                    .contains(QStringLiteral(".indexTable { width: %1px;").arg(3 * Window1->Slider2->Value())));
    // The stale page of row 4 is left byte for byte.
    EXPECT_EQ(readText(QDir(gallery).filePath(QStringLiteral("pages/picture_004.html"))), stalePage);
    // The last new page refreshes back to the first, not on to the stale pages.
    EXPECT_EQ(refreshTargetOf(readText(QDir(gallery).filePath(QStringLiteral("pages/picture_002.html")))),
              QStringLiteral("picture_000.html"));
}

TEST_F(Gallery, APageThatCannotBeWrittenStopsTheRunAndKeepsTheEarlierFile)
{
    const QString gallery = dir.file(QStringLiteral("web"));
    const QString pictures = writePictureFolder(dir, QStringLiteral("trip"), 3);
    makeGallery({pictures, gallery, QStringLiteral("First"), {}, -1});
    const QString page = QDir(gallery).filePath(QStringLiteral("pages/picture_001.html"));
    const QString before = readText(page);
    // The next run finds a folder where this page goes; the page before it is written, the sheet is not.
    QFile::remove(QDir(gallery).filePath(QStringLiteral("pages/picture_002.html")));
    ASSERT_TRUE(QDir().mkpath(QDir(gallery).filePath(QStringLiteral("pages/picture_002.html"))));

    const GalleryResult result = makeGallery({pictures, gallery, QStringLiteral("Second"), {}, -1});
    // Exactly one message, which opens with the stop text and names the page that failed.
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_TRUE(result.messages.at(0).startsWith(QStringLiteral("Stopped!\r\r"))) << result.messages.at(0).toStdString();
    EXPECT_TRUE(result.messages.at(0).contains(QStringLiteral("picture_002.html"))) << result.messages.at(0).toStdString();
    // A stopped run opens nothing.
    EXPECT_EQ(result.launched, QStringList());
    // Row 1's page, written before the failing row, already carries the new title.
    EXPECT_NE(readText(page), before);
    EXPECT_TRUE(readText(page).contains(QStringLiteral("Second")));
    // Only the pages of rows 0 and 1 are files; the folder at page 002's path is not counted as a
    // file.
    EXPECT_EQ(QDir(QDir(gallery).filePath(QStringLiteral("pages"))).entryList(QDir::Files).size(), 2);
}
