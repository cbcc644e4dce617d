/*
 * Opens, counts and closes the exam database. Each public opener fills an Opener with its resource
 * number, file extension, not-found text, ACE flag and connection-string builder. openDatabase
 * then does the shared work: the path, clearing stale journals, writing the file from its resource
 * and opening an ADODB.Connection. CierraBasedeDatos closes the connection and deletes the file
 * and its journals. Transaction wraps BeginTrans, CommitTrans and RollbackTrans on the same
 * Conexion.
 */
#include "core/Database.h"

#include "platform/ado/Ado.h"
#include "platform/ado/KeyCache.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "core/ErrorReporting.h"
#include "core/Resources.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace core {

QString databasePath(const ProgramState& s, const QString& extension) {
    // For example, folder "C:\" gives "C:\\MSODB" + appWord + ".mdb", which the replace turns into
    // "C:\MSODB" + appWord + ".mdb".
    QString path = s.machine.programFolder() + QStringLiteral("\\MSODB") + s.flavour.appWord + extension;
    // A program folder at a drive's root ends in a backslash.
    return path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

namespace {

// The module name that every report made from this file carries.
const QString kModule = QStringLiteral("mFuncionesGlobales");


// Shared by the two Jet openers, which differ only in provider; the ACE opener builds its own
// string.
QString jetConnectionString(const QString& provider, const QString& path) {
    return QStringLiteral("Provider=") + provider + QStringLiteral(";") + QStringLiteral("Data Source=") + path +
           QStringLiteral(";Persist Security Info=False;JET OLEDB:") + QStringLiteral("DATABASE PASSWORD=") +
           databasePassword() + QStringLiteral(";");
}

struct Opener {
    int resource;
    QString extension;
    // Reported when no file exists at the path even after the resource writer ran.
    QString notFound;
    // Only the ACE opener copies a caught error's description into a blank MensajeError; the Jet
    // openers report whatever it held.
    bool isAce;
    std::function<QString(const QString& path)> connectionString;
};

bool openDatabase(ProgramState& s, const Opener& o) {
    // The openers store no procedure name of their own: reports name the one
    // that the resource writer stored.
    s.RutaBaseDatos = databasePath(s, o.extension);
    // A log left beside a database file that is gone belonged to that file;
    // it must not be played into the one written now.
    if (!s.machine.fileExists(s.RutaBaseDatos)) ado::removeJournalFiles(s.machine, s.RutaBaseDatos);
    // The file's presence is checked again afterwards, so a writer that produced no file ends in
    // the not-found report rather than an open attempt.
    GeneraRecursos(s, o.resource, s.RutaBaseDatos);
    try {
        if (s.machine.fileExists(s.RutaBaseDatos)) {
            // Each attempt replaces Conexion, so a later opener discards the object an earlier one
            // made.
            s.Conexion = s.machine.createObject(QStringLiteral("ADODB.Connection"));
            s.Conexion.put(QStringLiteral("ConnectionString"), o.connectionString(s.RutaBaseDatos));
            s.Conexion.call(QStringLiteral("Open"));
            return true;
        }
        s.MensajeError = o.notFound;
        // Style 64, value 1, no box: the failure goes to the log only, and false lets the caller
        // try the next opener.
        ManejaError(s, 0, s.MensajeError, kModule, s.ProcedimientoActual, 64, 1, false);
        return false;
    } catch (const vb::Error& e) {
        vb::err().set(e);
        if (o.isAce && vb::trim(s.MensajeError).isEmpty()) s.MensajeError = e.description();
        ManejaError(s, e.number(), s.MensajeError, kModule, s.ProcedimientoActual, 64, 1, false);
        return false;
    }
}

// Deletes a file, read-only or not; raises 53 when there is none.
void deleteFile(ProgramState& s, const QString& windowsPath) {
    const QString real = s.machine.realPath(windowsPath);
    if (!QFileInfo(real).isFile()) vb::raise(vb::kFileNotFound);
    QFile file(real);
    // The owner's write permission is added first so that a read-only file can still be removed.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (!file.remove()) vb::raise(vb::kPermissionDenied);
}

}  // namespace

QString databasePassword() { return QStringLiteral(VERANDEL_DB_PASSWORD_DEFAULT); }

void prepareDatabaseKey(const Flavour& flavour) {
    // When resource 101 cannot be loaded, no key is prepared; the salt is taken from the file's
    // own bytes.
    if (const auto file = loadResource(flavour, kCustom, 101)) ado::prepareKey(databasePassword(), ado::saltOf(*file));
}

bool AbreBasedeDatos2k7(ProgramState& s) {
    return openDatabase(s, {101, QStringLiteral(".accdb"), QStringLiteral("No se encontró la base de datos 2k7"), true,
                            [](const QString& path) {
                                return QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=") + path +
                                       QStringLiteral(";Jet OLEDB:Database Password=") + databasePassword() +
                                       QStringLiteral(";");
                            }});
}

bool AbreBasedeDatos2YK(ProgramState& s) {
    return openDatabase(s, {102, QStringLiteral(".mdb"), QStringLiteral("No se encontró la base de datos 2YK"), false,
                            [](const QString& path) {
                                return jetConnectionString(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), path);
                            }});
}

