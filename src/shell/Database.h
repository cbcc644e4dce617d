#pragma once
// The exam database: the three openers (one per database format), the
// closer and the count of the test's items.

#include "shell/ProgramState.h"

namespace shell {

// The database password: a build setting whose default is the value the
// database files were made with.
QString databasePassword();

bool AbreBasedeDatos2k7(ProgramState& s);
bool AbreBasedeDatos2YK(ProgramState& s);
bool AbreBasedeDatosV97(ProgramState& s);
void CierraBasedeDatos(ProgramState& s);
void CuentaReactivos(ProgramState& s);

}  // namespace shell
