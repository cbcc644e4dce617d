#include "wordprocessor/grading/TablesBordersItems.h"

#include "runtime/Convert.h"
#include "wordprocessor/WordConstants.h"
#include "wordprocessor/inspection/Helpers.h"

#include <vector>

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {

// Word's values the items compare with.
constexpr int kLineNone = 0;
constexpr int kLineSingle = 1;
constexpr int kWidthThreeQuarters = 6;  // 3/4 pt, in eighths of a point
constexpr int kWidthOnePoint = 8;
constexpr int kWidthThreePoints = 24;
constexpr int kWidthSixPoints = 48;
constexpr int kMixedWidth = -1;     // a width that is not uniform
constexpr int kNoBackground = -1;   // the starting table's "no colour"
constexpr int kYellow = 65535;      // (255, 255, 0)
constexpr int kDarkBlue = 6299648;  // (0, 32, 96)
constexpr int kNavyBlue = 8388608;  // (0, 0, 128)
constexpr int kOrange = 49407;      // (255, 192, 0)
constexpr int kInsideHorizontalPosition = 5;
constexpr int kDiagonalDown = -7;
constexpr int kDiagonalUp = -8;
constexpr float kAutoColumnWidth = 108.05f;  // 432.2 points of text width over 4 columns
constexpr int kPagesUntouched = 2, kParagraphsUntouched = 179;
constexpr int kPagesByTabs = 1, kParagraphsByTabs = 43, kWordsByTabs = 519;
constexpr int kPagesByParagraphs = 3, kParagraphsByParagraphs = 145, kWordsByParagraphs = 404;
constexpr int kWordsByCommas = 400;

Variant firstTable(WordGrading& g) { return g.activeDocument().call("Tables", 1); }
int tableCount(WordGrading& g) { return vb::toLong(g.activeDocument().get("Tables").get("Count")); }

// The border scan of items 1 and 35: the borders by position, from 1 to the
// collection's Count minus 2, up to the first that is not visible (a
// Visible that reads as not uniform is not False, and passes).
enum class Scan { StopsAtFirst, StopsEarly, AllVisible };
Scan scanBorders(const Variant& borders) {
    const int last = vb::toLong(borders.get("Count")) - 2;
    if (last < 1) return Scan::StopsAtFirst;
    for (int k = 1; k <= last; ++k)
        if (vb::equals(borders.get("Item", k).get("Visible"), kLineNone)) return k == 1 ? Scan::StopsAtFirst : Scan::StopsEarly;
    return Scan::AllVisible;
}

// Item 1: the first paragraph with borders on every side, 6 points wide, with shadow.
void paragraphBordersWithShadow(WordGrading& g) {
    g.selectBookmark("primero");
    const Scan scan = scanBorders(g.selection().get("Borders"));
    if (scan == Scan::StopsAtFirst) return g.untouched();
    if (scan == Scan::StopsEarly) return g.fail(1, "El tipo de borde no corresponde con el valor TODOS. ");
    const Variant borders = g.activeDocument().get("Paragraphs").get("First").get("Borders");
    const Variant width = borders.get("OutsideLineWidth");
    if (vb::notEquals(width, kWidthSixPoints))
        return g.fail(1, "El ancho establecido al borde (%1)  no es de 6 pto. ", AnchoDeBorde(vb::toLong(width)));
    if (!vb::isTrue(borders.get("Shadow"))) return g.fail(1, "El tipo de borde aplicado no corresponde al valor SOMBRA. ");
    g.pass();
}

// Whether a border is of a width and a colour.
bool borderIs(const Variant& border, int width, int color) {
    return vb::equals(border.get("LineWidth"), width) && vb::equals(border.get("Color"), color);
}

// Item 17: a table shaded yellow with dark blue borders of 3 points.
void yellowTableWithBlueBorders(WordGrading& g) {
    const int tables = tableCount(g);
    auto shading = [&] { return firstTable(g).get("Shading").get("BackgroundPatternColor"); };
    auto lastPosition = [&] { return vb::toLong(g.selection().get("Borders").get("Count")) - 2; };
    auto border = [&](int k) { return g.selection().get("Borders").get("Item", k); };
    if (tables == 1 && vb::equals(shading(), kNoBackground)) {
        // The borders first, in the blue of the starting table's check.
        firstTable(g).call("Select");
        const int last = lastPosition();
        for (int k = 1; k <= last; ++k) {
            if (borderIs(border(k), kWidthThreePoints, kNavyBlue)) continue;
            if (k == 1) return g.untouched();
            return g.fail(1, "No aplicó un borde a toda la tabla. ");
        }
        return g.fail(1, "No aplicó un color de fondo a la tabla. ");
    }
    if (tables == 0) return g.fail(1, "Al no existir una tabla en el documento, esta pregunta no se calificó");
    firstTable(g).call("Select");
    if (vb::notEquals(shading(), kYellow)) return g.fail(1, "No aplicó un sombreado amarillo a la Tabla. ");
    const int last = lastPosition();
    for (int k = 1; k <= last; ++k) {
        if (borderIs(border(k), kWidthThreePoints, kDarkBlue)) {
            g.pass();
            continue;
        }
        // The inside horizontal border is passed over.
        if (k == kInsideHorizontalPosition) continue;
        return g.fail(1, "No aplicó un borde azul oscuro de tres puntos a toda la tabla. ");
    }
}

// Item 35: one border of the grid, the values with which it passes and the
// sentences of its diagnosis.
struct GridBorder {
    int type;
    std::vector<std::array<int, 3>> passes;  // line style, width and colour
    int diagnosisStyle;
    const char* styleText;
    const char* widthText;  // %1: the label of the width read
    const char* colorText;
};

// Reading: the pass values of the inside borders are those Word reports for
// a table whose inside horizontal lines are not uniform and whose inside
// vertical lines are 3/4 point wide; a grid of uniform 1-point inside lines
// in the colour, as the instruction asks, passes too.
const std::vector<GridBorder>& gridBorders() {
    static const std::vector<GridBorder> borders = {
        {.type = -2,
         .passes = {{kLineSingle, kWidthOnePoint, kOrange}},
         .diagnosisStyle = kLineSingle,
         .styleText = "El borde izquierdo no corresponde al valor TODOS. ",
         .widthText = "El ancho del borde izquierdo (%1) no es de 1 PUNTO. ",
         .colorText = "El color del borde izquierdo no es MARRÓN. "},
        {.type = -4,
         .passes = {{kLineSingle, kWidthOnePoint, kOrange}},
         .diagnosisStyle = kLineSingle,
         .styleText = "El borde derecho no corresponde al valor TODOS. ",
         .widthText = "El ancho del borde derecho (%1) no es de 1 PUNTO. ",
         .colorText = "El color del borde derecho no es MARRÓN. "},
        {.type = -1,
         .passes = {{kLineSingle, kWidthOnePoint, kOrange}},
         .diagnosisStyle = kLineSingle,
         .styleText = "El borde superior no corresponde al valor TODOS. ",
         .widthText = "El ancho del borde superior (%1) no es de 1 PUNTO. ",
         .colorText = "El color del borde superior no es MARRÓN. "},
        {.type = -3,
         .passes = {{kLineSingle, kWidthOnePoint, kOrange}},
         .diagnosisStyle = kLineSingle,
         .styleText = "El borde inferior no corresponde al valor TODOS. ",
         .widthText = "El ancho del borde inferior (%1) no es de 1 PUNTO. ",
         .colorText = "El color del borde inferior no es MARRÓN. "},
        {.type = -5,
         .passes = {{kMixed, kMixedWidth, kMixed}, {kLineSingle, kWidthOnePoint, kOrange}},
         .diagnosisStyle = kMixed,
         .styleText = "El borde interior horizontal no corresponde al valor TODOS. ",
         .widthText = "El ancho del borde interior horizontal (%1) no es de 1 PUNTO. ",
         .colorText = "El color del borde interior horizontal no es MARRÓN. "},
        {.type = -6,
         .passes = {{kLineSingle, kWidthThreeQuarters, kOrange}, {kLineSingle, kWidthOnePoint, kOrange}},
         .diagnosisStyle = kLineSingle,
         .styleText = "El borde interior vertical no corresponde al valor TODOS. ",
         .widthText = "El ancho del borde interior vertical (%1) no es de 1 PUNTO. ",
         .colorText = "El color del borde interior vertical no es MARRÓN. "},
    };
    return borders;
}

// Item 35: grid borders of 1 point in one colour, judged border by border.
void gridBordersOfOnePoint(WordGrading& g) {
    if (tableCount(g) == 0) return g.fail(1, "Al no existir una tabla en el documento, esta pregunta no se calificó. ");
    const Variant borders = firstTable(g).get("Borders");
    const Scan scan = scanBorders(borders);
    if (scan == Scan::StopsAtFirst) return g.untouched();
    if (scan == Scan::StopsEarly) return g.fail(1, "El tipo de borde no corresponde con el valor CUADRÍCULA. ");
    if (vb::notEquals(borders.get("Item", kDiagonalDown).get("LineStyle"), kLineNone) ||
        vb::notEquals(borders.get("Item", kDiagonalUp).get("LineStyle"), kLineNone)) {
        g.fail(1, "Error en el tipo de borde. ");
        return g.append(1, "Se suspendió la revisión. ");
    }
    for (const GridBorder& row : gridBorders()) {
        const Variant border = borders.get("Item", row.type);
        const Variant style = border.get("LineStyle"), width = border.get("LineWidth"), color = border.get("Color");
        bool passes = false;
        for (const auto& [passStyle, passWidth, passColor] : row.passes)
            passes = passes || (vb::equals(style, passStyle) && vb::equals(width, passWidth) && vb::equals(color, passColor));
        if (passes) continue;
        if (vb::notEquals(style, row.diagnosisStyle)) g.fail(1, row.styleText);
        if (vb::notEquals(width, kWidthOnePoint)) g.append(1, row.widthText, AnchoDeBorde(vb::toLong(width)));
        if (vb::notEquals(color, kOrange)) g.append(1, row.colorText);
        return g.append(1, "Se suspendió la revisión. ");
    }
    if (vb::notEquals(borders.get("Shadow"), false)) {
        g.fail(1, "Error: Estableció un sombreado a la tabla. ");
        return g.append(1, "Se suspendió la revisión. ");
    }
    g.pass();
}

// Item 37: a table of 4 columns and 10 rows with the fixed column width "Auto".
void fixedAutoTable(WordGrading& g) {
    if (tableCount(g) == 0) return g.untouched();
    firstTable(g).call("Select");
    const Variant columns = g.selection().get("Columns").get("Count");
    if (vb::notEquals(columns, 4))
        return g.fail(1, "El número de columnas especificado (%1) no es correcto. La revisión se suspendió. ", columns);
    const Variant rows = g.selection().get("Rows").get("Count");
    if (vb::notEquals(rows, 10)) return g.fail(1, "El número de filas especificado (%1) no es correcto. La revisión se suspendió. ", rows);
    if (vb::equals(g.selection().get("Columns").get("PreferredWidth"), Variant::single(kAutoColumnWidth))) return g.pass();
    g.fail(1, "Al insertar la tabla, no seleccionó la opción ANCHO DE COLUMNA FIJO con el valor AUTO. La revisión se suspendió. ");
}

// Item 47: the table converted to text with tabs, judged by the pages,
// paragraphs and words it leaves.
void tableToText(WordGrading& g) {
    const Variant doc = g.activeDocument();
    const Variant pages = doc.get("ActiveWindow").get("ActivePane").get("Pages").get("Count");
    const Variant paragraphs = doc.get("Paragraphs").get("Count");
    auto counts = [&](int p, int n) { return vb::equals(pages, p) && vb::equals(paragraphs, n); };
    if (tableCount(g) == 1) {
        if (counts(kPagesUntouched, kParagraphsUntouched)) return g.untouched();
        return g.fail(1, "Los cambios realizados al documento no permiten evaluar este inciso. ");
    }
    auto selectionWords = [&](int n) { return vb::equals(g.selection().get("Words").get("Count"), n); };
    if (counts(kPagesByTabs, kParagraphsByTabs) && vb::equals(doc.get("Words").get("Count"), kWordsByTabs)) return g.pass();
    if (counts(kPagesByParagraphs, kParagraphsByParagraphs) && selectionWords(kWordsByParagraphs))
        return g.fail(1, "Realizó la conversión de la tabla en texto utilizándo MARCAS DE PÁARAFO como separadores. ");
    if (counts(kPagesByTabs, kParagraphsByTabs) && selectionWords(kWordsByCommas))
        return g.fail(1, "Realizó la conversión de la tabla en texto utilizándo COMAS o algún otro caracter como separador. ");
    g.fail(1, "No convirtió correctamente la tabla en texto según lo solicitado. ");
}

}  // namespace

WordBranches tablesBordersItems() {
    return {{1, paragraphBordersWithShadow}, {17, yellowTableWithBlueBorders}, {35, gridBordersOfOnePoint}, {37, fixedAutoTable}, {47, tableToText}};
}

}  // namespace wordprocessor
