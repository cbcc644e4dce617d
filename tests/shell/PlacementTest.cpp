// Where a floating window goes: its design position where that is inside the
// room and out of the way, else the nearest good place inside the room.
#include "shell/Placement.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using shell::FloatingRoom;
using shell::floatingPosition;

// The screen above the panel band.
FloatingRoom roomOf(int width, int height) { return FloatingRoom{QRect(0, 0, width, height - 120), {}, {}, {}}; }

bool meetsAny(const QRect& r, const QList<QRect>& rects) {
    return std::any_of(rects.begin(), rects.end(), [&](const QRect& k) { return k.intersects(r); });
}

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
    EXPECT_EQ(p, QPoint(639, 183));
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

// The windows over an application's window: the document's content in view
// and the window's own controls (title, name box, formula bar, headings,
// status line). Where a place covers neither, the window takes the nearest
// such place to its design position; where every place covers some of the
// controls, none of the content.
TEST(FloatingPosition, OffTheContentInViewAndTheApplicationsControls) {
    // A spreadsheet window at 800 by 600: title, formula bar, column and row
    // headings, the sheet's tabs; cells in use from A1 to F12.
    const QList<QRect> sheetControls = {QRect(0, 0, 800, 20), QRect(0, 20, 800, 26), QRect(0, 46, 800, 20),
                                        QRect(0, 66, 30, 390), QRect(0, 456, 800, 24)};
    const QList<QRect> sheetCells = {QRect(30, 66, 400, 240)};
    // A word processor's window at 1024 by 768: title and status line; the
    // text's lines, one of them (the title) short and centred.
    const QList<QRect> pageControls = {QRect(0, 0, 1024, 20), QRect(0, 628, 1024, 20)};
    QList<QRect> pageLines = {QRect(380, 24, 260, 20)};
    for (int y = 60; y < 360; y += 20) pageLines << QRect(4, y, 1000, 20);
    struct Case {
        const char* what;
        QSize screen, size;
        QPoint design;
        QList<QRect> content, controls;
        QPoint expected;
        bool roomForIt = true;  // a place free of the content exists
    };
    const std::vector<Case> cases = {
        // The clock just inside the right edge, below the headings.
        {"sheet, clock", {800, 600}, {240, 87}, {800, 15}, sheetCells, sheetControls, {560, 66}},
        // The counters under the clock's place, beside the cells.
        {"sheet, counters", {800, 600}, {193, 137}, {800, 150}, sheetCells, sheetControls, {607, 150}},
        // Below the text, the nearest free place to the design position.
        {"page, clock", {1024, 768}, {240, 87}, {800, 15}, pageLines, pageControls, {784, 360}},
        {"page, counters", {1024, 768}, {193, 137}, {800, 150}, pageLines, pageControls, {800, 360}},
        // Nothing in the way: the design position.
        {"empty sheet", {1366, 768}, {240, 87}, {800, 15}, {}, {}, {800, 15}},
        // Text down to the status line: over the title rather than the text.
        {"full page", {1024, 768}, {240, 87}, {800, 15}, {QRect(0, 20, 1024, 608)}, pageControls, {784, 0}, false},
    };
    for (const Case& c : cases) {
        FloatingRoom room = roomOf(c.screen.width(), c.screen.height());
        room.avoid = c.content;
        room.chrome = c.controls;
        const QPoint p = floatingPosition(c.size, c.design, room);
        const QRect at(p, c.size);
        EXPECT_EQ(p, c.expected) << c.what;
        EXPECT_TRUE(room.room.contains(at)) << c.what;
        if (c.roomForIt) {
            EXPECT_FALSE(meetsAny(at, c.content)) << c.what;
        }
    }
}

