#include "framework/picture.h"
#include "framework/picturememory.h"

#include <gtest/gtest.h>
#include <optional>

using fw::PictureMemory;

TEST(PictureMemory, MemoryGivenBackServesOnlyTheNextPictureOfItsSize)
{
    const PictureMemory first = fw::takePictureMemory(5'000'000);
    ASSERT_TRUE(first.memory);
    EXPECT_EQ(first.bytes, std::size_t(6) << 20); // whole huge pages
    fw::givePictureMemoryBack(first);

    const PictureMemory larger = fw::takePictureMemory(9'000'000);
    EXPECT_NE(larger.memory, first.memory);
    const PictureMemory again = fw::takePictureMemory(6'000'000);
    EXPECT_EQ(again.memory, first.memory);
    const PictureMemory another = fw::takePictureMemory(6'000'000); // the kept block is in use
    EXPECT_NE(another.memory, again.memory);
    for (const PictureMemory& block : {larger, again, another})
        fw::givePictureMemoryBack(block);
}

TEST(PictureMemory, ALargePictureMadeAfterAnotherWasFreedHoldsItsOwnPixels)
{
    std::optional<QImage> freed = fw::newImage(2000, 1500); // a size of its own here
    freed->fill(Qt::red);
    const uchar* const memory = freed->constBits();
    freed.reset();

    QImage turned = fw::newImage(1500, 2000); // as many pixels: the same memory
    QImage second = fw::newImage(1500, 2000);
    EXPECT_EQ(turned.constBits(), memory);
    EXPECT_NE(second.constBits(), turned.constBits());
    turned.fill(Qt::blue);
    second.fill(Qt::green);
    EXPECT_EQ(turned.pixel(1499, 1999), qRgb(0, 0, 255));
    EXPECT_EQ(second.pixel(0, 0), qRgb(0, 255, 0));
    const QImage copy = turned; // shared until written: the memory stays with the copy
    turned = QImage();
    EXPECT_EQ(copy.pixel(500, 700), qRgb(0, 0, 255));
}
