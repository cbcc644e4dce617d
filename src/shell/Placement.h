#pragma once
// Where the small windows that float above the office application during a
// test go (the clock, the counters, the review): at their design position
// where it lies inside the screen and out of the way, otherwise at the
// nearest place inside the screen that covers nothing a candidate needs.
//
//  - never outside the room (the screen above the panel band), never over
//    an enabled button of another window, nor over the panel band itself;
//  - over none of the document's content in view and none of the other
//    floating windows where such a place exists, else over as little of
//    them as can be;
//  - then over as little as can be of the application's own controls that
//    show what the candidate works on (title, name box, formula bar,
//    headings, tabs, status line);
//  - among equally good places, the one nearest the design position (a
//    window the design puts past the screen's edge moves just inside it).

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace shell {

struct FloatingRoom {
    QRect room;               // where a floating window may lie
    QList<QRect> keepClear;   // never covered: other windows' buttons, the panel band
    QList<QRect> avoid;       // covered as little as can be: content, other floating windows
    QList<QRect> chrome;      // then covered as little as can be: the application's own controls
    bool operator==(const FloatingRoom&) const = default;
};

// The top-left corner for a window of `size` whose design places it at
// `design`. `current` (when given) is kept while it covers nothing to avoid
// and is allowed, so that a window does not wander.
QPoint floatingPosition(QSize size, QPoint design, const FloatingRoom& room, const QPoint* current = nullptr);

}  // namespace shell
