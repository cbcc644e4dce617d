#include "engine/ItemEngine.h"

#include "engine/Records.h"
#include "platform/desktop/Desktop.h"
#include "engine/ResultRows.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/Resources.h"
#include "shell/Pictures.h"
#include "shell/WindowConventions.h"

#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>
#include <QPalette>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

namespace engine {

ItemApplication::~ItemApplication() = default;

bool ItemApplication::drawable(const Item&) const { return true; }
bool ItemApplication::gradable(const core::Flavour& flavour, std::int16_t id, int startingDocument) const {
    return hasBranch && hasBranch(id) && core::carriesResource(flavour, core::kScenarios, startingDocument);
}
void ItemApplication::adjustItem(Item&) {}
void ItemApplication::beforeReset() { closeItem(); }
void ItemApplication::beforeCancelQuit() {}
bool ItemApplication::liftsCurtainAfterNext() const { return true; }
std::int64_t ItemApplication::applicationWindow(const core::ProgramState& s, EngineServices&) {
    return vb::toLong(s.AppOffice.get(QStringLiteral("hWnd")));
}

void createApplication(core::ProgramState& s, ItemApplication& app) {
    app.applyCallSettings();
    s.AppOffice = s.machine.createObject(s.flavour.progId);
    s.machine.sleep(1000);
}

void CierraEscenario(core::ProgramState& s, const QString& activeDocument) {
    s.ProcedimientoActual = QStringLiteral("CierraEscenario");
    try {
        const vb::Variant& app = s.AppOffice;
        if (app.isObject() && !app.isNothing()) {
            auto windows = [&] { return vb::toLong(app.get(QStringLiteral("Windows")).get(QStringLiteral("Count"))); };
            for (long count = windows(); count > 0;) {
                app.get(activeDocument).call(QStringLiteral("Close"), vb::NamedArg{QStringLiteral("SaveChanges"), false});
                // A window that closing the document does not take away
                // would keep the loop going for ever: quit with it open.
                const long now = windows();
                if (now >= count) break;
                count = now;
            }
            app.call(QStringLiteral("Quit"));
        }
    } catch (const vb::Error& e) {
        core::ManejaError(s, e.number(), e.description(), kEngineModule, s.ProcedimientoActual, 64, 0, false);
    }
}

namespace {

// Calls `fn` when `watched` is clicked.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> fn) : QObject(parent), fn_(std::move(fn)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) fn_();
        return false;
    }

private:
    std::function<void()> fn_;
};

// A picture button of the panel: its picture drawn at its design size, its
// tooltip, no caption.
QToolButton* pictureButton(QWidget* parent, const QString& name, shell::pictures::PanelPicture picture,
                           ButtonSize design, const QString& tooltip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; background: transparent; }"));
    const QSize size(design.width / kTwipsPerPixel, design.height / kTwipsPerPixel);
    b->resize(size);
    b->setIconSize(size);
    b->setIcon(QIcon(shell::pictures::panelPicture(picture, size)));
    return b;
}

// A label of the panel that reacts to clicks.
QLabel* panelLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QRect toPixels(const QRect& twips) {
    return QRect(twips.left() / kTwipsPerPixel, twips.top() / kTwipsPerPixel, twips.width() / kTwipsPerPixel,
                 twips.height() / kTwipsPerPixel);
}

// The labels of the band: their font size, and the gap in pixels that keeps
// the texts of the top row apart.
constexpr double kLabelPoints = 9.75;
constexpr int kLabelGap = 12;
// The resolution label's place in pixels; the version caption's in twips,
// wide enough for the whole caption with the test identifier, which the
// design width of 2520 twips would cut.
const QRect kResolutionPlace = toPixels(QRect(120, 120, 2550, 225));
const QRect kVersionPlace(3015, 120, 2520 * 3, 225);

}  // namespace

QString endQuestion() {
    return QStringLiteral("Esta a punto de cancelar este examen.") + QStringLiteral("\r\n") +
           QStringLiteral("Si continua con esta operación, su resultado se calculará en base a los aciertos "
                          "obtenidos del total de preguntas.") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("¿Desea cancelar esta prueba?");
}

