#pragma once

#include <QByteArray>
#include <optional>

class QFile;

namespace fw {

// The whole content of an open file, read into memory in one go. User files are read, never mapped: a
// file that another program cuts short while it is mapped kills the process at the first page that is
// gone. None when the file holds more than `limit` bytes, cannot be read, or kept changing while it was
// read (its size or times differed after the read, a few times over): a mix of two versions is no file.
// Reads from the file's start; its position afterwards is unspecified.
std::optional<QByteArray> readFileBytes(QFile& file, qint64 limit);

} // namespace fw
