#include "engine/CallSettings.h"

namespace engine {

QString callPendingText(const QString& appWord) {
    return QString("La aplicación %1 se esta cargando, espere un momento").arg(appWord);
}

void applyCallSettings(const core::ProgramState& s, EngineServices& services) {
    services.setOleCallSettings(kCallTimeoutMs, kCallTitle, kCallBusyText, callPendingText(s.flavour.appWord));
}

}  // namespace engine
