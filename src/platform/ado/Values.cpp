#include "platform/ado/Values.h"

#include "platform/ado/Ado.h"
#include "runtime/Convert.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

namespace ado {

using vb::Variant;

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

namespace {

// A value as a date for a date column: a Date or a number as it is, a text
// through the language's date conversion.
double dateOf(const Variant& v) {
    if (v.type() == vb::VarType::Date) return v.number();
    if (v.isString()) return vb::toOleDate(vb::toDate(v));
    return vb::toDouble(v);
}

}  // namespace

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

}  // namespace ado
