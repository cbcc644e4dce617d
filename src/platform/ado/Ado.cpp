#include "platform/ado/Ado.h"

#include "platform/ado/KeyCache.h"
#include "platform/ado/SqlDialect.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <optional>
#include <vector>

namespace ado {

using automation::MemberTable;
using vb::Args;
using vb::Variant;

// ---- Providers -------------------------------------------------------------

Providers::Providers(machine::Machine&) { installStandard(); }

void Providers::install(const QString& name, const QList<int>& formats) { providers_.insert(name.toLower(), formats); }
void Providers::remove(const QString& name) { providers_.remove(name.toLower()); }
bool Providers::has(const QString& name) const { return providers_.contains(name.toLower()); }
QList<int> Providers::formatsOf(const QString& name) const { return providers_.value(name.toLower()); }

void Providers::installStandard() {
    install(kProviderAce, {kFormatAce, kFormatJet4, kFormatJet3});
    install(kProviderJet4, {kFormatJet4, kFormatJet3});
    install(kProviderJet351, {kFormatJet3});
}

QHash<QString, QString> parseConnectionString(const QString& text) {
    QHash<QString, QString> out;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        QString value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) ||
                                  (value.startsWith('\'') && value.endsWith('\''))))
            value = value.mid(1, value.size() - 2);
        out.insert(part.left(eq).trimmed().toLower(), value);
    }
    return out;
}

void removeJournalFiles(const machine::Machine& m, const QString& windowsPath) {
    if (windowsPath.isEmpty()) return;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString real = m.realPath(windowsPath + QLatin1String(suffix));
        if (!real.isEmpty()) QFile::remove(real);
    }
}

namespace {

// ---- The open database shared by a connection and its record sets ----------

struct Session {
    sqlite3* db = nullptr;
    // The database file (a real path), and whether it is known to be on the
    // disk whole (see beforeWrite).
    QString file;
    machine::Disk* disk = nullptr;
    bool fileOnDisk = false;
    // Transactions open on the connection (BeginTrans levels), 0 for none.
    int transactions = 0;
    // Statements kept prepared after use, by their text, for the next use of
    // the same text: preparing costs far more than running again.
    QHash<QByteArray, QList<sqlite3_stmt*>> idle;
    int idleCount = 0;
    static constexpr int kMaxIdle = 64;

    ~Session() { close(); }
    void close() {
        for (const auto& list : std::as_const(idle))
            for (sqlite3_stmt* st : list) sqlite3_finalize(st);
        idle.clear();
        idleCount = 0;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    sqlite3_stmt* take(const QByteArray& sql) {
        auto it = idle.find(sql);
        if (it == idle.end() || it->isEmpty()) return nullptr;
        --idleCount;
        return it->takeLast();
    }
    void keep(const QByteArray& sql, sqlite3_stmt* st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (!db || idleCount >= kMaxIdle) {
            sqlite3_finalize(st);
            return;
        }
        idle[sql].append(st);
        ++idleCount;
    }
};

// Record sets whose rows are not read yet (see Recordset).
class Recordset;
// Reads the rows of every such set on the database file of `db`, through any
// connection, except `except`.
void settleUnread(sqlite3* db, const Recordset* except);

[[noreturn]] void raiseEngineError(sqlite3* db, const QString& context = {}) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    static const QRegularExpression noTable(QStringLiteral("no such table: (?:\\w+\\.)?(.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("no such column"));
    auto m = noTable.match(message);
    if (m.hasMatch())
        vb::raise(kNoSuchTable, QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta de entrada '%1'.")
                                    .arg(m.captured(1)));
    if (noColumn.match(message).hasMatch())
        vb::raise(kMissingValue, QStringLiteral("No se han especificado valores para algunos de los parámetros requeridos. (%1)").arg(message));
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_ERROR) vb::raise(kSyntaxError, message);
    vb::raise(kUnspecified, context.isEmpty() ? message : context + QStringLiteral(" (") + message + QLatin1Char(')'));
}

// How a column's values read and are stored, from its declared type.
enum class Kind { Any, Integer, Real, Text, Date };

Kind kindOf(const char* decl) {
    if (!decl) return Kind::Any;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("INT")) return Kind::Integer;
    if (d.contains("DATE") || d.contains("TIME")) return Kind::Date;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB") || d.contains("MEMO")) return Kind::Text;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUM") || d.contains("DEC"))
        return Kind::Real;
    return Kind::Any;
}

