#include "engine/PanelLayout.h"

#include <cmath>

namespace engine {

PanelLayout layoutPanel(int screenWidth, int screenHeight, int formWidthTwips, bool training) {
    PanelLayout p;
    const int W = formWidthTwips;
    const int M = screenHeight >= 800 ? 480 : 360;
    p.margin = M;
    p.band = QRect(0, screenHeight - kBandHeight, screenWidth, kBandHeight);
    p.reviewVisible = training;
    if (training) {
        p.review = QRect(W - kReviewSize.width - 400, M, kReviewSize.width, kReviewSize.height);
        p.clock = QRect(p.review.left() - kClockSize.width - 180, M, kClockSize.width, kClockSize.height);
    } else {
        p.review = QRect(0, 0, kReviewSize.width, kReviewSize.height);
        p.clock = QRect(W - kClockSize.width - 400, M, kClockSize.width, kClockSize.height);
    }
    p.reset = QRect(p.clock.left() - kResetSize.width - 180, M, kResetSize.width, kResetSize.height);
    p.next = QRect(p.reset.left() - kNextSize.width - 180, M, kNextSize.width, kNextSize.height);
    p.sizeLabel = QPoint(p.next.left(), 60);
    const int secondRow = M + kResetSize.height + 60;
    p.end = QRect(p.reset.left(), secondRow, kEndSize.width, kEndSize.height);
    p.skip = QRect(p.next.left(), secondRow, kSkipSize.width, kSkipSize.height);
    p.counters = QRect(p.clock.left(), secondRow, kCountersSize.width, kCountersSize.height);
    p.inst = QRect(240, M, p.next.left() - 360, kNextSize.height + kSkipSize.height);
    return p;
}

int bandTop(int screenHeight, bool movedDown) {
    if (movedDown) return static_cast<int>(std::lround(screenHeight * 0.89));
    return screenHeight - kBandHeight;
}

QRect dockedApplication(std::int16_t screenWidth, std::int16_t screenHeight) {
    const auto height = static_cast<std::int16_t>(screenHeight - kBandHeight);
    return QRect(0, 0, screenWidth, height);
}

}  // namespace engine
