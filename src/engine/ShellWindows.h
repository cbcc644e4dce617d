#pragma once
// The engine among the shell's windows: the curtain, the clock and counters
// windows, the review and results screens that the engine drives, and the
// engine window that the shell shows when the test starts.

#include "engine/EngineServices.h"
#include "engine/ItemEngine.h"
#include "shell/Screens.h"

#include <functional>
#include <memory>

namespace engine {

// Fills the shell-window members of `services` with the shell's windows.
void useShellWindows(EngineServices& services, shell::Screens& screens);

// The engine window as the shell shows it: showing it makes the engine form
// (through `make`, with the shell's windows in its services) and loads it.
using EngineMaker = std::function<std::unique_ptr<FrmMotordeReactivos>(shell::ProgramState&, EngineServices)>;
std::unique_ptr<shell::ItemEngineWindow> makeEngineWindow(shell::Screens& screens, EngineServices services,
                                                          EngineMaker make);

}  // namespace engine
