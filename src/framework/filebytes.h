#pragma once

#include <QByteArray>
#include <optional>
#include <sys/stat.h>

class QFile;

namespace fw {

// What tells whether an open file changed: its size, and the times of its last write and of its last
// change. None for a file without a handle of the system (one among the application's resources, which
// does not change).
struct FileStamp {
    off_t size = -1;
    timespec written{}, changed{};

    bool operator==(const FileStamp& other) const;
};
std::optional<FileStamp> stampOf(const QFile& file);

// The whole content of an open file, read into memory in one go. User files are read, never mapped: a
// file that another program cuts short while it is mapped kills the process at the first page that is
// gone. None when the file holds more than `limit` bytes, cannot be read, or kept changing while it was
// read (its size or times differed after the read, a few times over): a mix of two versions is no file.
// Reads from the file's start; its position afterwards is unspecified.
std::optional<QByteArray> readFileBytes(QFile& file, qint64 limit);
// The same into `bytes`, whose memory serves again when it is large enough (memory that held the last
// file costs no page faults); false for none, leaving `bytes` unspecified.
bool readFileBytesInto(QFile& file, qint64 limit, QByteArray& bytes);

} // namespace fw
