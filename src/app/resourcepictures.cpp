/*
 * Caches the resource pictures. Each accessor keeps its own static slot and passes it to cached(),
 * which also counts loads per file name in one shared hash.
 */
#include "app/resourcepictures.h"

#include <QHash>

namespace Resources {

namespace {

QHash<QString, int>& loads()
{
    static QHash<QString, int> counts;
    return counts;
}

} // namespace

fw::PicturePtr cached(fw::PicturePtr& slot, const QString& fileName)
{
    // A filled slot is answered at once, without counting.
    if (slot)
        return slot;
    // The count rises before loading, so a load that throws or yields none is counted too, and so
    // is the retry.
    ++loads()[fileName];
    slot = fw::Picture::fromResource(fileName);
    return slot;
}

int loadCount(const QString& fileName) { return loads().value(fileName); }

fw::PicturePtr fixJPEGicon()
{
    static fw::PicturePtr slot;
    return cached(slot, QStringLiteral("fixJPEGicon.png"));
}

fw::PicturePtr empty()
{
    static fw::PicturePtr slot;
    return cached(slot, QStringLiteral("empty.png"));
}

fw::PicturePtr Pictavoicon128()
{
    static fw::PicturePtr slot;
    return cached(slot, QStringLiteral("Pictavo-icon-128.png"));
}

fw::PicturePtr pelmo()
{
    static fw::PicturePtr slot;
    return cached(slot, QStringLiteral("pelmo.jpeg"));
}

fw::PicturePtr paypal()
{
    static fw::PicturePtr slot;
    return cached(slot, QStringLiteral("paypal.gif"));
}

} // namespace Resources
