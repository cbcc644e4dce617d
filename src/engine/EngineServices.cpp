#include "engine/EngineServices.h"

#include "environment/RegistryChanges.h"
#include "shell/Resources.h"

namespace engine {

DigitWindow::~DigitWindow() = default;

void EngineServices::completeDefaults(shell::ProgramState& s) {
    shell::ProgramState* state = &s;
    auto nothing = [] {};
    if (!showCurtain) showCurtain = nothing;
    if (!unloadCurtain) unloadCurtain = [state] {
        if (state->closeCurtain) state->closeCurtain();
    };
    if (!showReview) showReview = nothing;
    if (!showResults) showResults = nothing;
    if (!AmpliaLetra) AmpliaLetra = [](QWidget*) {};
    if (!InstalaLibrerias) InstalaLibrerias = nothing;
    if (!LimpiaSubcarpetas) LimpiaSubcarpetas = nothing;
    if (!VerificaResolucion) VerificaResolucion = nothing;
    if (!GeneraRecursos) GeneraRecursos = [state](int id, const QString& path) { shell::GeneraRecursos(*state, id, path); };
    if (!RegistraSalida) RegistraSalida = [](const QString&, int) {};
    if (!CambiaLlaves) CambiaLlaves = [state] { environment::CambiaLlaves(*state); };
    if (!RegresaLlaves) RegresaLlaves = [state] { environment::RegresaLlaves(*state); };
    if (!EliminaPoliticas) EliminaPoliticas = [state] { environment::EliminaPoliticas(*state); };
    if (!MSOPolicies) MSOPolicies = nothing;
    if (!IsAppLoad) IsAppLoad = [] { return std::int64_t(0); };
    if (!MostrarWindows) MostrarWindows = nothing;
    if (!deleteRegistryValue) deleteRegistryValue = [](const QString&, const QString&) { return 2L; };
    if (!SetWindowPos) SetWindowPos = [](std::int64_t, std::int64_t, int, int, int, int, int) {};
    if (!showTaskbar) showTaskbar = [](bool) {};
    if (!SetWindowStyleBits) SetWindowStyleBits = [](std::int64_t, long, bool) {};
    if (!GetSystemMenu) GetSystemMenu = [](std::int64_t, bool) { return std::int64_t(0); };
    if (!DeleteMenu) DeleteMenu = [](std::int64_t, int, int) {};
    if (!setOleCallSettings) setOleCallSettings = [](int, const QString&, const QString&, const QString&) {};
}

}  // namespace engine
