#include "shell/Screens.h"

#include "shell/Curtain.h"
#include "shell/Pictures.h"
#include "shell/Placement.h"
#include "shell/ProgramVersion.h"
#include "platform/office/ContentInView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shell {

// ---- Controls ---------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent, QRect geometry) : QLabel(parent) {
    setGeometry(geometry);
    setScaledContents(true);
}

void PictureBox::setPicture(const QPixmap& pm, int tag) {
    setPixmap(pm);
    tag_ = tag;
}

FormLabel::FormLabel(QWidget* parent, QRect geometry, const QString& text) : QLabel(text, parent) {
    setGeometry(geometry);
}

void ElidedLabel::setFullText(const QString& text) {
    full_ = text;
    elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* e) {
    FormLabel::resizeEvent(e);
    elide();
}

void ElidedLabel::changeEvent(QEvent* e) {
    FormLabel::changeEvent(e);
    // A font given from outside is the one the text takes where it fits.
    if (e->type() == QEvent::FontChange && !fitting_) {
        designFont_ = font();
        elide();
    }
}

void ElidedLabel::elide() {
    fitting_ = true;
    QFont f = designFont_;
    if (f.pointSizeF() <= 0) f = font();
    const int room = contentsRect().width() - 2 * margin();
    const auto wide = [&](const QString& t) { return QFontMetrics(f).size(0, t).width() > room; };
    while (wide(full_) && f.pointSizeF() - 0.25 >= kElideMinimumPoints) f.setPointSizeF(f.pointSizeF() - 0.25);
    if (f != font()) setFont(f);
    QString shown = full_;
    for (int width = room; wide(shown) && width > 0; --width)
        shown = QFontMetrics(f).elidedText(full_, Qt::ElideRight, width);
    setToolTip(shown == full_ ? QString() : full_);
    if (shown != text()) setText(shown);
    fitting_ = false;
}

ImageButton::ImageButton(QWidget* parent, QRect geometry, const QPixmap& picture, const QString& toolTip)
    : QPushButton(parent) {
    setGeometry(geometry);
    setIcon(QIcon(picture));
    setIconSize(geometry.size());
    setFlat(true);
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
}

// ---- Windows ------------------------------------------------------------------

ShellForm::ShellForm(Screens& screens, Design design) : screens_(screens), design_(std::move(design)) {
    setObjectName(design_.name);
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (design_.topMost) flags |= Qt::WindowStaysOnTopHint;
    if (!design_.inTaskbar) flags |= Qt::Tool;
    setWindowFlags(flags);
    setWindowTitle(design_.name);
    if (design_.size.isValid()) setFixedSize(design_.size);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    screens_.adopt(this);
}

ShellForm::~ShellForm() { screens_.forget(this); }

core::ProgramState& ShellForm::state() const { return screens_.state; }

void ShellForm::Form_QueryUnload(int UnloadMode) {
    if (design_.logsClose) core::RegistraSalida(state(), Name(), UnloadMode);
}

void ShellForm::Form_Resize() {
    if (!design_.keyColour) return;
    handler(QStringLiteral("Form_Resize"), [this] { TransparentaFormulario(this, *design_.keyColour); });
}

void ShellForm::setBackground(const QPixmap& pm) {
    background_ = pm;
    update();
}

void ShellForm::dragAlsoBy(QWidget* control) {
    if (!control) return;
    dragControls_.append(control);
    control->installEventFilter(this);
}

void ShellForm::unload(int reason) { screens_.unloadForm(this, reason); }

void ShellForm::closeEvent(QCloseEvent* e) {
    if (unloading_) {
        e->accept();
        return;
    }
    // Closed from outside the program: by the user (or the window system on
    // the user's behalf).
    e->ignore();
    if (design_.closeHides) {
        hide();
        return;
    }
    screens_.unloadForm(this, 0);
}

bool ShellForm::event(QEvent* e) {
    // A text that changed may no longer fit its label.
    if (e->type() == QEvent::LayoutRequest && isVisible()) fitLabels(this);
    return QWidget::event(e);
}

