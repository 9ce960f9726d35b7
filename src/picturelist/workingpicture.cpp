#include "picturelist/workingpicture.h"

#include "picturelist/rotation.h"

#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace {

// The file's picture, with the size and modification time the file had while it was read; `unchanged`
// tells whether it kept them until the picture was made (a file changed meanwhile may have given a
// picture of either version).
OpenedPicture openWatched(const QString& path, int longerSideAtLeast, int threads, bool& unchanged)
{
    const QFileInfo before(path);
    OpenedPicture opened{path, before.size(), before.lastModified(), longerSideAtLeast,
                         fw::Picture::open(path, longerSideAtLeast, threads)};
    const QFileInfo after(path);
    unchanged = after.size() == opened.size && after.lastModified() == opened.modified;
    return opened;
}

} // namespace

fw::PicturePtr workingPicture(const PictureRow& row, int longerSideAtLeast, QSize* turnedFileSize,
                              OpenedPicture* opened)
{
    if (row.path.isEmpty())
        return nullptr;
    bool unchanged = false;
    OpenedPicture read = openWatched(row.path, longerSideAtLeast, 1, unchanged);
    const fw::PicturePtr picture = read.picture;
    if (!picture)
        return nullptr;
    if (opened && unchanged)
        *opened = std::move(read);
    const qint64 turns = row.quarterTurns();
    if (turnedFileSize) {
        *turnedFileSize = picture->fileSize();
        if (turns > 0 && turns % 2 == 1)
            turnedFileSize->transpose();
    }
    return Module1::applyQuarterTurns(picture, turns);
}

OpenedPictures::Kept* OpenedPictures::find(const QString& path, int longerSideAtLeast)
{
    const QFileInfo file(path);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->path != path || it->longerSide < longerSideAtLeast)
            continue;
        if (!file.isFile() || file.size() != it->size || file.lastModified() != it->modified) {
            kept_.erase(it); // the file changed since: its picture is of no use any more
            return nullptr;
        }
        std::rotate(it, it + 1, kept_.end());
        return &kept_.back();
    }
    return nullptr;
}

void OpenedPictures::remember(Kept entry)
{
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.path == entry.path; }),
                kept_.end());
    kept_.push_back(std::move(entry));
    if (kept_.size() > static_cast<size_t>(kept))
        kept_.erase(kept_.begin());
}

fw::PicturePtr OpenedPictures::open(const QString& path, int longerSideAtLeast)
{
    if (Kept* found = find(path, longerSideAtLeast)) {
        if (fw::PicturePtr picture = found->picture.get())
            return picture;
        kept_.pop_back(); // opened ahead without a picture: opened again here, where an error reaches us
    }
    // The user waits for this picture: it is decoded on every core.
    bool unchanged = false;
    const OpenedPicture read = openWatched(path, longerSideAtLeast, QThread::idealThreadCount(), unchanged);
    if (unchanged)
        keep(read);
    return read.picture;
}

void OpenedPictures::openAhead(const QString& path, int longerSideAtLeast)
{
    if (find(path, longerSideAtLeast))
        return;
    const QFileInfo file(path);
    if (!file.isFile())
        return;
    auto task = std::make_shared<std::packaged_task<fw::PicturePtr()>>([path, longerSideAtLeast] {
        try {
            return fw::Picture::open(path, longerSideAtLeast);
        } catch (...) {
            return fw::PicturePtr(); // opened again on the main thread, where its error is reported
        }
    });
    remember({path, file.size(), file.lastModified(), longerSideAtLeast, task->get_future().share()});
    QThreadPool::globalInstance()->start([task] { (*task)(); });
}

void OpenedPictures::keep(const OpenedPicture& opened)
{
    if (!opened.picture)
        return;
    std::promise<fw::PicturePtr> ready;
    ready.set_value(opened.picture);
    remember({opened.path, opened.size, opened.modified, opened.longerSide, ready.get_future().share()});
}
