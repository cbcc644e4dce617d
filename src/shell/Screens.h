#pragma once
// The window framework of both programs. Every window of a program, from the
// splash to the results screen and the item engine's panel, is a ShellForm
// held by the program's one Screens registry:
//
//  - "show" creates and loads a window when it is not loaded and makes it
//    visible, not modal; a window exists once (showing a loaded window shows
//    the same one);
//  - "unload" runs the window's close handling with a close reason and
//    destroys it: 0 the user closed it (the window system, Alt+F4), 1 the
//    program's own code, 2 the session is ending, 3 the task manager ended
//    the program (4 and 5 never arise here); the window system's close only
//    hides a window whose Design says closeHides. unloadAll gives a reason
//    to every loaded window, in the order they were loaded; the session end
//    and a request to terminate the process (SIGTERM, as the task manager
//    asks) arrive that way (installCloseReasonSources);
//  - when the last window is gone and no message box is open, the program
//    ends (whenNoneLeft);
//  - the windows that stay above the others keep their order among
//    themselves whatever window is shown: each time a window appears (one of
//    the program's, or the office application's), the visible top-most
//    windows are raised again in the order they were loaded, then any open
//    message box (restack). A window loaded later (the review over the
//    clock, the curtain over everything) therefore stays above one loaded
//    earlier, also where the window system keeps no such order itself;
//  - the windows that float above the office application (the clock, the
//    counters, the review) go where shell/Placement.h says: at their design
//    position where it lies inside the screen and out of the way, else at
//    the nearest good place inside it, off the document's content in view.
//    They are placed when they are made, and again each time a window
//    appears (the next item's document, a message box, the results screen)
//    or the office application's window shows another document or scrolls,
//    until the candidate drags them. They belong to the test and leave with
//    it (unloadFloatingWindows), whichever way it ends;
//
// A window follows the conventions of shell/WindowConventions.h as its
// Design says: borderless always; shaped by a key colour (on every resize,
// or only where its load does it); dragged by its bare surface (the
// window's own picture counts as surface, its controls do not, unless
// dragAlsoBy names them); its close logged through RegistraSalida; its
// handlers run in the handler frame under its label (handler()); centred on
// the machine's screen when it first appears, where its Design says so.
//
// Every text of a window fits its place: whenever a window appears or a
// text of it changes, each of its labels that holds a line of text is made
// to fit (fitLabel).

#include "core/ErrorReporting.h"
#include "core/ProgramState.h"
#include "runtime/Error.h"
#include "shell/Placement.h"
#include "shell/WindowConventions.h"

#include <QFont>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QApplication;

namespace shell {

class Screens;

// A picture on a window (the language's Image control): shows a pixmap;
// `tag` remembers which of the window's pictures it shows, so tests can read
// a digit without comparing pixels. It is a control: it does not drag the
// window unless the window says so (ShellForm::dragAlsoBy).
class PictureBox : public QLabel {
public:
    PictureBox(QWidget* parent, QRect geometry);
    void setPicture(const QPixmap& pm, int tag = -1);
    int tag() const { return tag_; }

private:
    int tag_ = -1;
};

// A label at a fixed place.
class FormLabel : public QLabel {
public:
    FormLabel(QWidget* parent, QRect geometry, const QString& text = QString());
};

// A label for a text that may be longer than its field (the candidate's
// name), which never grows past its place: too wide for the label at its
// font, the text takes a smaller size of it, down to kElideMinimumPoints;
// still too wide, its line ends in "…" where the room ends, and the whole
// text is the label's tooltip. text() is what is shown.
inline constexpr double kElideMinimumPoints = 8.0;
class ElidedLabel : public FormLabel {
public:
    using FormLabel::FormLabel;
    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void elide();
    QString full_;
    QFont designFont_;
    bool fitting_ = false;
};

// The programs' picture button, with a tooltip.
class ImageButton : public QPushButton {
public:
    ImageButton(QWidget* parent, QRect geometry, const QPixmap& picture, const QString& toolTip);
};

class ShellForm : public QWidget {
public:
    struct Design {
        QString name;                     // the window's Name
        QString label;                    // module text of its handlers' error reports
        QSize size{};                     // fixed size; invalid: the window sizes itself
        std::optional<long> keyColour{};  // shaped with this key colour, or not shaped
        bool shapeOnResize = true;      // the resize handler shapes it (else its load does)
        bool dragBySurface = true;
        bool logsClose = true;          // its close is logged through RegistraSalida
        bool topMost = false;
        bool inTaskbar = true;
        bool centred = false;           // centred on the screen when first shown
        // For a window that comes and goes several times within one
        // handler (the curtain). Unloading keeps it, and the next load takes
        // it up again (Form_Initialize, then Form_Load) rather than making
        // a new one. Showing and unloading it reach the screen when the
        // program next lets the window system run (a wait, a message box,
        // the end of the handler): shown and taken away in between, it is
        // neither mapped nor unmapped, and the windows under it are not
        // exposed for nothing. Until then only its loaded state changes.
        bool kept = false;
        // Floats above the office application, placed from this design
        // position (Placement.h).
        std::optional<QPoint> floatsAt{};
        // A close from the window system (the window manager's close,
        // Alt+F4) hides the window rather than unloading it: the program
        // keeps driving it and shows it again (the clock and the counters,
        // which their buttons on the engine's panel show and hide).
        bool closeHides = false;
    };
    // Makes the window and registers it with `screens` (which owns it).
    ShellForm(Screens& screens, Design design);
    ~ShellForm() override;

