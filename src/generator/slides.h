#pragma once

#include "framework/picture.h"
#include "framework/savefile.h"
#include "picturelist/picturerow.h"
#include "picturelist/workingpicture.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The slides and thumbnails of a gallery: their names, their sizes, their JPEG quality, and the work of
// making them, which needs no window and runs on worker threads ahead of the run that writes them.
namespace Gallery {

// The picture number of a row counted from 0: three digits ("000" to "999"), then as many as the row
// needs ("1000", "1001", ...).
QString pictureNumber(qint64 row);
// "picture_", the picture number, ".jpg": the name of a row's thumbnail and of its slide.
QString pictureFileName(qint64 row);

// The encoder's quality (0 to 100) for a quality level of the settings, decimal text "0", "256", "512",
// "768", "1023" or "1024" from the smallest file to the best picture, perhaps with leading blanks. A
// higher level never gives a lower quality; other numbers fall between their neighbours.
int jpegQuality(const QString& level);

// The picture fitted into a square of `side` pixels, as FSResizePic::ResizePic fits it. `fullSize` is
// the size of the picture at full scale (turned as the picture is): a picture that was decoded at a
// reduced scale gets the same size as the full picture would.
fw::PicturePtr fitted(const fw::PicturePtr& picture, QSize fullSize, int side);

// The picture as the bytes of a JPEG file at the encoder's quality 0..100.
QByteArray jpegBytes(const fw::Picture& picture, int quality);
// Writes the bytes as the file at the path, replacing whatever stands there (a link is replaced, never
// followed). The bytes go to a temporary file beside it that is renamed over it, so a failed write leaves
// no partial file behind. Throws fw::IOError with the cause when the file cannot be written completely.
void writeFile(const QString& path, const QByteArray& bytes);

// The first of the files that a run writes into the gallery folder for `rows` (the thumbnails, slides
// and slide pages in their sub-folders, the index page and the style sheet) that is the same file as
// one of the rows' picture files (by path, link or hard link); empty when there is none.
QString pictureAmongGalleryFiles(const QString& galleryFolder, const std::vector<PictureRow>& rows);

struct Sizes {
    int thumbnail = 200;
    int slide = 1280;
};

// What the run needs of one row: the working picture, its thumbnail and slide, and their files' bytes.
struct RowPictures {
    fw::PicturePtr picture; // none when the row's file is missing or does not open as a picture
    fw::PicturePtr thumbnail;
    fw::PicturePtr slide;
    QByteArray thumbnailJPEG;
    QByteArray slideJPEG;
    std::exception_ptr error; // an error while fitting or encoding; the pictures are then none
    // The picture as the file holds it (before the row's turns), with the size and modification time
    // its file had while it was read; none when the file changed meanwhile.
    OpenedPicture opened;
    // With folders given to the pipeline: the two files written and on the disk, waiting to be put in
    // place in row order (the JPEG bytes are then let go), or why each could not be written.
    std::optional<fw::StagedFile> thumbnailFile, slideFile;
    std::exception_ptr thumbnailFileError, slideFileError;
};

// The longer side that a row's picture is decoded to cover at least, for both sizes to come out sharp.
int decodedSide(Sizes sizes);

// Opens the row's file (a large JPEG at the smallest scale that covers decodedSide()), turns it by
// the row's quarter turns, fits both sizes from it and encodes them. Errors land in `error`.
RowPictures makeRowPictures(const PictureRow& row, Sizes sizes, int quality);

// Makes the rows' pictures (and files) on worker threads ahead of the caller, which takes them in row order. Rows
// are started in order while the memory their pictures need (an estimate from each file's header
// until the row is made, then what its pictures hold) stays within `budgetBytes`, so a row that is
// slow to make does not leave the other threads idle, and memory does not grow with the list. A row
// is always started when nothing else holds memory. Work not taken yet is dropped when the pipeline
// ends.
class RowPipeline {
public:
    // An eighth of the machine's memory, from 256 MB to 1 GB: more rows in the works keep every
    // thread busy behind a slow one, without crowding a small machine.
    static qint64 defaultBudget();
    // Where a row's files go. With a folder, the worker writes the row's file into it under its
    // pictureFileName; the caller commits it.
    struct Folders {
        QString thumbnails, slides;
    };

    RowPipeline(std::vector<PictureRow> rows, Sizes sizes, int quality, int threads = 0,
                qint64 budgetBytes = defaultBudget(), Folders folders = {});
    ~RowPipeline();
    RowPipeline(const RowPipeline&) = delete;
    RowPipeline& operator=(const RowPipeline&) = delete;

    // The pictures of row `row`, waiting for them when they are not ready. Rows are taken in order,
    // each once.
    RowPictures take(int row);

    // The most memory the rows held at once so far, by the same count as the budget.
    qint64 peakBytes() const;

private:
    struct Slot {
        bool done = false;
        qint64 bytes = 0; // held against the budget
        RowPictures pictures;
    };
    void work();

    const std::vector<PictureRow> rows_;
    const Sizes sizes_;
    const int quality_;
    const qint64 budget_;
    const Folders folders_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    int claimed_ = 0; // the next row a worker takes up
    int started_ = 0; // the next row allowed to start
    int taken_ = 0; // the next row the caller takes
    qint64 inUse_ = 0;
    qint64 peak_ = 0;
    bool dropped_ = false;
    QThreadPool pool_;
};

// The memory that making a row's pictures needs at most, estimated from its file's header: the
// decoder's own buffers, the decoded picture (twice for a turned one) and the fitted sizes.
qint64 estimatedRowBytes(const PictureRow& row, Sizes sizes);

} // namespace Gallery
