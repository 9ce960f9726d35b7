/*
 * Tests the JPEG repair window: its fixed layout, how a drop of mixed paths marks only the JPEG
 * files with the type and creator codes read back through fw::classicCodes, how files that cannot
 * take the codes are reported, and that the menu command reuses one window. Helpers snapshot a
 * file's bytes and nanosecond modification time before and after a drop, so a test can prove that
 * marking leaves both unchanged. Messages the window puts up are read back from scriptedDialogs(),
 * and every test runs under the WindowTest fixture.
 */
#include "framework/xattr.h"
#include "support/app_fixture.h"
#include "support/window_test.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"
#include "windows/fixjpegs.h"

#include <QApplication>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::scriptedDialogs;
using testing_support::TempFolder;

// The whole success text for two files, with carriage returns as line breaks, so a test checks the
// message with one equality.
const QString fixedTwo = QStringLiteral("JPEG repair\r\r2 JPEG file(s) dropped and fixed!\rThe MacType was set to "
                                        "'JPEG' and the MacCreator ID to 'prvw' (Preview.app).");

// What a file is: its bytes and its modification time to the nanosecond.
struct FileState {
    QByteArray bytes;
    // Zero-initialised, so a file whose stat fails still yields a defined, comparable value.
    timespec modified{};
    bool operator==(const FileState& other) const
    {
        // timespec has no operator==, so seconds and nanoseconds are compared one by one; a
        // rewrite within the same second still shows up in tv_nsec.
        return bytes == other.bytes && modified.tv_sec == other.modified.tv_sec
               && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// A file that fails to open records a failure but still returns a state with empty bytes, so the
// comparison that follows fails as well.
FileState stateOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // The stat result is not checked; on failure info keeps the zeros from its braces.
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return {file.readAll(), info.st_mtim};
}

// Both codes must match; a file with only one of them set counts as neither marked nor unmarked,
// which is how the tests catch a half-marked file.
bool marked(const QString& path)
{
    const fw::ClassicCodes codes = fw::classicCodes(path);
    return codes.type == QStringLiteral("JPEG") && codes.creator == QStringLiteral("prvw");
}

// True only when both codes are empty.
bool unmarked(const QString& path)
{
    const fw::ClassicCodes codes = fw::classicCodes(path);
    return codes.type.isEmpty() && codes.creator.isEmpty();
}

// Makes a file that keeps no new extended attributes: read-only for a normal user, locked (immutable)
// for root, who may write read-only files. Answers false when neither can be done here.
bool lock(const QString& path, bool locked)
{
    const QByteArray native = QFile::encodeName(path);
    // A normal user: mode 0444 removes write permission and 0644 gives the owner write permission
    // back.
    if (geteuid() != 0)
        return ::chmod(native.constData(), locked ? 0444 : 0644) == 0;
    // Root writes through permission bits, so the immutable inode flag is set through ioctl
    // instead.
    const int fd = ::open(native.constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The current flags are read first so that only FS_IMMUTABLE_FL changes and every other flag
    // is written back as it was.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = locked ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // The && skips the set when the read failed; a failed set (no capability, or a filesystem
    // without the flag) also gives false, which the caller turns into a skip.
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    // The descriptor is closed on every path after a successful open.
    return done;
}

class FixJPEGs : public testing_support::WindowTest {};

} // namespace

TEST_F(FixJPEGs, TheWindowIsLaidOutAsDrawn)
{
    FixJPEGsClass* w = fixJPEGs.get();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pictavo - JPEG repair"));
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(568, 296));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // This window keeps a minimise button; only maximising is refused.
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Only the JPEG MIME type is offered for drops.
    EXPECT_EQ(w->acceptedFileTypes(), QStringList{QStringLiteral("image/jpeg")});

    // Controls and their expected texts are two parallel arrays matched by index, so a new control
    // needs an entry at the same position in texts; the image controls pair with empty strings.
    const struct {
        QWidget* control;
        QRect bounds;
        QString text;
    } controls[] = {
        {w->GroupBox1, {20, 20, 528, 220}, w->GroupBox1->title()},
        {w->StaticText1, {221, 95, 300, 47}, w->StaticText1->Text()},
        {w->StaticText2, {221, 68, 318, 21}, w->StaticText2->Text()},
        {w->StaticText3, {221, 168, 300, 66}, w->StaticText3->Text()},
        {w->Rectangle1, {53, 68, 140, 140}, {}},
        {w->Canvas1, {60, 74, 128, 128}, {}},
        {w->StaticText4, {221, 136, 318, 20}, w->StaticText4->Text()},
        {w->PushButton1, {219, 258, 131, 20}, w->PushButton1->Caption()},
        {w->StaticText5, {115, 17, 419, 20}, w->StaticText5->Text()},
    };
    const QString texts[] = {
        QStringLiteral("JPEG repair"),
        QStringLiteral("To fix type and creator, drag and drop the JPEG files onto this window."),
        QStringLiteral("Pictavo will refuse some JPEGs files?"),
        QStringLiteral("JPEG image files transferred from digital cameras or cell phones may not be recognized by "
                       "Pictavo, if this happens it's because the MacType and MacCreator ID are not set correctly. "),
        {},
        {},
        QStringLiteral("Make sure the files have the extension .jpg or .jpeg"),
        QStringLiteral("Close"),
        QStringLiteral("(set the correct Mac type to 'JPEG' and creator to 'prvw')"),
    };
    for (size_t i = 0; i < std::size(controls); ++i) {
        SCOPED_TRACE(controls[i].control->objectName().toStdString());
        EXPECT_EQ(controls[i].control->geometry(), controls[i].bounds);
        EXPECT_EQ(controls[i].text, texts[i]);
    }
    EXPECT_NE(w->Canvas1->Backdrop(), nullptr);
    EXPECT_TRUE(w->PushButton1->isDefault());
}

