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

std::int64_t area(const QRect& r) { return r.isEmpty() ? 0 : std::int64_t(r.width()) * r.height(); }

bool allowed(const QRect& r, const FloatingRoom& room) {
    if (!room.room.contains(r)) return false;
    return std::none_of(room.keepClear.begin(), room.keepClear.end(), [&](const QRect& k) { return k.intersects(r); });
}

std::int64_t covered(const QRect& r, const QList<QRect>& rects) {
    std::int64_t sum = 0;
    for (const QRect& a : rects) sum += area(a.intersected(r));
    return sum;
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
    for (int y : ys)
        for (int x : xs) {
            const QPoint p(x, y);
            if (!allowed(at(p), room)) continue;
            const Cost c{covered(at(p), room.avoid), covered(at(p), room.chrome), distance(p, inside)};
            if (!found || c < bestCost) {
                best = p;
                bestCost = c;
                found = true;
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
