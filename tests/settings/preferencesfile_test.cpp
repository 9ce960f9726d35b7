/*
 * Tests the reading and writing of the preferences file by loadPreferences and savePreferences
 * against GoldenDefaults, a hand-typed file of the defaults in which comment lines and value lines
 * alternate. Each test runs with the current year fixed by the fixture, since the default footer
 * contains it. Reads start from a sentinel record and are compared member by member, so a setting
 * the reader skips or misplaces shows by name. The tests cover exact bytes, round trips,
 * separators and line ends inside values, how the version line sets firstLaunch, locale, lenient
 * numbers, short, broken or odd files, and writes that fail while the old file stays whole.
 */
#include "framework/errors.h"
#include "framework/text.h"
#include "settings/preferencesfile.h"
#include "settings_members.h"
#include "support/fixtures.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace settings_test;
using testing_support::TempFolder;

// The preferences file for the defaults in the year 2026, typed by hand.
constexpr char GoldenDefaults[] = R"(// Pictavo's version
1.8
// JPEG compression
512
// Browser
Safari
// Gallery page footer text and is a TAG)
Copyright 2026 ;no
// Font-family
Verdana, sans-serif
// Gallery background color (hex and RGB)
#000000;0;0;0
// Gallery index title color (hex and RGB)
#FFFFFF;255;255;255
// Gallery index title size
20
// Thumbs per line, thumbs spacing and show file description home and pages
4;0;no;yes
// Gallery page title color (hex and RGB)
#FFFFFF;255;255;255
// Gallery page title size
20
// Gallery page text color (hex and RGB)
#FFFFFF;255;255;255
// Gallery page text size
12
// Slide duration in seconds
5
// Link text color (hex and RGB)
#FFFFFF;255;255;255
// Link text hover color (hex and RGB)
#000000;0;0;0
// Link background color (hex and RGB)
#FFFFFF;255;255;255
// Window size (width, height) and position (top, left)
1280;800;80;60
// last size for image and thumb
1280;200
// links text (start, prev, menu, next, firstSpace and secondSpace)
Start slide show;Prev;Index;Next;|;|
//
// EOF
)";

// Gives an empty array when the file cannot be opened, so a missing file compares as empty text.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PreferencesFileTest : public ::testing::Test {
protected:
    // The default footer holds the current year, so fixing it keeps the golden text valid;
    // TearDown clears it for other tests.
    void SetUp() override { fw::setCurrentYearForTesting(2026); }
    void TearDown() override { fw::setCurrentYearForTesting(std::nullopt); }

    // The record a first launch is expected to end with, from both default steps in this order.
    static SettingsRecord defaults()
    {
        SettingsRecord record;
        record.defaultStyle();
        record.defaultPrefs();
        return record;
    }
    // A path in the test's temporary folder; nothing is made there.
    fw::FolderItemPtr item(const QString& name) const { return fw::FolderItem::fromPath(temp.file(name)); }
    // Reads a preferences file made of the given bytes.
    std::pair<SettingsRecord, PreferencesRead> load(const QByteArray& bytes)
    {
        const auto file = fw::FolderItem::fromPath(temp.write(QStringLiteral("in.prefs"), bytes));
        // Starting from the sentinel, any member the reader leaves untouched keeps a value that
        // differs from the defaults and fails the comparison.
        SettingsRecord record = sentinelRecord();
        const PreferencesRead read = loadPreferences(record, file);
        return {record, read};
    }

    TempFolder temp;
};

void expectSameRecord(const SettingsRecord& actual, const SettingsRecord& expected)
{
    // Compared as text one member at a time, so a failure names the member.
    for (const Member& member : allMembers())
        EXPECT_EQ(valueText(actual, member).toStdString(), valueText(expected, member).toStdString()) << member.name;
}

TEST_F(PreferencesFileTest, DefaultsAreWrittenByteForByte)
{
    const auto file = item(QStringLiteral("Pictavo.prefs"));
    savePreferences(defaults(), file);
    EXPECT_EQ(contents(file->NativePath()).toStdString(), std::string(GoldenDefaults));
    // 42 line ends: 21 pairs of a comment line and a value line, the last pair being two comment
    // lines.
    EXPECT_EQ(contents(file->NativePath()).count('\n'), 42);
}

