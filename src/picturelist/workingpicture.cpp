#include "picturelist/workingpicture.h"

#include "picturelist/rotation.h"

fw::PicturePtr workingPicture(const PictureRow& row, int longerSideAtLeast)
{
    if (row.path.isEmpty())
        return nullptr;
    const fw::PicturePtr picture = fw::Picture::open(row.path, longerSideAtLeast);
    if (!picture)
        return nullptr;
    return Module1::applyQuarterTurns(picture, row.quarterTurns());
}
