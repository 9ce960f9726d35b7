#pragma once

#include "framework/controls.h"
#include "framework/rectangle.h"
#include "framework/window.h"
#include "framework/windowparts.h"

// The About window: the product, its version and credits, a link to the maker's home page and a
// donation button. A click anywhere else on it closes it.
class AboutWinClass : public fw::Window {
    Q_OBJECT
public:
    AboutWinClass();

    // The controls, in the order they are made.
    fw::Rectangle* Rectangle1 = nullptr;
    fw::LinkText* StaticText4 = nullptr;
    fw::StaticText* version = nullptr;
    fw::StaticText* copyright = nullptr;
    fw::TextArea* credits = nullptr;
    fw::StaticText* StaticText1 = nullptr;
    fw::BevelButton* BevelButton1 = nullptr;
    fw::StaticText* StaticText5 = nullptr;
    fw::TextArea* credits1 = nullptr;
    fw::Canvas* Canvas1 = nullptr;

    bool StaticText4_MouseDown(int x, int y);
    void StaticText4_MouseEnter();
    void StaticText4_MouseExit();
    void BevelButton1_Action();
    bool Event_MouseDown(int x, int y) override;

private:
    void Layout();
    void CreateControls();
};

inline fw::WindowAccessor<AboutWinClass> aboutWin;
