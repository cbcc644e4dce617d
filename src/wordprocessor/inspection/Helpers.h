#pragma once
// The word-processor program's small module helpers that the graders and the
// item opening call: a border width named as the dialog names it, the Windows
// user name, and the month list.

#include "core/ProgramState.h"
#include "wordprocessor/engine/WordState.h"

#include <QString>
#include <cstdint>

namespace wordprocessor {

// A border line width in eighths of a point, named as Word's border dialog
// names it ("1/4 pto" ... "6 pto"); any other width is "No especificado".
QString AnchoDeBorde(std::int32_t ancho);

// The logged-on Windows user's name (GetUserNameA into a 260-character
// buffer, cut at its NUL); "" when the system gives none.
QString sUsername(core::ProgramState& s);

// The month list the graders compare with (CondMeses 0 to 5).
void CargaListasZonasMeses(WordState& w);

}  // namespace wordprocessor
