/*
 * Tests fw::writeWholeFile and fw::StagedFile. Bytes are first staged in a second entry in the
 * target's folder and reach the path only on commit. A failure throws fw::IOError whose message
 * names the path and ends with the system's cause, while the old file keeps its bytes and no
 * staged entry is left behind. FullFileSystem and FileSizeLimit cause real write failures, and the
 * AtTarget rule decides whether a symbolic link at the path is replaced or written through.
 */
#include "framework/errors.h"
#include "framework/savefile.h"
#include "support/fixtures.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testing_support::FileSizeLimit;
using testing_support::fileBytes;
using testing_support::FullFileSystem;
using testing_support::TempFolder;

// Hidden and system entries are listed too, so a leftover hidden staging file would break the
// equality checks below; "." and ".." are left out.
QStringList entries(const QString& folder) { return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }

// The message of the write's failure; empty when it succeeded.
QString failureOf(const QString& path, const QByteArray& bytes, fw::AtTarget rule = fw::AtTarget::ReplaceLink)
{
    // Only IOError is caught, so any other exception escapes and fails the test instead of turning
    // into a message.
    try {
        fw::writeWholeFile(path, bytes, rule);
    } catch (const fw::IOError& error) {
        return error.message();
    }
    return {};
}

// The same size always gives the same bytes, so comparing a file against payload(size) checks its
// content byte by byte; Qt::Uninitialized skips clearing, since the loop sets every byte.
QByteArray payload(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

// A thumbnail (below Qt's write buffer), a slide and a large file: each fails with the system's cause and
// the old file keeps its bytes, with no temporary file left beside it.
TEST(StagedFile, AFullDiskFailsWithItsCauseAndKeepsTheOldFile)
{
    // The fixture cannot mount its file system everywhere, so the test is skipped rather than
    // failed there.
    FullFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    const QByteArray old = payload(3000);
    ASSERT_TRUE(disk.write(QStringLiteral("picture.jpg"), old));
    // The old file is written before the disk is filled, so only the new writes run out of space.
    disk.fill();
    // All three sizes run against the same full disk, so each one also checks that the failure
    // before it left nothing behind.
    for (const qsizetype size : {qsizetype(7000), qsizetype(180000), qsizetype(3000000)}) {
        SCOPED_TRACE(size);
        const QString message = failureOf(disk.file(QStringLiteral("picture.jpg")), payload(size));
        EXPECT_TRUE(message.contains(disk.file(QStringLiteral("picture.jpg")))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral(": No space left on device"))) << message.toStdString();
        EXPECT_EQ(fileBytes(disk.file(QStringLiteral("picture.jpg"))), old);
        // The ".filler" entry comes from the fixture's fill; apart from it, only the untouched
        // picture may remain.
        EXPECT_EQ(entries(disk.path()), (QStringList{".filler", "picture.jpg"}));
    }
}

TEST(StagedFile, AFileSizeLimitFailsWithItsCause)
{
    TempFolder temp;
    const QString path = temp.write(QStringLiteral("page.html"), "old");
    QString message;
    {
        // The limit lasts only for this block; 200000 bytes exceed 64 KiB, and the same write
        // succeeding afterwards shows that the limit alone caused the failure.
        FileSizeLimit limit(64 * 1024);
        message = failureOf(path, payload(200000));
    }
    EXPECT_TRUE(message.endsWith(QStringLiteral(": File too large"))) << message.toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    EXPECT_EQ(entries(temp.path()), QStringList{"page.html"});
    EXPECT_EQ(failureOf(path, payload(200000)), QString());
    EXPECT_EQ(fileBytes(path), payload(200000));
}

