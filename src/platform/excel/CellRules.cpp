/*
 * Holds the area-list arithmetic for the cells a rule covers, that list as text, and the reading
 * of a rule's formulas. Formulas are stored in Spanish form. To evaluate one, normaliseFormula
 * turns it into English, movedFormula shifts its relative references from the anchor (the top-left
 * of the first area) to the target cell, and evaluateFormula runs it on the sheet. Constant
 * formulas are read as a number, a date, a time or a text instead. satisfiesOperator compares a
 * value with a rule's bounds.
 */
#include "platform/excel/CellRules.h"

#include "platform/excel/Formula.h"
#include "platform/excel/FormulaReferences.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace excel {

using vb::Variant;

// An area that misses the cut is kept whole. Otherwise the bands above and below span its full
// width, and the left and right pieces span only the common rows, so no two pieces overlap.
// Example: A1:C3 minus B2 gives A1:C1, A3:C3, A2 and C2.
AreaList subtractArea(const AreaList& areas, const Area& cut) {
    AreaList out;
    for (const Area& a : areas) {
        const auto common = a.intersected(cut);
        if (!common) {
            out.push_back(a);
            continue;
        }
        const Area& c = *common;
        // The rows above and below the cut, then the parts left and right of it.
        if (c.row1 > a.row1) out.push_back({a.row1, a.col1, c.row1 - 1, a.col2});
        if (c.row2 < a.row2) out.push_back({c.row2 + 1, a.col1, a.row2, a.col2});
        if (c.col1 > a.col1) out.push_back({c.row1, a.col1, c.row2, c.col1 - 1});
        if (c.col2 < a.col2) out.push_back({c.row1, c.col2 + 1, c.row2, a.col2});
    }
    return out;
}

bool areasContain(const AreaList& areas, int row, int col) {
    for (const Area& a : areas)
        if (a.contains(row, col)) return true;
    return false;
}

bool areasIntersect(const AreaList& areas, const Area& area) {
    for (const Area& a : areas)
        if (a.intersected(area)) return true;
    return false;
}

std::pair<int, int> anchorOf(const AreaList& areas) {
    // An empty list anchors at A1.
    if (areas.empty()) return {1, 1};
    return {areas.front().row1, areas.front().col1};
}

QString areaListText(const AreaList& areas) {
    QStringList parts;
    for (const Area& a : areas) parts << areaAddress(a, false, false);
    return parts.join(u',');
}

