#include "platform/office/Screen.h"

#include <QEvent>
#include <QTimer>
#include <algorithm>

namespace office {

Screen::~Screen() {
    for (auto& shown : shown_)
        if (shown.view) delete shown.view.data();
    if (spare_) delete spare_.data();
}

const Screen::Shown* Screen::shownOf(const Instance* app) const {
    for (const auto& shown : shown_)
        if (shown.app == app && !shown.owner.expired()) return &shown;
    return nullptr;
}

QWidget* Screen::windowOf(const Instance& app) const {
    const Shown* shown = shownOf(&app);
    return shown ? shown->view.data() : nullptr;
}

void Screen::schedule(Instance& app) {
    pending_.push_back(app.sharedInstance());
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

void Screen::recycle(QWidget*) {}

void Screen::release(QWidget* view) {
    if (!view) return;
    if (reusesWindows() && !spare_) {
        // What the old instance left on it goes now, not when the next
        // instance takes it: its documents' pictures are not kept meanwhile.
        recycle(view);
        spare_ = view;
        return;
    }
    delete view;
}

void Screen::flush() {
    scheduled_ = false;
    const auto pending = std::exchange(pending_, {});
    // The windows of instances that ended are let go first, so that an
    // instance started in the meantime can take one over.
    for (auto it = shown_.begin(); it != shown_.end();) {
        const auto app = it->owner.lock();
        if (app && app->alive()) {
            ++it;
            continue;
        }
        release(it->view);
        it = shown_.erase(it);
    }
    std::vector<const Instance*> done;
    for (const auto& weak : pending) {
        const auto app = weak.lock();
        if (!app || !app->alive() || std::find(done.begin(), done.end(), app.get()) != done.end()) continue;
        done.push_back(app.get());
        auto* shown = const_cast<Shown*>(shownOf(app.get()));
        if (!app->visible) {
            if (shown && shown->view) shown->view->hide();
            continue;
        }
        if (!shown || !shown->view) {
            QWidget* view = spare_.data();
            spare_ = nullptr;
            if (!view) {
                view = makeView();
                view->installEventFilter(this);
            }
            if (shown) shown->view = view;
            else shown = &shown_.emplace_back(Shown{app.get(), app, view});
            if (app->attachView) app->attachView(view);
        }
        QWidget* view = shown->view;
        place(view, app->windowRect());
        showState(view, *app);
        view->show();
    }
    // A kept window no instance took is put out of sight until one does.
    if (spare_ && spare_->testAttribute(Qt::WA_WState_Created)) putAway(spare_);
}

bool Screen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Close) return QObject::eventFilter(watched, event);
    for (const Shown& shown : shown_) {
        if (shown.view != watched) continue;
        // The window stays until the instance's end lets it go (hidden, or
        // kept for the next instance); an instance already gone lets it
        // close.
        const auto app = shown.owner.lock();
        if (!app || !app->alive()) return false;
        event->ignore();
        app->windowClosed();
        return true;
    }
    // A window kept for the next instance, or one no instance has: it
    // closes, out of sight.
    return QObject::eventFilter(watched, event);
}

}  // namespace office
