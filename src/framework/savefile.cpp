#include "framework/savefile.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace fw {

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
        return discard(error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString(), cause);
    }
    // A file system that allocates late (or a network one) may refuse the data only here.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return discard(QString::fromLocal8Bit(std::strerror(errno)), cause);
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
