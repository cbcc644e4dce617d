#pragma once
// The result rows of a test: one row of `Res` per sub-item, written only by
// GuardarResultados, with the sub-item's category and topic from `DET`; and
// Finaliza, which gives every item still open at the end of the test one row
// per sub-item with the reason of the end.

#include "core/Database.h"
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
// disk). Inside a ResultCommit a failed row fails the commit instead, and
// the rows after it are not attempted.
void GuardarResultados(core::ProgramState& s, std::int16_t idPregunta, std::int16_t inciso, const QString& texto);
// The text of that report: which result was not saved, and why.
QString resultNotSavedText(core::ProgramState& s, std::int16_t idPregunta, std::int16_t inciso, const vb::Error& e);

// One Next's writes to the exam database (the item's result rows and its
// marks in Preg) reach the file in one commit, the Next's one wait for the
// disk: all of them or none, whatever crash comes. Opened before the item is
// graded; `commit` ends it. Should the connection not open a transaction,
// each write commits on its own as it is made.
class ResultCommit {
public:
    explicit ResultCommit(core::ProgramState& s);
    // Left without `commit` (an error ended the Next): nothing is kept.
    ~ResultCommit();
    ResultCommit(const ResultCommit&) = delete;
    ResultCommit& operator=(const ResultCommit&) = delete;

    // True when the writes are in the file. False when a row could not be
    // written or the commit failed: then nothing of them is in the file (the
    // item is not marked answered, what earlier Nexts committed stays), and
    // the candidate is told in a box, logged as a result not saved, which
    // item's results were not saved and why.
    bool commit(std::int16_t idPregunta);

private:
    void rollBack();
    core::ProgramState& s_;
    core::Transaction writes_;
};

// The text of that report.
QString itemNotSavedText(core::ProgramState& s, std::int16_t idPregunta, const vb::Error& e);

// Reads the category and topic of a sub-item into CategoriaDetalle and
// TemaDetalle; a missing row or value is logged and keeps the earlier value.
void ObtenerDetalles(core::ProgramState& s, std::int16_t idPregunta, std::int16_t inciso);

// One row per sub-item, with the reason's text, for every drawn item still
// pending or sent to the end.
void Finaliza(core::ProgramState& s, EndReason reason);

}  // namespace engine
