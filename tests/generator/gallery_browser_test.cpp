/*
 * Generates galleries with the application's settings and loads their pages in headless Chromium
 * to check what a browser makes of them. chromium() finds the browser and runChromium() runs it
 * with a throwaway profile. inspect() writes a harness page that frames one gallery page, then
 * reads the harness's JSON report back from the dumped DOM; screenshot() captures a page's pixels.
 * The fixture skips when no browser is found, saves the application settings before each test and
 * restores them after. One test checks pictures, colours and the slide show's order under two
 * looks; the other checks that names holding markup appear only as text.
 */
#include "app/app.h"
#include "generator/pages.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/gallery.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// A generated gallery as a browser shows it: headless Chromium loads the index page and a slide page,
// and the test reads back what the browser made of them. Where Chromium is not installed the test skips
// (tools/install-deps.sh installs Debian's chromium). With PICTAVO_SCREENSHOT_DIR set, the screenshots
// taken are also copied there.

using namespace testing_support;

namespace {

QString chromium()
{
    // PICTAVO_CHROMIUM, when set and not empty, wins over any search of the path, whether or not
    // it names an executable.
    const QString chosen = qEnvironmentVariable("PICTAVO_CHROMIUM");
    if (!chosen.isEmpty())
        return chosen;
    // Both usual executable names are tried in order; the first found on PATH is used.
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    // An empty answer makes the fixture skip its tests.
    return {};
}

// Runs headless Chromium with the arguments and answers what it printed.
QByteArray runChromium(const QStringList& arguments)
{
    // A fresh profile folder for each run, removed when this function returns, so no two runs
    // share browser state.
    const QTemporaryDir profile;
    QProcess browser;
    browser.setProgram(chromium());
    // The fixed flags keep the headless browser from reaching the network, syncing or updating
    // itself, and hide scroll bars; the caller's arguments follow them.
    browser.setArguments(QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                     QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                                     QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                                     QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                                     QStringLiteral("--hide-scrollbars"),
                                     QStringLiteral("--user-data-dir=") + profile.path()}
                         + arguments);
    browser.start();
    // Waits up to two minutes; a timeout or a crash is recorded as a failure, but whatever was
    // printed is still returned.
    EXPECT_TRUE(browser.waitForFinished(120'000)) << "Chromium did not finish";
    EXPECT_EQ(browser.exitStatus(), QProcess::NormalExit);
    const QByteArray output = browser.readAllStandardOutput();
    // Only the last 2000 characters of standard error go into the failure message.
    if (browser.exitCode() != 0)
        ADD_FAILURE() << "Chromium failed: " << browser.readAllStandardError().right(2000).toStdString();
    return output;
}

// A page beside the gallery that shows one gallery page in a frame and, once it has loaded, writes what the
// browser made of it: every picture with its natural width, the computed colours of the body and the title,
// the page's title and text, its bold texts, links and elements that run script, and the addresses that the
// frame's refresh leads to after it, in order.
constexpr const char* harness = R"html(<!DOCTYPE html>
<html><body>
<iframe id="page" src="%1" width="1280" height="900"></iframe>
<pre id="result">pending</pre>
<script>
const frame = document.getElementById('page');
const seen = {};
frame.addEventListener('load', () => {
  const doc = frame.contentDocument;
  if (seen.pictures) { seen.visits.push(frame.contentWindow.location.href); }
  else {
    const style = e => e ? frame.contentWindow.getComputedStyle(e) : null;
    const title = doc.querySelector('.title, .title2');
    seen.pictures = Array.from(doc.images).map(i => ({src: i.src, complete: i.complete, width: i.naturalWidth}));
    seen.background = style(doc.body).backgroundColor;
    seen.titleColor = title ? style(title).color : '';
    seen.titleSize = title ? style(title).fontSize : '';
    seen.sheets = doc.styleSheets.length;
    seen.title = doc.title;
    seen.text = doc.body ? doc.body.innerText : '';
    seen.bold = Array.from(doc.querySelectorAll('b')).map(b => b.textContent);
    seen.links = doc.links.length;
    seen.scripted = doc.querySelectorAll('script, [onerror], [onload]').length;
    seen.visits = [];
  }
  document.getElementById('result').textContent = JSON.stringify(seen);
});
</script>
</body></html>
)html";

QJsonObject inspect(const QString& folder, const QString& page)
{
    // The harness is written into the folder that holds the gallery, so the relative page address
    // given in %1 resolves to the gallery page.
    const QString checker = QDir(folder).filePath(QStringLiteral("inspect.html"));
    QFile file(checker);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QString::fromLatin1(harness).arg(page).toUtf8());
    file.close();
    // File access between local files lets the harness read the framed document; the virtual time
    // budget lets the frame load and its refreshes run before the DOM is dumped.
    QString dom = QString::fromUtf8(runChromium({QStringLiteral("--allow-file-access-from-files"),
                                                 QStringLiteral("--virtual-time-budget=6000"), QStringLiteral("--dump-dom"),
                                                 QUrl::fromLocalFile(checker).toString()}));
    // The report is the text of the pre element; the closing tag is searched from the opening one,
    // so no earlier tag can be matched.
    const qsizetype start = dom.indexOf(QStringLiteral("<pre id=\"result\">"));
    const qsizetype end = dom.indexOf(QStringLiteral("</pre>"), start);
    if (start < 0 || end < 0) {
        ADD_FAILURE() << "no result in the page: " << dom.left(2000).toStdString();
        return {};
    }
    // 17 is the length of the opening tag searched for, so the slice starts right after it.
    QString json = dom.mid(start + 17, end - start - 17);
    // The dumped DOM escapes these characters in text; undoing &amp; last keeps an escaped
    // "&amp;lt;" from turning into "<".
    json.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // A report that still reads "pending", or broken JSON, fails the object check and yields an
    // empty object.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    EXPECT_TRUE(document.isObject()) << json.toStdString();
    return document.object();
}

