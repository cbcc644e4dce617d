/*
 * Implements Range.TextToColumns: each non-empty cell of one source column is split by splitFields
 * and its fields are written left to right into the row at the same offset from the destination's
 * top-left cell. The arguments first build a TextSplit and a FieldInfo map from field number to
 * column kind. All rows are split before any write, and the whole target block is checked for
 * writability first.
 */
#include "platform/excel/TextToColumns.h"

#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <algorithm>
#include <map>

namespace excel {

using automation::MemberTable;

namespace {

constexpr int kDelimited = 1;
constexpr int kQualifierDouble = 1;
constexpr int kQualifierSingle = 2;
constexpr int kGeneralColumn = 1;
constexpr int kTextColumn = 2;
constexpr int kSkipColumn = 9;

[[noreturn]] void refuseSplit(const QString& why = QStringLiteral("Error en el método TextToColumns de la clase Range.")) {
    refuse(why);
}

// FieldInfo: Array(Array(column, type), …), columns counted from 1.
std::map<int, int> columnTypes(const Variant& info) {
    // A later pair for the same column replaces an earlier one; an empty map makes every field
    // general.
    std::map<int, int> types;
    if (info.isEmpty()) return types;
    if (!info.isArray()) vb::raise(vb::kTypeMismatch);
    for (const Variant& pair : info.array().elements()) {
        if (!pair.isArray() || pair.array().size() != 2) vb::raise(vb::kTypeMismatch);
        const auto& e = pair.array().elements();
        types[vb::toLong(e[0])] = vb::toLong(e[1]);
    }
    return types;
}

}  // namespace

// One pass toggles quoted at each qualifier and ends a field at each delimiter outside quotes.
// With comma and double quote, 'a,"b,c",d' gives a, b,c and d; with consecutiveAsOne, "a,,b" gives
// a and b instead of a, empty, b, though a leading delimiter still gives an empty first field.
QStringList splitFields(const QString& text, const TextSplit& how) {
    QStringList fields;
    QString current;
    bool quoted = false;
    bool lastWasDelimiter = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!how.qualifier.isNull() && c == how.qualifier) {
            // A doubled qualifier inside a quoted field is the character itself.
            if (quoted && i + 1 < text.size() && text[i + 1] == how.qualifier) {
                current += c;
                ++i;
            } else {
                quoted = !quoted;
            }
            lastWasDelimiter = false;
            continue;
        }
        if (!quoted && how.delimiters.contains(c)) {
            if (!(how.consecutiveAsOne && lastWasDelimiter)) fields << current;
            current.clear();
            lastWasDelimiter = true;
            continue;
        }
        current += c;
        lastWasDelimiter = false;
    }
    // "a," gives a and an empty field, but only a with consecutiveAsOne; empty text gives one
    // empty field.
    if (!(how.consecutiveAsOne && lastWasDelimiter && current.isEmpty())) fields << current;
    return fields;
}

