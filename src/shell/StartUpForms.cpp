#include "shell/StartUpForms.h"

#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "core/ErrorReporting.h"
#include "shell/Pictures.h"
#include "shell/ProgramVersion.h"
#include "shell/Recovery.h"
#include "shell/StartUp.h"

#include <QCheckBox>
#include <QLabel>
#include <QKeyEvent>
#include <QWheelEvent>

namespace shell {

using namespace core;

namespace {

QLabel* makeLabel(QWidget* parent, const QRect& geometry, int pointSize, const QColor& colour) {
    auto* l = new QLabel(parent);
    l->setGeometry(geometry);
    QFont f = l->font();
    f.setPointSizeF(pointSize);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

const QString kSplashLabel = QStringLiteral("FrmInicio");
// The terms scroll in steps of the buttons (240 twips, 16 pixels): a page is
// the 336 pixels between the header and the footer, less a little overlap;
// the whole picture is 35 steps (from 240 down to -8160).
constexpr int kTermsPage = 18;
constexpr int kTermsSteps = 35;
const QString kTermsLabel = QStringLiteral("FrmAcuerdo");

}  // namespace

// ---- Splash ------------------------------------------------------------

// 7410 x 4575 twips; shaped by its load, not by a resize handler.
frmInicio::frmInicio(Screens& screens)
    : ShellForm(screens, {.name = QStringLiteral("frmInicio"),
                          .label = kSplashLabel,
                          .size = {494, 305},
                          .keyColour = kKeyCyan,
                          .shapeOnResize = false,
                          .centred = true}) {
    LblApl = makeLabel(this, QRect(30, 176, 440, 34), 18, Qt::white);
    LblVersion = makeLabel(this, QRect(30, 246, 440, 18), 9, QColor(0xe0, 0xe0, 0xe0));
    LblDR = makeLabel(this, QRect(30, 268, 440, 18), 8, QColor(0xe0, 0xe0, 0xe0));
    TmrLoad.setInterval(kStartUpDelayMs);
    TmrLoad.setSingleShot(false);
    connect(&TmrLoad, &QTimer::timeout, this, [this] { TmrLoad_Timer(); });
}

void frmInicio::Form_Load() {
    ProgramState& s = state();
    s.ProcedimientoActual = QStringLiteral("Form_Load");
    try {
        s.RutaMisDocumentos = s.machine.programFolder() + QStringLiteral("\\Personales\\Mis Documentos");
        setBackground(pictures::splashBackground(vb::toInteger(vb::Variant(s.flavour.productNumber))));
        TransparentaFormulario(this, kKeyCyan);
        LblApl->setText(QStringLiteral("Microsoft ") + s.flavour.appWord + QStringLiteral(" 2010"));
        LblVersion->setText(versionText());
        LblDR->setText(kNotice);
        try {
            s.IdExamen = GeneraVoucher();
        } catch (const vb::Error& e) {
            ManejaError(s, e, kSplashLabel, 16, 0, false);
            return;
        }
        TmrLoad.start();
    } catch (const vb::Error& e) {
        ManejaError(s, e, kSplashLabel, 64, 0, true);
    }
}

void frmInicio::TmrLoad_Timer() {
    TmrLoad.stop();
    ProgramState& s = state();
    s.ProcedimientoActual = QStringLiteral("TmrLoad_Timer");
    try {
        // A copy refused because another one runs leaves the running copy's
        // event log, database and Office policy key alone: it is checked
        // before the log is emptied, and it only ends itself.
        if (s.PrevInstance) {
            ManejaError(s, 10101,
                        QStringLiteral("Esta aplicación ya está en uso.") + QStringLiteral("\r\n\r\n") +
                            QStringLiteral("Cierre la instancia anterior antes de continuar."),
                        kSplashLabel, s.ProcedimientoActual, 16, 0, true, CriticalEnd::EndOnly);
            return;
        }
        // Nor does a program refused because the other program runs a test
        // on this machine: the two would undo each other's settings.
        if (!s.OtherProgramRunning.isEmpty()) {
            ManejaError(s, kOtherProgramRunningEvent, otherProgramRunningText(s.OtherProgramRunning), kSplashLabel,
                        s.ProcedimientoActual, 16, 0, true, CriticalEnd::EndOnly);
            return;
        }
        // The log of a test that did not end, where it could not be kept
        // aside, stays: the new entries follow it.
        if (s.InterruptedLogNotKept == 0) ReiniciaBitacora(s);
        ManejaError(s, 10100, QStringLiteral("Inicio de la aplicación"), kSplashLabel, s.ProcedimientoActual, 64, 0,
                    false);
        // What the start restored after a test that did not end.
        if (!s.PruebaInterrumpida.isEmpty())
            ManejaError(s, kInterruptedTestEvent, s.PruebaInterrumpida, kSplashLabel, s.ProcedimientoActual, 64, 0, false);
        // Without its mark a test could not be undone after a crash: a start
        // that could not write it (a full disk, a folder that cannot be
        // written) says why and ends, once the machine was restored.
        if (s.RunningMarkError != 0) {
            ManejaError(s, kRunningMarkNotWrittenEvent, environment::markNotWrittenText(s.machine.root(), s.RunningMarkError),
                        kSplashLabel, s.ProcedimientoActual, 16, 0, true, CriticalEnd::EndOnly);
            return;
        }
        s.FechaExamen = vb::rt().today();
        screens().show<FrmAcuerdo>();
        unload(1);
    } catch (const vb::Error& e) {
        ManejaError(s, e, kSplashLabel, 16, 0, true);
    }
}

// ---- Terms screen ------------------------------------------------------

// 11145 x 7170 twips; not shaped, no drag, no close handler of its own.
FrmAcuerdo::FrmAcuerdo(Screens& screens)
    : ShellForm(screens, {.name = QStringLiteral("FrmAcuerdo"),
                          .label = kTermsLabel,
                          .size = {743, 478},
                          .dragBySurface = false,
                          .logsClose = false,
                          .centred = true}) {
    const core::ProgramState& s = state();

    Image1 = new QLabel(this);
    Image1->setPixmap(pictures::termsPicture(s.flavour.appWord));
    Image1->setGeometry(0, 0, 720, 1066);  // 15990 twips tall
    LblSoft = makeLabel(this, QRect(40, 0, 560, 26), 12, QColor(0x21, 0x73, 0x46));
    lblSoftTop_ = 72 * 15;

    ImgHeader = new QLabel(this);
    ImgHeader->setPixmap(pictures::headerBand(743));
    ImgHeader->setGeometry(0, 0, 743, 64);
    ImgFooter = new QLabel(this);
    ImgFooter->setPixmap(pictures::footerBand(743));
    ImgFooter->setGeometry(0, 400, 743, 78);
    Barrita = new QLabel(this);
    Barrita->setPixmap(pictures::scrollBar(298));
    Barrita->setGeometry(722, 84, 16, 298);
    Arriba = new ImageButton(this, {722, 68, 16, 16}, pictures::scrollButton(true), QString());
    Abajo = new ImageButton(this, {722, 382, 16, 16}, pictures::scrollButton(false), QString());

    ChkAcepto = new QCheckBox(QStringLiteral("He leído y acepto los términos y condiciones"), this);
    ChkAcepto->setGeometry(24, 424, 420, 28);
    ChkAcepto->setChecked(false);
    CmdIniciar = new ImageButton(this, {608, 422, 110, 32}, pictures::startButton(), QStringLiteral("Continuar"));
    CmdIniciar->setVisible(false);
    CmdCancelar = new ImageButton(this, {716, 24, 16, 16}, pictures::closeButton(), QStringLiteral("Cerrar"));

    connect(Arriba, &QPushButton::clicked, this, [this] { Arriba_Click(); });
    connect(Abajo, &QPushButton::clicked, this, [this] { Abajo_Click(); });
    connect(ChkAcepto, &QCheckBox::clicked, this, [this] { ChkAcepto_Click(); });
    connect(CmdIniciar, &QPushButton::clicked, this, [this] { CmdIniciar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    placeTerms();
}

void FrmAcuerdo::placeTerms() {
    Image1->move(0, image1Top_ / 15);
    LblSoft->move(40, lblSoftTop_ / 15);
}

void FrmAcuerdo::Form_Load() {
    ProgramState& s = state();
    handler(QStringLiteral("Form_Load"), [&] {
        LblSoft->setText(QStringLiteral("Reduvuriv de Microsoft ") + s.flavour.appWord + officeYear(kOfficeVersion));
    });
}

void FrmAcuerdo::Abajo_Click() {
    if (image1Top_ > -8040) {
        image1Top_ -= 240;
        lblSoftTop_ -= 240;
        placeTerms();
    }
}

void FrmAcuerdo::scrollTerms(int steps) {
    for (int i = 0; i < steps; ++i) Abajo_Click();
    for (int i = 0; i > steps; --i) Arriba_Click();
}

void FrmAcuerdo::wheelEvent(QWheelEvent* e) {
    // Three steps a notch (120 units), down when the wheel turns towards the reader.
    wheelRest_ += e->angleDelta().y();
    const int notches = wheelRest_ / 120;
    wheelRest_ -= notches * 120;
    scrollTerms(-3 * notches);
    e->accept();
}

bool FrmAcuerdo::scrollKey(int key) {
    switch (key) {
    case Qt::Key_Down: scrollTerms(1); return true;
    case Qt::Key_Up: scrollTerms(-1); return true;
    case Qt::Key_PageDown: scrollTerms(kTermsPage); return true;
    case Qt::Key_PageUp: scrollTerms(-kTermsPage); return true;
    case Qt::Key_End: scrollTerms(kTermsSteps); return true;
    case Qt::Key_Home: scrollTerms(image1Top_ / 240); return true;  // back to where the terms opened
    default: return false;
    }
}

void FrmAcuerdo::keyPressEvent(QKeyEvent* e) {
    if (scrollKey(e->key())) e->accept();
    else ShellForm::keyPressEvent(e);
}

bool FrmAcuerdo::eventFilter(QObject* watched, QEvent* event) {
    // The reader's wheel and keys scroll the terms over any of the screen's
    // controls too (the check box would take the arrow keys for itself).
    if (watched != this && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        if (event->type() == QEvent::Wheel) {
            wheelEvent(static_cast<QWheelEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::KeyPress && scrollKey(static_cast<QKeyEvent*>(event)->key())) return true;
    }
    return ShellForm::eventFilter(watched, event);
}

void FrmAcuerdo::Arriba_Click() {
    if (image1Top_ < 1) {
        image1Top_ += 240;
        lblSoftTop_ += 240;
        placeTerms();
    }
}

void FrmAcuerdo::ChkAcepto_Click() {
    handler(QStringLiteral("ChkAcepto_Click"), [&] { CmdIniciar->setVisible(ChkAcepto->isChecked()); });
}

void FrmAcuerdo::CmdCancelar_Click() {
    ProgramState& s = state();
    handler(QStringLiteral("CmdCancelar_Click"), [&] {
        RegistraSalida(s, QStringLiteral("FrmAcuerdo"), 0);
        screens().endProgram();
    });
}

void FrmAcuerdo::CmdIniciar_Click() {
    ProgramState& s = state();
    handler(QStringLiteral("CmdIniciar_Click"), [&] {
        RegistraSalida(s, QStringLiteral("FrmAcuerdo"), 0);
        Screens& sc = screens();
        unload(1);
        Main(sc);
    });
}

}  // namespace shell
