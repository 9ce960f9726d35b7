#pragma once

namespace fw {

class PushButton;

// The keys of a window's default and cancel buttons. Return or Enter pushes the window's default
// button and Escape its cancel button, whichever control of the window has the keyboard focus, unless
// that control uses the key itself. A disabled or hidden button ignores its key. Call these after the
// button was placed in its window.
void makeDefaultButton(PushButton* button);
void makeCancelButton(PushButton* button);

} // namespace fw
