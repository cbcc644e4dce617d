#include "FakeAdo.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"

namespace testing_support {

namespace {

using automation::Args;
using vb::Variant;

constexpr int kNoCurrentRecord = 3021;
constexpr int kClosed = 3704;
constexpr int kNotFound = 3265;

class FakeRecordset;

class FakeField : public automation::AutoObject<FakeField> {
public:
    FakeField(std::shared_ptr<FakeRecordset> rs, int column) : rs_(std::move(rs)), column_(column) {}
    static const automation::MemberTable<FakeField>& members();
    std::shared_ptr<FakeRecordset> rs_;
    int column_;
};

class FakeFields : public automation::AutoObject<FakeFields> {
public:
    explicit FakeFields(std::shared_ptr<FakeRecordset> rs) : rs_(std::move(rs)) {}
    static const automation::MemberTable<FakeFields>& members();
    std::shared_ptr<FakeRecordset> rs_;
};

class FakeRecordset : public automation::AutoObject<FakeRecordset> {
public:
    explicit FakeRecordset(std::shared_ptr<FakeDatabase> db) : db_(std::move(db)) {}
    ~FakeRecordset() override {
        if (open_) --db_->openRecordsets;
    }
    static const automation::MemberTable<FakeRecordset>& members();

    void requireOpen() const {
        if (!open_) vb::raise(kClosed);
    }
    bool eof() const { requireOpen(); return pos_ >= int(table_.rows.size()); }
    bool bof() const { requireOpen(); return pos_ < 0 || table_.rows.empty(); }
    std::vector<Variant>& current() {
        requireOpen();
        if (adding_) return newRow_;
        if (pos_ < 0 || pos_ >= int(table_.rows.size())) vb::raise(kNoCurrentRecord);
        return table_.rows[pos_];
    }
    int column(const Variant& key) const {
        if (key.isString()) {
            for (int i = 0; i < table_.columns.size(); ++i)
                if (table_.columns[i].compare(key.string(), Qt::CaseInsensitive) == 0) return i;
            vb::raise(kNotFound);
        }
        const int i = vb::toLong(key);
        if (i < 0 || i >= table_.columns.size()) vb::raise(kNotFound);
        return i;
    }
    std::shared_ptr<FakeRecordset> self() { return std::static_pointer_cast<FakeRecordset>(shared_from_this()); }

