// Items 12, 23, 25 and 45: a list sorted, filtered or edited by the
// candidate.
#include "spreadsheet/SortFilterItems.h"

#include "spreadsheet/GradingReads.h"
#include "engine/spreadsheet/HelperFunctions.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

QString ascendingInsteadOf(const QString& column, const QString& target) {
    return QStringLiteral("Ordeno la lista de forma ascendente por la columna ") + column + QStringLiteral(" en lugar de ") + target;
}

QString descendingInsteadOf(const QString& column, const QString& target) {
    return QStringLiteral("Ordeno la lista de forma descendente por la columna ") + column +
           QStringLiteral(" en lugar de ordenar la lista de forma ascendente por la columna ") + target;
}

QString modifiedInstead(const QString& target) {
    return QStringLiteral("Modificó el contenido original, en lugar de ordenar la lista de forma ascendente por la columna ") +
           target;
}

}  // namespace

const std::vector<SortItem>& sortItemData() {
    static const std::vector<SortItem> data = [] {
        const QString puesto = QStringLiteral("Puesto"), sueldo = QStringLiteral("Sueldo");
        const QString insteadOfPuesto = QStringLiteral("la columna Puesto");
        const QString insteadOfSueldo = QStringLiteral("ordenar la lista de forma ascendente por la columna Sueldo");
        const QString wrongDirection =
            QStringLiteral("Ordeno la lista de forma descendente por la columna Puesto en lugar de ordenarla de forma ascendente");
        return std::vector<SortItem>{
            {23, QStringLiteral("Nomina"), QStringLiteral("B3:G24"), 24,
             {ascendingInsteadOf(QStringLiteral("Apellidos"), insteadOfPuesto),
              ascendingInsteadOf(QStringLiteral("Nombres"), insteadOfPuesto), engine::kNotSolved, QString(),
              ascendingInsteadOf(QStringLiteral("Sueldo"), insteadOfPuesto), ascendingInsteadOf(QStringLiteral("Bono"), insteadOfPuesto)},
             {descendingInsteadOf(QStringLiteral("Apellidos"), puesto), descendingInsteadOf(QStringLiteral("Nombres"), puesto),
              descendingInsteadOf(QStringLiteral("Departamento"), puesto), wrongDirection,
              descendingInsteadOf(QStringLiteral("Sueldo"), puesto), descendingInsteadOf(QStringLiteral("Bono"), puesto)},
             modifiedInstead(puesto)},
            {45, QStringLiteral("Hoja1"), QStringLiteral("B3:G21"), 21,
             {engine::kNotSolved, ascendingInsteadOf(QStringLiteral("Nombres"), insteadOfSueldo),
              ascendingInsteadOf(QStringLiteral("Departamento"), insteadOfSueldo),
              ascendingInsteadOf(QStringLiteral("Puesto"), insteadOfSueldo), QString(),
              ascendingInsteadOf(QStringLiteral("Bono"), insteadOfSueldo)},
             {descendingInsteadOf(QStringLiteral("Apellidos"), sueldo), descendingInsteadOf(QStringLiteral("Nombres"), sueldo),
              descendingInsteadOf(QStringLiteral("Departamento"), sueldo), wrongDirection,
              QStringLiteral("Ordeno la lista de forma descendente por la columna Sueldo en lugar de ordenarla lista de forma ascendente"),
              descendingInsteadOf(QStringLiteral("Bono"), sueldo)},
             modifiedInstead(sueldo)},
        };
    }();
    return data;
}

namespace {

// Whether the block B2:G<lastRow> of the candidate's sheet equals the copy's,
// compared column by column; the first unequal pair ends the comparison.
bool sameList(const Variant& candidate, const Variant& copy, int lastRow) {
    for (char16_t c = u'B'; c <= u'G'; ++c)
        for (int r = 2; r <= lastRow; ++r) {
            const QString cell = QChar(c) + QString::number(r);
            if (vb::notEquals(candidate.get(QStringLiteral("Range"), cell).get(QStringLiteral("Value")),
                              copy.get(QStringLiteral("Range"), cell).get(QStringLiteral("Value"))))
                return false;
        }
    return true;
}

}  // namespace

void gradeSortItem(SheetGrading& g, const SortItem& item) {
    g.openOriginal();
    const QString copyName = QStringLiteral("Original.xlsx");
    const Variant candidate = g.candidate().get(QStringLiteral("Worksheets"), item.sheet);
    const Variant copy = g.original().get(QStringLiteral("Worksheets"), item.sheet);
    // Twelve trials, each sorting the copy as the previous one left it: every
    // column ascending, then every column descending, then by Apellidos.
    for (int order : {1, 2}) {
        const auto& outcomes = order == 1 ? item.ascending : item.descending;
        for (int k = 0; k < 6; ++k) {
            const QString column(QChar(u'B' + k));
            engine::xl::OrdenaRango(g.state(), copyName, item.sheet, column + u'3',
                                    column + QStringLiteral("3:") + column + QString::number(item.lastRow), item.sortRange,
                                    static_cast<std::int16_t>(order));
            if (!sameList(candidate, copy, item.lastRow)) continue;
            const QString& text = outcomes[std::size_t(k)];
            return text.isEmpty() ? g.pass() : g.fail(1, text);
        }
    }
    g.fail(1, item.noMatch);
}

