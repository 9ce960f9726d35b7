/*
 * Reads a whole open file into memory and checks that the read was consistent. Before and after
 * each read it compares a FileStamp taken with fstat: size plus write and change times, to the
 * nanosecond. If the stamps differ or the byte count does not match, it retries, up to three
 * attempts. Files without a system handle, which are application resources, skip the stamp check
 * and are read with readAll.
 */
#include "framework/filebytes.h"

#include <QFile>

namespace fw {

bool FileStamp::operator==(const FileStamp& other) const
{
    return size == other.size && written.tv_sec == other.written.tv_sec && written.tv_nsec == other.written.tv_nsec
        && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

std::optional<FileStamp> stampOf(const QFile& file)
{
    struct stat status {};
    // A negative handle means the QFile has no descriptor, as for a resource, so no stamp exists.
    if (file.handle() < 0 || ::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    return FileStamp{status.st_size, status.st_mtim, status.st_ctim};
}

namespace {

// Reads `size` bytes from the start into `bytes`; false when the file holds fewer or more.
bool readExactly(QFile& file, qint64 size, QByteArray& bytes)
{
    if (!file.seek(0))
        return false;
    // Resizing reuses the array's existing capacity when it is large enough.
    bytes.resize(qsizetype(size));
    qint64 got = 0;
    while (got < size) {
        const qint64 read = file.read(bytes.data() + got, size - got);
        // Zero or a negative count means the file is shorter than its stamp said, or the read
        // failed.
        if (read <= 0)
            return false;
        got += read;
    }
    // One more byte must read as end of file, which proves the file did not grow past the stamped
    // size.
    char more = 0;
    return file.read(&more, 1) == 0;
}

} // namespace

bool readFileBytesInto(QFile& file, qint64 limit, QByteArray& bytes)
{
    if (file.handle() < 0) { // among the application's resources, which do not change
        if (file.size() > limit || !file.seek(0))
            return false;
        bytes = file.readAll();
        return true;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<FileStamp> before = stampOf(file);
        // The limit is checked again on every attempt, because the size may change between
        // attempts.
        if (!before || before->size > limit)
            return false;
        // The read counts only if the stamp after it equals the stamp before it, so a write during
        // the read forces another attempt.
        if (readExactly(file, qint64(before->size), bytes) && stampOf(file) == before)
            return true;
    }
    return false;
}

std::optional<QByteArray> readFileBytes(QFile& file, qint64 limit)
{
    QByteArray bytes;
    if (!readFileBytesInto(file, limit, bytes))
        return std::nullopt;
    return bytes;
}

} // namespace fw
