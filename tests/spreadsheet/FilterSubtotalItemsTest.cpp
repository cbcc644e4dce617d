// Items 65, 69 and 88: filters and subtotals, graded from their starting
// workbooks as the engine opens them.
#include "ItemCases.h"

#include "platform/automation/Automation.h"

namespace {

using automation::arg;
using spreadsheet_test::ItemCaseTest;
using vb::Variant;

// Builds case actions for AutoFilter and Subtotal calls, each deferred as a std::function that
// check runs.
class FilterSubtotalItemsTest : public ItemCaseTest {
protected:
    // Range(cell).AutoFilter Field, Criteria1, Operator on a sheet.
    std::function<void()> filterOn(const QString& cell, int field, const Variant& criteria, int op = 0) {
        // Captures by value, so the cell, field, criteria and operator stay valid when the case
        // runs later. op defaults to 0.
        return [=, this] {
            cells(cell).call(QStringLiteral("AutoFilter"), arg(QStringLiteral("Field"), field), arg(QStringLiteral("Criteria1"), criteria),
                             arg(QStringLiteral("Operator"), op));
        };
    }
    // Range("A1").Subtotal GroupBy, Function, TotalList, Replace, PageBreaks.
    std::function<void()> subtotals(int groupBy, int function, const Variant& totals, bool pageBreaks = true) {
        // Always starts at Nomina!A1, replaces any earlier subtotals and puts the summaries below
        // the data. Only PageBreaks varies between cases.
        return [=, this] {
            cells(QStringLiteral("Nomina!A1")).call(QStringLiteral("Subtotal"), arg(QStringLiteral("GroupBy"), groupBy),
                                                   arg(QStringLiteral("Function"), function), arg(QStringLiteral("TotalList"), totals),
                                                   arg(QStringLiteral("Replace"), true), arg(QStringLiteral("PageBreaks"), pageBreaks),
                                                   arg(QStringLiteral("SummaryBelowData"), 1));
        };
    }
};

// ---- Item 65 ---------------------------------------------------------------

TEST_F(FilterSubtotalItemsTest, Item65FilteredByTheAutomaticFontColour) {
    const QString automatic = QStringLiteral("Empleados!A1");
    // Operator values passed to AutoFilter, named after the filter each case means.
    const int cellColour = 8, automaticFont = 13;
    // With automaticFont, columns 1 and 4 both pass, so the column does not matter. A cell colour
    // on the last column gets the filter text. A cell colour on a middle column with the last
    // column clear counts as unresolved.
    check(65, {
        {"the automatic font colour on the first column", filterOn(automatic, 1, Variant(), automaticFont), {QString()}},
        {"the automatic font colour on another column", filterOn(automatic, 4, Variant(), automaticFont), {QString()}},
        // The starting workbook has no AutoFilter on its first sheet.
        {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
        {"the AutoFilter on and nothing filtered", [&] { cells(automatic).call(QStringLiteral("AutoFilter")); },
         {QStringLiteral("Reactivo NO resuelto")}},
        {"a cell colour on the last column", filterOn(automatic, 5, 13434828, cellColour),
         {QStringLiteral("El filtro que aplicó no corresponde con el solicitado (Color de fuente Automático)")}},
        {"a cell colour on a middle column, the last one clear", filterOn(automatic, 3, 65535, cellColour),
         {QStringLiteral("Reactivo NO resuelto")}},
        {"the red font colour", filterOn(automatic, 2, 255, 9), {QStringLiteral("Reactivo NO resuelto")}},
        {"the sheet renamed", [&] { sheet(QStringLiteral("Empleados")).put(QStringLiteral("Name"), QStringLiteral("Personal")); },
         {QStringLiteral("No se encontró la hoja EMPLEADOS en el libro de trabajo actual.")}},
    });
}

// The right filter hides rows 4 and 6 and keeps row 2, and grade() returns 1.
TEST_F(FilterSubtotalItemsTest, Item65RightAnswerHidesTheColouredRows) {
    open(65);
    filterOn(QStringLiteral("Empleados!A1"), 1, Variant(), 13)();
    const Variant ws = sheet(QStringLiteral("Empleados"));
    EXPECT_TRUE(vb::toBool(ws.get(QStringLiteral("Rows"), 4).get(QStringLiteral("Hidden"))));   // red
    EXPECT_TRUE(vb::toBool(ws.get(QStringLiteral("Rows"), 6).get(QStringLiteral("Hidden"))));   // blue
    EXPECT_FALSE(vb::toBool(ws.get(QStringLiteral("Rows"), 2).get(QStringLiteral("Hidden"))));  // automatic
    EXPECT_EQ(grade(), std::int16_t(1));
    // The branch leaves EMPLEADOS active with A2 selected.
    EXPECT_EQ(app().get(QStringLiteral("ActiveCell")).get(QStringLiteral("Address")).string(), QStringLiteral("$A$2"));
}

// ---- Item 69 ---------------------------------------------------------------

TEST_F(FilterSubtotalItemsTest, Item69AverageSubtotalsWithPageBreaks) {
    // Subtotal Function values for average and sum.
    const int average = -4106, sum = -4157;
    // TotalList columns 6 and 7, which the texts call Bono and Sueldo.
    const Variant bonusAndSalary = vb::Array({6, 7});
    // The texts must match the grader's character for character. A value in H1 widens the found
    // range to A1:H24. Adding two breaks to the three that Subtotal makes gives the (5) in the
    // last text.
    check(69, {
        {"averages of Bono and Sueldo per Departamento, page breaks", subtotals(4, average, bonusAndSalary), {QString()}},
        {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
        {"a column more, nothing grouped", [&] { cells(QStringLiteral("Nomina!H1")).put(QStringLiteral("Value"), QStringLiteral("Notas")); },
         {QStringLiteral("El rango (A1:H24) de datos encontrados en la hoja de cálculo no corresponden al rango A1:G24")}},
        {"sums instead of averages", subtotals(4, sum, bonusAndSalary),
         {QStringLiteral("No utilizó la función PROMEDIO para calcular los subtotales.")}},
        {"grouped by Puesto", subtotals(5, average, bonusAndSalary),
         {QStringLiteral("Agrupó los datos en la columna Puestoen lugar de la columna Departamento.")}},
        {"the salary alone", subtotals(4, average, vb::Array({7})),
         {QStringLiteral("Calculó el promedio de los datos en la columna Sueldoen lugar de la columna Bono.")}},
        {"the bonus alone", subtotals(4, average, vb::Array({6})), {QStringLiteral("No calculó el promedio de los datos en la columna Sueldo.")}},
        {"another function for the first salary average", [&] {
             subtotals(4, average, bonusAndSalary)();
             cells(QStringLiteral("Nomina!G8")).put(QStringLiteral("FormulaLocal"), QStringLiteral("=PROMEDIO(G2:G7)"));
         },
         {QStringLiteral("La formula (PROMEDIO) de la celda (G8) no corresponde con la función SUBTOTAL.)")}},
        {"without page breaks", subtotals(4, average, bonusAndSalary, false),
         {QStringLiteral("No agregó saltos de línea entre cada grupo de los SUBTOTALES.")}},
        {"two page breaks more", [&] {
             subtotals(4, average, bonusAndSalary)();
             const Variant breaks = sheet(QStringLiteral("Nomina")).get(QStringLiteral("HPageBreaks"));
             breaks.call(QStringLiteral("Add"), cells(QStringLiteral("Nomina!A4")));
             breaks.call(QStringLiteral("Add"), cells(QStringLiteral("Nomina!A20")));
         },
         {QStringLiteral("Agregó (5) saltos de línea a la hoja de cálculo pero estos no corresponden a cada grupo de los SUBTOTALES.")}},
    });
}

// Four groups add four summary rows and a grand row, so the grand row lands at 24 + 5 = 29 (D29)
// with 3 breaks between the groups.
TEST_F(FilterSubtotalItemsTest, Item69SubtotalRowsAsTheBranchFindsThem) {
    open(69);
    subtotals(4, -4106, vb::Array({6, 7}))();
    // Four departments: their summary rows, the grand row below A1:G24, three breaks.
    EXPECT_EQ(cells(QStringLiteral("Nomina!D8")).get(QStringLiteral("Value")).string(), QStringLiteral("Promedio Desarrollo"));
    EXPECT_EQ(cells(QStringLiteral("Nomina!G8")).get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=SUBTOTALES(1,G2:G7)"));
    EXPECT_EQ(cells(QStringLiteral("Nomina!D29")).get(QStringLiteral("Value")).string(), QStringLiteral("Promedio general"));
    EXPECT_EQ(vb::toLong(sheet(QStringLiteral("Nomina")).get(QStringLiteral("HPageBreaks")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(grade(), std::int16_t(1));
    // The count formula stays in A1000; the salary average is the active cell.
    EXPECT_TRUE(vb::equals(cells(QStringLiteral("Nomina!A1000")).get(QStringLiteral("Value")), 3));  // the labels within A1:G24
    EXPECT_EQ(app().get(QStringLiteral("ActiveCell")).get(QStringLiteral("Address")).string(), QStringLiteral("$G$8"));
}

// The search runs by rows, so the text in row 5 is met before the first label in row 8, D8. Its
// column, C, is then reported as the grouping column, Nombre, and grade() returns 0.
TEST_F(FilterSubtotalItemsTest, Item69LabelsSearchedFromTheSubtotalsOn) {
    open(69);
    subtotals(4, -4106, vb::Array({6, 7}))();
    // A text beginning with "promedio" before the first label: the search by
    // rows finds it first, in its own column.
    cells(QStringLiteral("Nomina!C5")).put(QStringLiteral("Value"), QStringLiteral("promedio de la quincena"));
    EXPECT_EQ(grade(), std::int16_t(0));
    EXPECT_EQ(rows()[0].text, QStringLiteral("Agrupó los datos en la columna Nombreen lugar de la columna Departamento."));
}

TEST_F(FilterSubtotalItemsTest, Item69WithoutSubtotalFormulasIsNotGraded) {
    open(69);
    subtotals(4, -4106, vb::Array({6, 7}))();
    // The subtotals turned into their values: no SUBTOTALES to find, no cell to activate.
    cells(QStringLiteral("Nomina!A1:G29")).call(QStringLiteral("Copy"));
    // Pasting the copied range back onto itself replaces each SUBTOTALES formula with its value.
    cells(QStringLiteral("Nomina!A1")).call(QStringLiteral("PasteSpecial"), arg(QStringLiteral("Paste"), -4163));
    expectNoRow(91, "CalificaReactivo2");
}

// ---- Item 88 ---------------------------------------------------------------

TEST_F(FilterSubtotalItemsTest, Item88FilteredOnRecursosHumanos) {
    // Column 3 of the list starting at B3 is the one the texts call DEPARTAMENTO.
    const QString list = QStringLiteral("EMPLEADOS!B3");
    const QString on = QStringLiteral("Activó el comando autofiltro pero no aplicó un filtro a la columna DEPARTAMENTO");
    // The untouched case shows that the starting workbook already has the AutoFilter on. A
    // criterion written in capitals with a leading "=" passes. An array of two departments reports
    // several criteria, and field 6 is reported as the Bono column.
    check(88, {
        {"Recursos Humanos in the department column", filterOn(list, 3, QStringLiteral("Recursos Humanos")), {QString()}},
        {"the criterion in capitals", filterOn(list, 3, QStringLiteral("=RECURSOS HUMANOS")), {QString()}},
        {"untouched: the AutoFilter on, nothing filtered", [] {}, {on}},
        {"two departments chosen", filterOn(list, 3, vb::Array({QStringLiteral("Recursos Humanos"), QStringLiteral("Gerencia")}), 7),
         {QStringLiteral("Filtró la hoja de cálculo EMPLEADOS usando varios criterios en la columna DEPARTAMENTO en lugar de usar el criterio "
                        "RECURSOS HUMANOS")}},
        {"another department", filterOn(list, 3, QStringLiteral("Operaciones")),
         {QStringLiteral("Aplicó adecuadamente el filtro a la columna DEPARTAMENTO pero seleccionó el criterio (Operaciones) en lugar de "
                        "RECURSOS HUMANOS")}},
        {"one value of the last column", filterOn(list, 6, QStringLiteral("1420")),
         {QStringLiteral("Aplicó el filtro a la columna Bono en lugar de la columna DEPARTAMENTO")}},
        {"the AutoFilter removed, the rows hidden by hand", [&] {
             // With the AutoFilter already on, calling it with no arguments removes it. Hiding
             // rows 21:24 by hand then gets its own text, separate from removing the filter alone.
             cells(list).call(QStringLiteral("AutoFilter"));
             sheet(QStringLiteral("EMPLEADOS")).get(QStringLiteral("Rows"), QStringLiteral("21:24")).put(QStringLiteral("Hidden"), true);
         },
         {QStringLiteral("Oculto las filas que contienen a los empleados del departamento de RECURSOS HUMANOS, en lugar de aplicar filtros")}},
        {"the AutoFilter removed", [&] { cells(list).call(QStringLiteral("AutoFilter")); },
         {QStringLiteral("No filtró correctamente la información")}},
    });
}

TEST_F(FilterSubtotalItemsTest, Item88WithoutItsSheetIsNotGraded) {
    open(88);
    // Renaming EMPLEADOS removes the sheet the item needs, so no graded row is expected.
    sheet(QStringLiteral("EMPLEADOS")).put(QStringLiteral("Name"), QStringLiteral("Personal"));
    expectNoRow(9, "CalificaReactivo2");
}

}  // namespace
