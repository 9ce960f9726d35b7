// The gallery list reader on any bytes, through a real file as the application reads one. Whatever the
// file holds, reading ends (no hang, bounded memory) and does not crash; and whatever was read writes
// back into a file that reads back the same.

#include "documents/gallerylist.h"
#include "framework/errors.h"
#include "framework/textstream.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

// One scratch file per process, in memory where the system offers it, removed at exit.
struct ScratchFile {
    QString path;
    ScratchFile()
    {
        const QString folder =
            QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QStringLiteral("/tmp");
        path = folder + QStringLiteral("/fuzz_gallerylist_%1").arg(getpid());
    }
    ~ScratchFile() { QFile::remove(path); }
};

const QString& scratchPath()
{
    static const ScratchFile file;
    return file.path;
}

void writeBytes(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (size > 0 && file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        std::abort();
}

bool validTexts(const gallerylist::GalleryList& list)
{
    const auto valid = [](const QString& text) { return text.isValidUtf16(); };
    for (const PictureRow& row : list.rows)
        if (!valid(row.name) || !valid(row.description) || !valid(row.path) || !valid(row.turns))
            return false;
    const SettingsRecord& s = list.settings;
    for (const QString* text :
         {&list.title, &s.index_bgColor, &s.index_titleColor, &s.index_titleSize, &s.page_titleColor,
          &s.page_titleSize, &s.page_textColor, &s.page_textSize, &s.link_color, &s.link_hoverColor, &s.link_bkgnd,
          &s.pageFonts, &s.jpgQuality, &s.theBrowser, &s.footerText, &s.thumbsPerLine, &s.slideTempo,
          &s.cellSpacing, &s.linkStart, &s.linkPrev, &s.linkMenu, &s.linkNext, &s.linkSpace1, &s.linkSpace2,
          &s.descrText, &s.descrText1, &s.isTAG})
        if (!valid(*text))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratchPath();
    writeBytes(path, data, size);
    const fw::FolderItemPtr file = fw::FolderItem::fromPath(path);
    std::optional<gallerylist::GalleryList> list;
    try {
        list = gallerylist::readFile(file);
    } catch (const fw::IOError&) {
        return 0; // too many rows: refused with a message
    }
    if (!list)
        return 0;
    if (list->rows.size() > static_cast<size_t>(list->lastRowIndex < 0 ? 0 : list->lastRowIndex) + 1
        || static_cast<qsizetype>(list->rows.size()) > gallerylist::MaxRows)
        std::abort(); // more rows than announced

    // What was read survives a write and a read (texts that UTF-8 can carry).
    if (!validTexts(*list))
        return 0;
    const settings::SliderValues sliders{7, 8};
    {
        const auto out = fw::TextOutputStream::Create(file);
        for (const QString& line : gallerylist::lines(list->rows, list->title, list->settings, sliders))
            out->WriteLine(line);
        out->Close();
    }
    const std::optional<gallerylist::GalleryList> again = gallerylist::readFile(file);
    if (!again || again->rows != list->rows || again->title != list->title
        || again->lastRowIndex != static_cast<qint64>(list->rows.size()) - 1)
        std::abort();
    SettingsRecord expected = list->settings;
    expected.lastSizeImage = QStringLiteral("7");
    expected.lastSizeThumb = QStringLiteral("8");
    if (!(again->settings == expected))
        std::abort();
    return 0;
}
