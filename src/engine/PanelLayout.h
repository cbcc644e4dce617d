#pragma once
// The layout of the engine's panel band: a top-most band 120 pixels high
// across the bottom of the screen, its controls placed from right to left in
// twips (15 to the pixel).

#include <QRect>
#include <QString>
#include <cstdint>

namespace engine {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kBandHeight = 120;  // pixels

// Design sizes of the band's picture buttons, in twips.
struct ButtonSize {
    int width;
    int height;
};
inline constexpr ButtonSize kNextSize{540, 540};
inline constexpr ButtonSize kSkipSize{540, 540};
inline constexpr ButtonSize kResetSize{555, 555};
inline constexpr ButtonSize kEndSize{570, 570};
inline constexpr ButtonSize kClockSize{660, 660};
inline constexpr ButtonSize kCountersSize{720, 480};
inline constexpr ButtonSize kReviewSize{720, 720};

// Places in twips (left, top, width, height).
struct PanelLayout {
    int margin = 0;  // MargenSuperior
    bool reviewVisible = false;
    QRect review, clock, reset, next, end, skip, counters, inst;
    QPoint sizeLabel;  // LblTam's left and top
    QRect band;        // the band in pixels
};

// `formWidthTwips` is W, the engine form's width in twips.
PanelLayout layoutPanel(int screenWidth, int screenHeight, int formWidthTwips, bool training);

// The top of the band in pixels: its normal place, or moved down out of the
// way ("Maximizar" shown on the label).
int bandTop(int screenHeight, bool movedDown);

// The application window docked above the band: 0, 0, width, height - 120
// (16-bit arithmetic).
QRect dockedApplication(std::int16_t screenWidth, std::int16_t screenHeight);

}  // namespace engine
