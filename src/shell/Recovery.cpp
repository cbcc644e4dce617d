#include "shell/Recovery.h"

#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "environment/ExamMark.h"
#include "environment/RegistryChanges.h"
#include "platform/machine/Disk.h"
#include "platform/registry/Registry.h"

#include <QDateTime>
#include <QFileInfo>
#include <cerrno>

namespace shell {

using namespace core;

QString interruptedLogPath(const ProgramState& s, const QDateTime& lastEntry, int copy) {
    QString path = logPath(s);
    path.chop(4);  // ".TXT"
    path += QStringLiteral(" (interrumpida ") + lastEntry.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QLatin1Char(')');
    if (copy > 0) path += QStringLiteral(" (Copia ") + QString::number(copy) + QLatin1Char(')');
    return path + QStringLiteral(".TXT");
}

QString InterruptedTest::report() const {
    QString text = QStringLiteral("Se encontraron señales de una prueba que no terminó (") + signs.join(QStringLiteral(", ")) +
                   QStringLiteral("): se restablecieron los valores estándar del registro de Windows, se quitaron las "
                                  "políticas de Office y se mostró la barra de tareas.");
    if (!keptLog.isEmpty()) text += QStringLiteral(" La bitácora de esa prueba quedó en ") + keptLog + QLatin1Char('.');
    if (logNotKept)
        text += QStringLiteral(" La bitácora de esa prueba no se pudo guardar aparte (") + machine::writeErrorText(logNotKept) +
                QStringLiteral("): se conserva al principio de la bitácora.");
    return text;
}

InterruptedTest RecoverInterruptedTest(ProgramState& s) {
    InterruptedTest found;
    // A mark held by a living program: a test runs now, and is left alone.
    environment::ExamMark& mark = s.machine.service<environment::ExamMark>();
    const environment::ExamMark::Found marked = mark.takeOverLeftOver();
    if (marked == environment::ExamMark::Found::Held) return found;
    if (marked == environment::ExamMark::Found::LeftOver) found.signs << QStringLiteral("marca de prueba en curso");
    const QString policyKey = environment::kOfficePolicyKey.mid(QStringLiteral("HKEY_CURRENT_USER\\").size());
    if (s.machine.service<registry::Registry>().keyExists(registry::HKEY_CURRENT_USER, policyKey))
        found.signs << QStringLiteral("políticas de Office");
    for (const QString& extension : {QStringLiteral(".accdb"), QStringLiteral(".mdb")}) {
        if (s.machine.fileExists(databasePath(s, extension))) {
            found.signs << QStringLiteral("base de datos del examen");
            break;
        }
    }
    if (found.signs.isEmpty()) return found;

    // The interrupted test's log, before the start-up step empties it.
    const QFileInfo log(s.machine.realPath(logPath(s)));
    if (log.exists() && log.size() > 0) {
        // Logs of two tests that ended in the same second: the later one
        // takes the first free copy number, as a certificate does, and
        // never replaces the one kept before.
        int copy = 0;
        QString kept = interruptedLogPath(s, log.lastModified(), copy);
        while (s.machine.fileExists(kept)) kept = interruptedLogPath(s, log.lastModified(), ++copy);
        // A record of the test: forced to the disk before the log is emptied.
        found.logNotKept = s.machine.service<machine::Disk>().copy(log.absoluteFilePath(), s.machine.realPath(kept));
        if (!found.logNotKept) found.keptLog = kept;
    }
    // As the end of a test: the standard values, the policies, the taskbar.
    // A restore that fails is told by its own box, and its mark stays for
    // the next start.
    // The test may have been the other program's: its application's values
    // are written back too where that application has its settings.
    const QString other = s.flavour.isSpreadsheet() ? QStringLiteral("Word") : QStringLiteral("Excel");
    if (s.machine.service<registry::Registry>().keyExists(registry::HKEY_CURRENT_USER,
                                                            QStringLiteral("Software\\Microsoft\\Office\\14.0\\") + other))
        environment::RegresaLlaves(s, other);
    environment::RegresaLlaves(s);
    environment::EliminaPoliticas(s);
    showTaskbar(s);
    return found;
}

}  // namespace shell
