#pragma once
// Error reporting and the event log: every error and notable event goes
// through ManejaError, which appends a line to the event log, shows a message
// box when asked and, at the critical level (style 16), closes the exam
// database, deletes the Office policy key and ends the program.

#include "shell/ProgramState.h"

#include <QString>

namespace shell {

// The product name that titles the program's message boxes.
inline const QString kProductTitle = QStringLiteral("Verandel Doverazor");

// Windows path of the event log: program folder & "\Bitacora de " &
// executable name & ".TXT".
QString logPath(const ProgramState& s);

// The log entry's text (without the line break): stamp; number; description;
// module; procedure; style; value.
QString logEntry(const QDateTime& when, double numero, const QString& descripcion, const QString& modulo,
                 const QString& procedimiento, int estilo, int valor);

void ManejaError(ProgramState& s, double Numero, const QString& Descripcion, const QString& Modulo,
                 const QString& Procedimiento, int Estilo, int Valor, bool MostrarMensaje);

// Empties the event log (creates it when missing); failures are ignored.
void ReiniciaBitacora(ProgramState& s);

// Logs a window's close with its reason (0 to 5), shows the taskbar again and,
// unless the program closed the window itself (reason 1), closes the exam
// database and deletes its file.
void RegistraSalida(ProgramState& s, const QString& NombreFormulario, int ModoDescarga);

}  // namespace shell
