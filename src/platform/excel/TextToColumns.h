#pragma once
// Range.TextToColumns: the texts of one column split at delimiters (tab,
// semicolon, comma, space and another character) into the columns from the
// destination on. Fields within the text qualifier (a double quote unless
// told otherwise) keep their delimiters; consecutive delimiters may count as
// one. Each field becomes a value as typed into a cell ("8500" a number),
// unless FieldInfo makes its column text (2) or skips it (9). Only delimited
// text is split (DataType 1).

#include "platform/excel/ExcelObject.h"

#include <QString>
#include <QStringList>

namespace excel {

class Range;

struct TextSplit {
    QString delimiters;          // the characters that end a field
    QChar qualifier = u'"';      // none when null
    bool consecutiveAsOne = false;
};

// The fields of one text.
QStringList splitFields(const QString& text, const TextSplit& how);

void addTextToColumnsMembers(automation::MemberTable<Range>& table);

}  // namespace excel
