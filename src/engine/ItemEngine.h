#pragma once
// The item engine's window FrmMotordeReactivos: the panel band at the bottom
// of the screen with the instruction box and the buttons of the test, the
// exam clock, the progress counters and the test's state machine (the draw,
// Next, Send to the end, Reset, End, the time-out and the way out to the
// results screen). The office application is reached through an
// ItemApplication; the shell's windows and the environment through
// EngineServices.

#include "engine/EngineServices.h"
#include "engine/ItemApplication.h"
#include "engine/ExamClock.h"
#include "engine/InstructionBox.h"
#include "engine/PanelLayout.h"
#include "core/ProgramState.h"
#include "shell/Screens.h"

#include <array>
#include <functional>
#include <cstdint>
#include <memory>

class QLabel;
class QTextEdit;
class QTimer;
class QToolButton;

namespace engine {

// A category of the draw: name, quota and items drawn so far.
struct TipoCategoria {
    QString Nombre;
    std::int16_t Apariciones = 0;
    std::int16_t Cuenta = 0;
};

// Texts of the engine's message boxes.
inline const QString kSkipQuestion = QStringLiteral(
    "Al seleccionar Enviar pregunta al final, perderá los cambios realizados en esta pregunta y deberá resolverla al "
    "final de la prueba. ¿Desea Continuar?");
inline const QString kResetQuestion =
    QStringLiteral("Perderá los cambios realizados en esta pregunta, ¿Desea Continuar?");
inline const QString kResetTitle = QStringLiteral("Restablecer");
inline const QString kTimeOutMessage = QStringLiteral("El tiempo límite para esta aplicación ha terminado");
QString endQuestion();
// The caption of LblVersion.
QString versionCaption(const QString& idExamen);

// The three item queries.
inline const QString kPendingQuery = QStringLiteral("SELECT * From preg WHERE Cont=0 And Ini=1 ORDER BY preg.No;");
inline const QString kPostponedQuery = QStringLiteral("SELECT * From preg WHERE Cont=2 And Ini=1 ORDER BY preg.No;");

// One of the program's windows (a borderless band, not shaped, not dragged,
// above the others): `screens` holds it. Its close is logged; closed by the
// task manager it first ends the test (Finaliza(3), Saliendo). A close from
// the window system (the window manager's close, Alt+F4) does not take the
// band away while the test runs: it asks the End question, as End does.
class FrmMotordeReactivos : public shell::ShellForm {
public:
    FrmMotordeReactivos(shell::Screens& screens, EngineServices services, std::unique_ptr<ItemApplication> app);
    // The form over the application that `makeApplication` builds on the
    // form's own services (how each program makes its engine form).
    using ApplicationMaker = std::function<std::unique_ptr<ItemApplication>(EngineServices&)>;
    FrmMotordeReactivos(shell::Screens& screens, EngineServices services, const ApplicationMaker& makeApplication);
    ~FrmMotordeReactivos() override;

    core::ProgramState& state() { return s_; }
    EngineServices& services() { return services_; }
    ItemApplication& application() { return *app_; }

    // ---- Life of the form -------------------------------------------------
    // The load: runs to its end before the form is shown (Screens::showEngine).
    void Form_Load() override;
    // The draw and the first item; the word-processor engine reads more of
    // each item and overrides it.
    virtual void Inicio();
    // The form is about to close for `unloadMode` (0 the user, 1 the program,
    // 3 the task manager ...).
    void Form_QueryUnload(int unloadMode) override;
    void stopTimers() override;

    // ---- Buttons and timers -----------------------------------------------
    // Next, Send to the end and Reset as the spreadsheet program has them;
    // End, its timer, the clock, the counters and the panel are the same in
    // both programs.
    virtual void CmdNext_Click();
    virtual void CmdSkip_Click();
    virtual void CmdReset_Click();
    void CmdEnd_Click();
    void TmrUnload_Timer();
    void Tmr1_Timer();
    void TmrAct_Timer();
    void ImgReloj_Click();
    void ImgEjercicios_Click();
    void ImgReporte_Click();
    void INST_Click();
    void LblTam_Click();
    void LblAjustaResolucion_Click();
    void Interfaz();

    // ---- End of the test --------------------------------------------------
    void Saliendo();

    // ---- State ------------------------------------------------------------
    const Item& ReactivoActual() const { return item_; }
    const std::array<TipoCategoria, 51>& Categorias() const { return categorias_; }
    QString instructionText() const;
    void setInstructionText(const QString& text);
    // The final phase has begun: Send to the end is hidden.
    bool finalPhase() const;
    const PanelLayout& layout() const { return layout_; }
    int bandTopPixels() const { return bandTop_; }

    QTimer* Tmr1() const { return tmr1_; }
    QTimer* TmrAct() const { return tmrAct_; }
    QTimer* TmrUnload() const { return tmrUnload_; }
    QTextEdit* INST() const { return inst_; }
    QToolButton* CmdSkip() const { return cmdSkip_; }
    QToolButton* ImgReporte() const { return imgReporte_; }
    QLabel* LblTam() const { return lblTam_; }
    QLabel* LblVersion() const { return lblVersion_; }

    // The window handle the window functions receive.
    std::int64_t hWnd() const;

protected:
    // The item of the record set's current row, as the program adjusts it.
    Item rowItem(const vb::Variant& rs);
    void readItem(const vb::Variant& rs);
    void endTest();  // Finaliza(1), then Saliendo
    // Ends the application's process and opens the current item in a fresh
    // instance, then lifts the curtain.
    void reopenInNewApplication();
    // Opens the current item in the running application; where the machine
    // kept it from opening, the panel says why in place of its instruction.
    void openCurrentItem();
    void showInterruption();

    void closeEvent(QCloseEvent* e) override;

private:
    void timeOut();
    void drawClock(const ClockTick& tick);
    void showProgressWindows(bool visible);
    void placeControls();
    vb::Variant openNextItemRow();

    core::ProgramState& s_;
    EngineServices services_;
    std::unique_ptr<ItemApplication> app_;
    Item item_;
    std::array<TipoCategoria, 51> categorias_{};
    PanelLayout layout_;
    int bandTop_ = 0;
    std::int64_t handle_ = 0;
    bool clockClosed_ = false;
    // The instruction of the item on screen, as its row gives it.
    QString quest_;
    // The instruction box tells why the item did not open.
    bool interruptionShown_ = false;
    // The End question is open, or a Yes to it is setting the end going.
    bool askingEnd_ = false;

    InstructionBox* inst_ = nullptr;
    QToolButton* cmdNext_ = nullptr;
    QToolButton* cmdSkip_ = nullptr;
    QToolButton* cmdReset_ = nullptr;
    QToolButton* cmdEnd_ = nullptr;
    QToolButton* imgReloj_ = nullptr;
    QToolButton* imgEjercicios_ = nullptr;
    QToolButton* imgReporte_ = nullptr;
    QLabel* lblTam_ = nullptr;
    QLabel* lblAjustaResolucion_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QTimer* tmr1_ = nullptr;
    QTimer* tmrAct_ = nullptr;
    QTimer* tmrUnload_ = nullptr;
};

}  // namespace engine