// What stands at the path under each rule: which file ends up with the bytes, and what a link named stays.
TEST(StagedFile, ALinkAtThePathIsReplacedOrFollowedByTheRule)
{
    // Each row names what the link at the path points to and whether the write leaves a plain file
    // there (linkReplaced) or writes through the link.
    const struct {
        // A "dangling" link points to "gone", which is never created.
        const char* linkTo; // "file", "pipe", "null", "dangling", or none for a plain file
        fw::AtTarget rule;
        // FollowLinkToFile keeps the link only when it reaches a regular file; a pipe or /dev/null
        // is replaced even under that rule.
        bool linkReplaced;
    } cases[] = {
        {"file", fw::AtTarget::ReplaceLink, true},      {"pipe", fw::AtTarget::ReplaceLink, true},
        {"null", fw::AtTarget::ReplaceLink, true},      {"dangling", fw::AtTarget::ReplaceLink, true},
        {"file", fw::AtTarget::FollowLinkToFile, false}, {"pipe", fw::AtTarget::FollowLinkToFile, true},
        {"null", fw::AtTarget::FollowLinkToFile, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.linkTo) + (c.rule == fw::AtTarget::ReplaceLink ? " replaced" : " followed"));
        TempFolder temp;
        const QString elsewhere = temp.write(QStringLiteral("elsewhere/photo.jpg"), "someone else's");
        const QString pipe = temp.file(QStringLiteral("elsewhere/pipe"));
        // The named pipe sits beside the other file and must still be a pipe after the write.
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString linked = QString::fromLatin1(c.linkTo) == QLatin1String("file") ? elsewhere
                               : QString::fromLatin1(c.linkTo) == QLatin1String("pipe") ? pipe
                               : QString::fromLatin1(c.linkTo) == QLatin1String("null") ? QStringLiteral("/dev/null")
                                                                                         : temp.file(QStringLiteral("gone"));
        const QString path = temp.file(QStringLiteral("gallery/thumb.jpg"));
        ASSERT_TRUE(QDir().mkpath(temp.file(QStringLiteral("gallery"))));
        ASSERT_TRUE(QFile::link(linked, path));

        EXPECT_EQ(failureOf(path, payload(5000), c.rule), QString());
        EXPECT_EQ(QFileInfo(path).isSymLink(), !c.linkReplaced);
        // Read through a kept link or from the new plain file, the path always yields the new
        // bytes.
        EXPECT_EQ(fileBytes(path), payload(5000));
        // A replaced link must not have written into the file it pointed to.
        if (c.linkReplaced) {
            EXPECT_EQ(fileBytes(elsewhere), QByteArray("someone else's"));
        }
        // The pipe and /dev/null keep their types: replacing a link never touches the thing it
        // named.
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        ASSERT_EQ(stat("/dev/null", &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
        // Only the final name may remain in the target folder, with no staging entry.
        EXPECT_EQ(entries(temp.file(QStringLiteral("gallery"))), QStringList{"thumb.jpg"});
    }
}

TEST(StagedFile, OnlyACommitPutsTheFileInPlace)
{
    TempFolder temp;
    const QString path = temp.write(QStringLiteral("picture.jpg"), "old");
    // These permissions come back at the commit check below, so a commit carries the old file's
    // mode over to the new one.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    {
        // While uncommitted, the old bytes stay at the path and the staged entry sits beside them;
        // destroying the object without a commit removes that entry.
        fw::StagedFile dropped(path, payload(100000), fw::AtTarget::ReplaceLink);
        EXPECT_EQ(fileBytes(path), QByteArray("old"));
        EXPECT_EQ(entries(temp.path()).size(), 2);
    }
    EXPECT_EQ(entries(temp.path()), QStringList{"picture.jpg"});

    // Staged on one object, moved (as a worker hands it over) and committed by another.
    std::vector<fw::StagedFile> staged;
    staged.emplace_back(path, payload(100000), fw::AtTarget::ReplaceLink);
    fw::StagedFile taken = std::move(staged.front());
    // Once moved from, the object no longer owns the staged entry, so destroying it leaves the
    // entry to the new owner.
    staged.clear(); // the moved-from object removes nothing
    EXPECT_EQ(taken.target(), path);
    taken.commit();
    EXPECT_EQ(fileBytes(path), payload(100000));
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                            | QFileDevice::WriteUser | QFileDevice::ReadOther);
    // After a commit nothing is staged, so a second commit throws.
    EXPECT_THROW(taken.commit(), fw::IOError);
    EXPECT_EQ(entries(temp.path()), QStringList{"picture.jpg"});

    // Written piece by piece; a folder at the path cannot be replaced.
    fw::StagedFile pieces(temp.file(QStringLiteral("list.txt")), fw::AtTarget::FollowLinkToFile);
    pieces.write("one\n");
    pieces.write("two\n");
    pieces.commit();
    EXPECT_EQ(fileBytes(temp.file(QStringLiteral("list.txt"))), QByteArray("one\ntwo\n"));
    // Writing after the commit throws just as a second commit does.
    EXPECT_THROW(pieces.write("late"), fw::IOError);
    temp.makeFolder(QStringLiteral("folder"));
    // The write must fail and leave the folder standing.
    EXPECT_FALSE(failureOf(temp.file(QStringLiteral("folder")), "x").isEmpty());
    EXPECT_TRUE(QFileInfo(temp.file(QStringLiteral("folder"))).isDir());
    EXPECT_EQ(entries(temp.path()), (QStringList{"folder", "list.txt", "picture.jpg"}));
}

} // namespace
