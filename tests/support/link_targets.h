#pragma once

#include "support/fixtures.h"

#include <QString>

namespace testing_support {

// What a link at a written path may name, made in the folder "elsewhere" of a test's temporary folder: a
// file, a named pipe and a character device like /dev/null. The device is a node of its own (never the
// system's: a write that followed a link would replace it for every program); it is made only where the
// system lets us (as root), and is empty otherwise.
struct LinkTargets {
    explicit LinkTargets(const TempFolder& temp);
    QString file;
    QString pipe;
    QString device;
    // Empty when each is as made: the file holds its bytes, the pipe is a pipe, the device a device;
    // otherwise what changed.
    QString changes() const;
};

} // namespace testing_support
