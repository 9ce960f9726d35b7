#pragma once

#include "framework/window.h"

// The JPEG repair window.
class FixJPEGsClass : public fw::Window {
    Q_OBJECT
public:
    FixJPEGsClass();
};

inline fw::WindowAccessor<FixJPEGsClass> fixJPEGs;
