#pragma once
// How the database layer converts values between the language's Variants
// and the database engine's columns: a column's kind from its declared type,
// a column's value as a Variant, and a Variant as the value a column stores.
// For the layer's own sources.

#include "runtime/Variant.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace ado {

// How a column's values read and are stored, from its declared type.
enum class Kind { Any, Integer, Real, Text, Date };

Kind kindOf(const char* decl);

// Dates are stored as text, "yyyy-MM-dd HH:mm:ss": a plain date and time of
// day, with no zone. They are written and read field by field, never through
// the local time zone (which would also move a time that the local clock
// skips when summer time begins).
//
// A stored date and time (or a date alone, "yyyy-MM-dd") as an OLE date.
std::optional<double> readDateText(QStringView t);
// The stored text of an OLE date, again without the local time zone.
QByteArray dateText(double oleDate);

// Column `i` of the statement's current row.
vb::Variant readColumn(sqlite3_stmt* st, int i, Kind kind);

// A value converted for a column; raises kMultipleStep when the column
// cannot hold it.
struct Stored {
    enum { Null, Int, Real, Text, Blob } type = Null;
    sqlite3_int64 i = 0;
    double d = 0;
    QByteArray bytes;
};

Stored toStored(const vb::Variant& v, Kind kind);
// Binds a converted value to the statement's parameter `index` (1-based).
void bind(sqlite3_stmt* st, int index, const Stored& s);

}  // namespace ado
