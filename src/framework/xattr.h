#pragma once

#include <QString>

namespace fw {

// The classic four-character type and creator codes of a file. Linux keeps no such codes, so they are
// stored as two user extended attributes of the file; they travel with it through copies that keep
// extended attributes, and the file's bytes and modification time are never touched.
struct ClassicCodes {
    QString type;
    QString creator;
};

// The codes kept on the file at the path; a code it does not keep is an empty text.
ClassicCodes classicCodes(const QString& path);

// Stores both codes on the file at the path. A symbolic link is followed, so a dropped link marks the
// file it points to. Either both codes are stored or the file keeps what it had: when they cannot be
// stored (not a regular file, no permission, a read-only or locked file, a file system without
// extended attributes, the file is gone) it throws IOError with the reason in words.
void setClassicCodes(const QString& path, const ClassicCodes& codes);

} // namespace fw
