#pragma once
// What the item engine asks of its neighbours: the shell's windows (curtain,
// clock and counters windows, review and results screens), the control of the
// environment (policies, the office application's window and process, the
// taskbar), and the shell's folder and resource services.
//
// The engine calls these through one object so that it does not depend on how
// each neighbour is built; the program wires them to the real windows and
// layers, and tests record what the engine asked for. Every member has a
// default that needs nothing: the registry changes and the resource writer
// go to the shell and environment functions, the rest do nothing.

#include "core/ProgramState.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace engine {

// A window of digit pictures that the engine drives: the clock window
// (`FrmReloj`) and the counters window (`FrmEjercicios`).
class DigitWindow {
public:
    virtual ~DigitWindow();
    // Loads the window (it places itself) and shows it, modeless.
    virtual void show() = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // The picture `image` (for example "ImgMinCen") takes the picture of
    // `ImgDigitos(digit)`.
    virtual void setDigit(const QString& image, int digit) = 0;
    // Removes the window.
    virtual void unload() = 0;
};

// Window handles and the flags of the window functions the engine calls.
inline constexpr std::int64_t kHwndTopMost = -1;
inline constexpr std::int64_t kHwndTop = 0;
inline constexpr int kMfByPosition = 0x400;

struct EngineServices {
    // ---- Shell windows ----------------------------------------------------
    std::function<void()> showCurtain;       // FrmSponsorScreen.Show, modeless
    std::function<void()> unloadCurtain;     // Unload FrmSponsorScreen
    std::shared_ptr<DigitWindow> clock;      // FrmReloj
    std::shared_ptr<DigitWindow> counters;   // FrmEjercicios
    std::function<void()> showReview;        // FrmRevision.Show
    // Unloads every window floating above the application (the clock, the
    // counters, the review, any other): they leave with the test.
    std::function<void()> unloadFloatingWindows;
    std::function<void()> showResults;       // FrmResultados.Show
    // AmpliaLetra(text box): the next size of the box's font (20 gives 12).
    std::function<void(QWidget*)> AmpliaLetra;

    // ---- Shell services ---------------------------------------------------
    std::function<void()> InstalaLibrerias;
    std::function<void()> LimpiaSubcarpetas;
    std::function<void()> VerificaResolucion;
    std::function<void(int id, const QString& path)> GeneraRecursos;
    std::function<void(const QString& form, int unloadMode)> RegistraSalida;

    // ---- Environment control ---------------------------------------------
    std::function<void()> CambiaLlaves;
    std::function<void()> RegresaLlaves;
    std::function<void()> EliminaPoliticas;
    std::function<void()> MSOPolicies;
    // The handle of a window of the application's main-window class, 0 when
    // there is none.
    std::function<std::int64_t()> IsAppLoad;
    // Ends the office application's process when `TerminarOffice` is set.
    std::function<void()> MostrarWindows;
    // cQueryReg.DeleteKey(key, value name) under HKEY_CURRENT_USER; the code.
    std::function<long(const QString& key, const QString& valueName)> deleteRegistryValue;

    // ---- Window functions -------------------------------------------------
    std::function<void(std::int64_t hwnd, std::int64_t insertAfter, int x, int y, int cx, int cy, int flags)>
        SetWindowPos;
    std::function<void(bool visible)> showTaskbar;  // ShowWindow(FindWindowA("Shell_TrayWnd"), 1 / 0)
    std::function<void(std::int64_t hwnd, long mask, bool set)> SetWindowStyleBits;
    std::function<std::int64_t(std::int64_t hwnd, bool revert)> GetSystemMenu;
    std::function<void(std::int64_t menu, int position, int flags)> DeleteMenu;
    // The program's outgoing-call settings for automation calls: busy calls
    // raise an error, both waits `timeoutMs`, the dialogs' title and texts.
    std::function<void(int timeoutMs, const QString& title, const QString& busyText, const QString& pendingText)>
        setOleCallSettings;

    // Fills every member that is still empty with its default.
    void completeDefaults(core::ProgramState& s);
};

}  // namespace engine
