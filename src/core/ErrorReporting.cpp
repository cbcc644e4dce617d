#include "core/ErrorReporting.h"

#include "platform/desktop/Desktop.h"
#include "platform/machine/Disk.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "core/Database.h"

namespace core {

QString logPath(const ProgramState& s) {
    return s.machine.programFolder() + QStringLiteral("\\Bitacora de ") + s.flavour.exeName +
           QStringLiteral(".TXT");
}

QString logEntry(const QDateTime& when, double numero, const QString& descripcion, const QString& modulo,
                 const QString& procedimiento, int estilo, int valor) {
    const QString sep = QStringLiteral("; ");
    return vb::stamp(when) + sep + vb::numberText(numero) + sep + descripcion + sep + modulo + sep +
           procedimiento + sep + QString::number(estilo) + sep + QString::number(valor);
}

QString logNotWrittenText(const ProgramState& s, int error) {
    return QStringLiteral("No se pudo escribir en la bitácora del programa (") + logPath(s) + QStringLiteral("): ") +
           machine::writeErrorText(error) +
           QStringLiteral(". El programa continúa, pero lo que ocurra no quedará anotado en ella. Avise al "
                          "Administrador del Centro de Certificación.");
}

namespace {

// An error's report as its box shows it: the number and the description, then
// where it happened.
QString reportText(double number, const QString& description, const QString& module, const QString& procedure) {
    return vb::numberText(number) + QLatin1Char(' ') + description + QStringLiteral("\r\n\r\n") + module + QStringLiteral(": ") +
           procedure;
}

// A write of the event log failed with `error`: the candidate is told once,
// in a box of the program's own (not while the system ends the program),
// and the program goes on.
void tellLogNotWritten(ProgramState& s, int error, const QString& module, const QString& procedure) {
    if (!error || s.LogFailureTold || s.systemEnding) return;
    s.LogFailureTold = true;
    try {
        s.machine.msgBox(reportText(kLogNotWrittenEvent, logNotWrittenText(s, error), module, procedure), 64, kProductTitle);
    } catch (...) {
    }
}

}  // namespace

void ManejaError(ProgramState& s, double Numero, const QString& Descripcion, const QString& Modulo,
                 const QString& Procedimiento, int Estilo, int Valor, bool MostrarMensaje, CriticalEnd critical) {
    // Every step runs even when an earlier one failed.
    try {
        // A copy: closing the curtain clears the state's function.
        if (auto closeCurtain = s.closeCurtain) closeCurtain();
    } catch (...) {
    }

    int logError = 0;
    try {
        const QString entry = logEntry(vb::rt().now(), Numero, Descripcion, Modulo, Procedimiento, Estilo, Valor);
        logError = s.machine.service<machine::Disk>().append(s.machine.realPath(logPath(s)),
                                                             vb::toAnsi(entry + QStringLiteral("\r\n")));
    } catch (...) {
    }

    // While the system ends the program nobody can answer a box: the report
    // goes to the log only.
    if (MostrarMensaje && !s.systemEnding) {
        try {
            s.machine.msgBox(reportText(Numero, Descripcion, Modulo, Procedimiento), Estilo, kProductTitle);
        } catch (...) {
        }
    }
    // After the report's own box, which matters more.
    tellLogNotWritten(s, logError, Modulo, Procedimiento);

    if (Estilo == 16) {
        if (critical == CriticalEnd::EndOnly) {
            s.end();
            return;
        }
        try {
            CierraBasedeDatos(s);
        } catch (...) {
        }
        try {
            if (s.removeOfficePolicies) s.removeOfficePolicies();
        } catch (...) {
        }
        s.end();
    }
}

void ManejaError(ProgramState& s, const vb::Error& e, const QString& Modulo, int Estilo, int Valor,
                 bool MostrarMensaje) {
    ManejaError(s, e.number(), e.description(), Modulo, s.ProcedimientoActual, Estilo, Valor, MostrarMensaje);
}

void ReiniciaBitacora(ProgramState& s) {
    int error = 0;
    try {
        error = s.machine.service<machine::Disk>().replace(s.machine.realPath(logPath(s)), QByteArray(), machine::Sync::No);
    } catch (...) {
    }
    tellLogNotWritten(s, error, QStringLiteral("mFuncionesGlobales"), QStringLiteral("ReiniciaBitacora"));
}

QString closeReasonText(int ModoDescarga) {
    switch (ModoDescarga) {
    case 0: return QStringLiteral("El usuario Cerró el formulario.");
    case 1: return QStringLiteral("La descarga se invocó desde el código.");
    case 2: return QStringLiteral("Finalizó la sesion actual del S.O. Microsoft Windows.");
    case 3: return QStringLiteral("El Administrador de tareas finalizó la aplicación.");
    case 4:
        return QStringLiteral(
            "El formulario MDI secundario se está cerrando porque el formulario MDI padre se está cerrando.");
    case 5: return QStringLiteral("El formulario se está cerrando debido a que su propietario se está cerrando.");
    default: return {};
    }
}

void showTaskbar(ProgramState& s) {
    desktop::Desktop& d = desktop::of(s.machine);
    d.ShowWindow(d.FindWindowA(desktop::kTaskbarClass), desktop::SW_SHOWNORMAL);
}

void RegistraSalida(ProgramState& s, const QString& NombreFormulario, int ModoDescarga) {
    s.ProcedimientoActual = QStringLiteral("RegistraSalida");
    try {
        s.MensajeError = closeReasonText(ModoDescarga);
        // Only a close the program made itself keeps the exam database.
        if (ModoDescarga != 1) CierraBasedeDatos(s);
        showTaskbar(s);
        ManejaError(s, 10200 + ModoDescarga, s.MensajeError, NombreFormulario, s.ProcedimientoActual, 64, 1, false);
    } catch (const vb::Error& e) {
        ManejaError(s, e.number(), e.description(), NombreFormulario, s.ProcedimientoActual, 64, 1, false);
    }
}

}  // namespace core
