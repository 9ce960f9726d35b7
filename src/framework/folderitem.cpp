/*
 * FolderItem wraps a normalised absolute path and queries the file system on each call. The
 * exception is the folder listing, which Count fills once into the mutable entries_ and Item reads
 * until Refresh clears it. CreateAsFolder makes the missing folders from the top down and records
 * each failure cause in a mutex-guarded map keyed by path. folderCreationFailure later walks up
 * from a path to find the nearest recorded cause. Launch uses a test handler when one is set and
 * QDesktopServices otherwise. The SpecialFolder functions fall back to home-based paths when the
 * platform gives no usable location.
 */
#include "framework/folderitem.h"

#include "framework/errors.h"
#include "framework/savefile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace fw {

namespace {

LaunchHandler& launchHandler()
{
    static LaunchHandler handler;
    return handler;
}

// Why folders could not be made, by path, until they are made: a file written into one tells this cause.
struct CreationFailures {
    // Guards `causes`, which both CreateAsFolder and folderCreationFailure read and write.
    std::mutex mutex;
    std::map<QString, QString> causes;
};

CreationFailures& creationFailures()
{
    static CreationFailures failures;
    return failures;
}

QString normalised(const QString& nativePath)
{
    // An empty path stays empty, which keeps the empty item one that never exists.
    if (nativePath.isEmpty())
        return {};
    // cleanPath removes "." and ".." components and any trailing "/", so equal locations compare
    // equal as map keys.
    return QDir::cleanPath(QFileInfo(nativePath).absoluteFilePath());
}

FolderItemPtr standardFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    // A location that is unknown or is not a folder falls back to the home folder.
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return FolderItem::fromPath(path);
    return FolderItem::fromPath(QDir::homePath());
}

} // namespace

FolderItem::FolderItem(QString absolutePath) : path_(std::move(absolutePath)) {}

FolderItemPtr FolderItem::fromPath(const QString& nativePath)
{
    return FolderItemPtr(new FolderItem(normalised(nativePath)));
}

QString FolderItem::Name() const
{
    if (path_.isEmpty())
        return {};
    return QFileInfo(path_).fileName();
}

QString FolderItem::NativePath() const { return path_; }

bool FolderItem::Exists() const { return !path_.isEmpty() && QFileInfo::exists(path_); }

bool FolderItem::Directory() const { return !path_.isEmpty() && QFileInfo(path_).isDir(); }

FolderItemPtr FolderItem::Child(const QString& name) const
{
    if (path_.isEmpty())
        return fromPath(QString()); // the empty item has no children: its child never exists
    // The separator check avoids a doubled slash under the root: "/" with "etc" gives "/etc".
    return fromPath(path_ + (path_.endsWith(u'/') ? QString() : QStringLiteral("/")) + name);
}

FolderItemPtr FolderItem::Parent() const
{
    if (path_.isEmpty() || QFileInfo(path_).isRoot())
        return nullptr;
    return fromPath(QFileInfo(path_).absolutePath());
}

int FolderItem::Count() const
{
    if (!entries_) {
        QStringList names;
        if (Directory()) {
            names = QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::NoSort);
            // The case-sensitive comparison breaks ties among names equal ignoring case, so "A"
            // and "a" always sort in the same order ("A" first).
            std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
                const int byName = QString::compare(a, b, Qt::CaseInsensitive);
                return byName != 0 ? byName < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
            });
        }
        entries_ = std::move(names);
    }
    // Clamped so that a huge listing cannot overflow int.
    return static_cast<int>(std::min<qsizetype>(entries_->size(), std::numeric_limits<int>::max()));
}

FolderItemPtr FolderItem::Item(int index) const
{
    // The Count call fills entries_ first, so the at() below always has a listing to read. The
    // index is 1-based.
    if (index < 1 || index > Count())
        throw OutOfBoundsError(QStringLiteral("Item %1 is outside the folder's %2 items.").arg(index).arg(Count()));
    return Child(entries_->at(index - 1));
}

