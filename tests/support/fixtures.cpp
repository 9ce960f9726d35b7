/*
 * Implements TempFolder's writers. Each one creates the parent folders first and throws
 * std::runtime_error when anything fails, so a test stops instead of running on a missing fixture.
 */
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder");
}

QString TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    // A short write counts as a failure, not just an open that fails.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a fixture file");
    return path;
}

QString TempFolder::writePicture(const QString& name, QSize size, const char* format, QColor colour) const
{
    // RGB32 has no alpha channel, so the picture is opaque. A lossy format such as JPEG may store
    // colours that differ slightly from the fill.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format))
        throw std::runtime_error("cannot write a fixture picture");
    return path;
}

QString TempFolder::makeFolder(const QString& name) const
{
    const QString path = file(name);
    QDir().mkpath(path);
    return path;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, which looks the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testing_support
