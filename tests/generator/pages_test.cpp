/*
 * Checks the gallery generator's text builders and the main window's page steps. Picture naming,
 * the lowering of thumbnails per row, and the index-page, slide-page and style-sheet builders are
 * tested by comparing whole files or chosen lines with the exact text expected. The PageSteps
 * fixture then runs the window's index, pages and styles steps on a temporary folder, in that
 * order. It compares the written files with the builders' output for the same settings. Those
 * steps read and change the shared App settings, so each fixture test restores them afterwards.
 */
#include "app/app.h"
#include "framework/errors.h"
#include "generator/pages.h"
#include "picturelist/picturerow.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/gallery.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::readText;
using testing_support::TempFolder;

using namespace GalleryPages;

namespace {

// Expected file text written readably: "→" stands for a TAB; every line ends with LF.
QString text(const char* lines)
{
    // Only the arrow is replaced, so any other character in the expected text, including each LF,
    // stays exactly as written.
    return QString::fromUtf8(lines).replace(QStringLiteral("→"), QStringLiteral("\t"));
}

// Every builder test starts from the default style and preferences plus a fixed footer; tests that
// need no footer clear it afterwards.
SettingsRecord defaults()
{
    SettingsRecord s;
    s.defaultStyle();
    s.defaultPrefs();
    s.footerText = QStringLiteral("Copyright 2026 ");
    return s;
}

// The split leaves one empty element after the final LF, which is dropped, so a page of N lines
// gives N entries. A missing final LF is reported by the EXPECT but does not stop the split.
QStringList linesOf(const QString& file)
{
    EXPECT_TRUE(file.endsWith(QChar(u'\n')));
    QStringList lines = file.split(QChar(u'\n'));
    lines.removeLast(); // after the last line end
    return lines;
}

// The cell lines of the index page's thumbnail table, "<tr>" and "</tr>" included.
QStringList thumbnailTable(const QString& page)
{
    const QStringList lines = linesOf(page);
    // The heading table's opening tag is the fourteenth line (index 13), so searching from index
    // 14 skips it and finds the second indexTable, the thumbnail table; +1 starts just after its
    // opening tag.
    const qsizetype start = lines.indexOf(QStringLiteral("<table class=\"indexTable\">"), 14) + 1;
    const qsizetype end = lines.indexOf(QStringLiteral("</table>"), start);
    return lines.mid(start, end - start);
}

// A picture cell links to its slide page and thumbnail by the row's picture name; the description
// part, when given, follows the closing link tag inside the same cell.
QString pictureCell(int row, const QString& description = {})
{
    const QString name = pictureName(row);
    return QStringLiteral("\t<td><a href=\"pages/%1.html\"><img src=\"thumbs/%1.jpg\" alt=\"\" /></a>%2</td>")
        .arg(name, description);
}

// Empty cells that pad the last row of the thumbnail table up to the full row width.
const QString filler = QStringLiteral("\t<td>&nbsp;</td>");
const QString tr = QStringLiteral("<tr>");
const QString trEnd = QStringLiteral("</tr>");

// Gives "Photo 0", "Photo 1", … so each row's description is distinct and can be traced in the
// output.
QStringList descriptionsOf(int rows)
{
    QStringList descriptions;
    for (int row = 0; row < rows; ++row)
        descriptions << QStringLiteral("Photo %1").arg(row);
    return descriptions;
}

} // namespace

TEST(PictureNames, ThreeDigitsThenAsManyAsNeeded)
{
    // Names are zero-padded to three digits; from 1000 on the number is written with as many
    // digits as it has, as the last case shows.
    const std::pair<qint64, const char*> cases[] = {{0, "picture_000"}, {42, "picture_042"}, {999, "picture_999"},
                                                    {1000, "picture_1000"}};
    for (const auto& [row, name] : cases)
        EXPECT_EQ(pictureName(row), QString::fromLatin1(name)) << row;
}

TEST(ThumbsPerLine, LoweredToTheRowCountButNeverBelowOne)
{
    // Each case gives the setting text, the number of list rows and the text the setting should
    // become.
    const struct {
        const char* setting;
        qint64 rows;
        const char* result;
    } cases[] = {
        {"4", 1, "1"},   {"4", 3, "3"},   {"4", 4, "4"},   {"4", 5, "4"},   {"4", 10, "4"},
        {"3", 10, "3"},  // once lowered, a longer list does not raise it
        {"4", 0, "4"},   {"0", 3, "0"},   {"-2", 3, "-2"}, {"abc", 3, "abc"}, // left for the guard where used
        {"24", 7, "7"},  {"99999999999999999999", 2, "2"}, {"3.5", 3, "3"},
    };
    // The setting is lowered to the row count only when it exceeds that count (for example "24"
    // with 7 rows gives "7"). Zero rows, and settings such as "0", "-2" or "abc", come back
    // unchanged; "3.5" with 3 rows gives "3".
    for (const auto& c : cases)
        EXPECT_EQ(loweredThumbsPerLine(QString::fromLatin1(c.setting), c.rows), QString::fromLatin1(c.result))
            << c.setting << " with " << c.rows << " rows";
}

