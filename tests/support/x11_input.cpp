/*
 * Sends input through the application's X server with the XTest extension. One display connection,
 * opened on first use, is shared by every function. It is null off xcb or when the server lacks
 * XTest, and each public function then does nothing. Each call ends with XSync, so the server has
 * handled the requests before it returns.
 */
#include "support/x11_input.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <utility>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testing_support {

namespace {

// The test's own connection to the X server that the application uses.
Display* display()
{
    // The lambda runs once, so a failed open or a missing extension is never retried in this
    // process.
    static Display* const shared = [] {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return static_cast<Display*>(nullptr);
        Display* opened = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (opened && !XTestQueryExtension(opened, &event, &error, &major, &minor)) {
            XCloseDisplay(opened);
            opened = nullptr;
        }
        return opened;
    }();
    return shared;
}

KeySym keySymOf(Qt::Key key)
{
    // Letters map to lower-case keysyms, so Qt::Key_A sends XK_a; digits map one to one.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Period: return XK_period;
    case Qt::Key_Escape: return XK_Escape;
    // Any other key yields NoSymbol, for which no keycode is found.
    default: return NoSymbol;
    }
}

void fakeKey(KeySym symbol, bool down)
{
    XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), symbol), down ? True : False, CurrentTime);
}

} // namespace

bool xInputAvailable() { return display() != nullptr; }

void pressXKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!display())
        return;
    // Modifiers go down before the key and up after it, Control before Shift both times.
    const std::pair<Qt::KeyboardModifier, KeySym> held[] = {{Qt::ControlModifier, XK_Control_L},
                                                            {Qt::ShiftModifier, XK_Shift_L}};
    for (const auto& [modifier, symbol] : held)
        if (modifiers & modifier)
            fakeKey(symbol, true);
    fakeKey(keySymOf(key), true);
    fakeKey(keySymOf(key), false);
    for (const auto& [modifier, symbol] : held)
        if (modifiers & modifier)
            fakeKey(symbol, false);
    XSync(display(), False);
}

void sendXKeyEvent(Qt::Key key, bool down)
{
    if (!display())
        return;
    fakeKey(keySymOf(key), down);
    XSync(display(), False);
}

void requestXClose(QWidget* widget)
{
    if (!display())
        return;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = static_cast<Window>(widget->window()->winId());
    request.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    // This forms the WM_PROTOCOLS client message, with WM_DELETE_WINDOW as its first data word,
    // sent to the widget's top-level window.
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display(), "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(display(), request.xclient.window, False, NoEventMask, &request);
    XSync(display(), False);
}

void turnXWheel(QWidget* widget, int notches)
{
    if (!display())
        return;
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    XTestFakeMotionEvent(display(), -1, at.x(), at.y(), CurrentTime);
    // Positive notches press button 4 and negative ones button 5, each notch a press and a
    // release; zero sends only the pointer move.
    const unsigned button = notches > 0 ? 4 : 5;
    for (int turn = 0; turn < std::abs(notches); ++turn) {
        XTestFakeButtonEvent(display(), button, True, CurrentTime);
        XTestFakeButtonEvent(display(), button, False, CurrentTime);
    }
    XSync(display(), False);
}

} // namespace testing_support
