#pragma once

#include "framework/controls.h"
#include "framework/window.h"

// The loading progress sheet, shown while pictures are added to the picture list. It only shows what
// its callers write into it: the icon, a two-line message, a progress bar (hidden until a caller shows
// it) and the hint that Ctrl+. stops the work. Standing alone it is centred on the main screen;
// ShowWithin attaches it to a window.
class ProgWinClass : public fw::Window {
    Q_OBJECT
public:
    ProgWinClass();

    fw::ProgressBar* ProgressBar1 = nullptr;
    fw::Canvas* Canvas1 = nullptr;
    fw::StaticText* StaticText1 = nullptr;
    fw::StaticText* StaticText2 = nullptr;

private:
    void Layout();
    void CreateControls();
};

inline fw::WindowAccessor<ProgWinClass> progWin;

// Closes the loading sheet, when one is open, as the scope that brought it up ends.
using ProgWinCloser = fw::ClosesAtScopeEnd<progWin>;
