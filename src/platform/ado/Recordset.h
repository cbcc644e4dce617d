#pragma once
// "ADODB.Recordset": the rows a text finds when the set is opened (a keyset),
// read at once or, for an updatable set, when first needed; the current row,
// its fields and the writes to it. For the layer's own sources; other layers
// make record sets through CreateObject.

#include "platform/ado/Ado.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Statements.h"
#include "platform/ado/Values.h"
#include "platform/automation/Automation.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace ado {

class Recordset;
// Reads the rows of every set not read yet on the database file of `db`,
// through any connection, except `except` (see Recordset).
void settleUnread(sqlite3* db, const Recordset* except);

struct Column {
    QString name;    // as the query names it
    QString origin;  // the table column it comes from ("" for computed ones)
    Kind kind = Kind::Any;
};

struct Row {
    sqlite3_int64 key = 0;
    std::vector<vb::Variant> values;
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
    static const automation::MemberTable<Recordset>& members();

    bool isOpen() const { return open_ && session_ && session_->db; }
    sqlite3* database() const { return session_ ? session_->db : nullptr; }
    // Reads the rows if they are not read yet.
    void readRows();

    void open(const vb::Args& a);
    void close();
    int fieldIndex(const vb::Variant& key) const;
    int fieldCount() const {
        requireOpen();
        return static_cast<int>(columns_.size());
    }
    QString fieldName(int i) const {
        checkIndex(i);
        return columns_[i].name;
    }
    vb::Variant value(int i);
    void assign(int i, const vb::Variant& v);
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
    // The first write of a session also forces the file's data onto the
    // disk: it was written without waiting for the disk (from the
    // resources), and a change committed to the log must not rest on pages
    // that a power cut could still take away. Its folder entry is not forced
    // here: the database engine forces the folder of the log (or journal) it
    // makes at that log's first sync, before the first commit counts, and
    // that is the file's folder too (a second sync of it would add nothing).
    //
    // A change made while the connection's transaction is open, which the
    // database engine has already undone (after a full disk or a failed
    // write), is refused: on its own it would be committed at once, apart
    // from the rest of its transaction.
    void beforeWrite();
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
    std::vector<std::optional<vb::Variant>> pending_;
    // Rows not read yet: the prepared text that finds them, the rows this set
    // added meanwhile (their keys, in order) and which of them is current
    // (-1: none; the set then stands where it was opened, on its first row).
    std::unique_ptr<Statement> unread_;
    std::vector<sqlite3_int64> added_;
    int currentAdded_ = -1;
    QByteArray refreshSql_;  // the text that reads the current row again
};

}  // namespace ado
