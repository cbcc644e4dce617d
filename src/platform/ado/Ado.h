#pragma once
// The database layer: "ADODB.Connection" and "ADODB.Recordset" over SQLCipher.
//
// A connection string names a provider, a data source (a Windows path of the
// machine) and the database password, which is the file's encryption key:
//
//   Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\P\MSODBExcel.mdb;
//   JET OLEDB:Database Password=...;
//
// The providers are those installed on the machine (see Providers); each
// opens the database files of the formats it knows. A record set opened on a
// connection runs its SQL text once and keeps the rows it found, in their
// order (a keyset): rows added later by others are not in it, and rewriting a
// row's sort key does not move the row. When the text reads one table and the
// lock type allows writing (2, 3 or 4), the set is updatable: a value
// assigned to a field of the current row, AddNew + assignments + Update, and
// Update(field, value) are written to the file at once, and the set shows the
// values written.
//
// Use through late binding:
//
//   Variant rs = machine.createObject("ADODB.Recordset");
//   rs.call("Open", "SELECT * FROM Preg ORDER BY Preg.[NO];", conexion, 2, 3);
//   while (!vb::isTrue(rs.get("EOF"))) {
//       Variant no = rs.get("Fields", "No").get("Value");   // or rs.get("", "No")...
//       rs.call("Update", "No", 7);
//       rs.call("MoveNext");
//   }
//   rs.call("Close");
//
// A connection's changes are committed one by one as they are made, unless a
// transaction is open: BeginTrans opens one (nested ones within it; it gives
// the new level, 1 for the outermost), CommitTrans commits the innermost and
// RollbackTrans undoes it. The outermost commit is the one wait for the disk:
// until it returns nothing of the transaction is in the file, and a crash at
// any point leaves either all of it or none. A commit that fails leaves
// nothing of the transaction in the file and no transaction open (it is
// rolled back); a change that finds its transaction already undone by the
// database engine (a full disk can do that) is refused rather than
// committed on its own. Record sets keep the values they read: after a
// rollback, open them again to see the file as it is.
//
// Once open, a connection's ConnectionString no longer holds the password
// (unless the string asks for "Persist Security Info=True").
//
// Errors are raised as vb::Error with the numbers a caller of ADO sees
// (kNoCurrentRecord, kObjectClosed ... and the providers' negative codes).
// Error texts never contain the connection string or the password.

#include "platform/ado/FileFormat.h"
#include "platform/automation/Automation.h"

#include <QString>
#include <QStringList>
#include <QHash>
#include <QList>
#include <utility>

namespace machine {
class Machine;
}

namespace ado {

inline const QString kProviderAce = QStringLiteral("Microsoft.ACE.OLEDB.12.0");
inline const QString kProviderJet4 = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
inline const QString kProviderJet351 = QStringLiteral("Microsoft.Jet.OLEDB.3.51");

// Error numbers raised by this layer.
enum ErrorNumber : int {
    kNotUpdatable = 3251,           // the record set cannot be written
    kNoCurrentRecord = 3021,        // BOF or EOF, or no current record
    kItemNotFound = 3265,           // no field of that name or ordinal
    kArgumentsWrong = 3001,         // arguments of the wrong type or out of range
    kObjectClosed = 3704,           // operation not allowed when the object is closed
    kObjectOpen = 3705,             // operation not allowed when the object is open
    kProviderNotFound = 3706,       // provider cannot be found
    kConnectionUnusable = 3709,     // the connection is closed or invalid
    kUnspecified = -2147467259,     // file missing, unrecognized format, other engine errors
    kNotValidPassword = -2147217843,
    kSyntaxError = -2147217900,     // errors in the SQL text
    kNoSuchTable = -2147217865,
    kMissingValue = -2147217904,    // a name that is no column
    kMultipleStep = -2147217887,    // a value the column cannot hold
    kWrongType = 3421,              // a value of a kind no field holds (an array)
    kNoTransaction = -2147168242,   // CommitTrans or RollbackTrans with no transaction open
};

// The providers installed on a machine (a machine service). The three
// standard ones are installed when the service is made; tests remove or add
// providers to see what a machine without them does.
class Providers {
public:
    explicit Providers(machine::Machine& m);

    // Installs `name`, able to open files of `formats`.
    void install(const QString& name, const QList<int>& formats);
    void remove(const QString& name);
    bool has(const QString& name) const;
    // The formats a provider opens; empty when it is not installed.
    QList<int> formatsOf(const QString& name) const;
    // ACE opens all three formats, Jet 4.0 its own and Jet 3.x files, Jet
    // 3.51 only Jet 3.x files.
    void installStandard();

private:
    QHash<QString, QList<int>> providers_;  // keyed by lower-case name
};

// What tests inject into the database layer of a machine, and what they read
// back from it (a machine service): record sets whose opening fails, and how
// many record sets are open.
class Faults {
public:
    explicit Faults(machine::Machine&) {}

    // Opening a record set on `sql` (compared without the blanks at its ends)
    // raises `number` before anything is read.
    void failOpen(const QString& sql, int number) { failures_.insert(sql.trimmed(), number); }
    // The next outermost CommitTrans fails with `number`, as a commit the
    // disk refuses does: the transaction is rolled back and the error raised.
    void failNextCommit(int number) { commitFailure_ = number; }
    void clear() {
        failures_.clear();
        commitFailure_ = 0;
    }
    // Record sets open now (opened, and neither closed nor released).
    int openRecordsets() const { return open_; }
    // Transactions that changed a database file and were committed, each
    // one a wait for the disk (a write outside BeginTrans is one of its own).
    int commits() const { return commits_; }

    // The layer's side.
    int failureOf(const QString& sql) const { return failures_.value(sql.trimmed(), 0); }
    int takeCommitFailure() { return std::exchange(commitFailure_, 0); }
    void recordsetOpened() { ++open_; }
    void recordsetClosed() { --open_; }
    void committed() { ++commits_; }

private:
    QHash<QString, int> failures_;
    int commitFailure_ = 0;
    int open_ = 0;
    int commits_ = 0;
};

// Registers "ADODB.Connection" and "ADODB.Recordset" as creatable classes of
// the machine (and installs the standard providers). The program calls it
// once at start.
void registerClasses(machine::Machine& m);

// The keys of a connection string, lower-cased, with their values.
QHash<QString, QString> parseConnectionString(const QString& text);

// A database file keeps the changes not yet moved into it in files beside
// it, named after it (a write-ahead log and its index, or a rollback
// journal). They belong to that one file: whoever deletes the file deletes
// them with it, and a log left without its file must go before a new file of
// that name is written, or it would be played into the new file when that is
// opened. Removes those files for the database file at `windowsPath` (names
// matched without regard to case, as on Windows); the database file itself
// is left alone.
void removeJournalFiles(const machine::Machine& m, const QString& windowsPath);

}  // namespace ado