QString cssColour(const QString& colourText)
{
    // Gives a settings colour in the rgb(r, g, b) form that getComputedStyle reports, e.g. #FF8000
    // becomes rgb(255, 128, 0); alpha is dropped.
    const QColor colour = QColor::fromString(colourText);
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// A screenshot of the page as a window of 1280 x 900 shows it.
QImage screenshot(const QString& page, const QString& png)
{
    // The window size matches the harness frame, 1280 by 900.
    runChromium({QStringLiteral("--screenshot=") + png, QStringLiteral("--window-size=1280,900"),
                 QUrl::fromLocalFile(page).toString()});
    // With PICTAVO_SCREENSHOT_DIR set, a copy is kept there under the same file name; an older
    // copy is removed first because QFile::copy does not overwrite.
    const QString keep = qEnvironmentVariable("PICTAVO_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        const QString copy = QDir(keep).filePath(QFileInfo(png).fileName());
        QFile::remove(copy);
        QFile::copy(png, copy);
    }
    // If the browser wrote no file the image is null, which the caller asserts against.
    return QImage(png);
}

class GalleryInBrowser : public ::testing::Test {
protected:
    TempFolder dir;
    SettingsRecord saved;

    void SetUp() override
    {
        // Skipping here happens before startedApp, so saved stays unset; TearDown therefore checks
        // for the browser again before restoring.
        if (chromium().isEmpty())
            GTEST_SKIP() << "Chromium is not installed (tools/install-deps.sh installs Debian's chromium package)";
        // startedApp answers the settings as they were; the test then starts from the default
        // style and preferences.
        saved = startedApp();
        App->defaultStyle();
        App->defaultPrefs();
    }
    void TearDown() override
    {
        // Assigns through the base reference, so only the settings part of the application object
        // is restored.
        if (!chromium().isEmpty())
            static_cast<SettingsRecord&>(*App) = saved;
    }
};

} // namespace

