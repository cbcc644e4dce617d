// Tables and borders (items 1, 17, 35, 37, 47) on their starting documents
// as AbreEscenario opens them: the right answer, a second valid way where
// the instruction allows one, the untouched document and the wrong answers
// with their stored texts.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// Grades items 1, 17, 35, 37 and 47 on their starting documents in the same way as the other item
// files: each kCases entry gives an item, a change to its opened document, a 1 only for the right
// answers and second valid ways, and the row the frame should store. The helpers set paragraph and
// table borders, shading, new tables and table-to-text conversions through Word's object model,
// using Word's own numbers. Line widths are in eighths of a point, line style 1 is single and 7 is
// double, and border indexes are -1 top, -2 left, -3 bottom, -6 inside vertical and -7 a diagonal.
// The last test checks item 47's starting document and three conversions against page, paragraph
// and word counts.
const StoredRow kUntouchedRow = wrong(kUntouched);

// A wrong sub-item as the frame stores its text: without apostrophes and
// without the blanks around it.
StoredRow fails(QString text) { return wrong(text.remove(u'\'').trimmed()); }

Variant table(WordItemTest& t, int n = 1) { return t.doc().call(QStringLiteral("Tables"), n); }
// Borders of the first paragraph, fetched afresh on each call.
Variant firstParagraphBorders(WordItemTest& t) { return t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Borders")); }
void setBorder(const Variant& borders, int k, int style, int width, int color) {
    const Variant b = borders.call(QStringLiteral("Item"), k);
    b.put(QStringLiteral("LineStyle"), style);
    // Widths are in eighths of a point: 48 is 6 pt, 24 is 3 pt, 12 is 1 1/2 pt and 8 is 1 pt, as
    // the stored texts of the cases show.
    b.put(QStringLiteral("LineWidth"), width);
    b.put(QStringLiteral("Color"), color);
}
// The outside and inside borders of a table.
void tableBorders(WordItemTest& t, int style, int width, int color, bool inside = true) {
    const Variant b = table(t).get(QStringLiteral("Borders"));
    // The outside lines are always set; with inside false the function stops after them, which the
    // OutsideOnly and outside-only cases need.
    b.put(QStringLiteral("OutsideLineStyle"), style);
    b.put(QStringLiteral("OutsideLineWidth"), width);
    b.put(QStringLiteral("OutsideColor"), color);
    if (!inside) return;
    b.put(QStringLiteral("InsideLineStyle"), style);
    b.put(QStringLiteral("InsideLineWidth"), width);
    b.put(QStringLiteral("InsideColor"), color);
}
// BackgroundPatternColor takes a long colour: kYellow is 65535, that is 255 red plus 255 × 256
// green.
void shade(WordItemTest& t, int color) { table(t).get(QStringLiteral("Shading")).put(QStringLiteral("BackgroundPatternColor"), color); }
void selectTable(WordItemTest& t) { table(t).call(QStringLiteral("Select")); }
// The table inserted in the empty paragraph of item 37's document.
Variant addTable(WordItemTest& t, int rows, int columns, int behavior = 0, int autoFit = 0) {
    // Word's Tables.Add(Range, rows, columns, DefaultTableBehavior, AutoFitBehavior): autoFit 0
    // keeps fixed widths, while behaviour 1 with autoFit 1 or 2 gives the fit-to-contents and
    // fit-to-window cases that fail.
    return t.doc().get(QStringLiteral("Tables")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range")),
                                                      rows, columns, behavior, autoFit);
}
void convertSelected(WordItemTest& t, const Variant& separator) {
    selectTable(t);
    // ConvertToText's separator: 0 paragraph marks, 1 tabs, 2 commas, matching the item 47 cases
    // and their messages.
    t.app().get(QStringLiteral("Selection")).get(QStringLiteral("Rows")).call(QStringLiteral("ConvertToText"), separator);
}

// Colours are Word longs, red + green × 256 + blue × 65536: kOrange 49407 = 255 + 192 × 256 is
// item 35's (255, 192, 0), and kNavy 8388608 is 128 × 65536.
constexpr int kYellow = 65535, kDarkBlue = 6299648, kNavy = 8388608, kOrange = 49407, kRed = 255;

// Item 35's failing cases end their texts with this sentence, and InsideHorizontalStylesDiffer
// expects it as the whole text.
const QString kStopped = QStringLiteral("Se suspendió la revisión. ");

const ItemCase kCases[] = {
    // ---- Item 1: the first paragraph's borders, 6 points, with shadow ---------------------
    {"Item1_BoxOfSixPointsWithShadow", 1, rightAnswer(1), 1, {right()}},
    {"Item1_EachSideThroughTheSelection", 1,
     [](WordItemTest& t) {
         const Variant sel = t.app().get(QStringLiteral("Selection"));
         // What -1 is Word's bookmark target, so the selection moves to the bookmark named primero
         // before its borders are set.
         sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("primero")));
         // Each side 1 to 4 gets a single line of 48 eighths, that is 6 pt, in colour 0.
         for (int k = 1; k <= 4; ++k) setBorder(sel.get(QStringLiteral("Borders")), k, 1, 48, 0);
         // The shadow is required as well: Item1_NoShadow sets only the 6-point width and fails.
         sel.get(QStringLiteral("Borders")).put(QStringLiteral("Shadow"), true);
     },
     1, {right()}},
    {"Item1_Untouched", 1, {}, 0, {kUntouchedRow}},
    {"Item1_NoShadow", 1, [](WordItemTest& t) { firstParagraphBorders(t).put(QStringLiteral("OutsideLineWidth"), 48); }, 0,
     {fails(QStringLiteral("El tipo de borde aplicado no corresponde al valor SOMBRA. "))}},
    {"Item1_ThreePointsWithShadow", 1,
     [](WordItemTest& t) {
         // 24 eighths is 3 pt, which the stored text shows as (3 pto).
         firstParagraphBorders(t).put(QStringLiteral("OutsideLineWidth"), 24);
         firstParagraphBorders(t).put(QStringLiteral("Shadow"), true);
     },
     0, {fails(QStringLiteral("El ancho establecido al borde (3 pto)  no es de 6 pto. "))}},
    {"Item1_RightSideMissing", 1,
     [](WordItemTest& t) {
         firstParagraphBorders(t).put(QStringLiteral("OutsideLineWidth"), 48);
         firstParagraphBorders(t).put(QStringLiteral("Shadow"), true);
         firstParagraphBorders(t).call(QStringLiteral("Item"), 4).put(QStringLiteral("Visible"), false);
     },
     0, {fails(QStringLiteral("El tipo de borde no corresponde con el valor TODOS. "))}},
    {"Item1_SidesOfDifferentWidths", 1,
     [](WordItemTest& t) {
         firstParagraphBorders(t).put(QStringLiteral("OutsideLineWidth"), 48);
         firstParagraphBorders(t).put(QStringLiteral("Shadow"), true);
         // With one side at 3 pt and the rest at 6 pt there is no single width, and the text
         // carries (No especificado) where a number would go.
         firstParagraphBorders(t).call(QStringLiteral("Item"), 1).put(QStringLiteral("LineWidth"), 24);
     },
     0, {fails(QStringLiteral("El ancho establecido al borde (No especificado)  no es de 6 pto. "))}},

    // ---- Item 17: yellow shading and dark blue borders of 3 points -------------------------
    {"Item17_YellowWithDarkBlueBorders", 17, rightAnswer(17), 1, {right()}},
    {"Item17_InsideHorizontalLeftAsItWas", 17,
     [](WordItemTest& t) {
         shade(t, kYellow);
         const Variant b = table(t).get(QStringLiteral("Borders"));
         // Indexes 1 to 4 and 6 are set and 5, the inside horizontal of the case name, is skipped;
         // the case still expects the right answer.
         for (int k : {1, 2, 3, 4, 6}) setBorder(b, k, 1, 24, kDarkBlue);
     },
     1, {right()}},
    {"Item17_Untouched", 17, {}, 0, {kUntouchedRow}},
    {"Item17_YellowWithNavyBorders", 17,
     [](WordItemTest& t) {
         shade(t, kYellow);
         // The shading is right, but navy is not kDarkBlue, so only the border message is
         // expected.
         tableBorders(t, 1, 24, kNavy);
     },
     0, {fails(QStringLiteral("No aplicó un borde azul oscuro de tres puntos a toda la tabla. "))}},
    {"Item17_NavyBordersWithoutShading", 17, [](WordItemTest& t) { tableBorders(t, 1, 24, kNavy); }, 0,
     {fails(QStringLiteral("No aplicó un color de fondo a la tabla. "))}},
    {"Item17_NavyOutsideOnlyWithoutShading", 17, [](WordItemTest& t) { tableBorders(t, 1, 24, kNavy, false); }, 0,
     {fails(QStringLiteral("No aplicó un borde a toda la tabla. "))}},
    {"Item17_RedShading", 17,
     [](WordItemTest& t) {
         shade(t, kRed);
         // The borders are right but the shading is red, so only the shading message is expected.
         tableBorders(t, 1, 24, kDarkBlue);
     },
     0, {fails(QStringLiteral("No aplicó un sombreado amarillo a la Tabla. "))}},
    {"Item17_InsideVerticalOfHalfAPoint", 17,
     [](WordItemTest& t) {
         shade(t, kYellow);
         tableBorders(t, 1, 24, kDarkBlue);
         // 4 eighths is 1/2 pt; one thinner inside vertical line is enough to fail the whole-table
         // border check.
         table(t).get(QStringLiteral("Borders")).call(QStringLiteral("Item"), 6).put(QStringLiteral("LineWidth"), 4);
     },
     0, {fails(QStringLiteral("No aplicó un borde azul oscuro de tres puntos a toda la tabla. "))}},
    {"Item17_TableDeleted", 17, [](WordItemTest& t) { table(t).call(QStringLiteral("Delete")); }, 0,
     {fails(QStringLiteral("Al no existir una tabla en el documento, esta pregunta no se calificó"))}},

    // ---- Item 35: grid borders of 1 point in (255, 192, 0) ----------------------------------
    {"Item35_GridOfOnePoint", 35, rightAnswer(35), 1, {right()}},
    // As the grader was written: the inside horizontal lines not uniform (a
    // heading row with its own line), the inside vertical ones 3/4 point.
    {"Item35_HeadingLineAndThinInsideVertical", 35,
     [](WordItemTest& t) {
         // All outside and inside lines at 8 eighths, that is 1 pt, in kOrange: the base that
         // every failing item 35 case changes in one place.
         tableBorders(t, 1, 8, kOrange);
         table(t).get(QStringLiteral("Borders")).call(QStringLiteral("Item"), -6).put(QStringLiteral("LineWidth"), 6);
         // Row 1's bottom (-3) becomes a double (7), 1 1/2-point (12) red line, a heading line of
         // its own.
         setBorder(table(t).call(QStringLiteral("Rows"), 1).get(QStringLiteral("Borders")), -3, 7, 12, kRed);
     },
     1, {right()}},
    {"Item35_Untouched", 35, {}, 0, {kUntouchedRow}},
    {"Item35_NoTable", 35, [](WordItemTest& t) { table(t).call(QStringLiteral("Delete")); }, 0,
     {fails(QStringLiteral("Al no existir una tabla en el documento, esta pregunta no se calificó. "))}},
    {"Item35_OutsideOnly", 35, [](WordItemTest& t) { tableBorders(t, 1, 8, kOrange, false); }, 0,
     {fails(QStringLiteral("El tipo de borde no corresponde con el valor CUADRÍCULA. "))}},
    {"Item35_LeftBorderRed", 35,
     [](WordItemTest& t) {
         tableBorders(t, 1, 8, kOrange);
         table(t).get(QStringLiteral("Borders")).call(QStringLiteral("Item"), -2).put(QStringLiteral("Color"), kRed);
     },
     0, {fails(QStringLiteral("El color del borde izquierdo no es MARRÓN. ") + kStopped)}},
    {"Item35_LeftBorderOneAndAHalf", 35,
     [](WordItemTest& t) {
         tableBorders(t, 1, 8, kOrange);
         // 12 eighths, which the stored text shows as (1 1/2 pto).
         table(t).get(QStringLiteral("Borders")).call(QStringLiteral("Item"), -2).put(QStringLiteral("LineWidth"), 12);
     },
     0, {fails(QStringLiteral("El ancho del borde izquierdo (1 1/2 pto) no es de 1 PUNTO. ") + kStopped)}},
    {"Item35_DoubleTopBorder", 35,
     [](WordItemTest& t) {
         tableBorders(t, 1, 8, kOrange);
         table(t).get(QStringLiteral("Borders")).call(QStringLiteral("Item"), -1).put(QStringLiteral("LineStyle"), 7);
     },
     0, {fails(QStringLiteral("El borde superior no corresponde al valor TODOS. ") + kStopped)}},
    {"Item35_InsideVerticalOneAndAHalf", 35,
     [](WordItemTest& t) {
         tableBorders(t, 1, 8, kOrange);
         table(t).get(QStringLiteral("Borders")).call(QStringLiteral("Item"), -6).put(QStringLiteral("LineWidth"), 12);
     },
     0, {fails(QStringLiteral("El ancho del borde interior vertical (1 1/2 pto) no es de 1 PUNTO. ") + kStopped)}},
    // Inside horizontal lines of different styles, all 1 point in the colour:
    // the diagnosis finds nothing to name.
    {"Item35_InsideHorizontalStylesDiffer", 35,
     [](WordItemTest& t) {
         tableBorders(t, 1, 8, kOrange);
         // Row 1's bottom line becomes double while its width and colour stay right, so no message
         // names a fault and only kStopped remains.
         table(t).call(QStringLiteral("Rows"), 1).get(QStringLiteral("Borders")).call(QStringLiteral("Item"), -3).put(QStringLiteral("LineStyle"), 7);
     },
     0, {fails(kStopped)}},
    {"Item35_Diagonal", 35,
     [](WordItemTest& t) {
         tableBorders(t, 1, 8, kOrange);
         // Index -7, a diagonal, is given a single line on an otherwise correct grid, and a border
         // type error is expected.
         table(t).get(QStringLiteral("Borders")).call(QStringLiteral("Item"), -7).put(QStringLiteral("LineStyle"), 1);
     },
     0, {fails(QStringLiteral("Error en el tipo de borde. ") + kStopped)}},
    {"Item35_Shadow", 35,
     [](WordItemTest& t) {
         tableBorders(t, 1, 8, kOrange);
         table(t).get(QStringLiteral("Borders")).put(QStringLiteral("Shadow"), true);
     },
     0, {fails(QStringLiteral("Error: Estableció un sombreado a la tabla. ") + kStopped)}},

    // ---- Item 37: a table of 4 columns and 10 rows of fixed width "Auto" ---------------------
    {"Item37_FixedAuto", 37, rightAnswer(37), 1, {right()}},
    {"Item37_FixedAutoWithWord2010Behaviour", 37, [](WordItemTest& t) { addTable(t, 10, 4, 1, 0); }, 1, {right()}},
    {"Item37_Untouched", 37, {}, 0, {kUntouchedRow}},
    {"Item37_FiveColumns", 37, [](WordItemTest& t) { addTable(t, 10, 5); }, 0,
     {fails(QStringLiteral("El número de columnas especificado (5) no es correcto. La revisión se suspendió. "))}},
    {"Item37_NineRows", 37, [](WordItemTest& t) { addTable(t, 9, 4); }, 0,
     {fails(QStringLiteral("El número de filas especificado (9) no es correcto. La revisión se suspendió. "))}},
    {"Item37_FitToContents", 37, [](WordItemTest& t) { addTable(t, 10, 4, 1, 1); }, 0,
     {fails(QStringLiteral("Al insertar la tabla, no seleccionó la opción ANCHO DE COLUMNA FIJO con el valor AUTO. La revisión se suspendió. "))}},
    {"Item37_FitToWindow", 37, [](WordItemTest& t) { addTable(t, 10, 4, 1, 2); }, 0,
     {fails(QStringLiteral("Al insertar la tabla, no seleccionó la opción ANCHO DE COLUMNA FIJO con el valor AUTO. La revisión se suspendió. "))}},

    // ---- Item 47: the table converted to text with tabs ---------------------------------------
    {"Item47_Tabs", 47, rightAnswer(47), 1, {right()}},
    {"Item47_TabsThroughTheSelection", 47, [](WordItemTest& t) { convertSelected(t, Variant(1)); }, 1, {right()}},
    {"Item47_Untouched", 47, {}, 0, {kUntouchedRow}},
    {"Item47_ParagraphMarks", 47, [](WordItemTest& t) { convertSelected(t, Variant(0)); }, 0,
     {fails(QStringLiteral("Realizó la conversión de la tabla en texto utilizándo MARCAS DE PÁARAFO como separadores. "))}},
    {"Item47_Commas", 47, [](WordItemTest& t) { convertSelected(t, Variant(2)); }, 0,
     {fails(QStringLiteral("Realizó la conversión de la tabla en texto utilizándo COMAS o algún otro caracter como separador. "))}},
    {"Item47_TableKeptTextAdded", 47,
     [](WordItemTest& t) { t.doc().get(QStringLiteral("Content")).call(QStringLiteral("InsertAfter"), QStringLiteral("\rOtro párrafo")); }, 0,
     {fails(QStringLiteral("Los cambios realizados al documento no permiten evaluar este inciso. "))}},
    {"Item47_ASecondTable", 47,
     [](WordItemTest& t) {
         // The original table is left unconverted and a 2 by 2 table is added at paragraph 1, so
         // the conversion check fails.
         t.doc().get(QStringLiteral("Tables")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")), 2, 2);
     },
     0, {fails(QStringLiteral("No convirtió correctamente la tabla en texto según lo solicitado. "))}},
};

