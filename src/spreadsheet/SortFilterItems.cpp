// Items 12, 23, 25 and 45: a list sorted, filtered or edited by the
// candidate.
#include "spreadsheet/SortFilterItems.h"

#include "spreadsheet/GradingReads.h"
#include "spreadsheet/engine/HelperFunctions.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

// Items 23 and 45 share one grader and differ only in sheet, list size and texts; each text array
// is indexed by the sort column, 0 for B up to 5 for G, so item 23's empty ascending entry at
// index 3 (column E) and item 45's at index 4 (column F) mark the order asked for.
const std::vector<SortItem>& sortItemData() {
    // Static so that the branch lambdas built in sortFilterItems can keep references to these
    // entries for as long as the program runs.
    static const std::vector<SortItem> data = {
        {.id = 23,
         .sheet = "Nomina",
         .sortRange = "B3:G24",
         .lastRow = 24,
         .ascending = {"Ordeno la lista de forma ascendente por la columna Apellidos en lugar de la columna Puesto",
                       "Ordeno la lista de forma ascendente por la columna Nombres en lugar de la columna Puesto", engine::kNotSolved,
                       QString(), "Ordeno la lista de forma ascendente por la columna Sueldo en lugar de la columna Puesto",
                       "Ordeno la lista de forma ascendente por la columna Bono en lugar de la columna Puesto"},
         .descending = {"Ordeno la lista de forma descendente por la columna Apellidos en lugar de ordenar la lista de forma ascendente "
                        "por la columna Puesto",
                        "Ordeno la lista de forma descendente por la columna Nombres en lugar de ordenar la lista de forma ascendente "
                        "por la columna Puesto",
                        "Ordeno la lista de forma descendente por la columna Departamento en lugar de ordenar la lista de forma "
                        "ascendente por la columna Puesto",
                        "Ordeno la lista de forma descendente por la columna Puesto en lugar de ordenarla de forma ascendente",
                        "Ordeno la lista de forma descendente por la columna Sueldo en lugar de ordenar la lista de forma ascendente "
                        "por la columna Puesto",
                        "Ordeno la lista de forma descendente por la columna Bono en lugar de ordenar la lista de forma ascendente por "
                        "la columna Puesto"},
         .noMatch = "Modificó el contenido original, en lugar de ordenar la lista de forma ascendente por la columna Puesto"},
        {.id = 45,
         .sheet = "Hoja1",
         .sortRange = "B3:G21",
         .lastRow = 21,
         .ascending = {engine::kNotSolved,
                       "Ordeno la lista de forma ascendente por la columna Nombres en lugar de ordenar la lista de forma ascendente "
                       "por la columna Sueldo",
                       "Ordeno la lista de forma ascendente por la columna Departamento en lugar de ordenar la lista de forma "
                       "ascendente por la columna Sueldo",
                       "Ordeno la lista de forma ascendente por la columna Puesto en lugar de ordenar la lista de forma ascendente "
                       "por la columna Sueldo",
                       QString(),
                       "Ordeno la lista de forma ascendente por la columna Bono en lugar de ordenar la lista de forma ascendente por "
                       "la columna Sueldo"},
         .descending = {"Ordeno la lista de forma descendente por la columna Apellidos en lugar de ordenar la lista de forma ascendente "
                        "por la columna Sueldo",
                        "Ordeno la lista de forma descendente por la columna Nombres en lugar de ordenar la lista de forma ascendente "
                        "por la columna Sueldo",
                        "Ordeno la lista de forma descendente por la columna Departamento en lugar de ordenar la lista de forma "
                        "ascendente por la columna Sueldo",
                        "Ordeno la lista de forma descendente por la columna Puesto en lugar de ordenarla de forma ascendente",
                        "Ordeno la lista de forma descendente por la columna Sueldo en lugar de ordenarla lista de forma ascendente",
                        "Ordeno la lista de forma descendente por la columna Bono en lugar de ordenar la lista de forma ascendente por "
                        "la columna Sueldo"},
         .noMatch = "Modificó el contenido original, en lugar de ordenar la lista de forma ascendente por la columna Sueldo"},
    };
    return data;
}