TEST_F(GalleryInBrowser, PicturesLoadAndTheStyleSheetApplies)
{
    const int rows = 6;
    // Six pictures: the slide page inspected is picture_002, and its refreshes are followed
    // through the last row back to picture_000.
    const QString pictures = writePictureFolder(dir, QStringLiteral("trip"), rows);
    // Each look pairs a name, used in trace output and file names, with the settings method that
    // applies it.
    const struct {
        const char* look;
        void (SettingsRecord::*preset)();
    } looks[] = {{"default", &SettingsRecord::defaultStyle}, {"black-on-white", &SettingsRecord::BlackOnWhite}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.look);
        (App.get().*look.preset)();
        // A slide duration of 1 lets several refreshes happen within the harness's virtual time
        // budget.
        App->slideTempo = QStringLiteral("1");
        App->lastSizeImage = QStringLiteral("640"); // the slide size that adding pictures sets
        App->descrText = QStringLiteral("yes");
        const QString gallery = dir.file(QStringLiteral("web-") + QString::fromLatin1(look.look));
        const GalleryResult result = makeGallery({pictures, gallery, QStringLiteral("Summer by the sea"),
                                                  {QStringLiteral("The harbour"), QStringLiteral("Boats at dusk")}, 1});
        // The run must end without any message.
        ASSERT_EQ(result.messages, QStringList());

        const QJsonObject index = inspect(dir.path(), QFileInfo(gallery).fileName() + QStringLiteral("/index.html"));
        const QJsonObject slide =
            inspect(dir.path(), QFileInfo(gallery).fileName() + QStringLiteral("/pages/picture_002.html"));
        // The index shows every row's thumbnail, a slide page exactly one picture; each page has
        // its own title colour and size settings, while both are checked against the index
        // background colour.
        for (const auto& [name, seen, pictureCount, titleColour, titleSize] :
             {std::tuple{"index", index, rows, App->index_titleColor, App->index_titleSize},
              std::tuple{"slide", slide, 1, App->page_titleColor, App->page_titleSize}}) {
            SCOPED_TRACE(name);
            const QJsonArray shown = seen.value(QStringLiteral("pictures")).toArray();
            EXPECT_EQ(shown.size(), pictureCount);
            for (const QJsonValue& picture : shown) {
                const QJsonObject p = picture.toObject();
                // complete with a positive natural width means the file behind src was found and
                // decoded, not just referenced.
                EXPECT_TRUE(p.value(QStringLiteral("complete")).toBool()) << p.value(QStringLiteral("src")).toString().toStdString();
                EXPECT_GT(p.value(QStringLiteral("width")).toInt(), 0) << p.value(QStringLiteral("src")).toString().toStdString();
            }
            // Exactly one style sheet, together with the computed colours below, shows that the
            // generated sheet was linked and applied.
            EXPECT_EQ(seen.value(QStringLiteral("sheets")).toInt(), 1);
            EXPECT_EQ(seen.value(QStringLiteral("background")).toString(), cssColour(App->index_bgColor));
            EXPECT_EQ(seen.value(QStringLiteral("titleColor")).toString(), cssColour(titleColour));
            // Title sizes are settings in pixels, e.g. a size of 24 is computed as 24px.
            EXPECT_EQ(seen.value(QStringLiteral("titleSize")).toString(), titleSize + QStringLiteral("px"));
        }
        // The slide show moves on by itself, from the last page back to the first.
        QStringList visits;
        // Only file names are compared, since the addresses are file URLs inside the temporary
        // folder.
        for (const QJsonValue& address : slide.value(QStringLiteral("visits")).toArray())
            visits << QUrl(address.toString()).fileName();
        // From picture_002 the refresh leads to 003, 004, 005 and then wraps to 000; only the
        // first four visits are compared, however many the time budget allowed.
        EXPECT_EQ(visits.mid(0, 4), QStringList({QStringLiteral("picture_003.html"), QStringLiteral("picture_004.html"),
                                                 QStringLiteral("picture_005.html"), QStringLiteral("picture_000.html")}));

        const QColor background = QColor::fromString(App->index_bgColor);
        // One index page and one slide page are captured for each look.
        for (const char* page : {"index.html", "pages/picture_001.html"}) {
            SCOPED_TRACE(page);
            // The PNG name joins the page kind and the look, e.g. slide-black-on-white.png, so no
            // look overwrites another's screenshot.
            const QString png = dir.file(QStringLiteral("%1-%2.png")
                                             .arg(QString::fromLatin1(page).contains(u'/') ? "slide" : "index",
                                                  QString::fromLatin1(look.look)));
            const QImage shot = screenshot(QDir(gallery).filePath(QString::fromLatin1(page)), png);
            ASSERT_FALSE(shot.isNull());
            EXPECT_EQ(shot.size(), QSize(1280, 900));
            // Pixels just inside the top-left and bottom-right corners must be the background, so
            // the body colour fills the whole window.
            EXPECT_EQ(QColor(shot.pixel(3, 3)), background);
            EXPECT_EQ(QColor(shot.pixel(1276, 896)), background);
        }
    }
}

