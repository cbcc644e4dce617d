#pragma once
// The exam's registry changes, the standard values written back at the end,
// and the removal of the Office policy key. Everything is written under
// HKEY_CURRENT_USER; nothing that is overwritten is kept.

#include "platform/registry/Registry.h"
#include "core/ProgramState.h"

#include <QString>
#include <cstdint>

namespace environment {

// The Office policy key that EliminaPoliticas deletes with its whole tree.
inline const QString kOfficePolicyKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office");

// Points the Documents and Pictures folders at the working folder, lowers the
// application's macro warnings, allows access to its macro projects, empties
// its recent-files list and sets the Office user name and initials. The mark
// of a test in progress is taken first; where it cannot be (a full disk, a
// root folder that cannot be written), nothing is written: the critical box
// says which folder and why, and the program ends.
void CambiaLlaves(core::ProgramState& s);
// Writes the standard values back (macro warnings, object-model access,
// recent-files list size, Desktop, Documents and Pictures folders).
void RegresaLlaves(core::ProgramState& s);
// The same for the application of another word ("Excel" or "Word"): what a
// start that finds an interrupted test of the other program writes back.
void RegresaLlaves(core::ProgramState& s, const QString& appWord);
// Deletes the Office policy key with everything below it.
void EliminaPoliticas(core::ProgramState& s);
// Makes the critical shutdown of the error reporter delete the Office policy
// key (EliminaPoliticas) after it closed the exam database.
void removePoliciesOnCriticalShutdown(core::ProgramState& s);

// Opens or creates the key below the root and writes one value: type 4 the
// text as a 32-bit number, types 1 and 2 the text without a terminating NUL,
// any other type nothing. Registry results are not looked at; a text that is
// no number for type 4 is reported with a message box and nothing is written.
void SaveValue(core::ProgramState& s, registry::HKEY root, const QString& keyPath, const QString& valueName,
               const QString& data, std::int32_t type);

// The name of the running Windows version ("Windows 7/Server 2008 R2" ...).
QString VersionWindows(machine::Machine& m);

}  // namespace environment
