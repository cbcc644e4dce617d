// Where a floating window goes: its design position where that is inside the
// room and out of the way, else the nearest good place inside the room.
#include "shell/Placement.h"

#include <gtest/gtest.h>

namespace {

using shell::FloatingRoom;
using shell::floatingPosition;

// The screen above the panel band.
FloatingRoom roomOf(int width, int height) { return FloatingRoom{QRect(0, 0, width, height - 120), {}, {}}; }

TEST(FloatingPosition, TheDesignPositionWhereItFitsAndCoversNothing) {
    EXPECT_EQ(floatingPosition({240, 87}, {800, 15}, roomOf(1366, 768)), QPoint(800, 15));
    EXPECT_EQ(floatingPosition({193, 137}, {800, 150}, roomOf(1024, 768)), QPoint(800, 150));
}

TEST(FloatingPosition, PastAnEdgeTheWindowMovesJustInside) {
    struct Case {
        QSize size;
        QPoint design;
        int width, height;
        QPoint expected;
    };
    for (const Case& c : {Case{{240, 87}, {800, 15}, 1024, 768, {784, 15}},    // the clock at 1024
                          Case{{385, 250}, {800, 15}, 1024, 768, {639, 15}},   // the review
                          Case{{240, 87}, {800, 15}, 800, 600, {560, 15}},
                          Case{{193, 137}, {800, 150}, 800, 600, {607, 150}},
                          Case{{193, 137}, {800, 500}, 800, 600, {607, 343}}}) {  // above the band
        const QPoint p = floatingPosition(c.size, c.design, roomOf(c.width, c.height));
        EXPECT_EQ(p, c.expected) << c.width << "x" << c.height << " " << c.size.width();
        EXPECT_TRUE(roomOf(c.width, c.height).room.contains(QRect(p, c.size)));
    }
}

TEST(FloatingPosition, ButtonsOfOtherWindowsAreNeverCovered) {
    FloatingRoom room = roomOf(1024, 768);
    const QRect close(806, 170, 13, 13);  // the results screen's close button
    room.keepClear = {close, QRect(0, 648, 1024, 120)};
    const QPoint p = floatingPosition({385, 250}, {800, 15}, room);
    EXPECT_FALSE(QRect(p, QSize(385, 250)).intersects(close));
    EXPECT_TRUE(room.room.contains(QRect(p, QSize(385, 250))));
    // As near the design position (moved inside) as that allows: just below
    // the button rather than far to its left.
    EXPECT_EQ(p, QPoint(639, 184));
}

TEST(FloatingPosition, ContentIsCoveredAsLittleAsCanBe) {
    FloatingRoom room = roomOf(1024, 768);
    // The cells in use reach column J, rows 1 to 18; the clock is placed.
    const QRect cells(0, 50, 830, 380);
    const QRect clock(784, 15, 240, 87);
    room.avoid = {cells, clock};
    const QPoint p = floatingPosition({193, 137}, {800, 150}, room);
    const QRect counters(p, QSize(193, 137));
    EXPECT_FALSE(counters.intersects(cells)) << p.x() << "," << p.y();
    EXPECT_FALSE(counters.intersects(clock));
    EXPECT_TRUE(room.room.contains(counters));
    // Nowhere free: the least covered place.
    room.avoid = {QRect(0, 0, 1024, 600)};
    const QPoint q = floatingPosition({193, 137}, {800, 150}, room);
    EXPECT_EQ(q.y(), 648 - 137);
}

TEST(FloatingPosition, AWindowStaysWhereItIsWhileThatIsAsGood) {
    FloatingRoom room = roomOf(1024, 768);
    room.avoid = {QRect(700, 0, 324, 300)};  // the design place is taken
    const QPoint current(16, 400);
    EXPECT_EQ(floatingPosition({193, 137}, {800, 150}, room, &current), current);
    room.avoid.clear();  // free again: back to the design position
    EXPECT_EQ(floatingPosition({193, 137}, {800, 150}, room, &current), QPoint(800, 150));
}

}  // namespace
