#pragma once
// The exam database: the three openers (one per database format), the
// closer and the count of the test's items.
//
// Each opener builds the database path (program folder & "\MSODB" &
// application word & ".accdb" or ".mdb"), writes the file from its resource
// unless a file of that name exists, and opens `Conexion` on it with its
// provider and the database password. The program tries them in the order
// 2k7, 2YK, V97, each only when all before it failed.

#include "core/ProgramState.h"

namespace core {

// The database password: a build setting (CMake VERANDEL_DB_PASSWORD) whose
// default is the value the database files were made with. It goes into
// connection strings only; nothing logs or shows it.
QString databasePassword();

// Starts deriving, on a thread of its own, the key of the database file that
// the first opener writes (resource 101) with the database password, so
// that the key is ready when the start routine opens the file. The programs
// call it first thing; returns at once.
void prepareDatabaseKey(const Flavour& flavour);

// The database file's Windows path for an extension (".accdb" or ".mdb").
QString databasePath(const ProgramState& s, const QString& extension);

// ACE file ".accdb", resource 101.
bool AbreBasedeDatos2k7(ProgramState& s);
// Jet 4.0 file ".mdb", resource 102.
bool AbreBasedeDatos2YK(ProgramState& s);
// Jet 3.51 provider on the same ".mdb" path, resource 103.
bool AbreBasedeDatosV97(ProgramState& s);
// Closes `Conexion` when it is open and deletes the file at RutaBaseDatos;
// does nothing while no opener has made a connection object.
void CierraBasedeDatos(ProgramState& s);
// The writes made on `Conexion` while it is open reach the database file in
// one commit, one wait for the disk: all of them or none, whatever crash
// comes. Left without `commit` (an error on its way out), nothing of them
// is kept. Should the connection not open a transaction, each write
// commits on its own as it is made and there is nothing to undo.
class Transaction {
public:
    explicit Transaction(ProgramState& s);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the writes wait for `commit`.
    bool isOpen() const { return open_; }
    // Makes the writes part of the file; a commit that fails keeps nothing
    // of them and raises its error.
    void commit();
    // Undoes the writes (nothing when the transaction is not open).
    void rollBack();

private:
    ProgramState& s_;
    bool open_ = false;
};

// Sets ReactivosRestantes and TotalReactivos to the sum of the category
// quotas, doubled in training; on any error both keep their values.
void CuentaReactivos(ProgramState& s);

}  // namespace core
