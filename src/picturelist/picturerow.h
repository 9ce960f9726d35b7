#pragma once

#include "framework/listbox.h"

#include <QString>
#include <vector>

// One row of the picture list as a value. The list box holds it in four text cells: 0 the file's name,
// 1 the description, 2 the file's native path, 3 the quarter turns as text (empty for none). A row
// whose file is missing shows its cells in italics.
struct PictureRow {
    QString name;
    QString description;
    QString path;
    QString turns;
    bool missing = false;

    // The quarter turns as a number (empty or unreadable text reads as 0).
    qint64 quarterTurns() const;

    bool operator==(const PictureRow&) const = default;
};

// The description proposed for a picture from its file's name: the name written as markup, "&", "<" and
// ">" as character references, so that the pages show the name as it is. A description the user types,
// or one read from a list file, is markup already and goes into the pages as it stands.
QString nameAsMarkup(const QString& name);

// The row at `row` of the picture list. Throws OutOfBoundsError for a row outside the list.
PictureRow readRow(const fw::ListBox& list, int row);
// Writes all four cells and the missing mark of the row at `row`.
void writeRow(fw::ListBox& list, int row, const PictureRow& value);
// Appends the row and returns its index.
int appendRow(fw::ListBox& list, const PictureRow& value);
// Every row of the list, in order.
std::vector<PictureRow> readRows(const fw::ListBox& list);
