#pragma once
// The two files that outlast a test besides the certificate: the results
// backup (every result row, reversed and scrambled, one line each, under
// "Resultados") and the history file (one plain line per finished test).

#include "core/ProgramState.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace shell {

// Program folder & "\Resultados\" & IdExamen & ".TXT".
QString backupPath(const core::ProgramState& s);
// Program folder & "\Historial\Historial.txt".
QString historyPath(const core::ProgramState& s);

// Replaces each character by the one whose Windows-1252 code is one higher.
// A character of code 255 has no successor: the error (5) is reported and the
// characters scrambled before it are returned.
QString sEncriptador(core::ProgramState& s, const QString& texto);

// Writes the backup of the current test from table Res, whole or not at all
// (a new file forced to the disk, then renamed over the old one); a backup
// that cannot be written is told in a box that says why.
void GeneraRespaldo(core::ProgramState& s);

// The history line (without its line break).
QString historyLine(const QString& idExamen, const QString& texto, std::int16_t producto, std::int16_t puntaje,
                    const QString& reloj, const QDateTime& when);
// Appends the history line: the file is written anew with its old lines and
// this one, forced to the disk and renamed over the old one. A missing
// Historial folder loses the line silently; a line that cannot be written is
// told in a box that says why.
void RegistraHistorial(core::ProgramState& s, const QString& idExamen, const QString& texto, std::int16_t producto,
                       std::int16_t puntaje, const QString& reloj);

}  // namespace shell