std::optional<AreaList> areaListFrom(const QString& text) {
    AreaList out;
    // Empty parts are skipped, so "A1,,B2" reads as two areas. A part that does not parse, or that
    // names a sheet, rejects the whole text.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const auto ref = parseReference(part.trimmed());
        if (!ref || !ref->sheet.isEmpty()) return std::nullopt;
        out.push_back(ref->area);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

QString ruleFormulaText(const Variant& given) {
    const QString text = vb::toText(given);
    // Plain text is kept exactly as given. A formula goes to English and back, so the stored text
    // is in the application's own Spanish form.
    if (!text.startsWith(u'=')) return text;
    try {
        return spanishFormula(normaliseFormula(text, FormulaStyle::A1Spanish));
    } catch (const vb::Error&) {
        refuse(QStringLiteral("La fórmula contiene un error."));
    }
}

QString ruleFormulaWithSheets(const QString& formula, const std::function<QString(const QString& sheets)>& rename) {
    if (!formula.startsWith(u'=')) return formula;
    try {
        const QString english = normaliseFormula(formula, FormulaStyle::A1Spanish);
        const QString renamed = formulaWithSheets(english, rename);
        // When renaming changes nothing, the user's original text is returned rather than a
        // re-rendered one.
        return renamed == english ? formula : spanishFormula(renamed);
    } catch (const vb::Error&) {
        return formula;
    }
}

namespace {

// The English text of a rule's formula, moved from the rule's first cell to
// (row, col); empty when it does not parse.
QString ruleFormulaAt(const QString& formula, std::pair<int, int> anchor, int row, int col) {
    try {
        return movedFormula(normaliseFormula(formula, FormulaStyle::A1Spanish), anchor.first, anchor.second, row, col);
    } catch (const vb::Error&) {
        return {};
    }
}

Variant constantValue(const QString& text) {
    const QString t = text.trimmed();
    if (auto n = vb::parseNumber(t)) return Variant(*n);
    const QDate date = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    // Tried in this order: number, d/M/yyyy date at midnight, then H:mm time. Example: "12:30" is
    // 45,000,000 ms / 86,400,000 = 0.5208… of a day. Failing all three, the untrimmed text is
    // returned.
    if (date.isValid()) return Variant(vb::toOleDate(date, QTime(0, 0)));
    const QTime time = QTime::fromString(t, QStringLiteral("H:mm"));
    if (time.isValid()) return Variant(time.msecsSinceStartOfDay() / 86400000.0);
    return Variant(text);
}

}  // namespace

Variant ruleFormulaValue(Worksheet& sheet, const QString& formula, std::pair<int, int> anchor, int row, int col) {
    if (!formula.startsWith(u'=')) return constantValue(formula);
    const QString english = ruleFormulaAt(formula, anchor, row, col);
    // A formula that fails to parse or move yields #VALUE!.
    if (english.isEmpty()) return Variant::error(vb::kErrValue);
    return evaluateFormula(sheet, row, col, english);
}

std::vector<Variant> ruleListValues(Worksheet& sheet, const QString& formula, std::pair<int, int> anchor, int row, int col) {
    std::vector<Variant> out;
    if (!formula.startsWith(u'=')) {
        // Items are trimmed and blank ones dropped: "a, ,b" offers "a" and "b".
        for (const QString& item : formula.split(u','))
            if (!item.trimmed().isEmpty()) out.emplace_back(item.trimmed());
        return out;
    }
    const QString english = ruleFormulaAt(formula, anchor, row, col);
    if (english.isEmpty()) return out;
    // The text after "=" is tried as a reference, then as a defined name. Any other formula offers
    // its single evaluated value.
    std::optional<Reference> ref = parseReference(english.mid(1));
    if (!ref) ref = sheet.definedName(english.mid(1));
    if (!ref) {
        out.push_back(evaluateFormula(sheet, row, col, english));
        return out;
    }
    FormulaSheet* source = ref->sheet.isEmpty() ? &sheet : sheet.sheetNamed(ref->sheet);
    // A sheet name that matches no sheet offers nothing.
    if (!source) return out;
    // The cells of a source too large to list are not offered.
    if (ref->area.count() > 100000) return out;
    for (int r = ref->area.row1; r <= ref->area.row2; ++r)
        for (int c = ref->area.col1; c <= ref->area.col2; ++c) {
            const Variant v = source->cellValue(r, c);
            // Empty cells are not offered.
            if (!v.isEmpty()) out.push_back(v);
        }
    return out;
}

bool satisfiesOperator(const Variant& value, int op, const Variant& first, const Variant& second) {
    // Returns -1, 0 or 1. Errors, arrays and objects have no order, so every operator fails on
    // them. Empty counts as 0 only when both sides are numbers or empty; a number against a text
    // compares as texts.
    auto order = [](const Variant& a, const Variant& b) -> std::optional<int> {
        if (a.isError() || b.isError() || a.isArray() || b.isArray() || a.isObject() || b.isObject()) return std::nullopt;
        const bool numbers = (a.isNumeric() || a.isEmpty()) && (b.isNumeric() || b.isEmpty());
        if (numbers) {
            const double x = a.isEmpty() ? 0 : a.number(), y = b.isEmpty() ? 0 : b.number();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const int c = QString::compare(vb::toText(a), vb::toText(b), Qt::CaseInsensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
    const auto withFirst = order(value, first);
    if (!withFirst) return false;
    switch (op) {
    case 1:
    case 2: {
        // Only the between operators look at the second bound.
        const auto withSecond = order(value, second);
        if (!withSecond) return false;
        // Both bounds are inclusive. Example: 5 between 1 and 5 gives withFirst 1 and withSecond
        // 0, so it is inside.
        const bool inside = *withFirst >= 0 && *withSecond <= 0;
        return op == 1 ? inside : !inside;
    }
    case 3: return *withFirst == 0;
    case 4: return *withFirst != 0;
    case 5: return *withFirst > 0;
    case 6: return *withFirst < 0;
    case 7: return *withFirst >= 0;
    case 8: return *withFirst <= 0;
    // An unknown operator is never satisfied.
    default: return false;
    }
}

}  // namespace excel
