// References that follow their cells when rows or columns move.
#include "platform/excel/FormulaReferences.h"

#include "platform/excel/FormulaSyntax.h"
#include "runtime/Error.h"

namespace excel {

std::optional<int> CellShift::moved(int index) const {
    if (count >= 0) return index >= at ? index + count : index;
    const int last = at - count - 1;
    if (index < at) return index;
    if (index > last) return index + count;
    return std::nullopt;
}

std::optional<Area> shiftedArea(const Area& area, const CellShift& shift) {
    Area a = area;
    if (shift.rows ? a.wholeColumns() : a.wholeRows()) return a;
    int& lo = shift.rows ? a.row1 : a.col1;
    int& hi = shift.rows ? a.row2 : a.col2;
    const int limit = shift.rows ? kMaxRows : kMaxColumns;
    if (shift.count > 0) {
        if (lo >= shift.at) lo += shift.count;
        if (hi >= shift.at) hi += shift.count;
        if (lo > limit) return std::nullopt;
        hi = std::min(hi, limit);
        return a;
    }
    const int last = shift.at - shift.count - 1;
    if (lo >= shift.at && hi <= last) return std::nullopt;
    // Ends inside the deleted band close up on what is left.
    const int newLo = lo < shift.at ? lo : (lo > last ? lo + shift.count : shift.at);
    const int newHi = hi < shift.at ? hi : (hi > last ? hi + shift.count : shift.at - 1);
    lo = newLo;
    hi = newHi;
    return a;
}

namespace {

QString part(bool absolute) { return absolute ? QStringLiteral("$") : QString(); }

// The reference text of an area in the shape of the original body.
QString renderBody(const QString& body, const Reference& ref, const Area& a) {
    if (ref.span == Reference::Span::Columns)
        return part(ref.absCol1) + columnLetters(a.col1) + u':' + part(ref.absCol2) + columnLetters(a.col2);
    if (ref.span == Reference::Span::Rows)
        return part(ref.absRow1) + QString::number(a.row1) + u':' + part(ref.absRow2) + QString::number(a.row2);
    QString text = cellAddress(a.row1, a.col1, ref.absRow1, ref.absCol1);
    if (body.contains(u':')) text += u':' + cellAddress(a.row2, a.col2, ref.absRow2, ref.absCol2);
    return text;
}

}  // namespace

QString shiftedFormula(const QString& english, const QString& ownSheet, const CellShift& shift) {
    std::vector<formula::Token> toks;
    try {
        toks = formula::tokenize(english, FormulaStyle::A1English, 1, 1);
    } catch (const vb::Error&) {
        return english;
    }
    bool changed = false;
    for (auto& t : toks) {
        if (t.type != formula::Tok::Ref) continue;
        const auto ref = parseReference(t.text);
        if (!ref) continue;
        const QString sheet = ref->sheet.isEmpty() ? ownSheet : ref->sheet;
        if (sheet.compare(shift.sheet, Qt::CaseInsensitive) != 0) continue;
        const int bang = t.text.lastIndexOf(u'!');
        const QString prefix = bang >= 0 ? t.text.left(bang + 1) : QString();
        const QString body = t.text.mid(bang + 1);
        const auto area = shiftedArea(ref->area, shift);
        changed = true;
        if (!area) {
            t.type = formula::Tok::Error;
            t.text = QStringLiteral("#REF!");
            continue;
        }
        t.text = prefix + renderBody(body, *ref, *area);
    }
    return changed ? formula::render(toks) : english;
}

}  // namespace excel
