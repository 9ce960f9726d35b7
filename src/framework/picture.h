#pragma once

#include <QImage>
#include <QString>
#include <memory>

namespace fw {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// A new image whose pixels are not yet set. Large images get memory that the system may back with huge
// pages, so writing a whole new photo costs a few hundred page faults instead of tens of thousands, and
// reuse the memory of one freed just before (see picturememory.h), which costs none.
// Throws Error when there is no memory for it.
QImage newImage(int width, int height, QImage::Format format = QImage::Format_RGB32);

// A picture in memory, always 32 bits per pixel (RGB32, or ARGB32 when it was read with an alpha
// channel). Pictures are shared through PicturePtr; "none" is an empty pointer.
class Picture {
public:
    // A new picture of the given size, filled opaque white. Throws OutOfBoundsError for a side below 1
    // and Error when there is no memory for it.
    Picture(int width, int height);
    // Takes the image over, converted to a 32-bit format. Throws NilObjectError for a null image.
    explicit Picture(QImage image);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // The picture's size in the file it was opened from (its own size for any other picture).
    QSize fileSize() const { return fileSize_.isValid() ? fileSize_ : image_.size(); }
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

    // Opens a file as a picture, as the file holds it (no turn by EXIF orientation). None when the file
    // is no picture, is damaged or cut short, is empty, is a folder, or is larger than the allocation
    // limit. Photoshop and PICT files open when their own signature says so.
    //
    // With `longerSideAtLeast` above 0 a large JPEG may be decoded at a reduced scale that keeps its
    // longer side at least that long (see reducedSize()): for a working copy that is only ever shown or
    // written smaller, this is several times faster. fileSize() still tells the size in the file.
    // With `threads` above 1 such a JPEG is decoded on up to that many threads, for a picture the user
    // waits for (at 1/2, 1/4 or 1/8 of its size).
    static PicturePtr open(const QString& path, int longerSideAtLeast = 0, int threads = 1);
    // The size at which open() decodes a JPEG of that size for `longerSideAtLeast` on one thread: the
    // smallest of 1/8, 2/8, 3/8, 4/8 and the whole whose longer side is still at least that long.
    static QSize reducedSize(QSize size, int longerSideAtLeast);
    // Whether the file opens as a picture, refusing the same files as open(). Much faster than open()
    // for a JPEG file whose structure is sound (see jpegcheck.h), which is not decoded; others are
    // decoded, large JPEG files at a reduced scale. Safe to call from any thread.
    static bool opensAsPicture(const QString& path);
    // A picture among the application's resources (":/" + file name); none when it is missing.
    static PicturePtr fromResource(const QString& fileName);

    // Saves as a JPEG file, replacing a file of that name. quality: -1 for the encoder's default, or
    // 0 (smallest file) to 100 (best). Throws IOError when the file cannot be written completely and
    // OutOfBoundsError for another quality.
    void saveAsJPEG(const QString& path, int quality) const;

    // The largest picture that is decoded, in MiB of 32-bit pixels (room for 100-megapixel photos).
    static constexpr int allocationLimitMiB = 1024;

private:
    QImage image_;
    QSize fileSize_;
};

} // namespace fw
