#pragma once

#include "framework/window.h"

// The About window.
class AboutWinClass : public fw::Window {
    Q_OBJECT
public:
    AboutWinClass();
};

inline fw::WindowAccessor<AboutWinClass> aboutWin;
