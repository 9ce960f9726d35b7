/*
 * Checks that the picture accessors in Resources load each file once and keep the result, while a
 * failed load is not stored and is tried again. Resources::loadCount reports how often loading a
 * file name was attempted.
 */
#include "app/resourcepictures.h"

#include <functional>
#include <gtest/gtest.h>

TEST(ResourcePictures, EachIsLoadedOnceAndKept)
{
    struct Case {
        const char* fileName;
        std::function<fw::PicturePtr()> accessor;
        QSize size;
    };
    const Case cases[] = {
        {"fixJPEGicon.png", Resources::fixJPEGicon, QSize(128, 128)},
        {"empty.png", Resources::empty, QSize(380, 260)},
        {"Pictavo-icon-128.png", Resources::Pictavoicon128, QSize(128, 128)},
        {"pelmo.jpeg", Resources::pelmo, QSize(256, 256)},
        {"paypal.gif", Resources::paypal, QSize(110, 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const fw::PicturePtr first = c.accessor();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->image().size(), c.size);
        EXPECT_EQ(c.accessor(), first);
        EXPECT_EQ(c.accessor(), first);
        // Three calls, one load: later calls return the kept picture.
        EXPECT_EQ(Resources::loadCount(QString::fromLatin1(c.fileName)), 1);
    }
}

TEST(ResourcePictures, AMissingFileIsTriedAgainAtEveryCall)
{
    // An empty slot; Resources::cached fills it only when a load succeeds.
    fw::PicturePtr slot;
    const QString name = QStringLiteral("not-among-the-resources.png");
    EXPECT_EQ(Resources::cached(slot, name), nullptr);
    EXPECT_EQ(Resources::cached(slot, name), nullptr);
    EXPECT_EQ(slot, nullptr);
    // Both calls tried to load, because the null result was not kept in the slot.
    EXPECT_EQ(Resources::loadCount(name), 2);
}