TEST_F(PreferencesFileTest, TheFileLivesInTheConfigurationFolder)
{
    EXPECT_EQ(preferencesFile()->Name(), QStringLiteral("Pictavo.prefs"));
    // The file sits directly in the platform's preferences folder.
    EXPECT_EQ(preferencesFile()->Parent()->NativePath(), fw::SpecialFolder::Preferences()->NativePath());
}

TEST_F(PreferencesFileTest, MissingFileGivesDefaultsAndFirstLaunch)
{
    SettingsRecord record = sentinelRecord();
    // Reading a missing path gives firstLaunch, an empty version and the defaults in place of
    // every sentinel value.
    const PreferencesRead read = loadPreferences(record, item(QStringLiteral("none.prefs")));
    EXPECT_TRUE(read.firstLaunch);
    EXPECT_EQ(read.vrs, QString());
    expectSameRecord(record, defaults());
    EXPECT_FALSE(item(QStringLiteral("none.prefs"))->Exists()); // reading makes no file
}

TEST_F(PreferencesFileTest, GoldenFileReadsAsTheDefaults)
{
    auto [record, read] = load(GoldenDefaults);
    EXPECT_FALSE(read.firstLaunch);
    EXPECT_EQ(read.vrs, QStringLiteral("1.8"));
    expectSameRecord(record, defaults());
}

TEST_F(PreferencesFileTest, RoundTripOfEverySetting)
{
    SettingsRecord record = sentinelRecord(); // every setting distinct, colours not black
    // Leading and trailing spaces, non-ASCII text and negative window coordinates must all come
    // back unchanged.
    record.jpgQuality = QStringLiteral(" 512");
    record.footerText = QStringLiteral(" \u00a9 Jos\u00e9 ");
    record.WLeft = -250;
    record.WTop = -1;
    record.pageFonts = QStringLiteral("Times, serif");
    // The subfolder p does not exist yet, so the save has to make it.
    const auto file = item(QStringLiteral("p/Pictavo.prefs"));
    savePreferences(record, file);
    SettingsRecord read;
    const PreferencesRead result = loadPreferences(read, file);
    EXPECT_FALSE(result.firstLaunch);
    expectSameRecord(read, record);
    // Besides the member-wise check, the record's own comparison must agree.
    EXPECT_TRUE(read == record);
}

TEST_F(PreferencesFileTest, SeparatorTabCrAndLfSurvive)
{
    SettingsRecord record = defaults();
    // Each value holds characters the file uses as structure: ';' between fields, tab, CR and LF
    // between lines, and a control character; the writer must encode them so that the line count
    // stays 42 and the reader gives them back.
    record.footerText = QStringLiteral("&copy; 2026; all\trights\r\nreserved\n");
    record.isTAG = QStringLiteral("y;e;s");
    record.linkNext = QStringLiteral("Next;\r");
    record.linkSpace1 = QStringLiteral(" ; ");
    record.lastSizeImage = QStringLiteral("12;34");
    record.jpgQuality = QStringLiteral("5\n12");
    record.theBrowser = QStringLiteral("a;b\tc");
    record.descrText = QStringLiteral("\x1f");
    const auto file = item(QStringLiteral("Pictavo.prefs"));
    savePreferences(record, file);
    EXPECT_EQ(contents(file->NativePath()).count('\n'), 42); // still 42 lines
    SettingsRecord read;
    loadPreferences(read, file);
    expectSameRecord(read, record);
}

TEST_F(PreferencesFileTest, VersionDecidesFirstLaunch)
{
    // Everything from the JPEG comment on, so only the version line varies.
    const QByteArray body = QByteArray(GoldenDefaults).mid(QByteArray(GoldenDefaults).indexOf("// JPEG"));
    struct Case {
        const char* version;
        bool firstLaunch;
    };
    // As these cases show, the version counts as current when its leading number reads as 1.8,
    // with spaces before it or text after it allowed; "1,8" counts as another version, so a comma
    // is no decimal point here.
    for (const Case& c : {Case{"1.8", false}, Case{"1.80", false}, Case{" 1.8", false}, Case{"1.8 beta", false},
                          Case{"1.7", true}, Case{"2.0", true}, Case{"", true}, Case{"one", true}, Case{"1,8", true}}) {
        auto [record, read] = load(QByteArray("// Pictavo's version\n") + c.version + "\n" + body);
        EXPECT_EQ(read.firstLaunch, c.firstLaunch) << c.version;
        // vrs keeps the version line's text as written, even when it is not current.
        EXPECT_EQ(read.vrs, QString::fromUtf8(c.version));
        expectSameRecord(record, defaults()); // the settings are read whatever the version says
    }
}

