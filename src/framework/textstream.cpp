/*
 * Implements buffered text file streams. TextOutputStream gathers UTF-8 bytes in pending_, hands
 * them to a StagedFile once at least ChunkSize bytes are waiting, and commits only on Close.
 * TextInputStream opens the path with POSIX calls, checks the open descriptor, then wraps it in a
 * QFile. fill() appends chunks to buffer_ and drops the bytes already consumed, while ReadLine,
 * EndOfFile and ReadAll consume from buffer_ through position_. fill also counts the bytes
 * actually read against the size limit and skips a byte order mark once.
 */
#include "framework/textstream.h"

#include "framework/errors.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr qsizetype ChunkSize = 64 * 1024;

const FolderItemPtr& requireFile(const FolderItemPtr& file)
{
    if (!file)
        throw NilObjectError(QStringLiteral("The file item does not exist."));
    if (file->NativePath().isEmpty())
        throw IOError(QStringLiteral("A file without a path cannot be used."));
    return file;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TextOutputStream

TextOutputStream::TextOutputStream(StagedFile file) : file_(std::move(file)) {}

TextOutputStream::~TextOutputStream() = default; // an uncommitted file's temporary file goes with it

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItemPtr& file, AtTarget rule)
{
    const QString path = requireFile(file)->NativePath();
    const QFileInfo existing(path);
    // A folder is refused unless the rule replaces a link and the path is one; QFileInfo follows a
    // link when it tests for a folder.
    if (existing.isDir() && !(rule == AtTarget::ReplaceLink && existing.isSymLink()))
        throw IOError(QStringLiteral("\"%1\" is a folder and cannot be written as a file.").arg(path));
    // The parent folder is made before staging begins, because the staged write needs the folder
    // to exist.
    file->Parent()->CreateAsFolder();
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(StagedFile(path, rule)));
}

void TextOutputStream::Write(const QString& text)
{
    if (closed_)
        throw IOError(QStringLiteral("The file \"%1\" is closed.").arg(file_.target()));
    pending_ += text.toUtf8();
    // Example: three writes of 30 KiB each reach 90 KiB on the third, and all 90 KiB are written
    // then.
    if (pending_.size() >= ChunkSize)
        writePending();
}

void TextOutputStream::WriteLine(const QString& text) { Write(text + QChar(u'\n')); }

void TextOutputStream::writePending()
{
    file_.write(pending_);
    pending_.clear();
}

void TextOutputStream::Close()
{
    if (closed_)
        return;
    // Set before writing, so a failing write or commit still leaves the stream closed: a second
    // Close returns at once, and the destructor discards the temporary file.
    closed_ = true;
    writePending();
    file_.commit();
}

// ---------------------------------------------------------------------------------------------------------
// TextInputStream

TextInputStream::TextInputStream(std::unique_ptr<QFile> file, qint64 sizeLimit)
    : file_(std::move(file)), sizeLimit_(sizeLimit)
{
}

TextInputStream::~TextInputStream() = default;

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItemPtr& file, qint64 sizeLimit)
{
    const QString path = requireFile(file)->NativePath();
    if (file->Directory())
        throw IOError(QStringLiteral("\"%1\" is a folder and cannot be read as a file.").arg(path));
    // Opened without blocking and checked on the open descriptor: opening a named pipe would otherwise wait
    // for a writer, and what the path names may change between a check by name and the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw IOError(QStringLiteral("The file \"%1\" could not be opened: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat status {};
    QString refusal;
    // Each check runs only if the ones before it passed, and the first failure becomes the
    // refusal.
    if (::fstat(fd, &status) != 0)
        refusal = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISREG(status.st_mode))
        refusal = QStringLiteral("it is not a regular file");
    else if (sizeLimit >= 0 && status.st_size > sizeLimit)
        refusal = QStringLiteral("it is larger than %1 bytes").arg(sizeLimit);
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refusal = QString::fromLocal8Bit(std::strerror(errno));
    auto qfile = std::make_unique<QFile>(path);
    // With AutoCloseHandle, the QFile owns the descriptor once it is open; before that, or if
    // opening fails, closing fd is left to this function.
    if (refusal.isEmpty() && !qfile->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        refusal = qfile->errorString();
    if (!refusal.isEmpty()) {
        if (!qfile->isOpen())
            ::close(fd);
        throw IOError(QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, refusal));
    }
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(qfile), sizeLimit));
}