bool AbreBasedeDatosV97(ProgramState& s) {
    return openDatabase(s, {103, QStringLiteral(".mdb"), QStringLiteral("No se encontró la base de datos v97"), false,
                            [](const QString& path) {
                                return jetConnectionString(QStringLiteral("Microsoft.Jet.OLEDB.3.51"), path);
                            }});
}

void CierraBasedeDatos(ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("CierraBasedeDatos");
    try {
        // With no connection object there is nothing to close, and the file is left in place.
        if (!s.Conexion.isObject() || s.Conexion.isNothing()) return;
        // An ADO State of 0 means closed, so Close is called only on an open connection.
        if (vb::toLong(s.Conexion.get(QStringLiteral("State"))) != 0) s.Conexion.call(QStringLiteral("Close"));
        // A missing file raises 53, which skips the journal removal and is reported with a box at
        // style 64, value 0.
        deleteFile(s, s.RutaBaseDatos);
        ado::removeJournalFiles(s.machine, s.RutaBaseDatos);
    } catch (const vb::Error& e) {
        vb::err().set(e);
        ManejaError(s, e.number(), e.description(), kModule, s.ProcedimientoActual, 64, 0, true);
    }
}

Transaction::Transaction(ProgramState& s) : s_(s) {
    try {
        s_.Conexion.call(QStringLiteral("BeginTrans"));
        // Set only after BeginTrans succeeds; while it stays false, commit and rollBack do
        // nothing.
        open_ = true;
    } catch (const vb::Error&) {
        // No transaction: the writes commit one by one.
    }
}

// After a commit, open_ is false, so this rolls back only writes left uncommitted.
Transaction::~Transaction() { rollBack(); }

void Transaction::commit() {
    if (!open_) return;
    // Cleared before CommitTrans, so a commit that raises is not followed by a rollback from the
    // destructor.
    open_ = false;
    s_.Conexion.call(QStringLiteral("CommitTrans"));  // a failed commit keeps nothing
}

void Transaction::rollBack() {
    if (!open_) return;
    open_ = false;
    try {
        s_.Conexion.call(QStringLiteral("RollbackTrans"));
    } catch (...) {
        // A closed connection has undone it already.
    }
}

void CuentaReactivos(ProgramState& s) {
    vb::Variant rs;
    try {
        rs = s.machine.createObject(QStringLiteral("ADODB.Recordset"));
        rs.call(QStringLiteral("Open"), QStringLiteral("SELECT SUM(TDF.Apariciones) AS TOTAL FROM TDF;"), s.Conexion, 2, 3);
        vb::Variant total = rs.get(QStringLiteral("Fields"), QStringLiteral("Total")).get(QStringLiteral("Value"));
        // For example, quotas summing to 40 give 80 in training.
        if (s.ModoEntrenamiento) total = vb::Variant(vb::toDouble(total) * 2);
        // The total is converted before either field changes, so a failing conversion reaches the
        // catch with both totals unchanged.
        const std::int16_t count = vb::toInteger(total);
        if (vb::toLong(rs.get(QStringLiteral("State"))) != 0) rs.call(QStringLiteral("Close"));
        s.ReactivosRestantes = count;
        s.TotalReactivos = s.ReactivosRestantes;
    } catch (const vb::Error& e) {
        // No report: the totals keep their values.
        vb::err().set(e);
        // Errors while closing are ignored; the recordset is closed only when it was made and is
        // open.
        vb::resumeNext([&] {
            if (rs.isObject() && vb::toLong(rs.get(QStringLiteral("State"))) != 0) rs.call(QStringLiteral("Close"));
        });
    }
}

}  // namespace core
