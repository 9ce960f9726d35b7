#include "framework/savefile.h"

#include "framework/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fw {

namespace {

// The system's text for an error number; safe on any thread.
QString systemCause(int error)
{
    char buffer[256];
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

// Where a file written to `path` is put under the rule.
QString finalPathFor(const QString& path, AtTarget rule)
{
    const QFileInfo info(path);
    if (rule == AtTarget::ReplaceLink || !info.isSymLink())
        return path;
    if (info.exists() && !info.isFile() && !info.isDir())
        return path; // a link to a device or a pipe: nothing to keep there, the link is replaced
    // Followed to the end, even to a file not made yet; a loop of links is replaced itself.
    QFileInfo at = info;
    for (int depth = 0; depth < 128; ++depth) {
        if (!at.isSymLink())
            return at.filePath();
        at.setFile(at.symLinkTarget());
    }
    return path;
}

// A new, empty file beside `path` that nothing else names; its name is set in `name`. The file gets the
// permissions of the regular file at `path`, or the usual ones for a new file.
int createBeside(const QString& path, QString& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0) {
            struct stat existing {};
            if (::lstat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
                ::fchmod(fd, existing.st_mode & 07777);
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

StagedFile::StagedFile(const QString& target, AtTarget rule) : target_(target), finalPath_(finalPathFor(target, rule))
{
    if (target.isEmpty())
        throw IOError(QStringLiteral("A file without a path cannot be written."));
    fd_ = createBeside(finalPath_, temporary_);
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        fail(systemCause(error));
    }
}

StagedFile::StagedFile(const QString& target, const QByteArray& bytes, AtTarget rule) : StagedFile(target, rule)
{
    write(bytes);
    sync();
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), finalPath_(std::move(other.finalPath_)),
      temporary_(std::exchange(other.temporary_, QString())), fd_(std::exchange(other.fd_, -1)),
      written_(std::exchange(other.written_, 0))
{
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept
{
    if (this != &other) {
        discard();
        target_ = std::move(other.target_);
        finalPath_ = std::move(other.finalPath_);
        temporary_ = std::exchange(other.temporary_, QString());
        fd_ = std::exchange(other.fd_, -1);
        written_ = std::exchange(other.written_, 0);
    }
    return *this;
}

StagedFile::~StagedFile() { discard(); }

void StagedFile::write(const QByteArray& bytes)
{
    if (fd_ < 0)
        throw IOError(QStringLiteral("The file \"%1\" is no longer open for writing.").arg(QDir::toNativeSeparators(target_)));
    const char* next = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::write(fd_, next, static_cast<size_t>(std::min<qint64>(left, qint64(1) << 30)));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            fail(systemCause(errno));
        if (done == 0)
            fail(QStringLiteral("only %1 of %2 bytes could be written").arg(written_).arg(written_ + left));
        next += done;
        left -= done;
        written_ += done;
    }
}

void StagedFile::sync()
{
    // A file system that allocates late (or a network one) may refuse the data only here; one that cannot
    // sync at all says so with EINVAL or EROFS, and its data is as written.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
        fail(systemCause(errno));
    struct stat written {};
    if (::fstat(fd_, &written) != 0)
        fail(systemCause(errno));
    if (written.st_size != written_)
        fail(QStringLiteral("only %1 of %2 bytes reached the disk").arg(qint64(written.st_size)).arg(written_));
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR)
        fail(systemCause(errno));
}

void StagedFile::commit()
{
    if (temporary_.isEmpty())
        throw IOError(QStringLiteral("The file \"%1\" has nothing staged to put in place.").arg(QDir::toNativeSeparators(target_)));
    if (fd_ >= 0)
        sync();
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(finalPath_).constData()) != 0)
        fail(systemCause(errno));
    temporary_.clear();
}

void StagedFile::discard() noexcept
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!temporary_.isEmpty())
        ::unlink(QFile::encodeName(std::exchange(temporary_, QString())).constData());
}

void StagedFile::fail(const QString& cause)
{
    discard();
    throw IOError(QStringLiteral("The file \"%1\" cannot be written: %2").arg(QDir::toNativeSeparators(target_), cause));
}

void writeWholeFile(const QString& target, const QByteArray& bytes, AtTarget rule)
{
    StagedFile(target, bytes, rule).commit();
}

bool commitWhole(QSaveFile& file, QString& cause)
{
    const auto discard = [&file](const QString& why, QString& out) {
        out = why;
        file.cancelWriting();
        file.commit(); // after cancelWriting this removes the temporary file and leaves the target alone
        return false;
    };
    if (!file.isOpen())
        return discard(QStringLiteral("the file is not open"), cause);
    const qint64 written = file.pos();
    errno = 0;
    if (!file.flush()) {
        // After a partial write Qt knows no cause; the system's last error tells it.
        const int error = errno;
        return discard(error != 0 ? systemCause(error) : file.errorString(), cause);
    }
    // A file system that allocates late (or a network one) may refuse the data only here.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return discard(systemCause(errno), cause);
    const qint64 onDisk = file.size();
    if (onDisk != written)
        return discard(QStringLiteral("only %1 of %2 bytes reached the disk").arg(onDisk).arg(written), cause);
    if (!file.commit()) {
        cause = file.errorString();
        return false;
    }
    return true;
}

} // namespace fw
