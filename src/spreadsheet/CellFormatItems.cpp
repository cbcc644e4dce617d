// Items 1, 3, 26 and 34: formats of cells.
#include "spreadsheet/CellFormatItems.h"

#include "spreadsheet/GradingReads.h"
#include "spreadsheet/SheetConstants.h"
#include "spreadsheet/TableItems.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

constexpr double kBlack = 0;
constexpr double kRed = 255;
constexpr double kYellow = 65535;
constexpr double kBlue = 12611584;  // RGB(0, 112, 192)
constexpr int kGeneral = 1;
constexpr int kCenterAcrossSelection = 7;

// Item 1: the title B1:F1 merged (sub-item 1) and given yellow type on a
// blue fill (sub-item 2); everything is read from B1.
void gradeTitle(SheetGrading& g) {
    g.selectCell("B1:F1");
    const Variant cell = g.activeCell();
    if (vb::equals(cell.get("MergeCells"), Variant(false))) {
        const Variant alignment = cell.get("HorizontalAlignment");
        if (vb::equals(alignment, kGeneral)) {
            g.notSolved(1);
        } else {
            if (vb::equals(alignment, kCenterAcrossSelection))
                g.fail(1, "Utilizó la opción de alineación Centrar en la Selección, lo cual es incorrecto.");
            g.append(1, "No utilizó la opción Combinar (y centrar/celdas)");
        }
    } else {
        g.pass(1);
    }

    const Variant font = cell.get("Font").get("Color");
    const Variant fill = cell.get("Interior").get("Color");
    const bool yellow = vb::equals(font, kYellow), blue = vb::equals(fill, kBlue);
    if (yellow && blue) return g.pass(2);
    // Reading: left as it started (black type, no fill) the half is not
    // solved; otherwise each half that is not as asked has its remark (a font
    // whose characters differ is not yellow).
    if (vb::equals(font, kBlack) && vb::equals(fill, kWhite)) return g.notSolved(2);
    if (!yellow) g.fail(2, "No aplicó el color de fuente amarillo. ");
    if (!blue) g.append(2, "No aplicó un FONDO de color azul.");
}

// Item 26: what one cell holds and how its type looks.
struct CellLook {
    QString address;
    Variant value, colour, style;
};

CellLook look(SheetGrading& g, const QString& address) {
    g.selectCell(address);
    const Variant value = g.activeValue();
    const Variant font = g.selection().get("Font");
    return {.address = address, .value = value, .colour = font.get("Color"), .style = font.get("FontStyle")};
}

// The three tests of a cell, as one condition (Null counts as neither).
bool holds(const CellLook& c, const Variant& valueTest, double colour, const char* style) {
    return vb::isTrue(vb::And(vb::And(valueTest, vb::compareEq(c.colour, colour)), vb::compareEq(c.style, QString(style))));
}

// Item 26: the cells holding 500 in red bold type; the cells holding 4500 or
// 6500 as they were.
void gradeReplacedFormat(SheetGrading& g) {
    auto& cells = g.tables().TablaCeldas;
    g.tables().celdillas(g.state());
    g.selectSheet("EMPLEADOS");
    // TablaCeldas 1 to 6: the look-alikes, which must keep their look.
    for (int k = 1; k <= 6; ++k) {
        const CellLook c = look(g, cells[std::size_t(k)]);
        if (holds(c, vb::Not(vb::compareEq(c.value, 500.0)), kBlack, "Normal")) continue;
        g.fail(1, "Errores en la celda (%1): ", c.address);
        if (vb::notEquals(c.value, 500)) g.append(1, "Modificó una celda cuyo valor (%1) no es 500. ", c.value);
        if (vb::notEquals(c.colour, kBlack)) g.append(1, "Modificó el color de fuente original. ");
        if (vb::notEquals(c.style, "Normal")) g.append(1, "Modificó el estilo de fuente (%1) original. ", c.style);
        return g.append(1, "Se suspendió la revisión");
    }
    // TablaCeldas 7 to 11: the cells holding 500.
    std::vector<CellLook> targets;
    for (int k = 7; k <= 11; ++k) targets.push_back(look(g, cells[std::size_t(k)]));
    // All five as they started: nothing was replaced.
    bool untouched = true;
    for (const CellLook& c : targets) untouched = untouched && holds(c, vb::compareEq(c.value, 500.0), kBlack, "Normal");
    if (untouched) return g.notSolved();
    // Otherwise every one of them must be red and bold: the first that is not
    // names its faults.
    // Reading: read literally, the last target cell (G22) decides, so G4
    // left untouched with G6 to G22 red and bold would pass, and G4 to
    // G18 done with G22 untouched would read "Reactivo NO resuelto"; here
    // all five cells must be replaced, and an untouched one among done ones
    // is named as an error of that cell.
    for (const CellLook& c : targets) {
        if (holds(c, vb::compareEq(c.value, 500.0), kRed, "Negrita")) continue;
        g.fail(1, "Errores en la celda (%1): ", c.address);
        if (vb::notEquals(c.value, 500)) g.append(1, "El valor (%1) no es 500. ", c.value);
        if (vb::notEquals(c.colour, kRed)) g.append(1, "El color de fuente no es ROJO. ");
        if (vb::notEquals(c.style, "Negrita")) g.append(1, "El estilo de fuente (%1) no es NEGRITA. ", c.style);
        return g.append(1, "Se suspendió la revisión");
    }
    g.pass();
}

// Item 34: red type in B1 of the sheet Agentes.
void gradeRedCell(SheetGrading& g) {
    if (!hasSheetNamed(g, "AGENTES")) return g.fail(1, "No existe una hoja con el nombre Agentes. ");
    g.worksheets("Agentes").call("Activate");
    const Variant colour = g.selectCell("B1").get("Font").get("Color");
    if (vb::equals(colour, kBlack)) return g.notSolved();
    // Reading: characters in different colours (the colour reads Null) would
    // pass a literal reading, whose two tests are both untrue for Null; a
    // cell only partly red is not a red cell, so it gets the colour text.
    if (!vb::equals(colour, kRed)) return g.fail(1, "El color de fuente que aplicó no es Rojo");
    g.pass();
}

}  // namespace

SheetBranches cellFormatItems() {
    return {
        {1, gradeTitle},
        {3, gradeDarkTableStyle},
        {26, gradeReplacedFormat},
        {34, gradeRedCell},
    };
}

}  // namespace spreadsheet