TEST_F(PreferencesFileTest, LocaleDoesNotMatter)
{
    const QLocale before;
    // Under a German locale the decimal separator is a comma; the file must still match the golden
    // bytes and read back with the current version.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // setlocale gives null when the locale is not installed; the test then runs with only
    // QLocale's default changed and says so at the end.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const auto file = item(QStringLiteral("Pictavo.prefs"));
    savePreferences(defaults(), file);
    const QByteArray written = contents(file->NativePath());
    SettingsRecord record;
    const PreferencesRead read = loadPreferences(record, file);
    // Both locales are put back right after the file calls, before any check, so later tests run
    // under the old ones.
    std::setlocale(LC_ALL, saved.c_str());
    QLocale::setDefault(before);
    EXPECT_EQ(written.toStdString(), std::string(GoldenDefaults));
    EXPECT_FALSE(read.firstLaunch);
    expectSameRecord(record, defaults());
    if (!german)
        GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; only QLocale's default was German";
}

TEST_F(PreferencesFileTest, CommentLinesAreNeverLookedAt)
{
    QList<QByteArray> lines = QByteArray(GoldenDefaults).split('\n');
    // Every comment line, at the even indexes, is replaced: indexes divisible by 4 become empty,
    // the others junk with separators and numbers; the version's comment at index 0 becomes empty.
    for (int i = 0; i < 42; i += 2)
        lines[i] = i % 4 == 0 ? QByteArray() : QByteArray("anything else; 1;2;3");
    // Splitting text that ends in a line end gives an empty last element, so after the join the
    // junk starts a 43rd line; it and the control bytes after it must be ignored.
    auto [record, read] = load(lines.join('\n') + "trailing junk after line 42\n\x01\x02");
    EXPECT_FALSE(read.firstLaunch);
    expectSameRecord(record, defaults());
}

TEST_F(PreferencesFileTest, HandWrittenNumbers)
{
    QByteArray text = GoldenDefaults;
    // Window numbers are read leniently: 12.9 gives 12 and -3.5 gives -3, so fractions are cut
    // toward zero, and 1e30 saturates at the largest qint64.
    text.replace("1280;800;80;60", "12.9;-3.5;1e30;-60");
    text.replace("#FFE4B5", "x"); // not present: no effect
    // Including the comment line confines the replacement to the background pair, since the hover
    // colour pair has the same #000000;0;0;0 value.
    text.replace("// Gallery background color (hex and RGB)\n#000000;0;0;0",
                 "// Gallery background color (hex and RGB)\n#FFE4B5;255;228;181");
    // Likewise only the link colour pair changes, not the other #FFFFFF lines.
    text.replace("// Link text color (hex and RGB)\n#FFFFFF;255;255;255", "// Link text color (hex and RGB)\n#ABC;300;-4;abc");
    auto [record, read] = load(text);
    EXPECT_EQ(record.WWidth, 12);
    EXPECT_EQ(record.WHeight, -3);
    EXPECT_EQ(record.WTop, std::numeric_limits<qint64>::max());
    EXPECT_EQ(record.WLeft, -60);
    EXPECT_EQ(record.index_bgColor, QStringLiteral("#FFE4B5"));
    EXPECT_EQ(record.index_bgColorRGB, QColor(255, 228, 181));
    EXPECT_EQ(record.link_color, QStringLiteral("#ABC"));
    // The RGB twin comes from the three numbers, not the hex text: 300 clamps to 255, -4 to 0, and
    // "abc" reads as 0, giving (255, 0, 0) beside the kept "#ABC".
    EXPECT_EQ(record.link_colorRGB, QColor(255, 0, 0));
}

