#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace fw {

// A file type description: a name by which windows and dialogs refer to a kind of file, the file
// name extensions that make it, and the classic type and creator codes.
class FileType {
public:
    QString Name;
    QString Extensions; // separated by ";", as a rule with a leading dot
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = false;
    QString ConformsTo;

    QStringList extensionList() const; // lower case, each with one leading dot
};
using FileTypePtr = std::shared_ptr<FileType>;

// The descriptions registered with the platform. A name may be registered more than once; matching
// by name considers every registration of it.
class FileTypeRegistry {
public:
    static void Register(const FileTypePtr& type);
    static const std::vector<FileTypePtr>& registered();
    static void clearForTesting();

    // Whether the item at the path is of one of the named types ("special/any" admits every file and
    // folder, "special/folder" admits folders; other types admit files by extension, case ignored).
    // `typeNames` holds one or several names separated by ";".
    static bool matches(const QString& typeNames, const QString& path);
    // The extensions of every registration of the named types.
    static QStringList extensionsOf(const QString& typeNames);
};

} // namespace fw
