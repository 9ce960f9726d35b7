#pragma once

#include <functional>

namespace fw {

// The user's stop request during a long loop: Ctrl+. or Esc. While a BusyScope is alive, every other
// click, key and menu command is swallowed, so nothing re-enters the application mid-loop.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// While alive, a window closed from code gets its close event even when a BusyScope is alive (Qt
// delivers that event through the window system, like a close request of the user). Window::Close
// holds one.
class CloseFromCode {
public:
    CloseFromCode();
    ~CloseFromCode();
    CloseFromCode(const CloseFromCode&) = delete;
    CloseFromCode& operator=(const CloseFromCode&) = delete;
};

// Handles the events waiting in the queue (redraws among them) and answers whether the user asked to
// stop since the last call. Tests replace the check with a probe of their own.
bool UserCancelled();
void setUserCancelProbe(std::function<bool()> probe); // empty: back to the keyboard

// True while a BusyScope is alive.
bool busy();

} // namespace fw
