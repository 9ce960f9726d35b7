#pragma once

#include "framework/controls.h"
#include "framework/tabpanel.h"
#include "framework/window.h"

#include <QString>

// The help window: two pages of help text on a tab panel, and OK.
class InfoWinClass : public fw::Window {
    Q_OBJECT
public:
    InfoWinClass();

    // The controls, in the order they are made.
    fw::TabPanel* TabPanel1 = nullptr;
    fw::StaticText* Label1 = nullptr;
    fw::StaticText* Label2 = nullptr;
    fw::PushButton* PushButton1 = nullptr;

    void PushButton1_Action();

private:
    void Layout();
    void CreateControls();
};

inline fw::WindowAccessor<InfoWinClass> infoWin;

// The two help texts; lines are joined by CR and paragraphs by an empty line.
QString gettingStartedHelp();
QString fileMenuHelp();
