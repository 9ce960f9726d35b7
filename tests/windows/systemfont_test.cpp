// Every window draws its texts in one system font: the same face in every window, at the size its
// layout gives each label (a size in points is that many pixels; the standard size otherwise).

#include "framework/controls.h"
#include "picturelist/window1.h"
#include "prefswindow/prefswin1.h"
#include "support/app_fixture.h"
#include "windows/aboutwin.h"
#include "windows/fixjpegs.h"
#include "windows/infowin.h"
#include "windows/openwin.h"
#include "windows/progresswin.h"
#include "windows/progwin.h"

#include <QFontInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SystemFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::startedApp();
        testing_support::closeAllWindows();
    }
    void TearDown() override { testing_support::closeAllWindows(); }
};

TEST_F(SystemFont, EveryWindowsLabelsShareOneFaceAtTheirLayoutsSizes)
{
    const struct {
        const char* window;
        std::function<fw::Window*()> open;
        std::vector<std::pair<const char*, int>> sizes; // labels of a given size; the others are standard
    } windows[] = {
        {"main window", [] { return static_cast<fw::Window*>(Window1.get()); },
         {{"StaticText1", 11}, {"StaticText2", 11}, {"StaticText5", 11}, {"StaticText6", 11}, {"origSize", 10},
          {"picCounter", 12}}},
        {"preferences", [] { return static_cast<fw::Window*>(prefsWin1.get()); }, {{"StaticText28", 10}}},
        {"loading sheet", [] { return static_cast<fw::Window*>(progWin.get()); }, {{"StaticText1", 16}}},
        {"gallery sheet", [] { return static_cast<fw::Window*>(progressWIn.get()); }, {{"StaticText2", 16}}},
        {"welcome", [] { return static_cast<fw::Window*>(openWin.get()); }, {{"StaticText1", 16}, {"StaticText3", 18}}},
        {"about", [] { return static_cast<fw::Window*>(aboutWin.get()); },
         {{"StaticText4", 11}, {"version", 10}, {"copyright", 10}, {"StaticText1", 32}}},
        {"help", [] { return static_cast<fw::Window*>(infoWin.get()); }, {}},
        {"JPEG repair", [] { return static_cast<fw::Window*>(fixJPEGs.get()); },
         {{"StaticText1", 12}, {"StaticText2", 14}, {"StaticText3", 12}, {"StaticText4", 12}, {"StaticText5", 12}}},
    };
    const QString family = QFontInfo(fw::systemFont()).family();
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        fw::Window* window = w.open();
        int checked = 0;
        for (const fw::StaticText* label : window->content()->findChildren<fw::StaticText*>()) {
            SCOPED_TRACE(label->objectName().toStdString());
            if (label->font().fixedPitch())
                continue; // the colour texts of the preferences are in a fixed-width face
            const QFontInfo drawn(label->font());
            EXPECT_EQ(drawn.family(), family);
            int size = fw::standardTextSize;
            for (const auto& [name, pixels] : w.sizes)
                if (label->objectName() == QLatin1String(name))
                    size = pixels;
            ++checked;
            EXPECT_EQ(drawn.pixelSize(), size);
        }
        EXPECT_GT(checked, 0);
    }
}

} // namespace
