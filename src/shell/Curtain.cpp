#include "shell/Curtain.h"

#include "shell/Pictures.h"
#include "shell/WizardForms.h"

#include <QMouseEvent>
#include <QPainter>

namespace shell {

using namespace core;

namespace {

// A picture that runs a click handler.
class ClickablePicture : public PictureBox {
public:
    ClickablePicture(QWidget* parent, QRect geometry, std::function<void()> onClick)
        : PictureBox(parent, geometry), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onClick_();
        e->accept();
    }

private:
    std::function<void()> onClick_;
};

QSize screenOf(const ProgramState& s) {
    if (s.AnchoPantalla > 0 && s.AltoPantalla > 0) return {s.AnchoPantalla, s.AltoPantalla};
    const auto size = s.machine.screenSize();
    return {size.width, size.height};
}

}  // namespace

FrmSponsorScreen::FrmSponsorScreen(Screens& screens)
    : ShellForm(screens, {.name = QStringLiteral("FrmSponsorScreen"),
                          .label = QStringLiteral("FrmSponsorScreen"),
                          .size = screenOf(screens.state),
                          .dragBySurface = false,
                          .logsClose = false,
                          .topMost = true,
                          .kept = true}) {
    ImgLogo = new ClickablePicture(this, {0, 0, 682, 248}, [this] { ImgLogo_Click(); });
    ImgLogo->setPicture(pictures::logoPixmap());
    // A click beside the logo does nothing: the pointer says the program is
    // at work; over the logo, which takes the curtain away, it is a hand.
    setCursor(Qt::BusyCursor);
    ImgLogo->setCursor(Qt::PointingHandCursor);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    TmrUnload = new QTimer(this);
    TmrUnload->setInterval(6000);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(TmrUnload, &QTimer::timeout, this, [this] { TmrUnload_Timer(); });
    Form_Initialize();
}

void FrmSponsorScreen::Form_Initialize() {
    Timer2->start();
    TmrUnload->start();
    Screens* sc = &screens();
    state().closeCurtain = [sc] { sc->unload<FrmSponsorScreen>(); };
}

FrmSponsorScreen::~FrmSponsorScreen() = default;

void FrmSponsorScreen::stopTimers() {
    Timer2->stop();
    TmrUnload->stop();
    state().closeCurtain = nullptr;
}

void FrmSponsorScreen::Form_Load() {
    handler(QStringLiteral("Form_Load"), [this] {
        const QSize screen = screenOf(state());
        setFixedSize(screen);
        setGeometry(0, 0, screen.width(), screen.height());
        raise();
        const float top = float(height()) / 2.0f - float(ImgLogo->height()) / 2.0f;
        const float left = float(width()) / 2.0f - float(ImgLogo->width()) / 2.0f;
        ImgLogo->move(int(left), int(top));
        if (!Timer2->isActive()) Timer2->start();
    });
}

void FrmSponsorScreen::Timer2_Timer() {
    handler(QStringLiteral("Timer2_Timer"), [this] {
        Timer2->stop();
        FrmImportante* importante = screens().find<FrmImportante>();
        if (importante && importante->isVisible()) screens().unload<FrmImportante>(1);
    });
}

void FrmSponsorScreen::TmrUnload_Timer() { screens().unload<FrmSponsorScreen>(); }

void FrmSponsorScreen::ImgLogo_Click() {
    handler(QStringLiteral("ImgLogo_Click"), [this] { screens().unload<FrmSponsorScreen>(); });
}

void FrmSponsorScreen::Form_Click() {
    handler(QStringLiteral("Form_Click"), [] {});
}

HandOverCover::HandOverCover(const ProgramState& s) {
    setObjectName(QStringLiteral("HandOverCover"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The program is busy until the engine has loaded: a click here does
    // nothing, and the pointer says so.
    setCursor(Qt::WaitCursor);
    const QSize screen = screenOf(s);
    setGeometry(0, 0, screen.width(), screen.height());
    show();
    raise();
}

void HandOverCover::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QImage& logo = pictures::logo();
    p.drawImage(QPoint((width() - logo.width()) / 2, (height() - logo.height()) / 2), logo);
}

void FrmSponsorScreen::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Form_Click();
    e->accept();
}

}  // namespace shell