QString versionCaption(const QString& idExamen) {
    return QStringLiteral("Versión ") + QStringLiteral("2") + QStringLiteral(".") + QStringLiteral("0") +
           QStringLiteral(".") + QStringLiteral("15") + QStringLiteral("    ") + QStringLiteral("(25-08-2014)") +
           QStringLiteral("    Voucher: ") + idExamen;
}

FrmMotordeReactivos::FrmMotordeReactivos(shell::Screens& screens, EngineServices services,
                                         std::unique_ptr<ItemApplication> app)
    : FrmMotordeReactivos(screens, std::move(services), [&app](EngineServices&) { return std::move(app); }) {}

FrmMotordeReactivos::FrmMotordeReactivos(shell::Screens& screens, EngineServices services,
                                         const ApplicationMaker& makeApplication)
    : shell::ShellForm(screens, {.name = kEngineModule,
                                 .label = kEngineModule,
                                 .dragBySurface = false,
                                 .topMost = true,
                                 .inTaskbar = false}),
      s_(screens.state),
      services_(std::move(services)),
      app_(makeApplication(services_)) {
    services_.completeDefaults(s_);
    QPalette band = palette();
    band.setColor(QPalette::Window, QColor(0xe4, 0xeb, 0xf5));
    setPalette(band);

    inst_ = new InstructionBox(this);
    inst_->setObjectName(QStringLiteral("INST"));
    inst_->setFont(shell::designFont(QStringLiteral("Arial Narrow"), 12));
    inst_->setGeometry(toPixels(QRect(120, 480, 10215, 1215)));
    inst_->viewport()->installEventFilter(new ClickFilter(this, [this] { INST_Click(); }));

    using shell::pictures::PanelPicture;
    cmdNext_ = pictureButton(this, QStringLiteral("CmdNext"), PanelPicture::Evaluate, kNextSize, QStringLiteral("Evaluar"));
    cmdSkip_ = pictureButton(this, QStringLiteral("CmdSkip"), PanelPicture::Later, kSkipSize,
                             QStringLiteral("Dejar para después"));
    cmdReset_ = pictureButton(this, QStringLiteral("CmdReset"), PanelPicture::Restart, kResetSize, QStringLiteral("Reiniciar"));
    cmdEnd_ = pictureButton(this, QStringLiteral("CmdEnd"), PanelPicture::Cancel, kEndSize, QStringLiteral("Cancelar"));
    imgReloj_ = pictureButton(this, QStringLiteral("ImgReloj"), PanelPicture::Clock, kClockSize,
                              QStringLiteral("Mostrar/Ocultar reloj"));
    imgEjercicios_ = pictureButton(this, QStringLiteral("ImgEjercicios"), PanelPicture::Exercises, kCountersSize,
                                   QStringLiteral("Mostrar/Ocultar Ejercicios"));
    imgReporte_ = pictureButton(this, QStringLiteral("ImgReporte"), PanelPicture::Review, kReviewSize,
                                QStringLiteral("Revisar resultados..."));
    connect(cmdNext_, &QToolButton::clicked, this, [this] { CmdNext_Click(); });
    connect(cmdSkip_, &QToolButton::clicked, this, [this] { CmdSkip_Click(); });
    connect(cmdReset_, &QToolButton::clicked, this, [this] { CmdReset_Click(); });
    connect(cmdEnd_, &QToolButton::clicked, this, [this] { CmdEnd_Click(); });
    connect(imgReloj_, &QToolButton::clicked, this, [this] { ImgReloj_Click(); });
    connect(imgEjercicios_, &QToolButton::clicked, this, [this] { ImgEjercicios_Click(); });
    connect(imgReporte_, &QToolButton::clicked, this, [this] { ImgReporte_Click(); });

    const QFont calibri = shell::designFont(QStringLiteral("Calibri"), kLabelPoints);
    lblTam_ = panelLabel(this, QStringLiteral("LblTam"), QStringLiteral("Minimizar"), calibri);
    lblTam_->setGeometry(toPixels(QRect(10200, 0, 855, 225)));
    lblTam_->installEventFilter(new ClickFilter(this, [this] { LblTam_Click(); }));
    lblAjustaResolucion_ =
        panelLabel(this, QStringLiteral("LblAjustaResolucion"), QStringLiteral("Ajustar Resolución de pantalla"), calibri);
    lblAjustaResolucion_->setGeometry(kResolutionPlace);
    lblAjustaResolucion_->installEventFilter(new ClickFilter(this, [this] { LblAjustaResolucion_Click(); }));
    lblVersion_ = new QLabel(QStringLiteral("Versión 1.00"), this);
    lblVersion_->setObjectName(QStringLiteral("LblVersion"));
    lblVersion_->setFont(shell::designFont(QStringLiteral("Berlin Sans FB"), kLabelPoints));
    lblVersion_->setGeometry(toPixels(kVersionPlace));

    tmr1_ = new QTimer(this);
    tmr1_->setObjectName(QStringLiteral("Tmr1"));
    tmr1_->setInterval(1000);
    connect(tmr1_, &QTimer::timeout, this, [this] { Tmr1_Timer(); });
    tmrAct_ = new QTimer(this);
    tmrAct_->setObjectName(QStringLiteral("TmrAct"));
    tmrAct_->setInterval(1000);
    connect(tmrAct_, &QTimer::timeout, this, [this] { TmrAct_Timer(); });
    tmrUnload_ = new QTimer(this);
    tmrUnload_->setObjectName(QStringLiteral("TmrUnload"));
    tmrUnload_->setInterval(1000);
    connect(tmrUnload_, &QTimer::timeout, this, [this] { TmrUnload_Timer(); });

    // The band is a window of the machine's desktop like any other.
    handle_ = desktop::of(s_.machine).registerWidget(this, QStringLiteral("ThunderRT6FormDC"));
}

