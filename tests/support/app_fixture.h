#pragma once

#include "app/app.h"

namespace testing_support {

// Starts the application in this test process once (file types, application object, menu bar and
// handlers, open event, main window) and answers the application object. The preferences file lives
// in the test's temporary configuration folder.
AppClass& startedApp();

// Closes the main window and every other window, so that the next use of an accessor makes a fresh
// one; the application object and its settings stay.
void closeAllWindows();

} // namespace testing_support
