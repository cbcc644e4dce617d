#include "engine/ItemOpening.h"

#include "core/ErrorReporting.h"
#include "engine/ResultRows.h"
#include "platform/machine/Disk.h"
#include "runtime/Convert.h"

#include <cerrno>

namespace engine {

void ItemOpening::begin(core::ProgramState& s) {
    state_ = State::Failed;
    told_.clear();
    failedWritesBefore_ = s.machine.service<machine::Disk>().failedWrites();
}

void ItemOpening::shown() {
    state_ = State::Shown;
    told_.clear();
}

void ItemOpening::failed(core::ProgramState& s, const vb::Error& e, bool documentShown) {
    const machine::Disk& disk = s.machine.service<machine::Disk>();
    // Stopped by the machine: a write failed meanwhile and the document is
    // not on screen.
    const bool interrupted = !documentShown && disk.failedWrites() != failedWritesBefore_;
    const vb::Error report =
        interrupted ? interruptedOpeningError(s, disk.lastFailedWrite().realPath, disk.lastFailedWrite().error) : e;
    core::ManejaError(s, report.number(), report.description(), kEngineModule, s.ProcedimientoActual, 64, 0, true);
    if (documentShown) {
        shown();
    } else if (interrupted) {
        state_ = State::Interrupted;
        told_ = report.description();
    } else {
        state_ = State::Failed;
    }
}

std::optional<QString> ItemOpening::interruption() const {
    if (state_ != State::Interrupted) return std::nullopt;
    return told_;
}

vb::Error interruptedOpeningError(core::ProgramState& s, const QString& realPath, int reason) {
    const bool full = reason == ENOSPC || reason == EDQUOT;
    return vb::Error(machine::writeErrorNumber(reason),
                     QStringLiteral("No se pudo abrir el reactivo: ") + failedWriteText(s, realPath, reason) +
                         QStringLiteral(". Avise al Administrador del Centro de Certificación; ") +
                         (full ? QStringLiteral("cuando haya espacio libre en el disco")
                               : QStringLiteral("cuando se haya resuelto")) +
                         QStringLiteral(", oprima Evaluar o Reiniciar para abrir el reactivo de nuevo."));
}

QString failedWriteText(core::ProgramState& s, const QString& realPath, int reason) {
    return QStringLiteral("no se pudo escribir el archivo '") + s.machine.windowsPath(realPath) +
           QStringLiteral("' porque ") + machine::writeErrorText(reason);
}

bool documentOnScreen(const core::ProgramState& s, const QString& collection) {
    try {
        const vb::Variant& app = s.AppOffice;
        if (!app.isObject() || app.isNothing()) return false;
        return vb::toBool(app.get(QStringLiteral("Visible"))) &&
               vb::toLong(app.get(collection).get(QStringLiteral("Count"))) > 0;
    } catch (const vb::Error&) {
        return false;
    }
}

}  // namespace engine