// Pictures whose names hold markup, and a slide duration crafted in a list file made elsewhere: every page
// shows the names as text, no element or script comes from them, the rest of each page is still there, and
// the slide show moves on to the gallery's own next page.
TEST_F(GalleryInBrowser, NamesWithMarkupShowAsTheyAre)
{
    // An element with an error handler, an unclosed comment opener and a bare ampersand; each
    // becomes a picture file name.
    const QStringList names{QStringLiteral("<img src=x onerror=alert(1)>"), QStringLiteral("<!--"),
                            QStringLiteral("Tom & Jerry")};
    const QString pictures = dir.makeFolder(QStringLiteral("names"));
    for (const QString& name : names)
        dir.writePicture(QStringLiteral("names/") + name + QStringLiteral(".jpg"), {640, 480});
    App->descrText = QStringLiteral("yes");
    App->descrText1 = QStringLiteral("yes");
    App->footerText = QStringLiteral("The footer");
    // A duration crafted to carry a redirect address and an attribute break; the pages must still
    // refresh to their own next page.
    App->slideTempo = QStringLiteral("1;URL=http://example.invalid/\" data-x=\"");
    const QString gallery = dir.file(QStringLiteral("web"));
    const GalleryResult result = makeGallery({pictures, gallery, QStringLiteral("Names"), {}, -1});
    ASSERT_EQ(result.messages, QStringList());

    const QJsonObject index = inspect(dir.path(), QStringLiteral("web/index.html"));
    EXPECT_EQ(index.value(QStringLiteral("pictures")).toArray().size(), names.size());
    // scripted counts script elements and onerror or onload attributes; none may come from the
    // names.
    EXPECT_EQ(index.value(QStringLiteral("scripted")).toInt(), 0);
    // innerText holds each name literally only if its markup was written as text.
    for (const QString& name : names)
        EXPECT_TRUE(index.value(QStringLiteral("text")).toString().contains(name)) << name.toStdString();
    EXPECT_TRUE(index.value(QStringLiteral("text")).toString().contains(QStringLiteral("The footer")));

    QStringList shown;
    // The pages need not follow the order of names, so each page's bold text is taken as its name
    // and the sorted sets are compared at the end.
    for (int row = 0; row < names.size(); ++row) {
        const QString page = GalleryPages::pictureName(row) + QStringLiteral(".html");
        SCOPED_TRACE(page.toStdString());
        const QJsonObject slide = inspect(dir.path(), QStringLiteral("web/pages/") + page);
        const QJsonArray bold = slide.value(QStringLiteral("bold")).toArray();
        ASSERT_EQ(bold.size(), 1);
        const QString name = bold.at(0).toString();
        shown << name;
        // The page title is the gallery title, then ", image " and the picture's name.
        EXPECT_EQ(slide.value(QStringLiteral("title")).toString(), QStringLiteral("Names, image ") + name);
        EXPECT_EQ(slide.value(QStringLiteral("pictures")).toArray().size(), 1);
        EXPECT_EQ(slide.value(QStringLiteral("scripted")).toInt(), 0);
        // At least two links remain, so the page's navigation survived the names.
        EXPECT_GE(slide.value(QStringLiteral("links")).toInt(), 2);
        EXPECT_TRUE(slide.value(QStringLiteral("text")).toString().contains(QStringLiteral("The footer")));
        const QJsonArray visits = slide.value(QStringLiteral("visits")).toArray();
        ASSERT_FALSE(visits.isEmpty());
        // The first refresh goes to the next row's page and wraps after the last: with three rows,
        // row 2 leads to picture_000.html.
        EXPECT_EQ(QUrl(visits.at(0).toString()).fileName(),
                  GalleryPages::pictureName((row + 1) % names.size()) + QStringLiteral(".html"));
    }
    shown.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(shown, expected);
}
