// Interim: the embedded resources land with the exam database change.
#include "shell/Resources.h"

namespace shell {

std::optional<QByteArray> loadResource(const Flavour&, const QString&, int) { return std::nullopt; }
void GeneraRecursos(ProgramState&, int, const QString&) {}

}  // namespace shell