    const QString& Name() const { return design_.name; }
    const QString& label() const { return design_.label; }
    const Design& design() const { return design_; }
    core::ProgramState& state() const;
    Screens& screens() const { return screens_; }

    // What a newly loaded window starts with, when a kept window is taken
    // up again (its constructor does it for a new one).
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    // The close handling, with the close reason: logs the close when the
    // window logs its closes. It never cancels.
    virtual void Form_QueryUnload(int UnloadMode);
    // The shape handler: stores "Form_Resize" and cuts the key colour out.
    void Form_Resize();
    // Stops the window's timers when it goes.
    virtual void stopTimers() {}

    // The window's own picture, drawn at its top-left corner; part of the
    // surface.
    void setBackground(const QPixmap& pm);
    const QPixmap& background() const { return background_; }

    // Lets the window be dragged by `control` as well as by its surface.
    void dragAlsoBy(QWidget* control);

    // Closes the window by code with `reason` (1 unless told).
    void unload(int reason = 1);
    // True once its close handling has begun.
    bool isUnloaded() const { return unloading_; }
    // True once the candidate has dragged it somewhere.
    bool movedByUser() const { return movedByUser_; }

protected:
    // Runs a handler in the handler frame under the window's label.
    template <class F>
    void handler(const QString& procedure, F&& body, bool showBox = true) {
        handlerFrame(state(), procedure, label(), std::forward<F>(body), showBox);
    }

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Screens;
    void startDrag(const QPointF& globalPos);

    Screens& screens_;
    Design design_;
    QPixmap background_;
    bool unloading_ = false;
    int closeReason_ = -1;
    bool unloadedByCodeWhileClosing_ = false;
    bool shownOnce_ = false;
    // A kept window: whether it is to be on screen, and whether a call to
    // put it there (or take it away) is queued.
    bool wantedOnScreen_ = false;
    bool settleQueued_ = false;
    bool dragging_ = false;
    bool movedByUser_ = false;
    // Where a floating window was last placed and from what: placing it
    // again from the same room, standing there, leaves it there (the
    // placement is a function of these alone), without searching again.
    struct Placed {
        QSize size;
        QPoint design;
        FloatingRoom room;
        QPoint at;
    };
    std::optional<Placed> placed_;
    QPoint dragOffset_;
    QList<QPointer<QWidget>> dragControls_;
};

class Screens {
public:
    explicit Screens(core::ProgramState& s);
    // Destroys the windows still there, without their close handling.
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    core::ProgramState& state;

    // The loaded window of type T (or of a type derived from it), or nullptr.
    template <class T>
    T* find() const {
        for (const auto& f : forms_)
            if (f && !f->unloading_)
                if (T* t = dynamic_cast<T*>(f.data())) return t;
        return nullptr;
    }
    template <class T>
    bool exists() const {
        return find<T>() != nullptr;
    }
    // The loaded window called `name` (without regard to case), or nullptr.
    ShellForm* find(const QString& name) const;
    bool isVisible(const QString& name) const;
    // The names of the loaded windows, in the order they were loaded.
    QStringList loadedNames() const;

