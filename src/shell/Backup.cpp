#include "shell/Backup.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "core/ErrorReporting.h"
#include "core/Queries.h"
#include "platform/machine/Disk.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace shell {

using namespace core;

QString backupPath(const ProgramState& s) {
    return s.machine.programFolder() + QStringLiteral("\\Resultados\\") + s.IdExamen + QStringLiteral(".TXT");
}

QString historyPath(const ProgramState& s) {
    return s.machine.programFolder() + QStringLiteral("\\Historial\\Historial.txt");
}

QString sEncriptador(ProgramState& s, const QString& texto) {
    s.ProcedimientoActual = QStringLiteral("sEncriptador");
    QString result;
    result.reserve(texto.size());
    try {
        for (int i = 1; i <= vb::len(texto); ++i) {
            const int code = vb::asc(vb::mid(texto, i, 1));
            result += vb::chr(code + 1);
        }
    } catch (const vb::Error& e) {
        ManejaError(s, e.number(), e.description(), QStringLiteral("frmresultados"), s.ProcedimientoActual, 64, 0, true);
    }
    return result;
}

namespace {

// The text of a field's value as the backup writes it: Null as "".
QString backupText(const vb::Variant& v) {
    if (v.isNull() || v.isEmpty()) return QString();
    return vb::toText(v);
}

void removeFile(const QString& real) {
    QFile f(real);
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (!f.remove()) vb::raise(vb::kPermissionDenied);
}

// Reports a file of the results that could not be written: what was not
// saved, where, and why.
void reportNotSaved(ProgramState& s, int osError, const QString& what, const QString& windowsPath,
                    const QString& procedure) {
    ManejaError(s, machine::writeErrorNumber(osError),
                QStringLiteral("No se guardó ") + what + QStringLiteral(" (") + windowsPath + QStringLiteral("): ") +
                    machine::writeErrorText(osError) + QLatin1Char('.'),
                QStringLiteral("mFuncionesGlobales"), procedure, 64, 0, true);
}

}  // namespace

// The backup is put together in memory and written in one piece: to a file
// beside the old one, forced to the disk, then renamed over it. A crash or a
// full disk leaves no half backup; a failed write is told.
void GeneraRespaldo(ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("GeneraRespaldo");
    const QString path = backupPath(s);
    vb::Variant rs;
    QByteArray content;
    try {
        if (s.machine.fileExists(path)) removeFile(s.machine.realPath(path));
        s.machine.sleep(500);
        rs = openQuery(s, QStringLiteral("SELECT * FROM Res;"));
        while (!atEnd(rs)) {
            const vb::Variant fields = rs.get(QStringLiteral("Fields"));
            const int count = vb::toLong(fields.get(QStringLiteral("Count")));
            QString line;
            for (int i = 0; i < count; ++i) {
                line += backupText(fields.get(QStringLiteral("Item"), i).get(QStringLiteral("Value")));
                if (i < count - 1) line += QLatin1Char(';');
            }
            line = vb::strReverse(line);
            line = sEncriptador(s, line);
            content += vb::toAnsi(line) + "\r\n";
            rs.call(QStringLiteral("MoveNext"));
        }
        closeIfOpen(rs);
    } catch (const vb::Error& e) {
        closeIfOpen(rs);
        // The lines read before the error are kept; the error is reported
        // under the backup's own name (the scrambling of a line stored its
        // name since).
        s.machine.service<machine::Disk>().replace(s.machine.realPath(path), content);
        ManejaError(s, e.number(), e.description(), QStringLiteral("mFuncionesGlobales"),
                    QStringLiteral("GeneraRespaldo"), 64, 0, true);
        return;
    }
    if (const int rc = s.machine.service<machine::Disk>().replace(s.machine.realPath(path), content))
        reportNotSaved(s, rc, QStringLiteral("el respaldo de los resultados de la prueba"), path,
                       QStringLiteral("GeneraRespaldo"));
}

QString historyLine(const QString& idExamen, const QString& texto, std::int16_t producto, std::int16_t puntaje,
                    const QString& reloj, const QDateTime& when) {
    const QString sep = QStringLiteral("; ");
    return idExamen + sep + texto + sep + QString::number(producto) + sep + QString::number(puntaje) + sep + reloj +
           sep + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The history file is written whole each time, its old lines and the new
// one, as the backup is: a crash or a full disk leaves the file as it was. A
// missing Historial folder loses the line without a word, as it always did;
// a line that cannot be written is told.
void RegistraHistorial(ProgramState& s, const QString& idExamen, const QString& texto, std::int16_t producto,
                       std::int16_t puntaje, const QString& reloj) {
    const QString path = historyPath(s);
    int rc = 0;
    try {
        const QString real = s.machine.realPath(path);
        if (!QFileInfo(QFileInfo(real).absolutePath()).isDir()) return;
        QByteArray content;
        if (QFileInfo::exists(real)) {
            QFile old(real);
            if (!old.open(QIODevice::ReadOnly)) {
                rc = EACCES;
            } else {
                content = old.readAll();
                if (old.error() != QFileDevice::NoError) rc = EIO;
            }
        }
        if (rc == 0) {
            content += vb::toAnsi(historyLine(idExamen, texto, producto, puntaje, reloj, vb::rt().now())) + "\r\n";
            rc = s.machine.service<machine::Disk>().replace(real, content);
        }
    } catch (...) {
        return;
    }
    if (rc) reportNotSaved(s, rc, QStringLiteral("la línea de esta prueba en el historial"), path,
                           QStringLiteral("RegistraHistorial"));
}

}  // namespace shell
