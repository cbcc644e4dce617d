/*
 * Grades four table items on the active Word document. Each grader first asks hasTables for its
 * starting document's table count and stops when that fails. It then compares a value with the
 * starting document's to report the item untouched. Items 53, 121 and 126 record a pass first and
 * then fail or append to sub-item 1 for each fault found. Item 56 passes only after both its
 * height and its height rule hold.
 */
#include "wordprocessor/grading/TableItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"
#include "wordprocessor/grading/TableChecks.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kHeightExactly = 2;  // wdRowHeightExactly
constexpr int kSingleTable = 1;
constexpr int kCellsBeforeMerging53 = 2;
// Item 126's heading row starts with six cells; merging two of them into one leaves five.
constexpr int kCellsBeforeMerging126 = 6, kCellsMerged126 = 5;

// The table is reached through the document's Tables call, so n counts from 1, as every caller
// here uses it.
Variant table(WordGrading& g, int n) { return g.activeDocument().call("Tables", n); }

// Item 53: the two cells of the first row merged into one, centred.
void firstRowMergedAndCentred(WordGrading& g) {
    if (!hasTables(g, kSingleTable, oneTableTexts("No hay ninguna tabla en el documento. "))) return;
    const Variant firstRow = table(g, 1).call("Rows", 1);
    const Variant cells = firstRow.get("Cells").get("Count");
    if (vb::equals(cells, kCellsBeforeMerging53)) return g.untouched();
    g.pass();
    // A count other than one fails the merge, but the first cell is still selected and its
    // alignment checked, so both faults can be reported.
    if (vb::notEquals(cells, 1)) g.fail(1, "La primera fila de la tabla tiene (%1) celdas. No fue combinada. ", cells);
    firstRow.call("Cells", 1).call("Select");
    if (vb::notEquals(g.selection().get("ParagraphFormat").get("Alignment"), kCentred))
        g.append(1, "La alineación de la primera fila de la tabla no es correcta. ");
}

// Item 56: the rows of the table (the bookmark "tabla") exactly 1.5 cm high,
// judged on the height's text in centimetres cut to five characters and
// compared as texts, character by character.
void rowsOneAndAHalfCentimetres(WordGrading& g) {
    if (!hasTables(g, kSingleTable, oneTableTexts("No existe una tabla en el documento. "))) return;
    g.selectBookmark("tabla");
    g.selection().get("Find").call("ClearFormatting");
    // The height in points is turned into centimetres, and its text is cut to five characters and
    // compared as strings. "1.5" lies between "1.49" and "1.51", so it passes, and so does
    // "1.5000".
    const Variant height = g.app().call("PointsToCentimeters", g.selection().get("Rows").get("Height"));
    const QString text = vb::toText(height).left(5);
    if (text > QStringLiteral("1.49") && text < QStringLiteral("1.51")) {
        if (vb::equals(g.selection().get("Rows").get("HeightRule"), kHeightExactly)) return g.pass();
        return g.fail(1, "No ajustó el alto de las filas al valor 'Exacto'. ");
    }
    // Only after the 1.5 cm range is ruled out does the starting height's text count as untouched.
    if (text == QStringLiteral("0.599")) return g.untouched();
    g.fail(1, "El alto de las filas en la tabla (%1) cm. no es correcto. ", text);
}

// Item 121: the columns of the second table all 2 cm wide.
void columnsTwoCentimetres(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    // These are the starting document's widths, in points, of the second table's six columns.
    // untouched stays true only while each column still has its width, compared as
    // single-precision values, and the loop stops at the first difference.
    static const float kStartingWidths[] = {84.5f, 69.8f, 104.6f, 60.9f, 62.0f, 111.6f};
    const Variant second = table(g, 2);
    bool untouched = true;
    for (int k = 1; k <= 6 && untouched; ++k) untouched = vb::equals(second.call("Columns", k).get("Width"), Variant::single(kStartingWidths[k - 1]));
    if (untouched) return g.untouched();
    g.pass();
    // The Width of the whole Columns collection is read at once, and a width whose rounded
    // centimetres are 2 passes.
    const Variant centimetres = g.app().call("PointsToCentimeters", second.get("Columns").get("Width"));
    if (vb::notEquals(vb::round(centimetres), 2)) g.fail(1, "No modificó el ancho de las columnas de forma equitativa a 2 cm.");
}

// Item 126: the cells "PAÍS" and "NOMBRE" of the fourth table's heading row merged.
void headingCellsMerged(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    const Variant heading = table(g, 4).call("Rows", 1);
    const Variant cells = heading.get("Cells").get("Count");
    if (vb::equals(cells, kCellsBeforeMerging126)) return g.untouched();
    g.pass();
    if (vb::notEquals(cells, kCellsMerged126)) g.fail(1, "La primera fila de la tabla tiene (%1) celdas. ", cells);
    // A merged cell holds both headings' text, so the first cell's text in capitals must contain
    // both words. A merge of other cells leaves one of them missing.
    const QString first = vb::ucase(vb::toText(heading.call("Cells", 1).get("Range").get("Text")));
    if (!first.contains(QStringLiteral("PAÍS")) || !first.contains(QStringLiteral("NOMBRE")))
        g.append(1, "No combinó las celdas País y Nombre. ");
}

}  // namespace

// Pairs each item number with its grader, for the grading frame to dispatch on.
WordBranches tableItems() {
    return {{53, firstRowMergedAndCentred}, {56, rowsOneAndAHalfCentimetres}, {121, columnsTwoCentimetres}, {126, headingCellsMerged}};
}

}  // namespace wordprocessor