TEST_F(PreferencesFileTest, FileEndingAfterLineTwenty)
{
    const QList<QByteArray> lines = QByteArray(GoldenDefaults).split('\n');
    // The first 20 lines: the version pair and pairs 1 to 9, ending with the page title colour.
    auto [record, read] = load(lines.mid(0, 20).join('\n') + '\n');
    EXPECT_FALSE(read.firstLaunch);
    const SettingsRecord full = defaults();
    // Pairs 1 to 9 as in the full file.
    EXPECT_EQ(record.jpgQuality, full.jpgQuality);
    EXPECT_EQ(record.footerText, full.footerText);
    EXPECT_EQ(record.isTAG, full.isTAG);
    EXPECT_EQ(record.thumbsPerLine, full.thumbsPerLine);
    EXPECT_EQ(record.descrText1, full.descrText1);
    EXPECT_EQ(record.page_titleColor, full.page_titleColor);
    EXPECT_EQ(record.page_titleColorRGB, full.page_titleColorRGB);
    // Pairs 10 to 19: empty text, black, zero.
    for (const QString* text : {&record.page_titleSize, &record.page_textColor, &record.page_textSize, &record.slideTempo,
                                &record.link_color, &record.link_hoverColor, &record.link_bkgnd, &record.lastSizeImage,
                                &record.lastSizeThumb, &record.linkStart, &record.linkPrev, &record.linkMenu,
                                &record.linkNext, &record.linkSpace1, &record.linkSpace2})
        EXPECT_EQ(*text, QString());
    // The RGB twins of the missing colours are black.
    for (const QColor* twin : {&record.page_textColorRGB, &record.link_colorRGB, &record.link_hoverColorRGB,
                               &record.link_bkgndRGB})
        EXPECT_EQ(*twin, QColor(0, 0, 0));
    EXPECT_EQ(record.WWidth, 0);
    EXPECT_EQ(record.WHeight, 0);
    EXPECT_EQ(record.WTop, 0);
    EXPECT_EQ(record.WLeft, 0);
    // Thumbs per line comes from pair 8, which was read, so it is 4 as in "4;0;no;yes".
    EXPECT_EQ(record.thumbsPerLineCount(), 4);
}

TEST_F(PreferencesFileTest, BadFilesNeverCrash)
{
    {
        // An empty file differs from a missing one: firstLaunch is set, but the record is left all
        // empty rather than given the defaults.
        auto [record, read] = load(QByteArray());
        EXPECT_TRUE(read.firstLaunch);
        EXPECT_EQ(read.vrs, QString());
        expectSameRecord(record, SettingsRecord()); // every setting empty, black or 0
        // Even with no thumbs-per-line text, the count is at least 1.
        EXPECT_EQ(record.thumbsPerLineCount(), 1);
    }
    {
        QByteArray binary;
        // A fixed 4096-byte binary pattern with no line structure.
        for (int i = 0; i < 4096; ++i)
            binary += char((i * 7919) % 256);
        auto [record, read] = load(binary);
        EXPECT_TRUE(read.firstLaunch);
        // Whatever is read from it, the count stays at least 1.
        EXPECT_GE(record.thumbsPerLineCount(), 1);
    }
    {
        auto [record, read] = load(QByteArray(GoldenDefaults).left(200)); // cut in the middle of a line
        // The first 200 bytes end inside the background colour comment, just after the font line,
        // so the version and pairs 1 to 4 are still read.
        EXPECT_FALSE(read.firstLaunch);
        EXPECT_EQ(record.pageFonts, QStringLiteral("Verdana, sans-serif"));
    }
    {
        // One huge line without a line end.
        auto [record, read] = load(QByteArray(3 * 1024 * 1024, 'x'));
        EXPECT_TRUE(read.firstLaunch);
        EXPECT_EQ(read.vrs, QString());
    }
    {
        // CRLF and CR line ends (a file edited elsewhere) read the same.
        QByteArray crlf = GoldenDefaults;
        // Every LF becomes CR LF; the second case uses CR alone.
        crlf.replace("\n", "\r\n");
        auto [record, read] = load(crlf);
        EXPECT_FALSE(read.firstLaunch);
        expectSameRecord(record, defaults());
        QByteArray cr = GoldenDefaults;
        cr.replace('\n', '\r');
        auto [record2, read2] = load(cr);
        EXPECT_FALSE(read2.firstLaunch);
        expectSameRecord(record2, defaults());
    }
}

