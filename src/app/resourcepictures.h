#pragma once

#include "framework/picture.h"

#include <QString>

// The pictures shipped among the application's resources. Each accessor loads its file on first use and
// then answers that same picture for the rest of the run. A load that yields none leaves the slot empty
// (the next call tries again); an error raised by the load passes to the caller.
namespace Resources {

fw::PicturePtr fixJPEGicon();    // "fixJPEGicon.png": the JPEG repair window's icon
fw::PicturePtr empty();          // "empty.png": the empty preview's placeholder
fw::PicturePtr Pictavoicon128(); // "Pictavo-icon-128.png": the progress sheets' icon
fw::PicturePtr pelmo();          // "pelmo.jpeg": the About window's picture
fw::PicturePtr paypal();         // "paypal.gif": the About window's donation button

// The caching step shared by the accessors: answers the slot's picture, or loads the resource file into
// the slot when it is empty.
fw::PicturePtr cached(fw::PicturePtr& slot, const QString& fileName);

// How many times a resource file has been loaded during the run.
int loadCount(const QString& fileName);

} // namespace Resources
