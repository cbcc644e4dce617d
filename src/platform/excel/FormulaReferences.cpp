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

// The token of a reference that lost its cells.
void lose(formula::Token& t) {
    t.type = formula::Tok::Error;
    t.text = QStringLiteral("#REF!");
}

bool sameSheet(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A formula's references rewritten one by one: `rewrite` is given each
// reference token (its text split at "!" into the sheet prefix and the
// body) and its parsed form, and returns whether it changed the token. A
// text that is no formula, or whose references did not change, comes back
// as it is.
QString withReferences(const QString& english,
                       const std::function<bool(formula::Token&, const QString& prefix, const QString& body, const Reference&)>& rewrite) {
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
        const int bang = t.text.lastIndexOf(u'!');
        const QString prefix = t.text.left(bang + 1), body = t.text.mid(bang + 1);
        if (rewrite(t, prefix, body, *ref)) changed = true;
    }
    return changed ? formula::render(toks) : english;
}

}  // namespace

QString movedFormula(const QString& english, int fromRow, int fromCol, int toRow, int toCol) {
    const int dr = toRow - fromRow, dc = toCol - fromCol;
    if (dr == 0 && dc == 0) return english;
    const QString moved = withReferences(english, [&](formula::Token& t, const QString& prefix, const QString& body, const Reference& ref) {
        // Each end moves on its own: "$C:D" moved two columns left is "B:$C".
        Area a = ref.area;
        const bool rows = ref.span != Reference::Span::Columns, columns = ref.span != Reference::Span::Rows;
        if (rows && !ref.absRow1) a.row1 += dr;
        if (rows && !ref.absRow2) a.row2 += dr;
        if (columns && !ref.absCol1) a.col1 += dc;
        if (columns && !ref.absCol2) a.col2 += dc;
        if (a.row1 < 1 || a.row2 < 1 || a.row1 > kMaxRows || a.row2 > kMaxRows || a.col1 < 1 || a.col2 < 1 ||
            a.col1 > kMaxColumns || a.col2 > kMaxColumns) {
            lose(t);
            return true;
        }
        // Written with its corners as they now stand, then put in order.
        t.text = prefix + orderedReferenceText(renderBody(body, ref, a));
        return true;
    });
    if (moved.size() > formula::kMaxFormulaLength) formula::refuse();
    return moved;
}

QString followedFormula(const QString& english, const QString& ownSheet, const QString& newOwnSheet, const CellMove& move) {
    const bool homeMoved = !sameSheet(ownSheet, newOwnSheet);
    auto inside = [](const Area& a, const Area& block) { return block.intersected(a) == a; };
    return withReferences(english, [&](formula::Token& t, const QString& prefix, const QString& body, const Reference& ref) {
        if (ref.sheet.contains(u':')) return false;  // a span of sheets stays
        const QString target = ref.sheet.isEmpty() ? ownSheet : ref.sheet;
        Area area = ref.area;
        QString newTarget = target;
        if (sameSheet(target, move.sheet) && inside(area, move.from)) {
            const int dr = move.toRow - move.from.row1, dc = move.toCol - move.from.col1;
            area = {area.row1 + dr, area.col1 + dc, area.row2 + dr, area.col2 + dc};
            newTarget = move.toSheet;
        } else if (sameSheet(target, move.toSheet) && inside(area, move.to())) {
            lose(t);  // the cells it read were pasted over
            return true;
        } else if (!homeMoved) {
            return false;
        }
        // Named by its sheet when that is no longer the formula's own.
        QString named = prefix;
        if (ref.sheet.isEmpty() ? !sameSheet(newTarget, newOwnSheet) : !sameSheet(newTarget, target))
            named = quotedSheetName(newTarget) + u'!';
        t.text = named + renderBody(body, ref, area);
        return true;
    });
}

QString formulaWithSheets(const QString& english, const std::function<QString(const QString& sheets)>& rename) {
    return withReferences(english, [&](formula::Token& t, const QString&, const QString& body, const Reference& ref) {
        if (ref.sheet.isEmpty()) return false;
        const QString sheets = rename(ref.sheet);
        if (sheets == ref.sheet) return false;
        // A span is written without quotes when both of its names may be.
        QString prefix;
        const int colon = sheets.indexOf(u':');
        if (colon < 0) {
            prefix = quotedSheetName(sheets);
        } else {
            const QString first = sheets.left(colon), last = sheets.mid(colon + 1);
            const bool plain = quotedSheetName(first) == first && quotedSheetName(last) == last;
            prefix = plain ? sheets : u'\'' + QString(sheets).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
        }
        t.text = prefix + u'!' + body;
        return true;
    });
}

QString shiftedFormula(const QString& english, const QString& ownSheet, const CellShift& shift) {
    return withReferences(english, [&](formula::Token& t, const QString& prefix, const QString& body, const Reference& ref) {
        if (!sameSheet(ref.sheet.isEmpty() ? ownSheet : ref.sheet, shift.sheet)) return false;
        const auto area = shiftedArea(ref.area, shift);
        if (!area) lose(t);
        else t.text = prefix + renderBody(body, ref, *area);
        return true;
    });
}

}  // namespace excel