    std::shared_ptr<FakeDatabase> db_;
    QString sql_;
    FakeTable table_;
    int pos_ = 0;
    bool open_ = false;
    bool adding_ = false;
    std::vector<Variant> newRow_;
};

const automation::MemberTable<FakeField>& FakeField::members() {
    static const auto table = automation::MemberTable<FakeField>(QStringLiteral("Field"))
        .prop(QStringLiteral("Name"), [](FakeField& f, const Args&) { return Variant(f.rs_->table_.columns[f.column_]); })
        .prop(QStringLiteral("Value"),
              [](FakeField& f, const Args&) { return f.rs_->current()[f.column_]; },
              [](FakeField& f, const Args&, const Variant& v) { f.rs_->current()[f.column_] = v; })
        .defaultMember(QStringLiteral("Value"));
    return table;
}

const automation::MemberTable<FakeFields>& FakeFields::members() {
    static const auto table = automation::MemberTable<FakeFields>(QStringLiteral("Fields"))
        .prop(QStringLiteral("Count"), [](FakeFields& f, const Args&) { return Variant(int(f.rs_->table_.columns.size())); })
        .method(QStringLiteral("Item"), [](FakeFields& f, const Args& a) {
            return automation::make<FakeField>(f.rs_, f.rs_->column(a.at(0)));
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

const automation::MemberTable<FakeRecordset>& FakeRecordset::members() {
    static const auto table =
        automation::MemberTable<FakeRecordset>(QStringLiteral("Recordset"))
            .method(QStringLiteral("Open"),
                    [](FakeRecordset& r, const Args& a) {
                        const QString sql = vb::toText(a.at(0));
                        r.db_->opened << sql;
                        const QString key = FakeDatabase::key(sql);
                        if (r.db_->failures.contains(key)) vb::raise(r.db_->failures.value(key));
                        if (!r.db_->answers.contains(key)) vb::raise(3709, QStringLiteral("no answer for ") + sql);
                        r.sql_ = sql;
                        r.table_ = r.db_->answers.value(key);
                        r.pos_ = 0;
                        if (!r.open_) ++r.db_->openRecordsets;
                        r.open_ = true;
                        return Variant();
                    })
            .prop(QStringLiteral("EOF"), [](FakeRecordset& r, const Args&) { return Variant(r.eof()); })
            .prop(QStringLiteral("BOF"), [](FakeRecordset& r, const Args&) { return Variant(r.bof()); })
            .prop(QStringLiteral("State"), [](FakeRecordset& r, const Args&) { return Variant(r.open_ ? 1 : 0); })
            .prop(QStringLiteral("RecordCount"),
                  [](FakeRecordset& r, const Args&) { r.requireOpen(); return Variant(int(r.table_.rows.size())); })
            .method(QStringLiteral("MoveFirst"),
                    [](FakeRecordset& r, const Args&) {
                        r.requireOpen();
                        if (r.table_.rows.empty()) vb::raise(kNoCurrentRecord);
                        r.pos_ = 0;
                        return Variant();
                    })
            .method(QStringLiteral("MoveLast"),
                    [](FakeRecordset& r, const Args&) {
                        r.requireOpen();
                        if (r.table_.rows.empty()) vb::raise(kNoCurrentRecord);
                        r.pos_ = int(r.table_.rows.size()) - 1;
                        return Variant();
                    })
            .method(QStringLiteral("MoveNext"),
                    [](FakeRecordset& r, const Args&) {
                        if (r.eof()) vb::raise(kNoCurrentRecord);
                        ++r.pos_;
                        return Variant();
                    })
            .method(QStringLiteral("MovePrevious"),
                    [](FakeRecordset& r, const Args&) {
                        r.requireOpen();
                        if (r.pos_ < 0) vb::raise(kNoCurrentRecord);
                        --r.pos_;
                        return Variant();
                    })
            .prop(QStringLiteral("Fields"),
                  [](FakeRecordset& r, const Args& a) {
                      Variant fields = automation::make<FakeFields>(r.self());
                      if (a.size() > 0) return fields.get(QStringLiteral("Item"), a.at(0));
                      return fields;
                  })
            .method(QStringLiteral("AddNew"),
                    [](FakeRecordset& r, const Args&) {
                        r.requireOpen();
                        r.adding_ = true;
                        r.newRow_.assign(r.table_.columns.size(), Variant::null());
                        return Variant();
                    })
            .method(QStringLiteral("Update"),
                    [](FakeRecordset& r, const Args&) {
                        r.requireOpen();
                        if (r.adding_) {
                            FakeTable& t = r.db_->added[FakeDatabase::key(r.sql_)];
                            t.columns = r.table_.columns;
                            t.rows.push_back(r.newRow_);
                            r.table_.rows.push_back(r.newRow_);
                            r.adding_ = false;
                        }
                        return Variant();
                    })
            .method(QStringLiteral("Close"),
                    [](FakeRecordset& r, const Args&) {
                        r.requireOpen();
                        r.open_ = false;
                        --r.db_->openRecordsets;
                        return Variant();
                    })
            .defaultMember(QStringLiteral("Fields"));
    return table;
}

}  // namespace

void installFakeAdo(machine::Machine& m, std::shared_ptr<FakeDatabase> db) {
    m.classes().registerClass(QStringLiteral("ADODB.Recordset"), [db] { return automation::make<FakeRecordset>(db); });
}

}  // namespace testing_support
