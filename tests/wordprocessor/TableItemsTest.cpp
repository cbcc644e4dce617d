// Tables (items 53, 56, 121 and 126) on their starting
// documents as AbreEscenario opens them: the right answer, a second valid
// way, the untouched document and the wrong answers with their stored texts.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// Grades items 53, 56, 121 and 126 on their starting documents through the fixture's ItemCaseTest.
// Each kCases entry gives a name, an item, a change to the opened document (rightAnswer(n), a
// lambda, or nothing), a 1 that only the right answers and the second valid ways carry, and the
// rows the frame should store. The helpers below drive Word's object model through Variant calls
// on the fixture's document and application. fails() converts a grader message into its stored
// form, and kUntouchedRow is the row expected when the document is left as it was opened.
const StoredRow kUntouchedRow = wrong(kUntouched);

// A wrong sub-item as the frame stores its text: without apostrophes and
// without the blanks around it.
StoredRow fails(QString text) { return wrong(text.remove(u'\'').trimmed()); }

// Tables(n) of doc(), defaulting to table 1; items 121 and 126 pass 2 and 4 to reach their target
// tables.
Variant table(WordItemTest& t, int n = 1) { return t.doc().call(QStringLiteral("Tables"), n); }
// Row r, column c of table n, looked up afresh on each call so earlier merges are seen.
Variant cell(WordItemTest& t, int n, int r, int c) { return table(t, n).call(QStringLiteral("Cell"), r, c); }
// Word's CentimetersToPoints: 1.5 cm is about 42.52 points, and the case that sets 42.5 points
// directly still expects the right answer.
Variant centimetres(WordItemTest& t, double cm) { return t.app().call(QStringLiteral("CentimetersToPoints"), cm); }
void deleteTables(WordItemTest& t, int count) {
    // Always deletes the current table 1, so count calls remove the first count tables in document
    // order; eight empties the documents of items 121 and 126, as their NoTables cases expect.
    for (int i = 0; i < count; ++i) table(t).call(QStringLiteral("Delete"));
}
void addTables(WordItemTest& t, int count) {
    // Each added table is 2 by 2 and is placed at the first paragraph's range.
    for (int i = 0; i < count; ++i)
        t.doc().get(QStringLiteral("Tables")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")), 2, 2);
}

// Shared by the no-table cases of items 53, 121 and 126; fails() trims its trailing blank.
const QString kNoTables = QStringLiteral("No hay ninguna tabla en el documento. ");

// As fails() stores them, Item56_AtLeast's text "No ajustó el alto de las filas al valor 'Exacto'.
// " is expected as "No ajustó el alto de las filas al valor Exacto." with no apostrophes or final
// blank.
const ItemCase kCases[] = {
    // ---- Item 53: the first row merged and centred ------------------------------------------
    {"Item53_MergedAndCentred", 53, rightAnswer(53), 1, {right()}},
    {"Item53_CellMergedWithItsNeighbourThenTheSelectionCentred", 53,
     [](WordItemTest& t) {
         // Item 53's first row has two cells (splitting cell 2 into two gives three, as the split
         // case reports), so merging cell 1 with cell 2 merges the whole row.
         cell(t, 1, 1, 1).call(QStringLiteral("Merge"), cell(t, 1, 1, 2));
         cell(t, 1, 1, 1).call(QStringLiteral("Select"));
         // Alignment 1 is Word's centred paragraph alignment, applied to what is selected in the
         // merged cell.
         t.app().get(QStringLiteral("Selection")).get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
     },
     1, {right()}},
    {"Item53_Untouched", 53, {}, 0, {kUntouchedRow}},
    {"Item53_SplitIntoThree", 53, [](WordItemTest& t) { cell(t, 1, 1, 2).call(QStringLiteral("Split"), 1, 2); }, 0,
     {fails(QStringLiteral("La primera fila de la tabla tiene (3) celdas. No fue combinada. La alineación de la primera fila de la tabla no es correcta. "))}},
    {"Item53_MergedNotCentred", 53, [](WordItemTest& t) { table(t).call(QStringLiteral("Rows"), 1).get(QStringLiteral("Cells")).call(QStringLiteral("Merge")); },
     0, {fails(QStringLiteral("La alineación de la primera fila de la tabla no es correcta. "))}},
    {"Item53_OnlyOneOfTheMergedParagraphsCentred", 53,
     [](WordItemTest& t) {
         table(t).call(QStringLiteral("Rows"), 1).get(QStringLiteral("Cells")).call(QStringLiteral("Merge"));
         // Only the merged cell's first paragraph is centred, and the case expects the row's
         // alignment to be reported as wrong.
         cell(t, 1, 1, 1).get(QStringLiteral("Range")).call(QStringLiteral("Paragraphs"), 1).put(QStringLiteral("Alignment"), 1);
     },
     0, {fails(QStringLiteral("La alineación de la primera fila de la tabla no es correcta. "))}},
    {"Item53_NoTable", 53, [](WordItemTest& t) { deleteTables(t, 1); }, 0, {fails(kNoTables)}},
    {"Item53_TwoTables", 53, [](WordItemTest& t) { addTables(t, 1); }, 0, {fails(QStringLiteral("Existen (2) tablas en el documento. "))}},

    // ---- Item 56: the rows exactly 1.5 cm high -----------------------------------------------------
    {"Item56_OneAndAHalfExactly", 56, rightAnswer(56), 1, {right()}},
    {"Item56_ThroughTheBookmarksSelection", 56,
     [](WordItemTest& t) {
         const Variant sel = t.app().get(QStringLiteral("Selection"));
         // What -1 is Word's bookmark target, so the selection moves to the bookmark named tabla.
         sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("tabla")));
         // The height is set before the rule; Item56_AtLeast shows that setting Height alone is
         // graded as not Exacto, and rule 2 then makes the height exact.
         sel.get(QStringLiteral("Rows")).put(QStringLiteral("Height"), centimetres(t, 1.5));
         sel.get(QStringLiteral("Rows")).put(QStringLiteral("HeightRule"), 2);
     },
     1, {right()}},
    {"Item56_FortyTwoAndAHalfPoints", 56, [](WordItemTest& t) { table(t).get(QStringLiteral("Rows")).call(QStringLiteral("SetHeight"), 42.5, 2); }, 1,
     {right()}},
    {"Item56_Untouched", 56, {}, 0, {kUntouchedRow}},
    {"Item56_AtLeast", 56, [](WordItemTest& t) { table(t).get(QStringLiteral("Rows")).put(QStringLiteral("Height"), centimetres(t, 1.5)); }, 0,
     {fails(QStringLiteral("No ajustó el alto de las filas al valor 'Exacto'. "))}},
    {"Item56_OneCentimetreAndFourTenths", 56,
     [](WordItemTest& t) { table(t).get(QStringLiteral("Rows")).call(QStringLiteral("SetHeight"), centimetres(t, 1.4), 2); }, 0,
     {fails(QStringLiteral("El alto de las filas en la tabla (1.4) cm. no es correcto. "))}},
    {"Item56_ExactlyOneFortyNine", 56,
     [](WordItemTest& t) { table(t).get(QStringLiteral("Rows")).call(QStringLiteral("SetHeight"), centimetres(t, 1.49), 2); }, 0,
     {fails(QStringLiteral("El alto de las filas en la tabla (1.49) cm. no es correcto. "))}},
    {"Item56_RowsOfDifferentHeights", 56,
     [](WordItemTest& t) {
         // Every row is first made exactly 1.5 cm and then row 1 is raised to 2 cm, so only the
         // equality of the heights fails; the expected text is kept exactly as the grader writes
         // it.
         table(t).get(QStringLiteral("Rows")).call(QStringLiteral("SetHeight"), centimetres(t, 1.5), 2);
         table(t).call(QStringLiteral("Rows"), 1).put(QStringLiteral("Height"), centimetres(t, 2));
     },
     0, {fails(QStringLiteral("El alto de las filas en la tabla (35277) cm. no es correcto. "))}},
    {"Item56_NoTable", 56, [](WordItemTest& t) { deleteTables(t, 1); }, 0, {fails(QStringLiteral("No existe una tabla en el documento. "))}},
    {"Item56_TwoTables", 56, [](WordItemTest& t) { addTables(t, 1); }, 0, {fails(QStringLiteral("Existen (2) tablas en el documento. "))}},

    // ---- Item 121: the second table's columns 2 cm wide ----------------------------------------
    {"Item121_TwoCentimetres", 121, rightAnswer(121), 1, {right()}},
    {"Item121_EachColumnSet", 121,
     [](WordItemTest& t) {
         // SetWidth with 0 changes only the column being set; setting each of table 2's six
         // columns this way grades like setting them all at once.
         for (int k = 1; k <= 6; ++k) table(t, 2).call(QStringLiteral("Columns"), k).call(QStringLiteral("SetWidth"), centimetres(t, 2), 0);
     },
     1, {right()}},
    {"Item121_TwoAndAHalfRoundsToTwo", 121, [](WordItemTest& t) { table(t, 2).get(QStringLiteral("Columns")).put(QStringLiteral("Width"), centimetres(t, 2.5)); },
     1, {right()}},
    {"Item121_Untouched", 121, {}, 0, {kUntouchedRow}},
    {"Item121_OneCentimetreAndFourTenths", 121,
     [](WordItemTest& t) { table(t, 2).get(QStringLiteral("Columns")).put(QStringLiteral("Width"), centimetres(t, 1.4)); }, 0,
     {fails(QStringLiteral("No modificó el ancho de las columnas de forma equitativa a 2 cm."))}},
    {"Item121_UnequalWidths", 121,
     [](WordItemTest& t) {
         table(t, 2).get(QStringLiteral("Columns")).put(QStringLiteral("Width"), centimetres(t, 2));
         // The expectations show that one column of 2.05 cm among columns of 2 cm fails, while
         // another case with all columns at an equal 2.5 cm passes.
         table(t, 2).call(QStringLiteral("Columns"), 6).put(QStringLiteral("Width"), centimetres(t, 2.05));
     },
     0, {fails(QStringLiteral("No modificó el ancho de las columnas de forma equitativa a 2 cm."))}},
    {"Item121_ATableAdded", 121, [](WordItemTest& t) { addTables(t, 1); }, 0, {fails(QStringLiteral("Agregó1 tabla(s) en el documento. "))}},
    {"Item121_FiveTablesDeleted", 121, [](WordItemTest& t) { deleteTables(t, 5); }, 0, {fails(QStringLiteral("Eliminó (5) tabla(s) del documento. "))}},
    {"Item121_NoTables", 121, [](WordItemTest& t) { deleteTables(t, 8); }, 0, {fails(kNoTables)}},

    // ---- Item 126: "PAÍS" and "NOMBRE" merged ---------------------------------------------------
    {"Item126_PaisAndNombreMerged", 126, rightAnswer(126), 1, {right()}},
    {"Item126_TheTwoCellsSelectedAndMerged", 126,
     [](WordItemTest& t) {
         // ThreeCellsMerged leaves four cells after merging cells 1 to 3, so this heading row has
         // six cells; only the first two are merged here.
         const Variant heading = table(t, 4).call(QStringLiteral("Rows"), 1);
         const int start = vb::toLong(heading.call(QStringLiteral("Cells"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
         const int end = vb::toLong(heading.call(QStringLiteral("Cells"), 2).get(QStringLiteral("Range")).get(QStringLiteral("End")));
         // The range runs from cell 1's start to one character before cell 2's end, so the
         // selection covers both heading cells and Selection.Cells merges exactly those two.
         t.doc().call(QStringLiteral("Range"), start, end - 1).call(QStringLiteral("Select"));
         t.app().get(QStringLiteral("Selection")).get(QStringLiteral("Cells")).call(QStringLiteral("Merge"));
     },
     1, {right()}},
    {"Item126_Untouched", 126, {}, 0, {kUntouchedRow}},
    {"Item126_OtherCellsMerged", 126, [](WordItemTest& t) { cell(t, 4, 1, 3).call(QStringLiteral("Merge"), cell(t, 4, 1, 4)); }, 0,
     {fails(QStringLiteral("No combinó las celdas País y Nombre. "))}},
    {"Item126_ThreeCellsMerged", 126, [](WordItemTest& t) { cell(t, 4, 1, 1).call(QStringLiteral("Merge"), cell(t, 4, 1, 3)); }, 0,
     {fails(QStringLiteral("La primera fila de la tabla tiene (4) celdas. "))}},
    {"Item126_NoTables", 126, [](WordItemTest& t) { deleteTables(t, 8); }, 0, {fails(kNoTables)}},
};

class TableItems : public ItemCaseTest {};

// Every entry of kCases is run through the fixture's run().
TEST_P(TableItems, GradedOnTheStartingDocument) { run(); }

// Each case's name becomes its test name, so names must stay unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TableItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