void ShellForm::showEvent(QShowEvent* e) {
    fitLabels(this);
    QWidget::showEvent(e);
    // The resize handler runs when the window is first shown (its size is
    // fixed); showing a hidden window again does not resize it.
    if (design_.shapeOnResize && !shownOnce_) Form_Resize();
    shownOnce_ = true;
}

void ShellForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (design_.shapeOnResize && isVisible()) Form_Resize();
}

void ShellForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!background_.isNull()) p.drawPixmap(0, 0, background_);
}

void ShellForm::startDrag(const QPointF& globalPos) {
    // The window system moves the window while the button is held; where it
    // cannot (no window manager), the window follows the mouse itself.
    movedByUser_ = true;
    if (QWindow* w = windowHandle(); w && QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                     w->startSystemMove())
        return;
    dragging_ = true;
    dragOffset_ = globalPos.toPoint() - pos();
}

void ShellForm::mousePressEvent(QMouseEvent* e) {
    // Only the bare surface drags: a press that a control let through does not.
    if (design_.dragBySurface && e->button() == Qt::LeftButton && !childAt(e->position().toPoint())) {
        startDrag(e->globalPosition());
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void ShellForm::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_ && (e->buttons() & Qt::LeftButton)) {
        move(e->globalPosition().toPoint() - dragOffset_);
        return;
    }
    QWidget::mouseMoveEvent(e);
}

void ShellForm::mouseReleaseEvent(QMouseEvent* e) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(e);
}

bool ShellForm::eventFilter(QObject* watched, QEvent* event) {
    for (const auto& c : dragControls_) {
        if (c != watched) continue;
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            break;
        auto* me = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
            startDrag(me->globalPosition());
            return true;
        }
        if (type == QEvent::MouseMove && dragging_ && (me->buttons() & Qt::LeftButton)) {
            move(me->globalPosition().toPoint() - dragOffset_);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) dragging_ = false;
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Registry -------------------------------------------------------------------

// Watches every window of the application appear, to keep the top-most ones
// in their order.
class Screens::StackKeeper : public QObject {
public:
    explicit StackKeeper(Screens& screens) : screens_(screens) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
                screens_.scheduleRestack();
            // A button that appears in an office application's window once
            // it is laid out (the sheet tabs' arrows) is kept clear of too.
            else if (qobject_cast<QAbstractButton*>(w) && dynamic_cast<const office::ContentInView*>(w->window()))
                screens_.scheduleFloatingPlacement();
        }
        // An office application's window shows another document, or scrolled.
        if (event->type() == office::contentMovedEvent()) screens_.scheduleFloatingPlacement();
        return false;
    }

private:
    Screens& screens_;
};

Screens::Screens(core::ProgramState& s)
    : state(s), context_(std::make_unique<QObject>()), stackKeeper_(std::make_unique<StackKeeper>(*this)) {}

Screens::~Screens() {
    stackKeeper_.reset();
    destroying_ = true;
    state.closeCurtain = nullptr;
    const auto all = std::move(forms_);
    forms_.clear();
    for (const auto& f : all) {
        if (!f) continue;
        f->unloading_ = true;
        f->stopTimers();
        delete f.data();
    }
}

void Screens::adopt(ShellForm* form) {
    if (!forms_.contains(form)) forms_.append(form);
}

void Screens::takeUp(ShellForm* form) {
    // Loaded now: last in the loading order, as a new window would be.
    forms_.removeAll(form);
    forms_.append(form);
    form->unloading_ = false;
    form->closeReason_ = -1;
    form->unloadedByCodeWhileClosing_ = false;
    form->shownOnce_ = false;
    form->dragging_ = false;
    form->movedByUser_ = false;
    form->placed_.reset();
    form->wantedOnScreen_ = false;
    form->Form_Initialize();
}

