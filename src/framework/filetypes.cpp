/*
 * Keeps a process-wide list of registered file type descriptions and answers which extensions a
 * set of type names covers and whether a path matches them. Type names are split on ";" and
 * compared exactly, case included, with FileType::Name. Every registration of a name contributes
 * its extensions. extensionList normalises the Extensions text to lower case with one leading dot.
 */
#include "framework/filetypes.h"

#include <QFileInfo>

namespace fw {

namespace {
std::vector<FileTypePtr>& table()
{
    static std::vector<FileTypePtr> types;
    return types;
}

const QString anyType = QStringLiteral("special/any");
const QString folderType = QStringLiteral("special/folder");
} // namespace

QStringList FileType::extensionList() const
{
    QStringList list;
    // For example, "TXT; .md;;" gives ".txt" and ".md". Empty parts and parts that are only spaces
    // are dropped.
    for (QString extension : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        extension = extension.trimmed().toLower();
        if (extension.isEmpty())
            continue;
        if (!extension.startsWith(QLatin1Char('.')))
            extension.prepend(QLatin1Char('.'));
        list << extension;
    }
    return list;
}

void FileTypeRegistry::Register(const FileTypePtr& type)
{
    // A null pointer is ignored, so every entry in the table can be dereferenced.
    if (type)
        table().push_back(type);
}

const std::vector<FileTypePtr>& FileTypeRegistry::registered() { return table(); }

void FileTypeRegistry::clearForTesting() { table().clear(); }

QStringList FileTypeRegistry::extensionsOf(const QString& typeNames)
{
    const QStringList names = typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList extensions;
    // Extensions appear in registration order, and a duplicate is kept only at its first
    // occurrence.
    for (const FileTypePtr& type : table())
        if (names.contains(type->Name))
            for (const QString& extension : type->extensionList())
                if (!extensions.contains(extension))
                    extensions << extension;
    return extensions;
}

bool FileTypeRegistry::matches(const QString& typeNames, const QString& path)
{
    const QStringList names = typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QFileInfo info(path);
    // "special/any" is checked before anything else, so it admits even a path where nothing
    // exists.
    if (names.contains(anyType))
        return true;
    // Folders are never matched by extension; only "special/folder" admits them.
    if (info.isDir())
        return names.contains(folderType);
    const QString name = info.fileName().toLower();
    for (const QString& extension : extensionsOf(typeNames))
        if (name.endsWith(extension) && name.size() > extension.size())
            return true;
    return false;
}

} // namespace fw
