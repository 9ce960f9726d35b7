/*
 * Tests for the text file streams, driven through FolderItem paths in temporary folders.
 * TextOutputStream writes UTF-8 with LF line ends and creates missing parent folders. It leaves
 * the target file untouched until Close, so a failed write, a full disk, a size limit or a stream
 * dropped without Close keeps the old file and leaves no temporary file. TextInputStream accepts
 * LF, CR and CRLF line ends, even where a CRLF is split across the 64 KiB read chunk, and drops a
 * leading BOM. It refuses anything that is not a regular file, and any file over a given byte
 * limit, even one that grows after it was opened.
 */
#include "framework/errors.h"
#include "framework/textstream.h"
#include "support/fixtures.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::FileSizeLimit;
using testing_support::fileBytes;
using testing_support::FullFileSystem;
using testing_support::TempFolder;

// Calls ReadLine until EndOfFile is true. EndOfFile is checked before each read, so an empty file
// gives an empty list. A last line without a line end is still returned: "x" gives {"x"}.
QStringList readLines(const QString& path)
{
    auto in = fw::TextInputStream::Open(fw::FolderItem::fromPath(path));
    QStringList lines;
    while (!in->EndOfFile())
        lines << in->ReadLine();
    return lines;
}

TEST(TextOutputStream, WritesUtf8LinesEndedByLf)
{
    TempFolder temp;
    const auto file = fw::FolderItem::fromPath(temp.file(QStringLiteral("new folder/out.txt")));
    auto out = fw::TextOutputStream::Create(file); // the missing folder is made
    out->WriteLine(QStringLiteral("// Pictavo's version"));
    out->Write(QStringLiteral("caf\u00e9 "));
    out->WriteLine(QStringLiteral("\u2192"));
    out->WriteLine(QString());
    out->Close();
    // Each WriteLine adds one LF and Write adds none, so "café " and the arrow end up on one line.
    // An empty QString gives a bare LF.
    EXPECT_EQ(fileBytes(file->NativePath()), QByteArray("// Pictavo's version\ncaf\xc3\xa9 \xe2\x86\x92\n\n"));
    // Once closed, the stream rejects writes with IOError, but a second Close is allowed.
    EXPECT_THROW(out->WriteLine(QStringLiteral("late")), fw::IOError);
    EXPECT_NO_THROW(out->Close());
}

TEST(TextOutputStream, ReplacesOnlyOnClose)
{
    TempFolder temp;
    const QString path = temp.write(QStringLiteral("keep.txt"), "old\n");
    {
        auto out = fw::TextOutputStream::Create(fw::FolderItem::fromPath(path));
        out->WriteLine(QStringLiteral("new"));
        // Before Close the file still holds its old bytes, so the new text must be held somewhere
        // else until the commit.
        EXPECT_EQ(fileBytes(path), QByteArray("old\n"));
        // destroyed without Close: the old file stays and no temporary file is left
    }
    EXPECT_EQ(fileBytes(path), QByteArray("old\n"));
    // QDir::Hidden is included so that a dot-named temporary file would also be caught.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});

    auto out = fw::TextOutputStream::Create(fw::FolderItem::fromPath(path));
    out->WriteLine(QStringLiteral("new"));
    out->Close();
    EXPECT_EQ(fileBytes(path), QByteArray("new\n"));
}

