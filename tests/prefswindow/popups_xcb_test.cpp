// The wheel turned over a closed popup menu of the preferences window, as a user rests the pointer on
// it while scrolling: the menu keeps its row, and no setting that a row would apply changes (a style
// preset is applied for good at once).

#include "app/app.h"
#include "framework/popupmenu.h"
#include "framework/tabpanel.h"
#include "prefswindow/prefswin1.h"
#include "support/app_fixture.h"
#include "support/real_drag.h"
#include "support/x11_input.h"

#include <gtest/gtest.h>

TEST(PopupMenusUnderTheWheel, AClosedPopupMenuIgnoresTheWheel)
{
    testing_support::startedApp();
    testing_support::closeAllWindows();
    ASSERT_TRUE(testing_support::xInputAvailable());
    PrefsWin1Class* prefs = prefsWin1.get();
    prefs->Show();
    ASSERT_TRUE(testing_support::exposed(*prefs));
    const QStringList settingsBefore = {App->index_bgColor, App->page_textColor, App->link_color, App->pageFonts};

    const QList<fw::PopupMenu*> popups = prefs->content()->findChildren<fw::PopupMenu*>();
    ASSERT_EQ(popups.size(), 4);
    for (fw::PopupMenu* popup : popups) {
        SCOPED_TRACE(popup->objectName().toStdString());
        if (const int page = prefs->TabPanel1->pageOf(popup); page >= 0)
            prefs->TabPanel1->setValue(page);
        ASSERT_TRUE(popup->isVisible());
        const int row = popup->ListIndex();
        for (const int notches : {2, -2}) {
            testing_support::turnXWheel(popup, notches);
            testing_support::waitFor([] { return false; }, 100);
            EXPECT_EQ(popup->ListIndex(), row) << notches;
        }
    }
    EXPECT_EQ((QStringList{App->index_bgColor, App->page_textColor, App->link_color, App->pageFonts}), settingsBefore);
    testing_support::closeAllWindows();
}