namespace {

// Whether the block B2:G<lastRow> of the candidate's sheet equals the copy's,
// compared column by column; the first unequal pair ends the comparison.
bool sameList(const Variant& candidate, const Variant& copy, int lastRow) {
    // Walks B to G in the outer loop and rows 2 to lastRow in the inner one, so row 2, the title
    // above the sorted block, must match too; for item 23 that is 6 × 23 = 138 cell pairs when the
    // lists agree.
    for (char16_t c = u'B'; c <= u'G'; ++c)
        for (int r = 2; r <= lastRow; ++r) {
            const QString cell = QChar(c) + QString::number(r);
            // Values are compared rather than formulas, so a list rebuilt by hand with the same
            // values counts as the same list.
            if (vb::notEquals(candidate.get("Range", cell).get("Value"), copy.get("Range", cell).get("Value"))) return false;
        }
    return true;
}

// Passed to OrdenaRango as the sort order; 1 and 2 are the values Excel uses for xlAscending and
// xlDescending.
constexpr std::int16_t kAscending = 1;
constexpr std::int16_t kDescending = 2;

}  // namespace

void gradeSortItem(SheetGrading& g, const SortItem& item) {
    // The copy has to be open before its worksheet is read below and sorted by OrdenaRango.
    g.openOriginal();
    const QString copyName = "Original.xlsx";
    const Variant candidate = g.candidate().get("Worksheets", item.sheet);
    const Variant copy = g.original().get("Worksheets", item.sheet);
    // Twelve trials, each sorting the copy as the previous one left it (by
    // the chosen column, then by column B): every column ascending, then
    // every column descending.
    for (std::int16_t order : {kAscending, kDescending}) {
        const auto& outcomes = order == kAscending ? item.ascending : item.descending;
        for (int k = 0; k < 6; ++k) {
            const QString column(QChar(u'B' + k));
            // For k = 2 and item 23 the key is D3 and the key range D3:D24, while the rows moved
            // are all of B3:G24.
            engine::xl::OrdenaRango(g.state(), copyName, item.sheet, column + u'3',
                                    column + "3:" + column + QString::number(item.lastRow), item.sortRange, order);
            // A mismatch leaves the copy sorted, so the next trial starts from this order; the
            // first trial that matches decides the outcome.
            if (!sameList(candidate, copy, item.lastRow)) continue;
            const QString& text = outcomes[std::size_t(k)];
            // An entry holding engine::kNotSolved is reported through fail with that text, not
            // through notSolved.
            return text.isEmpty() ? g.pass() : g.fail(1, text);
        }
    }
    // Reached only after all twelve trials differ from the candidate's list, which means its
    // values were changed and not just reordered.
    g.fail(1, item.noMatch);
}

