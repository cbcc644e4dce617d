#include "shell/WindowConventions.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace shell {

QColor windowsColour(long bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// ---- Form --------------------------------------------------------------

Form::Form(ProgramState& s, const QString& name, FormConventions conventions)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      state_(s),
      name_(name),
      conventions_(std::move(conventions)) {
    setObjectName(name);
    forms(s).adopt(this);
    registry_ = s.forms;
}

Form::~Form() {
    if (auto registry = registry_.lock()) registry->forget(this);
}

void Form::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void Form::dragAlsoBy(QWidget* control) {
    if (!control) return;
    dragControls_.append(control);
    control->installEventFilter(this);
}

void Form::queryUnload(int reason) {
    if (conventions_.logsClose) RegistraSalida(state_, name_, reason);
}

void Form::finishClose(int reason) {
    if (closed_) return;
    closed_ = true;
    unloading_ = true;
    queryUnload(reason);
    if (auto registry = registry_.lock()) registry->forget(this);
}

void Form::unload(int reason) {
    if (closed_ || unloading_) return;
    finishClose(reason);
    hide();
    deleteLater();
}

void Form::closeEvent(QCloseEvent* e) {
    // A close that the program did not make through unload(): the user (or
    // the window manager on the user's behalf).
    e->accept();
    if (!closed_) {
        finishClose(0);
        deleteLater();
    }
}

void Form::applyShape() {
    if (!conventions_.keyColour) return;
    handlerFrame(state_, QStringLiteral("Form_Resize"), conventions_.label,
                 [&] { TransparentaFormulario(this, *conventions_.keyColour); });
}

void Form::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
}

void Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    applyShape();
}

void Form::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isVisible()) applyShape();
}

bool Form::startDrag(QWidget* source, const QPointF& localPos, const QPointF& globalPos) {
    Q_UNUSED(source);
    Q_UNUSED(localPos);
    // The window system moves the window while the button is held; where it
    // cannot (no window manager), the window follows the mouse itself.
    if (QWindow* w = windowHandle(); w && QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                     w->startSystemMove())
        return true;
    dragging_ = true;
    dragOffset_ = globalPos.toPoint() - pos();
    return true;
}

void Form::mousePressEvent(QMouseEvent* e) {
    if (conventions_.dragBySurface && e->button() == Qt::LeftButton && !childAt(e->position().toPoint())) {
        startDrag(this, e->position(), e->globalPosition());
        return;
    }
    QWidget::mousePressEvent(e);
}

void Form::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_ && (e->buttons() & Qt::LeftButton)) {
        move(e->globalPosition().toPoint() - dragOffset_);
        return;
    }
    QWidget::mouseMoveEvent(e);
}

void Form::mouseReleaseEvent(QMouseEvent* e) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(e);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    for (const auto& c : dragControls_) {
        if (c != watched) continue;
        auto* me = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
            startDrag(c, me->position(), me->globalPosition());
        } else if (event->type() == QEvent::MouseMove && dragging_ && (me->buttons() & Qt::LeftButton)) {
            move(me->globalPosition().toPoint() - dragOffset_);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging_ = false;
        }
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- PictureButton -----------------------------------------------------

PictureButton::PictureButton(const QPixmap& picture, const QString& toolTip, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
    resize(picture.size());
}

void PictureButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    resize(picture.size());
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void PictureButton::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e) {
    const bool inside = rect().contains(e->position().toPoint());
    if (pressed_ && e->button() == Qt::LeftButton && inside) {
        pressed_ = false;
        Q_EMIT clicked();
        return;
    }
    pressed_ = false;
    e->accept();
}

// ---- Forms -------------------------------------------------------------

Forms& forms(ProgramState& s) {
    if (!s.forms) s.forms = std::make_shared<Forms>(s);
    return *s.forms;
}

Forms::~Forms() {
    const auto all = std::move(loaded_);
    loaded_.clear();
    for (const auto& f : all) delete f.data();
}

void Forms::define(const QString& name, Factory factory) { factories_.insert(name.toLower(), std::move(factory)); }

bool Forms::isDefined(const QString& name) const { return factories_.contains(name.toLower()); }

