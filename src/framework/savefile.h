#pragma once

#include <QString>

class QSaveFile;

namespace fw {

// Commits a file written through QSaveFile only when every byte written reached the file: Qt's buffer is
// flushed and checked, the system is asked to put the data on the disk, and the file's size must be the
// number of bytes written. Otherwise the temporary file is discarded, the target keeps its old content, and
// the answer is false with the cause in `cause`. (QSaveFile::commit alone reports success when the bytes
// it still held could not be written, and then renames an empty or partial file over the target.)
bool commitWhole(QSaveFile& file, QString& cause);

} // namespace fw
