/*
 * Tests for fw::Window: controls added with Lock flags keep their distance to each locked edge
 * when the content area is resized. A control resized by code takes its new bounds as the base,
 * and the content bounds set on a window read back unchanged.
 */
#include "framework/window.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// One layout case: a name for the failure message, the locks, and the bounds expected after the
// resize.
struct Case {
    const char* name;
    fw::Locks locks;
    QRect expected; // after growing the content from 400x300 to 500x360
};

TEST(WindowLocksTest, ControlsKeepTheirDistanceToTheLockedEdges)
{
    const QRect start(50, 40, 100, 20);
    // The content grows by 100 wide and 60 tall. A Right lock alone moves x from 50 to 150, and
    // Left with Right stretches the width from 100 to 200. Bottom works the same way on y and
    // height.
    const Case cases[] = {
        {"left top", fw::Lock::Left | fw::Lock::Top, QRect(50, 40, 100, 20)},
        {"left right", fw::Lock::Left | fw::Lock::Top | fw::Lock::Right, QRect(50, 40, 200, 20)},
        {"right only", fw::Lock::Top | fw::Lock::Right, QRect(150, 40, 100, 20)},
        {"bottom only", fw::Lock::Left | fw::Lock::Bottom, QRect(50, 100, 100, 20)},
        {"top bottom", fw::Lock::Left | fw::Lock::Top | fw::Lock::Bottom, QRect(50, 40, 100, 80)},
        {"all four", fw::Lock::Left | fw::Lock::Top | fw::Lock::Right | fw::Lock::Bottom, QRect(50, 40, 200, 80)},
    };
    for (const Case& c : cases) {
        fw::Window window;
        window.setWidth(400);
        window.setHeight(300);
        QLabel* label = window.addControl(new QLabel, QStringLiteral("label"), start, c.locks);
        window.setWidth(500);
        window.setHeight(360);
        EXPECT_EQ(label->geometry(), c.expected) << c.name;
    }
}

TEST(WindowLocksTest, AControlMovedByCodeKeepsItsNewBoundsAsTheBase)
{
    fw::Window window;
    window.setWidth(400);
    window.setHeight(300);
    QLabel* label = window.addControl(new QLabel, QStringLiteral("label"), {10, 10, 50, 50},
                                      fw::Lock::Left | fw::Lock::Top | fw::Lock::Bottom);
    // This resize becomes the new base: 60 more pixels of height with Top and Bottom locked give
    // 120 + 20 = 140.
    label->resize(120, 120);
    window.setHeight(320);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 120, 140));
}

TEST(WindowTest, ContentBoundsRoundTrip)
{
    fw::Window window;
    window.setWidth(640);
    window.setHeight(480);
    window.setLeft(30);
    window.setTop(40);
    EXPECT_EQ(window.Width(), 640);
    EXPECT_EQ(window.Height(), 480);
    EXPECT_EQ(window.Left(), 30);
    EXPECT_EQ(window.Top(), 40);
}

} // namespace
