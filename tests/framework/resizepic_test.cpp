#include "framework/errors.h"
#include "framework/resizepic.h"

#include <gtest/gtest.h>

using FSResizePic::fittedSize;
using FSResizePic::ResizePic;

TEST(ResizePic, SizeRule)
{
    struct Case {
        int sourceWidth, sourceHeight, width, height, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {4000, 3000, 1280, 1280, 1280, 960}, // landscape: the width is given
        {3000, 4000, 1280, 1280, 960, 1280}, // portrait: the height is given
        {1000, 1000, 200, 200, 200, 200},    // square counts as portrait
        {640, 480, 1280, 1280, 1280, 960},   // enlarged
        {1, 1, 2400, 2400, 2400, 2400},
        {2500, 2200, 200, 200, 200, 175},    // cut, not rounded (175.99...)
        {2300, 4000, 200, 200, 114, 200},    // cut, not rounded (114.99...)
        {2000, 10, 32, 32, 32, 1},           // never below one pixel
        {10, 2000, 32, 32, 1, 32},
        {100000, 1, 2400, 2400, 2400, 1},
        {380, 260, 380, 260, 380, 260},      // the placeholder in its box
        {260, 380, 380, 260, 177, 260},      // portrait into a landscape box: the height decides
        {400, 300, 380, 260, 380, 285},      // landscape: the width decides, even past the box's height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " into " << c.width << "x"
                                        << c.height);
        EXPECT_EQ(fittedSize(c.sourceWidth, c.sourceHeight, c.width, c.height),
                  QSize(c.expectedWidth, c.expectedHeight));
    }
    EXPECT_THROW(fittedSize(10, 10, 0, 10), fw::OutOfBoundsError);
    EXPECT_THROW(fittedSize(0, 10, 10, 10), fw::OutOfBoundsError);
}

TEST(ResizePic, MakesANewOpaquePictureOfTheFittedSize)
{
    const auto panorama = std::make_shared<fw::Picture>(2000, 10);
    const fw::PicturePtr thumb = ResizePic(panorama, 32, 32);
    EXPECT_EQ(thumb->image().size(), QSize(32, 1));

    QImage clear(64, 48, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const auto source = std::make_shared<fw::Picture>(clear);
    const fw::PicturePtr enlarged = ResizePic(source, 1280, 1280);
    EXPECT_EQ(enlarged->image().size(), QSize(1280, 960));
    EXPECT_EQ(enlarged->image().format(), QImage::Format_RGB32);
    EXPECT_EQ(enlarged->image().pixel(600, 400), qRgb(255, 255, 255)); // transparency lands on white
    EXPECT_EQ(source->image().pixel(5, 5), qRgba(0, 0, 0, 0));          // source unchanged
    EXPECT_NE(enlarged, source);
}

TEST(ResizePic, ScalesSmoothly)
{
    // One-pixel stripes: a smooth reduction gives grey, picking pixels would give black or white.
    QImage stripes(200, 100, QImage::Format_RGB32);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const fw::PicturePtr reduced = ResizePic(std::make_shared<fw::Picture>(stripes), 50, 50);
    ASSERT_EQ(reduced->image().size(), QSize(50, 25));
    for (int x = 1; x < 49; ++x)
        EXPECT_NEAR(qGray(reduced->image().pixel(x, 12)), 128, 20) << x;
}

TEST(ResizePic, NoPictureThrows)
{
    EXPECT_THROW(ResizePic(nullptr, 100, 100), fw::NilObjectError);
}
