/*
 * Checks Module1's quarter-turn routines pixel by pixel and against Qt's own QImage::transformed.
 * Test pictures come from numbered(), which paints each pixel from its coordinates, so a pixel
 * read after a turn shows where it came from. rotate90cw4 turns once clockwise into a new picture.
 * applyQuarterTurns takes any 64-bit count, reduces positive counts modulo four and hands back the
 * source pointer itself for counts at or below zero.
 */
#include "framework/errors.h"
#include "picturelist/rotation.h"

#include <QTransform>
#include <gtest/gtest.h>
#include <limits>

using Module1::applyQuarterTurns;
using Module1::rotate90cw4;

namespace {

// Every pixel of its own colour.
fw::PicturePtr numbered(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, (x * 31 + y * 17) % 256));
    return std::make_shared<fw::Picture>(image);
}

} // namespace

TEST(Rotation, OnePixel)
{
    QImage one(1, 1, QImage::Format_RGB32);
    one.setPixel(0, 0, qRgb(10, 20, 30));
    const fw::PicturePtr turned = rotate90cw4(std::make_shared<fw::Picture>(one));
    ASSERT_EQ(turned->image().size(), QSize(1, 1));
    EXPECT_EQ(turned->image().pixel(0, 0), qRgb(10, 20, 30));
}

TEST(Rotation, QuarterTurnClockwiseSetsEveryPixel)
{
    for (const QSize size : {QSize(10, 3), QSize(17, 9), QSize(8, 16)}) { // clipped and whole tiles
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const fw::PicturePtr source = numbered(size.width(), size.height());
        const fw::PicturePtr turned = rotate90cw4(source);
        ASSERT_EQ(turned->image().size(), size.transposed());
        EXPECT_EQ(turned->image().format(), QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(turned->image().pixel(size.height() - 1 - y, x), source->image().pixel(x, y));
    }
    const fw::PicturePtr source = numbered(10, 3);
    EXPECT_EQ(rotate90cw4(source)->image().pixel(2, 9), source->image().pixel(9, 0));
}

TEST(Rotation, ALargePictureTurnedInBandsMatchesQtsTurn)
{
    // Over a million pixels, with sides that are no multiple of the tile or of the bands.
    const fw::PicturePtr source = numbered(1031, 1019);
    for (const int turns : {1, 2, 3}) {
        SCOPED_TRACE(turns);
        // QTransform::rotate with a positive angle turns clockwise in Qt's downward y axis, so
        // counts 1 to 3 match 90, 180 and 270 degrees.
        const QImage expected = source->image().transformed(QTransform().rotate(90.0 * turns));
        EXPECT_EQ(applyQuarterTurns(source, turns)->image(), expected);
    }
}

TEST(Rotation, FourTurnsGiveTheSourceBackAndLeaveItAlone)
{
    Module1::bgPix = numbered(13, 7);
    const QImage before = Module1::bgPix->image().copy();
    fw::PicturePtr turned = Module1::bgPix;
    for (int i = 0; i < 4; ++i)
        turned = rotate90cw4(turned);
    EXPECT_NE(turned, Module1::bgPix);
    EXPECT_EQ(turned->image(), before);
    EXPECT_EQ(Module1::bgPix->image(), before);
    // bgPix is shared by the whole program, so clearing it keeps this picture out of later tests.
    Module1::bgPix.reset();
}

TEST(Rotation, TransparentPixelsAreDrawnOnWhite)
{
    QImage clear(3, 2, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const fw::PicturePtr turned = rotate90cw4(std::make_shared<fw::Picture>(clear));
    // After the turn the 3 x 2 picture is 2 x 3, so (1, 2) is its bottom-right pixel, and its
    // transparent pixel comes out opaque white.
    EXPECT_EQ(turned->image().pixel(1, 2), qRgb(255, 255, 255));
}

TEST(Rotation, QuarterTurnsAreTakenModuloFour)
{
  for (const QSize size : {QSize(5, 2), QSize(19, 11)}) { // within one tile, and across clipped tiles
    SCOPED_TRACE(size.width());
    const fw::PicturePtr source = numbered(size.width(), size.height());
    const QImage once = rotate90cw4(source)->image();
    const QImage twice = rotate90cw4(rotate90cw4(source))->image();
    const QImage thrice = rotate90cw4(rotate90cw4(rotate90cw4(source)))->image();
    // 2^63 - 1 leaves 3 after division by four, because 2^63 is a multiple of four.
    constexpr qint64 most = std::numeric_limits<qint64>::max(); // 3 mod 4

    // Counts at or below zero, even -1 and -6, which are 3 and 2 modulo four, give back the very
    // same pointer and not a turned copy.
    for (const qint64 none : {qint64(0), qint64(-1), qint64(-6), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(applyQuarterTurns(source, none), source) << none;
    for (const auto& [turns, expected] : std::vector<std::pair<qint64, QImage>>{
             {1, once}, {5, once}, {2, twice}, {6, twice}, {3, thrice}, {most, thrice},
             {4, source->image()}, {4'000'000'000'000, source->image()}}) {
        EXPECT_EQ(applyQuarterTurns(source, turns)->image(), expected) << turns;
    }
  }
}

TEST(Rotation, NoPictureThrows)
{
    EXPECT_THROW(rotate90cw4(nullptr), fw::NilObjectError);
    EXPECT_THROW(applyQuarterTurns(nullptr, 1), fw::NilObjectError);
}