Form* Forms::find(const QString& name) const {
    for (const auto& f : loaded_)
        if (f && !f->unloading() && f->name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

bool Forms::isVisible(const QString& name) const {
    Form* f = find(name);
    return f && f->isVisible();
}

Form* Forms::load(const QString& name) {
    if (Form* f = find(name)) return f;
    auto it = factories_.constFind(name.toLower());
    if (it == factories_.cend()) vb::raise(vb::kInvalidCall, QStringLiteral("No existe la ventana ") + name);
    return (*it)(state_);
}

void Forms::defineExternal(const QString& name, std::function<void()> show) {
    external_.insert(name.toLower(), std::move(show));
}

Form* Forms::show(const QString& name) {
    if (!find(name)) {
        auto ext = external_.constFind(name.toLower());
        if (ext != external_.cend()) {
            (*ext)();
            return nullptr;
        }
    }
    Form* f = load(name);
    f->show();
    f->raise();
    return f;
}

void Forms::unload(const QString& name, int reason) {
    if (Form* f = find(name)) f->unload(reason);
}

void Forms::unloadAll(int reason) {
    const auto all = loaded_;
    for (const auto& f : all)
        if (f) f->unload(reason);
}

QStringList Forms::loadedNames() const {
    QStringList out;
    for (const auto& f : loaded_)
        if (f && !f->unloading()) out.append(f->name());
    return out;
}

void Forms::adopt(Form* form) {
    if (!loaded_.contains(form)) loaded_.append(form);
}

void Forms::forget(Form* form) {
    const bool had = loaded_.removeAll(form) > 0;
    loaded_.removeAll(nullptr);
    if (had && loaded_.isEmpty()) scheduleNoneLeftCheck();
}

void Forms::scheduleNoneLeftCheck() {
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
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !(w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup))
            return true;
    return false;
}
}  // namespace

void Forms::checkNoneLeft() {
    checkPending_ = false;
    if (!loadedNames().isEmpty() || anyWindowShown()) return;
    if (QApplication::activeModalWidget()) {
        checkPending_ = true;
        QTimer::singleShot(100, context_.get(), [this] { checkNoneLeft(); });
        return;
    }
    if (whenNoneLeft) {
        whenNoneLeft();
        return;
    }
    QCoreApplication::quit();
}

// ---- Shape -------------------------------------------------------------

QRegion shapeOf(const QImage& image, const QColor& key) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QBitmap mask = QBitmap::fromImage(rgb.createMaskFromColor(key.rgb(), Qt::MaskInColor));
    return QRegion(mask);
}

void TransparentaFormulario(QWidget* window, long keyColour) {
    if (!window) vb::raise(vb::kObjectNotSet);
    const QColor key = windowsColour(keyColour);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, key);
    window->setPalette(pal);
    window->setAutoFillBackground(false);
    window->clearMask();
    const QImage image = window->grab().toImage();
    window->setMask(shapeOf(image, key));
}

// ---- AmpliaLetra -------------------------------------------------------

double nextFontSize(double s) {
    if (s >= 12 && s <= 13) return 14;
    if (s >= 14 && s <= 15) return 16;
    if (s >= 15.1 && s <= 17) return 18;
    if (s >= 18 && s <= 19) return 20;
    if (s > 20) return 12;
    return s;
}

bool AmpliaLetra(QWidget* textBox) {
    if (!textBox) return false;
    QFont font = textBox->font();
    const double reported = font.pointSizeF();
    if (reported <= 0) return false;
    // The size as the box reports it, with four fraction digits.
    const double size = std::round(reported * 10000.0) / 10000.0;
    const double next = nextFontSize(size);
    if (next != size) {
        font.setPointSizeF(next);
        textBox->setFont(font);
    }
    return true;
}

// ---- Close reasons -----------------------------------------------------

namespace {
int terminatePipe[2] = {-1, -1};

void onTerminateSignal(int) {
    const char c = 3;
    [[maybe_unused]] auto n = ::write(terminatePipe[1], &c, 1);
}
}  // namespace

void installCloseReasonSources(QApplication& app, ProgramState& s) {
    QObject* context = forms(s).context();
    QObject::connect(&app, &QGuiApplication::commitDataRequest, context,
                     [&s](QSessionManager&) { forms(s).unloadAll(2); });
    if (terminatePipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminatePipe) != 0) return;
        struct sigaction sa {};
        sa.sa_handler = onTerminateSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &sa, nullptr);
    }
    auto* notifier = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [&s] {
        char c = 0;
        [[maybe_unused]] auto n = ::read(terminatePipe[0], &c, 1);
        forms(s).unloadAll(3);
        QCoreApplication::quit();
    });
}

}  // namespace shell