FrmMotordeReactivos::~FrmMotordeReactivos() = default;

std::int64_t FrmMotordeReactivos::hWnd() const { return handle_; }

QString FrmMotordeReactivos::instructionText() const { return inst_->toPlainText(); }
void FrmMotordeReactivos::setInstructionText(const QString& text) { inst_->setInstruction(text); }
bool FrmMotordeReactivos::finalPhase() const { return cmdSkip_->isHidden(); }

// ---- Life of the form ------------------------------------------------------

void FrmMotordeReactivos::Form_Load() {
    handler(QStringLiteral("Form_Load"), [&] {
        services_.unloadCurtain();
        services_.CambiaLlaves();
        services_.InstalaLibrerias();
        Inicio();
        tmr1_->start();
        tmrAct_->start();
        if (services_.clock) services_.clock->show();
        if (services_.counters) services_.counters->show();
        Interfaz();
        lblVersion_->setText(versionCaption(s_.IdExamen));
        services_.unloadCurtain();
    });
}

void FrmMotordeReactivos::Inicio() {
    handler(QStringLiteral("Inicio"), [&] {
        startClock(s_.ModoEntrenamiento, s_.MinutosReloj, s_.SegundosReloj);
        s_.PendientesAlFinal = 0;

        // Quotas, in the order the database gives the rows.
        vb::Variant rs = openRecords(s_, QStringLiteral("SELECT * FROM TDF;"));
        rs.call(QStringLiteral("MoveFirst"));
        std::size_t i = 0;
        while (!atEnd(rs)) {
            if (i >= categorias_.size()) vb::raise(vb::kSubscriptOutOfRange);
            TipoCategoria& c = categorias_[i];
            c.Nombre = vb::toText(field(rs, QStringLiteral("Categoria")));
            c.Apariciones = vb::toInteger(field(rs, QStringLiteral("Apariciones")));
            if (s_.ModoEntrenamiento) c.Apariciones = static_cast<std::int16_t>(c.Apariciones * 2);
            c.Cuenta = 0;
            ++i;
            rs.call(QStringLiteral("MoveNext"));
        }
        closeRecords(rs);

        // The random keys and the draw reach the database file together,
        // in one commit: one wait for the disk to start the test, and no
        // half-drawn test should anything fail on the way (then nothing of
        // them is kept, and the failure ends Inicio as any other).
        core::Transaction draw(s_);

        // A random key for every catalogue row; the per-test columns start afresh.
        rs = openRecords(s_, QStringLiteral("SELECT Preg.* FROM Preg;"));
        if (!noRows(rs)) rs.call(QStringLiteral("MoveFirst"));
        while (!atEnd(rs)) {
            vb::rt().randomize();
            const double r = vb::rt().rnd();
            updateField(rs, QStringLiteral("No"), static_cast<int>(vb::intPart(r * 10000) + 1));
            updateField(rs, QStringLiteral("Aciertos"), 0);
            updateField(rs, QStringLiteral("Cont"), 0);
            updateField(rs, QStringLiteral("Ini"), 0);
            rs.call(QStringLiteral("MoveNext"));
        }
        closeRecords(rs);

        // The draw: rows in key order, each category up to its quota; the
        // drawn rows are numbered in the order they are served.
        rs = openRecords(s_, QStringLiteral("SELECT Preg.* FROM Preg ORDER BY Preg.[NO];"), true);
        if (!noRows(rs)) rs.call(QStringLiteral("MoveFirst"));
        int n = 1;
        while (!atEnd(rs)) {
            const vb::Variant categoria = field(rs, QStringLiteral("Categoria"));
            if (!categoria.isNull()) {
                const QString name = vb::trim(vb::toText(categoria));
                const bool drawable = app_->drawable(rowItem(rs));
                for (std::size_t k = 0; k < 5; ++k) {
                    TipoCategoria& c = categorias_[k];
                    if (name != vb::trim(c.Nombre)) continue;
                    if (c.Cuenta >= c.Apariciones || !drawable) break;
                    c.Cuenta = static_cast<std::int16_t>(c.Cuenta + 1);
                    updateField(rs, QStringLiteral("Ini"), 1);
                    updateField(rs, QStringLiteral("No"), n);
                    ++n;
                    break;
                }
            }
            rs.call(QStringLiteral("MoveNext"));
        }
        closeRecords(rs);
        draw.commit();
        s_.ReactivosRestantes = static_cast<std::int16_t>(n - 1);

        // The first item.
        rs = openRecords(s_, QStringLiteral("SELECT Preg.* FROM Preg WHERE Ini=1 ORDER BY Preg.[NO];"), true);
        rs.call(QStringLiteral("MoveFirst"));
        readItem(rs);
        closeRecords(rs);

        services_.MSOPolicies();
        app_->startApplication();
        s_.machine.sleep(500);
        openCurrentItem();
    }, false);
}

