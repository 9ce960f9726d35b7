#include "framework/buttonkeys.h"
#include "framework/controls.h"
#include "framework/errors.h"
#include "framework/guard.h"
#include "framework/popupmenu.h"
#include "framework/usercancel.h"
#include "framework/window.h"
#include "support/window_test.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Collects what reaches the guard and puts the harness's sink back afterwards.
struct Reports {
    QStringList messages;
    fw::ErrorSink harness = fw::setErrorSink([this](const QString& message) { messages << message; });
    ~Reports() { fw::setErrorSink(harness); }
};

[[noreturn]] void fail(const char* what) { throw fw::IOError(QString::fromLatin1(what)); }

// A window whose close event fails, as a handler of the application may.
class FailingWindow : public fw::Window {
public:
    void Event_Close() override { fail("close failed"); }
};

TEST(Guard, TheOutermostEntryReportsANestedOnePassesTheErrorOn)
{
    Reports reports;
    EXPECT_EQ(fw::guarded([]() -> int { fail("outer"); }, 7), 7);
    EXPECT_EQ(reports.messages, QStringList{QStringLiteral("outer")});

    // A handler triggered by running application code: its caller sees the error and may handle it.
    QString caught;
    fw::guarded([&] {
        try {
            fw::guarded([] { fail("inner"); });
        } catch (const fw::Error& e) {
            caught = e.message();
        }
    });
    EXPECT_EQ(caught, QStringLiteral("inner"));
    EXPECT_EQ(reports.messages.size(), 1);
}

TEST(Guard, AnErrorThroughQtsFramesReachesTheCodeThatClosedTheWindow)
{
    Reports reports;
    auto* window = new FailingWindow;
    window->openWindow();
    EXPECT_THROW(window->Close(), fw::IOError);
    EXPECT_TRUE(window->isClosed());
    EXPECT_TRUE(reports.messages.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A control changed by code runs its handler inside Qt's signal emission: the handler's error comes back
// to the code that made the change, whether that code runs outside the guard or inside a handler, and
// the control keeps working. The same button pushed by its key from the event loop reports the error.
TEST(Guard, AnErrorOfAHandlerRunByAControlSetterReachesTheCallingCode)
{
    Reports reports;
    auto* window = new fw::Window;
    auto* field = new fw::TextField;
    auto* slider = new fw::Slider;
    auto* button = new fw::PushButton(QStringLiteral("OK"));
    auto* popup = new fw::PopupMenu;
    popup->AddRows({QStringLiteral("one"), QStringLiteral("two")});
    for (QWidget* control : std::initializer_list<QWidget*>{field, slider, button, popup})
        window->addControl(control, {}, {0, 0, 80, 20});
    window->openWindow();
    field->TextChange = [] { fail("text"); };
    slider->ValueChanged = [] { fail("value"); };
    button->Action = [] { fail("push"); };
    popup->Change = [] { fail("row"); };

    const struct {
        const char* message;
        std::function<void()> change;
    } cases[] = {
        {"text", [&] { field->setText(field->Text() + QLatin1Char('x')); }},
        {"value", [&] { slider->setValue(slider->Value() + 1); }},
        {"value", [&] { slider->setRange(slider->Value() + 5, slider->Value() + 10); }},
        {"push", [&] { button->Push(); }},
        {"row", [&] { popup->setListIndex(popup->ListIndex() == 1 ? 0 : 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QString caught;
        try {
            c.change();
        } catch (const fw::IOError& e) {
            caught = e.message();
        }
        EXPECT_EQ(caught, QString::fromLatin1(c.message));
        fw::guarded([&] { EXPECT_THROW(c.change(), fw::IOError); });
    }
    EXPECT_TRUE(reports.messages.isEmpty());
    EXPECT_EQ(field->Text(), QStringLiteral("xx"));

    fw::makeDefaultButton(button);
    testing_support::typeKey(window, Qt::Key_Return);
    EXPECT_EQ(reports.messages, QStringList{QStringLiteral("push")});
    window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Events handled by an event loop run inside application code (the queue during a long loop) are
// entries from Qt: their errors are reported there and do not stop the loop.
TEST(Guard, EventsHandledDuringALongLoopReportTheirOwnErrors)
{
    Reports reports;
    bool loopEnded = false;
    fw::guarded([&] {
        fw::BusyScope busy;
        QTimer::singleShot(0, [] { fw::guarded([] { fail("from the queue"); }); });
        fw::UserCancelled();
        loopEnded = true;
    });
    EXPECT_TRUE(loopEnded);
    EXPECT_EQ(reports.messages, QStringList{QStringLiteral("from the queue")});
}

// The harness fails a test whose error reaches the guard unasked.
TEST(Guard, AnErrorThatReachesTheGuardFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(fw::guarded([] { fail("unasked"); }), "reached the dispatch guard: unasked");
}

} // namespace
