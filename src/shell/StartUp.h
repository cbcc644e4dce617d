#pragma once
// What runs between a program's launch and the candidate screen: the test
// identifier, the start routine Main and its three checks of the machine.
// The windows of this stretch (the splash frmInicio and the terms screen
// FrmAcuerdo) are in shell/StartUpForms.h.

#include "core/ProgramState.h"
#include "environment/ExamMark.h"

#include <QString>
#include <functional>

namespace shell {

// The Office version text whose year the terms screen shows.
inline const QString kOfficeVersion = QStringLiteral("14.0");
// The year of an Office version text (" 2007", " 2010", " 2013"; "" for others).
QString officeYear(const QString& version);

// The test identifier: four groups joined by "-" (letter digit letter digit,
// the same again, four digits 0001-9999, letter digit letter digit); letters
// A-Z with A and Z half as likely as the others, digits 1-9. The generator
// is seeded from a high-resolution clock at every call.
QString GeneraVoucher();
// The letter and digit of one uniform draw u in [0, 1).
QChar voucherLetter(double u);
QChar voucherDigit(double u);

// The Office executable for an application word ("" for an unknown word).
QString officeExecutable(const QString& appWord);

// The registry key whose value "Path" holds the Office 2010 folder of the
// application.
QString installRootKey(const QString& appWord);
// Reads that value through the registry access class ("" when missing).
QString readInstallRoot(core::ProgramState& s);

// True when the Office 2010 executable of the program's application exists:
// in the folder the registry names when it names one (the fixed folders are
// then not tried), else in "C:\Program Files (x86)\Microsoft Office\Office14\"
// or "C:\Program Files\Microsoft Office\Office14\". The last path tested is
// kept in RutaEjecutableOffice.
bool ExisteApp(core::ProgramState& s);

// Refreshes AnchoPantalla and AltoPantalla and answers a warning when the
// screen is smaller than 1024 by 768 pixels, else "".
QString VerificaResolucion(core::ProgramState& s);

// The running Office applications, one per line (CRLF-terminated), in the
// order of the process list, each listed as often as it runs; "" when none.
// A process list that cannot be read is reported (box) and answers "".
QString ValidaMSOffice(core::ProgramState& s);
// The description of that report.
inline const QString kProcessListUnreadable =
    QStringLiteral("No se pudo consultar la lista de los programas en ejecución.");

// The start-up step's refusals besides another copy of the same program
// (10101): the other exam program runs on this machine, or the mark of this
// running program could not be written in the machine's root (told as the
// start of a test tells its own mark not written:
// environment::markNotWrittenText). Both end the program and touch nothing
// of the machine.
inline constexpr int kOtherProgramRunningEvent = 10107;
inline constexpr int kRunningMarkNotWrittenEvent = environment::kMarkNotWrittenEvent;
QString otherProgramRunningText(const QString& otherProgram);

class Screens;

// The start routine: the checks, the folders, the exam database, then the
// candidate screen FrmUsuario.
void Main(Screens& screens);

}  // namespace shell
