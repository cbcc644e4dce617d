#pragma once
// Error reporting and the event log: every error and notable event goes
// through ManejaError, which appends a line to the event log, shows a message
// box when asked and, at the critical level (style 16), closes the exam
// database, deletes the Office policy key (through the state's
// removeOfficePolicies hook, which the environment control provides) and
// ends the program. RegistraSalida logs every window's close.

#include "runtime/Error.h"
#include "core/ProgramState.h"

#include <QString>

namespace core {

// The product name that titles the program's message boxes.
inline const QString kProductTitle = QStringLiteral("Verandel Doverazor");

// Windows path of the event log: program folder & "\Bitacora de " &
// executable name & ".TXT".
QString logPath(const ProgramState& s);

// The log entry's text (without the line break): stamp; number; description;
// module; procedure; style; value.
QString logEntry(const QDateTime& when, double numero, const QString& descripcion, const QString& modulo,
                 const QString& procedimiento, int estilo, int valor);

// What the critical level (style 16) does after the log line and the box.
enum class CriticalEnd {
    // Close the exam database and delete its file, delete the Office policy
    // key, end the program.
    Shutdown,
    // Only end the program: for a copy refused because another copy runs,
    // whose database file and policy key belong to the running copy.
    EndOnly,
};

// The box that tells, once per run, that the event log could not be written
// (its number, and its text for the reason, an errno value).
inline constexpr int kLogNotWrittenEvent = 10109;
QString logNotWrittenText(const ProgramState& s, int error);

// Reports an error or event: closes the curtain, appends the log line, shows
// the box when asked (not while the system ends the program) (text: number, description, module and procedure; title
// "Verandel Doverazor"; buttons and icon: the style) and, for style 16, ends
// the program as `critical` says. Never raises; at style 16 it does not
// return (the program's end handler runs). A log line that cannot be written
// (a full disk ...) is lost, and the first time in a run the candidate is
// told so after the report's own box (kLogNotWrittenEvent, style 64).
void ManejaError(ProgramState& s, double Numero, const QString& Descripcion, const QString& Modulo,
                 const QString& Procedimiento, int Estilo, int Valor, bool MostrarMensaje,
                 CriticalEnd critical = CriticalEnd::Shutdown);

// Reports the error `e` the usual way: its number and description, module,
// the current procedure name, style, value and show flag.
void ManejaError(ProgramState& s, const vb::Error& e, const QString& Modulo, int Estilo, int Valor,
                 bool MostrarMensaje);

// Empties the event log (creates it when missing); a failure is told as a
// log line that cannot be written is.
void ReiniciaBitacora(ProgramState& s);

// Logs a window's close with its reason (0 to 5), shows the taskbar again and,
// unless the program closed the window itself (reason 1), closes the exam
// database and deletes its file.
void RegistraSalida(ProgramState& s, const QString& NombreFormulario, int ModoDescarga);

// The text of a close reason 0 to 5 (empty for any other number).
QString closeReasonText(int ModoDescarga);

// Shows the taskbar again: the top-level window of class "Shell_TrayWnd"
// is shown in its normal state; nothing happens when there is none.
void showTaskbar(ProgramState& s);

}  // namespace core
