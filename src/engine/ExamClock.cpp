#include "engine/ExamClock.h"

namespace engine {

void startClock(bool training, std::int16_t& minutes, std::int16_t& seconds) {
    minutes = training ? 0 : 49;
    seconds = training ? 0 : 59;
}

QString clockText(int minutes, int seconds) {
    QString m = QString::number(minutes);
    if (m.size() == 1)
        m.prepend(QStringLiteral("00"));
    else if (m.size() == 2)
        m.prepend(QLatin1Char('0'));
    QString s = QString::number(seconds);
    if (s.size() == 1) s.prepend(QLatin1Char('0'));
    return m + QLatin1Char(':') + s;
}

QString counterText(int count) {
    QString t = QString::number(count);
    if (t.size() < 2) t.prepend(QLatin1Char('0'));
    return t;
}

ClockTick tickClock(bool training, std::int16_t& minutes, std::int16_t& seconds) {
    ClockTick tick;
    if (training) {
        if (seconds == 60) {
            minutes = static_cast<std::int16_t>(minutes + 1);
            seconds = 0;
        }
        tick.minutes = minutes;
        tick.seconds = seconds;
        seconds = static_cast<std::int16_t>(seconds + 1);
    } else {
        if (seconds == -1) {
            minutes = static_cast<std::int16_t>(minutes - 1);
            seconds = 59;
        }
        tick.minutes = minutes;
        tick.seconds = seconds;
        seconds = static_cast<std::int16_t>(seconds - 1);
        tick.timeOut = minutes == 0 && seconds == 0;
    }
    tick.text = clockText(tick.minutes, tick.seconds);
    return tick;
}

}  // namespace engine
