#pragma once

#include "framework/window.h"

// The welcome window, shown at the first start.
class OpenWinClass : public fw::Window {
    Q_OBJECT
public:
    OpenWinClass();
};

inline fw::WindowAccessor<OpenWinClass> openWin;
