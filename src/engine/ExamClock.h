#pragma once
// The exam clock: one step per tick. In training it counts up from 000:00
// without limit; in the simulation it counts down from 049:59 and runs out on
// the tick that would show 000:01.

#include <QString>
#include <cstdint>

namespace engine {

struct ClockTick {
    std::int16_t minutes = 0;  // shown
    std::int16_t seconds = 0;  // shown
    QString text;              // "049:59"
    bool timeOut = false;      // the simulation's time is used up
};

// The clock's starting values by mode.
void startClock(bool training, std::int16_t& minutes, std::int16_t& seconds);

// Advances the clock held in `minutes` and `seconds` (the next value to show)
// by one tick.
ClockTick tickClock(bool training, std::int16_t& minutes, std::int16_t& seconds);

// Minutes with at least three digits, ":" and seconds with two.
QString clockText(int minutes, int seconds);

// A count drawn as two digit pictures: the first and the last character of
// its text, with a "0" in front of a single digit.
QString counterText(int count);

}  // namespace engine
