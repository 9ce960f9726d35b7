/*
 * Starts the application once per test process and closes every open window between tests. Posted
 * deferred deletions are then delivered, so the closed windows are really destroyed.
 */
#include "support/app_fixture.h"

#include "app/startup.h"
#include "framework/window.h"

#include <QApplication>

namespace testing_support {

AppClass& startedApp()
{
    static AppClass* application = &startPictavo();
    return *application;
}

void closeAllWindows()
{
    for (fw::Window* window : fw::Window::openWindows())
        window->Close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testing_support
