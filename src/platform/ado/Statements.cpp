#include "platform/ado/Statements.h"

#include "platform/ado/Ado.h"
#include "runtime/Error.h"

#include <QRegularExpression>

namespace ado {

[[noreturn]] void raiseEngineError(sqlite3* db, const QString& context) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    static const QRegularExpression noTable(QStringLiteral("no such table: (?:\\w+\\.)?(.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("no such column"));
    auto m = noTable.match(message);
    if (m.hasMatch())
        vb::raise(kNoSuchTable, QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta de entrada '%1'.")
                                    .arg(m.captured(1)));
    if (noColumn.match(message).hasMatch())
        vb::raise(kMissingValue, QStringLiteral("No se han especificado valores para algunos de los parámetros requeridos. (%1)").arg(message));
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_ERROR) vb::raise(kSyntaxError, message);
    vb::raise(kUnspecified, context.isEmpty() ? message : context + QStringLiteral(" (") + message + QLatin1Char(')'));
}

bool prepareKept(const std::shared_ptr<Session>& session, const QByteArray& sql, Statement& out, bool keep) {
    if (keep && (out.st = session->take(sql))) {
        out.home = session;
        out.sql = sql;
        return true;
    }
    if (sqlite3_prepare_v2(session->db, sql.constData(), static_cast<int>(sql.size()), &out.st, nullptr) != SQLITE_OK ||
        !out.st)
        return false;
    if (keep) {
        out.home = session;
        out.sql = sql;
    }
    return true;
}

void prepareOrRaise(const std::shared_ptr<Session>& session, const QString& sql, Statement& out, bool keep) {
    const QByteArray utf8 = sql.toUtf8();
    if (keep && (out.st = session->take(utf8))) {
        out.home = session;
        out.sql = utf8;
        return;
    }
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(session->db, utf8.constData(), static_cast<int>(utf8.size()), &out.st, &tail) != SQLITE_OK)
        raiseEngineError(session->db);
    if (!out.st) vb::raise(kSyntaxError, QStringLiteral("Instrucción SQL no válida."));
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";")
        vb::raise(kSyntaxError, QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL."));
    if (keep) {
        out.home = session;
        out.sql = utf8;
    }
}

}  // namespace ado
