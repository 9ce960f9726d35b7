/*
 * Gives the preferences-window tests a shared fixture and helpers for looking at a window's
 * controls. kindOf and contentOf turn a framework control into a short kind name or a one-line
 * text of what it shows. shownContents joins those texts into "name: content" lines, so a test can
 * take a snapshot before an action and compare it with one taken after. PrefsTest resets the app
 * to first-launch style and preferences with an empty picture list, both before and after each
 * test. Its input helpers send synthetic mouse and key events to the window's QWindow handle, so
 * the window's own routing picks the control that receives them.
 */
#pragma once

#include "app/app.h"
#include "picturelist/window1.h"
#include "prefswindow/prefswin1.h"
#include "support/app_fixture.h"
#include "support/scripted_dialogs.h"
#include "framework/text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

// The casts are tried in a fixed order and the first match wins, so a control that casts to
// several of these types gets the earliest name; any other widget yields "?".
inline QString kindOf(const QWidget* c)
{
    if (qobject_cast<const fw::TabPanel*>(c)) return QStringLiteral("tabs");
    if (qobject_cast<const fw::GroupBox*>(c)) return QStringLiteral("group");
    if (qobject_cast<const fw::Rectangle*>(c)) return QStringLiteral("swatch");
    if (qobject_cast<const fw::StaticText*>(c)) return QStringLiteral("label");
    if (qobject_cast<const fw::TextField*>(c)) return QStringLiteral("field");
    if (qobject_cast<const fw::Slider*>(c)) return QStringLiteral("slider");
    if (qobject_cast<const fw::PopupMenu*>(c)) return QStringLiteral("popup");
    if (qobject_cast<const fw::RadioButton*>(c)) return QStringLiteral("radio");
    if (qobject_cast<const fw::CheckBox*>(c)) return QStringLiteral("check");
    if (qobject_cast<const fw::PushButton*>(c)) return QStringLiteral("button");
    return QStringLiteral("?");
}

// What a control shows, in one line.
inline QString contentOf(const QWidget* c)
{
    if (auto* tabs = qobject_cast<const fw::TabPanel*>(c)) {
        QStringList captions;
        for (int i = 0; i < tabs->PanelCount(); ++i)
            captions << tabs->Caption(i);
        // Two tabs captioned A and B give "A|B @" followed by the number text of the selected
        // value.
        return captions.join(QLatin1Char('|')) + QStringLiteral(" @") + fw::numberText(tabs->Value());
    }
    if (auto* box = qobject_cast<const fw::GroupBox*>(c)) return box->title();
    if (auto* swatch = qobject_cast<const fw::Rectangle*>(c)) return swatch->FillColor().name().toUpper();
    if (auto* label = qobject_cast<const fw::StaticText*>(c)) return label->Text();
    if (auto* field = qobject_cast<const fw::TextField*>(c)) return field->Text();
    if (auto* slider = qobject_cast<const fw::Slider*>(c))
        return QStringLiteral("%1..%2=%3").arg(slider->minimum()).arg(slider->maximum()).arg(slider->Value());
    if (auto* popup = qobject_cast<const fw::PopupMenu*>(c))
        return QStringLiteral("%1 rows @%2").arg(popup->ListCount()).arg(popup->ListIndex());
    if (auto* radio = qobject_cast<const fw::RadioButton*>(c)) return radio->Caption() + (radio->Value() ? " [x]" : " [ ]");
    if (auto* check = qobject_cast<const fw::CheckBox*>(c)) return check->Caption() + (check->Value() ? " [x]" : " [ ]");
    if (auto* button = qobject_cast<const fw::PushButton*>(c)) return button->Caption();
    // An unknown kind still produces a line in shownContents, as "name: " with nothing after it.
    return {};
}

// Everything the window shows, control by control ("name: content").
inline QStringList shownContents(const fw::Window* window)
{
    QStringList shown;
    // Only direct children of the content widget are listed, in Qt's child order, so two snapshots
    // of one window line up entry by entry.
    for (const QWidget* c : window->content()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        shown << c->objectName() + QStringLiteral(": ") + contentOf(c);
    return shown;
}

// Every test starts with the settings of a first launch, an empty picture list and no preferences
// window.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Windows are closed before the settings are reset, so the first window a test opens reads
        // the default style and preferences.
        testing_support::startedApp();
        testing_support::closeAllWindows();
        App->firstLaunch = false;
        App->defaultStyle();
        App->defaultPrefs();
        setPictures(0);
    }
    void TearDown() override
    {
        // The same cleanup runs after each test, so one test's windows and picture rows never
        // reach the next test.
        testing_support::closeAllWindows();
        setPictures(0);
    }

    // Puts n rows into the main window's picture list (the window only counts them).
    static void setPictures(int n)
    {
        // The list is emptied first, so afterwards it holds exactly n rows; n = 0 just clears it.
        Window1->ListBox1->DeleteAllRows();
        for (int row = 0; row < n; ++row)
            Window1->ListBox1->AddRow(QStringLiteral("picture %1.jpg").arg(row));
    }

    // A click at a point of a control, delivered to the window as the window system delivers it: the
    // window finds the control under the point.
    static void clickAt(fw::Window* window, QWidget* control, QPoint at)
    {
        // ASSERT_NE returns from this void helper on failure; windowHandle() stays null until the
        // window has a native window.
        ASSERT_NE(window->windowHandle(), nullptr);
        // The press is given window coordinates and screen coordinates, so the QWindow can
        // hit-test the point and pass the event to whichever child lies under it.
        const QPointF local = control->mapTo(window, at);
        const QPointF global = control->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &press);
        // No button is held after a release, so the buttons state is NoButton.
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &release);
    }
    static void clickCentre(fw::Window* window, QWidget* control)
    {
        // Clicks the middle of the control's own rect, so its size or position doesn't matter.
        clickAt(window, control, control->rect().center());
    }

    // A key typed into the window: the control with the keyboard focus gets it first.
    static void typeKey(fw::Window* window, Qt::Key key, const QString& text = {})
    {
        ASSERT_NE(window->windowHandle(), nullptr);
        // A key event sent to the QWindow goes to the focus widget, so the caller must set focus
        // before typing.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(window->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(window->windowHandle(), &release);
    }
    static void typeText(fw::Window* window, const QString& text)
    {
        // Each character goes out as Key_unknown carrying that character as text; "(c)" becomes
        // three press and release pairs.
        for (const QChar c : text)
            typeKey(window, Qt::Key_unknown, QString(c));
    }

    // Tests queue their picker and message answers here before the click that opens the dialog.
    static testing_support::ScriptedDialogs& dialogs() { return testing_support::scriptedDialogs(); }
};
