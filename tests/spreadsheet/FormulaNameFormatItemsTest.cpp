// Items 52, 59, 77, 80 and 89 of the second grader, graded from the real
// starting workbooks as the engine opens them. Stored texts lose their
// apostrophes.
#include "ItemCases.h"

namespace {

using spreadsheet_test::ItemCaseTest;
using vb::Variant;

// Grades items 52, 89, 59, 77 and 80 with check. Each case is a deferred action, built from the
// fixture's helpers or the factories below, paired with the message expected per inciso. Some
// cases instead give an expected error number after an empty list. The factories fetch the active
// workbook's Names or Sheets only when their action runs, so they act on the workbook that check
// has just opened. Another test reads back the nine addresses that grading item 59 leaves in the
// engine's TablaCeldas.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");

class FormulaNameFormatItemsTest : public ItemCaseTest {
protected:
    // Fetched fresh on each call instead of once, since every case runs on a newly opened
    // workbook.
    Variant names() const { return app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names")); }
    // Captures name and target by value, because the returned function runs after this call has
    // returned.
    std::function<void()> refersTo(const QString& name, const QString& target) {
        return [this, name, target] { names().get(QStringLiteral("Item"), name).put(QStringLiteral("RefersTo"), target); };
    }
    std::function<void()> addName(const QString& name, const QString& target) {
        return [this, name, target] { names().call(QStringLiteral("Add"), name, target); };
    }
    std::function<void()> deleteName(const QString& name) {
        return [this, name] { names().get(QStringLiteral("Item"), name).call(QStringLiteral("Delete")); };
    }
    Variant sheets() const { return app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Sheets")); }
};

TEST_F(FormulaNameFormatItemsTest, Item52And89CustomFormats) {
    const QString keys = QStringLiteral("A4:A24");
    // Items 52 and 89 ask for the same format with different letters. The loop runs one list of
    // cases for both, and for each item uses the other item's letters as the wrong ones.
    struct Item {
        int id;
        QString letters;
    };
    for (const Item& item : {Item{52, QStringLiteral("QZ")}, Item{89, QStringLiteral("GD")}}) {
        // QChar(34) is the double quote, so for item 52 quoted is "QZ" with its quotes, and the
        // first case applies "QZ"0.
        const QString quoted = QChar(34) + item.letters + QChar(34);
        const QString other = item.id == 52 ? QStringLiteral("GD") : QStringLiteral("QZ");
        check(item.id, {
            {"the letters in quotes before 0", numberFormat(keys, quoted + u'0'), {""}},
            {"the letters before General, with a blank", numberFormat(keys, quoted + QStringLiteral(" General")), {""}},
            {"the letters escaped one by one",
             numberFormat(keys, u'\\' + item.letters.left(1) + u'\\' + item.letters.mid(1) + u'0'), {""}},
            {"untouched", nothing(), {QStringLiteral("Reactivo NO resuelto.")}},
            {"two decimals", numberFormat(keys, quoted + QStringLiteral("0.00")),
             {QStringLiteral("El formato personalizado ( ") + item.letters +
              QStringLiteral("0.00 ) que eligio contiene decimales y no corresponde con el solicitado.")}},
            {"thousands separators", numberFormat(keys, quoted + QStringLiteral("#,##0")),
             {QStringLiteral("El formato personalizado ( ") + item.letters +
              QStringLiteral("#,##0 ) que eligio no corresponde con el solicitado.")}},
            {"other letters", numberFormat(keys, QChar(34) + other + QChar(34) + u'0'),
             {QStringLiteral("El formato personalizado ( ") + other + QStringLiteral("0 ) que eligio no contiene los caracteres ") +
              item.letters + u'.'}},
            {"the format on part of the range", numberFormat(QStringLiteral("A4:A10"), quoted + u'0'),
             {QStringLiteral("No aplicó el formato solicitado al rango A4:A24")}},
        });
    }
}

TEST_F(FormulaNameFormatItemsTest, Item59RangeNameNombre) {
    // The one change the item asks for. Later cases combine it with other edits to the names.
    const auto right = refersTo(QStringLiteral("NOMBRE"), QStringLiteral("=Empleados!$B$2:$B$60"));
    const auto changed = [](const char* name, const char* address, const char* expected) {
        return QStringLiteral("Modificó el rango (%1) para referise al conjunto de celdas (%2) en lugar de referise al conjunto de "
                              "celdas %3")
            .arg(QLatin1String(name), QLatin1String(address), QLatin1String(expected));
    };
    // When any other name has a wrong address, the message adds that the review was stopped. A
    // name added past the nine meets an empty expected address.
    check(59, {
        {"NOMBRE extended to row 60", right, {""}},
        {"untouched", nothing(), {kNotSolved}},
        {"NOMBRE to another row", refersTo(QStringLiteral("NOMBRE"), QStringLiteral("=Empleados!$B$2:$B$50")),
         {changed("NOMBRE", "B2:B50", "B2:B60") + u'.'}},
        {"NOMBRE right and SUELDO changed",
         all({right, refersTo(QStringLiteral("SUELDO"), QStringLiteral("=Empleados!$F$2:$F$30"))}),
         {changed("SUELDO", "F2:F30", "F2:F60") + QStringLiteral(". La revisión se suspendió")}},
        {"a name changed before NOMBRE",
         all({refersTo(QStringLiteral("CLAVE"), QStringLiteral("=Empleados!$A$1:$A$60")), right}),
         {changed("CLAVE", "A1:A60", "A2:A60") + QStringLiteral(". La revisión se suspendió")}},
        {"a name added among the others", all({right, addName(QStringLiteral("BONO"), QStringLiteral("=Empleados!$F$2:$F$60"))}),
         {changed("BONO", "F2:F60", "A2:A60") + QStringLiteral(". La revisión se suspendió")}},
        {"a name added after the nine", all({right, addName(QStringLiteral("ZONA"), QStringLiteral("=Empleados!$E$2:$E$60"))}),
         {changed("ZONA", "E2:E60", "") + QStringLiteral(". La revisión se suspendió")}},
        {"NOMBRE deleted", deleteName(QStringLiteral("NOMBRE")),
         {QStringLiteral("No existen un rango denominado NOMBRE en el libro de trabajo actual, por lo tanto el ejercicio no se "
                         "evalúa.")}},
        {"every name deleted",
         [this] {
             // Reads Count again on every pass and always deletes Item 1, because each deletion
             // shifts the rest of the collection.
             while (vb::toLong(names().get(QStringLiteral("Count"))) > 0)
                 names().get(QStringLiteral("Item"), 1).call(QStringLiteral("Delete"));
         },
         {QStringLiteral("No existen nombres de rango en el libro de trabajo actual, por lo tanto el ejercicio no se evalúa.")}},
        // A name that is no range cannot be compared: the handler ends the call.
        {"a name for a constant", all({right, addName(QStringLiteral("IVA"), QStringLiteral("=0.16"))}), {}, 1004},
    });
}

TEST_F(FormulaNameFormatItemsTest, Item59WritesTheNineAddressesIntoTheEnginesTable) {
    open(59);
    // Even an untouched workbook that scores 0 fills the table. Entries 1 to 9 hold the addresses
    // in the order shown, and entry 0 is skipped.
    ASSERT_EQ(grade(), std::int16_t(0));
    const auto& cells = items->tables().TablaCeldas;
    EXPECT_EQ(QStringList(cells.begin() + 1, cells.begin() + 10),
              QStringList({QStringLiteral("C2:C60"), QStringLiteral("E2:E60"), QStringLiteral("A2:A60"), QStringLiteral("H2:H60"),
                           QStringLiteral("D2:D60"), QStringLiteral("G2:G60"), QStringLiteral("B2:B30"), QStringLiteral("I2:I60"),
                           QStringLiteral("F2:F60")}));
}

TEST_F(FormulaNameFormatItemsTest, Item77CorrectedDivision) {
    const QString e5 = QStringLiteral("E5");
    // Changing E5's number format along with the right formula fails, because the grader expects
    // the formula to be edited only.
    check(77, {
        {"the formula corrected", formula(e5, QStringLiteral("=D5/B5")), {""}},
        {"untouched: still an error value", nothing(), {kNotSolved}},
        {"the right formula in another number format",
         all({formula(e5, QStringLiteral("=D5/B5")), numberFormat(e5, QStringLiteral("0.00"))}),
         {QStringLiteral("No utlizó el método de edición para corregir la fórmula.")}},
        {"a wrong formula", formula(e5, QStringLiteral("=D5/C5")), {QStringLiteral("La fórmula de la celda E5 (D5/C5) no es correcta.")}},
    });
}

TEST_F(FormulaNameFormatItemsTest, Item80TotalsOfTwoSheets) {
    const QString f6 = QStringLiteral("F6"), g6 = QStringLiteral("G6");
    // The right total on the summary sheet adds the same cell from the two other sheets, once for
    // F6 and once for G6.
    const auto both = all({formula(f6, QStringLiteral("=Desarrollo!F6+Gerencia!F6")), formula(g6, QStringLiteral("=Desarrollo!G6+Gerencia!G6"))});
    // A leading plus, swapped operands and another active sheet all pass. Adding, deleting or
    // renaming a sheet stops the grading with its own message. With numbers in both cells, only G6
    // is named.
    check(80, {
        {"both formulas", both, {""}},
        {"typed with a leading plus sign, in either order",
         all({formula(f6, QStringLiteral("=+Desarrollo!F6+Gerencia!F6")), formula(g6, QStringLiteral("=+Gerencia!G6+Desarrollo!G6"))}),
         {""}},
        {"both formulas, another sheet left active",
         all({both, [this] { sheets().get(QStringLiteral("Item"), QStringLiteral("Desarrollo")).call(QStringLiteral("Select")); }}),
         {""}},
        {"untouched", nothing(), {kNotSolved}},
        {"numbers in both cells", all({value(f6, 147380), value(g6, 14738)}),
         {QStringLiteral("El contenido de la celda G6 no corresponde a una fórmula")}},
        {"a number in F6 only", value(f6, 147380), {QStringLiteral("El contenido de la celda F6 no corresponde a una fórmula")}},
        {"a wrong formula in F6", all({formula(f6, QStringLiteral("=Desarrollo!F6*2")), formula(g6, QStringLiteral("=Desarrollo!G6+Gerencia!G6"))}),
         {QStringLiteral("La fórmula de la celda F6 =Desarrollo!F6*2no corresponde con la esperada =Desarrollo!F6+Gerencia!F6")}},
        {"G6 from one sheet only", all({formula(f6, QStringLiteral("=Desarrollo!F6+Gerencia!F6")), formula(g6, QStringLiteral("=Desarrollo!G6"))}),
         {QStringLiteral("La fórmula de la celda G6 =Desarrollo!G6no corresponde con la esperada =Desarrollo!G6+Gerencia!G6")}},
        {"a fourth sheet", [this] { sheets().call(QStringLiteral("Add")); },
         {QStringLiteral("Agregó (1)hoja(s) al libro de trabajo por lo que el ejecicio no se evalúa.")}},
        {"a sheet deleted", [this] { sheets().get(QStringLiteral("Item"), QStringLiteral("Gerencia")).call(QStringLiteral("Delete")); },
         {QStringLiteral("Eliminó (1)hoja(s) del libro de trabajo por lo que el ejecicio no se evalúa.")}},
        {"a sheet renamed",
         [this] { sheets().get(QStringLiteral("Item"), QStringLiteral("Gerencia")).put(QStringLiteral("Name"), QStringLiteral("Dirección")); },
         {QStringLiteral("No existe la hoja de calculo Gerencia por lo que este ejercicio no se evalúa.")}},
    });
}

}  // namespace
