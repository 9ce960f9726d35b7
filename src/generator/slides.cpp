#include "generator/slides.h"

#include "framework/errors.h"
#include "framework/resizepic.h"
#include "framework/savefile.h"
#include "framework/text.h"
#include "picturelist/workingpicture.h"

#include <QBuffer>
#include <QFile>
#include <QDir>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace Gallery {

QString pictureNumber(qint64 row)
{
    const QString digits = fw::numberText(row);
    return digits.size() >= 3 ? digits : (QStringLiteral("000") + digits).right(3);
}

QString pictureFileName(qint64 row) { return QStringLiteral("picture_") + pictureNumber(row) + QStringLiteral(".jpg"); }

int jpegQuality(const QString& level)
{
    // The six levels, from the smallest file to lossless, and the encoder's quality for each.
    static constexpr std::array<std::pair<qint64, int>, 6> steps{
        {{0, 20}, {256, 45}, {512, 70}, {768, 85}, {1023, 95}, {1024, 100}}};
    const qint64 value = fw::toInt64(level);
    if (value <= steps.front().first)
        return steps.front().second;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const auto [upper, upperQuality] = steps[i];
        if (value > upper)
            continue;
        const auto [lower, lowerQuality] = steps[i - 1];
        return lowerQuality + static_cast<int>((value - lower) * (upperQuality - lowerQuality) / (upper - lower));
    }
    return steps.back().second;
}

fw::PicturePtr fitted(const fw::PicturePtr& picture, QSize fullSize, int side)
{
    fw::require(picture, "The picture to resize");
    if (picture->image().size() == fullSize || picture->image().hasAlphaChannel())
        return FSResizePic::ResizePic(picture, side, side);
    // Decoded at a reduced scale (only opaque JPEGs are): the size follows from the full picture.
    const QSize size = FSResizePic::fittedSize(fullSize.width(), fullSize.height(), side, side);
    QImage scaled = picture->image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::make_shared<fw::Picture>(std::move(scaled));
}

QByteArray jpegBytes(const fw::Picture& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(picture.image()))
        throw fw::IOError(QStringLiteral("The picture cannot be encoded as JPEG: ") + writer.errorString());
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    fw::writeWholeFile(path, bytes, fw::AtTarget::ReplaceLink);
}

QString pictureAmongGalleryFiles(const QString& galleryFolder, const std::vector<PictureRow>& rows)
{
    const auto identity = [](const QString& path) -> std::optional<std::pair<dev_t, ino_t>> {
        struct stat info {};
        if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            return std::nullopt;
        return std::pair(info.st_dev, info.st_ino);
    };
    std::set<std::pair<dev_t, ino_t>> pictures;
    for (const PictureRow& row : rows)
        if (const auto id = identity(row.path))
            pictures.insert(*id);
    if (pictures.empty())
        return {};

    const QDir folder(galleryFolder);
    QStringList targets{folder.filePath(QStringLiteral("index.html")), folder.filePath(QStringLiteral("styles.css"))};
    for (qint64 row = 0; row < static_cast<qint64>(rows.size()); ++row) {
        const QString name = pictureFileName(row);
        targets << folder.filePath(QStringLiteral("thumbs/") + name) << folder.filePath(QStringLiteral("images/") + name)
                << folder.filePath(QStringLiteral("pages/picture_") + pictureNumber(row) + QStringLiteral(".html"));
    }
    for (const QString& target : targets)
        if (const auto id = identity(target); id && pictures.count(*id))
            return QDir::toNativeSeparators(target);
    return {};
}

RowPictures makeRowPictures(const PictureRow& row, Sizes sizes, int quality)
{
    RowPictures made;
    try {
        QSize fullSize;
        made.picture = workingPicture(row, std::max(sizes.slide, sizes.thumbnail), &fullSize);
        if (!made.picture)
            return made;
        made.thumbnail = fitted(made.picture, fullSize, sizes.thumbnail);
        made.thumbnailJPEG = jpegBytes(*made.thumbnail, quality);
        made.slide = fitted(made.picture, fullSize, sizes.slide);
        made.slideJPEG = jpegBytes(*made.slide, quality);
    } catch (...) {
        made.error = std::current_exception();
        made.thumbnail.reset();
        made.slide.reset();
    }
    return made;
}

RowPipeline::RowPipeline(std::vector<PictureRow> rows, Sizes sizes, int quality, int threads, int ahead)
    : rows_(std::move(rows)), sizes_(sizes), quality_(quality),
      dropped_(std::make_shared<std::atomic<bool>>(false))
{
    if (threads < 1)
        threads = std::max(1, QThread::idealThreadCount());
    pool_.setMaxThreadCount(threads);
    // Enough rows in the works to keep every thread busy while the caller writes, and no more.
    ahead_ = ahead > 0 ? ahead : threads + 2;
    while (next_ < static_cast<int>(rows_.size()) && next_ < ahead_)
        startNext();
}

RowPipeline::~RowPipeline()
{
    dropped_->store(true);
    pool_.clear();
    pool_.waitForDone();
}

void RowPipeline::startNext()
{
    auto slot = std::make_shared<Slot>();
    waiting_.push_back(slot);
    pool_.start([slot, dropped = dropped_, row = rows_[static_cast<std::size_t>(next_)], sizes = sizes_,
                 quality = quality_] {
        RowPictures pictures;
        if (!dropped->load())
            pictures = makeRowPictures(row, sizes, quality);
        {
            std::lock_guard lock(slot->mutex);
            slot->pictures = std::move(pictures);
            slot->done = true;
        }
        slot->ready.notify_all();
    });
    ++next_;
}

RowPictures RowPipeline::take(int row)
{
    const int first = next_ - static_cast<int>(waiting_.size());
    if (row != first || waiting_.empty())
        throw fw::OutOfBoundsError(QStringLiteral("The row %1 is not the next one of the gallery.").arg(row));
    const std::shared_ptr<Slot> slot = waiting_.front();
    waiting_.pop_front();
    if (next_ < static_cast<int>(rows_.size()))
        startNext();
    std::unique_lock lock(slot->mutex);
    slot->ready.wait(lock, [&slot] { return slot->done; });
    return std::move(slot->pictures);
}

} // namespace Gallery
