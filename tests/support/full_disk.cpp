/*
 * Linux helpers for testing write failures. FullFileSystem mounts a small tmpfs over a temporary
 * folder, which needs permission to mount. When mounting fails it records a reason instead of
 * throwing. fill then uses up all the space, and makeReadOnly remounts the folder read-only.
 * FileSizeLimit lowers the process file-size limit for its lifetime and ignores SIGXFSZ, so writes
 * past the limit fail instead of ending the process. Its destructor restores both.
 */
#include "support/full_disk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

FullFileSystem::FullFileSystem(const char* size)
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    const std::string options = std::string("size=") + size;
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str())
        != 0) {
        // The folder stays usable but not mounted, so a caller can skip its test with this reason.
        reason_ = QStringLiteral("a small file system cannot be mounted here (%1)")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

FullFileSystem::~FullFileSystem()
{
    // MNT_DETACH detaches even while a file is still open there, and this runs before the dir_
    // member removes the folder.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool FullFileSystem::write(const QString& name, const QByteArray& bytes) const
{
    QFile out(file(name));
    // flush must succeed too; a write that fits into the buffer can still fail once the full file
    // system is reached.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
}

void FullFileSystem::fill() const
{
    const int fd = ::open(QFile::encodeName(file(QStringLiteral(".filler"))).constData(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot fill the file system");
    const char block[512] = {};
    // write returns 0 or -1 once no space is left, which ends each loop.
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) { // the last bytes of a partly used page
    }
    ::close(fd);
}

void FullFileSystem::makeReadOnly() const
{
    // A remount replaces the mount flags, so nosuid and nodev are given again together with
    // read-only.
    if (::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                nullptr)
        != 0)
        throw std::runtime_error("cannot mount the file system read-only");
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &before_) != 0)
        throw std::runtime_error("cannot read the file size limit");
    // The previous handler is saved before the limit is lowered, so the destructor can restore it.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before_;
    // Only the soft limit changes; the unchanged hard limit lets the destructor raise the soft
    // limit back.
    small.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0)
        throw std::runtime_error("cannot set the file size limit");
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousHandler_);
}

} // namespace testing_support
