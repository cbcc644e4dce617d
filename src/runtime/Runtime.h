#pragma once
// Services of the runtime that tests replace: the local clock and the
// clock-seeded random generator (the language's Now, Date, Time, Timer,
// Randomize and Rnd), and the fixed regional formats.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <random>

namespace vb {

class Runtime {
public:
    using ClockSource = std::function<QDateTime()>;
    using RandomSource = std::function<double()>;  // uniform in [0, 1)

    // The current local date and time.
    QDateTime now() const;
    QDate today() const { return now().date(); }
    // Seconds since midnight, with fractions (the language's Timer).
    double timer() const;

    // Replaces the clock (tests); an empty function restores the real one.
    void setClock(ClockSource clock) { clock_ = std::move(clock); }

    // Rnd: the next number in [0, 1).
    double rnd();
    // Randomize with the current high-resolution clock as seed.
    void randomize();
    void randomize(std::uint64_t seed);
    // Replaces the generator (tests); an empty function restores the real one.
    void setRandomSource(RandomSource source) { random_ = std::move(source); }

    // Back to the real clock and a freshly seeded generator.
    void reset();

private:
    ClockSource clock_;
    RandomSource random_;
    std::mt19937_64 engine_{0x5eed};
};

Runtime& rt();

// The fixed regional formats: short date "dd/MM/yyyy", time "HH:mm:ss" and
// the event log's stamp "yyyy-MM-dd HH:mm:ss".
QString shortDate(const QDate& d);
QString timeText(const QTime& t);
QString stamp(const QDateTime& dt);
// Parses a short date, optionally followed by a blank and a time.
QDateTime parseShortDateTime(const QString& text, bool* ok = nullptr);

}  // namespace vb
