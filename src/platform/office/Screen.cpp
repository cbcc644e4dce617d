#include "platform/office/Screen.h"

#include <QTimer>

namespace office {

Screen::~Screen() {
    for (auto& [app, view] : views_)
        if (view) delete view.data();
}

QWidget* Screen::windowOf(const Instance& app) const {
    auto it = views_.find(&app);
    return it == views_.end() ? nullptr : it->second.data();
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
        QPointer<QWidget>& view = views_[key];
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
            if (app->attachView) app->attachView(view);
        }
        place(view, app->windowRect());
        showState(view, *app);
        view->show();
    }
}

}  // namespace office
