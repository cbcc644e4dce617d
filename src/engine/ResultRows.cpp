#include "engine/ResultRows.h"

#include "engine/Records.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "core/ErrorReporting.h"
#include "platform/machine/Disk.h"

namespace engine {

QString cleanFeedback(const QString& text) {
    QString t = vb::replace(text, vb::chr(7), QString());
    t = vb::replace(t, QStringLiteral("'"), QString());
    t = vb::replace(t, QStringLiteral("\r\n"), QStringLiteral("{ENTER}"));
    return vb::trim(t);
}

QString endReasonText(EndReason reason) {
    switch (reason) {
    case EndReason::TimeOut:
        return QStringLiteral("Reactivo NO resuelto. Tiempo de prueba agotado");
    case EndReason::Cancelled:
        return QStringLiteral("Reactivo NO resuelto. El usuario canceló la prueba");
    case EndReason::TaskManager:
        return QStringLiteral("Reactivo NO resuelto. El Administrador de tareas finalizó la aplicación.");
    }
    return {};
}

void GuardarResultados(core::ProgramState& s, std::int16_t idPregunta, std::int16_t inciso, const QString& texto) {
    s.ProcedimientoActual = QStringLiteral("GuardarResultados");
    // The commit fails anyway: nothing more is written.
    if (s.ResultadosEnLote && s.FallaEnLote) return;
    try {
        vb::Variant rs = openRecords(s, QStringLiteral("SELECT * FROM Res;"));
        rs.call(QStringLiteral("AddNew"));
        setField(rs, QStringLiteral("IdExamen"), s.IdExamen);
        setField(rs, QStringLiteral("IdPregunta"), vb::Variant::integer(idPregunta));
        // The test's date with the time of writing, to the second (a plain
        // date and time of day: no time zone is consulted again).
        const QTime now = vb::rt().now().time();
        setField(rs, QStringLiteral("Fecha"),
                 vb::Variant::date(vb::toOleDate(s.FechaExamen, QTime(now.hour(), now.minute(), now.second()))));
        setField(rs, QStringLiteral("Inciso"), vb::Variant::integer(inciso));
        setField(rs, QStringLiteral("App_Ide"), s.flavour.productNumber);
        setField(rs, QStringLiteral("Resultado"), cleanFeedback(texto));
        ObtenerDetalles(s, idPregunta, inciso);
        setField(rs, QStringLiteral("Categoria"), s.CategoriaDetalle);
        setField(rs, QStringLiteral("SubCategoria"), s.TemaDetalle);
        setField(rs, QStringLiteral("Status"),
                 texto.isEmpty() ? QStringLiteral("Correcto") : QStringLiteral("Incorrecto"));
        rs.call(QStringLiteral("Update"));
        closeRecords(rs);
        if (!s.ResultadosEnLote) s.FallaResultadosAvisada = false;
    } catch (const vb::Error& e) {
        if (s.ResultadosEnLote) {
            s.FallaEnLote = e;  // told with the commit
            return;
        }
        // A row that is not written is logged, and the candidate is told in
        // a box: once for a run of failures (a full disk fails every row
        // after it), again when rows fail after one was written.
        ++s.ResultadosNoGuardados;
        const bool tell = !s.FallaResultadosAvisada && !s.systemEnding;
        s.FallaResultadosAvisada = true;
        core::ManejaError(s, e.number(), resultNotSavedText(s, idPregunta, inciso, e), kEngineModule,
                          QStringLiteral("GuardarResultados"), 64, 0, tell);
    }
}

namespace {
// Why a write failed: a full disk, or the database's own reason.
QString notSavedCause(core::ProgramState& s, const vb::Error& e) {
    const QString database = s.RutaBaseDatos.isEmpty() ? QString() : s.machine.realPath(s.RutaBaseDatos);
    QString cause = !database.isEmpty() && s.machine.service<machine::Disk>().isFull(database)
                        ? machine::writeErrorText(machine::diskFullError())
                        : e.description();
    while (cause.endsWith(QLatin1Char('.'))) cause.chop(1);
    if (cause.isEmpty()) cause = QStringLiteral("error %1").arg(e.number());
    return cause;
}
}  // namespace

QString resultNotSavedText(core::ProgramState& s, std::int16_t idPregunta, std::int16_t inciso, const vb::Error& e) {
    return QStringLiteral("No se guardó el resultado del inciso %1 del reactivo %2 en la base de datos del examen: %3. "
                          "Los resultados que no se guarden no cuentan en la puntuación.")
        .arg(inciso)
        .arg(idPregunta)
        .arg(notSavedCause(s, e));
}

QString itemNotSavedText(core::ProgramState& s, std::int16_t idPregunta, const vb::Error& e) {
    return QStringLiteral("No se guardaron los resultados del reactivo %1 en la base de datos del examen: %2. El "
                          "reactivo no cuenta como contestado y se presenta otra vez.")
        .arg(idPregunta)
        .arg(notSavedCause(s, e));
}

ResultCommit::ResultCommit(core::ProgramState& s) : s_(s), writes_(s) {
    // Without a transaction the writes commit one by one, and each failure
    // is told as it happens.
    if (!writes_.isOpen()) return;
    s_.ResultadosEnLote = true;
    s_.FallaEnLote.reset();
}

ResultCommit::~ResultCommit() {
    if (writes_.isOpen()) rollBack();
}

void ResultCommit::rollBack() {
    s_.ResultadosEnLote = false;
    s_.FallaEnLote.reset();
    writes_.rollBack();
}

bool ResultCommit::commit(std::int16_t idPregunta) {
    if (!writes_.isOpen()) return true;
    std::optional<vb::Error> failure = s_.FallaEnLote;
    if (failure) {
        rollBack();
    } else {
        s_.ResultadosEnLote = false;
        try {
            writes_.commit();
            s_.FallaResultadosAvisada = false;
            return true;
        } catch (const vb::Error& e) {
            failure = e;
        }
    }
    core::ManejaError(s_, failure->number(), itemNotSavedText(s_, idPregunta, *failure), kEngineModule,
                      QStringLiteral("GuardarResultados"), 64, 0, !s_.systemEnding);
    return false;
}

void ObtenerDetalles(core::ProgramState& s, std::int16_t idPregunta, std::int16_t inciso) {
    s.ProcedimientoActual = QStringLiteral("ObtenerDetalles");
    try {
        const QString sql = QStringLiteral("SELECT * FROM DET  where  IdPregunta=") + QString::number(idPregunta) +
                            QStringLiteral(" and Inciso=") + QString::number(inciso) + QStringLiteral(";");
        vb::Variant rs = openRecords(s, sql, true);
        s.CategoriaDetalle = vb::toText(field(rs, QStringLiteral("Categoria")));
        s.TemaDetalle = vb::toText(field(rs, QStringLiteral("Tema")));
        closeRecords(rs);
    } catch (const vb::Error& e) {
        core::ManejaError(s, e.number(), e.description(), kEngineModule, s.ProcedimientoActual, 64, 0, false);
    }
}

void Finaliza(core::ProgramState& s, EndReason reason) {
    s.ProcedimientoActual = QStringLiteral("Finaliza");
    try {
        const QString texto = endReasonText(reason);
        vb::Variant rs = openRecords(s, QStringLiteral("SELECT * From preg WHERE (Cont=0 OR Cont=2) And Ini=1;"), true);
        if (!noRows(rs)) {
            rs.call(QStringLiteral("MoveFirst"));
            while (!atEnd(rs)) {
                const std::int16_t id = vb::toInteger(field(rs, QStringLiteral("ID")));
                const std::int16_t incisos = vb::toInteger(field(rs, QStringLiteral("Incisos")));
                for (std::int16_t k = 1; k <= incisos; ++k) GuardarResultados(s, id, k, texto);
                rs.call(QStringLiteral("MoveNext"));
            }
        }
        closeRecords(rs);
    } catch (const vb::Error& e) {
        core::ManejaError(s, e.number(), e.description(), kEngineModule, s.ProcedimientoActual, 64, 0, false);
    }
}

}  // namespace engine