void gradeDepartmentFilter(SheetGrading& g, const DepartmentFilterItem& item) {
    const Variant sheet = g.worksheets(QStringLiteral("EMPLEADOS"));
    if (vb::isTrue(sheet.get(QStringLiteral("AutoFilterMode")))) {
        const Variant filter = sheet.get(QStringLiteral("AutoFilter"));
        const int n = vb::toLong(filter.get(QStringLiteral("Filters")).get(QStringLiteral("Count")));
        for (int i = 1; i <= n; ++i) {
            const Variant f = filter.get(QStringLiteral("Filters")).get(QStringLiteral("Item"), i);
            if (!vb::isTrue(f.get(QStringLiteral("On")))) {
                g.fail(1, QStringLiteral("Activó el comando autofiltro pero no aplicó un filtro a la columna DEPARTAMENTO"));
                continue;
            }
            if (vb::notEquals(f.get(QStringLiteral("Operator")), 0))
                return g.fail(1, QStringLiteral("Filtró la hoja de cálculo EMPLEADOS usando varios criterios en la columna "
                                                "DEPARTAMENTO en lugar de usar el criterio ") +
                                     item.department);
            const QString criterion = vb::toText(f.get(QStringLiteral("Criteria1")));
            if (vb::ucase(criterion) == u'=' + item.department) return g.pass();
            // Another single criterion: named when it filters the department
            // column; a filter of another column is named by its heading and
            // the visit goes on.
            const QString heading =
                vb::toText(filter.get(QStringLiteral("Range")).get(QStringLiteral("Cells"), 1, i).get(QStringLiteral("Value")));
            if (vb::ucase(heading) == QLatin1String("DEPARTAMENTO"))
                return g.fail(1, QStringLiteral("Aplicó adecuadamente el filtro a la columna DEPARTAMENTO pero seleccionó el criterio (") +
                                     vb::replace(criterion, QStringLiteral("="), QString()) + QStringLiteral(") en lugar de ") +
                                     item.department);
            g.fail(1, QStringLiteral("Aplicó el filtro a la columna ") + heading + QStringLiteral(" en lugar de la columna DEPARTAMENTO"));
        }
        return;  // the text of the last filter visited stands
    }
    bool hidden = true;
    for (int r = item.firstRow; r <= item.lastRow; ++r)
        hidden = hidden && vb::isTrue(sheet.get(QStringLiteral("Rows"), r).get(QStringLiteral("Hidden")));
    if (hidden)
        return g.fail(1, QStringLiteral("Oculto las filas que contienen a los empleados del departamento de ") + item.department +
                             QStringLiteral(", en lugar de aplicar filtros"));
    g.fail(1, QStringLiteral("No filtró correctamente la información"));
}

namespace {

// Item 25: every "Desarrollo" of Nomina's department column made
// "Investigación", counted by a COUNTIF written into D29.
void gradeReplacedDepartment(SheetGrading& g) {
    if (!hasSheetNamed(g, QStringLiteral("NOMINA"))) return g.fail(1, QStringLiteral("No existe una hoja con el nombre Nomina. "));
    g.selectSheet(QStringLiteral("Nomina"));
    g.selectCell(QStringLiteral("D29")).put(QStringLiteral("FormulaR1C1"), QStringLiteral("=COUNTIF(R[-27]C:R[-1]C,\"investigación\")"));
    const Variant count = g.activeValue();
    if (vb::equals(count, 3)) return g.pass();
    if (vb::greaterThan(count, 0) && vb::lessThan(count, 3))
        return g.fail(1, QStringLiteral("No reemplazó todas las instancias de la palabra Desarollo"));
    if (vb::greaterThan(count, 3))
        return g.fail(1, QStringLiteral("Asignó a Investigación uno o más empleados de otro departamento. "));
    g.notSolved();
}

const DepartmentFilterItem kOperaciones{12, QStringLiteral("OPERACIONES"), 16, 20};

}  // namespace

SheetBranches sortFilterItems() {
    SheetBranches branches;
    for (const SortItem& item : sortItemData()) branches[item.id] = [&item](SheetGrading& g) { gradeSortItem(g, item); };
    branches[kOperaciones.id] = [](SheetGrading& g) { gradeDepartmentFilter(g, kOperaciones); };
    branches[25] = gradeReplacedDepartment;
    return branches;
}

}  // namespace spreadsheet
