#include "platform/ado/Connection.h"

#include "platform/ado/Ado.h"
#include "platform/ado/KeyCache.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace ado {

using automation::MemberTable;
using vb::Args;
using vb::Variant;

const MemberTable<Connection>& Connection::members() {
    static const auto table =
        MemberTable<Connection>("Connection")
            .prop("ConnectionString", [](Connection& c, const Args&) { return Variant(c.connectionString_); },
                  [](Connection& c, const Args&, const Variant& v) {
                      if (c.isOpen()) vb::raise(kObjectOpen, openText());
                      c.connectionString_ = vb::toText(v);
                  })
            .prop("Provider", [](Connection& c, const Args&) {
                return Variant(parseConnectionString(c.connectionString_).value(QStringLiteral("provider")));
            })
            .prop("State", [](Connection& c, const Args&) { return Variant(c.isOpen() ? 1 : 0); })
            .method("Open", [](Connection& c, const Args& a) {
                if (a.has(0, QStringLiteral("ConnectionString"))) {
                    if (c.isOpen()) vb::raise(kObjectOpen, openText());
                    c.connectionString_ = vb::toText(a.at(0, QStringLiteral("ConnectionString")));
                }
                c.open();
                return Variant();
            })
            .method("Close", [](Connection& c, const Args&) {
                if (!c.isOpen()) vb::raise(kObjectClosed, closedText());
                c.session_->close();  // an open transaction is rolled back
                c.session_.reset();
                return Variant();
            })
            .method("BeginTrans", [](Connection& c, const Args&) { return Variant(c.beginTrans()); })
            .method("CommitTrans", [](Connection& c, const Args&) {
                c.commitTrans();
                return Variant();
            })
            .method("RollbackTrans", [](Connection& c, const Args&) {
                c.rollbackTrans();
                return Variant();
            });
    return table;
}

void Connection::requireTransaction() const {
    requireOpen();
    if (session_->transactions == 0)
        vb::raise(kNoTransaction, QStringLiteral("No hay ninguna transacción activa."));
}

