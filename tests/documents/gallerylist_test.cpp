/*
 * Checks the gallery list format in both directions: gallerylist::lines builds a file's lines from
 * picture rows, a title, a settings record and two slider values, and gallerylist::readFile parses
 * such a file back into rows, title and settings. The layout tests pin where the marker, the rows,
 * the title and the shared settings block fall. The round-trip tests write through the
 * application's own text stream and read the file back. The bad-file tests feed crafted bytes and
 * unreadable paths and expect one of three results: the layout's reading, an empty optional for
 * "not a list", or an fw::IOError.
 */
#include "documents/gallerylist.h"
#include "framework/errors.h"
#include "framework/textstream.h"
#include "settings/settings_members.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace {

// The same baseline record for every test: default style and default preferences, with nothing
// changed.
SettingsRecord defaults()
{
    SettingsRecord record;
    record.defaultStyle();
    record.defaultPrefs();
    return record;
}

// Covers an empty fourth cell, an empty description and a set fifth field, so each kind of cell is
// written at least once.
std::vector<PictureRow> threeRows()
{
    return {{"a.jpg", "Beach", "/p/a.jpg", "", false},
            {"b.jpg", "Hill", "/p/b.jpg", "1", true}, // a missing picture is written like any other
            {"c.tif", "", "/p/c.tif", "3", false}};
}

// Ends every line with LF, the last one included; an empty list gives empty bytes.
QByteArray fileText(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

// Writes the lines as the application does and reads the file back.
std::optional<gallerylist::GalleryList> writeAndRead(const TempFolder& temp, const QStringList& lines)
{
    // Always the same file name in the folder, so each call writes over the previous list.
    const fw::FolderItemPtr file = fw::FolderItem::fromPath(temp.file(QStringLiteral("list.gallery")));
    const auto out = fw::TextOutputStream::Create(file);
    for (const QString& line : lines)
        out->WriteLine(line);
    out->Close();
    return gallerylist::readFile(file);
}

} // namespace

TEST(GalleryListLayout, LinesFollowTheRowCount)
{
    const SettingsRecord settings = defaults();
    // Each case pairs a row count with the expected line total, rows + 44, and the marker's
    // number, which is rows - 1: 3 rows give 47 lines and "2", and 0 rows give 44 lines and "-1".
    const struct {
        size_t rows;
        qsizetype lines;
        const char* marker;
    } cases[] = {{3, 47, "Pictavo's list\t2"}, {1, 45, "Pictavo's list\t0"}, {0, 44, "Pictavo's list\t-1"}};
    for (const auto& c : cases) {
        std::vector<PictureRow> rows = threeRows();
        // Keeps only the first c.rows of the three rows, so all cases share the same row texts.
        rows.resize(c.rows);
        const QStringList lines = gallerylist::lines(rows, QStringLiteral("Holidays"), settings, {380, 150});
        ASSERT_EQ(lines.size(), c.lines) << c.rows;
        const qsizetype n = static_cast<qsizetype>(c.rows);
        EXPECT_EQ(lines[0], QStringLiteral("// Pictavo's list"));
        EXPECT_EQ(lines[1], QString::fromUtf8(c.marker));
        EXPECT_EQ(lines[n + 2], QStringLiteral("// the gallery title")); // line n + 3
        EXPECT_EQ(lines[n + 3], QStringLiteral("Holidays"));
        EXPECT_EQ(lines[n + 39], QStringLiteral("380\t150")); // pair 18: the sliders, not the settings
        EXPECT_EQ(lines[n + 42], QStringLiteral("//"));
        EXPECT_EQ(lines.last(), QStringLiteral("// EOF"));
        // Everything after the title is the settings block written with TAB, so the list and the
        // settings writer cannot drift apart.
        EXPECT_EQ(lines.mid(n + 4), settings::settingsBlockLines(settings, u'\t', settings::SliderValues{380, 150}));
    }
}