Item FrmMotordeReactivos::rowItem(const vb::Variant& rs) {
    Item item;
    item.No = vb::toInteger(field(rs, QStringLiteral("No")));
    item.ID = vb::toInteger(field(rs, QStringLiteral("ID")));
    item.Incisos = vb::toInteger(field(rs, QStringLiteral("Incisos")));
    item.Archivo = vb::toText(field(rs, QStringLiteral("Archivo")));
    const vb::Variant recurso = field(rs, QStringLiteral("Recurso"));
    item.Recurso = recurso.isNull() ? std::int16_t(0) : vb::toInteger(recurso);
    app_->adjustItem(item);
    return item;
}

void FrmMotordeReactivos::readItem(const vb::Variant& rs) {
    const Item item = rowItem(rs);
    const vb::Variant quest = field(rs, QStringLiteral("QUEST"));
    item_ = item;
    quest_ = quest.isNull() ? QString() : vb::toText(quest);
    interruptionShown_ = false;
    setInstructionText(quest_);
}

void FrmMotordeReactivos::openCurrentItem() {
    // The panel shows the item's instruction again where it told why the
    // last opening stopped.
    if (interruptionShown_) setInstructionText(quest_);
    interruptionShown_ = false;
    app_->openItem(item_);
    showInterruption();
}

void FrmMotordeReactivos::showInterruption() {
    // An item the machine kept from opening is not on screen: the panel says
    // why, and what to do, where its instruction stood.
    if (const std::optional<QString> told = app_->openingInterruption()) {
        setInstructionText(*told);
        interruptionShown_ = true;
    }
}

void FrmMotordeReactivos::Form_QueryUnload(int unloadMode) {
    if (unloadMode == 3) {
        Finaliza(s_, EndReason::TaskManager);
        Saliendo();
    }
    services_.RegistraSalida(Name(), unloadMode);
}

void FrmMotordeReactivos::stopTimers() {
    tmr1_->stop();
    tmrAct_->stop();
    tmrUnload_->stop();
}

