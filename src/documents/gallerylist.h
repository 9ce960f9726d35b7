#pragma once

#include "framework/folderitem.h"
#include "picturelist/picturerow.h"
#include "settings/settingsblock.h"
#include "settings/settingsrecord.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The gallery list file: the picture list, the gallery title and the settings block (TAB between fields),
// so that a gallery's work can be taken up again.
//
//   1          // Pictavo's list
//   2          Pictavo's list TAB <index of the last row: -1 for none>
//   3..n+2     one line per row: name TAB description TAB path TAB quarter turns ("" when never turned)
//   n+3, n+4   // the gallery title, then the title
//   n+5..n+44  the settings block, whose pair 18 holds the two size sliders
//
// Texts are written as they stand. A text holding TAB, CR or LF (or the block's escape character) is
// written with the settings block's reversible escape, so it reads back unchanged; the title is a whole
// line and keeps its TABs as they stand.
namespace gallerylist {

inline const QString Marker = QStringLiteral("Pictavo's list");

// Bounds that keep a damaged or hostile file from taking the machine: a real list of 10000 pictures is
// about 2 MB.
inline constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
inline constexpr qsizetype MaxRows = 100000;

// The lines of the file, in order, each without its line end.
QStringList lines(const std::vector<PictureRow>& rows, const QString& title, const SettingsRecord& settings,
                  settings::SliderValues sliders);

// What a reader took from a file whose second line carries the marker. The rows' missing marks are not
// set here: whether a picture exists is the caller's question.
struct GalleryList {
    qint64 lastRowIndex = -1; // as the marker line announces it
    std::vector<PictureRow> rows;
    QString title;
    SettingsRecord settings; // all 39; pair 18 in lastSizeImage and lastSizeThumb
};

// The next line of a file, or nothing at its end.
using LineSource = std::function<std::optional<QString>()>;

// Reads a gallery list strictly by position, as it is written. Nothing when line 2's first field is not
// the marker. The announced rows are taken up to the end of the file, never past it; every line after
// them is read where the layout puts it, and a line past the end reads as empty text. Throws IOError when
// the file holds more than MaxRows rows.
std::optional<GalleryList> read(const LineSource& nextLine);

// Reads the whole file before anyone changes anything. Nothing when it is no gallery list. Throws IOError
// when it cannot be read: no file, a folder, no permission, a read error, larger than MaxFileBytes, more
// than MaxRows rows.
std::optional<GalleryList> readFile(const fw::FolderItemPtr& file);

} // namespace gallerylist
