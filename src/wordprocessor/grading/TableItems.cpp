#include "wordprocessor/grading/TableItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/grading/TableChecks.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kCentred = 1;        // wdAlignParagraphCenter
constexpr int kHeightExactly = 2;  // wdRowHeightExactly
constexpr int kSingleTable = 1;
constexpr int kEightTables = 8;

int number(const Variant& v) { return vb::toLong(v); }
Variant table(WordGrading& g, int n) { return g.activeDocument().call(QStringLiteral("Tables"), n); }

// Item 53: the two cells of the first row merged into one, centred.
void firstRowMergedAndCentred(WordGrading& g) {
    if (!hasTables(g, kSingleTable, oneTableTexts(QStringLiteral("No hay ninguna tabla en el documento. ")))) return;
    const Variant firstRow = table(g, 1).call(QStringLiteral("Rows"), 1);
    const int cells = number(firstRow.get(QStringLiteral("Cells")).get(QStringLiteral("Count")));
    if (cells == 2) return g.untouched();
    g.pass();
    if (cells != 1) g.fail(1, QStringLiteral("La primera fila de la tabla tiene (%1) celdas. No fue combinada. ").arg(cells));
    firstRow.call(QStringLiteral("Cells"), 1).call(QStringLiteral("Select"));
    if (number(g.selection().get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("Alignment"))) != kCentred)
        g.append(1, QStringLiteral("La alineación de la primera fila de la tabla no es correcta. "));
}

// Item 56: the rows of the table (the bookmark "tabla") exactly 1.5 cm high,
// judged on the height's text in centimetres cut to five characters and
// compared as texts.
void rowsOneAndAHalfCentimetres(WordGrading& g) {
    if (!hasTables(g, kSingleTable, oneTableTexts(QStringLiteral("No existe una tabla en el documento. ")))) return;
    g.selectBookmark(QStringLiteral("tabla"));
    g.selection().get(QStringLiteral("Find")).call(QStringLiteral("ClearFormatting"));
    const Variant rows = g.selection().get(QStringLiteral("Rows"));
    const QString height = vb::toText(g.app().call(QStringLiteral("PointsToCentimeters"), rows.get(QStringLiteral("Height")))).left(5);
    if (height > QStringLiteral("1.49") && height < QStringLiteral("1.51")) {
        if (number(g.selection().get(QStringLiteral("Rows")).get(QStringLiteral("HeightRule"))) == kHeightExactly) return g.pass();
        return g.fail(1, QStringLiteral("No ajustó el alto de las filas al valor 'Exacto'. "));
    }
    if (height == QStringLiteral("0.599")) return g.untouched();
    g.fail(1, QStringLiteral("El alto de las filas en la tabla (%1) cm. no es correcto. ").arg(height));
}

// Item 121: the columns of the second table all 2 cm wide.
void columnsTwoCentimetres(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    static const float kStartingWidths[] = {84.5f, 69.8f, 104.6f, 60.9f, 62.0f, 111.6f};
    const Variant second = table(g, 2);
    bool untouched = true;
    for (int k = 1; k <= 6 && untouched; ++k)
        untouched = vb::toSingle(second.call(QStringLiteral("Columns"), k).get(QStringLiteral("Width"))) == kStartingWidths[k - 1];
    if (untouched) return g.untouched();
    g.pass();
    const Variant width = second.get(QStringLiteral("Columns")).get(QStringLiteral("Width"));
    const double centimetres = vb::toDouble(g.app().call(QStringLiteral("PointsToCentimeters"), width));
    if (vb::roundHalfEven(centimetres) != 2) g.fail(1, QStringLiteral("No modificó el ancho de las columnas de forma equitativa a 2 cm."));
}

// Item 126: the cells "PAÍS" and "NOMBRE" of the fourth table's heading row merged.
void headingCellsMerged(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    const Variant heading = table(g, 4).call(QStringLiteral("Rows"), 1);
    const int cells = number(heading.get(QStringLiteral("Cells")).get(QStringLiteral("Count")));
    if (cells == 6) return g.untouched();
    g.pass();
    if (cells != 5) g.fail(1, QStringLiteral("La primera fila de la tabla tiene (%1) celdas. ").arg(cells));
    const QString first = vb::ucase(vb::toText(heading.call(QStringLiteral("Cells"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text"))));
    if (!first.contains(QStringLiteral("PAÍS")) || !first.contains(QStringLiteral("NOMBRE")))
        g.append(1, QStringLiteral("No combinó las celdas País y Nombre. "));
}

}  // namespace

WordBranches tableItems() {
    return {{53, firstRowMergedAndCentred}, {56, rowsOneAndAHalfCentimetres}, {121, columnsTwoCentimetres}, {126, headingCellsMerged}};
}

}  // namespace wordprocessor
