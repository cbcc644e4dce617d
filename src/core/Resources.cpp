#include "core/Resources.h"

#include "EmbeddedResources.h"
#include "platform/machine/Disk.h"
#include "runtime/Error.h"
#include "core/ErrorReporting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {

namespace {
// The error the language raises for a resource the program does not carry.
constexpr int kResourceNotFound = 326;

QString resourceName(const Flavour& flavour, const QString& type, int number) {
    verandel::resources::ensureLoaded();
    return QStringLiteral(":/") + flavour.exeName.toLower() + QLatin1Char('/') + type.toUpper() + QLatin1Char('/') +
           QString::number(number);
}
}  // namespace

std::optional<QByteArray> loadResource(const Flavour& flavour, const QString& type, int number) {
    QFile f(resourceName(flavour, type, number));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

bool carriesResource(const Flavour& flavour, const QString& type, int number) {
    return QFileInfo::exists(resourceName(flavour, type, number));
}

std::optional<ResourceRef> resourceOf(int id) {
    if (id >= 1 && id <= 100) return ResourceRef{kScenarios, id + 1000};
    if (id >= 101 && id <= 300) return ResourceRef{kCustom, id};
    if (id >= 301 && id <= 400) return ResourceRef{kAuxiliaries, id};
    if (id >= 1001) return ResourceRef{kScenarios, id};
    return std::nullopt;
}

void GeneraRecursos(ProgramState& s, int id, const QString& windowsPath) {
    s.ProcedimientoActual = QStringLiteral("GeneraRecursos");
    try {
        if (s.machine.fileExists(windowsPath)) return;

        QByteArray bytes;
        if (const auto ref = resourceOf(id)) {
            const auto data = loadResource(s.flavour, ref->type, ref->number);
            if (!data)
                vb::raise(kResourceNotFound, QStringLiteral("No se encontró el recurso con el identificador '%1'").arg(ref->number));
            bytes = *data;
        }

        const QString real = s.machine.realPath(windowsPath);
        if (!QFileInfo(real).absoluteDir().exists()) vb::raise(vb::kPathNotFound);
        // Written whole or not at all: a failed write leaves no partial file
        // that a later call would take for the resource. The resources can
        // be written again at any time, so nothing waits for the disk.
        if (s.machine.service<machine::Disk>().replace(real, bytes, machine::Sync::No) != 0) vb::raise(vb::kPathFileAccess);
    } catch (const vb::Error& e) {
        vb::err().set(e);
        ManejaError(s, e.number(), e.description(), QStringLiteral("mFuncionesGlobales"), s.ProcedimientoActual, 64, 0,
                    false);
    }
}

}  // namespace core