TEST(TextOutputStream, FailedWriteThrowsAndKeepsTheOldFile)
{
    TempFolder temp;
    // A folder of that name.
    const QString folder = temp.makeFolder(QStringLiteral("Pictavo.prefs"));
    // A folder can't be replaced by a file, so Create itself throws.
    EXPECT_THROW(fw::TextOutputStream::Create(fw::FolderItem::fromPath(folder)), fw::IOError);
    // A parent that is a file.
    const QString file = temp.write(QStringLiteral("plain"), "x");
    // The missing folder can't be created under a regular file.
    EXPECT_THROW(fw::TextOutputStream::Create(fw::FolderItem::fromPath(file + QStringLiteral("/child.txt"))),
                 fw::IOError);
    // None.
    EXPECT_THROW(fw::TextOutputStream::Create(nullptr), fw::NilObjectError);

    // A folder without write permission: the old file stays whole (root ignores permissions).
    if (geteuid() != 0) {
        const QString locked = temp.makeFolder(QStringLiteral("locked"));
        const QString target = temp.write(QStringLiteral("locked/list.gallery"), "old\n");
        // Owner read and execute only: no entry in the folder can be created or renamed, though
        // the old file inside is unchanged.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_THROW(fw::TextOutputStream::Create(fw::FolderItem::fromPath(target)), fw::IOError);
        // Write permission is restored before the content check.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(fileBytes(target), QByteArray("old\n"));
    }
}

TEST(TextOutputStream, DiskFullThrowsAndKeepsTheOldFile)
{
    TempFolder temp;
    const QString path = temp.write(QStringLiteral("list.gallery"), "old\n");
    // A file size limit makes writes fail with EFBIG, like a full disk, even for root.
    rlimit before{};
    // The old limit is saved so it can be restored after the run.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // SIGXFSZ would end the process by default; ignored, a write past the limit fails with EFBIG
    // instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // 1000 lines of 101 bytes (100 x plus LF) make 101000 bytes, far over this 4096-byte soft
    // limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        auto out = fw::TextOutputStream::Create(fw::FolderItem::fromPath(path));
        for (int i = 0; i < 1000; ++i)
            out->WriteLine(QString(100, u'x'));
        out->Close();
    } catch (const fw::IOError&) {
        threw = true;
    }
    // The limit and the signal handler are restored before any EXPECT runs, so the checks and
    // later tests run without them.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(threw) << "a failed write was reported as success";
    // The old content survives and no temporary file remains.
    EXPECT_EQ(fileBytes(path), QByteArray("old\n"));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.gallery"});
}

// A file of about 1 KB, as the preferences file is: Qt holds it in its write buffer until the file is
// committed, so the failure shows only there.
QString writeSmallFile(const QString& path)
{
    // Returns the IOError message, or an empty string when Create, every write and Close succeed.
    // 20 lines of 50 x plus LF come to 1020 bytes.
    try {
        auto out = fw::TextOutputStream::Create(fw::FolderItem::fromPath(path));
        for (int i = 0; i < 20; ++i)
            out->WriteLine(QString(50, u'x'));
        out->Close();
    } catch (const fw::IOError& error) {
        return error.message();
    }
    return {};
}

TEST(TextOutputStream, SmallFileOnAFullDiskThrowsAndKeepsTheOldFile)
{
    FullFileSystem disk;
    // Without a mountable small file system the test is skipped, not failed.
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    // The old file is written before the disk is filled, so only the replacement lacks space.
    ASSERT_TRUE(disk.write(QStringLiteral("Pictavo.prefs"), QByteArray(1000, 'o')));
    disk.fill();
    const QString message = writeSmallFile(disk.file(QStringLiteral("Pictavo.prefs")));
    // The message names the file and gives the system text for ENOSPC.
    EXPECT_TRUE(message.contains(disk.file(QStringLiteral("Pictavo.prefs")))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
    EXPECT_EQ(fileBytes(disk.file(QStringLiteral("Pictavo.prefs"))), QByteArray(1000, 'o'));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"Pictavo.prefs"});
}

TEST(TextOutputStream, SmallFileOverAFileSizeLimitThrowsAndKeepsTheOldFile)
{
    TempFolder temp;
    const QString path = temp.write(QStringLiteral("Pictavo.prefs"), "old\n");
    QString message;
    {
        // The limit lasts only for this block: 512 bytes is under the 1020 to be written. It is
        // lifted before the final retry.
        FileSizeLimit limit(512);
        message = writeSmallFile(path);
    }
    // The system text for EFBIG.
    EXPECT_TRUE(message.contains(QStringLiteral("File too large"))) << message.toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("old\n"));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pictavo.prefs"});
    EXPECT_EQ(writeSmallFile(path), QString()); // without the limit the same write succeeds
}