TEST(GalleryListLayout, RowLinesColoursWindowValuesAndEmptyTitleAsTheyStand)
{
    SettingsRecord settings = defaults();
    // Negative window positions are kept, not clamped, as the window line checked below shows.
    settings.WTop = -80;
    settings.WLeft = -1200;
    settings.index_bgColor = QStringLiteral("#FFFFFF"); // text and twin disagree: both as held
    settings.pageFonts = QStringLiteral("Verdana; sans-serif");
    const QStringList lines = gallerylist::lines(threeRows(), QString(), settings, {2400, 32});
    EXPECT_EQ(lines[2], QStringLiteral("a.jpg\tBeach\t/p/a.jpg\t")); // never turned: ends with the TAB
    EXPECT_EQ(lines[3], QStringLiteral("b.jpg\tHill\t/p/b.jpg\t1"));
    EXPECT_EQ(lines[4], QStringLiteral("c.tif\t\t/p/c.tif\t3"));
    // The title sits at n + 3 = 6 for three rows.
    EXPECT_EQ(lines[6], QString()); // empty title: an empty line, the rest keeps its place
    EXPECT_EQ(lines[14], QStringLiteral("Verdana; sans-serif"));
    // The hex text and the RGB numbers come from two members, so the changed text appears beside
    // the twin's unchanged numbers.
    EXPECT_EQ(lines[16], QStringLiteral("#FFFFFF\t0\t0\t0"));
    EXPECT_EQ(lines[17], QStringLiteral("// Gallery index title color (hex and RGB)"));
    EXPECT_EQ(lines[18], QStringLiteral("#FFFFFF\t255\t255\t255"));
    // The window line holds width, height, top and left; both negative values come out as set.
    EXPECT_EQ(lines[40], QStringLiteral("1280\t800\t-80\t-1200"));
}

TEST(GalleryListRoundTrip, TabCrLfAndSemicolonInEveryKindOfText)
{
    TempFolder temp;
    const QStringList nasty = {QStringLiteral("tab\there"), QStringLiteral("line\nbreak"), QStringLiteral("cr\rhere"),
                               QStringLiteral("crlf\r\nend\n"), QStringLiteral("semi;colon"), QStringLiteral("\t"),
                               QStringLiteral("unit\x1Fseparator\x1FT"), QStringLiteral("ü ✓ 写真")};
    for (const QString& text : nasty) {
        // Every text member is set to its own name followed by the awkward text, so a value
        // landing in the wrong member shows up as a mismatch.
        SettingsRecord settings = settings_test::sentinelRecord();
        for (const settings_test::Member& member : settings_test::allMembers())
            if (const auto* setting = std::get_if<settings_test::TextMember>(&member.pointer))
                settings.**setting = QString::fromLatin1(member.name) + text;
        // The plain second row checks that an awkward first row neither swallows nor shifts the
        // row after it.
        const std::vector<PictureRow> rows = {{text + "name", text + "description", text + "/path.jpg", text, false},
                                              {"plain.jpg", "plain", "/p/plain.jpg", "2", false}};
        const auto read = writeAndRead(temp, gallerylist::lines(rows, text + "title", settings, {512, 64}));
        ASSERT_TRUE(read) << text.toStdString();
        // Two rows are written, so the marker's last index reads back as 1.
        EXPECT_EQ(read->lastRowIndex, 1);
        EXPECT_EQ(read->rows, rows) << text.toStdString();
        EXPECT_EQ(read->title, text + "title");
        SettingsRecord expected = settings;
        // The file stores the slider values where these two members would be, so after reading
        // they hold "512" and "64".
        expected.lastSizeImage = QStringLiteral("512");
        expected.lastSizeThumb = QStringLiteral("64");
        // Compares every member through its text form, so one loop covers text, number and colour
        // members alike.
        for (const settings_test::Member& member : settings_test::allMembers())
            EXPECT_EQ(settings_test::valueText(read->settings, member), settings_test::valueText(expected, member))
                << member.name << " with " << text.toStdString();
    }
}

TEST(GalleryListRoundTrip, TextsWithoutTabCrLfAreWrittenAsTheyStand)
{
    SettingsRecord settings = defaults();
    // Semicolons, backslash sequences and a percent sign are left untouched; only TAB, CR and LF
    // change how text is written.
    settings.footerText = QStringLiteral("<b>me</b>; \\t \\n 100%");
    const std::vector<PictureRow> rows = {{"x;y.jpg", "a \\ b", "/p/x;y.jpg", "", false}};
    const QStringList lines = gallerylist::lines(rows, QStringLiteral("My; gallery \\N"), settings, {380, 200});
    EXPECT_EQ(lines[2], QStringLiteral("x;y.jpg\ta \\ b\t/p/x;y.jpg\t"));
    EXPECT_EQ(lines[4], QStringLiteral("My; gallery \\N"));
    // The footer text shares its line with a second cell, which follows the TAB.
    EXPECT_EQ(lines[10], QStringLiteral("<b>me</b>; \\t \\n 100%\tno"));
}

