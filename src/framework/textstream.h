#pragma once

#include "framework/folderitem.h"
#include "framework/savefile.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;

namespace fw {

// A text file written in one go: UTF-8 without byte order mark, every line ended by LF. The text goes to a
// temporary file beside the target, which Close puts in place (the platform layer's staged write), so the
// target holds either its old content or the whole new one. Every failure throws IOError with the system's
// cause; a stream destroyed without Close discards the temporary file and leaves the target as it was.
class TextOutputStream {
public:
    // Creates (or will replace) the file; `rule` says what a link at its path does. Makes the parent folder
    // when it is missing. Throws IOError when the item is none, is a folder, or the file cannot be created.
    static std::unique_ptr<TextOutputStream> Create(const FolderItemPtr& file,
                                                    AtTarget rule = AtTarget::FollowLinkToFile);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    void Write(const QString& text);
    void WriteLine(const QString& text); // the text, then LF
    // Commits the file: writes what is left, puts it on the disk and renames it over the target. Throws
    // IOError when that fails, and then the target keeps its old content. Writing after Close throws; a
    // second Close does nothing.
    void Close();

    static constexpr char LineEnd = '\n';

private:
    explicit TextOutputStream(StagedFile file);
    void writePending();
    StagedFile file_;
    QByteArray pending_; // written in pieces of a useful size
    bool closed_ = false;
};

// A text file read line by line, as UTF-8 (a leading byte order mark is skipped; invalid bytes become the
// replacement character). Lines end at LF, CR or CRLF, each counting as one line end; a last line without a
// line end is a line too.
class TextInputStream {
public:
    // Opens a regular file (a link is followed). Throws IOError when the item is none, is a folder, a named
    // pipe, a device or anything else but a regular file, or cannot be opened for reading. With a size
    // limit, a file larger than that many bytes throws IOError too, at once or, should it grow, at the read
    // that passes the limit.
    static std::unique_ptr<TextInputStream> Open(const FolderItemPtr& file, qint64 sizeLimit = NoSizeLimit);
    static constexpr qint64 NoSizeLimit = -1;
    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // The next line without its line end; empty text once the end of the file is reached. Throws IOError when
    // the file cannot be read.
    QString ReadLine();
    // True when no line is left to read. (The classic name EOF is a macro of the C library, so it cannot
    // name a member.)
    bool EndOfFile();
    // The rest of the file, line ends included as they stand.
    QString ReadAll();
    void Close();

private:
    TextInputStream(std::unique_ptr<QFile> file, qint64 sizeLimit);
    bool fill(); // reads more bytes into buffer_; false at the end of the file
    std::unique_ptr<QFile> file_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    qint64 sizeLimit_ = NoSizeLimit;
    qint64 bytesRead_ = 0;
    bool atFileEnd_ = false;
    bool startOfFile_ = true;
};

} // namespace fw