void Screens::settleLater(ShellForm* form) {
    if (form->settleQueued_) return;
    form->settleQueued_ = true;
    // A posted call: it runs in the waits too, which let only drawing run.
    QMetaObject::invokeMethod(
        form,
        [form] {
            form->settleQueued_ = false;
            if (form->wantedOnScreen_ && !form->unloading_) {
                form->show();
                form->raise();
            } else {
                form->hide();
            }
        },
        Qt::QueuedConnection);
}

void Screens::forget(ShellForm* form) {
    if (destroying_) return;
    forms_.removeAll(form);
    forms_.removeAll(nullptr);
}

ShellForm* Screens::find(const QString& name) const {
    for (const auto& f : forms_)
        if (f && !f->unloading_ && f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

bool Screens::isVisible(const QString& name) const {
    const ShellForm* f = find(name);
    return f && f->isVisible();
}

QStringList Screens::loadedNames() const {
    QStringList out;
    for (const auto& f : forms_)
        if (f && !f->unloading_) out.append(f->Name());
    return out;
}

bool Screens::anyLoaded() const { return !loadedNames().isEmpty(); }

void Screens::showForm(ShellForm* form) {
    if (!form || form->unloading_) return;
    if (form->design_.kept) {
        form->wantedOnScreen_ = true;
        settleLater(form);
        return;
    }
    if (form->design_.centred && !form->shownOnce_) centre(form);
    form->show();
    form->raise();
}

void Screens::centre(QWidget* window) const {
    const machine::ScreenSize screen = state.machine.screenSize();
    window->move((screen.width - window->width()) / 2, (screen.height - window->height()) / 2);
}

QRect Screens::screenRect() const {
    if (state.AnchoPantalla > 0 && state.AltoPantalla > 0) return QRect(0, 0, state.AnchoPantalla, state.AltoPantalla);
    const machine::ScreenSize screen = state.machine.screenSize();
    return QRect(0, 0, screen.width, screen.height);
}

namespace {

// What a window of the program holds that a floating window keeps clear of:
// its enabled buttons, also those it shows later (the results screen's
// close button appears with the score); the content its document shows in
// view and the controls that show it (an office application's window).
void collectFrom(QWidget* window, FloatingRoom& room) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isEnabled() && !b->size().isEmpty()) room.keepClear.append(QRect(b->mapTo(window, QPoint(0, 0)) + window->geometry().topLeft(), b->size()));
    if (const auto* view = dynamic_cast<const office::ContentInView*>(window)) {
        const office::ContentRegions shown = view->contentInView();
        room.avoid += shown.content;
        room.chrome += shown.chrome;
    }
}

}  // namespace

void Screens::placeFloating(ShellForm* form) {
    if (!form || !form->design_.floatsAt || form->movedByUser_) return;
    const QRect screen = screenRect();
    FloatingRoom room{screen, {}, {}, {}};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == form || !w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
        const QRect where = w->frameGeometry();
        if (where.contains(screen)) continue;  // the curtain: it goes by itself
        if (auto* other = dynamic_cast<ShellForm*>(w); other && !other->unloading_) {
            if (other->design_.floatsAt) {
                room.avoid.append(where);
                continue;
            }
            // A band that stays above the others (the engine's panel) is
            // kept clear whole.
            if (other->design_.topMost) {
                room.keepClear.append(where);
                continue;
            }
        }
        collectFrom(w, room);
    }
    const QPoint current = form->pos();
    const QSize size = form->size();
    const QPoint design = *form->design_.floatsAt;
    const auto& last = form->placed_;
    if (form->isVisible() && last && last->at == current && last->size == size && last->design == design &&
        last->room == room)
        return;
    const QPoint at = floatingPosition(size, design, room, form->isVisible() ? &current : nullptr);
    form->placed_ = ShellForm::Placed{size, design, std::move(room), at};
    if (at != form->pos()) form->move(at);
}

QList<ShellForm*> Screens::topMostOrder() const {
    QList<ShellForm*> out;
    for (const auto& f : forms_)
        if (f && !f->unloading_ && f->design_.topMost && f->isVisible()) out.append(f.data());
    return out;
}