bool TextInputStream::fill()
{
    // After Close the QFile is shut, so fill reports the end of the file from then on.
    if (atFileEnd_ || !file_->isOpen()) {
        atFileEnd_ = true;
        return false;
    }
    // Drop the bytes already handed out, so that the buffer holds at most the unread rest and one chunk.
    if (position_ > 0) {
        buffer_.remove(0, position_);
        position_ = 0;
    }
    const qsizetype before = buffer_.size();
    // The buffer grows by one chunk, the read fills its tail, and the buffer shrinks to what
    // arrived; a failed read (-1) adds nothing before the throw.
    buffer_.resize(before + ChunkSize);
    const qint64 got = file_->read(buffer_.data() + before, ChunkSize);
    buffer_.resize(before + std::max<qint64>(got, 0));
    if (got < 0)
        throw IOError(QStringLiteral("The file \"%1\" could not be read: %2")
                          .arg(file_->fileName(), file_->errorString()));
    bytesRead_ += got;
    // The limit is counted on the bytes read, so a file that grew after the fstat check still
    // stops at the limit.
    if (sizeLimit_ >= 0 && bytesRead_ > sizeLimit_)
        throw IOError(QStringLiteral("The file \"%1\" could not be read: it is larger than %2 bytes")
                          .arg(file_->fileName())
                          .arg(sizeLimit_));
    if (startOfFile_) {
        startOfFile_ = false;
        if (buffer_.startsWith("\xEF\xBB\xBF"))
            position_ = 3; // a UTF-8 byte order mark is no part of the first line
    }
    // This runs after the byte order mark check, so reading an empty file also clears
    // startOfFile_.
    if (got == 0) {
        atFileEnd_ = true;
        return false;
    }
    return true;
}

QString TextInputStream::ReadLine()
{
    // `scanned` counts the unread bytes already looked at; it stays valid when fill() moves them to the front.
    qsizetype scanned = 0;
    for (;;) {
        for (; position_ + scanned < buffer_.size(); ++scanned) {
            const char c = buffer_.at(position_ + scanned);
            if (c != '\n' && c != '\r')
                continue;
            qsizetype lineEnd = 1;
            if (c == '\r') {
                // fill moves the unread bytes to the front in their order and resets position_ to
                // 0, so position_ + scanned still points at this CR afterwards.
                if (position_ + scanned + 1 == buffer_.size())
                    fill(); // is an LF next?
                if (position_ + scanned + 1 < buffer_.size() && buffer_.at(position_ + scanned + 1) == '\n')
                    lineEnd = 2;
            }
            // Example: for "ab\r\ncd", scanned is 2 and lineEnd is 2, so "ab" is returned and
            // position_ moves onto the 'c'.
            const QString line = QString::fromUtf8(buffer_.constData() + position_, scanned);
            position_ += scanned + lineEnd;
            return line;
        }
        if (!fill()) {
            // At the end of the file the rest, possibly empty, is the last line.
            const QString line = QString::fromUtf8(buffer_.constData() + position_, buffer_.size() - position_);
            position_ = buffer_.size();
            return line;
        }
    }
}

bool TextInputStream::EndOfFile()
{
    // Reads ahead until an unread byte exists, so a file that ends in a line end counts as ended
    // right after its last line.
    while (position_ >= buffer_.size()) {
        if (!fill())
            return position_ >= buffer_.size();
    }
    return false;
}

QString TextInputStream::ReadAll()
{
    // Every remaining chunk is read first and the rest is decoded in one piece, so a multibyte
    // character split across chunks still decodes whole.
    while (fill()) {
    }
    const QString rest = QString::fromUtf8(buffer_.constData() + position_, buffer_.size() - position_);
    position_ = buffer_.size();
    return rest;
}

void TextInputStream::Close()
{
    file_->close();
    // Later reads see the end of the file; the QFile itself stays owned by the stream until
    // destruction.
    atFileEnd_ = true;
}

} // namespace fw
