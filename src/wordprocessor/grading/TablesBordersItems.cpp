#include "wordprocessor/grading/TablesBordersItems.h"

#include "runtime/Convert.h"
#include "wordprocessor/inspection/Helpers.h"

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
constexpr int kMixed = 9999999;
constexpr int kMixedWidth = -1;            // a width that is not uniform
constexpr int kNoBackground = -1;          // the starting table's "no colour"
constexpr int kYellow = 65535;             // (255, 255, 0)
constexpr int kDarkBlue = 6299648;         // (0, 32, 96)
constexpr int kNavyBlue = 8388608;         // (0, 0, 128)
constexpr int kOrange = 49407;             // (255, 192, 0)
constexpr int kInsideHorizontalPosition = 5;
constexpr int kDiagonalDown = -7;
constexpr int kDiagonalUp = -8;
constexpr double kAutoColumnWidth = 108.05;  // 432.2 points of text width over 4 columns

const QString kNoTableNoPeriod = QStringLiteral("Al no existir una tabla en el documento, esta pregunta no se calificó");
const QString kNoTable = QStringLiteral("Al no existir una tabla en el documento, esta pregunta no se calificó. ");
const QString kRevisionStopped = QStringLiteral("Se suspendió la revisión. ");

int number(const Variant& v) { return vb::toLong(v); }
int tableCount(WordGrading& g) { return number(g.activeDocument().get(QStringLiteral("Tables")).get(QStringLiteral("Count"))); }
Variant firstTable(WordGrading& g) { return g.activeDocument().call(QStringLiteral("Tables"), 1); }

// The border scan of items 1 and 35: the borders by position, from 1 to the
// collection's Count minus 2, up to the first that is not visible.
enum class Scan { StopsAtFirst, StopsEarly, AllVisible };
Scan scanBorders(const Variant& borders) {
    const int last = number(borders.get(QStringLiteral("Count"))) - 2;
    if (last < 1) return Scan::StopsAtFirst;
    for (int k = 1; k <= last; ++k)
        if (number(borders.get(QStringLiteral("Item"), k).get(QStringLiteral("Visible"))) == 0)
            return k == 1 ? Scan::StopsAtFirst : Scan::StopsEarly;
    return Scan::AllVisible;
}

// Item 1: the first paragraph with borders on every side, 6 points wide, with shadow.
void paragraphBordersWithShadow(WordGrading& g) {
    g.selectBookmark(QStringLiteral("primero"));
    const Scan scan = scanBorders(g.selection().get(QStringLiteral("Borders")));
    if (scan == Scan::StopsAtFirst) return g.untouched();
    if (scan == Scan::StopsEarly) return g.fail(1, QStringLiteral("El tipo de borde no corresponde con el valor TODOS. "));
    const Variant borders = g.activeDocument().get(QStringLiteral("Paragraphs")).get(QStringLiteral("First")).get(QStringLiteral("Borders"));
    const int width = number(borders.get(QStringLiteral("OutsideLineWidth")));
    if (width != kWidthSixPoints)
        return g.fail(1, QStringLiteral("El ancho establecido al borde (%1)  no es de 6 pto. ").arg(AnchoDeBorde(width)));
    if (!vb::isTrue(borders.get(QStringLiteral("Shadow"))))
        return g.fail(1, QStringLiteral("El tipo de borde aplicado no corresponde al valor SOMBRA. "));
    g.pass();
}

