#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace fw {

// What writing a file does with a symbolic link that stands at the file's path.
enum class AtTarget {
    // The link is followed and the file it names is replaced, as with a file the user keeps (the
    // preferences file, a gallery list). A link to something that is no file (a device, a named pipe) is
    // replaced itself, and what it names is never touched.
    FollowLinkToFile,
    // Whatever stands at the path is replaced, a link too; what a link names is never touched. For files
    // that belong to the program's own output (a gallery's pictures, pages and style sheet).
    ReplaceLink,
};

// The one way a whole file is written. The bytes go to a new temporary file beside the file that is put
// in place, are put on the disk and checked against their number; commit() then renames the temporary file
// over the target, so the target holds either its old content or the whole new one. Every failure throws
// IOError naming the target and the system's cause ("No space left on device", "File too large"), and
// removes the temporary file. A staged file dropped without commit() removes its temporary file, leaving
// the target as it was. Writing may happen on any thread; one object is used by one thread at a time.
// A new file gets the usual permissions (0666 less the umask), a replaced file keeps its own.
class StagedFile {
public:
    // Opens an empty temporary file for the target; write() adds to it.
    StagedFile(const QString& target, AtTarget rule);
    // Writes the bytes and puts them on the disk: only commit() is left to do.
    StagedFile(const QString& target, const QByteArray& bytes, AtTarget rule);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // Adds the bytes to the temporary file. Throws once the file is on the disk or committed.
    void write(const QByteArray& bytes);
    // Puts what was written on the disk, when that is still to do, and renames the temporary file over the
    // target. Throws when any of that fails (the target then keeps its old content), or when there is
    // nothing staged (committed already, or moved away).
    void commit();
    // The path as given.
    const QString& target() const { return target_; }

private:
    void sync();
    void discard() noexcept;
    [[noreturn]] void fail(const QString& cause);

    QString target_;
    QString finalPath_; // where the file is put: the target, or the file that a followed link names
    QString temporary_; // empty when nothing is staged
    int fd_ = -1;       // open until the written bytes are on the disk
    qint64 written_ = 0;
};

// A whole file written and put in place at once.
void writeWholeFile(const QString& target, const QByteArray& bytes, AtTarget rule);

// Commits a file written through QSaveFile only when every byte written reached the file: Qt's buffer is
// flushed and checked, the system is asked to put the data on the disk, and the file's size must be the
// number of bytes written. Otherwise the temporary file is discarded, the target keeps its old content, and
// the answer is false with the cause in `cause`. (QSaveFile::commit alone reports success when the bytes
// it still held could not be written, and then renames an empty or partial file over the target.)
bool commitWhole(QSaveFile& file, QString& cause);

} // namespace fw