TEST_F(PreferencesFileTest, UnreadableFileGivesDefaults)
{
    // A folder where the file should be: it cannot be read as a file, and saving to it must throw.
    const QString folder = temp.makeFolder(QStringLiteral("Pictavo.prefs")); // a folder of that name
    SettingsRecord record = sentinelRecord();
    const PreferencesRead read = loadPreferences(record, fw::FolderItem::fromPath(folder));
    EXPECT_TRUE(read.firstLaunch);
    expectSameRecord(record, defaults());
    EXPECT_THROW(savePreferences(defaults(), fw::FolderItem::fromPath(folder)), fw::IOError);
    // A null item throws its own error rather than an I/O one.
    EXPECT_THROW(savePreferences(defaults(), nullptr), fw::NilObjectError);
}

TEST_F(PreferencesFileTest, WriteMakesTheFolderAndReplacesTheFileWhole)
{
    const auto file = item(QStringLiteral("config/deeper/Pictavo.prefs"));
    SettingsRecord record = defaults();
    // A 100000-character footer makes the first file much longer than the golden text.
    record.footerText = QString(100000, u'x'); // a long first version
    savePreferences(record, file);
    savePreferences(defaults(), file);
    // The shorter second save leaves no tail of the first one behind.
    EXPECT_EQ(contents(file->NativePath()).toStdString(), std::string(GoldenDefaults));
    // Only the one file remains, hidden ones included, so the save leaves no other file in the
    // folder.
    EXPECT_EQ(QDir(file->Parent()->NativePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pictavo.prefs"});
}

TEST_F(PreferencesFileTest, FailedWriteKeepsTheOldFile)
{
    // The parent "folder" is a file: nothing can be written, the error says so.
    const QString blocker = temp.write(QStringLiteral("config"), "not a folder");
    EXPECT_THROW(savePreferences(defaults(), fw::FolderItem::fromPath(blocker + QStringLiteral("/Pictavo.prefs"))),
                 fw::IOError);
    // The failed save leaves that file's bytes untouched.
    EXPECT_EQ(contents(blocker), QByteArray("not a folder"));
}

// Runs the call, and ends the test process with a message should it never return (a read that blocks or
// never ends), so that the fault shows as a failure and not as a hung run.
template <class F>
void mustReturn(const char* what, F call)
{
    // Shared by the caller and the watchdog thread; finished is only read or written under mutex.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // The predicate makes the wait return at once if finished was already set before the wait
        // began, and it ignores spurious wake-ups; a false result means 60 seconds passed.
        if (!done.wait_for(lock, std::chrono::seconds(60), [&] { return finished; })) {
            std::fprintf(stderr, "%s never returned\n", what);
            // _Exit ends the process without unwinding, as the thread running call may still be
            // stuck and cannot be joined.
            std::_Exit(1);
        }
    });
    call();
    {
        std::lock_guard lock(mutex);
        // Set under the lock before the notify, so the watchdog cannot miss it.
        finished = true;
    }
    done.notify_one();
    // The watchdog returns promptly after the notify, so join does not wait the full minute.
    watchdog.join();
}