    // Creates and loads the window when it is not loaded.
    template <class T>
    T& load() {
        if (T* f = find<T>()) return *f;
        T* f = nullptr;
        for (const auto& kept : forms_)
            if (kept && kept->unloading_ && kept->design_.kept)
                if ((f = dynamic_cast<T*>(kept.data()))) break;
        if (f)
            takeUp(f);
        else
            f = new T(*this);
        f->Form_Load();
        return *f;
    }
    // Loads the window when needed and makes it visible, not modal.
    template <class T>
    T& show() {
        T& f = load<T>();
        showForm(&f);
        return f;
    }
    // Runs the window's close handling with `reason` and destroys it;
    // nothing happens when it is not loaded.
    template <class T>
    void unload(int reason = 1) {
        if (T* f = find<T>()) unloadForm(f, reason);
    }
    void unloadForm(ShellForm* form, int reason);
    // Makes a loaded window visible, not modal, above the others (centred
    // the first time, where its Design says so).
    void showForm(ShellForm* form);
    // Places a window in the middle of the machine's screen.
    void centre(QWidget* window) const;
    // The machine's screen (the size the start-up check read, else the
    // machine's own).
    QRect screenRect() const;
    // Places a floating window (Design::floatsAt) where Placement.h says,
    // top-most; a window the candidate dragged stays where it is.
    void placeFloating(ShellForm* form);
    // Places every visible floating window again; runs by itself shortly
    // after an office application's window shows another document or
    // scrolls (office/ContentInView.h).
    void placeFloatingWindows();

    // Raises the visible top-most windows in the order they were loaded, then
    // the open message box. Runs by itself shortly after any window appears.
    void restack();
    // The visible top-most windows in the order restack raises them.
    QList<ShellForm*> topMostOrder() const;

    // Gives `reason` to every window loaded now, in the order they were
    // loaded (windows that their close handling opens are not asked).
    void unloadAll(int reason);
    // Unloads, by code, every loaded window that floats above the office
    // application (Design::floatsAt): the clock, the counters, the review.
    void unloadFloatingWindows();
    // The system ends the program (2 the session ends, 3 the task manager):
    // every loaded window runs its close handling with the reason, no
    // message box is shown meanwhile, and the program ends.
    void endBySystem(int reason);

    // The item engine's window: made by `makeEngine` (the program sets it),
    // loaded, then shown; a loaded engine is shown again.
    std::function<ShellForm*(Screens&)> makeEngine;
    void showEngine();

    // The program ends at once (the language's End): every window goes
    // without its close handling, then the program's end runs.
    void endProgram();

    // What happens when no window of the program is left and no message box
    // is open (nothing unless the program sets it).
    std::function<void()> whenNoneLeft;
    // Looks again, once the current handler has returned, whether a window
    // is left.
    void scheduleNoneLeftCheck();

    // The results screen's logo as JPEG bytes (made once).
    const QByteArray& logoJpeg();

    // An object that lives as long as the registry (for connections that
    // must end with it).
    QObject* context() const { return context_.get(); }

private:
    friend class ShellForm;
    class StackKeeper;
    void scheduleRestack();
    void scheduleFloatingPlacement();
    void adopt(ShellForm* form);
    void forget(ShellForm* form);
    // Takes up an unloaded kept window as if it were made anew.
    void takeUp(ShellForm* form);
    // Puts a kept window on screen or takes it away, as its state now
    // asks, once the program next lets the window system run.
    void settleLater(ShellForm* form);
    void checkNoneLeft();
    bool anyLoaded() const;

    // Every window made and not yet destroyed, in the order they were made.
    QList<QPointer<ShellForm>> forms_;
    // Context of the deferred checks: they are dropped with the registry.
    std::unique_ptr<QObject> context_;
    bool checkPending_ = false;
    bool restackPending_ = false;
    bool placementPending_ = false;
    bool destroying_ = false;
    QByteArray logo_;
    std::unique_ptr<StackKeeper> stackKeeper_;
};

// Makes a label's line of text fit the label at its font: a text wider than
// the label first widens it, into the room free of the window's other
// controls and edges (to the right of a left-aligned text, both ways for a
// centred one, to the left of a right-aligned one, then the other way); a
// text still too wide takes a smaller size of its font, down to
// `minimumPoints`; a label never grows past its maximum width. A label
// lower than its font's line is made as high. A word-wrapped label keeps its
// width and grows down into the free room below it for the lines it needs,
// then takes a smaller size. Rich text and empty labels are left alone.
void fitLabel(QLabel* label, double minimumPoints = 6.0);
// fitLabel for every label of `window`.
void fitLabels(QWidget* window);
// Whether a label's text is seen whole: a line of text no wider than the
// label's contents at its font and no lower than them; a wrapped text whose
// lines fit the label's height.
bool labelTextFits(const QLabel* label);

// Delivers the close reasons the windowing system does not give by itself:
// the end of the session closes every window with reason 2, a request to
// terminate the process (SIGTERM, as the task manager asks) with reason 3;
// then the program ends.
void installCloseReasonSources(QApplication& app, Screens& screens);

// The labels every screen shows.
QString applicationLabel(const core::ProgramState& s);  // "Microsoft Excel 2010"
QString versionLabel(const core::ProgramState& s, bool withVoucher);

}  // namespace shell
