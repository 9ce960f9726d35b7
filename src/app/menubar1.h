#pragma once

#include "framework/menu.h"

// The application's single menu bar: File, Edit and Help.
class MenuBar1Class : public fw::MenuBar {
public:
    MenuBar1Class();

    void Untitled0(); // the File menu
    void Untitled1(); // the Edit menu
    void Untitled2(); // the Help menu
};

// The global accessor: makes the menu bar on the first call and answers the same one afterwards.
struct MenuBar1Accessor {
    MenuBar1Class* operator->() const { return &get(); }
    MenuBar1Class& operator*() const { return get(); }
    static MenuBar1Class& get();
};
inline constexpr MenuBar1Accessor MenuBar1{};
