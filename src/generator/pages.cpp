/*
 * Builds the text of a static gallery: an index page of linked thumbnails, one slide page per
 * picture that links to its neighbours and refreshes to the next, and a style sheet both kinds of
 * page use. Each page is built line by line in Lines, and shared helpers write the head, body
 * start and body end so both kinds match. Settings texts are pasted into the markup and the CSS as
 * given. Widths the sheet computes use saturating arithmetic, so very large settings cannot wrap
 * around. Pictures are named from their zero-based row through pictureName.
 */
#include "generator/pages.h"

#include "framework/text.h"
#include "generator/slides.h"

#include <algorithm>
#include <limits>

namespace GalleryPages {

namespace {

const QString Tab = QStringLiteral("\t");

// Collects the lines of a file; every line, the last one included, ends with LF.
class Lines {
public:
    // Answers itself, so lines can be chained with <<.
    Lines& operator<<(const QString& line)
    {
        text_ += line;
        text_ += QChar(u'\n');
        return *this;
    }
    QString text() const { return text_; }

private:
    QString text_;
};

qint64 saturatedSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // An overflow only happens when a and b share a sign, so b's sign gives the side: max + 1
    // gives max, min + (-1) gives min.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

qint64 saturatedProduct(qint64 a, qint64 b)
{
    qint64 product = 0;
    // Saturates on the side the true product's sign lies: max × -2 gives min, and -3 × min gives
    // max.
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return product;
}

// The head both kinds of page share, from the document type up to the generator line.
void writeHead(Lines& page, const QString& pageTitle)
{
    // The page title is inserted as given.
    page << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang='en'>") << QStringLiteral("<head>")
         << Tab + QStringLiteral("<meta charset='utf-8' />")
         << Tab + QStringLiteral("<title>") + pageTitle + QStringLiteral("</title>")
         << Tab + QStringLiteral("<meta charset='utf-8' />")
         << Tab + QStringLiteral("<meta name='generator' content='Pictavo-X' />");
}

void writeBodyStart(Lines& page)
{
    page << QStringLiteral("<body>") << QStringLiteral("<div class=\"container\">")
         << QStringLiteral("<div class=\"centered-content\">");
}

void writeBodyEnd(Lines& page)
{
    page << QStringLiteral("</div>") << QStringLiteral("</div>") << QStringLiteral("</body>")
         << QStringLiteral("</html>");
}

// The navigation row of a slide page: the first page has no previous page, the last no next page.
QString navigation(qint64 row, qint64 rows, const SettingsRecord& s)
{
    // The index link goes one folder up, since slide pages live in pages/.
    const QString index = QStringLiteral("<a href=\"../index.html\">") + s.linkMenu + QStringLiteral("</a>");
    // Example: with a single picture, row 0 is both first and last; the first branch wins, and its
    // next link points back to the page itself.
    const QString next = pictureName(row + 1 < rows ? row + 1 : row) + QStringLiteral(".html");
    if (row == 0)
        return QStringLiteral("<tr><td><span class=\"inactive\">") + s.linkPrev + QStringLiteral("</span>&nbsp; ")
               + s.linkSpace1 + QStringLiteral(" ") + index + QStringLiteral(" ") + s.linkSpace2
               + QStringLiteral(" &nbsp;<a href=\"") + next + QStringLiteral("\">") + s.linkNext
               + QStringLiteral("</a></td></tr>");
    // The previous-link part that middle and last rows share.
    const QString previous = QStringLiteral("<a href=\"") + pictureName(row - 1) + QStringLiteral(".html\">")
                             + s.linkPrev + QStringLiteral("</a>&nbsp; ") + s.linkSpace1 + QStringLiteral(" ")
                             + index + QStringLiteral("  ") + s.linkSpace2 + QStringLiteral("  &nbsp;");
    if (row == rows - 1)
        return QStringLiteral("<tr><td>") + previous + QStringLiteral("<span class=\"inactive\">") + s.linkNext
               + QStringLiteral("</span></td></tr>");
    // Middle rows are centred and link both ways.
    return QStringLiteral("<tr><td align=\"center\">") + previous + QStringLiteral("<a href=\"") + next
           + QStringLiteral("\">") + s.linkNext + QStringLiteral("</a></td></tr>");
}

} // namespace

QString pictureName(qint64 row) { return QStringLiteral("picture_") + Gallery::pictureNumber(row); }

QString loweredThumbsPerLine(const QString& thumbsPerLine, qint64 rows)
{
    // Lowered only when there are fewer pictures than asked per line: 3 pictures and "5" give "3";
    // 0 pictures keep the text.
    if (rows >= 1 && static_cast<double>(rows) < fw::toNumber(thumbsPerLine))
        return fw::numberText(rows);
    return thumbsPerLine;
}

QString indexPage(const QString& title, const QStringList& descriptions, const SettingsRecord& settings)
{
    const qint64 rows = descriptions.size();
    // The setting, capped by the picture count, with at least 1 when there are no pictures.
    // Example: setting 4 and 10 pictures give rows of 4, 4, then 2 pictures with 2 empty cells.
    const qint64 perRow = std::min(settings.thumbsPerLineCount(), std::max<qint64>(rows, 1));
    // Descriptions show only when the setting is exactly "yes".
    const bool described = settings.descrText == QStringLiteral("yes");

    Lines page;
    writeHead(page, title);
    // The sheet lies beside the index page; slide pages reach the same file one folder up.
    page << Tab + QStringLiteral("<link rel=\"stylesheet\" href=\"styles.css\">") << QStringLiteral("</head>")
         << QString();
    writeBodyStart(page);
    // The start link names the first slide page by a fixed file name.
    page << QStringLiteral("<table class=\"indexTable\">") << Tab + QStringLiteral("<tr><td>&nbsp;</td></tr>")
         << Tab + QStringLiteral("<tr><td><span class=\"title\">") + title + QStringLiteral("</span></td></tr>")
         << Tab + QStringLiteral("<tr><td><hr></td></tr>")
         << Tab + QStringLiteral("<tr><td ><a href=\"pages/picture_000.html\">") + settings.linkStart
                + QStringLiteral("</a></td></tr>")
         << Tab + QStringLiteral("<tr><td>&nbsp;</td></tr>") << QStringLiteral("</table>") << QString()
         << QStringLiteral("<table class=\"indexTable\">");

    // Table rows of perRow cells; the cells past the last picture are empty, so the last row is full.
    for (qint64 first = 0; first < rows; first += perRow) {
        page << QStringLiteral("<tr>");
        for (qint64 cell = 0; cell < perRow; ++cell) {
            const qint64 row = first + cell;
            if (row >= rows) {
                page << Tab + QStringLiteral("<td>&nbsp;</td>");
                continue;
            }
            const QString name = pictureName(row);
            QString description;
            if (described) {
                const QString& text = descriptions.at(row);
                // An empty description still gets a non-breaking space, so the line under the
                // thumbnail stays.
                description = QStringLiteral("<br>") + (text.isEmpty() ? QStringLiteral("&nbsp;") : text);
            }
            // The thumbnail and the slide page share the picture's name, under thumbs/ and pages/.
            page << Tab + QStringLiteral("<td><a href=\"pages/") + name + QStringLiteral(".html\"><img src=\"thumbs/")
                        + name + QStringLiteral(".jpg\" alt=\"\" /></a>") + description + QStringLiteral("</td>");
        }
        page << QStringLiteral("</tr>");
    }
    page << QStringLiteral("</table>") << QString();

    // The footer block is written only when footer text is set.
    if (!settings.footerText.isEmpty())
        page << QStringLiteral("<table class=\"indexTable\">") << QStringLiteral("<tr><td>&nbsp;</td></tr>")
             << Tab + QStringLiteral("<tr><td><hr></td></tr>")
             << Tab + QStringLiteral("<tr><td>") + settings.footerText + QStringLiteral("</td></tr>")
             << QStringLiteral("</table>");
    writeBodyEnd(page);
    return page.text();
}

QString slidePage(const QString& title, const QString& description, qint64 row, qint64 rows,
                  const QString& slidesFolder, const SettingsRecord& settings)
{
    const QString name = pictureName(row);
    // The last slide refreshes back to the first, so the show loops.
    const QString refreshTarget = row + 1 < rows ? pictureName(row + 1) : pictureName(0);
    const QString twoTabs = Tab + Tab;

    Lines page;
    // The head title joins the gallery title and this picture's description.
    writeHead(page, title + QStringLiteral(", image ") + description);
    // The duration goes in as the number it holds: whatever else a list file put there stays out of the
    // attribute.
    const QString seconds = fw::numberText(fw::toInt64(settings.slideTempo));
    // The browser waits the tempo's seconds and then loads the target; tempo 5 gives
    // content="5;URL=<next page>.html".
    page << Tab + QStringLiteral("<META HTTP-EQUIV=\"refresh\" content=\"") + seconds + QStringLiteral(";URL=")
                + refreshTarget + QStringLiteral(".html\">")
         << Tab + QStringLiteral("<link rel=\"stylesheet\" href=\"../styles.css\">") << QStringLiteral("</head>")
         << QString();
    writeBodyStart(page);
    // The slide image path is relative to pages/: ../<slidesFolder>/<name>.jpg.
    page << Tab + QStringLiteral("<table class=\"pagesTable\">") << twoTabs + QStringLiteral("<tr><td>&nbsp;</td></tr>")
         << twoTabs + QStringLiteral("<tr><td><span class='title2'>") + title + QStringLiteral("</span></td></tr>")
         << twoTabs + QStringLiteral("<tr><td><hr></td></tr>") << twoTabs + navigation(row, rows, settings)
         << twoTabs + QStringLiteral("<tr><td>&nbsp;</td></tr>") << twoTabs + QStringLiteral("<tr>")
         << twoTabs + Tab + QStringLiteral("<td><img src=\"../") + slidesFolder + QStringLiteral("/") + name
                + QStringLiteral(".jpg\" alt=\"\" /></td>")
         << twoTabs + QStringLiteral("</tr>");
    // Slide pages use descrText1, apart from the index's descrText.
    if (settings.descrText1 == QStringLiteral("yes"))
        page << twoTabs + QStringLiteral("<tr><td>&nbsp;</td></tr>")
             << twoTabs + QStringLiteral("<tr><td><b>") + description + QStringLiteral("</b></td></tr>");
    page << twoTabs + QStringLiteral("<tr><td ><hr /></td></tr>");
    if (!settings.footerText.isEmpty())
        page << twoTabs + (settings.isTAG == QStringLiteral("no") ? QStringLiteral("<tr><td>") : QStringLiteral("<tr><td >"))
                    + settings.footerText + QStringLiteral("</td></tr>");
    page << Tab + QStringLiteral("</table>");
    writeBodyEnd(page);
    return page.text();
}

qint64 indexTableWidth(const SettingsRecord& settings, qint64 thumbSize)
{
    const qint64 perRow = settings.thumbsPerLineCount();
    // Width is perRow × thumbSize + perRow × cell spacing; 4 × 150 + 4 × 10 gives 640.
    return saturatedSum(saturatedProduct(perRow, thumbSize),
                        saturatedProduct(perRow, fw::toInt64(settings.cellSpacing)));
}

QString styleSheet(const SettingsRecord& s, qint64 thumbSize, qint64 slideSize)
{
    const QString rule = QStringLiteral("}");
    Lines sheet;
    // The index table width is a computed number, while the padding takes the cellSpacing text as
    // given. The second td rule adds the text settings to the first, since CSS applies both.
    sheet << QStringLiteral("body {background-color: ") + s.index_bgColor + QStringLiteral(";}") << QString()
          << QStringLiteral(".container { width: 100%; text-align: center; }")
          << QStringLiteral(".centered-content { display: inline-block; }") << QString()
          << QStringLiteral(".indexTable { width: ") + fw::numberText(indexTableWidth(s, thumbSize))
                 + QStringLiteral("px; border-spacing: 0px; }")
          << QStringLiteral("td {padding: ") + s.cellSpacing + QStringLiteral("px; border-spacing: 0px;}")
          << QStringLiteral(".pagesTable { width: ") + fw::numberText(slideSize) + QStringLiteral("px; border-spacing: 0px; }")
          << QStringLiteral("td {") << Tab + QStringLiteral("font-family: ") + s.pageFonts + QStringLiteral(";")
          << Tab + QStringLiteral("font-size: ") + s.page_textSize + QStringLiteral("px;")
          << Tab + QStringLiteral("color: ") + s.page_textColor + QStringLiteral(";") << rule << QString()
          << QStringLiteral("img {") << Tab + QStringLiteral("border: 0px;") << rule << QString()
          << QStringLiteral("a {") << Tab + QStringLiteral("text-decoration: none;")
          << Tab + QStringLiteral("color: ") + s.link_color + QStringLiteral(";") << rule << QString()
          << QStringLiteral("a:hover {") << Tab + QStringLiteral("text-decoration: none;")
          << Tab + QStringLiteral("background-color: ") + s.link_bkgnd + QStringLiteral(";")
          << Tab + QStringLiteral("color: ") + s.link_hoverColor + QStringLiteral(";") << rule
          << QStringLiteral(".inactive {") << Tab + QStringLiteral("text-decoration: none;")
          << Tab + QStringLiteral("color: ") + s.page_textColor + QStringLiteral(";") << rule << QString()
          << QStringLiteral(".title {") << Tab + QStringLiteral("font-family: ") + s.pageFonts + QStringLiteral(";")
          << Tab + QStringLiteral("font-size: ") + s.index_titleSize + QStringLiteral("px;")
          << Tab + QStringLiteral("color: ") + s.index_titleColor + QStringLiteral(";") << rule << QString()
          << QStringLiteral(".title2 {") << Tab + QStringLiteral("font-family: ") + s.pageFonts + QStringLiteral(";")
          << Tab + QStringLiteral("font-size: ") + s.page_titleSize + QStringLiteral("px;")
          << Tab + QStringLiteral("color: ") + s.page_titleColor + QStringLiteral(";") << rule << QString();
    return sheet.text();
}

} // namespace GalleryPages
