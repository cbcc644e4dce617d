#pragma once
// Keeps one window per running instance of an application in step with it:
// an instance that changed is refreshed once pending events run (or when a
// test flushes), its window made when it is first shown, handed to the
// desktop, placed where the desktop holds it, drawn and shown; hidden when
// the instance is hidden, let go when it ends. Closing the window (the
// window manager's close, Alt+F4, or the desktop's close message) ends its
// instance as the application does when its last window closes: its
// documents are closed without saving and it quits, so the program finds
// it gone. Each application's screen says how its window is made, placed
// and drawn, and whether a window let go serves the next instance that
// shows (hidden meanwhile) instead of being deleted and made again: each
// instance still has a main window of its own on the desktop, the old one
// gone with its instance, and a window closed for an instance never comes
// back for it.

#include "platform/office/Instance.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace office {

class Screen : public QObject {
    Q_OBJECT
public:
    ~Screen() override;
    // Refreshes every pending window now (tests call it instead of waiting).
    void flush();

protected:
    Screen() = default;
    // The window of an instance (nullptr when it has none).
    QWidget* windowOf(const Instance& app) const;
    // Marks an instance to be refreshed.
    void schedule(Instance& app);

    virtual QWidget* makeView() = 0;
    // Puts the window where the desktop holds the main window.
    virtual void place(QWidget* view, const QRect& where) = 0;
    virtual void showState(QWidget* view, Instance& app) = 0;
    // Whether the window of an ended instance is kept for the next one.
    virtual bool reusesWindows() const { return false; }
    // A window kept for the next instance: whatever the old one left on it
    // that showState does not set again is cleared here, as it is let go.
    virtual void recycle(QWidget* view);
    // A kept window that no instance took goes out of sight until one does;
    // the application's window may give back meanwhile what the window
    // system holds for it.
    virtual void putAway(QWidget* view) { view->hide(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        const Instance* app = nullptr;  // identity only: `owner` says whether it lives
        std::weak_ptr<Instance> owner;
        QPointer<QWidget> view;
    };
    const Shown* shownOf(const Instance* app) const;
    // The window of an instance that ended: kept for the next instance, or
    // deleted.
    void release(QWidget* view);

    std::vector<std::weak_ptr<Instance>> pending_;
    std::vector<Shown> shown_;
    QPointer<QWidget> spare_;
    bool scheduled_ = false;
};

// The screen of one application: `View` draws an `App` of `Office`.
template <class Office, class App, class View>
class ScreenOf : public Screen {
public:
    explicit ScreenOf(Office& office) : office_(office) {
        listener_ = office_.addChangeListener([this](App& app) { schedule(app); });
    }
    ~ScreenOf() override { office_.removeChangeListener(listener_); }
    // The window of an instance (nullptr when it has none).
    View* viewOf(const App& app) const { return static_cast<View*>(windowOf(app)); }

private:
    QWidget* makeView() override { return new View(); }
    void showState(QWidget* view, Instance& app) override { static_cast<View*>(view)->showState(static_cast<App&>(app)); }

    Office& office_;
    int listener_ = 0;
};

}  // namespace office