// A named pipe, a device and a huge file at the path are not preferences: the defaults apply at once, as
// for a first launch, and the quit writes a real file there.
TEST_F(PreferencesFileTest, PipeDeviceOrHugeFileGivesTheDefaults)
{
    const QString pipe = temp.file(QStringLiteral("pipe.prefs"));
    // A FIFO with no writer: opening it for reading can block.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = temp.file(QStringLiteral("device.prefs"));
    // A link to the zero device, which reads as an endless stream of zero bytes.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString huge = temp.write(QStringLiteral("huge.prefs"), GoldenDefaults);
    ASSERT_TRUE(QFile::resize(huge, 300LL * 1024 * 1024)); // sparse: 300 MB without a line end after the text
    // One byte over PreferencesSizeLimit, padded with line ends after the golden text, so only its
    // size can reject it.
    const QString overLimit = temp.write(QStringLiteral("over.prefs"), QByteArray(GoldenDefaults).leftJustified(PreferencesSizeLimit + 1, '\n'));
    // Exactly at the limit, which must still be read.
    const QString atLimit = temp.write(QStringLiteral("at.prefs"), QByteArray(GoldenDefaults).leftJustified(PreferencesSizeLimit, '\n'));

    for (const QString& path : {pipe, device, huge, overLimit}) {
        SCOPED_TRACE(path.toStdString());
        SettingsRecord record = sentinelRecord();
        PreferencesRead read;
        // Each read runs under the watchdog, so a blocking read ends the run with a message
        // instead of hanging it.
        mustReturn("loadPreferences", [&] { read = loadPreferences(record, fw::FolderItem::fromPath(path)); });
        // fileRead false separates these refusals from a file that was read.
        EXPECT_FALSE(read.fileRead);
        EXPECT_TRUE(read.firstLaunch);
        expectSameRecord(record, defaults());
    }
    SettingsRecord record = sentinelRecord();
    // At the limit the file is read and gives the defaults from its golden text.
    EXPECT_TRUE(loadPreferences(record, fw::FolderItem::fromPath(atLimit)).fileRead);
    expectSameRecord(record, defaults());

    // Saving over the pipe and the huge file replaces them with a regular file holding the golden
    // bytes; the device link is left out.
    for (const QString& path : {pipe, huge}) {
        savePreferences(defaults(), fw::FolderItem::fromPath(path));
        EXPECT_EQ(contents(path).toStdString(), std::string(GoldenDefaults));
    }
}

// A full disk at quit: the write fails with the cause and the old file stays whole, also when the file is
// small enough to sit in Qt's write buffer until the commit.
TEST_F(PreferencesFileTest, FullDiskKeepsTheOldFileAndSaysWhy)
{
    testing_support::FullFileSystem disk;
    // Skipped where the full test file system cannot be mounted, with the reason.
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    ASSERT_TRUE(disk.write(QStringLiteral("Pictavo.prefs"), GoldenDefaults));
    // The old file is written first; then the file system is filled so the new save cannot
    // complete.
    disk.fill();
    SettingsRecord changed = defaults();
    // A changed value, so a save that did get through would differ from the golden text.
    changed.WLeft = 77;
    try {
        savePreferences(changed, fw::FolderItem::fromPath(disk.file(QStringLiteral("Pictavo.prefs"))));
        // Reached only if the save returned without throwing.
        ADD_FAILURE() << "a write that did not reach the disk was reported as success";
    } catch (const fw::IOError& error) {
        // The message must name the file and carry the system's reason text for a full disk.
        EXPECT_TRUE(error.message().contains(disk.file(QStringLiteral("Pictavo.prefs")))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("No space left on device"))) << error.what();
    }
    EXPECT_EQ(contents(disk.file(QStringLiteral("Pictavo.prefs"))).toStdString(), std::string(GoldenDefaults));
}

TEST_F(PreferencesFileTest, FileSizeLimitKeepsTheOldFile)
{
    const auto file = item(QStringLiteral("Pictavo.prefs"));
    savePreferences(defaults(), file);
    SettingsRecord changed = defaults();
    changed.WLeft = 77;
    {
        // Within this block writes beyond 512 bytes fail; the golden text is longer, so the save
        // must throw, and the limit ends with the block.
        testing_support::FileSizeLimit limit(512);
        EXPECT_THROW(savePreferences(changed, file), fw::IOError);
    }
    // The file from the first save is untouched.
    EXPECT_EQ(contents(file->NativePath()).toStdString(), std::string(GoldenDefaults));
}

TEST_F(PreferencesFileTest, ThroughTheConfigurationFolder)
{
    // test_main points XDG_CONFIG_HOME at a temporary folder that does not exist yet.
    const auto file = preferencesFile();
    // Removed first, so the first read is a first launch whatever earlier runs left behind.
    QFile::remove(file->NativePath());
    SettingsRecord record;
    EXPECT_TRUE(loadPreferences(record, file).firstLaunch);
    // A negative coordinate must survive the trip through the real folder.
    record.WLeft = -10;
    savePreferences(record, file);
    EXPECT_TRUE(file->Exists());
    SettingsRecord again;
    EXPECT_FALSE(loadPreferences(again, file).firstLaunch);
    EXPECT_EQ(again.WLeft, -10);
    // Removed again so other tests start without it.
    QFile::remove(file->NativePath());
}

} // namespace