// ---- Navigation --------------------------------------------------------------

void FrmMotordeReactivos::endTest() {
    Finaliza(s_, EndReason::TimeOut);
    Saliendo();
}

void FrmMotordeReactivos::showProgressWindows(bool visible) {
    if (services_.clock) services_.clock->setVisible(visible);
    if (services_.counters) services_.counters->setVisible(visible);
}

// The row Next grades: the item on screen. In the normal phase it is the
// first pending row; in the final phase the first postponed row, unless the
// item on screen is still pending (Send to the end was refused on the last
// item), in which case that item is graded.
vb::Variant FrmMotordeReactivos::openNextItemRow() {
    vb::Variant rs = openRecords(s_, kPendingQuery, true);
    if (!finalPhase()) return rs;
    if (!noRows(rs)) {
        rs.call(QStringLiteral("MoveFirst"));
        if (vb::toInteger(field(rs, QStringLiteral("No"))) == item_.No) return rs;
    }
    closeRecords(rs);
    return openRecords(s_, kPostponedQuery, true);
}

void FrmMotordeReactivos::CmdNext_Click() {
    handler(QStringLiteral("CmdNext_Click"), [&] {
        services_.showCurtain();
        tmr1_->stop();
        app_->applyCallSettings();
        // An item whose document could not be opened (the candidate was told
        // when it failed) is not served again: it is recorded as not solved
        // and the test moves on. One that the machine kept from opening (a
        // full disk) was never on screen: it is opened again, not graded.
        const bool unopened = !app_->itemOpened();
        if (unopened && app_->openingInterruption()) {
            reopenInNewApplication();
            tmr1_->start();
            return;
        }
        if (!unopened) {
            if (services_.IsAppLoad() == 0) {
                // The candidate closed the application: the same item again, not graded.
                app_->startApplication();
                openCurrentItem();
                tmr1_->start();
                services_.unloadCurtain();
                return;
            }
            if (s_.AppOffice.isObject() && !s_.AppOffice.isNothing()) s_.AppOffice.put(QStringLiteral("Visible"), true);
            if (!app_->validateItem(item_)) {
                // It has been opened again, or could not be.
                showInterruption();
                tmr1_->start();
                services_.unloadCurtain();
                return;
            }
        }

        vb::Variant rs = openNextItemRow();
        if (noRows(rs)) return endTest();
        rs.call(QStringLiteral("MoveFirst"));
        readItem(rs);
        // The item's rows and its marks are committed together (one wait
        // for the disk). When they cannot be, nothing of them is kept and the
        // candidate, told so, gets the same item again in a fresh application.
        ResultCommit writes(s_);
        if (unopened) {
            for (std::int16_t k = 1; k <= item_.Incisos; ++k) GuardarResultados(s_, item_.ID, k, kUnopenedItemText);
        } else if (auto aciertos = app_->grade(item_, s_.TotalReactivos)) {
            setField(rs, QStringLiteral("Aciertos"), vb::Variant::integer(*aciertos));
        }
        app_->closeItem();
        setField(rs, QStringLiteral("Cont"), 1);
        rs.call(QStringLiteral("Update"));
        closeRecords(rs);
        const bool saved = writes.commit(item_.ID);

        if (!saved || (!s_.UltimoReactivo && item_.No < s_.TotalReactivos)) {
            tmr1_->start();
        } else {
            s_.UltimoReactivo = true;
            cmdSkip_->hide();
            if (s_.PendientesAlFinal > 0)
                s_.PendientesAlFinal = static_cast<std::int16_t>(s_.PendientesAlFinal - 1);
            else
                return endTest();
        }

        s_.AppOffice = vb::Variant();
        s_.TerminarOffice = true;
        services_.MostrarWindows();
        s_.machine.sleep(500);
        app_->startApplication();
        s_.machine.sleep(500);

        if (saved) {
            rs = openRecords(s_, finalPhase() ? kPostponedQuery : kPendingQuery, true);
            if (noRows(rs)) return endTest();
            rs.call(QStringLiteral("MoveFirst"));
            readItem(rs);
            closeRecords(rs);
        }
        openCurrentItem();
        tmr1_->start();
        if (app_->liftsCurtainAfterNext()) services_.unloadCurtain();
    });
}