// Item 17: a table shaded yellow with dark blue borders of 3 points.
void yellowTableWithBlueBorders(WordGrading& g) {
    const int tables = tableCount(g);
    auto shading = [&] { return number(firstTable(g).get(QStringLiteral("Shading")).get(QStringLiteral("BackgroundPatternColor"))); };
    auto border = [&](int k) { return g.selection().get(QStringLiteral("Borders")).get(QStringLiteral("Item"), k); };
    auto borderCount = [&] { return number(g.selection().get(QStringLiteral("Borders")).get(QStringLiteral("Count"))); };
    if (tables == 1 && shading() == kNoBackground) {
        // The borders first, in the blue of the starting table's check.
        firstTable(g).call(QStringLiteral("Select"));
        const int last = borderCount() - 2;
        for (int k = 1; k <= last; ++k) {
            const Variant b = border(k);
            if (number(b.get(QStringLiteral("LineWidth"))) == kWidthThreePoints && number(b.get(QStringLiteral("Color"))) == kNavyBlue) continue;
            if (k == 1) return g.untouched();
            return g.fail(1, QStringLiteral("No aplicó un borde a toda la tabla. "));
        }
        return g.fail(1, QStringLiteral("No aplicó un color de fondo a la tabla. "));
    }
    if (tables == 0) return g.fail(1, kNoTableNoPeriod);
    firstTable(g).call(QStringLiteral("Select"));
    if (shading() != kYellow) return g.fail(1, QStringLiteral("No aplicó un sombreado amarillo a la Tabla. "));
    const int last = borderCount() - 2;
    for (int k = 1; k <= last; ++k) {
        const Variant b = border(k);
        if (number(b.get(QStringLiteral("LineWidth"))) == kWidthThreePoints && number(b.get(QStringLiteral("Color"))) == kDarkBlue) {
            g.pass();
            continue;
        }
        // The inside horizontal border is passed over.
        if (k == kInsideHorizontalPosition) continue;
        return g.fail(1, QStringLiteral("No aplicó un borde azul oscuro de tres puntos a toda la tabla. "));
    }
}

// Item 35: one border of the grid, as the item checks it and diagnoses it.
struct GridBorder {
    int type;
    std::vector<std::array<int, 3>> pass;  // style, width and colour that pass
    int diagnosisStyle;
    const char* side;  // how the messages name it
};

// The pass values of the inside borders are those that Word reports for a
// table whose inside horizontal border is not uniform and whose inside
// vertical border is 3/4 point wide; a grid of uniform 1-point inside
// borders in the same colour, as the instruction asks, passes too.
const std::vector<GridBorder>& gridBorders() {
    static const std::vector<GridBorder> borders = {
        {-2, {{kLineSingle, kWidthOnePoint, kOrange}}, kLineSingle, "izquierdo"},
        {-4, {{kLineSingle, kWidthOnePoint, kOrange}}, kLineSingle, "derecho"},
        {-1, {{kLineSingle, kWidthOnePoint, kOrange}}, kLineSingle, "superior"},
        {-3, {{kLineSingle, kWidthOnePoint, kOrange}}, kLineSingle, "inferior"},
        {-5, {{kMixed, kMixedWidth, kMixed}, {kLineSingle, kWidthOnePoint, kOrange}}, kMixed, "interior horizontal"},
        {-6, {{kLineSingle, kWidthThreeQuarters, kOrange}, {kLineSingle, kWidthOnePoint, kOrange}}, kLineSingle, "interior vertical"},
    };
    return borders;
}

void gridBordersOfOnePoint(WordGrading& g) {
    if (tableCount(g) == 0) return g.fail(1, kNoTable);
    const Variant borders = firstTable(g).get(QStringLiteral("Borders"));
    const Scan scan = scanBorders(borders);
    if (scan == Scan::StopsAtFirst) return g.untouched();
    if (scan == Scan::StopsEarly) return g.fail(1, QStringLiteral("El tipo de borde no corresponde con el valor CUADRÍCULA. "));
    auto item = [&](int type) { return borders.get(QStringLiteral("Item"), type); };
    if (number(item(kDiagonalDown).get(QStringLiteral("LineStyle"))) != kLineNone ||
        number(item(kDiagonalUp).get(QStringLiteral("LineStyle"))) != kLineNone) {
        g.fail(1, QStringLiteral("Error en el tipo de borde. "));
        return g.append(1, kRevisionStopped);
    }
    for (const GridBorder& row : gridBorders()) {
        const Variant b = item(row.type);
        const std::array<int, 3> read{number(b.get(QStringLiteral("LineStyle"))), number(b.get(QStringLiteral("LineWidth"))),
                                      number(b.get(QStringLiteral("Color")))};
        if (std::find(row.pass.begin(), row.pass.end(), read) != row.pass.end()) continue;
        const QString side = QString::fromUtf8(row.side);
        if (read[0] != row.diagnosisStyle) g.fail(1, QStringLiteral("El borde %1 no corresponde al valor TODOS. ").arg(side));
        if (read[1] != kWidthOnePoint)
            g.append(1, QStringLiteral("El ancho del borde %1 (%2) no es de 1 PUNTO. ").arg(side, AnchoDeBorde(read[1])));
        if (read[2] != kOrange) g.append(1, QStringLiteral("El color del borde %1 no es MARRÓN. ").arg(side));
        return g.append(1, kRevisionStopped);
    }
    if (number(borders.get(QStringLiteral("Shadow"))) != 0) {
        g.fail(1, QStringLiteral("Error: Estableció un sombreado a la tabla. "));
        return g.append(1, kRevisionStopped);
    }
    g.pass();
}

