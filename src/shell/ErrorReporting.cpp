#include "shell/ErrorReporting.h"

#include "environment/RegistryChanges.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "shell/Database.h"

#include <QFile>

namespace shell {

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

void ManejaError(ProgramState& s, double Numero, const QString& Descripcion, const QString& Modulo,
                 const QString& Procedimiento, int Estilo, int Valor, bool MostrarMensaje) {
    // Every step runs even when an earlier one failed.
    try {
        // A copy: closing the curtain clears the state's function.
        if (auto closeCurtain = s.closeCurtain) closeCurtain();
    } catch (...) {
    }

    try {
        QFile log(s.machine.realPath(logPath(s)));
        if (log.open(QIODevice::Append)) {
            const QString entry = logEntry(vb::rt().now(), Numero, Descripcion, Modulo, Procedimiento, Estilo, Valor);
            log.write(vb::toAnsi(entry + QStringLiteral("\r\n")));
            log.close();
        }
    } catch (...) {
    }

    if (MostrarMensaje) {
        try {
            const QString text = vb::numberText(Numero) + QLatin1Char(' ') + Descripcion + QStringLiteral("\r\n\r\n") +
                                 Modulo + QStringLiteral(": ") + Procedimiento;
            s.machine.msgBox(text, Estilo, kProductTitle);
        } catch (...) {
        }
    }

    if (Estilo == 16) {
        try {
            CierraBasedeDatos(s);
        } catch (...) {
        }
        try {
            environment::EliminaPoliticas(s);
        } catch (...) {
        }
        s.end();
    }
}

void ReiniciaBitacora(ProgramState& s) {
    QFile log(s.machine.realPath(logPath(s)));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) log.close();
}

}  // namespace shell