void addTextToColumnsMembers(MemberTable<Range>& t) {
    // TextToColumns(Destination, DataType, TextQualifier, ConsecutiveDelimiter,
    // Tab, Semicolon, Comma, Space, Other, OtherChar, FieldInfo, …).
    t.change(QStringLiteral("TextToColumns"), [](Range& r, const Args& a) {
        Worksheet& source = *r.sheet;
        if (r.area.columns() != 1) refuseSplit(QStringLiteral("Solo se puede convertir una columna a la vez."));
        Area rows = r.area;
        // A whole-column source is cut to the used area's last row, but never above the first
        // selected row.
        if (rows.row2 == kMaxRows) rows.row2 = std::max(rows.row1, source.usedArea().row2);
        std::shared_ptr<Worksheet> target = r.sheet;
        int row0 = rows.row1, col0 = rows.col1;
        // Only the destination's top-left cell counts; without one, fields overwrite the source
        // column from its first cell.
        if (a.has(0, QStringLiteral("Destination"))) {
            auto* dest = automation::as<Range>(a.at(0, QStringLiteral("Destination")));
            if (!dest) vb::raise(vb::kTypeMismatch);
            target = dest->sheet;
            row0 = dest->area.row1;
            col0 = dest->area.col1;
        }
        if (longArg(a, 1, QStringLiteral("DataType"), kDelimited) != kDelimited)
            refuseSplit(QStringLiteral("Solo se separa texto delimitado."));
        TextSplit how;
        switch (longArg(a, 2, QStringLiteral("TextQualifier"), kQualifierDouble)) {
        case kQualifierDouble: how.qualifier = u'"'; break;
        case kQualifierSingle: how.qualifier = u'\''; break;
        default: how.qualifier = QChar(); break;
        }
        how.consecutiveAsOne = boolArg(a, 3, QStringLiteral("ConsecutiveDelimiter"));
        if (boolArg(a, 4, QStringLiteral("Tab"))) how.delimiters += u'\t';
        if (boolArg(a, 5, QStringLiteral("Semicolon"))) how.delimiters += u';';
        if (boolArg(a, 6, QStringLiteral("Comma"))) how.delimiters += u',';
        if (boolArg(a, 7, QStringLiteral("Space"))) how.delimiters += u' ';
        if (boolArg(a, 8, QStringLiteral("Other"))) {
            const QString other = textArg(a, 9, QStringLiteral("OtherChar"));
            if (other.isEmpty()) refuseSplit();
            how.delimiters += other.at(0);
        }
        const std::map<int, int> types = columnTypes(a.at(10, QStringLiteral("FieldInfo")));

        // Every text is split before anything is written: the destination may
        // be the source column itself.
        std::vector<std::pair<int, QStringList>> split;
        // Skipped empty cells keep their offset, so output rows stay aligned with source rows.
        for (int row = rows.row1; row <= rows.row2; ++row) {
            const Variant v = source.value(row, rows.col1);
            if (v.isEmpty()) continue;
            split.emplace_back(row - rows.row1, splitFields(vb::toText(v), how));
        }
        int widest = 0;
        for (const auto& entry : split) widest = std::max(widest, int(entry.second.size()));
        // The writability check spans at least one column even when nothing was split.
        if (col0 + widest - 1 > kMaxColumns || row0 + rows.rows() - 1 > kMaxRows) refuseSplit();
        checkCellsWritable(*target, {row0, col0, row0 + rows.rows() - 1, col0 + std::max(widest, 1) - 1});
        for (const auto& [offset, fields] : split) {
            int col = col0;
            for (int k = 0; k < fields.size(); ++k) {
                const auto type = types.find(k + 1);
                const int kind = type == types.end() ? kGeneralColumn : type->second;
                // Skipped fields don't advance col: with field 2 skipped, fields 1 and 3 fill the
                // first two columns.
                if (kind == kSkipColumn) continue;
                const QString& field = fields[k];
                const int row = row0 + offset;
                if (kind == kTextColumn) {
                    Cell& cell = target->cells.at(row, col);
                    cell.formula.clear();
                    cell.constant = field.isEmpty() ? Variant() : Variant(field);
                    // Text columns keep the field verbatim under the "@" format; an empty field
                    // clears the cell.
                    cell.format.numberFormat = QStringLiteral("@");
                } else if (const auto number = vb::parseNumber(field.trimmed()); number && !field.trimmed().isEmpty()) {
                    target->setValue(row, col, Variant(*number));
                } else {
                    // A text is kept as it is ("=x" stays text, not a formula).
                    Cell& cell = target->cells.at(row, col);
                    cell.formula.clear();
                    cell.constant = field.isEmpty() ? Variant() : Variant(field);
                }
                ++col;
            }
        }
        target->cells.compact();
        // The destination may lie in another workbook than the source's.
        markChanged(target->book);
        return Variant(true);
    });
}

}  // namespace excel