// Dates are stored as text, "yyyy-MM-dd HH:mm:ss": a plain date and time of
// day, with no zone. They are written and read field by field, never through
// the local time zone (which would also move a time that the local clock
// skips when summer time begins).
//
// A stored date and time (or a date alone, "yyyy-MM-dd") as an OLE date.
std::optional<double> readDateText(QStringView t) {
    auto digits = [&](qsizetype at, qsizetype count, int* out) {
        int v = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return false;
            v = v * 10 + (c - u'0');
        }
        *out = v;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if ((t.size() != 10 && t.size() != 19) || t[4] != u'-' || t[7] != u'-' || !digits(0, 4, &y) || !digits(5, 2, &mo) ||
        !digits(8, 2, &d))
        return std::nullopt;
    if (t.size() == 19 && (t[10] != u' ' || t[13] != u':' || t[16] != u':' || !digits(11, 2, &h) ||
                           !digits(14, 2, &mi) || !digits(17, 2, &sec)))
        return std::nullopt;
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return vb::toOleDate(date, time);
}

// The stored text of an OLE date, again without the local time zone.
QByteArray dateText(double oleDate) {
    QDate date;
    QTime time;
    vb::splitOleDate(oleDate, &date, &time);
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// A value as a date for a date column: a Date or a number as it is, a text
// through the language's date conversion.
double dateOf(const Variant& v) {
    if (v.type() == vb::VarType::Date) return v.number();
    if (v.isString()) return vb::toOleDate(vb::toDate(v));
    return vb::toDouble(v);
}

Variant readColumn(sqlite3_stmt* st, int i, Kind kind) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return Variant::null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, i);
        if (kind == Kind::Real) return Variant(static_cast<double>(v));
        if (v >= INT32_MIN && v <= INT32_MAX) return Variant::lng(static_cast<std::int32_t>(v));
        return Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(st, i));
    case SQLITE_BLOB:
        return Variant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default: {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                               sqlite3_column_bytes(st, i));
        if (kind == Kind::Date) {
            if (const auto date = readDateText(text)) return Variant::date(*date);
        }
        return Variant(text);
    }
    }
}

// A value converted for a column; raises kMultipleStep when the column
// cannot hold it.
struct Stored {
    enum { Null, Int, Real, Text, Blob } type = Null;
    sqlite3_int64 i = 0;
    double d = 0;
    QByteArray bytes;
};

Stored toStored(const Variant& v, Kind kind) {
    Stored s;
    if (v.isNull() || v.isEmpty()) return s;
    // A field holds one value: an array is refused whatever the column.
    if (v.isArray())
        vb::raise(kWrongType, QStringLiteral("La aplicación usa un valor de tipo incorrecto para la operación actual."));
    try {
        switch (kind) {
        case Kind::Integer:
            s.type = Stored::Int;
            s.i = vb::toLong(v);
            return s;
        case Kind::Real:
            s.type = Stored::Real;
            s.d = vb::toDouble(v);
            return s;
        case Kind::Date:
            s.type = Stored::Text;
            s.bytes = dateText(dateOf(v));
            return s;
        case Kind::Text:
            s.type = Stored::Text;
            s.bytes = vb::toText(v).toUtf8();
            return s;
        case Kind::Any:
            break;
        }
        switch (v.type()) {
        case vb::VarType::Integer:
        case vb::VarType::Long:
        case vb::VarType::Boolean:
            s.type = Stored::Int;
            s.i = vb::toLong(v);
            return s;
        case vb::VarType::Single:
        case vb::VarType::Double:
            s.type = Stored::Real;
            s.d = vb::toDouble(v);
            return s;
        case vb::VarType::Date:
            s.type = Stored::Text;
            s.bytes = dateText(v.number());
            return s;
        case vb::VarType::ByteArray:
            s.type = Stored::Blob;
            s.bytes = v.bytes();
            return s;
        default:
            s.type = Stored::Text;
            s.bytes = vb::toText(v).toUtf8();
            return s;
        }
    } catch (const vb::Error&) {
        vb::raise(kMultipleStep, QStringLiteral("Error de varios pasos. Compruebe los valores de estado."));
    }
}

void bind(sqlite3_stmt* st, int index, const Stored& s) {
    switch (s.type) {
    case Stored::Null: sqlite3_bind_null(st, index); break;
    case Stored::Int: sqlite3_bind_int64(st, index, s.i); break;
    case Stored::Real: sqlite3_bind_double(st, index, s.d); break;
    case Stored::Text: sqlite3_bind_text(st, index, s.bytes.constData(), s.bytes.size(), SQLITE_TRANSIENT); break;
    case Stored::Blob: sqlite3_bind_blob(st, index, s.bytes.constData(), s.bytes.size(), SQLITE_TRANSIENT); break;
    }
}

// A prepared statement that finalizes itself, or, when it was prepared for
// a session's keeping, goes back to that session for the next use of its text.
struct Statement {
    sqlite3_stmt* st = nullptr;
    std::shared_ptr<Session> home;
    QByteArray sql;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        if (!st) return;
        if (home && home->db) home->keep(sql, st);
        else sqlite3_finalize(st);
    }
};

