#pragma once
// "ADODB.Connection": a connection string's provider, data source and
// password, the open database (a Session) its record sets share, and its
// transactions as nested save points. For the layer's own sources; other
// layers make connections through CreateObject.

#include "platform/ado/Ado.h"
#include "platform/ado/Statements.h"
#include "platform/automation/Automation.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace machine {
class Machine;
}

namespace ado {

class Connection : public automation::AutoObject<Connection> {
public:
    explicit Connection(machine::Machine& m) : machine_(m) {}

    static const automation::MemberTable<Connection>& members();

    static QString openText() { return QStringLiteral("No se permite realizar esta operación si el objeto está abierto."); }
    static QString closedText() { return QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."); }

    bool isOpen() const { return session_ && session_->db; }
    std::shared_ptr<Session> session() const { return session_; }

private:
    void requireOpen() const {
        if (!isOpen()) vb::raise(kObjectClosed, closedText());
    }
    void requireTransaction() const;
    // Each level is a save point of its own; releasing the outermost one
    // commits.
    static QByteArray savePoint(int level) { return "verandel_" + QByteArray::number(level); }
    void run(const QByteArray& sql);

    int beginTrans();
    void commitTrans();
    void rollbackTrans();

    void open();
    // Opens the file at `real` with `key` (a password, or a derived key in
    // the engine's form) into a new session and reads its format. SQLITE_OK,
    // SQLITE_NOTADB when the key does not read the file, or another failure.
    static int openWith(const QString& real, const QByteArray& key, std::shared_ptr<Session>& out, int* format);
    // Sets a journal mode; true when the database took it.
    static bool useJournal(sqlite3* db, const char* pragma, const char* mode);
    static QString withoutPassword(const QString& text);

    machine::Machine& machine_;
    QString connectionString_;
    std::shared_ptr<Session> session_;
};

}  // namespace ado
