/*
 * Converts rows of the picture list between the list box's four text cells and PictureRow values,
 * and escapes names for use as descriptions. readRow and writeRow use the fixed cell indices
 * below; appendRow adds a row holding only the name and then fills the rest through writeRow, and
 * readRows reads every row in order.
 */
#include "picturelist/picturerow.h"

#include "framework/text.h"

namespace {
constexpr int nameCell = 0;
constexpr int descriptionCell = 1;
constexpr int pathCell = 2;
constexpr int turnsCell = 3;
constexpr int cells = 4;
} // namespace

qint64 PictureRow::quarterTurns() const { return fw::toInt64(turns); }

QString nameAsMarkup(const QString& name)
{
    QString markup;
    markup.reserve(name.size());
    // Only "&", "<" and ">" are replaced and quotes pass through, so "A&B" becomes "A&amp;B".
    for (const QChar c : name) {
        if (c == u'&')
            markup += QStringLiteral("&amp;");
        else if (c == u'<')
            markup += QStringLiteral("&lt;");
        else if (c == u'>')
            markup += QStringLiteral("&gt;");
        else
            markup += c;
    }
    return markup;
}

PictureRow readRow(const fw::ListBox& list, int row)
{
    PictureRow value;
    value.name = list.Cell(row, nameCell);
    value.description = list.Cell(row, descriptionCell);
    value.path = list.Cell(row, pathCell);
    value.turns = list.Cell(row, turnsCell);
    // The missing mark is read from the name cell alone, while writeRow sets all four cells'
    // italics alike.
    value.missing = list.CellItalic(row, nameCell);
    return value;
}

void writeRow(fw::ListBox& list, int row, const PictureRow& value)
{
    list.setCell(row, nameCell, value.name);
    list.setCell(row, descriptionCell, value.description);
    list.setCell(row, pathCell, value.path);
    list.setCell(row, turnsCell, value.turns);
    for (int cell = 0; cell < cells; ++cell)
        list.setCellItalic(row, cell, value.missing);
}

int appendRow(fw::ListBox& list, const PictureRow& value)
{
    list.AddRow(value.name);
    // AddRow appends at the end, so the new row is the last index; writeRow then sets its other
    // cells.
    const int row = list.ListCount() - 1;
    writeRow(list, row, value);
    return row;
}

std::vector<PictureRow> readRows(const fw::ListBox& list)
{
    std::vector<PictureRow> rows;
    const int count = list.ListCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.push_back(readRow(list, row));
    return rows;
}
