#pragma once
// What the benchmarks wait for: windows painted, as a candidate sees them.

#include <QObject>
#include <QSet>
#include <functional>

class QWidget;

namespace bench {

// Notes every widget that receives a paint event while it lives (or since
// it was cleared), whichever window it belongs to.
class PaintLog : public QObject {
public:
    PaintLog();
    ~PaintLog() override;
    bool painted(const QWidget* w) const;
    void clear() { painted_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<const QObject*> painted_;
};

// Runs the program's events (as its event loop does: posted events, the
// window system's, timers that are due) until `done` says so or `limitMs`
// milliseconds have passed; whether `done` said so.
bool runEventsUntil(const std::function<bool()>& done, int limitMs = 2000);

// Runs the events until `w` has been painted (at most `limitMs`).
bool runEventsUntilPainted(QWidget* w, int limitMs = 2000);

}  // namespace bench
