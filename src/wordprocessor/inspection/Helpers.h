#pragma once
// The word-processor program's small module helpers that the graders and the
// item opening call: a border width named as the dialog names it, the Windows
// user name, the month list, and the check of the chart built from the
// sales workbook.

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

// True when the document of the word processor's first window holds the
// combined recipe item 4 expects: line 1 "Guacamole" in 12 points, centred;
// line 12 beginning "2 huevos" in 12 points; lines 17 to 22 with a line
// spacing of 18. Activates that window and leaves the selection on line 17's
// stretch; an error is reported (module mVariablesIndividuales) and answers
// what was reached.
bool SeRealizoLaCombinacion(core::ProgramState& s);

// The month list the graders compare with (CondMeses 0 to 5).
void CargaListasZonasMeses(WordState& w);

// The musician's sales workbook that item 63's opening writes into the
// documents folder, from which the candidate builds the chart.
inline const QString kSalesWorkbook = QStringLiteral("Discos(Joel-Barranco).xls");

// The check of the chart that item 63 asks for: false when the active
// document's first inline shape is a chart of the chart server whose data
// sheet holds, in its cells (1, 1) to (9, 2), the album titles and sales
// shares of the sales workbook (each cell's text containing the expected
// one); true otherwise, with the reason in MensajeGrafico (empty when the
// document has no inline shape). An error while reading the chart is
// reported (module mVariablesIndividuales) and answers true with the text of
// a chart that cannot be evaluated.
bool MSGraphObjectBearbeiten(core::ProgramState& s, WordState& w);

}  // namespace wordprocessor
