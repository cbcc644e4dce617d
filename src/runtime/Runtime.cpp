/*
 * Keeps one replaceable clock and one replaceable random source for the whole program, and falls
 * back to the system's local time and a 64-bit Mersenne Twister when none is set. rt() hands out
 * that single instance, so a source set by a test stays in force for every later caller until
 * reset() or an empty function clears it. Free functions next to it format and parse dates and
 * times with fixed patterns, so the results do not depend on the system's locale.
 */
#include "runtime/Runtime.h"

#include <QRegularExpression>
#include <chrono>

namespace vb {

QDateTime Runtime::now() const {
    // A clock set through setClock takes precedence, so today(), timer() and every stamp derived
    // from now() follow it.
    if (clock_) return clock_();
    return QDateTime::currentDateTime();
}

double Runtime::timer() const {
    const QTime t = now().time();
    // For example, 13:00:00.250 gives 46800250 ms, so the result is 46800.25.
    return t.msecsSinceStartOfDay() / 1000.0;
}

double Runtime::rnd() {
    // A replacement source is used instead of the engine, which is not advanced while it is set.
    if (random_) return random_();
    // 53 random bits: uniform in [0, 1).
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

void Runtime::randomize() {
    // Seeded from a high-resolution clock, so two starts within the same
    // second do not draw the same numbers.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The tick count is cast to unsigned, so an epoch count that is negative still gives a seed.
    randomize(static_cast<std::uint64_t>(ticks));
}

void Runtime::randomize(std::uint64_t seed) { engine_.seed(seed); }

void Runtime::reset() {
    clock_ = nullptr;
    random_ = nullptr;
    // After reset the fixed seed set at construction no longer applies; the engine draws a
    // different sequence on each start.
    randomize();
}

Runtime& rt() {
    // Built on first use, then shared by every caller for the rest of the process.
    static Runtime instance;
    return instance;
}

QString shortDate(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString timeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QString stamp(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QDateTime parseShortDateTime(const QString& text, bool* ok) {
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    auto m = re.match(text);
    // Set to false first, so each early return below leaves *ok false.
    if (ok) *ok = false;
    if (!m.hasMatch()) return {};
    // The captures are day, month, year in the text, while QDate takes year, month, day.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // A date that matches the pattern but does not exist, such as "31/02/2024", returns a null
    // QDateTime.
    if (!d.isValid()) return {};
    QTime t(0, 0);
    if (!m.captured(4).isEmpty()) {
        // Seconds are optional; an absent capture converts to 0, so "5/3/2024 7:05" gives 5 March
        // 2024 at 07:05:00.
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!t.isValid()) return {};
    }
    if (ok) *ok = true;
    return QDateTime(d, t);
}

}  // namespace vb