TEST(IndexPage, FivePicturesFourPerRowWithoutFooter)
{
    SettingsRecord s = defaults();
    s.footerText.clear();
    // Five pictures at four per row make two table rows; the second row has one picture and three
    // filler cells. With the footer cleared the page ends straight after the thumbnail table.
    EXPECT_EQ(indexPage(QStringLiteral("Holidays"), descriptionsOf(5), s), text(R"(<!DOCTYPE html>
<html lang='en'>
<head>
→<meta charset='utf-8' />
→<title>Holidays</title>
→<meta charset='utf-8' />
→<meta name='generator' content='Pictavo-X' />
→<link rel="stylesheet" href="styles.css">
</head>

<body>
<div class="container">
<div class="centered-content">
<table class="indexTable">
→<tr><td>&nbsp;</td></tr>
→<tr><td><span class="title">Holidays</span></td></tr>
→<tr><td><hr></td></tr>
→<tr><td ><a href="pages/picture_000.html">Start slide show</a></td></tr>
→<tr><td>&nbsp;</td></tr>
</table>

<table class="indexTable">
<tr>
→<td><a href="pages/picture_000.html"><img src="thumbs/picture_000.jpg" alt="" /></a></td>
→<td><a href="pages/picture_001.html"><img src="thumbs/picture_001.jpg" alt="" /></a></td>
→<td><a href="pages/picture_002.html"><img src="thumbs/picture_002.jpg" alt="" /></a></td>
→<td><a href="pages/picture_003.html"><img src="thumbs/picture_003.jpg" alt="" /></a></td>
</tr>
<tr>
→<td><a href="pages/picture_004.html"><img src="thumbs/picture_004.jpg" alt="" /></a></td>
→<td>&nbsp;</td>
→<td>&nbsp;</td>
→<td>&nbsp;</td>
</tr>
</table>

</div>
</div>
</body>
</html>
)"));
}

// Each case lists the pictures, the setting, the expected table rows and the expected filler
// cells. For example, 10 pictures at "3" per row make 4 rows of 3 cells, that is 12 cells, 2 of
// them fillers.
TEST(IndexPage, ThumbnailTableAndLineCountForEachRowCount)
{
    // The run lowers the setting first; the page uses what the setting holds then.
    const struct {
        int rows;
        const char* setting;
        int tableRows;
        int fillers;
    } cases[] = {{1, "4", 1, 0}, {3, "4", 1, 0}, {5, "4", 2, 3}, {8, "4", 2, 0}, {10, "3", 4, 2}, {4, "0", 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, setting " << c.setting);
        SettingsRecord s = defaults();
        s.footerText.clear();
        // The run lowers the setting before writing, so the page is built from the lowered text;
        // for example 3 pictures with "4" gives "3".
        s.thumbsPerLine = loweredThumbsPerLine(QString::fromLatin1(c.setting), c.rows);
        // The setting "0" with 4 pictures is expected to give 4 table rows of one cell each, so
        // the count used here comes out at least 1. The min caps it at the number of pictures.
        const qint64 perRow = std::min<qint64>(s.thumbsPerLineCount(), c.rows);
        const QString page = indexPage(QStringLiteral("T"), descriptionsOf(c.rows), s);

        QStringList expected;
        // Cells are numbered across rows. A "<tr>" opens before every cell whose index is a
        // multiple of perRow and a "</tr>" closes after each cell that ends a row. Indices past
        // the last picture become fillers.
        for (int cell = 0; cell < c.tableRows * perRow; ++cell) {
            if (cell % perRow == 0)
                expected << tr;
            expected << (cell < c.rows ? pictureCell(cell) : filler);
            if (cell % perRow == perRow - 1)
                expected << trEnd;
        }
        EXPECT_EQ(thumbnailTable(page), expected);
        // The page without a footer has 28 fixed lines; each table row adds its perRow cells plus
        // its "<tr>" and "</tr>" lines. With 5 pictures at 4 per row that is 28 + 2 × 6 = 40.
        EXPECT_EQ(linesOf(page).size(), 28 + c.tableRows * (perRow + 2));
        EXPECT_EQ(page.count(filler), c.fillers);
        s.footerText = QStringLiteral("F");
        // A non-empty footer adds its own table of five lines: the opening tag, three rows and the
        // closing tag.
        EXPECT_EQ(linesOf(indexPage(QStringLiteral("T"), descriptionsOf(c.rows), s)).size(),
                  28 + c.tableRows * (perRow + 2) + 5);
    }
}

TEST(IndexPage, PictureNamedLikeAFillerIsAPicture)
{
    // The page knows its pictures by position: a description (or name) of "..." is a picture like any other.
    SettingsRecord s = defaults();
    // Descriptions are shown under the thumbnails only when descrText is exactly "yes", so they
    // appear here after a "<br>".
    s.descrText = QStringLiteral("yes");
    const QString page = indexPage(QStringLiteral("T"), {QStringLiteral("..."), QStringLiteral("b")}, s);
    EXPECT_EQ(thumbnailTable(page), QStringList({tr, pictureCell(0, QStringLiteral("<br>...")),
                                                 pictureCell(1, QStringLiteral("<br>b")), trEnd}));
}

TEST(IndexPage, DescriptionsUnderTheThumbnails)
{
    // Each case gives descrText, the picture's description and the text expected after the
    // thumbnail link.
    const struct {
        const char* descrText;
        const char* description;
        const char* part;
    } cases[] = {{"yes", "Sunset at <i>Oia</i> & more", "<br>Sunset at <i>Oia</i> & more"},
                 {"yes", "", "<br>&nbsp;"},
                 {"no", "Sunset", ""},
                 {"YES", "Sunset", ""}, // only the exact word switches them on
                 {"", "Sunset", ""}};
    // The description goes into the cell without escaping. An empty description still produces a
    // "<br>&nbsp;" when descriptions are on, so every cell keeps the same height.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.descrText << " / " << c.description);
        SettingsRecord s = defaults();
        s.descrText = QString::fromLatin1(c.descrText);
        const QString page = indexPage(QStringLiteral("T"), {QString::fromUtf8(c.description)}, s);
        EXPECT_EQ(thumbnailTable(page), QStringList({tr, pictureCell(0, QString::fromUtf8(c.part)), trEnd}));
    }
    // Filler cells never carry a description.
    SettingsRecord s = defaults();
    s.descrText = QStringLiteral("yes");
    // Two per row with three pictures makes two rows; the second row holds picture 2 and one
    // filler.
    s.thumbsPerLine = QStringLiteral("2");
    EXPECT_EQ(thumbnailTable(indexPage(QStringLiteral("T"), {QStringLiteral("a"), QString(), QStringLiteral("c")}, s)),
              QStringList({tr, pictureCell(0, QStringLiteral("<br>a")), pictureCell(1, QStringLiteral("<br>&nbsp;")),
                           trEnd, tr, pictureCell(2, QStringLiteral("<br>c")), filler, trEnd}));
}

TEST(IndexPage, FooterBlockWhateverTheTagSetting)
{
    // The footer block of the index page is the same for every isTAG value, unlike the slide
    // page's footer row.
    for (const char* tag : {"no", "yes", "other"}) {
        SCOPED_TRACE(tag);
        SettingsRecord s = defaults();
        s.isTAG = QString::fromLatin1(tag);
        s.footerText = QStringLiteral("&copy; <b>Me</b>");
        const QString page = indexPage(QStringLiteral("T"), descriptionsOf(1), s);
        EXPECT_TRUE(page.endsWith(text(R"(</tr>
</table>

<table class="indexTable">
<tr><td>&nbsp;</td></tr>
→<tr><td><hr></td></tr>
→<tr><td>&copy; <b>Me</b></td></tr>
</table>
</div>
</div>
</body>
</html>
)"))) << page.toStdString();
        // Without a footer the thumbnail table is followed directly by the closing tags.
        s.footerText.clear();
        EXPECT_TRUE(indexPage(QStringLiteral("T"), descriptionsOf(1), s)
                        .endsWith(QStringLiteral("</tr>\n</table>\n\n</div>\n</div>\n</body>\n</html>\n")));
    }
}

TEST(IndexPage, TextsGoInAsTheyStand)
{
    SettingsRecord s = defaults();
    // Quotes, ampersands and tags in the link text and title reach the page unescaped.
    s.linkStart = QStringLiteral("Go \"now\" & <em>see</em>");
    const QString title = QStringLiteral("Été à <u>Nice</u> & \"co\"");
    const QStringList lines = linesOf(indexPage(title, descriptionsOf(2), s));
    EXPECT_EQ(lines.at(4), QStringLiteral("\t<title>") + title + QStringLiteral("</title>"));
    EXPECT_EQ(lines.at(15), QStringLiteral("\t<tr><td><span class=\"title\">") + title + QStringLiteral("</span></td></tr>"));
    EXPECT_EQ(lines.at(17), QStringLiteral("\t<tr><td ><a href=\"pages/picture_000.html\">") + s.linkStart
                                + QStringLiteral("</a></td></tr>"));
    // An empty title leaves its places empty.
    const QStringList empty = linesOf(indexPage(QString(), descriptionsOf(1), s));
    // An empty title gives empty tag bodies rather than dropping the lines.
    EXPECT_EQ(empty.at(4), QStringLiteral("\t<title></title>"));
    EXPECT_EQ(empty.at(15), QStringLiteral("\t<tr><td><span class=\"title\"></span></td></tr>"));
}

TEST(IndexPage, PictureNumbersPastNineHundredNinetyNine)
{
    SettingsRecord s = defaults();
    // With one thumbnail per row, each table row takes three lines ("<tr>", the cell, "</tr>"), so
    // the cell of picture k sits at index 3k + 1.
    s.thumbsPerLine = QStringLiteral("1");
    const QStringList table = thumbnailTable(indexPage(QStringLiteral("T"), descriptionsOf(1002), s));
    EXPECT_EQ(table.at(3 * 999 + 1), pictureCell(999));
    // Picture 1000 is written out in full so the four-digit name is checked independently of
    // pictureName.
    EXPECT_EQ(table.at(3 * 1000 + 1), QStringLiteral("\t<td><a href=\"pages/picture_1000.html\"><img src=\"thumbs/picture_1000.jpg\" alt=\"\" /></a></td>"));
    EXPECT_EQ(table.at(3 * 1001 + 1), pictureCell(1001));
}

TEST(SlidePage, MiddlePageWithDefaults)
{
    // Page 1 of 3 is a middle page: Prev and Next both link, the refresh goes to the next page,
    // and the image path combines the pictures folder one level up with the picture name.
    EXPECT_EQ(slidePage(QStringLiteral("Holidays"), QStringLiteral("The beach"), 1, 3, QStringLiteral("images"),
                        defaults()),
              text(R"(<!DOCTYPE html>
<html lang='en'>
<head>
→<meta charset='utf-8' />
→<title>Holidays, image The beach</title>
→<meta charset='utf-8' />
→<meta name='generator' content='Pictavo-X' />
→<META HTTP-EQUIV="refresh" content="5;URL=picture_002.html">
→<link rel="stylesheet" href="../styles.css">
</head>

<body>
<div class="container">
<div class="centered-content">
→<table class="pagesTable">
→→<tr><td>&nbsp;</td></tr>
→→<tr><td><span class='title2'>Holidays</span></td></tr>
→→<tr><td><hr></td></tr>
→→<tr><td align="center"><a href="picture_000.html">Prev</a>&nbsp; | <a href="../index.html">Index</a>  |  &nbsp;<a href="picture_002.html">Next</a></td></tr>
→→<tr><td>&nbsp;</td></tr>
→→<tr>
→→→<td><img src="../images/picture_001.jpg" alt="" /></td>
→→</tr>
→→<tr><td>&nbsp;</td></tr>
→→<tr><td><b>The beach</b></td></tr>
→→<tr><td ><hr /></td></tr>
→→<tr><td>Copyright 2026 </td></tr>
→</table>
</div>
</div>
</body>
</html>
)"));
}

TEST(SlidePage, NavigationAndRefreshOfEachPage)
{
    // The first, middle and last navigation rows differ in more than their links. The first and
    // last show the missing neighbour as an inactive span. Only the middle row carries
    // align="center", and the first row has a single space before its second separator.
    const QString first =
        QStringLiteral("<tr><td><span class=\"inactive\">Prev</span>&nbsp; | <a href=\"../index.html\">Index</a> | "
                       "&nbsp;<a href=\"%1\">Next</a></td></tr>");
    const QString middle =
        QStringLiteral("<tr><td align=\"center\"><a href=\"%1\">Prev</a>&nbsp; | <a href=\"../index.html\">Index</a>  "
                       "|  &nbsp;<a href=\"%2\">Next</a></td></tr>");
    const QString last =
        QStringLiteral("<tr><td><a href=\"%1\">Prev</a>&nbsp; | <a href=\"../index.html\">Index</a>  |  "
                       "&nbsp;<span class=\"inactive\">Next</span></td></tr>");
    const struct {
        qint64 row, rows;
        QString navigation;
        const char* refresh;
    } cases[] = {
        {0, 1, first.arg(QStringLiteral("picture_000.html")), "picture_000.html"}, // links and returns to itself
        {0, 2, first.arg(QStringLiteral("picture_001.html")), "picture_001.html"},
        {1, 2, last.arg(QStringLiteral("picture_000.html")), "picture_000.html"},
        {0, 3, first.arg(QStringLiteral("picture_001.html")), "picture_001.html"},
        {1, 3, middle.arg(QStringLiteral("picture_000.html"), QStringLiteral("picture_002.html")), "picture_002.html"},
        {2, 3, last.arg(QStringLiteral("picture_001.html")), "picture_000.html"},
        {999, 1000, last.arg(QStringLiteral("picture_998.html")), "picture_000.html"},
        {999, 1001, middle.arg(QStringLiteral("picture_998.html"), QStringLiteral("picture_1000.html")),
         "picture_1000.html"},
    };
    // Refresh always goes to the next page and wraps from the last page to picture_000. A single
    // page refreshes and links to itself, as the first case shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.row << " of " << c.rows);
        const QStringList lines =
            linesOf(slidePage(QStringLiteral("T"), QStringLiteral("D"), c.row, c.rows, QStringLiteral("images"), defaults()));
        EXPECT_EQ(lines.at(7), QStringLiteral("\t<META HTTP-EQUIV=\"refresh\" content=\"5;URL=")
                                   + QString::fromLatin1(c.refresh) + QStringLiteral("\">"));
        EXPECT_EQ(lines.at(18), QStringLiteral("\t\t") + c.navigation);
        EXPECT_EQ(lines.at(21), QStringLiteral("\t\t\t<td><img src=\"../images/%1.jpg\" alt=\"\" /></td>")
                                    .arg(pictureName(c.row)));
    }
}

TEST(SlidePage, OptionalRowsAndInsertedTexts)
{
    // Each case sets the description, descrText1, footer and isTAG, then gives the title line and
    // the lines from the slide's closing row to the end of the table.
    const struct {
        const char* description;
        const char* descrText1;
        const char* footer;
        const char* isTAG;
        const char* title;        // line 5
        QStringList tail;         // from the slide's closing row to the end of the table
    } cases[] = {
        {"", "yes", "F", "no", "\t<title>T, image </title>",
         {"\t\t</tr>", "\t\t<tr><td>&nbsp;</td></tr>", "\t\t<tr><td><b></b></td></tr>", "\t\t<tr><td ><hr /></td></tr>",
          "\t\t<tr><td>F</td></tr>", "\t</table>"}},
        {"D", "no", "F", "no", "\t<title>T, image D</title>",
         {"\t\t</tr>", "\t\t<tr><td ><hr /></td></tr>", "\t\t<tr><td>F</td></tr>", "\t</table>"}},
        {"D", "Yes", "", "no", "\t<title>T, image D</title>", {"\t\t</tr>", "\t\t<tr><td ><hr /></td></tr>", "\t</table>"}},
        {"D", "no", "", "yes", "\t<title>T, image D</title>", {"\t\t</tr>", "\t\t<tr><td ><hr /></td></tr>", "\t</table>"}},
        {"D", "no", "<a href=\"x\">me</a>", "yes", "\t<title>T, image D</title>",
         {"\t\t</tr>", "\t\t<tr><td ><hr /></td></tr>", "\t\t<tr><td ><a href=\"x\">me</a></td></tr>", "\t</table>"}},
        {"D", "no", "F", "No", "\t<title>T, image D</title>",
         {"\t\t</tr>", "\t\t<tr><td ><hr /></td></tr>", "\t\t<tr><td >F</td></tr>", "\t</table>"}},
        {"<i>x</i> & \"y\"", "yes", "", "no", "\t<title>T, image <i>x</i> & \"y\"</title>",
         {"\t\t</tr>", "\t\t<tr><td>&nbsp;</td></tr>", "\t\t<tr><td><b><i>x</i> & \"y\"</b></td></tr>",
          "\t\t<tr><td ><hr /></td></tr>", "\t</table>"}},
    };
    // The description rows appear only when descrText1 is exactly "yes" ("Yes" hides them). The
    // footer row appears only when the footer is non-empty. Its cell is written "<td>" for isTAG
    // exactly "no" and "<td >" for any other value.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.description << " / " << c.descrText1 << " / " << c.footer << " / " << c.isTAG);
        SettingsRecord s = defaults();
        s.descrText1 = QString::fromLatin1(c.descrText1);
        s.footerText = QString::fromLatin1(c.footer);
        s.isTAG = QString::fromLatin1(c.isTAG);
        const QStringList lines =
            linesOf(slidePage(QStringLiteral("T"), QString::fromLatin1(c.description), 0, 2, QStringLiteral("images"), s));
        EXPECT_EQ(lines.at(4), QString::fromLatin1(c.title));
        EXPECT_EQ(lines.mid(22), c.tail + QStringList({"</div>", "</div>", "</body>", "</html>"}));
        // The base slide page has 29 lines; the description adds a spacer and a text row, and the
        // footer adds one row. With both present that is 32, as in the full page above.
        EXPECT_EQ(lines.size(), 29 + (s.descrText1 == "yes" ? 2 : 0) + (s.footerText.isEmpty() ? 0 : 1));
    }
}

TEST(SlidePage, SettingTextsUnchanged)
{
    SettingsRecord s = defaults();
    // A tempo of "0" is written as the refresh delay unchanged.
    s.slideTempo = QStringLiteral("0");
    s.linkPrev = QStringLiteral("&laquo;");
    s.linkMenu = QString();
    s.linkNext = QStringLiteral("<b>»</b>");
    s.linkSpace1 = QStringLiteral("·");
    s.linkSpace2 = QString();
    const QStringList lines =
        linesOf(slidePage(QStringLiteral("T"), QStringLiteral("D"), 1, 3, QStringLiteral("my \"slides\""), s));
    EXPECT_EQ(lines.at(7), QStringLiteral("\t<META HTTP-EQUIV=\"refresh\" content=\"0;URL=picture_002.html\">"));
    // Separators are built as "&nbsp; " + linkSpace1 + " " and "  " + linkSpace2 + "  &nbsp;". An
    // empty linkSpace2 therefore leaves four spaces, and an empty linkMenu leaves an empty Index
    // link.
    EXPECT_EQ(lines.at(18), QStringLiteral("\t\t<tr><td align=\"center\"><a href=\"picture_000.html\">&laquo;</a>&nbsp; · "
                                           "<a href=\"../index.html\"></a>    &nbsp;<a href=\"picture_002.html\"><b>»</b></a></td></tr>"));
    EXPECT_EQ(lines.at(21), QStringLiteral("\t\t\t<td><img src=\"../my \"slides\"/picture_001.jpg\" alt=\"\" /></td>"));
}

// The refresh line takes the number that the duration holds: every duration the window sets goes in as
// it stands, and a duration from a list file made elsewhere cannot leave the attribute.
TEST(SlidePage, TheDurationGoesInAsItsNumber)
{
    struct Case {
        QString tempo;
        QString written;
    };
    // Each case is the stored duration and the number expected in the refresh attribute.
    std::vector<Case> cases;
    for (int seconds = 0; seconds <= 10; ++seconds) // the rows of the window's popup
        cases.push_back({QString::number(seconds), QString::number(seconds)});
    // Only a leading number is kept ("2.5" gives 2, " 7" gives 7, "-3" stays -3). Text with no
    // number, empty text included, gives 0.
    cases.insert(cases.end(), {
        {QStringLiteral("5;URL=http://x\" onload=\"alert(1)"), QStringLiteral("5")},
        {QStringLiteral("\"><script>alert(1)</script>"), QStringLiteral("0")},
        {QString(), QStringLiteral("0")},
        {QStringLiteral(" 7"), QStringLiteral("7")},
        {QStringLiteral("12"), QStringLiteral("12")},
        {QStringLiteral("2.5"), QStringLiteral("2")},
        {QStringLiteral("-3"), QStringLiteral("-3")},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempo.toStdString());
        SettingsRecord s = defaults();
        s.slideTempo = c.tempo;
        // Both pages of a two-page gallery are checked: page 0 refreshes to page 1 and page 1
        // wraps back to page 0.
        for (const auto& [row, target] : {std::pair{0, "picture_001"}, std::pair{1, "picture_000"}}) {
            const QStringList lines = linesOf(slidePage(QStringLiteral("T"), QStringLiteral("D"), row, 2,
                                                        QStringLiteral("images"), s));
            EXPECT_EQ(lines.at(7), QStringLiteral("\t<META HTTP-EQUIV=\"refresh\" content=\"") + c.written
                                       + QStringLiteral(";URL=") + QString::fromLatin1(target) + QStringLiteral(".html\">"));
        }
    }
}

TEST(StyleSheet, DefaultsLineByLine)
{
    // The second argument is the thumbnail size and the third the slide table width. The index
    // table width is four thumbnails of 200 with zero spacing, 800.
    EXPECT_EQ(styleSheet(defaults(), 200, 1280), text(R"(body {background-color: #000000;}

.container { width: 100%; text-align: center; }
.centered-content { display: inline-block; }

.indexTable { width: 800px; border-spacing: 0px; }
td {padding: 0px; border-spacing: 0px;}
.pagesTable { width: 1280px; border-spacing: 0px; }
td {
→font-family: Verdana, sans-serif;
→font-size: 12px;
→color: #FFFFFF;
}

img {
→border: 0px;
}

a {
→text-decoration: none;
→color: #FFFFFF;
}

a:hover {
→text-decoration: none;
→background-color: #FFFFFF;
→color: #000000;
}
.inactive {
→text-decoration: none;
→color: #FFFFFF;
}

.title {
→font-family: Verdana, sans-serif;
→font-size: 20px;
→color: #FFFFFF;
}

.title2 {
→font-family: Verdana, sans-serif;
→font-size: 20px;
→color: #FFFFFF;
}

)"));
    // The sheet's line count does not depend on the settings; the next test fixes it too before
    // indexing lines.
    EXPECT_EQ(linesOf(styleSheet(defaults(), 200, 1280)).size(), 45);
}

TEST(StyleSheet, EachSettingInItsPlace)
{
    SettingsRecord s = defaults();
    // BlackOnWhite sets the colours first; the assignments after it override single fields so each
    // can be found in its place.
    s.BlackOnWhite();
    s.index_bgColorRGB = QColor(1, 2, 3); // the twins never reach the sheet
    s.index_titleSize = QStringLiteral("31");
    s.page_titleSize = QStringLiteral("27");
    s.page_textSize = QString();
    s.page_textColor = QStringLiteral("#123456");
    s.link_color = QStringLiteral("#ABCDEF");
    s.link_hoverColor = QStringLiteral("red");
    s.link_bkgnd = QStringLiteral("#FEDCBA");
    s.index_titleColor = QStringLiteral("#111111");
    s.page_titleColor = QStringLiteral("#222222");
    s.pageFonts = QStringLiteral("\"DejaVu Sans\", serif");
    // Line numbers below are one-based; 600 is four thumbnails of 150 with the default zero
    // spacing.
    const QStringList lines = linesOf(styleSheet(s, 150, 640));
    ASSERT_EQ(lines.size(), 45);
    const std::pair<int, const char*> expected[] = {
        {1, "body {background-color: #FFFFFF;}"},
        {6, ".indexTable { width: 600px; border-spacing: 0px; }"},
        {8, ".pagesTable { width: 640px; border-spacing: 0px; }"},
        {10, "\tfont-family: \"DejaVu Sans\", serif;"},
        {11, "\tfont-size: px;"},
        {12, "\tcolor: #123456;"},
        {21, "\tcolor: #ABCDEF;"},
        {26, "\tbackground-color: #FEDCBA;"},
        {27, "\tcolor: red;"},
        {31, "\tcolor: #123456;"},
        {35, "\tfont-family: \"DejaVu Sans\", serif;"},
        {36, "\tfont-size: 31px;"},
        {37, "\tcolor: #111111;"},
        {41, "\tfont-family: \"DejaVu Sans\", serif;"},
        {42, "\tfont-size: 27px;"},
        {43, "\tcolor: #222222;"},
    };
    for (const auto& [line, content] : expected)
        EXPECT_EQ(lines.at(line - 1), QString::fromUtf8(content)) << "line " << line;
}

TEST(StyleSheet, IndexTableWidth)
{
    // Each case is the per-row setting, the spacing setting, the thumbnail size, the expected
    // width and the expected padding line.
    const struct {
        const char* perRow;
        const char* spacing;
        qint64 thumbSize;
        qint64 width;
        const char* paddingLine;
    } cases[] = {
        {"4", "0", 200, 800, "td {padding: 0px; border-spacing: 0px;}"},
        {"4", "10", 200, 840, "td {padding: 10px; border-spacing: 0px;}"}, // one spacing per thumbnail
        {"3", "10", 200, 630, "td {padding: 10px; border-spacing: 0px;}"},
        {"1", "", 32, 32, "td {padding: px; border-spacing: 0px;}"},
        {"0", "5", 100, 105, "td {padding: 5px; border-spacing: 0px;}"},  // at least one per row
        {"abc", "-3", 100, 97, "td {padding: -3px; border-spacing: 0px;}"},
        {"4", " 7px", 200, 828, "td {padding:  7pxpx; border-spacing: 0px;}"},
        {"99999999999999999999", "1", 400, std::numeric_limits<qint64>::max(),
         "td {padding: 1px; border-spacing: 0px;}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perRow << " / " << c.spacing << " / " << c.thumbSize);
        SettingsRecord s = defaults();
        s.thumbsPerLine = QString::fromLatin1(c.perRow);
        s.cellSpacing = QString::fromLatin1(c.spacing);
        EXPECT_EQ(indexTableWidth(s, c.thumbSize), c.width);
        const QStringList lines = linesOf(styleSheet(s, c.thumbSize, 1280));
        EXPECT_EQ(lines.at(5), QStringLiteral(".indexTable { width: %1px; border-spacing: 0px; }").arg(c.width));
        // The padding line copies the spacing text unchanged before "px", so " 7px" becomes "
        // 7pxpx".
        EXPECT_EQ(lines.at(6), QString::fromLatin1(c.paddingLine));
    }
}

namespace {

// The page steps of the main window, run on a gallery folder as the folder step leaves it.
class PageSteps : public ::testing::Test {
protected:
    TempFolder gallery;
    Window1Class* w = nullptr;
    // The settings as the started app held them, restored after each test because the steps change
    // App.
    SettingsRecord saved;

    void SetUp() override
    {
        // The window is reached only after the app has started and other windows are closed.
        // Settings are reset to defaults with the same footer as defaults(), so builder output
        // matches file output.
        saved = testing_support::startedApp();
        testing_support::closeAllWindows();
        w = Window1.get();
        w->mainFolderFullPath->setText(gallery.path());
        w->picturesFolder->setText(QStringLiteral("images"));
        w->galleryTitle->setText(QStringLiteral("Trip"));
        App->defaultStyle();
        App->defaultPrefs();
        App->footerText = QStringLiteral("Copyright 2026 ");
        // Clearing opf lets a test check that the index step sets it to the written index file.
        App->opf.reset();
    }
    // Only the SettingsRecord part of App is restored; the cast assigns through the base type.
    void TearDown() override { static_cast<SettingsRecord&>(*App) = saved; }

    void setRows(int count)
    {
        w->ListBox1->DeleteAllRows();
        for (int row = 0; row < count; ++row)
            appendRow(*w->ListBox1, {QStringLiteral("p%1.jpg").arg(row), QStringLiteral("Photo %1").arg(row),
                                     QStringLiteral("/nowhere/p%1.jpg").arg(row), QString()});
    }
    void runSteps()
    {
        // Pages and styles read the setting as the run leaves it, so the three steps run in this
        // order.
        w->makeIndex();
        w->makePages();
        w->makeStyles();
    }
    QStringList descriptions() const
    {
        QStringList texts;
        for (const PictureRow& row : readRows(*w->ListBox1))
            texts << row.description;
        return texts;
    }
};

} // namespace

TEST_F(PageSteps, WriteTheWindowsGalleryAndLeaveTheListAlone)
{
    setRows(5);
    // A selection and slider values are set so the test can check the steps leave the list,
    // selection and sizes untouched. Slider2 becomes the thumbnail size and Slider1 the slide
    // width.
    w->ListBox1->setSelected(3, true);
    w->Slider1->setValue(640);
    w->Slider2->setValue(120);
    const std::vector<PictureRow> before = readRows(*w->ListBox1);
    runSteps();

    ASSERT_TRUE(App->opf);
    EXPECT_EQ(App->opf->NativePath(), gallery.file(QStringLiteral("index.html")));
    EXPECT_EQ(readText(gallery.file(QStringLiteral("index.html"))),
              indexPage(QStringLiteral("Trip"), descriptionsOf(5), *App));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(readText(gallery.file(QStringLiteral("pages/%1.html").arg(pictureName(row)))),
                  slidePage(QStringLiteral("Trip"), QStringLiteral("Photo %1").arg(row), row, 5, QStringLiteral("images"),
                            *App));
    // The sheet is built with Slider2 as the thumbnail size and Slider1 as the slide width,
    // matching the values set above.
    EXPECT_EQ(readText(gallery.file(QStringLiteral("styles.css"))), styleSheet(*App, 120, 640));
    EXPECT_EQ(QDir(gallery.file(QStringLiteral("pages"))).entryList(QDir::Files).size(), 5);

    EXPECT_EQ(readRows(*w->ListBox1), before);
    EXPECT_EQ(w->ListBox1->SelCount(), 1);
    EXPECT_TRUE(w->ListBox1->Selected(3));
    // Five rows at four per row need no lowering, so the setting is unchanged.
    EXPECT_EQ(App->thumbsPerLine, QStringLiteral("4"));
}

TEST_F(PageSteps, ShortGalleryLowersThumbnailsPerRowForGood)
{
    setRows(3);
    runSteps();
    // Three rows lower the stored setting to "3", and the style sheet's index width uses it: three
    // thumbnails of the Slider2 size with zero spacing.
    EXPECT_EQ(App->thumbsPerLine, QStringLiteral("3"));
    EXPECT_EQ(thumbnailTable(readText(gallery.file(QStringLiteral("index.html")))),
              QStringList({tr, pictureCell(0), pictureCell(1), pictureCell(2), trEnd}));
    EXPECT_EQ(linesOf(readText(gallery.file(QStringLiteral("styles.css")))).at(5),
              QStringLiteral(".indexTable { width: %1px; border-spacing: 0px; }").arg(3 * w->Slider2->Value()));

    // The next, longer gallery keeps the lowered number.
    setRows(10);
    runSteps();
    EXPECT_EQ(App->thumbsPerLine, QStringLiteral("3"));
    const QStringList table = thumbnailTable(readText(gallery.file(QStringLiteral("index.html"))));
    EXPECT_EQ(table.count(tr), 4);
    // Ten pictures at three per row make four rows; the fourth row, from index 15, holds picture 9
    // and two fillers.
    EXPECT_EQ(table.mid(15), QStringList({tr, pictureCell(9), filler, filler, trEnd}));

    // A single picture lowers it to 1, never below.
    setRows(1);
    runSteps();
    EXPECT_EQ(App->thumbsPerLine, QStringLiteral("1"));
}

TEST_F(PageSteps, SecondRunReplacesFilesOfTheSameNamesOnly)
{
    setRows(5);
    runSteps();
    gallery.write(QStringLiteral("notes.txt"), "mine");
    // The fifth page of the first run is kept to show that a shorter second run leaves it
    // untouched.
    const QString stale = readText(gallery.file(QStringLiteral("pages/picture_004.html")));
    App->footerText.clear();
    App->cellSpacing = QStringLiteral("10");
    w->galleryTitle->setText(QStringLiteral("Second"));
    setRows(3);
    runSteps();

    // The index is compared with one built from the list's current descriptions and the changed
    // settings, so the footer is gone and the spacing is 10.
    EXPECT_EQ(readText(gallery.file(QStringLiteral("index.html"))),
              indexPage(QStringLiteral("Second"), descriptions(), *App));
    EXPECT_EQ(readText(gallery.file(QStringLiteral("pages/picture_002.html"))),
              slidePage(QStringLiteral("Second"), QStringLiteral("Photo 2"), 2, 3, QStringLiteral("images"), *App));
    EXPECT_EQ(readText(gallery.file(QStringLiteral("styles.css"))),
              styleSheet(*App, w->Slider2->Value(), w->Slider1->Value()));
    // Only files named by the current run are rewritten. picture_003 and picture_004 from the
    // earlier run remain, and so does an unrelated file.
    EXPECT_EQ(readText(gallery.file(QStringLiteral("pages/picture_004.html"))), stale);
    EXPECT_TRUE(QFile::exists(gallery.file(QStringLiteral("pages/picture_003.html"))));
    EXPECT_EQ(readText(gallery.file(QStringLiteral("notes.txt"))), QStringLiteral("mine"));
}

TEST_F(PageSteps, FailuresThrowAndKeepWhatStood)
{
    setRows(2);
    runSteps();
    const QString index = readText(gallery.file(QStringLiteral("index.html")));

    // A gallery folder that is gone: nothing is written anywhere else.
    w->mainFolderFullPath->setText(gallery.file(QStringLiteral("gone")));
    EXPECT_THROW(w->makeIndex(), fw::IOError);
    EXPECT_THROW(w->makePages(), fw::IOError);
    EXPECT_THROW(w->makeStyles(), fw::IOError);
    EXPECT_FALSE(QFile::exists(gallery.file(QStringLiteral("gone"))));

    // A page that cannot be written ends the step with an error naming it; the pages before it stand.
    w->mainFolderFullPath->setText(gallery.path());
    w->galleryTitle->setText(QStringLiteral("Changed"));
    QFile::remove(gallery.file(QStringLiteral("pages/picture_001.html")));
    // A directory with the page's file name makes writing that page fail while the earlier page
    // can still be written.
    ASSERT_TRUE(QDir(gallery.path()).mkpath(QStringLiteral("pages/picture_001.html")));
    try {
        w->makePages();
        ADD_FAILURE() << "no error";
    } catch (const fw::IOError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("picture_001.html"))) << error.message().toStdString();
    }
    // Page 0 was rewritten with the new title before the failure, and the index is unchanged
    // because only the pages step ran.
    EXPECT_TRUE(readText(gallery.file(QStringLiteral("pages/picture_000.html"))).contains(QStringLiteral("Changed")));
    EXPECT_EQ(readText(gallery.file(QStringLiteral("index.html"))), index);
}
