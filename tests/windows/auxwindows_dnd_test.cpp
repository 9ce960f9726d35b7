// The auxiliary windows on an X server: which window is in front, and real drags onto the JPEG repair
// window from another window of this process.

#include "framework/xattr.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/real_drag.h"
#include "support/scripted_dialogs.h"
#include "windows/fixjpegs.h"
#include "windows/infowin.h"
#include "windows/openwin.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using testing_support::exposed;
using testing_support::waitFor;

// The X server's top-level windows from the bottom of the stack to its top.
QList<WId> stackingOrder()
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    tree.waitForFinished();
    QList<WId> order;
    static const QRegularExpression id(QStringLiteral("^\\s+(0x[0-9a-f]+) "));
    for (const QString& line : QString::fromLocal8Bit(tree.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = id.match(line);
        if (match.hasMatch())
            order.prepend(match.captured(1).toULongLong(nullptr, 16)); // xwininfo lists the top first
    }
    return order;
}

// Whether `front` is the active window and lies above `behind` on the screen.
testing::AssertionResult inFront(QWidget* front, QWidget* behind)
{
    if (!waitFor([&] { return QApplication::activeWindow() == front; }))
        return testing::AssertionFailure() << "not the active window";
    const QList<WId> order = stackingOrder();
    const qsizetype top = order.indexOf(front->winId());
    const qsizetype below = order.indexOf(behind->winId());
    if (top < 0 || below < 0)
        return testing::AssertionFailure() << "window not found among the X server's windows";
    if (top < below)
        return testing::AssertionFailure() << "lies below the other window";
    return testing::AssertionSuccess();
}

} // namespace

// This test process starts with no preferences file: a first launch. Runs first.
TEST(AuxiliaryWindowsOnScreen, AtAFirstLaunchTheWelcomeWindowIsInFrontOfTheMainWindow)
{
    testing_support::startedApp();
    ASSERT_TRUE(openWin.exists());
    ASSERT_TRUE(exposed(*Window1) && exposed(*openWin));
    QApplication::processEvents();
    EXPECT_TRUE(inFront(openWin.get(), Window1.get()));
}

TEST(AuxiliaryWindowsOnScreen, TheHelpMenuAndTheHelpButtonBringOneWindowToTheFront)
{
    testing_support::startedApp();
    testing_support::closeAllWindows();
    Window1->Show();
    ASSERT_TRUE(exposed(*Window1));

    testing_support::startedApp().runMenuHandler(QStringLiteral("galleryHelpInfo"));
    InfoWinClass* help = infoWin.get();
    ASSERT_TRUE(exposed(*help));
    Window1->Show(); // the main window comes in front again
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == Window1.get(); }));

    Window1->BevelButton1->Push();
    EXPECT_EQ(infoWin.get(), help);
    EXPECT_TRUE(inFront(help, Window1.get()));
    int helpWindows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        helpWindows += qobject_cast<InfoWinClass*>(top) && !qobject_cast<InfoWinClass*>(top)->isClosed() ? 1 : 0;
    EXPECT_EQ(helpWindows, 1);
    testing_support::closeAllWindows();
}

// A file manager's drag of two JPEGs, a PNG, a folder and a web address: the two JPEGs are marked.
TEST(AuxiliaryWindowsOnScreen, AMixedDragOntoTheRepairWindowMarksTheJPEGs)
{
    testing_support::startedApp();
    testing_support::closeAllWindows();
    testing_support::TempFolder dir;
    const QString a = dir.writePicture(QStringLiteral("a.jpg"), {20, 10});
    const QString b = dir.writePicture(QStringLiteral("B.JPEG"), {10, 20});
    const QString png = dir.writePicture(QStringLiteral("c.png"), {10, 10}, "PNG");
    const QString folder = dir.makeFolder(QStringLiteral("holiday"));

    FixJPEGsClass* w = fixJPEGs.get();
    ASSERT_TRUE(exposed(*w));
    const Qt::DropAction action = testing_support::dragUrls(
        {QUrl::fromLocalFile(a), QUrl::fromLocalFile(png), QUrl::fromLocalFile(folder),
         QUrl(QStringLiteral("https://example.org/d.jpg")), QUrl::fromLocalFile(b)},
        w->GroupBox1, QPoint(0, -20), *w);
    EXPECT_EQ(action, Qt::CopyAction);

    ASSERT_TRUE(waitFor([] { return !testing_support::scriptedDialogs().messageTexts().isEmpty(); }));
    EXPECT_TRUE(testing_support::scriptedDialogs().messageTexts().at(0).contains(
        QStringLiteral("\r2 JPEG file(s) dropped and fixed!\r")));
    EXPECT_EQ(fw::classicCodes(a).creator, QStringLiteral("prvw"));
    EXPECT_EQ(fw::classicCodes(b).type, QStringLiteral("JPEG"));
    EXPECT_TRUE(fw::classicCodes(png).type.isEmpty());
    EXPECT_TRUE(fw::classicCodes(folder).type.isEmpty());

    // A drag that holds no JPEG is refused.
    EXPECT_EQ(testing_support::dragFiles({png, folder}, w->GroupBox1, QPoint(0, -20), *w), Qt::IgnoreAction);
    testing_support::closeAllWindows();
}
