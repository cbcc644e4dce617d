#include "shell/Placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace shell {

namespace {

// The places tried: every few pixels across the room, and flush with each
// of its edges.
constexpr int kStep = 8;

std::int64_t area(const QRect& r) { return r.isEmpty() ? 0 : std::int64_t(r.width()) * r.height(); }

bool allowed(const QRect& r, const FloatingRoom& room) {
    if (!room.room.contains(r)) return false;
    return std::none_of(room.keepClear.begin(), room.keepClear.end(), [&](const QRect& k) { return k.intersects(r); });
}

std::int64_t covered(const QRect& r, const FloatingRoom& room) {
    std::int64_t sum = 0;
    for (const QRect& a : room.avoid) sum += area(a.intersected(r));
    return sum;
}

std::int64_t distance(QPoint a, QPoint b) {
    const std::int64_t dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

QList<int> stops(int low, int high) {
    QList<int> out;
    for (int v = low; v < high; v += kStep) out.append(v);
    out.append(high);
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
    if (allowed(at(inside), room) && covered(at(inside), room) == 0) return inside;
    if (current && allowed(at(*current), room) && covered(at(*current), room) == 0) return *current;

    QPoint best = inside;
    bool found = false;
    std::int64_t bestCovered = std::numeric_limits<std::int64_t>::max(), bestDistance = 0;
    const QList<int> xs = stops(r.left(), maxX), ys = stops(r.top(), maxY);
    for (int y : ys)
        for (int x : xs) {
            const QPoint p(x, y);
            if (!allowed(at(p), room)) continue;
            const std::int64_t c = covered(at(p), room), d = distance(p, inside);
            if (!found || c < bestCovered || (c == bestCovered && d < bestDistance)) {
                best = p;
                bestCovered = c;
                bestDistance = d;
                found = true;
            }
        }
    // Nowhere inside the room is free of buttons: the design position inside it.
    return best;
}

}  // namespace shell
