#pragma once

#include "support/app_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace testing_support {

// A test that starts with the application running and no window open, and closes every window when
// it ends.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startedApp();
        closeAllWindows();
    }
    void TearDown() override { closeAllWindows(); }
};

// Types a key into the window as the user would: the press and release go through the event loop to
// the window's focus widget (or the window), so shortcuts and default buttons see it.
inline void typeKey(QWidget* window, Qt::Key key)
{
    QWidget* to = window->focusWidget() ? window->focusWidget() : window;
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    QApplication::processEvents();
}

} // namespace testing_support