void gradeDepartmentFilter(SheetGrading& g, const DepartmentFilterItem& item) {
    const Variant sheet = g.worksheets("EMPLEADOS");
    // With the AutoFilter on, every filter column is visited; without it, the rows are read to
    // tell hand-hidden rows apart.
    if (vb::isTrue(sheet.get("AutoFilterMode"))) {
        const Variant filter = sheet.get("AutoFilter");
        const int n = vb::toLong(filter.get("Filters").get("Count"));
        for (int i = 1; i <= n; ++i) {
            const Variant f = filter.get("Filters").get("Item", i);
            // A column without an active filter writes its text but does not stop the visit, so a
            // later column can replace that text.
            if (!vb::isTrue(f.get("On"))) {
                g.fail(1, "Activó el comando autofiltro pero no aplicó un filtro a la columna DEPARTAMENTO");
                continue;
            }
            // A nonzero Operator means two criteria joined or a list of values, which is reported
            // at once whatever column it is on.
            if (vb::notEquals(f.get("Operator"), 0))
                return g.fail(1,
                              "Filtró la hoja de cálculo EMPLEADOS usando varios criterios en la columna DEPARTAMENTO en lugar de "
                              "usar el criterio %1",
                              item.department);
            const QString criterion = vb::toText(f.get("Criteria1"));
            // Compared in capitals, so a criterion "=Operaciones" matches the department
            // "OPERACIONES"; the department must already be in capitals for this to hold.
            if (vb::ucase(criterion) == u'=' + item.department) return g.pass();
            // Reading: another single criterion is named when it filters the
            // department column; a filter of another column is named by its
            // heading and the visit goes on.
            const QString heading = vb::toText(filter.get("Range").get("Cells", 1, i).get("Value"));
            // The heading is the first cell of column i of the filter's range, so the i-th filter
            // is named by the heading it sits under.
            if (vb::ucase(heading) == "DEPARTAMENTO")
                return g.fail(1, "Aplicó adecuadamente el filtro a la columna DEPARTAMENTO pero seleccionó el criterio (%1) en lugar de %2",
                              vb::replace(criterion, "=", QString()), item.department);
            g.fail(1, "Aplicó el filtro a la columna %1 en lugar de la columna DEPARTAMENTO", heading);
        }
        // Leaves the text written by the last visited filter as the result; with zero filters
        // nothing is written here.
        return;  // the text of the last filter visited stands
    }
    bool hidden = true;
    // Stays true only if every row firstRow to lastRow is hidden; && stops reading the rows after
    // the first visible one, and an empty range (firstRow > lastRow) leaves it true.
    for (int r = item.firstRow; r <= item.lastRow; ++r) hidden = hidden && vb::isTrue(sheet.get("Rows", r).get("Hidden"));
    if (hidden)
        return g.fail(1, "Oculto las filas que contienen a los empleados del departamento de %1, en lugar de aplicar filtros",
                      item.department);
    // Any other state, such as no AutoFilter and some department rows still visible, gets this
    // single text.
    g.fail(1, "No filtró correctamente la información");
}

namespace {

// Item 25: every "Desarrollo" of Nomina's department column made
// "Investigación", counted by a COUNTIF written into D29.
void gradeReplacedDepartment(SheetGrading& g) {
    if (!hasSheetNamed(g, "NOMINA")) return g.fail(1, "No existe una hoja con el nombre Nomina. ");
    g.selectSheet("Nomina");
    // The relative range R[-27]C:R[-1]C seen from D29 is D2:D28; the formula is written into the
    // candidate's sheet and read back as the active cell's value, and COUNTIF ignores case, so
    // "Investigación" counts.
    g.selectCell("D29").put("FormulaR1C1", "=COUNTIF(R[-27]C:R[-1]C,\"investigación\")");
    const Variant count = g.activeValue();
    // Three matches means every replaced entry is found; 1 or 2 means some were missed, more than
    // 3 means other departments were renamed too.
    if (vb::equals(count, 3)) return g.pass();
    if (vb::greaterThan(count, 0) && vb::lessThan(count, 3))
        return g.fail(1, "No reemplazó todas las instancias de la palabra Desarollo");
    if (vb::greaterThan(count, 3)) return g.fail(1, "Asignó a Investigación uno o más empleados de otro departamento. ");
    // Reached for a count of 0 or a value that is not a number above 0.
    g.notSolved();
}

// Rows 16 to 20 are the OPERACIONES rows the fallback check expects hidden when no AutoFilter is
// on.
const DepartmentFilterItem kOperaciones{.id = 12, .department = "OPERACIONES", .firstRow = 16, .lastRow = 20};

}  // namespace

SheetBranches sortFilterItems() {
    SheetBranches branches;
    // Capturing by reference is sound because the entries live in sortItemData's static vector.
    for (const SortItem& item : sortItemData()) branches[item.id] = [&item](SheetGrading& g) { gradeSortItem(g, item); };
    // kOperaciones is at namespace scope, so the lambda uses it without capturing.
    branches[kOperaciones.id] = [](SheetGrading& g) { gradeDepartmentFilter(g, kOperaciones); };
    branches[25] = gradeReplacedDepartment;
    return branches;
}

}  // namespace spreadsheet