void FrmMotordeReactivos::CmdSkip_Click() {
    handler(QStringLiteral("CmdSkip"), [&] {
        showProgressWindows(false);
        if (s_.machine.msgBox(kSkipQuestion, 68, kResetTitle) == machine::kYes) {
            services_.showCurtain();
            vb::Variant rs = openRecords(s_, kPendingQuery);
            if (noRows(rs)) {
                cmdSkip_->hide();
                s_.UltimoReactivo = true;
            } else {
                rs.call(QStringLiteral("MoveFirst"));
                if (vb::toInteger(field(rs, QStringLiteral("No"))) == s_.TotalReactivos) {
                    // The last item is not postponed.
                    cmdSkip_->hide();
                    s_.UltimoReactivo = true;
                } else {
                    updateField(rs, QStringLiteral("Cont"), 2);
                }
            }
            closeRecords(rs);

            rs = openRecords(s_, kPendingQuery, true);
            if (noRows(rs)) {
                cmdSkip_->hide();
                s_.UltimoReactivo = true;
                closeRecords(rs);
                rs = openRecords(s_, kPostponedQuery, true);
                if (noRows(rs)) return endTest();
            }
            rs.call(QStringLiteral("MoveFirst"));
            readItem(rs);
            closeRecords(rs);
            s_.PendientesAlFinal = static_cast<std::int16_t>(s_.PendientesAlFinal + 1);

            reopenInNewApplication();
        }
        showProgressWindows(true);
        tmrAct_->start();
    });
}

// Ends the application's process and opens the current item in a fresh
// instance (send to the end and reset), then lifts the curtain.
void FrmMotordeReactivos::reopenInNewApplication() {
    s_.TerminarOffice = true;
    services_.MostrarWindows();
    s_.AppOffice = vb::Variant();
    app_->startApplication();
    s_.machine.sleep(500);
    openCurrentItem();
    services_.unloadCurtain();
}

void FrmMotordeReactivos::CmdReset_Click() {
    handler(QStringLiteral("Cmd_Reset"), [&] {
        showProgressWindows(false);
        if (s_.machine.msgBox(kResetQuestion, 68, kResetTitle) == machine::kYes) {
            services_.showCurtain();
            app_->beforeReset();
            reopenInNewApplication();
        }
        showProgressWindows(true);
        tmrAct_->start();
    });
}

void FrmMotordeReactivos::CmdEnd_Click() {
    handler(QStringLiteral("CmdEnd_Click"), [&] {
        showProgressWindows(false);
        // Until the question is answered and a Yes has set the end going.
        const QScopedValueRollback<bool> asking(askingEnd_, true);
        if (s_.machine.msgBox(endQuestion(), 68, core::kProductTitle) == machine::kYes) {
            services_.showCurtain();
            s_.machine.sleep(1000);
            tmrUnload_->start();
        } else {
            showProgressWindows(true);
        }
    });
}

// A close from outside the program (the window manager's close, Alt+F4,
// the close message of the desktop) would take away the band, the candidate's
// only controls, while the clock, the application and the test go on, with
// nothing ever recorded. The band stays: such a close asks the End question,
// as End does. Yes ends the test as a confirmed End (every open item
// recorded as cancelled, the results, the machine restored); No leaves the
// test as it was. A close while the question is open or the end is under
// way changes nothing.
void FrmMotordeReactivos::closeEvent(QCloseEvent* e) {
    if (isUnloaded()) return shell::ShellForm::closeEvent(e);
    e->ignore();
    if (askingEnd_ || tmrUnload_->isActive()) return;
    CmdEnd_Click();
}

void FrmMotordeReactivos::TmrUnload_Timer() {
    // Every statement runs even when one before it failed.
    vb::resumeNext([&] { tmrUnload_->stop(); });
    vb::resumeNext([&] { app_->beforeCancelQuit(); });
    vb::resumeNext([&] {
        if (s_.AppOffice.isObject() && !s_.AppOffice.isNothing()) s_.AppOffice.call(QStringLiteral("quit"));
    });
    vb::resumeNext([&] { Finaliza(s_, EndReason::Cancelled); });
    vb::resumeNext([&] { Saliendo(); });
}

// ---- Clock -------------------------------------------------------------------

