#include "Painting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace bench {

PaintLog::PaintLog() { QCoreApplication::instance()->installEventFilter(this); }

PaintLog::~PaintLog() { QCoreApplication::instance()->removeEventFilter(this); }

bool PaintLog::painted(const QWidget* w) const { return w && painted_.contains(w); }

bool PaintLog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_.contains(watched)) {
        painted_.insert(watched);
        // Another widget made where this one was is not taken for it.
        connect(watched, &QObject::destroyed, this, [this, watched] { painted_.remove(watched); });
    }
    return false;
}

bool runEventsUntil(const std::function<bool()>& done, int limitMs) {
    // Waits for the window system without spinning: the limit's timer is an
    // event too.
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(limitMs);
    while (!done()) {
        if (!limit.isActive()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Windows deleted later are deleted here too, as the program's own
        // loop deletes them once control is back in it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool runEventsUntilPainted(QWidget* w, int limitMs) {
    PaintLog log;
    const QPointer<QWidget> watched(w);
    return runEventsUntil([&] { return !watched || log.painted(watched); }, limitMs) && watched;
}

}  // namespace bench
