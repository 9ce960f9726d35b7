/*
 * Tests the help window and the two help texts it shows. Each text is split on a double carriage
 * return and checked paragraph by paragraph for phrases in order, so wording around the phrases
 * may change, but a moved, merged or split paragraph fails. The window tests check the layout,
 * that the chosen tab survives a menu command while the window stays open, and that the menu and
 * the main window's help button share one window.
 */
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/window_test.h"
#include "windows/infowin.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class InfoWin : public testing_support::WindowTest {};

// Checks that each paragraph holds its phrases, in order.
void expectParagraphs(const QStringList& paragraphs, const std::vector<QStringList>& phrases)
{
    // ASSERT returns at once on a count mismatch, so the loop below never indexes past either
    // list.
    ASSERT_EQ(paragraphs.size(), static_cast<qsizetype>(phrases.size()));
    for (size_t i = 0; i < phrases.size(); ++i) {
        qsizetype from = 0;
        for (const QString& phrase : phrases[i]) {
            // The search starts at the previous hit, which enforces order: with the first phrase
            // found at 10, a second one found only at 5 fails.
            const qsizetype at = paragraphs[static_cast<qsizetype>(i)].indexOf(phrase, from);
            EXPECT_GE(at, 0) << "paragraph " << i + 1 << ": " << phrase.toStdString();
            // std::max keeps the start where it was when a phrase is missing (at is -1), so one
            // miss does not send the later phrases back to the start.
            from = std::max(from, at);
        }
    }
}

} // namespace

TEST(HelpTexts, HoldTheirParagraphsInOrder)
{
    // The help texts break lines with carriage returns; a blank line between paragraphs is two of
    // them.
    const QString cr(QChar(13));
    const QStringList first = gettingStartedHelp().split(cr + cr);
    // The lone cr phrase requires a line break between the second and third phrases of the first
    // paragraph.
    expectParagraphs(first,
        {{QStringLiteral("Start by adding some pictures or a folder full of pictures"),
             QStringLiteral("onto the application's icon or onto the main window"), cr,
             QStringLiteral("jpg, jpeg, tif, tiff, pct, psd, gif, png"),
             QStringLiteral("all format that are natively supported by macOS")},
            {QStringLiteral("Note: the original images remains untouched.")},
            {QStringLiteral("drag up or down one or more image names")},
            {QStringLiteral("in 90° steps"), QStringLiteral("and the thumb will be rotated too")},
            {QStringLiteral("proposed is the file name with no extension"),
                QStringLiteral("press 'Return' or 'Enter' to save the changes and go to the next image")},
            {QStringLiteral("click the trash button at the bottom")},
            {QStringLiteral("Don't forget to check the preferences")},
            {QStringLiteral("Finally click the 'Save the Gallery..' button"),
                QStringLiteral("to a folder of your choice")},
            {QStringLiteral("The selected browser will be launched to preview the gallery.") + cr,
                QStringLiteral("don't forget to reload the pages")}});

    // Two empty lines stand before the last heading of the second text.
    const QString second = fileMenuHelp();
    const QString heading = QStringLiteral("Pictavo will refuse some JPEG images?");
    // Three carriage returns: splitting "list.\r\r\rPictavo..." on two gives "...list." and
    // "\rPictavo...", which is why the last expected paragraph begins with cr.
    EXPECT_TRUE(second.contains(QStringLiteral("list.") + cr + cr + cr + heading)) << second.toStdString();
    expectParagraphs(second.split(cr + cr),
        {{QStringLiteral("Save, Save As.., to save a reference list for the gallery."),
             QStringLiteral("Use the Open menu or drag the file onto the app icon"),
             QStringLiteral("the image's list and descriptions, gallery layout and styles")},
            {QStringLiteral("Adding images to a saved gallery.") + cr,
                QStringLiteral("add first the new pictures to an empty list and then open the saved gallery "
                               "references' list")},
            {cr + heading + cr, QStringLiteral("The JPEG repair function will correct the macType of the files"),
                QStringLiteral("such as spme old cell phone or cameraa")}});
}

TEST_F(InfoWin, TheWindowIsLaidOutAsDrawn)
{
    InfoWinClass* w = infoWin.get();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pictavo - Help"));
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(680, 538));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->TabPanel1->geometry(), QRect(20, 20, 640, 483));
    EXPECT_EQ(w->TabPanel1->count(), 2);
    EXPECT_EQ(w->TabPanel1->tabText(0), QStringLiteral("Gerring started"));
    EXPECT_EQ(w->TabPanel1->tabText(1), QStringLiteral("File Menu"));
    EXPECT_EQ(w->Label1->geometry(), QRect(40, 60, 600, 424));
    EXPECT_EQ(w->Label2->geometry(), QRect(40, 60, 600, 274));
    EXPECT_EQ(w->PushButton1->geometry(), QRect(300, 515, 80, 20));
    EXPECT_EQ(w->PushButton1->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(w->Label1->Text(), gettingStartedHelp());
    EXPECT_EQ(w->Label2->Text(), fileMenuHelp());
    // The help text cannot be selected with the mouse.
    EXPECT_FALSE(w->Label1->textInteractionFlags() & Qt::TextSelectableByMouse);
}

// The tab the user chose stays while the window is open; only its label shows. A window made after
// OK starts on the first tab again.
TEST_F(InfoWin, TheChosenTabStaysUntilTheWindowCloses)
{
    InfoWinClass* w = infoWin.get();
    // A new window opens on the first tab, whose label alone is visible.
    EXPECT_EQ(w->TabPanel1->Value(), 0);
    EXPECT_TRUE(w->Label1->isVisible());
    EXPECT_FALSE(w->Label2->isVisible());

    // Changing the tab swaps which label is visible.
    w->TabPanel1->setValue(1);
    EXPECT_FALSE(w->Label1->isVisible());
    EXPECT_TRUE(w->Label2->isVisible());
    // The menu command brings back the same window with the chosen tab still selected.
    testing_support::startedApp().runMenuHandler(QStringLiteral("galleryHelpInfo"));
    EXPECT_EQ(infoWin.get(), w);
    EXPECT_EQ(w->TabPanel1->Value(), 1);

    w->PushButton1->Push();
    EXPECT_FALSE(infoWin.exists());
    // The -> access makes a new window, which starts again on the first tab.
    EXPECT_EQ(infoWin->TabPanel1->Value(), 0);
    EXPECT_TRUE(infoWin->Label1->isVisible());
}

TEST_F(InfoWin, TheMenuAndTheHelpButtonShowOneWindow)
{
    testing_support::startedApp().runMenuHandler(QStringLiteral("galleryHelpInfo"));
    InfoWinClass* w = infoWin.get();
    Window1->BevelButton1->Push();
    EXPECT_EQ(infoWin.get(), w);
    int helpWindows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        helpWindows += qobject_cast<InfoWinClass*>(top) && top->isVisible() ? 1 : 0;
    EXPECT_EQ(helpWindows, 1);

    testing_support::typeKey(w, Qt::Key_Escape);
    EXPECT_TRUE(infoWin.exists());
    // Escape leaves the window open; Return closes it.
    testing_support::typeKey(w, Qt::Key_Return);
    EXPECT_FALSE(infoWin.exists());
}