void FrmMotordeReactivos::drawClock(const ClockTick& tick) {
    if (clockClosed_ || !services_.clock) return;
    const QString m = clockText(tick.minutes, tick.seconds).section(QLatin1Char(':'), 0, 0);
    const QString sec = clockText(tick.minutes, tick.seconds).section(QLatin1Char(':'), 1, 1);
    DigitWindow& w = *services_.clock;
    w.setDigit(QStringLiteral("ImgMinCen"), m.at(0).digitValue());
    w.setDigit(QStringLiteral("ImgMinDec"), m.at(1).digitValue());
    w.setDigit(QStringLiteral("ImgMinUni"), m.at(m.size() - 1).digitValue());
    w.setDigit(QStringLiteral("ImgSecDec"), sec.at(0).digitValue());
    w.setDigit(QStringLiteral("ImgSecUni"), sec.at(sec.size() - 1).digitValue());
}

void FrmMotordeReactivos::Tmr1_Timer() {
    handler(QStringLiteral("Tmr1_Timer"), [&] {
        const ClockTick tick = tickClock(s_.ModoEntrenamiento, s_.MinutosReloj, s_.SegundosReloj);
        if (tick.timeOut) timeOut();
        s_.TextoReloj = tick.text;
        drawClock(tick);
    });
}

void FrmMotordeReactivos::timeOut() {
    tmr1_->stop();
    if (services_.clock) services_.clock->setDigit(QStringLiteral("ImgSecUni"), 0);
    if (services_.clock) services_.clock->unload();
    if (services_.counters) services_.counters->unload();
    clockClosed_ = true;
    tmrAct_->stop();
    s_.machine.msgBox(kTimeOutMessage, machine::kOkOnly, s_.flavour.exeName);
    services_.showCurtain();
    Finaliza(s_, EndReason::TimeOut);
    Saliendo();
}

// ---- Way out -----------------------------------------------------------------

void FrmMotordeReactivos::Saliendo() {
    handler(QStringLiteral("Saliendo"), [&] {
        services_.RegresaLlaves();
        services_.EliminaPoliticas();
        services_.showTaskbar(true);
        s_.TerminarOffice = true;
        services_.MostrarWindows();
        s_.AppOffice = vb::Variant();
        // The clock, the counters and the review belong to the test: they
        // leave with the engine rather than stay, stale, over the results
        // screen.
        if (services_.clock) services_.clock->unload();
        if (services_.counters) services_.counters->unload();
        services_.unloadFloatingWindows();
        clockClosed_ = true;
        unload(1);
        services_.showResults();
    }, false);
}

// ---- Panel -------------------------------------------------------------------

void FrmMotordeReactivos::Interfaz() {
    handler(QStringLiteral("Interfaz"), [&] {
        services_.showTaskbar(false);
        layout_ = layoutPanel(s_.AnchoPantalla, s_.AltoPantalla, s_.AnchoPantalla * kTwipsPerPixel,
                              s_.ModoEntrenamiento);
        bandTop_ = layout_.band.top();
        services_.SetWindowPos(hWnd(), kHwndTopMost, 0, bandTop_, s_.AnchoPantalla, kBandHeight, 0);
        setGeometry(0, bandTop_, s_.AnchoPantalla, kBandHeight);
        placeControls();
    }, false);
}

void FrmMotordeReactivos::placeControls() {
    imgReporte_->setVisible(layout_.reviewVisible);
    imgReporte_->setGeometry(toPixels(layout_.review));
    imgReloj_->setGeometry(toPixels(layout_.clock));
    cmdReset_->setGeometry(toPixels(layout_.reset));
    cmdNext_->setGeometry(toPixels(layout_.next));
    cmdEnd_->setGeometry(toPixels(layout_.end));
    cmdSkip_->setGeometry(toPixels(layout_.skip));
    imgEjercicios_->setGeometry(toPixels(layout_.counters));
    inst_->setGeometry(toPixels(layout_.inst));
    lblTam_->setGeometry(toPixels(QRect(layout_.sizeLabel, QSize(855, 225))));
    // The top row's texts stand apart, left to right: the resolution label,
    // the version caption and the size label ("Minimizar"), which on a
    // narrow screen comes nearer. A label widens for its text up to a clear
    // gap before the next one and no further; past that its font steps down
    // (fitLabels), from its design size again at every layout.
    const auto placeBefore = [](QLabel* label, QRect place, int nextLeft) {
        QFont font = label->font();
        font.setPointSizeF(kLabelPoints);
        label->setFont(font);
        label->setMaximumWidth(std::max(1, nextLeft - kLabelGap - place.left()));
        place.setWidth(std::min(place.width(), label->maximumWidth()));
        label->setGeometry(place);
    };
    placeBefore(lblAjustaResolucion_, kResolutionPlace, toPixels(kVersionPlace).left());
    placeBefore(lblVersion_, toPixels(kVersionPlace), lblTam_->geometry().left());
    shell::fitLabels(this);
}

