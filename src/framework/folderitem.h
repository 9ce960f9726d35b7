#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace fw {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

// A file-system item: a file or folder at a native path, which may or may not exist. Items are shared and
// cheap; the queries look at the file system each time, except the folder listing (Count, Item), which is
// read once on first use and kept until Refresh.
class FolderItem {
public:
    // An item for any path, existing or not. A relative path is made absolute against the current folder;
    // the native path has no trailing "/" (except the root "/"). An empty path gives an item that never
    // exists (NativePath "" and Name ""), so that a path read from a file never yields none.
    static FolderItemPtr fromPath(const QString& nativePath);

    QString Name() const;       // the last path component, with its extension
    QString NativePath() const; // the absolute path
    bool Exists() const;        // something is at the path (a broken symbolic link does not count)
    bool Directory() const;     // a folder is at the path

    // The item named `name` inside this folder (existing or not).
    FolderItemPtr Child(const QString& name) const;
    // The folder that holds this item; none for the root and for the empty item.
    FolderItemPtr Parent() const;

    // The folder's entries, counted from 1: sorted by name ignoring case (ties by exact name), hidden entries
    // included, "." and ".." excluded. Count is 0 for a file or a missing item. The folder is listed once,
    // on the first call, and the listing is kept; Refresh drops it.
    int Count() const;
    FolderItemPtr Item(int index) const; // throws OutOfBoundsError outside 1..Count()
    void Refresh() const;

    // The classic type text: "fold" for a folder, "TEXT" for a file whose content type is text (its MIME
    // type inherits text/plain), "" otherwise and for a missing item.
    QString Type() const;

    // Makes this folder and any missing parent folders; a folder that exists already is fine. Throws
    // IOError with the system's cause when it cannot (a file of that name, no permission, a read-only file
    // system); the cause is kept for folderCreationFailure until the folder is made.
    void CreateAsFolder() const;

    // Opens the item with the system's default application (no shell involved). Answers false when the
    // item does not exist or the system refused.
    bool Launch() const;

    // Removes a file or an empty folder. Throws IOError when it cannot; a missing item is no error.
    void Delete() const;

private:
    explicit FolderItem(QString absolutePath);
    QString path_;
    mutable std::optional<QStringList> entries_;
};

// Why this process could not make the folder at the path, or the nearest folder above it that it tried to
// make, in words such as "the folder "/a/b" could not be made: Read-only file system"; empty when no such
// attempt failed or the folder exists now.
QString folderCreationFailure(const QString& path);

// Tests replace what Launch does: the handler gets the native path and answers whether it was opened.
// An empty handler restores QDesktopServices.
using LaunchHandler = std::function<bool(const QString& nativePath)>;
void setLaunchHandlerForTesting(LaunchHandler handler);

namespace SpecialFolder {
// The user's configuration folder (XDG, usually ~/.config). It may not exist yet: writers make it.
FolderItemPtr Preferences();
// The user's desktop and documents folders, or the home folder when the platform's folder does not exist.
FolderItemPtr Desktop();
FolderItemPtr Documents();
} // namespace SpecialFolder

} // namespace fw
