#include "platform/office/Screen.h"

#include <QEvent>
#include <QTimer>

namespace office {

Screen::~Screen() {
    for (auto& [app, view] : views_)
        if (view.window) delete view.window.data();
}

QWidget* Screen::windowOf(const Instance& app) const {
    auto it = views_.find(&app);
    return it == views_.end() ? nullptr : it->second.window.data();
}

void Screen::schedule(Instance& app) {
    pending_[&app] = app.sharedInstance();
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

void Screen::flush() {
    scheduled_ = false;
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [key, weak] : pending) {
        auto app = weak.lock();
        ShownWindow& entry = views_[key];
        QPointer<QWidget>& view = entry.window;
        if (!app || !app->alive() || !app->visible) {
            if (view) view->hide();
            if (!app || !app->alive()) {
                delete view.data();
                views_.erase(key);
            }
            continue;
        }
        if (!view) {
            view = makeView();
            view->installEventFilter(this);
            if (app->attachView) app->attachView(view);
        }
        entry.app = app;
        place(view, app->windowRect());
        showState(view, *app);
        view->show();
    }
}

bool Screen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Close) return QObject::eventFilter(watched, event);
    for (auto& [key, view] : views_) {
        if (view.window != watched) continue;
        // The window stays until the instance's end removes it; an instance
        // already gone lets it close.
        auto app = view.app.lock();
        if (!app || !app->alive()) return false;
        event->ignore();
        app->windowClosed();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace office
