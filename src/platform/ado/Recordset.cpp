/*
 * Record sets over a connection's database. Opening one prepares its query and takes the column
 * names and kinds. When the lock type allows writing and every column comes from one table of the
 * main database, it also prepares a second text that selects each row's id. Such an updatable set
 * reads its rows only when first needed, and meanwhile stays on a process-wide list of unread
 * sets; before any set writes, settleUnread reads the other unread sets of the same file. Field
 * and Fields hold the set by shared pointer and go through its fieldIndex, value and assign.
 * Existing rows are written one value per UPDATE as each value is assigned, while a new row is
 * gathered between AddNew and Update and written in one INSERT; the current row is read back from
 * the file after each write or move.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/SqlDialect.h"
#include "platform/machine/Disk.h"
#include "runtime/Convert.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace ado {

using automation::MemberTable;
using vb::Args;
using vb::Variant;

namespace {

// The position of the query's own FROM (outside brackets, quotes and
// parentheses), or -1.
int topLevelFrom(const QString& sql) {
    // Quote and bracket characters set `quote` to the character that ends them, and nothing counts
    // until it appears. A doubled quote such as 'it''s' closes and reopens, so it stays inside.
    // For `SELECT a, (SELECT b FROM u) FROM t` the inner FROM is at depth 1 and is skipped, so the
    // result is the position of the second one.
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

// The sets whose rows are not read yet, in every connection of the process
// (never destroyed: a set may outlive the end of main()).
std::vector<Recordset*>& unreadSets() {
    static auto* sets = new std::vector<Recordset*>;
    return *sets;
}

// A field of a record set: its name and the value in the current row.
class Field : public automation::AutoObject<Field> {
public:
    // Holding the set by shared pointer keeps it alive for as long as the field is. The index is
    // fixed when the field is looked up, and each read or write goes to the set's current row.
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
    // Each lookup makes a new Field; fieldIndex raises for an unknown name or for an ordinal
    // outside 0 to Count-1.
    Variant item(const Variant& key) {
        return automation::make<Field>(rs_, rs_->fieldIndex(key));
    }

private:
    std::shared_ptr<Recordset> rs_;
};

}  // namespace

// Two sets count as on one database when they share the connection handle, or when both handles
// name the same non-empty main file. A handle whose main file has no name therefore matches only
// by its own handle.
void settleUnread(sqlite3* db, const Recordset* except) {
    if (unreadSets().empty() || !db) return;
    const char* file = sqlite3_db_filename(db, "main");
    // Copied: reading a set's rows takes it off the list.
    const std::vector<Recordset*> sets = unreadSets();
    // The write has not happened yet, so each set read here holds the rows as they stand before
    // it.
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
                // Update(Fields, Values) with one field and one value assigns it first; with no
                // arguments, only the pending new row, if any, is written.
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
                      // With no argument, the collection is returned after checking that the set
                      // is open. With one, as in Fields("Name") or Fields(0), the field is looked
                      // up at once, so an unknown key raises here.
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
    // A nonzero failure that faults_ reports for this text is raised before the connection is even
    // checked.
    if (const int failure = faults_.failureOf(sql)) vb::raise(failure);
    auto* connection = automation::as<Connection>(a.at(1, QStringLiteral("ActiveConnection")));
    if (!connection || !connection->isOpen())
        vb::raise(kConnectionUnusable, QStringLiteral("No se puede usar la conexión para realizar esta operación. Está "
                                                      "cerrada o no es válida en este contexto."));
    const Variant lock = a.at(3, QStringLiteral("LockType"));
    // A missing or Null LockType counts as 1, which is read-only; only 2, 3 and 4 let the set
    // write.
    const int lockType = (lock.isEmpty() || lock.isNull()) ? 1 : vb::toLong(lock);
    const bool writable = lockType >= 2 && lockType <= 4;

    auto session = connection->session();
    sqlite3* db = session->db;
    // The dialect may rewrite the text; from here on `text`, not `sql`, is what the engine runs
    // and what the key column is added to.
    const QString text = dialect::prepare(db, sql);
    // The crosstab is made afresh for each use, with columns that follow the
    // rows: its statements are not kept.
    const bool keep = !dialect::namesCrosstab(text);

    Statement plain;
    prepareOrRaise(session, text, plain, keep);
    const int n = sqlite3_column_count(plain.st);
    // A statement without result columns, such as an INSERT, is only prepared and never stepped,
    // so refusing it runs nothing.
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
        // A column that is an expression, or that comes from an attached database other than main,
        // gets no origin. It makes the set read-only, and assign refuses to write it.
        if (!t || !o || !d || qstrcmp(d, "main") != 0) {
            oneTable = false;
            continue;
        }
        columns[i].origin = QString::fromUtf8(o);
        const QString thisTable = QString::fromUtf8(t);
        // Table names compare without letter case, so columns of `t` and `T` still count as one
        // table.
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
        // Example: `SELECT Name, Age FROM Pupils WHERE Age > 9` becomes `SELECT Name, Age ,
        // <quoted Pupils>.rowid FROM Pupils WHERE Age > 9`. A FROM at position 0 would leave no
        // selected columns to follow. The count check makes sure the rewritten text gives exactly
        // one more column: the row id at index n, which readRows reads.
        const int from = topLevelFrom(text);
        if (from > 0) {
            const QString withKey = text.left(from) + QStringLiteral(", ") + dialect::quoteIdentifier(table) +
                                    QStringLiteral(".rowid ") + text.mid(from);
            if (prepareKept(session, withKey.toUtf8(), keyed, keep) && sqlite3_column_count(keyed.st) == n + 1)
                updatable = true;
        }
    }

    // State is set only now, after every check that can raise, so a failed Open leaves the set
    // closed as it was.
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
    // A read-only set reads all its rows at once. If that fails, everything set above is undone
    // and the set stays closed.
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
    // The statement is taken off the set and off the unread list before stepping, so a later call
    // finds nothing to read unless the failure path below puts it back.
    const std::unique_ptr<Statement> statement = std::move(unread_);
    forgetUnread();
    sqlite3_stmt* st = statement->st;
    const int n = static_cast<int>(columns_.size());
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row row;
        if (updatable_) {
            // The row id is the extra column n that open appended to the keyed text.
            row.key = sqlite3_column_int64(st, n);
            // A row this set added itself comes after the rows it found.
            if (std::find(added_.begin(), added_.end(), row.key) != added_.end()) continue;
        }
        row.values.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) row.values.push_back(readColumn(st, i, columns_[static_cast<std::size_t>(i)].kind));
        rows.push_back(std::move(row));
    }
    // The rows gathered so far are dropped: the set keeps no partial read.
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
    // Rows added through this set before its first read go after the rows found, with Null values
    // until refreshCurrent reads one as it becomes current.
    const int found = static_cast<int>(rows.size());
    for (sqlite3_int64 key : added_) {
        Row row;
        row.key = key;
        row.values.assign(columns_.size(), Variant::null());
        rows.push_back(std::move(row));
    }
    rows_ = std::move(rows);
    added_.clear();
    // A current added row stays current. For example, with 5 rows found and currentAdded_ 1 (the
    // second added row), pos_ becomes 6.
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
    // An error from writing the pending row is held until the set is fully closed and then thrown,
    // so the set ends up closed either way.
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

// A string matches a column name in any letter case, and a number is a 0-based ordinal. Anything
// else, such as Null, raises like a missing item.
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
    // While a row is being added, no rows are read, and a field not assigned yet reads as Null.
    if (adding_) return pending_[i] ? *pending_[i] : Variant::null();
    readRows();
    if (!onRow()) noCurrent();
    return rows_[pos_].values[i];
}

void Recordset::assign(int i, const Variant& v) {
    checkIndex(i);
    requireUpdatable();
    const Column& c = columns_[i];
    // A column with no origin, such as an expression, cannot be written, and raises ADO's
    // multiple-step error instead.
    if (c.origin.isEmpty())
        vb::raise(kMultipleStep, QStringLiteral("Error de varios pasos. Compruebe los valores de estado."));
    const Stored stored = toStored(v, c.kind);  // raises before anything changes
    // A new row's values are only collected here; Update converts them again and writes them.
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
    // The row id picks the row. `IS NOT` also sees a change to or from Null, which `<>` would not.
    prepareOrRaise(session_,
                   QStringLiteral("UPDATE main.") + dialect::quoteIdentifier(table_) + QStringLiteral(" SET ") + column +
                       QStringLiteral(" = ?1 WHERE rowid = ?2 AND ") + column + QStringLiteral(" IS NOT ?1 COLLATE BINARY"),
                   st);
    bind(st.st, 1, stored);
    sqlite3_bind_int64(st.st, 2, rows_[pos_].key);
    if (sqlite3_step(st.st) != SQLITE_DONE) raiseEngineError(db);
    // Reading the row back shows the value as the table stored it, not as the script passed it.
    refreshCurrent();
}

void Recordset::addNew() {
    requireOpen();
    requireUpdatable();
    commitPending();
    adding_ = true;
    // There is one slot per column, and nullopt marks a column not assigned. The INSERT leaves
    // such a column out, so it takes the table's default.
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
    // With nothing assigned, the row takes every column's default.
    sql += names.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                           : QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                 marks.join(QLatin1Char(',')) + QLatin1Char(')');
    Statement st;
    prepareOrRaise(session_, sql, st);
    for (std::size_t i = 0; i < values.size(); ++i) bind(st.st, static_cast<int>(i) + 1, values[i]);
    // The checks and the settling of other sets come after preparing and binding, so a bad value
    // or bad text raises before any other set is read.
    beforeWrite();
    if (sqlite3_step(st.st) != SQLITE_DONE) raiseEngineError(db);
    // Only a row that reached the file leaves adding mode; after a failed step, its values stay
    // pending for another Update or a CancelUpdate.
    adding_ = false;
    pending_.clear();
    // The new row is known by the engine's last inserted row id on this connection.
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

void Recordset::beforeWrite() {
    // A transaction level above 0 while the engine is back in autocommit means the engine has
    // already rolled the transaction back. A write now would land outside any transaction, so it
    // is refused.
    if (session_->transactions > 0 && sqlite3_get_autocommit(session_->db))
        vb::raise(kUnspecified, QStringLiteral("La transacción se anuló después de un error: el cambio no se "
                                               "guardó."));
    settleUnread(session_->db, this);
    // The database file is synced once per session, before its first write. Only a result of 0
    // marks it done, so a failed sync is tried again at the next write.
    if (!session_->fileOnDisk && session_->disk) session_->fileOnDisk = session_->disk->syncData(session_->file) == 0;
}

void Recordset::moveTo(int pos) {
    pos_ = pos;
    // Positions are clamped to -1 (before the first row) through size() (after the last). For
    // example, with 3 rows, moveTo(7) gives 3 and moveTo(-4) gives -1.
    if (pos_ < -1) pos_ = -1;
    if (pos_ > static_cast<int>(rows_.size())) pos_ = static_cast<int>(rows_.size());
    refreshCurrent();
}

// Reads the current row again from the file, so that the set shows what was
// written to it since it was opened.
void Recordset::refreshCurrent() {
    if (!updatable_ || !onRow()) return;
    // The SELECT is built once per open set, and open and close clear it. It lists every column's
    // origin, which an updatable set always has.
    if (refreshSql_.isEmpty()) {
        QStringList names;
        for (const Column& c : columns_) names << dialect::quoteIdentifier(c.origin);
        refreshSql_ = (QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM main.") +
                       dialect::quoteIdentifier(table_) + QStringLiteral(" WHERE rowid = ?1"))
                          .toUtf8();
    }
    Statement st;
    // If the statement cannot be prepared, the row keeps what was read.
    if (!prepareKept(session_, refreshSql_, st)) return;
    sqlite3_bind_int64(st.st, 1, rows_[pos_].key);
    if (sqlite3_step(st.st) != SQLITE_ROW) return;  // a row deleted by others keeps what was read
    Row& row = rows_[pos_];
    for (std::size_t i = 0; i < columns_.size(); ++i)
        row.values[i] = readColumn(st.st, static_cast<int>(i), columns_[i].kind);
}

}  // namespace ado