class TablesBordersItems : public ItemCaseTest {};

TEST_P(TablesBordersItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, TablesBordersItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Item 47's starting document and its conversions, as the grader counts them.
TEST_F(WordItemTest, Item47CountsPagesParagraphsAndWordsAsTheItemExpects) {
    open(47);
    ASSERT_FALSE(HasFatalFailure());
    auto pages = [&] {
        // Pages are counted through the active window's pane, so the count follows Word's layout
        // of the open document.
        return vb::toLong(doc().get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("Pages")).get(QStringLiteral("Count")));
    };
    auto count = [&](const Variant& owner, const char* what) { return vb::toLong(owner.get(QString::fromLatin1(what)).get(QStringLiteral("Count"))); };
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(count(doc(), "Paragraphs"), 179);
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("Tables")).call(QStringLiteral("Item"), 1).get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 34);
    struct Conversion {
        Variant separator;
        int pages, paragraphs, documentWords, selectionWords;
    };
    // Paragraph marks give 145 paragraphs against 43 for tabs or commas, 102 more, three for each
    // of the 34 rows; commas give four fewer words than tabs in both counts, 515 against 519 and
    // 400 against 404.
    for (const Conversion& c : {Conversion{Variant(1), 1, 43, 519, 404}, Conversion{Variant(0), 3, 145, 519, 404}, Conversion{Variant(2), 1, 43, 515, 400}}) {
        // Reopened on each round so that every conversion starts from the starting document, not
        // from the previous conversion.
        open(47);
        convertSelected(*this, c.separator);
        // Labels any failure in this round with its separator number, 0, 1 or 2.
        SCOPED_TRACE(vb::toLong(c.separator));
        EXPECT_EQ(pages(), c.pages);
        EXPECT_EQ(count(doc(), "Paragraphs"), c.paragraphs);
        EXPECT_EQ(count(doc(), "Words"), c.documentWords);
        // For each separator the selection's count is 115 words below the document's: 519 − 404
        // and 515 − 400.
        EXPECT_EQ(count(app().get(QStringLiteral("Selection")), "Words"), c.selectionWords);
    }
}

}  // namespace
}  // namespace word_items_test