// Only the dropped JPEG files are marked and counted; a PNG, a folder and a folder named like a JPEG
// are left alone. No marked file changes its bytes or modification time.
TEST_F(FixJPEGs, AMixedDropMarksExactlyTheJPEGs)
{
    TempFolder dir;
    const QString jpegs[] = {dir.writePicture(QStringLiteral("a.jpg"), {20, 10}),
                             dir.writePicture(QStringLiteral("B.JPG"), {10, 20})};
    const QString others[] = {dir.writePicture(QStringLiteral("c.png"), {10, 10}, "PNG"),
                              dir.makeFolder(QStringLiteral("holiday")),
                              dir.makeFolder(QStringLiteral("album.jpg"))};
    // Snapshots taken before the drop, to compare with afterwards.
    const FileState before[] = {stateOf(jpegs[0]), stateOf(jpegs[1])};

    FixJPEGsClass* w = fixJPEGs.get();
    // The non-JPEG paths sit between the two JPEGs, so skipping them must not end the loop before
    // B.JPG.
    EXPECT_TRUE(w->dropPaths({jpegs[0], others[0], others[1], others[2], jpegs[1]}));

    // Exactly one message: the mixed drop reports the count of two and nothing else.
    EXPECT_EQ(scriptedDialogs().messageTexts(), QStringList{fixedTwo});
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(marked(jpegs[i])) << jpegs[i].toStdString();
        EXPECT_EQ(stateOf(jpegs[i]), before[i]) << jpegs[i].toStdString();
    }
    for (const QString& other : others)
        EXPECT_TRUE(unmarked(other)) << other.toStdString();

    // Marking again counts again; a drop with no JPEG never reaches the window.
    EXPECT_TRUE(w->dropPaths({jpegs[0], jpegs[1]}));
    // A drop of only non-JPEG paths returns false and adds no message, so the list holds exactly
    // two copies.
    EXPECT_FALSE(w->dropPaths({others[0], others[1], others[2]}));
    EXPECT_EQ(scriptedDialogs().messageTexts(), (QStringList{fixedTwo, fixedTwo}));
}

// A file that cannot keep the codes (locked, or gone since the drag began) is named in a second
// message and not counted; the files after it are still marked, and no file is left half-marked.
TEST_F(FixJPEGs, AFileThatCannotBeMarkedIsReportedAndNotCounted)
{
    TempFolder dir;
    const QString locked = dir.writePicture(QStringLiteral("locked.jpg"), {10, 10});
    // Only a path; nothing is written there, so the window meets a JPEG name with no file behind
    // it.
    const QString gone = dir.file(QStringLiteral("gone.jpeg"));
    const QString fine = dir.writePicture(QStringLiteral("fine.jpeg"), {10, 10});
    const QString link = dir.file(QStringLiteral("link.jpg"));
    const QString target = dir.writePicture(QStringLiteral("target.jpg"), {10, 10});
    // The link is made to point at target.jpg, so marking through it can be checked on the target.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    if (!lock(locked, true))
        GTEST_SKIP() << "cannot make a locked file here";
    // Taken after locking, so the later check proves that the failed attempt changed neither bytes
    // nor time.
    const FileState lockedBefore = stateOf(locked);

    // True because some files were still marked: fine.jpeg and the link.
    EXPECT_TRUE(fixJPEGs->dropPaths({locked, gone, fine, link}));
    // Unlocked at once, before any ASSERT can end the test early, so the temporary folder can be
    // removed.
    lock(locked, false);

    const QStringList messages = scriptedDialogs().messageTexts();
    ASSERT_EQ(messages.size(), 2);
    // The first message still counts two, the files that were fixed.
    EXPECT_EQ(messages[0], fixedTwo);
    // Split on carriage returns: five pieces, with the count line at index 2 and one line per
    // failed file after it, in drop order.
    const QStringList failure = messages[1].split(QChar(13));
    ASSERT_EQ(failure.size(), 5) << messages[1].toStdString();
    EXPECT_EQ(failure[2], QStringLiteral("2 JPEG file(s) could not be fixed:"));
    EXPECT_TRUE(failure[3].startsWith(locked + QStringLiteral(": "))) << failure[3].toStdString();
    EXPECT_TRUE(failure[4].startsWith(gone + QStringLiteral(": the file no longer exists")))
        << failure[4].toStdString();

    EXPECT_TRUE(unmarked(locked));
    EXPECT_EQ(stateOf(locked), lockedBefore);
    EXPECT_TRUE(marked(fine));
    // The codes land on the file the link points to.
    EXPECT_TRUE(marked(target)); // a link marks the file it points to
}

TEST_F(FixJPEGs, OneWindowThatReturnClosesAndEscapeDoesNot)
{
    FixJPEGsClass* first = fixJPEGs.get();
    testing_support::startedApp().runMenuHandler(QStringLiteral("FileJPEGrepair"));
    testing_support::startedApp().runMenuHandler(QStringLiteral("FileJPEGrepair"));
    // Two menu commands in a row still give back the first window.
    EXPECT_EQ(fixJPEGs.get(), first);

    testing_support::typeKey(first, Qt::Key_Escape);
    EXPECT_TRUE(fixJPEGs.exists());
    testing_support::typeKey(first, Qt::Key_Return);
    // Escape leaves the window open; Return presses the default Close button.
    EXPECT_FALSE(fixJPEGs.exists());
    // get() after a close makes a new window, so the accessor both finds and creates.
    EXPECT_NE(fixJPEGs.get(), nullptr); // a new window after the close
}
