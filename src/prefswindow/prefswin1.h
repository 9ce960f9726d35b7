#pragma once

#include "framework/window.h"

// The preferences dialog.
class PrefsWin1Class : public fw::Window {
    Q_OBJECT
public:
    PrefsWin1Class();
};

inline fw::WindowAccessor<PrefsWin1Class> prefsWin1;
