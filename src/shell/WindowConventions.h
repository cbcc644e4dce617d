#pragma once
// The conventions every window of the programs follows, in one place.
//
// A window is a `shell::Form`: a borderless top-level widget with a name
// (the form's Name, "frmInicio"), the label its handlers report errors under
// ("FrmInicio"), and three optional conventions given by `FormConventions`:
//
//  - shape: a key colour (a Windows colour value &H00BBGGRR, such as
//    kKeyCyan). The window's background becomes that colour and every pixel
//    of exactly that colour is cut out of the window (not drawn, and clicks
//    pass through to what lies below). The window's own picture
//    (setPicture) and its controls are what remains. The shape is made when
//    the window is first shown and on every resize (the handler
//    "Form_Resize"); applyShape() makes it at once.
//  - drag: pressing the left button on a bare point of the surface (the
//    window's own picture counts as surface; controls do not) and moving
//    the mouse moves the window.
//  - close logging: every close calls RegistraSalida(Name, reason).
//
// Close reasons: 0 the user closed it (window manager, Alt+F4), 1 the
// program's own code (unload()), 2 the session is ending, 3 the task
// manager (the process was asked to terminate), 4 and 5 never arise here.
// Override queryUnload() to add to the close (call the base to keep the
// logging); it never cancels.
//
// The program's windows live in `shell::forms(state)`: define each once with
// a factory, then show(name) creates and loads it on first use, find(name)
// and isVisible(name) tell its state, unload(name) closes it by code. When
// the last window is gone and no message box is open, the program ends.
//
// Handlers follow the frame:
//
//   void FrmControles::CmdIniciar_Click() {
//       handlerFrame(state(), "CmdIniciar_Click", label(), [&] { ... });
//   }
//
// which stores the event name as the current procedure and reports any
// error with the label, style 64, value 0 and a message box.

#include "runtime/Error.h"
#include "shell/ErrorReporting.h"
#include "shell/ProgramState.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QApplication;

namespace shell {
class Forms;
}

namespace shell {

// Key colours, as Windows colour values (&H00BBGGRR).
inline constexpr long kKeyCyan = 0xFFFF00;  // red 0, green 255, blue 255
inline constexpr long kKeyRed = 0x0000FF;   // red 255

// A Windows colour value &H00BBGGRR as a QColor.
QColor windowsColour(long bgr);

struct FormConventions {
    QString label;                  // module text of the window's error reports
    std::optional<long> keyColour;  // shaped with this key colour, or not shaped
    bool dragBySurface = true;      // can be dragged by its bare surface
    bool logsClose = true;          // its close is logged through RegistraSalida
};

class Form : public QWidget {
    Q_OBJECT
public:
    Form(ProgramState& s, const QString& name, FormConventions conventions);
    ~Form() override;

    ProgramState& state() const { return state_; }
    const QString& name() const { return name_; }
    const QString& label() const { return conventions_.label; }
    const FormConventions& conventions() const { return conventions_; }

    // The window's own picture, drawn at its top-left corner; part of the
    // surface.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    // Closes the window by code with `reason` (1 unless told): its close
    // handling runs, then the window is hidden and deleted.
    void unload(int reason = 1);
    bool unloading() const { return unloading_; }

    // The shape handler: stores "Form_Resize" and cuts the key colour out
    // (errors reported with the window's label and a box).
    void applyShape();

    // Lets the window be dragged by `control` as well as by its surface.
    void dragAlsoBy(QWidget* control);

protected:
    // The close handling; the default logs the close when the window logs
    // its closes.
    virtual void queryUnload(int reason);

    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool startDrag(QWidget* source, const QPointF& localPos, const QPointF& globalPos);
    void finishClose(int reason);

