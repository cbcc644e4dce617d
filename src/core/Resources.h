#pragma once
// The resources embedded in the programs (starting documents, auxiliary
// documents, exam databases, the PDF library) and the writer that puts one on
// disk. The files come from resources/ (see its README.md), compiled in per
// program.

#include "core/ProgramState.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace core {

// Resource types.
inline const QString kScenarios = QStringLiteral("ESCENARIOS");
inline const QString kAuxiliaries = QStringLiteral("AUXILIARES");
inline const QString kCustom = QStringLiteral("CUSTOM");

// The bytes of resource `number` of `type` for the running program's flavour,
// or nothing when the program carries no such resource.
std::optional<QByteArray> loadResource(const Flavour& flavour, const QString& type, int number);
// Whether the running program's flavour carries that resource (nothing is read).
bool carriesResource(const Flavour& flavour, const QString& type, int number);

// The resource that a number of the resource writer names.
struct ResourceRef {
    QString type;
    int number = 0;
};
// 1 to 100: scenario 1000 + id; 101 to 300: custom id; 301 to 400: auxiliary
// id; 1001 and above: scenario id; anything else names no resource.
std::optional<ResourceRef> resourceOf(int id);

// Writes resource `id` to `windowsPath` unless a file of that name exists
// (an existing file is never touched). A number that names no resource
// writes an empty file. A resource the program does not carry, a missing
// folder or a file that cannot be written is logged (no message box) and no
// file is written. Stores "GeneraRecursos" as the current procedure name.
void GeneraRecursos(ProgramState& s, int id, const QString& windowsPath);

}  // namespace core