// Files from anywhere. Each reads as the layout says, or is refused, without a hang or a crash.
TEST(GalleryListBadFiles, EachGivesTheLayoutsResultOrARefusal)
{
    TempFolder temp;
    const QStringList good = gallerylist::lines(threeRows(), QStringLiteral("Holidays"), defaults(), {380, 150});
    const QByteArray goodBytes = fileText(good);
    // The same list with CRLF and with CR-only line ends must read exactly like the LF version.
    QByteArray crlf = goodBytes;
    crlf.replace("\n", "\r\n");
    QByteArray cr = goodBytes;
    cr.replace('\n', '\r');
    QByteArray hugeIndex = goodBytes;
    // An index too large for any integer type: with the header lines dropped, every remaining line
    // is read as a row, to the end of the file, so the 47-line file gives 45 rows and nothing is
    // left for the title or the settings.
    hugeIndex.replace("Pictavo's list\t2", "Pictavo's list\t999999999999999999999");
    QByteArray negativeIndex = goodBytes;
    // A negative index gives zero rows, and the zero-row layout follows: the a.jpg row is taken as
    // the title comment, the b.jpg row as the title, and a comment line as the thumbs-per-line
    // value.
    negativeIndex.replace("Pictavo's list\t2", "Pictavo's list\t-7");
    // The marker has no TAB or index, and mid(5) resumes the good file at its title comment; the
    // expected single row shows that a missing index is read like index 0.
    QByteArray noTab = fileText(QStringList{good[0], QStringLiteral("Pictavo's list"), QStringLiteral("x.jpg\tx\t/x.jpg\t")}
                                + good.mid(5));
    QByteArray fields = goodBytes;
    // One row is cut to its name alone and another gets two extra cells; the expected counts show
    // that neither changes the row count.
    fields.replace("a.jpg\tBeach\t/p/a.jpg\t\n", "a.jpg\n");
    fields.replace("b.jpg\tHill\t/p/b.jpg\t1\n", "b.jpg\tHill\t/p/b.jpg\t1\textra\tfields\n");
    // 5000 bytes that are not text, for the not-a-list case.
    QByteArray binary;
    for (int i = 0; i < 5000; ++i)
        binary += static_cast<char>((i * 7919) % 256);
    // The marker claims a huge index and more empty lines than MaxRows follow, so the row bound,
    // not the end of the file, must stop the read with an IOError.
    QByteArray manyRows = "// Pictavo's list\nPictavo's list\t9223372036854775807\n";
    manyRows += QByteArray(gallerylist::MaxRows + 5, '\n');

    struct Case {
        const char* name;
        QByteArray bytes;
        // List means the optional holds a value and the fields below are checked, NotAList means
        // an empty optional, and Refused means readFile throws fw::IOError.
        enum { List, NotAList, Refused } outcome;
        qsizetype rows = 0;
        const char* title = "";
        const char* firstName = "";
        const char* thumbsPerLine = "";
    };
    // The capitalised marker and the preferences file show that the marker line is compared
    // exactly, and the truncated cases show that values past the end read as empty texts.
    const Case cases[] = {
        {"empty", "", Case::NotAList},
        {"binary", binary, Case::NotAList},
        {"preferences file", fileText(QStringList{"// Pictavo's version", "1.8"}
                                      + settings::settingsBlockLines(defaults(), u';')),
         Case::NotAList},
        {"marker in capitals", QByteArray(goodBytes).replace("Pictavo's list\t", "PICTAVO'S LIST\t"), Case::NotAList},
        {"LF", goodBytes, Case::List, 3, "Holidays", "a.jpg", "4"},
        {"CRLF", crlf, Case::List, 3, "Holidays", "a.jpg", "4"},
        {"CR only", cr, Case::List, 3, "Holidays", "a.jpg", "4"},
        {"truncated in the rows", goodBytes.left(goodBytes.indexOf("c.tif")), Case::List, 2, "", "a.jpg", ""},
        {"truncated in the settings", goodBytes.left(goodBytes.indexOf("// Thumbs")), Case::List, 3, "Holidays",
         "a.jpg", ""},
        // The following lines are read as rows, up to the end of the file and never past it.
        {"huge last row index", hugeIndex, Case::List, 3 + 44 - 2, "", "a.jpg", ""},
        {"negative last row index", negativeIndex, Case::List, 0, "b.jpg\tHill\t/p/b.jpg\t1", "",
         "// Gallery index title size"},
        {"marker without TAB", noTab, Case::List, 1, "Holidays", "x.jpg", "4"},
        {"fewer and more fields", fields, Case::List, 3, "Holidays", "a.jpg", "4"},
        {"more rows than the bound", manyRows, Case::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is written to a file named after it, so a failure message points at that
        // case's file.
        const QString path = temp.write(QString::fromUtf8(c.name), c.bytes);
        if (c.outcome == Case::Refused) {
            EXPECT_THROW(gallerylist::readFile(fw::FolderItem::fromPath(path)), fw::IOError);
            continue;
        }
        const auto read = gallerylist::readFile(fw::FolderItem::fromPath(path));
        ASSERT_EQ(read.has_value(), c.outcome == Case::List);
        if (!read)
            continue;
        ASSERT_EQ(static_cast<qsizetype>(read->rows.size()), c.rows);
        EXPECT_EQ(read->title, QString::fromUtf8(c.title));
        EXPECT_EQ(read->settings.thumbsPerLine, QString::fromUtf8(c.thumbsPerLine));
        // The first row's name is checked only when there is a row to check.
        if (c.rows > 0) {
            EXPECT_EQ(read->rows[0].name, QString::fromUtf8(c.firstName));
        }
    }
}

TEST(GalleryListBadFiles, ShortRowsLeaveCellsEmptyAndLongRowsKeepFourCells)
{
    TempFolder temp;
    // The first line is "x", yet the file is still read as a list: the marker on the second line
    // decides.
    const QString path = temp.write(QStringLiteral("rows"), "x\nPictavo's list\t1\nonly\nn\td\t/p\t2\textra\n");
    const auto read = gallerylist::readFile(fw::FolderItem::fromPath(path));
    ASSERT_TRUE(read);
    // The lone name leaves the other cells empty, and the fifth cell "extra" is dropped, so at
    // most four cells are kept.
    EXPECT_EQ(read->rows, (std::vector<PictureRow>{{"only", "", "", "", false}, {"n", "d", "/p", "2", false}}));
    // No settings lines follow the rows, so texts stay empty, numbers 0 and colours black.
    EXPECT_EQ(read->settings.WWidth, 0); // past the end: empty texts, 0 and black
    EXPECT_EQ(read->settings.link_colorRGB, QColor(0, 0, 0));
}

TEST(GalleryListBadFiles, UnreadableThingsAreRefusedWithTheirCause)
{
    TempFolder temp;
    // One byte over MaxFileBytes, with a valid header in the first 35 bytes, so only the size can
    // be the cause of refusal.
    QByteArray big(gallerylist::MaxFileBytes + 1, 'x');
    big.replace(0, 35, "// Pictavo's list\nPictavo's list\t0\n");
    const struct {
        const char* name;
        QString path;
        const char* words;
    } cases[] = {
        {"no such file", temp.file(QStringLiteral("nothing.gallery")), "could not be opened"},
        {"a folder", temp.makeFolder(QStringLiteral("folder.gallery")), "is a folder"},
        {"larger than the bound", temp.write(QStringLiteral("big.gallery"), big), "too large"},
        {"a device", QStringLiteral("/dev/zero"), "is not a file"},
    };
    // Each path must throw fw::IOError whose message contains the cause's words; a successful read
    // counts as a failure.
    for (const auto& c : cases) {
        try {
            gallerylist::readFile(fw::FolderItem::fromPath(c.path));
            ADD_FAILURE() << c.name << " was read";
        } catch (const fw::IOError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.words))) << c.name << ": " << error.what();
        }
    }
}
