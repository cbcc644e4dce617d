// Items 27, 35 and 43: division formulas whose reference to the exchange rate
// must be absolute. Formulas are read as English text with "=+" read as "=".
#include "spreadsheet/AbsoluteReferenceItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

// ---- Item 27 ---------------------------------------------------------------

// What is wrong with a division whose reference is not the accepted one,
// judged by where its "$" signs stand around the first "/".
QString wrongReferenceText(const QString& cell, const QString& normalised, const QString& written) {
    const QString quoted = cell + QStringLiteral(" (") + written + QStringLiteral(")");
    const QString notTheFormula = QStringLiteral("La formula en la celda ") + quoted + QStringLiteral(" no es correcta. ");
    const int slash = vb::instr(normalised, QStringLiteral("/"));
    // No division at all: simply not the formula asked for.
    if (slash == 0) return notTheFormula;
    if (vb::instr(slash, normalised, QStringLiteral("$")) == 0)
        return QStringLiteral("No utilizó referencia absoluta para la referencia del tipo de cambio en la formula de la celda ") +
               quoted + QStringLiteral(". ");
    if (vb::instr(vb::left(normalised, slash), QStringLiteral("$")) == 0) return notTheFormula;
    return QStringLiteral("Utilizó referencia absoluta para la referencia de la ganacia en la formula de la celda ") + quoted +
           QStringLiteral(". ");
}

// B5:E5 of the active sheet: each divides the amount above it by the rate in
// H4, with the rate's column absolute ($H$4 or $H4). The walk stops at the
// first cell that is empty or wrong.
void gradeDollarRow(SheetGrading& g) {
    auto& cells = g.tables().TablaCeldas;
    cells[1] = QStringLiteral("B5");
    cells[2] = QStringLiteral("C5");
    cells[3] = QStringLiteral("D5");
    cells[4] = QStringLiteral("E5");
    for (int i = 1; i <= 4; ++i) {
        const QString cell = cells[i];
        const QString column = vb::left(cell, 1);
        if (vb::trim(g.formula(cell)).isEmpty()) return g.notSolved();
        if (!g.hasFormula(cell))
            return g.fail(1, QStringLiteral("La celda ") + cell + QStringLiteral(" no contiene una formula. "));
        const QString f = g.formulaText(cell);
        if (f == u'=' + column + QStringLiteral("4/$H$4") || f == u'=' + column + QStringLiteral("4/$H4")) {
            g.pass();
            continue;
        }
        return g.fail(1, wrongReferenceText(cell, f, g.formula(cell)));
    }
}

// ---- Items 35 and 43 -------------------------------------------------------

// Two cell values as the untouched test compares them. A cell showing an
// error value differs from any other value (two error values are the same
// when they are the same error): the candidate's copy of a relative formula
// shows #DIV/0!, and that is a change to grade, not a reason to give up.
bool sameCellValue(const Variant& a, const Variant& b) {
    if (a.isError() || b.isError()) return a.isError() && b.isError() && a.errorCode() == b.errorCode();
    return vb::equals(a, b);
}

// A1:H6, column by column, holds the same values in both sheets.
bool untouched(const Variant& original, const Variant& candidate) {
    for (QChar column = u'A'; column <= u'H'; column = QChar(column.unicode() + 1))
        for (int row = 1; row <= 6; ++row) {
            const QString cell = column + QString::number(row);
            const Variant before = original.get(QStringLiteral("Range"), cell).get(QStringLiteral("Value"));
            const Variant now = candidate.get(QStringLiteral("Range"), cell).get(QStringLiteral("Value"));
            if (!sameCellValue(before, now)) return false;
        }
    return true;
}

}  // namespace

const std::vector<CopiedFormulaItem>& copiedFormulaItemData() {
    static const std::vector<CopiedFormulaItem> data = {
        {35, QStringLiteral("Hoja1"), QStringLiteral("hoja1"),
         {QStringLiteral("C5"), QStringLiteral("D5"), QStringLiteral("E5")},
         {QStringLiteral("=C4/$H$4"), QStringLiteral("=D4/$H$4"), QStringLiteral("=E4/$H$4")}},
        {43, QStringLiteral("UTILIDADES"), QStringLiteral("UTILIDADES"),
         {QStringLiteral("C6"), QStringLiteral("D6"), QStringLiteral("E6")},
         {QStringLiteral("=C4/$H$5"), QStringLiteral("=D4/$H$5"), QStringLiteral("=E4/$H$5")}},
    };
    return data;
}

void gradeCopiedFormula(SheetGrading& g, const CopiedFormulaItem& item) {
    g.openOriginal();
    const Variant original = g.original().get(QStringLiteral("Worksheets"), item.originalSheet);
    const Variant candidate = g.candidate().get(QStringLiteral("Worksheets"), item.candidateSheet);
    if (untouched(original, candidate)) return g.notSolved();
    candidate.call(QStringLiteral("Activate"));
    for (std::size_t i = 0; i < item.targets.size(); ++i) {
        const QString& cell = item.targets[i];
        if (!g.hasFormula(cell)) return g.fail(1, QStringLiteral("La celda ") + cell + QStringLiteral(" no contiene una fórmula"));
        const QString f = g.formulaText(cell);
        if (vb::ucase(withoutParentheses(f)) != item.expected[i])
            return g.fail(1, QStringLiteral("La fórmula de la celda ") + cell + QStringLiteral(" '") + f +
                                 QStringLiteral("' no corresponde con la esperada '") + item.expected[i] + u'\'');
    }
    g.pass();
}

SheetBranches absoluteReferenceItems() {
    SheetBranches branches{{27, gradeDollarRow}};
    for (const CopiedFormulaItem& item : copiedFormulaItemData())
        branches[item.id] = [&item](SheetGrading& g) { gradeCopiedFormula(g, item); };
    return branches;
}

}  // namespace spreadsheet