void Screens::scheduleRestack() {
    if (restackPending_ || destroying_) return;
    restackPending_ = true;
    QTimer::singleShot(0, context_.get(), [this] {
        restackPending_ = false;
        restack();
    });
}

void Screens::scheduleFloatingPlacement() {
    if (placementPending_ || destroying_) return;
    placementPending_ = true;
    QTimer::singleShot(0, context_.get(), [this] {
        placementPending_ = false;
        placeFloatingWindows();
    });
}

void Screens::placeFloatingWindows() {
    // Each window is placed clear of the others where they stand: a window
    // that moved may have freed a better place for one placed before it.
    for (int pass = 0; pass < 3; ++pass) {
        bool moved = false;
        for (const auto& f : forms_) {
            if (!f || f->unloading_ || !f->design_.floatsAt || !f->isVisible()) continue;
            const QPoint before = f->pos();
            placeFloating(f);
            moved = moved || f->pos() != before;
        }
        if (!moved) return;
    }
}

void Screens::restack() {
    // A window that appeared may lie where a floating window stands.
    placeFloatingWindows();
    for (ShellForm* f : topMostOrder()) f->raise();
    if (QWidget* box = QApplication::activeModalWidget()) box->raise();
}

void Screens::unloadForm(ShellForm* form, int reason) {
    if (!form) return;
    if (form->unloading_) {
        // Unloaded by its own code while its close handling for another
        // reason runs (the engine leaving the test while the task manager
        // closes it): the close handling runs once more, with reason 1.
        if (reason == 1 && form->closeReason_ != 1 && !form->unloadedByCodeWhileClosing_) {
            form->unloadedByCodeWhileClosing_ = true;
            form->Form_QueryUnload(1);
        }
        return;
    }
    form->unloading_ = true;
    form->closeReason_ = reason;
    form->stopTimers();
    form->Form_QueryUnload(reason);
    if (form->design_.kept) {
        form->wantedOnScreen_ = false;
        settleLater(form);
    } else {
        form->hide();
        form->deleteLater();
    }
    if (!anyLoaded()) scheduleNoneLeftCheck();
}

void Screens::unloadAll(int reason) {
    const auto loaded = forms_;
    for (const auto& f : loaded)
        if (f && !f->unloading_) unloadForm(f, reason);
}

void Screens::unloadFloatingWindows() {
    const auto loaded = forms_;
    for (const auto& f : loaded)
        if (f && !f->unloading_ && f->design_.floatsAt) unloadForm(f, 1);
}

void Screens::endBySystem(int reason) {
    state.systemEnding = true;
    unloadAll(reason);
    endProgram();
}

void Screens::showEngine() {
    if (ShellForm* engine = find(QStringLiteral("FrmMotordeReactivos"))) {
        showForm(engine);
        return;
    }
    if (!makeEngine) return;
    // While the engine loads (the office application starts, with its
    // waits), the screen shows the curtain's picture rather than whatever
    // the closed windows left behind.
    HandOverCover cover(state);
    ShellForm* engine = makeEngine(*this);
    if (!engine) return;
    engine->Form_Load();
    showForm(engine);
}

void Screens::endProgram() {
    const auto all = forms_;
    state.closeCurtain = nullptr;
    for (const auto& f : all) {
        if (!f) continue;
        f->unloading_ = true;
        // A kept window goes too: it is not taken up again before it is deleted.
        f->design_.kept = false;
        f->stopTimers();
        f->hide();
        f->deleteLater();
    }
    state.end();
}

void Screens::scheduleNoneLeftCheck() {
    if (checkPending_) return;
    // Checked once the current handler has returned: the code that closed
    // the last window may still open the next one.
    checkPending_ = true;
    QTimer::singleShot(0, context_.get(), [this] { checkNoneLeft(); });
}

namespace {
// A window of the program on screen (any top-level widget, whichever part
// of the program made it).
bool anyWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A window unloaded is going, even while it still stands on screen.
        if (const auto* form = dynamic_cast<const ShellForm*>(w); form && form->isUnloaded()) continue;
        if (w->isVisible() && w->isWindow() && !(w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup))
            return true;
    }
    return false;
}
}  // namespace

