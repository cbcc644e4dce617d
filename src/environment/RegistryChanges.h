#pragma once
// The exam's registry changes, the standard values written back at the end,
// and the removal of the Office policy key.

#include "shell/ProgramState.h"

namespace environment {

void CambiaLlaves(shell::ProgramState& s);
void RegresaLlaves(shell::ProgramState& s);
void EliminaPoliticas(shell::ProgramState& s);

}  // namespace environment
