/*
 * Stores a file's four-character type and creator codes as two extended attributes in the user
 * namespace, and reads them back. Reading answers an empty text for an attribute the file lacks.
 * Writing checks both codes and that the path is a regular file before touching anything, writes
 * the type and then the creator, and when the creator write fails it puts the earlier type back,
 * so the two stay in step. Failures become an IOError with the reason in words.
 */
#include "framework/xattr.h"

#include "framework/errors.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace fw {

namespace {

constexpr const char* typeAttribute = "user.pictavo.mactype";
constexpr const char* creatorAttribute = "user.pictavo.maccreator";

QString reason(int error)
{
    // Common errno values map to plain words; any other value falls back to the C library's
    // message.
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("the file is locked or you have no permission to change it");
    case EROFS:
        return QStringLiteral("the file lies on a read-only volume");
    case ENOTSUP:
        return QStringLiteral("its volume does not keep extended attributes");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the file no longer exists");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("there is no room left on its volume");
    default:
        return QString::fromLocal8Bit(strerror(error));
    }
}

// The attribute's value, or none when the file does not keep it.
std::optional<QByteArray> readAttribute(const QByteArray& path, const char* name)
{
    for (;;) {
        // A null buffer asks for the size only.
        const ssize_t size = getxattr(path.constData(), name, nullptr, 0);
        if (size < 0)
            return std::nullopt;
        // A present but empty attribute answers an empty value, not none.
        QByteArray value(static_cast<qsizetype>(size), '\0');
        const ssize_t read = getxattr(path.constData(), name, value.data(), value.size());
        if (read >= 0) {
            value.truncate(static_cast<qsizetype>(read));
            return value;
        }
        if (errno != ERANGE) // a value that grew meanwhile is asked for again
            return std::nullopt;
    }
}

QByteArray code(const QString& text)
{
    // toLatin1 gives one byte per character, so this counts characters: "JPEG" passes and "JPG"
    // throws.
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() != 4)
        throw IOError(QStringLiteral("\"%1\" is not a four-character code.").arg(text));
    return bytes;
}

} // namespace

ClassicCodes classicCodes(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    return {QString::fromLatin1(readAttribute(native, typeAttribute).value_or(QByteArray())),
            QString::fromLatin1(readAttribute(native, creatorAttribute).value_or(QByteArray()))};
}

void setClassicCodes(const QString& path, const ClassicCodes& codes)
{
    // Both codes are checked first, so a bad code leaves the file unchanged.
    const QByteArray type = code(codes.type);
    const QByteArray creator = code(codes.creator);
    const QByteArray native = QFile::encodeName(path);
    const auto fail = [&](int error) { throw IOError(QStringLiteral("%1: %2").arg(path, reason(error))); };

    struct stat info {};
    // stat follows symbolic links, so the type check applies to the target.
    if (stat(native.constData(), &info) != 0)
        fail(errno);
    if (!S_ISREG(info.st_mode))
        throw IOError(QStringLiteral("%1: it is not a file").arg(path));

    // The earlier type is read before it is overwritten, so it can be put back.
    const std::optional<QByteArray> oldType = readAttribute(native, typeAttribute);
    if (setxattr(native.constData(), typeAttribute, type.constData(), type.size(), 0) != 0)
        fail(errno);
    if (setxattr(native.constData(), creatorAttribute, creator.constData(), creator.size(), 0) != 0) {
        // errno is saved before the restoring calls can overwrite it.
        const int error = errno;
        // Leave no file with a type but without its creator.
        if (oldType)
            setxattr(native.constData(), typeAttribute, oldType->constData(), oldType->size(), 0);
        else
            removexattr(native.constData(), typeAttribute);
        fail(error);
    }
}

} // namespace fw