void Screens::checkNoneLeft() {
    checkPending_ = false;
    if (anyLoaded() || anyWindowShown()) return;
    if (QApplication::activeModalWidget()) {
        checkPending_ = true;
        QTimer::singleShot(100, context_.get(), [this] { checkNoneLeft(); });
        return;
    }
    if (whenNoneLeft) whenNoneLeft();
}

const QByteArray& Screens::logoJpeg() {
    if (logo_.isEmpty()) logo_ = pictures::logoJpeg();
    return logo_;
}

// ---- Close reasons ----------------------------------------------------------

namespace {
int terminatePipe[2] = {-1, -1};

void onTerminateSignal(int) {
    const char c = 3;
    [[maybe_unused]] auto n = ::write(terminatePipe[1], &c, 1);
}
}  // namespace

void installCloseReasonSources(QApplication& app, Screens& screens) {
    QObject* context = screens.context();
    Screens* sc = &screens;
    QObject::connect(&app, &QGuiApplication::commitDataRequest, context,
                     [sc](QSessionManager&) { sc->endBySystem(2); });
    if (terminatePipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminatePipe) != 0) return;
        // Read without waiting: only one registry takes each request.
        ::fcntl(terminatePipe[0], F_SETFL, ::fcntl(terminatePipe[0], F_GETFL) | O_NONBLOCK);
        struct sigaction sa {};
        sa.sa_handler = onTerminateSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &sa, nullptr);
    }
    auto* notifier = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [sc] {
        char c = 0;
        if (::read(terminatePipe[0], &c, 1) != 1) return;
        sc->endBySystem(3);
    });
}

// ---- Texts that fit -------------------------------------------------------------

namespace {

// What a label's box takes beyond its text: frame and margins.
QSize labelExtra(const QLabel* label) {
    const QRect c = label->contentsRect();
    return {label->width() - c.width() + 2 * label->margin(), label->height() - c.height() + 2 * label->margin()};
}

QSize lineTextSize(const QLabel* label) { return QFontMetrics(label->font()).size(0, label->text()); }

bool plainText(const QLabel* label) {
    return !label->text().isEmpty() &&
           !(label->textFormat() == Qt::RichText ||
             (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())));
}

// The room a label may grow into along its row: up to the nearest other
// control left and right of it (one pixel apart) and the parent's edges
// (two pixels in). Controls the label already lies over are its backdrop.
std::pair<int, int> roomOf(const QLabel* label) {
    const QWidget* parent = label->parentWidget();
    const QRect g = label->geometry();
    int left = 2;
    int right = parent->width() - 3;
    for (const QObject* o : parent->children()) {
        if (!o->isWidgetType() || o == label) continue;
        const auto* w = static_cast<const QWidget*>(o);
        if (w->isWindow()) continue;
        const QRect r = w->geometry();
        if (r.intersects(g) || r.bottom() < g.top() || r.top() > g.bottom()) continue;
        if (r.left() > g.right()) right = std::min(right, r.left() - 2);
        if (r.right() < g.left()) left = std::max(left, r.right() + 2);
    }
    return {left, right};
}

}  // namespace

bool labelTextFits(const QLabel* label) {
    if (!label || label->text().isEmpty()) return true;
    const QRect c = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetrics fm(label->font());
    if (label->wordWrap()) {
        const QRect needed = fm.boundingRect(QRect(0, 0, c.width(), 100000), Qt::TextWordWrap, label->text());
        return needed.width() <= c.width() && needed.height() <= c.height();
    }
    const QSize needed = fm.size(0, label->text());
    return needed.width() <= c.width() && needed.height() <= c.height();
}

