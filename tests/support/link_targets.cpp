/*
 * Builds a file, a named pipe and, where mknod is allowed, a character device in the test's
 * "elsewhere" folder; changes() later compares each against how it was made.
 */
#include "support/link_targets.h"

#include <QFile>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace testing_support {

namespace {

const QByteArray fileContent = "someone else's";

bool hasType(const QString& path, mode_t type)
{
    struct stat status {};
    // lstat does not follow links, so a target replaced by a link shows the link's type and counts
    // as changed; a vanished path fails lstat and counts too.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

} // namespace

LinkTargets::LinkTargets(const TempFolder& temp)
    : file(temp.write(QStringLiteral("elsewhere/file"), fileContent)), pipe(temp.file(QStringLiteral("elsewhere/pipe")))
{
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
        throw std::runtime_error("cannot make a named pipe");
    const QString node = temp.file(QStringLiteral("elsewhere/device"));
    // A refused mknod is not an error: device stays empty and changes() skips it.
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        device = node;
}

QString LinkTargets::changes() const
{
    QString changed;
    if (fileBytes(file) != fileContent)
        changed += QStringLiteral("the file was written; ");
    if (!hasType(pipe, S_IFIFO))
        changed += QStringLiteral("the pipe was replaced; ");
    if (!device.isEmpty() && !hasType(device, S_IFCHR))
        changed += QStringLiteral("the device was replaced; ");
    return changed;
}

} // namespace testing_support
