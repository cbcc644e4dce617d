// Items 12, 23, 25 and 45, graded from their starting workbooks as the engine
// opens them.
#include "ItemCases.h"

#include "platform/automation/Automation.h"
#include "spreadsheet/SortFilterItems.h"

namespace {

using automation::arg;
using spreadsheet_test::ItemCaseTest;
using vb::Variant;

class SortFilterItemsTest : public ItemCaseTest {
protected:
    // The list sorted as a candidate does it from the Sort dialog: one key,
    // the first row a header.
    std::function<void()> sortBy(const QString& list, const QString& key, int order) {
        // Captures list, key and order by value, because the action runs later inside check, after
        // the referenced arguments (often temporaries) are gone. Order1 is 1 in the ascending
        // cases and 2 in the descending ones.
        return [=, this] {
            cells(list).call(QStringLiteral("Sort"), arg(QStringLiteral("Key1"), cells(key)), arg(QStringLiteral("Order1"), order),
                             arg(QStringLiteral("Header"), 1));
        };
    }
    // Range("B3").AutoFilter Field, Criteria1[, Operator].
    std::function<void()> filterOn(int field, const Variant& criteria, int op = 0) {
        // Field counts from the list's first column, B, so 3 is column D and 6 is column G.
        // Operator 0 is passed unless a case gives one, and criteria is copied into the action.
        return [=, this] {
            cells(QStringLiteral("EMPLEADOS!B3")).call(QStringLiteral("AutoFilter"), arg(QStringLiteral("Field"), field),
                                                      arg(QStringLiteral("Criteria1"), criteria), arg(QStringLiteral("Operator"), op));
        };
    }
};

// ---- Items 23 and 45: sorts recognised by trial sorts of the pristine copy ----

TEST_F(SortFilterItemsTest, Item23SortedByPuesto) {
    // The list spans columns B to G and rows 3 to 24, with the headers in row 3. E3 keys Puesto,
    // F3 Sueldo, C3 Nombres, B3 Apellidos and G3 Bono.
    const QString list = QStringLiteral("B3:G24");
    check(23, {
        {"by Puesto ascending", sortBy(list, QStringLiteral("E3"), 1), {QString()}},
        {"by Puesto ascending through the sheet's Sort", [&] {
             // A sort built through the worksheet's Sort object must grade the same as Range.Sort.
             // Its key is the data column alone, E4:E24, and Header 1 keeps row 3 out of the sort.
             const Variant ws = sheet(QStringLiteral("Nomina"));
             const Variant sort = ws.get(QStringLiteral("Sort"));
             sort.get(QStringLiteral("SortFields")).call(QStringLiteral("Clear"));
             sort.get(QStringLiteral("SortFields")).call(QStringLiteral("Add"), arg(QStringLiteral("Key"), ws.get(QStringLiteral("Range"), QStringLiteral("E4:E24"))),
                                                          arg(QStringLiteral("Order"), 1));
             sort.call(QStringLiteral("SetRange"), ws.get(QStringLiteral("Range"), QStringLiteral("B3:G24")));
             sort.put(QStringLiteral("Header"), 1);
             sort.call(QStringLiteral("Apply"));
         },
         {QString()}},
        {"untouched: the starting order", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
        {"by Puesto descending", sortBy(list, QStringLiteral("E3"), 2),
         {QStringLiteral("Ordeno la lista de forma descendente por la columna Puesto en lugar de ordenarla de forma ascendente")}},
        {"by Sueldo ascending", sortBy(list, QStringLiteral("F3"), 1),
         {QStringLiteral("Ordeno la lista de forma ascendente por la columna Sueldo en lugar de la columna Puesto")}},
        {"by Nombres ascending", sortBy(list, QStringLiteral("C3"), 1),
         {QStringLiteral("Ordeno la lista de forma ascendente por la columna Nombres en lugar de la columna Puesto")}},
        {"by Apellidos descending", sortBy(list, QStringLiteral("B3"), 2),
         {QStringLiteral("Ordeno la lista de forma descendente por la columna Apellidos en lugar de ordenar la lista de forma ascendente por la columna Puesto")}},
        {"by Bono descending", sortBy(list, QStringLiteral("G3"), 2),
         {QStringLiteral("Ordeno la lista de forma descendente por la columna Bono en lugar de ordenar la lista de forma ascendente por la columna Puesto")}},
        {"by two other keys", [&] {
             // D descending followed by F ascending matches none of the trial sorts, so the grader
             // falls back to the no-match text.
             cells(list).call(QStringLiteral("Sort"), arg(QStringLiteral("Key1"), cells(QStringLiteral("D3"))), arg(QStringLiteral("Order1"), 2),
                              arg(QStringLiteral("Key2"), cells(QStringLiteral("F3"))), arg(QStringLiteral("Order2"), 1),
                              arg(QStringLiteral("Header"), 1));
         },
         {QStringLiteral("Modificó el contenido original, en lugar de ordenar la lista de forma ascendente por la columna Puesto")}},
        {"sorted right but a salary edited", [&] {
             // sortBy returns the action and the trailing () runs it before F10 is edited. The
             // edit alone turns a right sort into the no-match text.
             sortBy(list, QStringLiteral("E3"), 1)();
             cells(QStringLiteral("F10")).put(QStringLiteral("Value"), 1);
         },
         {QStringLiteral("Modificó el contenido original, en lugar de ordenar la lista de forma ascendente por la columna Puesto")}},
        {"sorted right with the headers in the sort", [&] {
             // Header 2 sorts row 3 along with the data, so the headers move and no trial sort
             // matches.
             cells(list).call(QStringLiteral("Sort"), arg(QStringLiteral("Key1"), cells(QStringLiteral("E3"))), arg(QStringLiteral("Header"), 2));
         },
         {QStringLiteral("Modificó el contenido original, en lugar de ordenar la lista de forma ascendente por la columna Puesto")}},
        {"the title changed", [&] { cells(QStringLiteral("B2")).put(QStringLiteral("Value"), QStringLiteral("Nómina")); },
         {QStringLiteral("Modificó el contenido original, en lugar de ordenar la lista de forma ascendente por la columna Puesto")}},
    });
}

TEST_F(SortFilterItemsTest, Item23LeavesThePristineCopySortedBesideTheList) {
    // A right sort is graded first so that the pristine copy is left open, active and sorted for
    // the checks below.
    open(23);
    sortBy(QStringLiteral("B3:G24"), QStringLiteral("E3"), 1)();
    ASSERT_EQ(grade(), std::int16_t(1));
    // The copy is open and active, sorted by the trial that matched; the candidate's list is as it was.
    EXPECT_EQ(app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Name")).string(), QStringLiteral("Original.xlsX"));
    // The active name reads Original.xlsX while these lookups use Original.xlsx and VERANDEL.XLSX,
    // so a workbook is found by name regardless of case.
    const Variant mine = app().get(QStringLiteral("Workbooks"), QStringLiteral("VERANDEL.XLSX")).get(QStringLiteral("Worksheets"), QStringLiteral("Nomina"));
    const Variant copy = app().get(QStringLiteral("Workbooks"), QStringLiteral("Original.xlsx")).get(QStringLiteral("Worksheets"), QStringLiteral("Nomina"));
    // Column B of rows 4 to 24 must agree cell by cell, showing that the trial sort that matched
    // put the copy in the candidate's order.
    for (int r = 4; r <= 24; ++r)
        EXPECT_TRUE(vb::equals(mine.get(QStringLiteral("Range"), QStringLiteral("B%1").arg(r)).get(QStringLiteral("Value")),
                               copy.get(QStringLiteral("Range"), QStringLiteral("B%1").arg(r)).get(QStringLiteral("Value"))));
}

TEST_F(SortFilterItemsTest, Item45SortedBySueldo) {
    const QString list = QStringLiteral("B3:G21");
    // Item 45's list ends at row 21. Its texts distinguish a wrong direction on Sueldo from a sort
    // on another column; Puesto descending gets the wrong-direction wording.
    check(45, {
        {"by Sueldo ascending", sortBy(list, QStringLiteral("F3"), 1), {QString()}},
        {"untouched: the starting order", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
        {"by Sueldo descending", sortBy(list, QStringLiteral("F3"), 2),
         {QStringLiteral("Ordeno la lista de forma descendente por la columna Sueldo en lugar de ordenarla lista de forma ascendente")}},
        {"by Bono ascending", sortBy(list, QStringLiteral("G3"), 1),
         {QStringLiteral("Ordeno la lista de forma ascendente por la columna Bono en lugar de ordenar la lista de forma ascendente por la columna Sueldo")}},
        {"by Departamento ascending", sortBy(list, QStringLiteral("D3"), 1),
         {QStringLiteral("Ordeno la lista de forma ascendente por la columna Departamento en lugar de ordenar la lista de forma ascendente por la columna Sueldo")}},
        {"by Puesto descending", sortBy(list, QStringLiteral("E3"), 2),
         {QStringLiteral("Ordeno la lista de forma descendente por la columna Puesto en lugar de ordenarla de forma ascendente")}},
    });
}

TEST(SortItemData, TwelveOutcomesPerItemOneRightAndTheStartingOrderUntouched) {
    // Across each item's ascending and descending outcome lists, exactly one text is empty (the
    // right sort) and exactly one is the engine's not-solved text (the starting order). noMatch is
    // the text used when no trial sort matches.
    for (const spreadsheet::SortItem& item : spreadsheet::sortItemData()) {
        SCOPED_TRACE(item.id);
        int right = 0, untouched = 0;
        for (const auto* outcomes : {&item.ascending, &item.descending})
            for (const QString& text : *outcomes) {
                // A bool adds as 0 or 1, so these lines count the matches across both lists.
                right += text.isEmpty();
                untouched += text == engine::kNotSolved;
            }
        EXPECT_EQ(right, 1);
        EXPECT_EQ(untouched, 1);
        EXPECT_TRUE(item.noMatch.startsWith(QStringLiteral("Modificó el contenido original")));
    }
}

// ---- Items 12 and 88: the department filter -------------------------------------

TEST_F(SortFilterItemsTest, Item12FilteredOnOperaciones) {
    // Two cases share this text: the AutoFilter switched on with no criterion, and a filter on
    // field 4 that leaves the department column clear.
    const QString on = QStringLiteral("Activó el comando autofiltro pero no aplicó un filtro a la columna DEPARTAMENTO");
    // The criterion is matched regardless of case, and a leading = is allowed. With no AutoFilter
    // at all the text is the item's own, not the usual not-solved text. A filter on field 6 is
    // named by its column, while a filter on field 4 is not.
    check(12, {
        {"Operaciones in the department column", filterOn(3, QStringLiteral("Operaciones")), {QString()}},
        {"the criterion typed in lower case", filterOn(3, QStringLiteral("=operaciones")), {QString()}},
        {"untouched: no AutoFilter", [] {}, {QStringLiteral("No filtró correctamente la información")}},
        {"the AutoFilter on and nothing filtered", [&] { cells(QStringLiteral("EMPLEADOS!B3")).call(QStringLiteral("AutoFilter")); }, {on}},
        {"two departments chosen", filterOn(3, vb::Array({QStringLiteral("Operaciones"), QStringLiteral("Gerencia")}), 7),
         {QStringLiteral("Filtró la hoja de cálculo EMPLEADOS usando varios criterios en la columna DEPARTAMENTO en lugar de usar el criterio "
                        "OPERACIONES")}},
        {"another department", filterOn(3, QStringLiteral("Gerencia")),
         {QStringLiteral("Aplicó adecuadamente el filtro a la columna DEPARTAMENTO pero seleccionó el criterio (Gerencia) en lugar de OPERACIONES")}},
        {"another column, the last one", filterOn(6, QStringLiteral(">1500")),
         {QStringLiteral("Aplicó el filtro a la columna Bono en lugar de la columna DEPARTAMENTO")}},
        {"another column, the department left clear after it", filterOn(4, QStringLiteral("Operador")), {on}},
        {"the Operaciones rows hidden by hand",
         [&] { sheet(QStringLiteral("EMPLEADOS")).get(QStringLiteral("Rows"), QStringLiteral("16:20")).put(QStringLiteral("Hidden"), true); }, {QStringLiteral("Oculto las filas que contienen a los empleados del departamento de OPERACIONES, en lugar de aplicar filtros")}},
    });
}

TEST_F(SortFilterItemsTest, Item12WithoutItsSheetIsNotGraded) {
    open(12);
    // With EMPLEADOS renamed the item is not graded; expectNoRow is given 9 and the procedure name
    // CalificaReactivo.
    sheet(QStringLiteral("EMPLEADOS")).put(QStringLiteral("Name"), QStringLiteral("Personal"));
    expectNoRow(9, "CalificaReactivo");
}

// ---- Item 25: a department renamed --------------------------------------------

TEST_F(SortFilterItemsTest, Item25DesarrolloReplaced) {
    // The inner action copies the cell list and the word, because it runs inside check after the
    // temporary vector is gone.
    auto replace = [&](std::vector<const char*> cellsToChange, const QString& word) {
        return [=, this] {
            for (const char* c : cellsToChange) cells(QStringLiteral("Nomina!") + QLatin1String(c)).put(QStringLiteral("Value"), word);
        };
    };
    const QString word = QStringLiteral("Investigación");
    // D4, D11 and D24 are the three cells to replace. Writing D2 as well reads as moving another
    // employee, and the word without its accent reads as not solved. Changing only the case of the
    // sheet's name is accepted, but renaming the sheet is not.
    check(25, {
        {"the three replaced", replace({"D4", "D11", "D24"}, word), {QString()}},
        {"the three replaced, the sheet's name in capitals", [&] {
             replace({"D4", "D11", "D24"}, QStringLiteral("INVESTIGACIÓN"))();
             sheet(QStringLiteral("Nomina")).put(QStringLiteral("Name"), QStringLiteral("NOMINA"));
         },
         {QString()}},
        {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
        {"two of the three", replace({"D4", "D24"}, word), {QStringLiteral("No reemplazó todas las instancias de la palabra Desarollo")}},
        {"without the accent", replace({"D4", "D11", "D24"}, QStringLiteral("Investigacion")), {QStringLiteral("Reactivo NO resuelto")}},
        {"another employee as well", replace({"D4", "D11", "D24", "D2"}, word),
         {QStringLiteral("Asignó a Investigación uno o más empleados de otro departamento.")}},
        {"the sheet renamed", [&] { sheet(QStringLiteral("Nomina")).put(QStringLiteral("Name"), QStringLiteral("Planilla")); },
         {QStringLiteral("No existe una hoja con el nombre Nomina.")}},
    });
}

}  // namespace
