#include "shell/Screens.h"

#include "shell/Pictures.h"
#include "shell/ProgramVersion.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace shell {

ItemEngineWindow::~ItemEngineWindow() = default;

// ---- Controls -------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent, QRect geometry, bool dragsWindow) : QLabel(parent), dragsWindow_(dragsWindow) {
    setGeometry(geometry);
    setScaledContents(true);
}

void PictureBox::setPicture(const QPixmap& pm, int tag) {
    setPixmap(pm);
    tag_ = tag;
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (dragsWindow_) {
        if (auto* form = dynamic_cast<ShellForm*>(window())) form->beginDrag(e->globalPosition());
    }
    e->accept();
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    if (dragsWindow_ && (e->buttons() & Qt::LeftButton)) {
        if (auto* form = dynamic_cast<ShellForm*>(window())) form->dragTo(e->globalPosition());
    }
    e->accept();
}

FormLabel::FormLabel(QWidget* parent, QRect geometry, const QString& text) : QLabel(text, parent) {
    setGeometry(geometry);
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

// ---- Windows --------------------------------------------------------------

ShellForm::ShellForm(Screens& screens, Design design) : screens_(screens), design_(std::move(design)) {
    setObjectName(design_.name);
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (design_.topMost) flags |= Qt::WindowStaysOnTopHint;
    if (!design_.inTaskbar) flags |= Qt::Tool;
    setWindowFlags(flags);
    setWindowTitle(design_.name);
    setFixedSize(design_.size);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

ShellForm::~ShellForm() = default;

ProgramState& ShellForm::state() const { return screens_.state; }

void ShellForm::Form_QueryUnload(int UnloadMode) {
    if (design_.logsClose) RegistraSalida(state(), Name(), UnloadMode);
}

void ShellForm::Form_Resize() {
    handler(QStringLiteral("Form_Resize"), [this] {
        if (!design_.keyColour.isValid() || background_.isNull()) return;
        const QBitmap shape = background_.createMaskFromColor(design_.keyColour, Qt::MaskInColor);
        setMask(QRegion(shape));
    });
}

void ShellForm::setBackground(const QPixmap& pm) {
    background_ = pm;
    update();
    Form_Resize();
}

void ShellForm::handler(const QString& procedure, const std::function<void()>& body, bool showBox) {
    ProgramState& s = state();
    s.ProcedimientoActual = procedure;
    try {
        body();
    } catch (const vb::Error& e) {
        ManejaError(s, e.number(), e.description(), design_.label, s.ProcedimientoActual, 64, 0, showBox);
    }
}

void ShellForm::closeEvent(QCloseEvent* e) {
    if (unloading_) {
        e->accept();
        return;
    }
    // Closed from outside the program (the user, the window system).
    e->ignore();
    screens_.unloadForm(this, 0);
}

void ShellForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void ShellForm::paintEvent(QPaintEvent*) {
    if (background_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
}

void ShellForm::beginDrag(const QPointF& globalPos) { dragOffset_ = globalPos.toPoint() - frameGeometry().topLeft(); }

void ShellForm::dragTo(const QPointF& globalPos) { move(globalPos.toPoint() - dragOffset_); }

void ShellForm::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) beginDrag(e->globalPosition());
    e->accept();
}

void ShellForm::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) dragTo(e->globalPosition());
    e->accept();
}

// ---- Registry -------------------------------------------------------------

Screens::Screens(ProgramState& s) : state(s) {}

Screens::~Screens() {
    if (state.closeCurtain) state.closeCurtain = nullptr;
    for (auto& [type, form] : forms_) {
        form->unloading_ = true;
        form->stopTimers();
        delete form;
    }
    forms_.clear();
}

void Screens::unloadForm(ShellForm* form, int reason) {
    if (!form || form->unloading_) return;
    form->unloading_ = true;
    form->stopTimers();
    form->Form_QueryUnload(reason);
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (it->second == form) {
            forms_.erase(it);
            break;
        }
    }
    form->hide();
    form->deleteLater();
}

void Screens::showEngine() {
    if (!engine_ && makeEngine) engine_ = makeEngine(*this);
    if (engine_) engine_->Show();
}

void Screens::endProgram() {
    auto forms = std::move(forms_);
    forms_.clear();
    state.closeCurtain = nullptr;
    for (auto& [type, form] : forms) {
        form->unloading_ = true;
        form->stopTimers();
        form->hide();
        form->deleteLater();
    }
    engine_.reset();
    state.end();
}

const QByteArray& Screens::logoJpeg() {
    if (logo_.isEmpty()) logo_ = pictures::logoJpeg();
    return logo_;
}

Screens& screens(ProgramState& s) {
    if (!s.screens) s.screens = std::make_shared<Screens>(s);
    return *s.screens;
}

QString applicationLabel(const ProgramState& s) {
    return QStringLiteral("Microsoft ") + s.flavour.appWord + QStringLiteral(" 2010");
}

QString versionLabel(const ProgramState& s, bool withVoucher) {
    QString text = versionText();
    if (withVoucher) text += QString(28, QLatin1Char(' ')) + QStringLiteral("Voucher: ") + s.IdExamen;
    return text;
}

}  // namespace shell
