#pragma once
// The process-wide state of one run of a program: the values that the
// program's procedures share (current procedure name, last program message,
// test identifier, database connection, driven application ...), the
// program's flavour, and the hooks through which the layers above this core
// take part in what the core does (closing the curtain before a report,
// removing the Office policies in a critical shutdown, ending the program).
// The program owns one; tests create a fresh one.

#include "platform/machine/Machine.h"
#include "runtime/Error.h"
#include "runtime/Variant.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace core {

// Thrown by a test's end handler to leave the code that ended the program,
// as the language's End leaves everything at once.
struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("program ended") {}
};

// What differs between the spreadsheet program and the word-processor one.
struct Flavour {
    QString appWord;          // "Excel" / "Word"
    QString productNumber;    // "002" / "005"
    QString mainWindowClass;  // "XLMAIN" / "OpusApp"
    QString exeName;          // "Hojalba" / "Textalba"
    QString officeExe;        // "EXCEL.EXE" / "WINWORD.EXE"
    QString progId;           // "Excel.Application" / "Word.Application"

    static Flavour spreadsheet();
    static Flavour wordProcessor();
    bool isSpreadsheet() const { return appWord == QLatin1String("Excel"); }
};

struct ProgramState {
    ProgramState(machine::Machine& m, Flavour f) : machine(m), flavour(std::move(f)) {}

    machine::Machine& machine;
    Flavour flavour;

    // Error reporting and messages.
    QString ProcedimientoActual;
    QString MensajeError;

    // The test.
    QString IdExamen;
    QDate FechaExamen;
    bool ModoEntrenamiento = false;
    std::int16_t TotalReactivos = 0;
    std::int16_t ReactivosRestantes = 0;
    std::int16_t Puntaje = 0;
    std::int16_t TotalResultados = 0;

    // The candidate.
    QString NombreUsuario;
    QString ApellidoUsuario;
    QString NombreCompleto;

    // Screen.
    std::int16_t AnchoPantalla = 0;
    std::int16_t AltoPantalla = 0;

    // Exam clock.
    std::int16_t MinutosReloj = 0;
    std::int16_t SegundosReloj = 0;
    QString TextoReloj;

    // Items sent to the end still to be served, and whether the final phase
    // of the test (serving the postponed items) has begun.
    std::int16_t PendientesAlFinal = 0;
    bool UltimoReactivo = false;

    // Folders and files.
    QString RutaMisDocumentos;
    QString RutaBaseDatos;
    QString DirWindows;            // the Windows folder, no trailing backslash
    QString DirSistema;            // the system folder, no trailing backslash
    QString RutaEjecutableOffice;  // the last Office executable path tested at start-up

    // True when another copy of the same program was already running when
    // this one started (the language's App.PrevInstance).
    bool PrevInstance = false;
    // The other exam program running on this machine when this one started
    // ("" when none): two tests at once would undo each other's settings.
    QString OtherProgramRunning;
    // Why the mark of this running program could not be written in the
    // machine's root (an errno value: a full disk, a folder that cannot be
    // written); 0 when it was.
    int RunningMarkError = 0;
    // What the start found of a test that did not end and what it restored
    // (empty when nothing): logged after the start's own entry.
    QString PruebaInterrumpida;
    // Why the log of that test could not be kept beside the new one (an
    // errno value; 0 when it was, or when there was none): the start then
    // leaves it in the event log rather than emptying it.
    int InterruptedLogNotKept = 0;
    // Whether the candidate was told that the event log could not be
    // written: told once, the program goes on without it.
    bool LogFailureTold = false;

    // Shared objects: the database connection, the driven office application,
    // the file-system object, the registry access instance.
    vb::Variant Conexion;
    vb::Variant AppOffice;
    vb::Variant Fso;
    vb::Variant Registro;

    // Environment control.
    bool TerminarOffice = false;
    // The management service and the process result set of the last process
    // snapshot or process ending, and the snapshot itself: process id as
    // decimal text -> the process's Caption.
    vb::Variant ServicioWMI;
    vb::Variant ProcesosWMI;
    QHash<QString, QString> ProcesosPorId;

    // Category and topic of the sub-item whose result is being written.
    QString CategoriaDetalle;
    QString TemaDetalle;
    // Result rows that could not be written (the score leaves them out, and
    // the results screen says so), and whether the candidate was told of the
    // failures since the last row written.
    int ResultadosNoGuardados = 0;
    bool FallaResultadosAvisada = false;
    // While a Next gathers its writes into one commit (engine::ResultCommit):
    // true, and the error of the first result row that could not be written
    // (which fails the whole commit).
    bool ResultadosEnLote = false;
    std::optional<vb::Error> FallaEnLote;

    // Closes the curtain window when one is open; set by the curtain.
    std::function<void()> closeCurtain;

    // What a critical shutdown does after closing the exam database: the
    // environment control deletes the Office policy key (the program sets it
    // when it starts; nothing happens while it is empty).
    std::function<void()> removeOfficePolicies;

    // True while the system is ending the program (the session ends, the task
    // manager ends the process): the windows run their close handling, but
    // no one is there to answer a message box, so reports only log.
    bool systemEnding = false;

    // Ends the program at once (the language's End): no window runs its
    // close handling. Tests set `endProgram` to see the end without the test
    // process ending (their handler usually throws ProgramEnded).
    std::function<void()> endProgram;
    void end();
};

}  // namespace core
