/*
 * Writes and reads the gallery list as plain lines: a fixed first line, a marker line announcing
 * the last row index, one tab-separated line per picture row, the title comment and title, then
 * the settings block. lines() builds the whole file in memory for a caller to write. read()
 * consumes lines strictly by position from any LineSource. readFile() checks the file's kind and
 * size, then feeds read() from a text stream.
 */
#include "documents/gallerylist.h"

#include "framework/errors.h"
#include "framework/text.h"
#include "framework/textstream.h"

#include <QFileInfo>

namespace gallerylist {

namespace {

constexpr QChar Tab = settings::GalleryListSeparator;
const QString FirstLine = QStringLiteral("// Pictavo's list");
const QString TitleComment = QStringLiteral("// the gallery title");

// Each field goes through settings::encodeField, so a tab, CR or LF inside a text cannot break the
// row into extra fields or lines.
QString rowLine(const PictureRow& row)
{
    return QStringList{settings::encodeField(row.name, Tab), settings::encodeField(row.description, Tab),
                       settings::encodeField(row.path, Tab), settings::encodeField(row.turns, Tab)}
        .join(Tab);
}

PictureRow rowFrom(const QString& line)
{
    // Field numbers follow the same counting as the marker check in read(), where field 1 is the
    // marker.
    const auto cell = [&](int n) { return settings::decodeValue(fw::field(line, Tab, n)); };
    PictureRow row;
    row.name = cell(1);
    row.description = cell(2);
    row.path = cell(3);
    row.turns = cell(4);
    return row;
}

} // namespace

QStringList lines(const std::vector<PictureRow>& rows, const QString& title, const SettingsRecord& settings,
                  settings::SliderValues sliders)
{
    QStringList out;
    // The extra 44 covers the layout's lines around the rows: 2 header lines, 2 title lines and
    // the settings block.
    out.reserve(static_cast<qsizetype>(rows.size()) + 44);
    // The count is written as the last index, so 3 rows give 2 and an empty list gives -1.
    out << FirstLine << Marker + Tab + fw::numberText(static_cast<qint64>(rows.size()) - 1);
    for (const PictureRow& row : rows)
        out << rowLine(row);
    out << TitleComment << settings::encodeWholeLine(title);
    out << settings::settingsBlockLines(settings, Tab, sliders);
    return out;
}

std::optional<GalleryList> read(const LineSource& nextLine)
{
    (void)nextLine(); // line 1 is not looked at
    // A file with only one line gives an empty marker line here, so it reads as no gallery list.
    const QString markerLine = nextLine().value_or(QString());
    if (fw::field(markerLine, Tab, 1) != Marker)
        return std::nullopt;

    GalleryList list;
    // An index of 2 reads three row lines; -1, or any negative value, reads none.
    list.lastRowIndex = fw::toInt64(fw::field(markerLine, Tab, 2));
    // The announced rows, but never past the end of the file: a wrong index cannot make rows up.
    for (qint64 i = 0; i <= list.lastRowIndex; ++i) {
        const std::optional<QString> line = nextLine();
        if (!line)
            break;
        // Checked before each push, so exactly MaxRows rows are accepted and the next announced
        // row throws, whatever the index claims.
        if (static_cast<qsizetype>(list.rows.size()) == MaxRows)
            throw fw::IOError(QStringLiteral("The list holds more than %1 pictures.").arg(MaxRows));
        list.rows.push_back(rowFrom(*line));
    }

    // Lines missing after the rows read as empty text, so a truncated file still gives a list with
    // an empty title and default-looking settings input.
    const auto lineOrEmpty = [&] { return nextLine().value_or(QString()); };
    (void)lineOrEmpty(); // the title comment
    list.title = settings::decodeValue(lineOrEmpty());
    settings::readSettingsBlock(lineOrEmpty, list.settings, Tab);
    return list;
}

std::optional<GalleryList> readFile(const fw::FolderItemPtr& file)
{
    const QString path = fw::require(file, "The gallery list file")->NativePath();
    const QFileInfo info(path);
    // A device or a pipe could be read for ever; only plain files (and folders, which the stream refuses
    // with its own words) go on.
    if (info.exists() && !info.isDir() && !info.isFile())
        throw fw::IOError(QStringLiteral("\"%1\" is not a file.").arg(path));
    // Checked before opening, so an oversized file is refused without reading any of it.
    if (info.isFile() && info.size() > MaxFileBytes)
        throw fw::IOError(QStringLiteral("The file \"%1\" is too large to be a gallery list (%2 MB at most).")
                              .arg(path)
                              .arg(MaxFileBytes / (1024 * 1024)));
    const auto stream = fw::TextInputStream::Open(file);
    // End of file is tested before each ReadLine, so read() sees nothing rather than a spurious
    // empty line at the end.
    std::optional<GalleryList> list = read([&]() -> std::optional<QString> {
        if (stream->EndOfFile())
            return std::nullopt;
        return stream->ReadLine();
    });
    stream->Close();
    return list;
}

} // namespace gallerylist