void FrmMotordeReactivos::ImgReloj_Click() {
    if (services_.clock) services_.clock->setVisible(!services_.clock->isVisible());
}

void FrmMotordeReactivos::ImgEjercicios_Click() {
    if (services_.counters) services_.counters->setVisible(!services_.counters->isVisible());
}

void FrmMotordeReactivos::ImgReporte_Click() {
    handler(QStringLiteral("ImgReporte_Click"), [&] {
        services_.showReview();
    }, false);
}

void FrmMotordeReactivos::INST_Click() {
    handler(QStringLiteral("Inst_Click"), [&] {
        services_.AmpliaLetra(inst_);
    });
}

void FrmMotordeReactivos::LblTam_Click() {
    handler(QStringLiteral("LblTam_Click"), [&] {
        const bool moveDown = lblTam_->text() == QStringLiteral("Minimizar");
        lblTam_->setText(moveDown ? QStringLiteral("Maximizar") : QStringLiteral("Minimizar"));
        bandTop_ = bandTop(s_.AltoPantalla, moveDown);
        services_.SetWindowPos(hWnd(), kHwndTopMost, 0, bandTop_, s_.AnchoPantalla, kBandHeight, 0);
        move(0, bandTop_);
    }, false);
}

void FrmMotordeReactivos::LblAjustaResolucion_Click() {
    handler(QStringLiteral("LblAjustaResolucion_Click"), [&] {
        services_.VerificaResolucion();
        Interfaz();
        const QRect dock = dockedApplication(s_.AnchoPantalla, s_.AltoPantalla);
        const std::int64_t hwnd = app_->applicationWindow(s_, services_);
        services_.SetWindowPos(hwnd, kHwndTop, dock.x(), dock.y(), dock.width(), dock.height(), 0);
    }, false);
}

void FrmMotordeReactivos::TmrAct_Timer() {
    // A failing tick is logged without a box; the next tick tries again.
    handler(QStringLiteral("TmrAct_Timer"), [&] {
        auto count = [&](const QString& sql) {
            vb::Variant rs = openRecords(s_, sql);
            const QString text = vb::toText(field(rs, QStringLiteral("Total")));
            closeRecords(rs);
            return text.size() < 2 ? QStringLiteral("0") + text : text;
        };
        const QString left =
            count(QStringLiteral("SELECT count(Cont) as Total From preg WHERE (Cont=0 or Cont=2) And Ini=1;"));
        const QString answered = count(QStringLiteral("SELECT count(Cont) as Total From preg WHERE Cont=1 And Ini=1;"));
        const QString postponed =
            count(QStringLiteral("SELECT count(Cont) as Total From preg WHERE Cont=2 And Ini=1;"));
        if (!services_.counters || clockClosed_) return;
        DigitWindow& w = *services_.counters;
        w.setDigit(QStringLiteral("ImgResuDec"), answered.at(0).digitValue());
        w.setDigit(QStringLiteral("ImgResuUni"), answered.at(answered.size() - 1).digitValue());
        w.setDigit(QStringLiteral("ImgRestDec"), left.at(0).digitValue());
        w.setDigit(QStringLiteral("ImgRestUni"), left.at(left.size() - 1).digitValue());
        w.setDigit(QStringLiteral("ImgOmiDec"), postponed.at(0).digitValue());
        w.setDigit(QStringLiteral("ImgOmiUni"), postponed.at(postponed.size() - 1).digitValue());
    }, false);
}

}  // namespace engine
