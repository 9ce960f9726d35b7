#include "framework/textstream.h"

#include "framework/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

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

TextOutputStream::TextOutputStream(std::unique_ptr<QSaveFile> file) : file_(std::move(file)) {}

TextOutputStream::~TextOutputStream()
{
    if (file_ && !closed_)
        file_->cancelWriting(); // the QSaveFile destructor then removes the temporary file
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItemPtr& file)
{
    const QString path = requireFile(file)->NativePath();
    if (file->Directory())
        throw IOError(QStringLiteral("\"%1\" is a folder and cannot be written as a file.").arg(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw IOError(QStringLiteral("The folder \"%1\" could not be made.").arg(folder));
    auto saveFile = std::make_unique<QSaveFile>(path);
    saveFile->setDirectWriteFallback(false);
    if (!saveFile->open(QIODevice::WriteOnly))
        throw IOError(QStringLiteral("The file \"%1\" could not be created: %2").arg(path, saveFile->errorString()));
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(saveFile)));
}

void TextOutputStream::Write(const QString& text)
{
    if (closed_)
        throw IOError(QStringLiteral("The file \"%1\" is closed.").arg(file_->fileName()));
    const QByteArray bytes = text.toUtf8();
    if (file_->write(bytes) != bytes.size())
        throw IOError(QStringLiteral("The file \"%1\" could not be written: %2")
                          .arg(file_->fileName(), file_->errorString()));
}

void TextOutputStream::WriteLine(const QString& text) { Write(text + QChar(u'\n')); }

void TextOutputStream::Close()
{
    if (closed_)
        return;
    closed_ = true;
    if (!file_->commit())
        throw IOError(QStringLiteral("The file \"%1\" could not be written: %2")
                          .arg(file_->fileName(), file_->errorString()));
}

// ---------------------------------------------------------------------------------------------------------
// TextInputStream

TextInputStream::TextInputStream(std::unique_ptr<QFile> file) : file_(std::move(file)) {}

TextInputStream::~TextInputStream() = default;

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItemPtr& file)
{
    const QString path = requireFile(file)->NativePath();
    if (file->Directory())
        throw IOError(QStringLiteral("\"%1\" is a folder and cannot be read as a file.").arg(path));
    auto qfile = std::make_unique<QFile>(path);
    if (!qfile->open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, qfile->errorString()));
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(qfile)));
}

bool TextInputStream::fill()
{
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
    buffer_.resize(before + ChunkSize);
    const qint64 got = file_->read(buffer_.data() + before, ChunkSize);
    buffer_.resize(before + std::max<qint64>(got, 0));
    if (got < 0)
        throw IOError(QStringLiteral("The file \"%1\" could not be read: %2")
                          .arg(file_->fileName(), file_->errorString()));
    if (startOfFile_) {
        startOfFile_ = false;
        if (buffer_.startsWith("\xEF\xBB\xBF"))
            position_ = 3; // a UTF-8 byte order mark is no part of the first line
    }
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
                if (position_ + scanned + 1 == buffer_.size())
                    fill(); // is an LF next?
                if (position_ + scanned + 1 < buffer_.size() && buffer_.at(position_ + scanned + 1) == '\n')
                    lineEnd = 2;
            }
            const QString line = QString::fromUtf8(buffer_.constData() + position_, scanned);
            position_ += scanned + lineEnd;
            return line;
        }
        if (!fill()) {
            const QString line = QString::fromUtf8(buffer_.constData() + position_, buffer_.size() - position_);
            position_ = buffer_.size();
            return line;
        }
    }
}

bool TextInputStream::EndOfFile()
{
    while (position_ >= buffer_.size()) {
        if (!fill())
            return position_ >= buffer_.size();
    }
    return false;
}

QString TextInputStream::ReadAll()
{
    while (fill()) {
    }
    const QString rest = QString::fromUtf8(buffer_.constData() + position_, buffer_.size() - position_);
    position_ = buffer_.size();
    return rest;
}

void TextInputStream::Close()
{
    file_->close();
    atFileEnd_ = true;
}

} // namespace fw
