#pragma once

#include "framework/controls.h"
#include "framework/window.h"

// The welcome window, shown at a first launch: how a gallery is made, and a donation button. It is an
// ordinary window beside the main window; a click in the main window hides it.
class OpenWinClass : public fw::Window {
    Q_OBJECT
public:
    OpenWinClass();

    // The controls, in the order they are made.
    fw::PushButton* PushButton1 = nullptr;
    fw::BevelButton* BevelButton1 = nullptr;
    fw::StaticText* StaticText2 = nullptr;
    fw::StaticText* StaticText1 = nullptr;
    fw::StaticText* StaticText3 = nullptr;

    void PushButton1_Action();
    void BevelButton1_Action();

private:
    void Layout();
    void CreateControls();
};

inline fw::WindowAccessor<OpenWinClass> openWin;