// A link to something that is no file is replaced by the file; what it names is left alone.
TEST(TextOutputStream, ReplacesALinkToAPipeAndLeavesThePipe)
{
    TempFolder temp;
    const QString pipe = temp.file(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString path = temp.file(QStringLiteral("Pictavo.prefs"));
    // A symbolic link at the target path points at the FIFO.
    ASSERT_TRUE(QFile::link(pipe, path));
    EXPECT_EQ(writeSmallFile(path), QString());
    // The link itself was replaced by a regular file of 20 × 51 = 1020 bytes.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(fileBytes(path).size(), 20 * 51);
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &status), 0);
    // The FIFO is still there and is still a FIFO.
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(TextInputStream, AcceptsCrLfAndCrlf)
{
    TempFolder temp;
    EXPECT_EQ(readLines(temp.write(QStringLiteral("lf"), "a\nb\n\nc\n")), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(readLines(temp.write(QStringLiteral("cr"), "a\rb\r\rc\r")), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(readLines(temp.write(QStringLiteral("crlf"), "a\r\nb\r\n\r\nc\r\n")), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(readLines(temp.write(QStringLiteral("mixed"), "a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    // LF followed by CR counts as two line ends, giving an empty line in between, unlike CRLF.
    EXPECT_EQ(readLines(temp.write(QStringLiteral("lfcr"), "a\n\rb")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(readLines(temp.write(QStringLiteral("empty"), "")), QStringList{});
    EXPECT_EQ(readLines(temp.write(QStringLiteral("one"), "x")), QStringList{"x"});
    // The UTF-8 byte order mark is dropped from the first line.
    EXPECT_EQ(readLines(temp.write(QStringLiteral("bom"), "\xEF\xBB\xBF// first\nsecond")),
              (QStringList{"// first", "second"}));
    EXPECT_EQ(readLines(temp.write(QStringLiteral("utf8"), "caf\xc3\xa9\t\xe2\x86\x92")),
              QStringList{QStringLiteral("caf\u00e9\t\u2192")});
}

TEST(TextInputStream, CrlfAcrossTheReadBuffer)
{
    TempFolder temp;
    // Put a CR at every position around the 64 KiB chunk boundary.
    for (int length : {65534, 65535, 65536, 65537}) {
        QByteArray bytes(length, 'x');
        bytes += "\r\nnext\r\n";
        const auto lines = readLines(temp.write(QStringLiteral("long%1").arg(length), bytes));
        ASSERT_EQ(lines.size(), 2) << length;
        EXPECT_EQ(lines[0].size(), length);
        EXPECT_EQ(lines[1], QStringLiteral("next"));
    }
    QByteArray many;
    for (int i = 0; i < 50000; ++i)
        many += QByteArray::number(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
    const auto lines = readLines(temp.write(QStringLiteral("many"), many));
    ASSERT_EQ(lines.size(), 50000);
    // Every 997th line is sampled to check that no line end was lost or doubled.
    for (int i = 0; i < 50000; i += 997)
        EXPECT_EQ(lines[i], QString::number(i));
}

TEST(TextInputStream, PastTheEndReadsEmpty)
{
    TempFolder temp;
    auto in = fw::TextInputStream::Open(fw::FolderItem::fromPath(temp.write(QStringLiteral("short"), "1\n2\n")));
    EXPECT_FALSE(in->EndOfFile());
    EXPECT_EQ(in->ReadLine(), QStringLiteral("1"));
    EXPECT_EQ(in->ReadLine(), QStringLiteral("2"));
    EXPECT_TRUE(in->EndOfFile());
    // Past the end, and after Close, ReadLine returns a null string instead of throwing.
    EXPECT_EQ(in->ReadLine(), QString());
    EXPECT_EQ(in->ReadLine(), QString());
    in->Close();
    EXPECT_EQ(in->ReadLine(), QString());
}

TEST(TextInputStream, ReadAllGivesTheRest)
{
    TempFolder temp;
    auto in = fw::TextInputStream::Open(fw::FolderItem::fromPath(temp.write(QStringLiteral("f"), "head\r\nbody\rtail")));
    EXPECT_EQ(in->ReadLine(), QStringLiteral("head"));
    // ReadAll returns the rest unchanged: the bare CR stays in the text.
    EXPECT_EQ(in->ReadAll(), QStringLiteral("body\rtail"));
    EXPECT_TRUE(in->EndOfFile());
}

TEST(TextInputStream, BinaryAndInvalidBytesDoNotCrash)
{
    TempFolder temp;
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    // Bytes 128 to 255 alone are invalid UTF-8. They must not stop reading or change where lines
    // end.
    const auto lines = readLines(temp.write(QStringLiteral("bin"), bytes + bytes));
    EXPECT_EQ(lines.size(), 5); // LF (10) and CR (13) end lines: ... 10 | 11 12 13 | 14 ... 10 | ... 13 | rest
}

TEST(TextInputStream, OpenFailuresThrow)
{
    TempFolder temp;
    // A missing file, a folder and an empty path throw IOError; a null item throws NilObjectError
    // instead.
    EXPECT_THROW(fw::TextInputStream::Open(fw::FolderItem::fromPath(temp.file(QStringLiteral("missing")))),
                 fw::IOError);
    EXPECT_THROW(fw::TextInputStream::Open(fw::FolderItem::fromPath(temp.path())), fw::IOError);
    EXPECT_THROW(fw::TextInputStream::Open(fw::FolderItem::fromPath(QString())), fw::IOError);
    EXPECT_THROW(fw::TextInputStream::Open(nullptr), fw::NilObjectError);
}

// Only a regular file is read: a named pipe would block the open until a writer comes, a device may never
// end. Both throw at once, as does a file over the size limit.
TEST(TextInputStream, RefusesAnythingButARegularFileAndFilesOverTheLimit)
{
    TempFolder temp;
    const QString pipe = temp.file(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = temp.file(QStringLiteral("zero"));
    // The link is followed: what it names, a character device, is refused, not the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& path : {pipe, zero}) {
        SCOPED_TRACE(path.toStdString());
        try {
            fw::TextInputStream::Open(fw::FolderItem::fromPath(path));
            ADD_FAILURE() << "opened";
        } catch (const fw::IOError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("not a regular file"))) << error.what();
        }
    }

    const QString atLimit = temp.write(QStringLiteral("at"), QByteArray(100, 'a'));
    // The second argument is a byte limit; a file of exactly 100 bytes is accepted.
    auto in = fw::TextInputStream::Open(fw::FolderItem::fromPath(atLimit), 100);
    EXPECT_EQ(in->ReadAll(), QString(100, u'a'));
    EXPECT_THROW(fw::TextInputStream::Open(fw::FolderItem::fromPath(temp.write(QStringLiteral("over"), QByteArray(101, 'a'))),
                                           100),
                 fw::IOError);
    // A file that grows past the limit after it was opened.
    const QString growing = temp.write(QStringLiteral("growing"), "line\n");
    // The file holds 5 bytes when opened, under the limit.
    auto reader = fw::TextInputStream::Open(fw::FolderItem::fromPath(growing), 100);
    QFile appender(growing);
    ASSERT_TRUE(appender.open(QIODevice::Append));
    appender.write(QByteArray(200, 'b'));
    appender.close();
    // The file now holds 205 bytes, so ReadAll must check the limit while reading, not only at
    // Open.
    EXPECT_THROW(reader->ReadAll(), fw::IOError);
}

} // namespace
