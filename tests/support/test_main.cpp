#include "framework/dialogs.h"
#include "framework/guard.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

namespace {
ScriptedDialogs* current = nullptr;

// Every test starts with a fresh scripted dialog provider, and fails when an error escaped
// application code into the dispatch guard without the test asking for it.
class DialogListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        current = scripted.get();
        fw::setDialogProvider(std::move(scripted));
        // A test that expects such an error installs its own sink and puts this one back afterwards.
        fw::setErrorSink([](const QString& message) {
            ADD_FAILURE() << "An error reached the dispatch guard: " << message.toStdString();
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { fw::setErrorSink({}); }
};
} // namespace

ScriptedDialogs& scriptedDialogs() { return *current; }

} // namespace testing_support

int main(int argc, char** argv)
{
    // Keep the user's own configuration, desktop and documents out of every test.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("LC_ALL", "C");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::DialogListener);
    return RUN_ALL_TESTS();
}
