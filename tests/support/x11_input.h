#pragma once

#include <Qt>

class QWidget;

// Keys and wheel turns made by the X server's test extension: the application receives them from the
// X server as a user's own input, through its X connection and its event queue. Only under xcb.
namespace testing_support {

// Whether the application runs on an X server that has the test extension.
bool xInputAvailable();

// Presses and releases the key with the modifiers (Ctrl, Shift) held down, in the window that has the
// X input focus. The key is a letter, a digit, the full stop or Esc. Returns once the X server has sent the events to the application.
void pressXKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Presses the key down, or lets it go up, alone: one key event.
void sendXKeyEvent(Qt::Key key, bool down);

// Asks the widget's window to close, as the window manager does when the user clicks its close button.
void requestXClose(QWidget* widget);

// Moves the pointer over the middle of the widget and turns the wheel by the notches (positive away
// from the user, negative towards). Returns once the X server has sent the events.
void turnXWheel(QWidget* widget, int notches);

} // namespace testing_support
