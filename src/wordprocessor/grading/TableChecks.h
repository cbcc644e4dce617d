#pragma once
// What the table items read alike: the count of the document's tables
// checked against the count of the item's starting document, with the
// sentences the items give when it differs.

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

// The sentences of a table count that differs from the expected one.
struct TableCountTexts {
    QString none;              // no table at all
    QString added;             // more tables; %1 the tables added, or the count
    QString deleted;           // fewer tables (not none); %1 the tables deleted
    bool countsAdded = true;   // %1 of `added` is the tables added (else the count)
};

// Items 53 and 56: one table expected.
TableCountTexts oneTableTexts(const QString& none);
// Items 114, 121, 123 and 126: the eight tables of their document.
TableCountTexts eightTablesTexts();

// Whether the active document holds `expected` tables; otherwise sub-item 1
// fails with the sentence that says how the count differs.
bool hasTables(WordGrading& g, int expected, const TableCountTexts& texts);

}  // namespace wordprocessor
