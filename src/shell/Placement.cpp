#include "shell/Placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

namespace shell {

namespace {

// The places tried: every few pixels across the room, flush with each of its
// edges, and flush with each side of what is to be avoided.
constexpr int kStep = 8;

bool allowed(const QRect& r, const FloatingRoom& room) {
    if (!room.room.contains(r)) return false;
    return std::none_of(room.keepClear.begin(), room.keepClear.end(), [&](const QRect& k) { return k.intersects(r); });
}

// The length two closed ranges share.
inline std::int64_t overlap(int lowA, int highA, int lowB, int highB) {
    const int low = std::max(lowA, lowB), high = std::min(highA, highB);
    return high >= low ? high - low + 1 : 0;
}

// The area of `r` the rectangles cover, each counted apart (a place
// covered by two counts twice). The search below calls it for thousands of
// places, so it is plain arithmetic over the rectangles.
std::int64_t covered(const QRect& r, const QList<QRect>& rects) {
    std::int64_t sum = 0;
    for (const QRect& a : rects) {
        if (a.isEmpty()) continue;
        const std::int64_t w = overlap(a.left(), a.right(), r.left(), r.right());
        if (w) sum += w * overlap(a.top(), a.bottom(), r.top(), r.bottom());
    }
    return sum;
}

// The rectangles that reach into the rows from `top` to `bottom`.
QList<QRect> inRows(const QList<QRect>& rects, int top, int bottom) {
    QList<QRect> out;
    for (const QRect& a : rects)
        if (!a.isEmpty() && a.bottom() >= top && a.top() <= bottom) out.append(a);
    return out;
}

std::int64_t distance(QPoint a, QPoint b) {
    const std::int64_t dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// The stops along one axis from `low` to `high`: every kStep, both ends, and
// each place where the window's near or far side meets an edge of `edges`
// (`near` and `far` give a rectangle's edges on that axis).
QList<int> stops(int low, int high, int extent, const QList<QRect>& edges, int (QRect::*near)() const,
                 int (QRect::*far)() const) {
    QList<int> out;
    for (int v = low; v < high; v += kStep) out.append(v);
    out.append(high);
    for (const QRect& e : edges) {
        for (int v : {(e.*far)() + 1, (e.*near)() - extent})
            if (v >= low && v <= high) out.append(v);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

QPoint floatingPosition(QSize size, QPoint design, const FloatingRoom& room, const QPoint* current) {
    const QRect r = room.room;
    // The design position, moved just inside the room where it passes an edge.
    const int maxX = std::max(r.left(), r.right() + 1 - size.width());
    const int maxY = std::max(r.top(), r.bottom() + 1 - size.height());
    const QPoint inside(std::clamp(design.x(), r.left(), maxX), std::clamp(design.y(), r.top(), maxY));
    const auto at = [&](QPoint p) { return QRect(p, size); };
    const auto free = [&](QPoint p) {
        return allowed(at(p), room) && covered(at(p), room.avoid) == 0 && covered(at(p), room.chrome) == 0;
    };
    if (free(inside)) return inside;
    if (current && free(*current)) return *current;

    using Cost = std::tuple<std::int64_t, std::int64_t, std::int64_t>;  // content, controls, distance
    QPoint best = inside;
    bool found = false;
    Cost bestCost{};
    QList<QRect> edges = room.avoid;
    edges += room.chrome;
    edges += room.keepClear;
    const QList<int> xs = stops(r.left(), maxX, size.width(), edges, &QRect::left, &QRect::right);
    const QList<int> ys = stops(r.top(), maxY, size.height(), edges, &QRect::top, &QRect::bottom);
    for (int y : ys) {
        // Only what reaches into this row of places can be covered there.
        const QList<QRect> avoid = inRows(room.avoid, y, y + size.height() - 1);
        const QList<QRect> chrome = inRows(room.chrome, y, y + size.height() - 1);
        for (int x : xs) {
            const QPoint p(x, y);
            if (!allowed(at(p), room)) continue;
            const Cost c{covered(at(p), avoid), covered(at(p), chrome), distance(p, inside)};
            if (!found || c < bestCost) {
                best = p;
                bestCost = c;
                found = true;
            }
        }
    }
    // A window standing where it covers no more than the best place keeps
    // its place.
    if (found && current && allowed(at(*current), room)) {
        const Cost here{covered(at(*current), room.avoid), covered(at(*current), room.chrome), 0};
        if (std::get<0>(here) <= std::get<0>(bestCost) && std::get<1>(here) <= std::get<1>(bestCost)) return *current;
    }
    // Nowhere inside the room is free of buttons: the design position inside it.
    return best;
}

}  // namespace shell