namespace {

// The room below a label: down to the nearest other control under it (one
// pixel apart) or the parent's bottom edge (two pixels in).
int roomBelow(const QLabel* label) {
    const QWidget* parent = label->parentWidget();
    const QRect g = label->geometry();
    int bottom = parent->height() - 3;
    for (const QObject* o : parent->children()) {
        if (!o->isWidgetType() || o == label) continue;
        const auto* w = static_cast<const QWidget*>(o);
        if (w->isWindow()) continue;
        const QRect r = w->geometry();
        if (r.intersects(g) || r.right() < g.left() || r.left() > g.right()) continue;
        if (r.top() > g.bottom()) bottom = std::min(bottom, r.top() - 2);
    }
    return bottom;
}

// A smaller size of the label's font until its text fits, down to the least.
void shrinkToFit(QLabel* label, double minimumPoints) {
    QFont f = label->font();
    while (!labelTextFits(label)) {
        if (f.pointSizeF() > 0) {
            if (f.pointSizeF() - 0.25 < minimumPoints) break;
            f.setPointSizeF(f.pointSizeF() - 0.25);
        } else {
            if (f.pixelSize() <= minimumPoints * 4 / 3) break;
            f.setPixelSize(f.pixelSize() - 1);
        }
        label->setFont(f);
    }
}

// A wrapped text takes the lines it needs: the label grows down into the
// free room below it, then the font steps down.
void fitWrapped(QLabel* label, double minimumPoints) {
    const QRect c = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const int needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, c.width(), 100000), Qt::TextWordWrap, label->text()).height();
    QRect g = label->geometry();
    const int grow = std::min(needed - c.height(), std::max(0, roomBelow(label) - g.bottom()));
    if (grow > 0) {
        g.setHeight(g.height() + grow);
        label->setGeometry(g);
    }
    shrinkToFit(label, minimumPoints);
}

}  // namespace

void fitLabel(QLabel* label, double minimumPoints) {
    if (!label || !label->parentWidget() || !plainText(label) || labelTextFits(label)) return;
    if (label->wordWrap()) return fitWrapped(label, minimumPoints);
    QRect g = label->geometry();
    const QSize extra = labelExtra(label);
    // A label never grows past its maximum width: its font steps down instead.
    int deficit = std::min(lineTextSize(label).width() + extra.width() - g.width(), label->maximumWidth() - g.width());
    if (deficit > 0) {
        // Plain variables: not every compiler lets a lambda capture a structured binding.
        const auto room = roomOf(label);
        const int leftEdge = room.first;
        const int rightEdge = room.second;
        auto growRight = [&](int n) {
            const int d = std::clamp(rightEdge - g.right(), 0, n);
            g.setRight(g.right() + d);
            return n - d;
        };
        auto growLeft = [&](int n) {
            const int d = std::clamp(g.left() - leftEdge, 0, n);
            g.setLeft(g.left() - d);
            return n - d;
        };
        const Qt::Alignment align = label->alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignRight) {
            deficit = growRight(growLeft(deficit));
        } else if (align & Qt::AlignHCenter) {
            const int half = deficit / 2;
            deficit = growLeft(half) + growRight(deficit - half);
            deficit = growRight(growLeft(deficit));
        } else {
            deficit = growLeft(growRight(deficit));
        }
    }
    const int neededHeight = lineTextSize(label).height() + extra.height();
    if (neededHeight > g.height()) g.setHeight(neededHeight);
    label->setGeometry(g);
    // Still too wide: the nearest smaller size of the font.
    shrinkToFit(label, minimumPoints);
}

void fitLabels(QWidget* window) {
    if (!window) return;
    for (QLabel* label : window->findChildren<QLabel*>()) fitLabel(label);
}

// ---- Labels -------------------------------------------------------------------

QString applicationLabel(const core::ProgramState& s) {
    return QStringLiteral("Microsoft ") + s.flavour.appWord + QStringLiteral(" 2010");
}

QString versionLabel(const core::ProgramState& s, bool withVoucher) {
    QString text = versionText();
    if (withVoucher) text += QString(28, QLatin1Char(' ')) + QStringLiteral("Voucher: ") + s.IdExamen;
    return text;
}

}  // namespace shell
