#pragma once

#include "framework/picture.h"
#include "picturelist/picturerow.h"

// The working picture of a row: the row's file opened (a large JPEG decoded at the smallest scale whose
// longer side still covers `longerSideAtLeast`) and turned by the row's quarter turns. None when the
// file is missing or does not open as a picture. Needs no window, so worker threads may call it.
fw::PicturePtr workingPicture(const PictureRow& row, int longerSideAtLeast);
