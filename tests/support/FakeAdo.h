#pragma once
// A small stand-in for "ADODB.Recordset" that answers each SQL text from a
// table the test gives, so code that queries the exam database can be tested
// without a database. Fields are reached by name or by 0-based index, as
// record sets do; reading a field at EOF or BOF raises 3021.

#include "platform/automation/Automation.h"
#include "platform/machine/Machine.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace testing_support {

struct FakeTable {
    QStringList columns;
    std::vector<std::vector<vb::Variant>> rows;
};

struct FakeDatabase {
    // Answers by SQL text, compared exactly but for blanks at the
    // ends. A query with no answer raises 3709 when opened.
    QHash<QString, FakeTable> answers;
    // Queries that fail with the given error number when opened.
    QHash<QString, int> failures;
    // Every SQL text opened, in order.
    QStringList opened;
    // Rows added through AddNew/Update, by SQL text of their record set.
    QHash<QString, FakeTable> added;
    int openRecordsets = 0;

    void answer(const QString& sql, FakeTable table) { answers.insert(key(sql), std::move(table)); }
    void fail(const QString& sql, int number) { failures.insert(key(sql), number); }
    static QString key(const QString& sql) { return sql.trimmed(); }
};

// Registers "ADODB.Recordset" on the machine, answering from `db`.
void installFakeAdo(machine::Machine& m, std::shared_ptr<FakeDatabase> db);

}  // namespace testing_support
