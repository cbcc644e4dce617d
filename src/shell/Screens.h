#pragma once
// The shell's windows and the registry that holds them. Each window type
// exists at most once (showing a window that exists shows the same one);
// "show" creates and loads a window when it is not loaded and makes it
// visible, "unload" runs its close handling with a reason (0 the user, 1 the
// program's own code, 2 shutdown, 3 the task manager ...) and destroys it.
//
// The windows are borderless, may be shaped by a key colour (pixels of
// exactly that colour in the background picture are not part of the window)
// and can be dragged by their bare surface.

#include "runtime/Error.h"
#include "shell/ErrorReporting.h"
#include "shell/ProgramState.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace shell {

class Screens;

// The item engine's window as the shell sees it: showing it loads it, and
// the load starts the test (removes the curtain, applies the registry
// changes, installs the PDF library, draws the items, shows the clock and
// counters windows). The engines provide it.
class ItemEngineWindow {
public:
    virtual ~ItemEngineWindow();
    virtual void Show() = 0;
};

// A picture on a window (the language's Image control): shows a pixmap;
// `picture` remembers which of the window's pictures it shows, so tests can
// read a digit without comparing pixels.
class PictureBox : public QLabel {
public:
    PictureBox(QWidget* parent, QRect geometry, bool dragsWindow);
    void setPicture(const QPixmap& pm, int tag = -1);
    int tag() const { return tag_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    int tag_ = -1;
    bool dragsWindow_;
};

// A label whose presses do not reach the window (no drag by a control).
class FormLabel : public QLabel {
public:
    FormLabel(QWidget* parent, QRect geometry, const QString& text = QString());

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
};

// A picture button with a tooltip.
class ImageButton : public QPushButton {
public:
    ImageButton(QWidget* parent, QRect geometry, const QPixmap& picture, const QString& toolTip);
};

class ShellForm : public QWidget {
public:
    struct Design {
        QString name;        // the window's Name
        QString label;       // module text of its error reports
        QSize size;
        QColor keyColour;    // invalid: not shaped
        bool logsClose = true;
        bool topMost = false;
        bool inTaskbar = true;
    };
    ShellForm(Screens& screens, Design design);
    ~ShellForm() override;

    const QString& Name() const { return design_.name; }
    ProgramState& state() const;
    Screens& screens() const { return screens_; }

    virtual void Form_Load() {}
    // Close handling: logs the close with its reason when the window does.
    virtual void Form_QueryUnload(int UnloadMode);
    // Applies the key colour shape.
    void Form_Resize();
    // Stops the window's timers when it goes.
    virtual void stopTimers() {}

    void setBackground(const QPixmap& pm);
    const QPixmap& background() const { return background_; }

protected:
    // Runs a handler: stores `procedure` in ProcedimientoActual, and reports
    // an error through the error reporter under the window's label.
    void handler(const QString& procedure, const std::function<void()>& body, bool showBox = true);
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    friend class Screens;
    friend class PictureBox;
    void beginDrag(const QPointF& globalPos);
    void dragTo(const QPointF& globalPos);

    Screens& screens_;
    Design design_;
    QPixmap background_;
    QPoint dragOffset_;
    bool unloading_ = false;
};

class Screens {
public:
    explicit Screens(ProgramState& s);
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    ProgramState& state;

    // Makes the item engine's window; set by the program (the engines).
    std::function<std::unique_ptr<ItemEngineWindow>(Screens&)> makeEngine;
    // Empties the candidate's folders at the end of the test; set by the
    // program (the folders' owner).
    std::function<void(ProgramState&)> limpiaSubcarpetas;

    template <class T>
    T* find() const {
        auto it = forms_.find(std::type_index(typeid(T)));
        return it == forms_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    bool exists() const {
        return find<T>() != nullptr;
    }
    // Creates and loads the window when it is not loaded.
    template <class T>
    T& load() {
        if (T* f = find<T>()) return *f;
        T* f = new T(*this);
        forms_[std::type_index(typeid(T))] = f;
        f->Form_Load();
        return *f;
    }
    // Loads the window when needed and makes it visible, not modal.
    template <class T>
    T& show() {
        T& f = load<T>();
        if (find<T>() == &f) {
            f.show();
            f.raise();
        }
        return f;
    }
    // Runs the window's close handling with `reason` and destroys it;
    // nothing happens when it is not loaded.
    template <class T>
    void unload(int reason = 1) {
        if (T* f = find<T>()) unloadForm(f, reason);
    }
    void unloadForm(ShellForm* form, int reason);

    // Shows the item engine's window (creates it first).
    void showEngine();
    ItemEngineWindow* engine() const { return engine_.get(); }

    // The program ends at once: every window goes without its close
    // handling, then the program's end runs.
    void endProgram();

    // The results screen's logo as JPEG bytes (made once).
    const QByteArray& logoJpeg();

private:
    std::map<std::type_index, ShellForm*> forms_;
    std::unique_ptr<ItemEngineWindow> engine_;
    QByteArray logo_;
};

// The program's screens (made on first use).
Screens& screens(ProgramState& s);

// The labels every screen shows.
QString applicationLabel(const ProgramState& s);  // "Microsoft Excel 2010"
QString versionLabel(const ProgramState& s, bool withVoucher);

}  // namespace shell