// The same content with the other floating windows where they stand: none
// of them covers another, and a window whose place is free stays there.
TEST(FloatingPosition, FloatingWindowsShareTheFreeRoom) {
    FloatingRoom room = roomOf(1024, 768);
    room.chrome = {QRect(0, 0, 1024, 20), QRect(0, 628, 1024, 20)};
    for (int y = 20; y < 500; y += 20) room.avoid << QRect(4, y, 400, 20);  // short lines, ending at x 403
    const QPoint clock = floatingPosition({240, 87}, {800, 15}, room);
    EXPECT_EQ(clock, QPoint(784, 20));
    room.avoid << QRect(clock, QSize(240, 87));
    const QPoint counters = floatingPosition({193, 137}, {800, 150}, room);
    EXPECT_EQ(counters, QPoint(800, 150)) << "free beside the lines, under the clock";
    room.avoid << QRect(counters, QSize(193, 137));
    const QPoint review = floatingPosition({385, 250}, {800, 15}, room);
    const QRect reviewAt(review, QSize(385, 250));
    EXPECT_FALSE(meetsAny(reviewAt, room.avoid)) << review.x() << "," << review.y();
    EXPECT_TRUE(room.room.contains(reviewAt));
    // The candidate's document scrolled: where the clock stands is still
    // free, so it stays.
    const QPoint standing(784, 300);
    room.avoid = {QRect(0, 0, 600, 600)};
    EXPECT_EQ(floatingPosition({240, 87}, {800, 15}, room, &standing), standing);
    // Text under it now: it moves off the text.
    room.avoid = {QRect(0, 280, 1024, 120)};
    const QPoint moved = floatingPosition({240, 87}, {800, 15}, room, &standing);
    EXPECT_FALSE(QRect(moved, QSize(240, 87)).intersects(room.avoid.front())) << moved.x() << "," << moved.y();
}

// A place flush against the content is found even where it lies off the
// grid of places tried.
TEST(FloatingPosition, FlushAgainstTheContent) {
    FloatingRoom room = roomOf(1024, 768);
    room.avoid = {QRect(0, 0, 1024, 101), QRect(0, 190, 1024, 458)};  // a free band 89 pixels high at 101
    const QPoint p = floatingPosition({240, 87}, {800, 15}, room);
    EXPECT_EQ(p, QPoint(784, 101));
}

// Over rooms crowded with content (a sheet's cells, another window, the
// application's controls), the place chosen covers no more content, and
// then no more controls, than any allowed place on an 8-pixel lattice of
// the room, each measured here the plain way.
TEST(FloatingPosition, NoLatticePlaceCoversLessThanTheOneChosen) {
    const auto coveredBy = [](const QRect& r, const QList<QRect>& rects) {
        std::int64_t sum = 0;
        for (const QRect& a : rects) {
            const QRect common = a.intersected(r);
            if (!common.isEmpty()) sum += std::int64_t(common.width()) * common.height();
        }
        return sum;
    };
    std::uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(below));
    };
    for (int round = 0; round < 12; ++round) {
        FloatingRoom room = roomOf(1024, 768);
        room.keepClear = {QRect(0, 648, 1024, 120), QRect(next(1000), next(600), 13, 13)};
        room.chrome = {QRect(0, 0, 1024, 20), QRect(0, 628, 1024, 20)};
        const int cells = 20 + next(120);
        for (int i = 0; i < cells; ++i) room.avoid << QRect(next(1000), 20 + next(600), 10 + next(200), 10 + next(40));
        const QSize size(240, 87);
        const QPoint p = floatingPosition(size, {800, 15}, room);
        const QRect chosen(p, size);
        ASSERT_TRUE(room.room.contains(chosen)) << round;
        ASSERT_FALSE(meetsAny(chosen, room.keepClear)) << round;
        const std::int64_t content = coveredBy(chosen, room.avoid), controls = coveredBy(chosen, room.chrome);
        for (int y = 0; y + size.height() <= room.room.height(); y += 8)
            for (int x = 0; x + size.width() <= room.room.width(); x += 8) {
                const QRect other(QPoint(x, y), size);
                if (meetsAny(other, room.keepClear)) continue;
                const std::int64_t c = coveredBy(other, room.avoid);
                ASSERT_LE(content, c) << "round " << round << " at " << x << "," << y;
                if (c == content) {
                    ASSERT_LE(controls, coveredBy(other, room.chrome)) << round << " at " << x << "," << y;
                }
            }
    }
}

}  // namespace
