#pragma once

#include <QColor>
#include <QDir>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A temporary folder for one test, removed when the test ends.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes bytes into a file of the folder (parent folders are made) and answers its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    // Writes a small picture of the given size and format ("JPEG", "PNG", ...) and answers its path.
    QString writePicture(const QString& name, QSize size, const char* format = "JPEG",
                         QColor colour = QColor(200, 60, 40)) const;
    QString makeFolder(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

} // namespace testing_support
