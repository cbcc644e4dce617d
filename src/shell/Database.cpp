// Interim: the exam database layer lands with its own change; until then the
// closer does nothing and no opener finds a database.
#include "shell/Database.h"

namespace shell {

QString databasePassword() { return QStringLiteral(VERANDEL_DB_PASSWORD_DEFAULT); }
bool AbreBasedeDatos2k7(ProgramState&) { return false; }
bool AbreBasedeDatos2YK(ProgramState&) { return false; }
bool AbreBasedeDatosV97(ProgramState&) { return false; }
void CierraBasedeDatos(ProgramState&) {}
void CuentaReactivos(ProgramState&) {}

}  // namespace shell
