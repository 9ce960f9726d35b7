#pragma once

#include "framework/controls.h"
#include "framework/window.h"

// The gallery progress sheet, attached to the main window while a gallery is written. It only shows what
// the generator writes into it: the icon, a two-line message, a progress bar with a counter of the
// pictures done, and the hint that Ctrl+. stops the work. It has no buttons and takes no input.
class ProgressWInClass : public fw::Window {
    Q_OBJECT
public:
    ProgressWInClass();

    fw::ProgressBar* ProgressBar1 = nullptr;
    fw::StaticText* StaticText1 = nullptr;
    fw::StaticText* StaticText2 = nullptr;
    fw::Canvas* Canvas1 = nullptr;
    fw::StaticText* StaticText3 = nullptr;

private:
    void Layout();
    void CreateControls();
};

inline fw::WindowAccessor<ProgressWInClass> progressWIn;

// Closes the gallery progress sheet, when one is open, as the scope that brought it up ends.
using ProgressWInCloser = fw::ClosesAtScopeEnd<progressWIn>;