// Takes the statement the session kept for `sql`, or prepares it; with
// `keep` it goes back to the session after use. False when it does not
// prepare.
bool prepareKept(const std::shared_ptr<Session>& session, const QByteArray& sql, Statement& out, bool keep = true) {
    if (keep && (out.st = session->take(sql))) {
        out.home = session;
        out.sql = sql;
        return true;
    }
    if (sqlite3_prepare_v2(session->db, sql.constData(), static_cast<int>(sql.size()), &out.st, nullptr) != SQLITE_OK ||
        !out.st)
        return false;
    if (keep) {
        out.home = session;
        out.sql = sql;
    }
    return true;
}

// The same for a text of the program: its errors are raised, and a text with
// anything after its one statement is refused.
void prepareOrRaise(const std::shared_ptr<Session>& session, const QString& sql, Statement& out, bool keep = true) {
    const QByteArray utf8 = sql.toUtf8();
    if (keep && (out.st = session->take(utf8))) {
        out.home = session;
        out.sql = utf8;
        return;
    }
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(session->db, utf8.constData(), static_cast<int>(utf8.size()), &out.st, &tail) != SQLITE_OK)
        raiseEngineError(session->db);
    if (!out.st) vb::raise(kSyntaxError, QStringLiteral("Instrucción SQL no válida."));
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";")
        vb::raise(kSyntaxError, QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL."));
    if (keep) {
        out.home = session;
        out.sql = utf8;
    }
}

// The position of the query's own FROM (outside brackets, quotes and
// parentheses), or -1.
int topLevelFrom(const QString& sql) {
    int depth = 0;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') quote = c;
        else if (c == '[') quote = QLatin1Char(']');
        else if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth == 0 && (c == 'f' || c == 'F') && sql.mid(i, 4).compare(QLatin1String("from"), Qt::CaseInsensitive) == 0 &&
                 (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == '_')) &&
                 (i + 4 >= sql.size() || !(sql[i + 4].isLetterOrNumber() || sql[i + 4] == '_')))
            return i;
    }
    return -1;
}

// ---- Connection --------------------------------------------------------------

class Connection : public automation::AutoObject<Connection> {
public:
    explicit Connection(machine::Machine& m) : machine_(m) {}

