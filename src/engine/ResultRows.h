#pragma once
// The result rows of a test: one row of `Res` per sub-item, written only by
// GuardarResultados, with the sub-item's category and topic from `DET`; and
// Finaliza, which gives every item still open at the end of the test one row
// per sub-item with the reason of the end.

#include "core/ProgramState.h"
#include "runtime/Error.h"

#include <QString>
#include <cstdint>

namespace engine {

inline const QString kEngineModule = QStringLiteral("FrmMotordeReactivos");

// The stored form of a feedback text: BEL characters and apostrophes removed,
// each carriage-return line-feed pair replaced by "{ENTER}", leading and
// trailing blanks removed, in that order.
QString cleanFeedback(const QString& text);

// The feedback of every sub-item of an item whose document could not be
// opened, which Next records instead of grading it.
inline const QString kUnopenedItemText =
    QStringLiteral("Reactivo NO resuelto. No se pudo abrir el archivo de inicio del reactivo");

// Ends of a test that leave items open.
enum class EndReason : int { TimeOut = 1, Cancelled = 2, TaskManager = 3 };
QString endReasonText(EndReason reason);

// Appends one row to `Res`; an empty text means the sub-item is right. A row
// that cannot be written is logged and counted in ResultadosNoGuardados; the
// first of a run of such rows is also told in a box that says why (a full
// disk).
void GuardarResultados(core::ProgramState& s, std::int16_t idPregunta, std::int16_t inciso, const QString& texto);
// The text of that report: which result was not saved, and why.
QString resultNotSavedText(core::ProgramState& s, std::int16_t idPregunta, std::int16_t inciso, const vb::Error& e);

// Reads the category and topic of a sub-item into CategoriaDetalle and
// TemaDetalle; a missing row or value is logged and keeps the earlier value.
void ObtenerDetalles(core::ProgramState& s, std::int16_t idPregunta, std::int16_t inciso);

// One row per sub-item, with the reason's text, for every drawn item still
// pending or sent to the end.
void Finaliza(core::ProgramState& s, EndReason reason);

}  // namespace engine
