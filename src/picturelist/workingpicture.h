#pragma once

#include "framework/picture.h"
#include "picturelist/picturerow.h"

#include <QDateTime>
#include <future>
#include <vector>

// A file's picture as it opened (before any turn), with the size and modification time the file had
// while it was read, and the longer side the picture was asked to cover.
struct OpenedPicture {
    QString path;
    qint64 size = 0;
    QDateTime modified;
    int longerSide = 0;
    fw::PicturePtr picture; // none when the file did not open or changed while it was read
};

// The working picture of a row: the row's file opened (a large JPEG decoded at the smallest scale whose
// longer side still covers `longerSideAtLeast`) and turned by the row's quarter turns. None when the
// file is missing or does not open as a picture. Needs no window, so worker threads may call it.
// With `turnedFileSize`, also tells the size the turned picture would have at the file's full scale;
// with `opened`, the picture before the turns, for OpenedPictures::keep.
fw::PicturePtr workingPicture(const PictureRow& row, int longerSideAtLeast, QSize* turnedFileSize = nullptr,
                              OpenedPicture* opened = nullptr);

// The pictures of a few files as they open (before any turn), kept so that selecting a row again, or
// the row decoded ahead while the user looks at the one before, costs no decode. A kept picture is
// only handed out while its file has the size and modification time it had when it was opened, so it
// always matches the file.
class OpenedPictures {
public:
    static constexpr int kept = 3; // the row shown, the row ahead and one more

    // The file's picture covering `longerSideAtLeast` (or its whole size when smaller): kept, or opened
    // now. None when the file does not open as a picture.
    fw::PicturePtr open(const QString& path, int longerSideAtLeast);
    // Opens the file on a worker thread, unless a picture of it that covers the size is kept.
    void openAhead(const QString& path, int longerSideAtLeast);
    // Keeps a picture opened elsewhere (none is ignored), handed out as long as its file is unchanged.
    void keep(const OpenedPicture& opened);

private:
    struct Kept {
        QString path;
        qint64 size;
        QDateTime modified;
        int longerSide;
        std::shared_future<fw::PicturePtr> picture;
    };
    Kept* find(const QString& path, int longerSideAtLeast);
    void remember(Kept entry);

    std::vector<Kept> kept_; // the most recently used last
};
