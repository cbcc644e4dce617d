#pragma once
// What every running instance of an emulated office application has, whatever
// the application: its place on the desktop (process, main window, where the
// window is and the view drawn in it), whether it is shown, and how it ends
// when its process is ended or its window closed. Each application's
// Application class is also an Instance.

#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace office {

class Instance {
public:
    virtual ~Instance();

    bool visible = false;

    // ---- identity in the desktop -----------------------------------------------
    qint64 processId = 0;
    qint64 hwnd = 0;
    QRect geometry{0, 0, 1024, 648};
    // Where the main window is: the desktop's window when there is one.
    std::function<QRect()> placement;
    QRect windowRect() const { return placement ? placement() : geometry; }
    // Hands the window on screen to the desktop, which then moves, shows and
    // hides it as its window functions are called.
    std::function<void(QWidget*)> attachView;
    // Moves the desktop's window (the application's Top, Left, Width, Height).
    std::function<void(const QRect&)> moveWindow;

    // ---- life -------------------------------------------------------------------
    virtual bool alive() const = 0;
    // Visibility, geometry or the shown document changed.
    virtual void changed() = 0;
    // The main window's caption.
    virtual QString caption() const = 0;
    // Its process was ended from outside (the task manager).
    virtual void killed() = 0;
    // Its main window was closed.
    virtual void windowClosed() = 0;
    virtual std::shared_ptr<Instance> sharedInstance() = 0;
};

}  // namespace office