    ProgramState& state_;
    std::weak_ptr<Forms> registry_;
    QString name_;
    FormConventions conventions_;
    QPixmap picture_;
    bool unloading_ = false;
    bool closed_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
    QList<QPointer<QWidget>> dragControls_;
};

// A picture that reacts to clicks (the programs' buttons). It is a control:
// the window is not dragged by it.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(const QPixmap& picture, const QString& toolTip, QWidget* parent);
    void setPicture(const QPixmap& picture);
    // Clicks it as the user would (tests).
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
    bool pressed_ = false;
};

// The program's loaded windows.
class Forms {
public:
    using Factory = std::function<Form*(ProgramState&)>;

    explicit Forms(ProgramState& s) : state_(s) {}
    // Deletes the windows still loaded (without their close handling).
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // How to make window `name` (replaces an earlier definition).
    void define(const QString& name, Factory factory);
    bool isDefined(const QString& name) const;

    // The loaded window `name` (without regard to case), or nullptr.
    Form* find(const QString& name) const;
    bool isLoaded(const QString& name) const { return find(name) != nullptr; }
    bool isVisible(const QString& name) const;
    // Loads the window when it is not loaded, then shows it (not modal).
    // Raises 5 when no window of that name is defined. A window defined as
    // external is shown by its own code and gives nullptr.
    Form* show(const QString& name);
    // A window that another part of the program keeps (not a shell::Form):
    // show(name) runs `show`.
    void defineExternal(const QString& name, std::function<void()> show);
    // Loads the window without showing it.
    Form* load(const QString& name);
    // Closes a loaded window by code; nothing when it is not loaded.
    void unload(const QString& name, int reason = 1);
    // Closes every loaded window with `reason` (session end, task manager).
    void unloadAll(int reason);
    QStringList loadedNames() const;

    // What happens when no window of the program is left on screen and no
    // message box is open (the default quits the application's event loop).
    std::function<void()> whenNoneLeft;
    // Looks again, once the current handler has returned, whether a window
    // is left (called when a window goes).
    void scheduleNoneLeftCheck();

    // An object that lives as long as the registry (for connections that
    // must end with it).
    QObject* context() const { return context_.get(); }

    // Called by Form.
    void adopt(Form* form);
    void forget(Form* form);

private:
    void checkNoneLeft();

    ProgramState& state_;
    // Context of the deferred checks: they are dropped with the registry.
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
    QHash<QString, Factory> factories_;
    QHash<QString, std::function<void()>> external_;
    QList<QPointer<Form>> loaded_;
    bool checkPending_ = false;
};

// The program's windows (made on first use).
Forms& forms(ProgramState& s);

// Makes the pixels of exactly `keyColour` of `window` transparent to sight
// and to the mouse: the window's background becomes that colour, and the
// window is cut to the pixels of its rendered image that differ from it.
void TransparentaFormulario(QWidget* window, long keyColour);

// The region of `image` whose pixels differ from `key` (what a shaped window
// keeps).
QRegion shapeOf(const QImage& image, const QColor& key);

// Runs a screen's event handler in the frame: the event name is stored as
// the current procedure, and an error is reported with `label`, style 64,
// value 0 and a message box; the handler then ends.
template <class F>
void handlerFrame(ProgramState& s, const QString& eventName, const QString& label, F&& body) {
    s.ProcedimientoActual = eventName;
    try {
        std::forward<F>(body)();
    } catch (const vb::Error& e) {
        ManejaError(s, e, label, 64, 0, true);
    }
}

// The font-size step of a text box: 12-13 give 14, 14-15 give 16, 15.1-17
// give 18, 18-19 give 20, above 20 gives 12; any other size stays.
double nextFontSize(double size);

// Steps the font size of a text box (any widget with a point-sized font).
// True when done; false, silently, when the box has no usable font.
bool AmpliaLetra(QWidget* textBox);

// Delivers the close reasons the windowing system does not give by itself:
// the end of the session closes every window with reason 2, a request to
// terminate the process (SIGTERM, as the task manager asks) with reason 3.
void installCloseReasonSources(QApplication& app, ProgramState& s);

}  // namespace shell