void Connection::run(const QByteArray& sql) {
    if (sqlite3_exec(session_->db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raiseEngineError(session_->db);
}

int Connection::beginTrans() {
    requireOpen();
    const int level = session_->transactions + 1;
    run("SAVEPOINT " + savePoint(level));
    session_->transactions = level;
    return level;
}

void Connection::commitTrans() {
    requireTransaction();
    const int level = session_->transactions;
    if (level > 1) {
        run("RELEASE " + savePoint(level));
        session_->transactions = level - 1;
        return;
    }
    sqlite3* db = session_->db;
    const int injected = machine_.service<Faults>().takeCommitFailure();
    if (!injected && sqlite3_exec(db, ("RELEASE " + savePoint(1)).constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        session_->transactions = 0;
        return;
    }
    // Not committed: nothing of it may reach the file later, so what is
    // still open of it is undone (the engine may have undone it already).
    // The commit's own error is the one raised.
    const QString message = injected ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    const int code = sqlite3_errcode(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    session_->transactions = 0;
    if (injected) vb::raise(injected);
    vb::raise(kUnspecified, QStringLiteral("No se pudo confirmar la transacción (%1: %2).").arg(code).arg(message));
}

void Connection::rollbackTrans() {
    requireTransaction();
    const int level = session_->transactions;
    session_->transactions = level - 1;
    if (level > 1) {
        run("ROLLBACK TO " + savePoint(level));
        run("RELEASE " + savePoint(level));
    } else if (!sqlite3_get_autocommit(session_->db)) {
        run("ROLLBACK");
    }
}

void Connection::open() {
    if (isOpen()) vb::raise(kObjectOpen, openText());
    const auto keys = parseConnectionString(connectionString_);
    const QString provider = keys.value(QStringLiteral("provider"));
    const Providers& providers = machine_.service<Providers>();
    if (provider.isEmpty() || !providers.has(provider))
        vb::raise(kProviderNotFound, QStringLiteral("No se encuentra el proveedor. Es posible que no esté instalado correctamente."));
    const QString source = keys.value(QStringLiteral("data source"));
    QString password;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (it.key().endsWith(QLatin1String("database password"))) password = it.value();

    const QString real = source.isEmpty() ? QString() : machine_.realPath(source);
    if (real.isEmpty() || !QFileInfo(real).isFile())
        vb::raise(kUnspecified, QStringLiteral("No se encuentra el archivo '%1'.").arg(source));

    // The key derived from the password and the file's salt once per run
    // (KeyCache.h); should the file not open with it, the engine derives
    // the key from the password itself.
    QByteArray head;
    {
        QFile file(real);
        if (file.open(QIODevice::ReadOnly)) head = file.read(16);
    }
    const QByteArray derivedKey = password.isEmpty() ? QByteArray() : keyFor(password, saltOf(head));
    std::shared_ptr<Session> session;
    int format = -1;
    int failure = openWith(real, derivedKey.isEmpty() ? password.toUtf8() : derivedKey, session, &format);
    if (failure == SQLITE_NOTADB && !derivedKey.isEmpty())
        failure = openWith(real, password.toUtf8(), session, &format);
    if (failure == SQLITE_NOTADB) vb::raise(kNotValidPassword, QStringLiteral("No es una contraseña válida."));
    if (failure != SQLITE_OK)
        vb::raise(kUnspecified, QStringLiteral("El motor de base de datos no puede abrir el archivo '%1'.").arg(source));
    if (!providers.formatsOf(provider).contains(format))
        vb::raise(kUnspecified, QStringLiteral("Formato de base de datos no reconocido '%1'.").arg(source));
    // The file holds the results of the run, which must outlast a crash
    // at any moment: every change is committed through a write-ahead log
    // that is forced onto the disk before the change counts as made
    // (a rollback journal where the file system cannot share the log's
    // index). Whoever deletes the file deletes its log with it
    // (removeJournalFiles).
    if (!useJournal(session->db, "PRAGMA journal_mode=WAL", "wal"))
        useJournal(session->db, "PRAGMA journal_mode=DELETE", "delete");
    sqlite3_exec(session->db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    session->file = real;
    session->disk = &machine_.service<machine::Disk>();
    session_ = std::move(session);
    // Unless asked to keep it, the open connection forgets the password:
    // its connection string no longer holds it.
    if (keys.value(QStringLiteral("persist security info")).compare(QLatin1String("true"), Qt::CaseInsensitive) != 0)
        connectionString_ = withoutPassword(connectionString_);
}

int Connection::openWith(const QString& real, const QByteArray& key, std::shared_ptr<Session>& out, int* format) {
    auto session = std::make_shared<Session>();
    const QByteArray path = real.toUtf8();
    if (sqlite3_open_v2(path.constData(), &session->db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return SQLITE_CANTOPEN;
    if (!key.isEmpty()) sqlite3_key(session->db, key.constData(), static_cast<int>(key.size()));
    // Reading the schema is the first read of the file: with a wrong key
    // (or none for a protected file) it fails here.
    Statement st;
    if (sqlite3_prepare_v2(session->db, "PRAGMA user_version", -1, &st.st, nullptr) == SQLITE_OK &&
        sqlite3_step(st.st) == SQLITE_ROW)
        *format = sqlite3_column_int(st.st, 0);
    Statement check;
    const bool readable =
        sqlite3_prepare_v2(session->db, "SELECT count(*) FROM sqlite_master", -1, &check.st, nullptr) == SQLITE_OK &&
        sqlite3_step(check.st) == SQLITE_ROW;
    if (!readable) return (sqlite3_errcode(session->db) & 0xff) == SQLITE_NOTADB ? SQLITE_NOTADB : SQLITE_ERROR;
    out = std::move(session);
    return SQLITE_OK;
}

bool Connection::useJournal(sqlite3* db, const char* pragma, const char* mode) {
    Statement st;
    return sqlite3_prepare_v2(db, pragma, -1, &st.st, nullptr) == SQLITE_OK && sqlite3_step(st.st) == SQLITE_ROW &&
           qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0)), mode) == 0;
}

QString Connection::withoutPassword(const QString& text) {
    QStringList kept;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QString key = part.left(part.indexOf(QLatin1Char('='))).trimmed().toLower();
        if (!key.endsWith(QLatin1String("password"))) kept << part;
    }
    return kept.join(QLatin1Char(';'));
}

}  // namespace ado
