// Items 52, 59, 77, 80 and 89 of the second grader. Each has one sub-item.
#include "spreadsheet/FormulaNameFormatItems.h"

#include "spreadsheet/FormulaTextItems.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <array>

namespace spreadsheet {

using vb::Variant;

namespace {

// ---- Item 77 ---------------------------------------------------------------

// E5 divides by an empty cell (#DIV/0!); the twin of item 20.
const CorrectedFormulaItem kItem77{77, QStringLiteral("E5"), QStringLiteral("=D5/B5")};

// ---- Item 80 ---------------------------------------------------------------

// On sheet Nomina, F6 and G6 each add the same cell of the sheets Desarrollo
// and Gerencia; the workbook must keep exactly these three sheets.
QString sheetsChangedText(int sheets) {
    if (sheets > 3)
        return QStringLiteral("Agregó (") + QString::number(sheets - 3) +
               QStringLiteral(")hoja(s) al libro de trabajo por lo que el ejecicio no se evalúa. ");
    return QStringLiteral("Eliminó (") + QString::number(3 - sheets) +
           QStringLiteral(")hoja(s) del libro de trabajo por lo que el ejecicio no se evalúa. ");
}

// The formula of `cell` adds that cell of both sheets, in either order.
bool addsBothSheets(const QString& normalised, const QString& cell) {
    const QString f = vb::ucase(normalised);
    return f == QStringLiteral("=DESARROLLO!") + cell + QStringLiteral("+GERENCIA!") + cell ||
           f == QStringLiteral("=GERENCIA!") + cell + QStringLiteral("+DESARROLLO!") + cell;
}

void gradeSheetTotals(SheetGrading& g) {
    const Variant book = g.activeWorkbook();
    const int sheets = vb::toLong(book.get(QStringLiteral("Sheets")).get(QStringLiteral("Count")));
    if (sheets != 3) return g.fail(1, sheetsChangedText(sheets));

    // Only a missing sheet (error 9) stops the item; other errors of the
    // look-ups are ignored.
    engine::IgnoredErrors errors = g.ignoreErrors();
    for (const QString& name : {QStringLiteral("Nomina"), QStringLiteral("Desarrollo"), QStringLiteral("Gerencia")}) {
        errors.attempt([&] { book.get(QStringLiteral("Sheets"), name).call(QStringLiteral("Select")); });
        if (g.lastError() == vb::kSubscriptOutOfRange) {
            g.clearError();
            return g.fail(1, QStringLiteral("No existe la hoja de calculo '") + name +
                                 QStringLiteral("' por lo que este ejercicio no se evalúa. "));
        }
    }
    errors.end();
    book.get(QStringLiteral("Sheets"), QStringLiteral("Nomina")).call(QStringLiteral("Select"));

    const QString salaries = QStringLiteral("F6"), bonuses = QStringLiteral("G6");
    if (!g.hasFormula(salaries) && !g.hasFormula(bonuses)) {
        const bool salariesEmpty = g.trimmedValue(salaries).isEmpty();
        const bool bonusesEmpty = g.trimmedValue(bonuses).isEmpty();
        if (salariesEmpty && bonusesEmpty) return g.notSolved();
        if (!salariesEmpty) g.fail(1, QStringLiteral("El contenido de la celda F6 no corresponde a una fórmula"));
        if (!bonusesEmpty) g.fail(1, QStringLiteral("El contenido de la celda G6 no corresponde a una fórmula"));
        return;
    }
    for (const QString& cell : {salaries, bonuses}) {
        const QString f = g.formulaText(cell);
        if (!addsBothSheets(f, cell))
            return g.fail(1, QStringLiteral("La fórmula de la celda ") + cell + QStringLiteral(" '") + f +
                                 QStringLiteral("'no corresponde con la esperada '=Desarrollo!") + cell +
                                 QStringLiteral("+Gerencia!") + cell + u'\'');
    }
    g.pass();
}

// ---- Item 59 ---------------------------------------------------------------

// The addresses of the workbook's nine names, in the names' alphabetical
// order: APELLIDO, AREA, CLAVE, CORREO, EDAD, INGRESO, NOMBRE, PUESTO, SUELDO.
// NOMBRE starts at B2:B30 and is to reach row 60 like the others.
// The range that NOMBRE must refer to, as the other eight names do.
const QString kNombreTarget = QStringLiteral("B2:B60");

const std::array<const char*, 9> kNameAddresses = {"C2:C60", "E2:E60", "A2:A60", "H2:H60", "D2:D60",
                                                   "G2:G60", "B2:B30", "I2:I60", "F2:F60"};

QString changedRangeText(const QString& name, const QString& address, const QString& expected) {
    return QStringLiteral("Modificó el rango ('") + name + QStringLiteral("') para referise al conjunto de celdas ('") + address +
           QStringLiteral("') en lugar de referise al conjunto de celdas '") + expected + u'\'';
}

void gradeNombreRange(SheetGrading& g) {
    auto& expected = g.tables().TablaCeldas;
    for (std::size_t i = 0; i < kNameAddresses.size(); ++i) expected[i + 1] = QString::fromLatin1(kNameAddresses[i]);

    const Variant names = g.activeWorkbook().get(QStringLiteral("Names"));
    const int count = vb::toLong(names.get(QStringLiteral("Count")));
    if (count == 0)
        return g.fail(1, QStringLiteral("No existen nombres de rango en el libro de trabajo actual, por lo tanto el ejercicio no se "
                                        "evalúa."));
    auto nameAt = [&](int i) { return vb::ucase(vb::toText(names.get(QStringLiteral("Item"), i).get(QStringLiteral("Name")))); };
    bool exists = false;
    for (int i = 1; i <= count && !exists; ++i) exists = nameAt(i) == QStringLiteral("NOMBRE");
    if (!exists)
        return g.fail(1, QStringLiteral("No existen un rango denominado 'NOMBRE' en el libro de trabajo actual, por lo tanto el "
                                        "ejercicio no se evalúa."));

    bool accepted = false;  // NOMBRE was found on its target
    for (int i = 1; i <= count; ++i) {
        const QString name = nameAt(i);
        const Variant range = names.get(QStringLiteral("Item"), i).get(QStringLiteral("RefersToRange"));
        const QString address =
            vb::replace(vb::ucase(vb::toText(range.get(QStringLiteral("AddressLocal")))), QStringLiteral("$"), QString());
        // Names beyond the nine of the workbook have no address to keep.
        const QString kept = i <= int(kNameAddresses.size()) ? expected[i] : QString();
        if (address == kept) {
            if (!accepted) g.notSolved();
            continue;
        }
        if (name != QStringLiteral("NOMBRE"))
            return g.fail(1, changedRangeText(name, address, kept) + QStringLiteral(". La revisión se suspendió"));
        if (address != kNombreTarget) return g.fail(1, changedRangeText(name, address, kNombreTarget) + u'.');
        g.pass();
        accepted = true;
    }
}

}  // namespace

// ---- Items 52 and 89 ---------------------------------------------------------

const std::vector<CustomFormatItem>& customFormatItemData() {
    static const std::vector<CustomFormatItem> data = {
        {52, QStringLiteral("QZ")},
        {89, QStringLiteral("GD")},
    };
    return data;
}

void gradeCustomFormat(SheetGrading& g, const CustomFormatItem& item) {
    // Any error (a Null format where the cells of A4:A24 differ) goes to the
    // branch's own label.
    g.withErrorLabel(
        [&] {
            // In capitals, without quotes, blanks and backslashes: "QZ"0 and
            // \Q\Z0 are both QZ0.
            QString f = vb::toText(vb::ucase(g.range(QStringLiteral("A4:A24")).get(QStringLiteral("NumberFormat"))));
            for (const QString& gone : {QString(QChar(34)), QStringLiteral(" "), QStringLiteral("\\")})
                f = vb::replace(f, gone, QString());
            const QString quoted = QStringLiteral("El formato personalizado (' ") + f + QStringLiteral(" ') que eligio ");
            if (!f.contains(item.letters)) {
                if (f == QStringLiteral("GENERAL")) return g.fail(1, QStringLiteral("Reactivo NO resuelto."));
                return g.fail(1, quoted + QStringLiteral("no contiene los caracteres '") + item.letters + QStringLiteral("'."));
            }
            if (f == item.letters + QStringLiteral("GENERAL") || f == item.letters + u'0') return g.pass();
            if (f.contains(QStringLiteral("0.0")))
                return g.fail(1, quoted + QStringLiteral("contiene decimales y no corresponde con el solicitado."));
            g.fail(1, quoted + QStringLiteral("no corresponde con el solicitado."));
        },
        [&](const vb::Error&) {
            g.clearError();
            g.fail(1, QStringLiteral("No aplicó el formato solicitado al rango A4:A24 "));
        });
}

SheetBranches formulaNameFormatItems() {
    SheetBranches branches{
        {59, gradeNombreRange},
        {77, [](SheetGrading& g) { gradeCorrectedFormula(g, kItem77); }},
        {80, gradeSheetTotals},
    };
    for (const CustomFormatItem& item : customFormatItemData())
        branches[item.id] = [&item](SheetGrading& g) { gradeCustomFormat(g, item); };
    return branches;
}

}  // namespace spreadsheet
