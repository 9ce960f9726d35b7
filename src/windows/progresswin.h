#pragma once

#include "framework/window.h"

// The gallery progress sheet.
class ProgressWInClass : public fw::Window {
    Q_OBJECT
public:
    ProgressWInClass();
};

inline fw::WindowAccessor<ProgressWInClass> progressWIn;
