#pragma once
// The resources embedded in the programs (starting documents, auxiliary
// documents, exam databases, the PDF library) and the writer that puts one on
// disk.

#include "shell/ProgramState.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace shell {

// Resource types.
inline const QString kScenarios = QStringLiteral("ESCENARIOS");
inline const QString kAuxiliaries = QStringLiteral("AUXILIARES");
inline const QString kCustom = QStringLiteral("CUSTOM");

// The bytes of resource `number` of `type` for the running program's flavour,
// or nothing when the program carries no such resource.
std::optional<QByteArray> loadResource(const Flavour& flavour, const QString& type, int number);

// Writes resource `id` to `windowsPath` unless a file of that name exists:
// ids 1 to 100 are scenario 1000 + id, 101 to 300 the custom resource id, 301
// to 400 the auxiliary resource id, 1001 and above the scenario id.
void GeneraRecursos(ProgramState& s, int id, const QString& windowsPath);

}  // namespace shell
