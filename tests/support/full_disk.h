#pragma once

#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace testing_support {

// A full disk, for real: a small file system of its own (tmpfs) mounted on a temporary folder and filled to
// the last byte, so every write that needs a new block fails with "No space left on device". Mounting needs
// root; where it is refused, mounted() is false and reason() says why, and the test skips.
class FullFileSystem {
public:
    // `size` as tmpfs takes it ("64k", "4m").
    explicit FullFileSystem(const char* size = "64k");
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString reason() const { return reason_; }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes a file while there is room; false when it could not.
    bool write(const QString& name, const QByteArray& bytes) const;
    // Fills the file system: afterwards no write that needs a new block succeeds.
    void fill() const;
    // Mounts the file system again, read-only: every write and every new folder fails with "Read-only file
    // system". Throws when it cannot.
    void makeReadOnly() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString reason_;
};

// The same failure anywhere, without root: while it lives, no file of this process may grow past `bytes`
// (writes past it fail with "File too large" instead of killing the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

} // namespace testing_support
