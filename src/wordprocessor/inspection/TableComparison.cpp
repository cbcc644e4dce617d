/*
 * Reads a table of the active document through the automation Variant, and keeps or compares its
 * cell texts in a CapturedTable indexed (cell, row) from 1. CapturaTabla fills a capture.
 * EsLaTablaOriginal and EstaOrdenada run the same comparison against one of the two captures in
 * WordState, so a capture must be made before it is compared.
 */
#include "wordprocessor/inspection/TableComparison.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace wordprocessor {

using vb::Variant;

namespace {

// The highest row or cell index the kept tables have room for.
constexpr int kLastKept = 10;

Variant tableOf(const Variant& app, std::int16_t nTabla) {
    return app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), nTabla);
}

QString cellText(const Variant& table, int row, int cell) {
    return vb::toText(table.call(QStringLiteral("Rows"), row).call(QStringLiteral("Cells"), cell).get(QStringLiteral("Range")).get(QStringLiteral("Text")));
}

// Both indexes are checked against 10 only from above. Every caller's loop starts at 1, so entry 0
// of either dimension is never read.
const QString& kept(const CapturedTable& t, int cell, int row) {
    if (cell > kLastKept || row > kLastKept) vb::raise(vb::kSubscriptOutOfRange);
    return t[std::size_t(cell)][std::size_t(row)];
}

// Compares the table with a kept one; every error ends it with the answer
// reached.
bool sameAs(const Variant& app, std::int16_t nTabla, const CapturedTable& t) {
    bool answer = false;
    try {
        const Variant table = tableOf(app, nTabla);
        const int rows = vb::toLong(table.get(QStringLiteral("Rows")).get(QStringLiteral("Count")));
        for (int r = 1; r <= rows; ++r) {
            // Each row runs to the table's column count, not to its own cell count, so a row with
            // fewer cells raises on its first missing cell.
            const int cells = vb::toLong(table.get(QStringLiteral("Columns")).get(QStringLiteral("Count")));
            for (int c = 1; c <= cells; ++c) {
                if (vb::ucase(cellText(table, r, c)) != vb::ucase(kept(t, c, r))) return false;
                answer = true;
            }
        }
    } catch (const vb::Error&) {
    }
    return answer;
}

}  // namespace

void CapturaTabla(const Variant& app, std::int16_t nTabla, CapturedTable& into) {
    const Variant table = tableOf(app, nTabla);
    const int rows = vb::toLong(table.get(QStringLiteral("Rows")).get(QStringLiteral("Count")));
    for (int r = 1; r <= rows; ++r) {
        const int cells = vb::toLong(table.get(QStringLiteral("Columns")).get(QStringLiteral("Count")));
        for (int c = 1; c <= cells; ++c) {
            const QString text = cellText(table, r, c);
            // The cell text is read before the bound is checked. When the eleventh row or cell
            // raises, the cells already stored stay in `into`.
            if (c > kLastKept || r > kLastKept) vb::raise(vb::kSubscriptOutOfRange);
            into[std::size_t(c)][std::size_t(r)] = text;
        }
    }
}

bool EsLaTablaOriginal(const Variant& app, const WordState& w, std::int16_t nTabla) { return sameAs(app, nTabla, w.TablaOriginal); }

bool EstaOrdenada(const Variant& app, const WordState& w, std::int16_t nTabla) { return sameAs(app, nTabla, w.TablaOrdenada); }

}  // namespace wordprocessor
