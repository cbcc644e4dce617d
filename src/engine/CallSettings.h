#pragma once
// The settings both programs give their outgoing automation calls to the
// office application: how long a call may wait, and the title and texts of
// the dialogs shown while the application is busy or a call is pending.

#include "engine/EngineServices.h"
#include "core/ProgramState.h"

#include <QString>

namespace engine {

inline const QString kCallTitle = "Verandel Doverazor";
inline const QString kCallBusyText = "Se está cargando el Interfaz para esta prueba, espere un momento.";
constexpr int kCallTimeoutMs = 2000;

// The pending-call text of an application word ("Excel", "Word").
QString callPendingText(const QString& appWord);

// Gives the settings above, for the program's application word, to the
// services.
void applyCallSettings(const core::ProgramState& s, EngineServices& services);

}  // namespace engine