void FolderItem::Refresh() const { entries_.reset(); }

QString FolderItem::Type() const
{
    if (path_.isEmpty())
        return {};
    const QFileInfo info(path_);
    if (info.isDir())
        return QStringLiteral("fold");
    if (!info.isFile())
        return {};
    // Built once and reused across calls; mimeTypeForFile may look at both the name and the
    // content.
    static const QMimeDatabase database;
    if (database.mimeTypeForFile(info).inherits(QStringLiteral("text/plain")))
        return QStringLiteral("TEXT");
    return {};
}

void FolderItem::CreateAsFolder() const
{
    if (path_.isEmpty())
        throw IOError(QStringLiteral("A folder without a path cannot be made."));
    if (Directory())
        return;
    // Made from the top down, one level at a time, so that a failure comes with its own cause.
    QStringList missing;
    // The walk collects the path and each missing ancestor up to the first existing folder; when
    // parent equals at, the root has been reached. For example, with "/a" existing, "/a/b/c" gives
    // the list ["/a/b", "/a/b/c"].
    for (QString at = path_; !QFileInfo(at).isDir();) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    int error = 0;
    for (const QString& folder : missing) {
        // EEXIST is tolerated because another process may have made the same folder in the
        // meantime.
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST) {
            error = errno;
            break;
        }
    }
    // Every mkdir succeeded or hit EEXIST, yet no folder is there, so something other than a
    // folder occupies the path.
    if (error == 0 && !Directory())
        error = EEXIST; // a file of that name
    {
        CreationFailures& failures = creationFailures();
        const std::lock_guard lock(failures.mutex);
        // A success erases any earlier cause for this path, so folderCreationFailure stops
        // reporting it.
        if (error != 0)
            failures.causes[path_] = systemErrorText(error);
        else
            failures.causes.erase(path_);
    }
    if (error != 0)
        throw IOError(QStringLiteral("The folder \"%1\" could not be made: %2").arg(path_, systemErrorText(error)));
    // Drops any listing taken while the folder did not exist.
    Refresh();
}

QString folderCreationFailure(const QString& path)
{
    CreationFailures& failures = creationFailures();
    const std::lock_guard lock(failures.mutex);
    // The walk stops at the first existing folder, so causes recorded for folders that exist now
    // are never reported. The nearest recorded cause below that folder wins.
    for (QString at = normalised(path); !at.isEmpty() && !QFileInfo(at).isDir();) {
        if (const auto found = failures.causes.find(at); found != failures.causes.end())
            return QStringLiteral("the folder \"%1\" could not be made: %2").arg(at, found->second);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    return {};
}

bool FolderItem::Launch() const
{
    if (!Exists())
        return false;
    // A non-empty test handler replaces the system launch and supplies the answer.
    if (launchHandler())
        return launchHandler()(path_);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path_));
}

void FolderItem::Delete() const
{
    if (path_.isEmpty())
        return;
    const QFileInfo info(path_);
    // A broken symbolic link is not "existing", but it is still removed.
    if (!info.exists() && !info.isSymLink())
        return;
    // A symbolic link to a folder is removed as a link with QFile::remove, never through rmdir.
    // rmdir removes only empty folders.
    const bool removed = info.isDir() && !info.isSymLink() ? QDir().rmdir(path_) : QFile::remove(path_);
    if (!removed)
        throw IOError(QStringLiteral("\"%1\" could not be deleted.").arg(path_));
}

void setLaunchHandlerForTesting(LaunchHandler handler) { launchHandler() = std::move(handler); }

namespace SpecialFolder {

FolderItemPtr Preferences()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Unlike Desktop and Documents, the path is not required to exist.
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/.config");
    return FolderItem::fromPath(path);
}

FolderItemPtr Desktop() { return standardFolder(QStandardPaths::DesktopLocation); }

FolderItemPtr Documents() { return standardFolder(QStandardPaths::DocumentsLocation); }

} // namespace SpecialFolder

} // namespace fw
