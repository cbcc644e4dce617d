#include "engine/EngineServices.h"

#include "environment/Policies.h"
#include "environment/ProcessControl.h"
#include "environment/cQueryReg.h"
#include "runtime/Convert.h"
#include "environment/RegistryChanges.h"
#include "platform/desktop/Desktop.h"
#include "core/ErrorReporting.h"
#include "core/Resources.h"

#include "shell/Folders.h"
#include "shell/StartUp.h"
#include "shell/WindowConventions.h"

namespace engine {

DigitWindow::~DigitWindow() = default;

void EngineServices::completeDefaults(core::ProgramState& s) {
    core::ProgramState* state = &s;
    auto nothing = [] {};
    if (!showCurtain) showCurtain = nothing;
    if (!unloadCurtain) unloadCurtain = [state] {
        if (state->closeCurtain) state->closeCurtain();
    };
    if (!showReview) showReview = nothing;
    if (!unloadFloatingWindows) unloadFloatingWindows = nothing;
    if (!showResults) showResults = nothing;
    if (!AmpliaLetra) AmpliaLetra = [](QWidget* box) { shell::AmpliaLetra(box); };
    if (!InstalaLibrerias) InstalaLibrerias = [state] { shell::InstalaLibrerias(*state); };
    if (!LimpiaSubcarpetas) LimpiaSubcarpetas = [state] { shell::LimpiaSubcarpetas(*state); };
    if (!VerificaResolucion) VerificaResolucion = [state] { shell::VerificaResolucion(*state); };
    if (!RegistraSalida)
        RegistraSalida = [state](const QString& form, int mode) { core::RegistraSalida(*state, form, mode); };
    if (!GeneraRecursos) GeneraRecursos = [state](int id, const QString& path) { core::GeneraRecursos(*state, id, path); };
    if (!RegistraSalida) RegistraSalida = [](const QString&, int) {};
    if (!CambiaLlaves) CambiaLlaves = [state] { environment::CambiaLlaves(*state); };
    if (!RegresaLlaves) RegresaLlaves = [state] { environment::RegresaLlaves(*state); };
    if (!EliminaPoliticas) EliminaPoliticas = [state] { environment::EliminaPoliticas(*state); };
    if (!MSOPolicies) MSOPolicies = [state] { environment::MSOPolicies(*state); };
    if (!IsAppLoad) IsAppLoad = [state] { return std::int64_t(environment::IsAppLoad(*state)); };
    if (!MostrarWindows) MostrarWindows = [state] { environment::MostrarWindows(*state); };
    if (!deleteRegistryValue)
        deleteRegistryValue = [state](const QString& key, const QString& valueName) {
            // A new instance of the registry class in Registro, released again.
            state->Registro = environment::NewRegistro(state->machine);
            const long code = vb::toLong(state->Registro.call(QStringLiteral("DeleteKey"), key, valueName));
            state->Registro = vb::Variant::nothing();
            return code;
        };
    if (!SetWindowPos)
        SetWindowPos = [state](std::int64_t h, std::int64_t after, int x, int y, int cx, int cy, int flags) {
            desktop::of(state->machine)
                .SetWindowPos(static_cast<desktop::Handle>(h), static_cast<desktop::Handle>(after), x, y, cx, cy,
                              static_cast<std::uint32_t>(flags));
        };
    if (!showTaskbar) showTaskbar = [state](bool visible) { environment::MostrarBarraTareas(*state, visible); };
    if (!SetWindowStyleBits)
        SetWindowStyleBits = [state](std::int64_t h, long mask, bool set) {
            environment::SetWindowStyleBits(*state, static_cast<std::int32_t>(h), static_cast<std::int32_t>(mask), set);
        };
    if (!GetSystemMenu)
        GetSystemMenu = [state](std::int64_t h, bool revert) {
            return std::int64_t(desktop::of(state->machine).GetSystemMenu(static_cast<desktop::Handle>(h), revert));
        };
    if (!DeleteMenu)
        DeleteMenu = [state](std::int64_t menu, int position, int flags) {
            desktop::of(state->machine)
                .DeleteMenu(static_cast<desktop::Handle>(menu), static_cast<std::uint32_t>(position),
                            static_cast<std::uint32_t>(flags));
        };
    if (!setOleCallSettings) setOleCallSettings = [](int, const QString&, const QString&, const QString&) {};
}

}  // namespace engine