// Item 37: a table of 4 columns and 10 rows with the fixed column width "Auto".
void fixedAutoTable(WordGrading& g) {
    if (tableCount(g) == 0) return g.untouched();
    firstTable(g).call(QStringLiteral("Select"));
    const int columns = number(g.selection().get(QStringLiteral("Columns")).get(QStringLiteral("Count")));
    if (columns != 4)
        return g.fail(1, QStringLiteral("El número de columnas especificado (%1) no es correcto. La revisión se suspendió. ").arg(columns));
    const int rows = number(g.selection().get(QStringLiteral("Rows")).get(QStringLiteral("Count")));
    if (rows != 10)
        return g.fail(1, QStringLiteral("El número de filas especificado (%1) no es correcto. La revisión se suspendió. ").arg(rows));
    if (vb::toSingle(g.selection().get(QStringLiteral("Columns")).get(QStringLiteral("PreferredWidth"))) == float(kAutoColumnWidth))
        return g.pass();
    g.fail(1, QStringLiteral("Al insertar la tabla, no seleccionó la opción ANCHO DE COLUMNA FIJO con el valor AUTO. La revisión se suspendió. "));
}

// Item 47: the table converted to text with tabs, judged by the pages,
// paragraphs and words it leaves.
void tableToText(WordGrading& g) {
    const Variant doc = g.activeDocument();
    const int pages = number(doc.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("Pages")).get(QStringLiteral("Count")));
    const int paragraphs = number(doc.get(QStringLiteral("Paragraphs")).get(QStringLiteral("Count")));
    if (tableCount(g) == 1) {
        if (pages == 2 && paragraphs == 179) return g.untouched();
        return g.fail(1, QStringLiteral("Los cambios realizados al documento no permiten evaluar este inciso. "));
    }
    auto selectionWords = [&] { return number(g.selection().get(QStringLiteral("Words")).get(QStringLiteral("Count"))); };
    if (pages == 1 && paragraphs == 43 && number(doc.get(QStringLiteral("Words")).get(QStringLiteral("Count"))) == 519) return g.pass();
    if (pages == 3 && paragraphs == 145 && selectionWords() == 404)
        return g.fail(1, QStringLiteral("Realizó la conversión de la tabla en texto utilizándo MARCAS DE PÁARAFO como separadores. "));
    if (pages == 1 && paragraphs == 43 && selectionWords() == 400)
        return g.fail(1, QStringLiteral("Realizó la conversión de la tabla en texto utilizándo COMAS o algún otro caracter como separador. "));
    g.fail(1, QStringLiteral("No convirtió correctamente la tabla en texto según lo solicitado. "));
}

}  // namespace

WordBranches tablesBordersItems() {
    return {{1, paragraphBordersWithShadow}, {17, yellowTableWithBlueBorders}, {35, gridBordersOfOnePoint}, {37, fixedAutoTable}, {47, tableToText}};
}

}  // namespace wordprocessor
