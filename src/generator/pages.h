#pragma once

#include "settings/settingsrecord.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The text of the gallery's web files, made from plain values so that nothing here needs a window. Every
// line ends with LF, the last one included. Titles, descriptions, captions, separators, the footer and the
// setting values go in as they stand (the slide duration excepted): markup in them takes effect in the pages.
namespace GalleryPages {

// "picture_" and the row's picture number (Gallery::pictureNumber), without an extension: the name of the
// row's slide page, thumbnail and slide.
QString pictureName(qint64 row);

// Thumbnails per row after a gallery of `rows` pictures was written: lowered to the number of rows when the
// gallery has fewer pictures than the setting asks for, never below 1; otherwise the setting as it stands.
QString loweredThumbsPerLine(const QString& thumbsPerLine, qint64 rows);

// The index page: one picture cell per description, in row order, thumbsPerLine cells to a table row (at
// least 1, and no more than there are pictures, as a gallery lowers the setting with loweredThumbsPerLine
// first); the last table row is made full with empty cells. Reads thumbsPerLine, linkStart, descrText and
// footerText.
QString indexPage(const QString& title, const QStringList& descriptions, const SettingsRecord& settings);

// The slide page of row `row` of a gallery of `rows` pictures, whose slides are in the gallery's folder
// `slidesFolder`. Reads slideTempo (written as the whole number it begins with), the five navigation texts,
// descrText1, footerText and isTAG.
QString slidePage(const QString& title, const QString& description, qint64 row, qint64 rows,
                  const QString& slidesFolder, const SettingsRecord& settings);

// The index table's width in pixels: perRow × (thumbSize + spacing), where perRow is thumbsPerLine (at
// least 1) and spacing the number that cellSpacing begins with. Saturates instead of overflowing.
qint64 indexTableWidth(const SettingsRecord& settings, qint64 thumbSize);

// The style sheet: 45 lines, the last one empty, for the given thumbnail and slide sizes.
QString styleSheet(const SettingsRecord& settings, qint64 thumbSize, qint64 slideSize);

} // namespace GalleryPages
