// The gallery list reader on any bytes, through a real file as the application reads one. Whatever the
// file holds, reading ends (no hang, bounded memory) without a crash, never takes more rows than the
// file announces; and whatever was read writes back into a file that reads back the same.
#include "documents/gallerylist.h"
#include "framework/errors.h"
#include "framework/textstream.h"
#include "fuzz_support.h"

namespace {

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
    const auto file = fw::FolderItem::fromPath(fuzz::writeScratch(QStringLiteral("list.gallery"), data, size));
    std::optional<gallerylist::GalleryList> list;
    try {
        list = gallerylist::readFile(file);
    } catch (const fw::IOError&) {
        return 0; // more rows than the bound: refused with a message
    }
    if (!list)
        return 0;
    FUZZ_CHECK(static_cast<qsizetype>(list->rows.size()) <= gallerylist::MaxRows);
    FUZZ_CHECK(list->lastRowIndex >= 0 || list->rows.empty());
    FUZZ_CHECK(list->lastRowIndex < 0 || static_cast<quint64>(list->rows.size()) <= quint64(list->lastRowIndex) + 1);

    // What was read survives a write and a read (texts that UTF-8 can carry).
    if (!validTexts(*list))
        return 0;
    const auto copy = fw::FolderItem::fromPath(fuzz::scratchPath(QStringLiteral("copy.gallery")));
    {
        const auto out = fw::TextOutputStream::Create(copy);
        for (const QString& line : gallerylist::lines(list->rows, list->title, list->settings, {7, 8}))
            out->WriteLine(line);
        out->Close();
    }
    const std::optional<gallerylist::GalleryList> again = gallerylist::readFile(copy);
    FUZZ_CHECK(again && again->rows == list->rows && again->title == list->title);
    FUZZ_CHECK(again->lastRowIndex == static_cast<qint64>(list->rows.size()) - 1);
    SettingsRecord expected = list->settings;
    expected.lastSizeImage = QStringLiteral("7");
    expected.lastSizeThumb = QStringLiteral("8");
    FUZZ_CHECK(again->settings == expected);
    return 0;
}