    static const MemberTable<Connection>& members() {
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

    static QString openText() { return QStringLiteral("No se permite realizar esta operación si el objeto está abierto."); }
    static QString closedText() { return QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."); }

    bool isOpen() const { return session_ && session_->db; }
    std::shared_ptr<Session> session() const { return session_; }

private:
    void requireOpen() const {
        if (!isOpen()) vb::raise(kObjectClosed, closedText());
    }
    void requireTransaction() const {
        requireOpen();
        if (session_->transactions == 0)
            vb::raise(kNoTransaction, QStringLiteral("No hay ninguna transacción activa."));
    }
    // Each level is a save point of its own; releasing the outermost one
    // commits.
    static QByteArray savePoint(int level) { return "verandel_" + QByteArray::number(level); }
    void run(const QByteArray& sql) {
        if (sqlite3_exec(session_->db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            raiseEngineError(session_->db);
    }

    int beginTrans() {
        requireOpen();
        const int level = session_->transactions + 1;
        run("SAVEPOINT " + savePoint(level));
        session_->transactions = level;
        return level;
    }

    void commitTrans() {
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

    void rollbackTrans() {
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

    void open() {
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
        sqlite3_commit_hook(
            session->db, [](void* faults) { return static_cast<Faults*>(faults)->committed(), 0; },
            &machine_.service<Faults>());
        session->file = real;
        session->disk = &machine_.service<machine::Disk>();
        session_ = std::move(session);
        // Unless asked to keep it, the open connection forgets the password:
        // its connection string no longer holds it.
        if (keys.value(QStringLiteral("persist security info")).compare(QLatin1String("true"), Qt::CaseInsensitive) != 0)
            connectionString_ = withoutPassword(connectionString_);
    }

    // Opens the file at `real` with `key` (a password, or a derived key in
    // the engine's form) into a new session and reads its format. SQLITE_OK,
    // SQLITE_NOTADB when the key does not read the file, or another failure.
    static int openWith(const QString& real, const QByteArray& key, std::shared_ptr<Session>& out, int* format) {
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

    // Sets a journal mode; true when the database took it.
    static bool useJournal(sqlite3* db, const char* pragma, const char* mode) {
        Statement st;
        return sqlite3_prepare_v2(db, pragma, -1, &st.st, nullptr) == SQLITE_OK && sqlite3_step(st.st) == SQLITE_ROW &&
               qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0)), mode) == 0;
    }

    static QString withoutPassword(const QString& text) {
        QStringList kept;
        for (const QString& part : text.split(QLatin1Char(';'))) {
            const QString key = part.left(part.indexOf(QLatin1Char('='))).trimmed().toLower();
            if (!key.endsWith(QLatin1String("password"))) kept << part;
        }
        return kept.join(QLatin1Char(';'));
    }

    machine::Machine& machine_;
    QString connectionString_;
    std::shared_ptr<Session> session_;
};

// ---- Record set -----------------------------------------------------------------

struct Column {
    QString name;    // as the query names it
    QString origin;  // the table column it comes from ("" for computed ones)
    Kind kind = Kind::Any;
};

struct Row {
    sqlite3_int64 key = 0;
    std::vector<Variant> values;
};

// A record set's rows are those its text finds when it is opened. An
// updatable set does not read them at once, though: it keeps its prepared
// text and reads them when something first needs them (a move, EOF or BOF, a
// field of a row, the count). Adding rows needs none, so a set opened only to
// add a row never reads the table. Before anything is written to the database
// file, every other set on it reads its rows, so that each set still holds
// the rows of the moment it was opened; the rows a set adds itself come after
// them, in the order added, as if they had been read at once.
class Recordset : public automation::AutoObject<Recordset> {
public:
    explicit Recordset(Faults& faults) : faults_(faults) {}
    // Releasing an open record set closes it.
    ~Recordset() override {
        if (open_) faults_.recordsetClosed();
        forgetUnread();
    }
    static const MemberTable<Recordset>& members();

    bool isOpen() const { return open_ && session_ && session_->db; }
    sqlite3* database() const { return session_ ? session_->db : nullptr; }
    // Reads the rows if they are not read yet.
    void readRows();

    void open(const Args& a);
    void close();
    int fieldIndex(const Variant& key) const;
    int fieldCount() const {
        requireOpen();
        return static_cast<int>(columns_.size());
    }
    QString fieldName(int i) const {
        checkIndex(i);
        return columns_[i].name;
    }
    Variant value(int i);
    void assign(int i, const Variant& v);
    void addNew();
    void update();
    void cancelUpdate() {
        requireOpen();
        adding_ = false;
        pending_.clear();
    }
    bool eof() {
        requireOpen();
        if (adding_) return false;
        readRows();
        return pos_ >= static_cast<int>(rows_.size());
    }
    bool bof() {
        requireOpen();
        if (adding_) return false;
        readRows();
        return pos_ < 0 || rows_.empty();
    }
    void moveTo(int pos);
    void moveFirst() {
        requireOpen();
        commitPending();
        readRows();
        if (rows_.empty()) noCurrent();
        moveTo(0);
    }
    void moveLast() {
        requireOpen();
        commitPending();
        readRows();
        if (rows_.empty()) noCurrent();
        moveTo(static_cast<int>(rows_.size()) - 1);
    }
    void moveNext() {
        requireOpen();
        commitPending();
        readRows();
        if (pos_ >= static_cast<int>(rows_.size())) noCurrent();
        moveTo(pos_ + 1);
    }
    void movePrevious() {
        requireOpen();
        commitPending();
        readRows();
        if (pos_ < 0) noCurrent();
        moveTo(pos_ - 1);
    }
    int recordCount() {
        requireOpen();
        readRows();
        return static_cast<int>(rows_.size());
    }
    int absolutePosition() {
        requireOpen();
        readRows();
        if (pos_ < 0 || rows_.empty()) return -2;
        if (pos_ >= static_cast<int>(rows_.size())) return -3;
        return pos_ + 1;
    }
    std::shared_ptr<Recordset> shared() { return std::static_pointer_cast<Recordset>(shared_from_this()); }

private:
    void requireOpen() const {
        if (!isOpen()) vb::raise(kObjectClosed, Connection::closedText());
    }
    // A field object kept across a Close and a new Open may name a column
    // the new set does not have.
    void checkIndex(int i) const {
        requireOpen();
        if (i < 0 || i >= static_cast<int>(columns_.size()))
            vb::raise(kItemNotFound, QStringLiteral("No se encontró el elemento en la colección correspondiente al "
                                                    "nombre o al ordinal solicitado."));
    }
    void requireUpdatable() const {
        if (!updatable_)
            vb::raise(kNotUpdatable, QStringLiteral("El conjunto de registros actual no admite actualizaciones. Puede "
                                                    "tratarse de una limitación del proveedor o del tipo de bloqueo."));
    }
    [[noreturn]] static void noCurrent() {
        vb::raise(kNoCurrentRecord, QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. La operación "
                                                   "solicitada requiere un registro actual."));
    }
    bool onRow() const { return pos_ >= 0 && pos_ < static_cast<int>(rows_.size()); }
    void refreshCurrent();
    void commitPending() {
        if (adding_) update();
    }
    // Before this set writes to the file: the other sets read their rows.
    // The first write of a session also forces the file itself onto the disk:
    // it was written without waiting for the disk (from the resources), and a
    // change committed to the log must not rest on pages that a power cut
    // could still take away.
    //
    // A change made while the connection's transaction is open, which the
    // database engine has already undone (after a full disk or a failed
    // write), is refused: on its own it would be committed at once, apart
    // from the rest of its transaction.
    void beforeWrite() {
        if (session_->transactions > 0 && sqlite3_get_autocommit(session_->db))
            vb::raise(kUnspecified, QStringLiteral("La transacción se anuló después de un error: el cambio no se "
                                                   "guardó."));
        settleUnread(session_->db, this);
        if (!session_->fileOnDisk && session_->disk) session_->fileOnDisk = session_->disk->sync(session_->file) == 0;
    }
    void forgetUnread();

    Faults& faults_;
    std::shared_ptr<Session> session_;
    bool open_ = false;
    bool updatable_ = false;
    QString table_;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    int pos_ = 0;
    bool adding_ = false;
    std::vector<std::optional<Variant>> pending_;
    // Rows not read yet: the prepared text that finds them, the rows this set
    // added meanwhile (their keys, in order) and which of them is current
    // (-1: none; the set then stands where it was opened, on its first row).
    std::unique_ptr<Statement> unread_;
    std::vector<sqlite3_int64> added_;
    int currentAdded_ = -1;
    QByteArray refreshSql_;  // the text that reads the current row again
};

// The sets whose rows are not read yet, in every connection of the process
// (never destroyed: a set may outlive the end of main()).
std::vector<Recordset*>& unreadSets() {
    static auto* sets = new std::vector<Recordset*>;
    return *sets;
}

void settleUnread(sqlite3* db, const Recordset* except) {
    if (unreadSets().empty() || !db) return;
    const char* file = sqlite3_db_filename(db, "main");
    // Copied: reading a set's rows takes it off the list.
    const std::vector<Recordset*> sets = unreadSets();
    for (Recordset* rs : sets) {
        if (rs == except) continue;
        sqlite3* other = rs->database();
        if (!other) continue;
        if (other != db) {
            const char* otherFile = sqlite3_db_filename(other, "main");
            if (!file || !otherFile || !*file || qstrcmp(file, otherFile) != 0) continue;
        }
        // A set whose rows cannot be read keeps its text: the error comes to
        // whoever uses that set next, not to the one writing now.
        try {
            rs->readRows();
        } catch (const vb::Error&) {
        }
    }
}

// A field of a record set: its name and the value in the current row.
class Field : public automation::AutoObject<Field> {
public:
    Field(std::shared_ptr<Recordset> rs, int index) : rs_(std::move(rs)), index_(index) {}
    static const MemberTable<Field>& members() {
        static const auto table =
            MemberTable<Field>("Field")
                .prop("Name", [](Field& f, const Args&) { return Variant(f.rs_->fieldName(f.index_)); })
                .prop("Value", [](Field& f, const Args&) { return f.rs_->value(f.index_); },
                      [](Field& f, const Args&, const Variant& v) { f.rs_->assign(f.index_, v); })
                .defaultMember("Value");
        return table;
    }

private:
    std::shared_ptr<Recordset> rs_;
    int index_;
};

// The fields of a record set, by 0-based ordinal or by name (any letter case).
class Fields : public automation::AutoObject<Fields> {
public:
    explicit Fields(std::shared_ptr<Recordset> rs) : rs_(std::move(rs)) {}
    static const MemberTable<Fields>& members() {
        static const auto table =
            MemberTable<Fields>("Fields")
                .prop("Count", [](Fields& f, const Args&) { return Variant(f.rs_->fieldCount()); })
                .prop("Item", [](Fields& f, const Args& a) { return f.item(a.at(0)); },
                      [](Fields& f, const Args& a, const Variant& v) { f.rs_->assign(f.rs_->fieldIndex(a.at(0)), v); })
                .defaultMember("Item");
        return table;
    }
    Variant item(const Variant& key) {
        return automation::make<Field>(rs_, rs_->fieldIndex(key));
    }

private:
    std::shared_ptr<Recordset> rs_;
};

const MemberTable<Recordset>& Recordset::members() {
    static const auto table =
        MemberTable<Recordset>("Recordset")
            .method("Open", [](Recordset& r, const Args& a) {
                r.open(a);
                return Variant();
            })
            .method("Close", [](Recordset& r, const Args&) {
                r.close();
                return Variant();
            })
            .prop("State", [](Recordset& r, const Args&) { return Variant(r.isOpen() ? 1 : 0); })
            .prop("EOF", [](Recordset& r, const Args&) { return Variant(r.eof()); })
            .prop("BOF", [](Recordset& r, const Args&) { return Variant(r.bof()); })
            .method("MoveFirst", [](Recordset& r, const Args&) {
                r.moveFirst();
                return Variant();
            })
            .method("MoveLast", [](Recordset& r, const Args&) {
                r.moveLast();
                return Variant();
            })
            .method("MoveNext", [](Recordset& r, const Args&) {
                r.moveNext();
                return Variant();
            })
            .method("MovePrevious", [](Recordset& r, const Args&) {
                r.movePrevious();
                return Variant();
            })
            .method("AddNew", [](Recordset& r, const Args&) {
                r.addNew();
                return Variant();
            })
            .method("Update", [](Recordset& r, const Args& a) {
                if (a.has(0, QStringLiteral("Fields"))) {
                    const int i = r.fieldIndex(a.at(0, QStringLiteral("Fields")));
                    r.assign(i, a.at(1, QStringLiteral("Values")));
                }
                r.update();
                return Variant();
            })
            .method("CancelUpdate", [](Recordset& r, const Args&) {
                r.cancelUpdate();
                return Variant();
            })
            .prop("Collect", [](Recordset& r, const Args& a) { return r.value(r.fieldIndex(a.at(0))); },
                  [](Recordset& r, const Args& a, const Variant& v) { r.assign(r.fieldIndex(a.at(0)), v); })
            .prop("RecordCount", [](Recordset& r, const Args&) { return Variant(r.recordCount()); })
            .prop("AbsolutePosition", [](Recordset& r, const Args&) { return Variant(r.absolutePosition()); })
            .prop("Fields",
                  [](Recordset& r, const Args& a) {
                      auto fields = automation::make<Fields>(r.shared());
                      if (a.size() == 0) {
                          r.requireOpen();
                          return fields;
                      }
                      return automation::as<Fields>(fields)->item(a.at(0));
                  },
                  [](Recordset& r, const Args& a, const Variant& v) { r.assign(r.fieldIndex(a.at(0)), v); })
            .defaultMember("Fields");
    return table;
}

void Recordset::open(const Args& a) {
    if (isOpen()) vb::raise(kObjectOpen, Connection::openText());
    const QString sql = vb::toText(a.at(0, QStringLiteral("Source")));
    if (const int failure = faults_.failureOf(sql)) vb::raise(failure);
    auto* connection = automation::as<Connection>(a.at(1, QStringLiteral("ActiveConnection")));
    if (!connection || !connection->isOpen())
        vb::raise(kConnectionUnusable, QStringLiteral("No se puede usar la conexión para realizar esta operación. Está "
                                                      "cerrada o no es válida en este contexto."));
    const Variant lock = a.at(3, QStringLiteral("LockType"));
    const int lockType = (lock.isEmpty() || lock.isNull()) ? 1 : vb::toLong(lock);
    const bool writable = lockType >= 2 && lockType <= 4;

    auto session = connection->session();
    sqlite3* db = session->db;
    const QString text = dialect::prepare(db, sql);
    // The crosstab is made afresh for each use, with columns that follow the
    // rows: its statements are not kept.
    const bool keep = !dialect::namesCrosstab(text);

    Statement plain;
    prepareOrRaise(session, text, plain, keep);
    const int n = sqlite3_column_count(plain.st);
    if (n == 0) vb::raise(kSyntaxError, QStringLiteral("Instrucción SQL no válida; se esperaba una consulta."));
    std::vector<Column> columns(n);
    QString table;
    bool oneTable = true;
    for (int i = 0; i < n; ++i) {
        columns[i].name = QString::fromUtf8(sqlite3_column_name(plain.st, i));
        columns[i].kind = kindOf(sqlite3_column_decltype(plain.st, i));
        const char* t = sqlite3_column_table_name(plain.st, i);
        const char* o = sqlite3_column_origin_name(plain.st, i);
        const char* d = sqlite3_column_database_name(plain.st, i);
        if (!t || !o || !d || qstrcmp(d, "main") != 0) {
            oneTable = false;
            continue;
        }
        columns[i].origin = QString::fromUtf8(o);
        const QString thisTable = QString::fromUtf8(t);
        if (table.isEmpty()) table = thisTable;
        else if (table.compare(thisTable, Qt::CaseInsensitive) != 0) oneTable = false;
    }

    // An updatable set keeps each row's key: the same text with the table's
    // row id after the selected columns. Texts that group or merge rows stay
    // read-only.
    static const QRegularExpression merges(QStringLiteral("^\\s*select\\s+(distinct\\b|all\\b)|\\bgroup\\s+by\\b|\\bunion\\b|"
                                                          "\\bintersect\\b|\\bexcept\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    Statement keyed;
    bool updatable = false;
    if (writable && oneTable && !table.isEmpty() && !merges.match(text).hasMatch()) {
        const int from = topLevelFrom(text);
        if (from > 0) {
            const QString withKey = text.left(from) + QStringLiteral(", ") + dialect::quoteIdentifier(table) +
                                    QStringLiteral(".rowid ") + text.mid(from);
            if (prepareKept(session, withKey.toUtf8(), keyed, keep) && sqlite3_column_count(keyed.st) == n + 1)
                updatable = true;
        }
    }

    session_ = std::move(session);
    columns_ = std::move(columns);
    refreshSql_.clear();
    rows_.clear();
    table_ = table;
    updatable_ = updatable;
    pos_ = 0;
    adding_ = false;
    pending_.clear();
    added_.clear();
    currentAdded_ = -1;
    open_ = true;
    if (updatable) {
        // The rows are read when first needed (see the class).
        unread_ = std::make_unique<Statement>();
        std::swap(unread_->st, keyed.st);
        std::swap(unread_->home, keyed.home);
        std::swap(unread_->sql, keyed.sql);
        unreadSets().push_back(this);
        faults_.recordsetOpened();
        return;
    }
    try {
        unread_ = std::make_unique<Statement>();
        std::swap(unread_->st, plain.st);
        std::swap(unread_->home, plain.home);
        std::swap(unread_->sql, plain.sql);
        readRows();
        faults_.recordsetOpened();
    } catch (...) {
        forgetUnread();
        unread_.reset();
        open_ = false;
        session_.reset();
        columns_.clear();
        throw;
    }
}

void Recordset::readRows() {
    if (!unread_) return;
    const std::unique_ptr<Statement> statement = std::move(unread_);
    forgetUnread();
    sqlite3_stmt* st = statement->st;
    const int n = static_cast<int>(columns_.size());
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row row;
        if (updatable_) {
            row.key = sqlite3_column_int64(st, n);
            // A row this set added itself comes after the rows it found.
            if (std::find(added_.begin(), added_.end(), row.key) != added_.end()) continue;
        }
        row.values.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) row.values.push_back(readColumn(st, i, columns_[static_cast<std::size_t>(i)].kind));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        // Left unread: the next use tries again and meets the same error.
        sqlite3_reset(st);
        unread_ = std::make_unique<Statement>();
        std::swap(unread_->st, statement->st);
        std::swap(unread_->home, statement->home);
        std::swap(unread_->sql, statement->sql);
        unreadSets().push_back(this);
        raiseEngineError(session_->db);
    }
    const int found = static_cast<int>(rows.size());
    for (sqlite3_int64 key : added_) {
        Row row;
        row.key = key;
        row.values.assign(columns_.size(), Variant::null());
        rows.push_back(std::move(row));
    }
    rows_ = std::move(rows);
    added_.clear();
    if (currentAdded_ >= 0) {
        pos_ = found + currentAdded_;
        currentAdded_ = -1;
        refreshCurrent();
    }
}

void Recordset::forgetUnread() {
    auto& sets = unreadSets();
    sets.erase(std::remove(sets.begin(), sets.end(), this), sets.end());
}

void Recordset::close() {
    requireOpen();
    // A row being added is kept, as moving off it would keep it.
    const bool hadPending = adding_;
    std::optional<vb::Error> failure;
    if (hadPending) {
        try {
            update();
        } catch (const vb::Error& e) {
            failure = e;
        }
    }
    open_ = false;
    faults_.recordsetClosed();
    adding_ = false;
    pending_.clear();
    rows_.clear();
    columns_.clear();
    refreshSql_.clear();
    unread_.reset();
    forgetUnread();
    added_.clear();
    currentAdded_ = -1;
    session_.reset();
    if (failure) throw *failure;
}

int Recordset::fieldIndex(const Variant& key) const {
    requireOpen();
    const int n = static_cast<int>(columns_.size());
    if (key.isString()) {
        for (int i = 0; i < n; ++i)
            if (columns_[i].name.compare(key.string(), Qt::CaseInsensitive) == 0) return i;
    } else if (key.isNumeric()) {
        const int i = vb::toLong(key);
        if (i >= 0 && i < n) return i;
    }
    vb::raise(kItemNotFound,
              QStringLiteral("No se encontró el elemento en la colección correspondiente al nombre o al ordinal "
                             "solicitado."));
}

Variant Recordset::value(int i) {
    checkIndex(i);
    if (adding_) return pending_[i] ? *pending_[i] : Variant::null();
    readRows();
    if (!onRow()) noCurrent();
    return rows_[pos_].values[i];
}

void Recordset::assign(int i, const Variant& v) {
    checkIndex(i);
    requireUpdatable();
    const Column& c = columns_[i];
    if (c.origin.isEmpty())
        vb::raise(kMultipleStep, QStringLiteral("Error de varios pasos. Compruebe los valores de estado."));
    const Stored stored = toStored(v, c.kind);  // raises before anything changes
    if (adding_) {
        pending_[i] = v;
        return;
    }
    readRows();
    if (!onRow()) noCurrent();
    beforeWrite();
    sqlite3* db = session_->db;
    Statement st;
    // A value the row already holds (compared as stored, letter case
    // included) changes nothing and writes nothing: no commit to wait for.
    const QString column = dialect::quoteIdentifier(c.origin);
    prepareOrRaise(session_,
                   QStringLiteral("UPDATE main.") + dialect::quoteIdentifier(table_) + QStringLiteral(" SET ") + column +
                       QStringLiteral(" = ?1 WHERE rowid = ?2 AND ") + column + QStringLiteral(" IS NOT ?1 COLLATE BINARY"),
                   st);
    bind(st.st, 1, stored);
    sqlite3_bind_int64(st.st, 2, rows_[pos_].key);
    if (sqlite3_step(st.st) != SQLITE_DONE) raiseEngineError(db);
    refreshCurrent();
}

void Recordset::addNew() {
    requireOpen();
    requireUpdatable();
    commitPending();
    adding_ = true;
    pending_.assign(columns_.size(), std::nullopt);
}

void Recordset::update() {
    requireOpen();
    if (!adding_) return;  // values of an existing row are written as they are assigned
    sqlite3* db = session_->db;
    QStringList names, marks;
    std::vector<Stored> values;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!pending_[i]) continue;
        names << dialect::quoteIdentifier(columns_[i].origin);
        marks << QStringLiteral("?");
        values.push_back(toStored(*pending_[i], columns_[i].kind));
    }
    QString sql = QStringLiteral("INSERT INTO main.") + dialect::quoteIdentifier(table_);
    sql += names.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                           : QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                 marks.join(QLatin1Char(',')) + QLatin1Char(')');
    Statement st;
    prepareOrRaise(session_, sql, st);
    for (std::size_t i = 0; i < values.size(); ++i) bind(st.st, static_cast<int>(i) + 1, values[i]);
    beforeWrite();
    if (sqlite3_step(st.st) != SQLITE_DONE) raiseEngineError(db);
    adding_ = false;
    pending_.clear();
    const sqlite3_int64 key = sqlite3_last_insert_rowid(db);
    if (unread_) {
        // Not read yet: the row takes its place after the rows found when
        // they are read.
        added_.push_back(key);
        currentAdded_ = static_cast<int>(added_.size()) - 1;
        return;
    }
    Row row;
    row.key = key;
    row.values.assign(columns_.size(), Variant::null());
    rows_.push_back(std::move(row));
    pos_ = static_cast<int>(rows_.size()) - 1;
    refreshCurrent();
}

void Recordset::moveTo(int pos) {
    pos_ = pos;
    if (pos_ < -1) pos_ = -1;
    if (pos_ > static_cast<int>(rows_.size())) pos_ = static_cast<int>(rows_.size());
    refreshCurrent();
}

// Reads the current row again from the file, so that the set shows what was
// written to it since it was opened.
void Recordset::refreshCurrent() {
    if (!updatable_ || !onRow()) return;
    if (refreshSql_.isEmpty()) {
        QStringList names;
        for (const Column& c : columns_) names << dialect::quoteIdentifier(c.origin);
        refreshSql_ = (QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM main.") +
                       dialect::quoteIdentifier(table_) + QStringLiteral(" WHERE rowid = ?1"))
                          .toUtf8();
    }
    Statement st;
    if (!prepareKept(session_, refreshSql_, st)) return;
    sqlite3_bind_int64(st.st, 1, rows_[pos_].key);
    if (sqlite3_step(st.st) != SQLITE_ROW) return;  // a row deleted by others keeps what was read
    Row& row = rows_[pos_];
    for (std::size_t i = 0; i < columns_.size(); ++i)
        row.values[i] = readColumn(st.st, static_cast<int>(i), columns_[i].kind);
}

}  // namespace

void registerClasses(machine::Machine& m) {
    m.service<Providers>();
    machine::Machine* machine = &m;
    m.classes().registerClass(QStringLiteral("ADODB.Connection"),
                              [machine] { return automation::make<Connection>(*machine); });
    Faults* faults = &m.service<Faults>();
    m.classes().registerClass(QStringLiteral("ADODB.Recordset"), [faults] { return automation::make<Recordset>(*faults); });
}

}  // namespace ado
