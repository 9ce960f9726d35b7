#pragma once

#include "framework/window.h"

// The help window.
class InfoWinClass : public fw::Window {
    Q_OBJECT
public:
    InfoWinClass();
};

inline fw::WindowAccessor<InfoWinClass> infoWin;
