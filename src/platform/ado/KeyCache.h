#pragma once
// The keys of the database files, derived once per run.
//
// A database file protected with a password is encrypted with a key that
// the database engine derives from the password and the file's salt (the
// first bytes of the file) by a deliberately slow function: tens of
// milliseconds at every opening. The same password and salt always give the
// same key, so the layer derives each key once per run and opens the file
// with the key itself. The files stay exactly as they are: any copy of the
// engine opens them with the password.
//
// A key can also be prepared ahead, on a thread of its own, so that it is
// ready when the file is opened (the programs prepare the key of their exam
// database while they start).

#include <QByteArray>
#include <QString>

#include <optional>

namespace ado {

// The salt of a database file: its first bytes. Empty when `head` (the
// file's beginning) is too short to hold one.
QByteArray saltOf(const QByteArray& head);

// Starts deriving the key for `password` and `salt` on a thread of its own,
// unless it is derived or being derived already. Returns at once.
void prepareKey(const QString& password, const QByteArray& salt);

// The key for `password` and `salt`, as the engine takes it in place of the
// password; derived now unless it was derived (or prepared) before in this
// run, and then waited for if it is still being derived. Empty when it
// cannot be derived here (the engine then derives it from the password).
QByteArray keyFor(const QString& password, const QByteArray& salt);

// How many keys have been derived in this run (for tests).
int keysDerived();

}  // namespace ado
