#pragma once
// The open database that a connection and its record sets share, with the
// statements it keeps prepared for the next use of the same text, and the
// errors of the database engine as the layer raises them. For the layer's
// own sources.

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace machine {
class Disk;
}

namespace ado {

// The open database shared by a connection and its record sets.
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

// Raises the engine's last error on `db` with the number a caller of ADO
// sees (a missing table or column, a syntax error, any other failure).
[[noreturn]] void raiseEngineError(sqlite3* db, const QString& context = {});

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
bool prepareKept(const std::shared_ptr<Session>& session, const QByteArray& sql, Statement& out, bool keep = true);

// The same for a text of the program: its errors are raised, and a text with
// anything after its one statement is refused.
void prepareOrRaise(const std::shared_ptr<Session>& session, const QString& sql, Statement& out, bool keep = true);

}  // namespace ado
