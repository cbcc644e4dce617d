// Items graded through the inspection methods (112, 132 and 133) on their
// starting documents as AbreEscenario opens them: the right answer, the
// untouched document and the wrong answers with their stored texts; and
// EsParrafoEnDosColumnas, on which item 112 rests, with each of its reasons.
#include "WordItemFixture.h"
#include "wordprocessor/inspection/RevisionInspection.h"

#include "wordprocessor/inspection/TextInspection.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// The one row stored when a case changes nothing the grader looks for: a wrong row whose text is
// wordprocessor::kUntouched. It is shared by the untouched cases of items 132, 133 and 112, and by
// the item 112 cases where the paragraph does not end up in exactly two columns.
const StoredRow kUntouchedRow = wrong(kUntouched);

// Font of the document's first paragraph, the heading that item 133 grades; the cases apply
// rightAnswer(133) and then put back a single attribute through it.
Variant headingFont(WordItemTest& t) { return t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Font")); }

// Replaces every "consumidor" (whole words or not) by itself with a format.
auto formatConsumidor(bool wholeWords, bool bold, int underline) {
    // Captures by value so the callable stays valid after formatConsumidor returns; the case table
    // keeps it until the test runs.
    return [=](WordItemTest& t) {
        // Find on the whole Content, so the replacement covers the document; the Replacement.Font
        // attributes set below take effect only because Format is passed as true.
        const Variant find = t.doc().get(QStringLiteral("Content")).get(QStringLiteral("Find"));
        const Variant font = find.get(QStringLiteral("Replacement")).get(QStringLiteral("Font"));
        // A false bold or a zero underline leaves that attribute of the replacement font unset.
        // For example, formatConsumidor(true, true, 0) gives bold only and is graded as not all
        // replaced.
        if (bold) font.put(QStringLiteral("Bold"), true);
        if (underline) font.put(QStringLiteral("Underline"), underline);
        // With MatchWholeWord false, "consumidor" also matches inside longer words. That is how
        // formatConsumidor(false, true, 2) produces the CONSUMIDORES row while the whole-word call
        // with the same format is right.
        find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("consumidor")), arg(QStringLiteral("MatchWholeWord"), wholeWords),
                  arg(QStringLiteral("ReplaceWith"), QStringLiteral("CONSUMIDOR")), arg(QStringLiteral("Format"), true), arg(QStringLiteral("Replace"), 2));
    };
}

// Found afresh on each call from the heading text, so every item 112 helper re-reads the paragraph
// after earlier changes instead of relying on positions taken before them.
Variant paragraph112(WordItemTest& t) { return word_answers::paragraphAfter(t.app(), QStringLiteral("Antecedentes históricos")); }

// The paragraph alone in a section of `columns` columns (breaks: `after`, `before`).
std::function<void(WordItemTest&)> inColumns(int columns, bool before = true, bool after = true) {
    return [=](WordItemTest& t) {
        const Variant p = paragraph112(t);
        // Both ends are taken before any break is inserted, so both refer to the untouched
        // document.
        const int start = word_answers::startOf(p), end = word_answers::endOf(p);
        // The break after the paragraph goes in first: inserting at `end` leaves `start` valid,
        // whereas a break inserted at `start` first would shift `end` by the inserted character.
        if (after) word_answers::sectionBreakAt(t.app(), end, word_answers::kSectionBreakContinuous);
        // A continuous break, so splitting off the paragraph's section does not start a new page.
        if (before) word_answers::sectionBreakAt(t.app(), start, word_answers::kSectionBreakContinuous);
        const Variant sections = t.doc().get(QStringLiteral("Sections"));
        // With a break before it, the paragraph is section 2 (everything ahead of it is section
        // 1). Without one it shares section 1 with all earlier text, which is the
        // TheWholeFirstPartInTwoColumns case, graded untouched.
        const int k = before ? 2 : 1;
        // With after false, the paragraph's section runs to the end of the document, the
        // InTheLastSection case that EsParrafoEnDosColumnas rejects.
        sections.call(QStringLiteral("Item"), k).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), columns);
    };
}
// The paragraph selected as a candidate selects it ([start, end) of its
// range, `trim` characters short of its end), then given `columns` columns
// through the selection's page setup, as the Columns button does.
std::function<void(WordItemTest&)> selectedInColumns(int columns, int trim = 0) {
    return [=](WordItemTest& t) {
        const Variant p = paragraph112(t);
        // With trim 1 the selection stops one character short of the range end, leaving out the
        // paragraph mark. The case using it is still graded right.
        t.doc().call(QStringLiteral("Range"), word_answers::startOf(p), word_answers::endOf(p) - trim).call(QStringLiteral("Select"));
        // Unlike inColumns, no break is inserted here; columns are set on whatever the selection's
        // page setup covers.
        t.app().get(QStringLiteral("Selection")).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), columns);
    };
}
// The paragraph's range held from the start, selected and given `first`
// columns through the selection, then selected again through the same range
// and given `then` columns (0: none); `change` made on the held range last.
std::function<void(WordItemTest&)> heldRangeInColumns(int first, int then, std::function<void(const Variant&)> change = {}) {
    return [=](WordItemTest& t) {
        // The range is taken once, before any column change, and reused for both selections and
        // for `change`.
        const Variant held = paragraph112(t).get(QStringLiteral("Range"));
        // Captures `held` and `t` by reference, which holds because the lambda is only called
        // inside this outer call.
        auto columns = [&](int n) {
            held.call(QStringLiteral("Select"));
            t.app().get(QStringLiteral("Selection")).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), n);
        };
        columns(first);
        // Only the last count applied decides the grade: 3 then 2 is right, 2 then 3 is untouched.
        if (then) columns(then);
        // Runs after all column changes, so a case can check that formatting the held range
        // afterwards leaves a right answer right.
        if (change) change(held);
    };
}
// The paragraph's last word changed.
void modified(WordItemTest& t) {
    // The paragraph range's end is one past its last character, the paragraph mark.
    const int end = word_answers::endOf(paragraph112(t));
    // Replaces the ten characters in [end - 12, end - 2). With end 500, that is characters 488 to
    // 497, leaving the last two untouched.
    t.doc().call(QStringLiteral("Range"), end - 12, end - 2).put(QStringLiteral("Text"), QStringLiteral("tradiciones"));
}

// Each entry holds a test name, the item number, the change made on the opened document (empty for
// none), the expected score, and the rows the frame is expected to store.
const ItemCase kCases[] = {
    // ---- Item 132: "CONSUMIDOR" in bold with words-only underline ---------------------------
    {"Item132_WholeWordsFormatted", 132, rightAnswer(132), 1, {right()}},
    {"Item132_ReplacedByTheWordInCapitals", 132, formatConsumidor(true, true, 2), 1, {right()}},
    {"Item132_Untouched", 132, {}, 0, {kUntouchedRow}},
    {"Item132_ConsumidoresToo", 132, formatConsumidor(false, true, 2), 0,
     {wrong(QStringLiteral("Reemplazó una o más palabras del texto CONSUMIDORES, en lugar del texto CONSUMIDOR."))}},
    {"Item132_BoldOnly", 132, formatConsumidor(true, true, 0), 0, {wrong(QStringLiteral("No reemplazó todas las palabras del texto CONSUMIDOR."))}},
    {"Item132_SingleUnderline", 132, formatConsumidor(true, true, 1), 0,
     {wrong(QStringLiteral("No reemplazó todas las palabras del texto CONSUMIDOR."))}},

    // ---- Item 133: the heading back to the default font ---------------------------------------
    {"Item133_FormatCleared", 133, rightAnswer(133), 1, {right()}},
    {"Item133_Untouched", 133, {}, 0, {kUntouchedRow}},
    {"Item133_StillBold", 133,
     [](WordItemTest& t) {
         // The right answer first, so that the only difference left is the bold set back on the
         // heading.
         rightAnswer(133)(t);
         headingFont(t).put(QStringLiteral("Bold"), true);
     },
     0, {wrong(QStringLiteral("Aplicó un formato Negrita al párrafo"))}},
    {"Item133_TwelvePoints", 133,
     [](WordItemTest& t) {
         rightAnswer(133)(t);
         // The expected text runs "de" and "12" together with no blank between them.
         headingFont(t).put(QStringLiteral("Size"), 12);
     },
     0, {wrong(QStringLiteral("El tamaño de la fuente es de12pts."))}},
    {"Item133_HeadingRemoved", 133, [](WordItemTest& t) { t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).call(QStringLiteral("Delete")); },
     0, {wrong(QStringLiteral("Se encontro 1 veces el párrafo a evaluar"))}},
    {"Item133_BothHeadingsChanged", 133,
     [](WordItemTest& t) {
         // Replace 2 over the whole Content changes every "COMERCIO JUSTO", so no copy of the
         // heading text is left unchanged.
         const Variant find = t.doc().get(QStringLiteral("Content")).get(QStringLiteral("Find"));
         find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("COMERCIO JUSTO")),
                   arg(QStringLiteral("ReplaceWith"), QStringLiteral("COMERCIO")), arg(QStringLiteral("Replace"), 2));
     },
     0, {wrong(QStringLiteral("El párrafo a evaluar fue eliminado o modificado"))}},
    {"Item133_HeadingCopiedOnceMore", 133,
     [](WordItemTest& t) {
         rightAnswer(133)(t);
         // Appends another paragraph with the heading text. Deleting one heading leaves 1 found
         // and adding one gives 3, so the starting document holds the text twice.
         t.doc().get(QStringLiteral("Content")).call(QStringLiteral("InsertAfter"), QStringLiteral("\r") + wordprocessor::TextoEncabezado);
     },
     0, {wrong(QStringLiteral("Se encontro 3 veces el párrafo a evaluar"))}},

    // ---- Item 112: the stored paragraph in two columns -------------------------------------------
    {"Item112_TwoColumns", 112, rightAnswer(112), 1, {right()}},
    {"Item112_Untouched", 112, {}, 0, {kUntouchedRow}},
    {"Item112_OneColumn", 112, inColumns(1), 0, {kUntouchedRow}},
    {"Item112_ThreeColumns", 112, inColumns(3), 0, {kUntouchedRow}},
    {"Item112_TheWholeFirstPartInTwoColumns", 112, inColumns(2, false), 0, {kUntouchedRow}},
    {"Item112_TwoColumnsForTheSelectedParagraph", 112, selectedInColumns(2), 1, {right()}},
    {"Item112_TwoColumnsForTheSelectedTextWithoutItsMark", 112, selectedInColumns(2, 1), 1, {right()}},
    {"Item112_ThreeColumnsForTheSelectedParagraph", 112, selectedInColumns(3), 0, {kUntouchedRow}},
    {"Item112_ThreeThenTwoColumnsThroughAHeldRange", 112, heldRangeInColumns(3, 2), 1, {right()}},
    {"Item112_TwoThenThreeColumnsThroughAHeldRange", 112, heldRangeInColumns(2, 3), 0, {kUntouchedRow}},
    {"Item112_TwoColumnsThenTheHeldRangeInBold", 112,
     heldRangeInColumns(2, 0, [](const Variant& held) { held.get(QStringLiteral("Font")).put(QStringLiteral("Bold"), true); }), 1, {right()}},
    {"Item112_TheHeldRangeInBoldThenTwoColumns", 112,
     [](WordItemTest& t) {
         // Bold is set on the paragraph's range before the columns. The order is the reverse of
         // Item112_TwoColumnsThenTheHeldRangeInBold, and both are right.
         paragraph112(t).get(QStringLiteral("Range")).get(QStringLiteral("Font")).put(QStringLiteral("Bold"), true);
         selectedInColumns(2)(t);
     },
     1, {right()}},
    {"Item112_TwoColumnsAtAnInsertionPoint", 112,
     [](WordItemTest& t) {
         const int start = word_answers::startOf(paragraph112(t));
         // A collapsed range three characters into the paragraph, so the selection is an insertion
         // point with no text selected.
         t.doc().call(QStringLiteral("Range"), start + 3, start + 3).call(QStringLiteral("Select"));
         t.app().get(QStringLiteral("Selection")).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), 2);
     },
     0, {kUntouchedRow}},
    {"Item112_TextChanged", 112,
     [](WordItemTest& t) {
         // The text changes before the columns, and inColumns then finds the paragraph again. The
         // case is graded untouched even though the paragraph ends up with two columns.
         modified(t);
         inColumns(2)(t);
     },
     0, {kUntouchedRow}},
};

// Empty subclass of ItemCaseTest, which provides run(); it gives this table its own suite name.
class InspectedItems : public ItemCaseTest {};

// Runs one kCases entry: opens the item, applies its change and compares the grade and stored
// rows.
TEST_P(InspectedItems, GradedOnTheStartingDocument) { run(); }

// Names each test after its case, so names must be unique and use only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, InspectedItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// EsParrafoEnDosColumnas: its answer and its reason for each state of the paragraph.
struct ColumnsCase {
    const char* name;
    // Change made after opening item 112; empty leaves the starting document as it is.
    std::function<void(WordItemTest&)> change;
    bool answer;
    // Expected MensajeCalificacion after the call; an empty string means the method left it empty.
    const char* reason;
};

// Parameterised on ColumnsCase, calling EsParrafoEnDosColumnas directly rather than going through
// the frame's grading.
class ParagraphInTwoColumns : public WordItemTest, public ::testing::WithParamInterface<ColumnsCase> {};

TEST_P(ParagraphInTwoColumns, AnswersWithItsReason) {
    const ColumnsCase& c = GetParam();
    open(112);
    // open reports failures through assertions inside a helper, which return only from that
    // helper; this stops the test from going on with no document.
    ASSERT_FALSE(HasFatalFailure());
    // Seeded with a value no case expects, so every expected reason, the empty ones included,
    // shows that the method wrote the message itself.
    word().MensajeCalificacion = QStringLiteral("de antes");
    if (c.change) c.change(*this);
    // Calls the method through the fixture's `items`, after the change has been made.
    EXPECT_EQ(wordprocessor::EsParrafoEnDosColumnas(*items), c.answer);
    EXPECT_EQ(word().MensajeCalificacion, QString::fromUtf8(c.reason));
}

// The cases show that the method needs the paragraph alone in a section that is neither the first
// nor the last, with exactly two columns; one or three columns give their own reason.
const ColumnsCase kColumnsCases[] = {
    {"TwoColumns", inColumns(2), true, ""},
    {"TwoColumnsThroughTheSelection", selectedInColumns(2), true, ""},
    {"ThreeColumnsThroughTheSelection", selectedInColumns(3), false, "Aplicó 3 columnas al párrafo"},
    {"OneColumn", inColumns(1), false, "No aplicó formato a dos columnas al párrafo"},
    {"ThreeColumns", inColumns(3), false, "Aplicó 3 columnas al párrafo"},
    {"NotInASectionOfItsOwn", {}, false, "El párrafo a evaluar fue eliminado o modificado"},
    {"InTheLastSection", inColumns(2, true, false), false, "El párrafo a evaluar fue eliminado o modificado"},
    {"BlanksAndCapitalsChanged",
     [](WordItemTest& t) {
         // The paragraph is found before its text is touched, so `start` stays valid for both
         // edits below.
         const Variant p = paragraph112(t);
         const int start = word_answers::startOf(p);
         // The first five characters become "MUCHO". With start 100, that is [100, 105).
         t.doc().call(QStringLiteral("Range"), start, start + 5).put(QStringLiteral("Text"), QStringLiteral("MUCHO"));
         // The sixth character, [105, 106), becomes two blanks, so later text moves one place. The
         // answer stays true, so the comparison tolerates changed capitals and extra blanks.
         t.doc().call(QStringLiteral("Range"), start + 5, start + 6).put(QStringLiteral("Text"), QStringLiteral("  "));
         // inColumns finds the paragraph again after the edits, so the breaks use the new
         // positions.
         inColumns(2)(t);
     },
     true, ""},
    {"DocumentClosed", [](WordItemTest& t) { t.doc().call(QStringLiteral("Close"), 0); }, false, ""},
};

// Same naming rule as the first suite: each case name must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Cases, ParagraphInTwoColumns, ::testing::ValuesIn(kColumnsCases),
                         [](const auto& info) { return std::string(info.param.name); });


}  // namespace
}  // namespace word_items_test

// Items graded through the inspection methods: 114 (the fifth table sorted
// by its dates) and 123 (a formula field in a row added to the fourth
// table), on their starting document as AbreEscenario opens and prepares it.
namespace word_items_test {
namespace tables_through_inspection {

using wordprocessor::kUntouched;

// Untouched row for items 114 and 123, which store kUntouched unchanged rather than passing it
// through fails().
const StoredRow kUntouchedRow = wrong(kUntouched);

// A wrong sub-item as the frame stores its text: without apostrophes and
// without the blanks around it.
StoredRow fails(QString text) { return wrong(text.remove(u'\'').trimmed()); }

// Tables are numbered from 1 in document order.
Variant table(WordItemTest& t, int n) { return t.doc().call(QStringLiteral("Tables"), n); }
// ExcludeHeader keeps the first row in place. The wrong cases vary one argument at a time from the
// right sort: descending order, column 2, or dates sorted as text (type 0).
void sortFifth(WordItemTest& t, int column, int type, int order) {
    table(t, 5).call(QStringLiteral("Sort"), arg(QStringLiteral("ExcludeHeader"), true), arg(QStringLiteral("FieldNumber"), column),
                     arg(QStringLiteral("SortFieldType"), type), arg(QStringLiteral("SortOrder"), order));
}
void deleteTables(WordItemTest& t, int count) {
    // Always deletes table 1, because the remaining tables move up after each deletion. The
    // NoTables case expects none left after eight.
    for (int i = 0; i < count; ++i) table(t, 1).call(QStringLiteral("Delete"));
}
void addTables(WordItemTest& t, int count) {
    // Each table is 2 by 2 and placed at the first paragraph. Two of them give the row "Agregó2
    // tabla(s)".
    for (int i = 0; i < count; ++i)
        t.doc().get(QStringLiteral("Tables")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")), 2, 2);
}
// A row added to the fourth table and a field put at the start of its first cell.
void fieldInNewRow(WordItemTest& t, int type, const QString& text) {
    // Rows.Add with no argument appends the row at the end of the fourth table.
    table(t, 4).get(QStringLiteral("Rows")).call(QStringLiteral("Add"));
    // Row 10 is taken as the new last row, so the fourth table has nine rows before the addition.
    const Variant where = table(t, 4).call(QStringLiteral("Cell"), 10, 1).get(QStringLiteral("Range"));
    where.call(QStringLiteral("Collapse"), 1);
    // Type -1 with the text written as "=MAX(ABOVE)" and type 34 with "COUNT(ABOVE)" are both
    // graded right. Type 33 is the case named APageField.
    t.doc().get(QStringLiteral("Fields")).call(QStringLiteral("Add"), where, type, text);
}

// Shared by the two item 123 cases where the table is changed beyond the one added row: a cell
// edited, or a second row added.
const QString kModified = QStringLiteral("Modificó el contenido de la tabla.");

// The same case layout as the item 132, 133 and 112 table, run by the InspectionMethodItems suite.
const ItemCase kCases[] = {
    // ---- Item 114: the fifth table sorted by the dates of its third column ---------------------
    {"Item114_SortedByDate", 114, rightAnswer(114), 1, {right()}},
    {"Item114_SelectionSortedByColumna3", 114,
     [](WordItemTest& t) {
         // Sorting through the selection, with the column given by its name "Columna 3" instead of
         // its number, is also graded right.
         table(t, 5).call(QStringLiteral("Select"));
         t.app().get(QStringLiteral("Selection")).call(QStringLiteral("Sort"), arg(QStringLiteral("ExcludeHeader"), true),
                                                      arg(QStringLiteral("FieldNumber"), QStringLiteral("Columna 3")), arg(QStringLiteral("SortFieldType"), 2),
                                                      arg(QStringLiteral("SortOrder"), 0));
     },
     1, {right()}},
    {"Item114_Untouched", 114, {}, 0, {kUntouchedRow}},
    {"Item114_Descending", 114, [](WordItemTest& t) { sortFifth(t, 3, 2, 1); }, 0, {fails(QStringLiteral("No ordenó la tabla de acuerdo a lo solicitado."))}},
    {"Item114_ByTheCapital", 114, [](WordItemTest& t) { sortFifth(t, 2, 0, 0); }, 0, {fails(QStringLiteral("No ordenó la tabla de acuerdo a lo solicitado."))}},
    {"Item114_DatesAsText", 114, [](WordItemTest& t) { sortFifth(t, 3, 0, 0); }, 0, {fails(QStringLiteral("No ordenó la tabla de acuerdo a lo solicitado."))}},
    {"Item114_NoTables", 114, [](WordItemTest& t) { deleteTables(t, 8); }, 0, {fails(QStringLiteral("No hay ninguna tabla en el documento. "))}},
    {"Item114_TwoTablesAdded", 114, [](WordItemTest& t) { addTables(t, 2); }, 0, {fails(QStringLiteral("Agregó2 tabla(s) en el documento. "))}},
    {"Item114_OneTableDeleted", 114, [](WordItemTest& t) { deleteTables(t, 1); }, 0, {fails(QStringLiteral("Eliminó (1) tabla(s) del documento. "))}},

    // ---- Item 123: a formula field giving 8 in a new last row ---------------------------------------
    {"Item123_CountAbove", 123, rightAnswer(123), 1, {right()}},
    {"Item123_MaxAboveWrittenWhole", 123, [](WordItemTest& t) { fieldInNewRow(t, -1, QStringLiteral("=MAX(ABOVE)")); }, 1, {right()}},
    {"Item123_Untouched", 123, {}, 0, {kUntouchedRow}},
    {"Item123_SumAbove", 123, [](WordItemTest& t) { fieldInNewRow(t, 34, QStringLiteral("SUM(ABOVE)")); }, 0,
     {fails(QStringLiteral("El resutado (36) no es correcto. "))}},
    {"Item123_Seven", 123, [](WordItemTest& t) { fieldInNewRow(t, 34, QStringLiteral("7")); }, 0, {fails(QStringLiteral("El resutado (7) no es correcto. "))}},
    {"Item123_EightWithTwoDecimals", 123, [](WordItemTest& t) { fieldInNewRow(t, 34, QStringLiteral("8 \\# \"0.00\"")); }, 0,
     {fails(QStringLiteral("El resutado (8.00) no es correcto. "))}},
    {"Item123_APageField", 123, [](WordItemTest& t) { fieldInNewRow(t, 33, QString()); }, 0,
     {fails(QStringLiteral("El campo que insertó no corresponde a una 'Formula'. "))}},
    {"Item123_ACellChanged", 123,
     [](WordItemTest& t) { table(t, 4).call(QStringLiteral("Cell"), 3, 2).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("Chile")); }, 0,
     {fails(kModified)}},
    {"Item123_TwoRowsAdded", 123,
     [](WordItemTest& t) {
         // Adds the right field first; the second row added after it is what makes the table count
         // as modified.
         fieldInNewRow(t, 34, QStringLiteral("COUNT(ABOVE)"));
         table(t, 4).get(QStringLiteral("Rows")).call(QStringLiteral("Add"));
     },
     0, {fails(kModified)}},
    // Eight typed as text, without a field: reading the cell's first field
    // fails, and the frame's error path stores no row.
    {"Item123_EightAsPlainText", 123,
     [](WordItemTest& t) {
         table(t, 4).get(QStringLiteral("Rows")).call(QStringLiteral("Add"));
         // Text written straight into the new last row's first cell, with no field.
         table(t, 4).call(QStringLiteral("Cell"), 10, 1).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("8"));
     },
     0, {}},
    {"Item123_OneTableDeleted", 123, [](WordItemTest& t) { deleteTables(t, 1); }, 0, {fails(QStringLiteral("Eliminó (1) tabla(s) del documento. "))}},
};

// Own suite name for this table; run() comes from ItemCaseTest.
class InspectionMethodItems : public ItemCaseTest {};

TEST_P(InspectionMethodItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, InspectionMethodItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace tables_through_inspection
}  // namespace word_items_test

// Items 102 (the document's properties and personal information removed, its
// hidden text kept) and 105 (a word replaced throughout) on their starting documents as AbreEscenario opens it, and
// the inspection methods of tracked revisions and kept properties.
namespace word_items_test {
namespace document_inspection {

using wordprocessor::kUntouched;

// Passed to RemoveDocumentInformation to remove only the document properties; used together with
// deleting hidden text in the Item102_HiddenTextDeletedToo case.
constexpr int kRemoveDocumentProperties = 8;
// Remove-everything kind, graded right for item 102 like the stored answer.
constexpr int kRemoveAll = 99;

void removeInformation(WordItemTest& t, int kind) { t.doc().call(QStringLiteral("RemoveDocumentInformation"), kind); }
// Deletes a hidden text of the document.
void deleteHidden(WordItemTest& t, const QString& hidden) {
    // Shows hidden text while it is searched for and deleted. It is turned off again at the end,
    // after the deletion.
    t.window().get(QStringLiteral("View")).put(QStringLiteral("ShowAll"), true);
    const QString all = vb::toText(t.doc().get(QStringLiteral("Content")).get(QStringLiteral("Text")));
    // The index into Content.Text is used directly as a document character position.
    const int at = int(all.indexOf(hidden));
    ASSERT_GE(at, 0);
    t.doc().call(QStringLiteral("Range"), at, at + int(hidden.size())).call(QStringLiteral("Delete"));
    t.window().get(QStringLiteral("View")).put(QStringLiteral("ShowAll"), false);
}
bool showAll(WordItemTest& t) {
    // Read through the active pane's view, whereas deleteHidden switches the window's view. Used
    // by the Item102_PropertiesRemoved check that grading leaves hidden text shown.
    return vb::isTrue(t.window().get(QStringLiteral("ActivePane")).get(QStringLiteral("View")).get(QStringLiteral("ShowAll")));
}

// The instance of a word in a range, or the first one of the document.
Variant found(WordItemTest& t, const QString& word, Variant within = Variant()) {
    // A default Variant is not an object, so the search covers the whole Content.
    const Variant range = within.isObject() ? within : t.doc().get(QStringLiteral("Content"));
    // A successful Execute moves the range onto the match. EXPECT rather than ASSERT lets the
    // function still return the range when nothing is found.
    EXPECT_TRUE(vb::isTrue(range.get(QStringLiteral("Find")).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), word))));
    return range;
}
Variant lastParagraph(WordItemTest& t) {
    const Variant paragraphs = t.doc().get(QStringLiteral("Paragraphs"));
    // The last paragraph is found by its count, since Paragraphs is indexed from 1.
    return paragraphs.get(QStringLiteral("Item"), vb::toLong(paragraphs.get(QStringLiteral("Count")))).get(QStringLiteral("Range"));
}
void track(WordItemTest& t) { t.doc().put(QStringLiteral("TrackRevisions"), true); }

const ItemCase kCases[] = {
    {"Item105_AllReplaced", 105, rightAnswer(105), 1, {right()}},
    {"Item105_TrackedAndAccepted", 105,
     [](WordItemTest& t) {
         // Tracking is turned on before the answer, so every replacement is recorded as a
         // revision; the revisions are then accepted.
         track(t);
         rightAnswer(105)(t);
         t.doc().call(QStringLiteral("AcceptAllRevisions"));
     },
     1, {right()}},
    {"Item105_TrackedAndPending", 105,
     [](WordItemTest& t) {
         // The same tracked replacement left pending is graded wrong, so pending revisions are not
         // taken as the replacement.
         track(t);
         rightAnswer(105)(t);
     },
     0, {wrong(QStringLiteral("No reemplazó las palabras del texto duendecillo por el texto hombrecillo"))}},
    {"Item105_Untouched", 105, {}, 0, {wrong(kUntouched)}},
    {"Item105_FourteenOfFifteen", 105,
     [](WordItemTest& t) {
         rightAnswer(105)(t);
         // Turns one replaced word back. The case name counts fifteen instances, fourteen of them
         // left replaced.
         found(t, QStringLiteral("hombrecillo")).put(QStringLiteral("Text"), QStringLiteral("duendecillo"));
     },
     0, {wrong(QStringLiteral("No reemplazó todas las palabras del texto duendecillo por el texto hombrecillo"))}},
    {"Item105_OneInBold", 105,
     [](WordItemTest& t) {
         rightAnswer(105)(t);
         found(t, QStringLiteral("hombrecillo")).put(QStringLiteral("Bold"), true);
     },
     0, {wrong(QStringLiteral("Aplicó un formato de negrita a una de las instancias del texto HOMBRECILLO."))}},
    {"Item105_TheFifteenthInBold", 105,
     [](WordItemTest& t) {
         rightAnswer(105)(t);
         // Searches only the last paragraph, so the bold goes on the fifteenth instance, not the
         // first as in Item105_OneInBold.
         found(t, QStringLiteral("hombrecillo"), lastParagraph(t)).put(QStringLiteral("Bold"), true);
     },
     0, {wrong(QStringLiteral("Aplicó un formato de negrita a una de las instancias del texto HOMBRECILLO."))}},
    {"Item105_AnotherWord", 105,
     [](WordItemTest& t) {
         // Replaces the word with a different one, which is graded with its own message rather
         // than the untouched row.
         word_answers::replaceAll(t.app(), arg(QStringLiteral("FindText"), QStringLiteral("duendecillo")),
                                  arg(QStringLiteral("ReplaceWith"), QStringLiteral("enano")));
     },
     0, {wrong(QStringLiteral("No cambió todas las palabras del texto solicitado."))}},

    {"Item102_PropertiesRemoved", 102, rightAnswer(102), 1, {right()},
     [](WordItemTest& t) { EXPECT_TRUE(showAll(t)) << "the grader leaves hidden text shown"; }},
    {"Item102_EverythingRemoved", 102, [](WordItemTest& t) { removeInformation(t, kRemoveAll); }, 1, {right()}},
    {"Item102_Untouched", 102, {}, 0, {wrong(kUntouched)}},
    {"Item102_OnlyTheTitleRemoved", 102,
     [](WordItemTest& t) { t.doc().get(QStringLiteral("BuiltInDocumentProperties"), 1).put(QStringLiteral("Value"), QString()); }, 0,
     {wrong(QStringLiteral("No eliminó todas las propiedades e información personal del documento"))}},
    {"Item102_HiddenTextDeletedToo", 102,
     [](WordItemTest& t) {
         // Removing the properties alone would be right; deleting the hidden text as well is what
         // makes this case wrong.
         removeInformation(t, kRemoveDocumentProperties);
         deleteHidden(t, QStringLiteral("Fecha trágica"));
     },
     0,
     {wrong(QStringLiteral(
         "Eliminó el texto oculto del documento, en lugar de sólo las propiedades e información personal del documento"))}},
};

// Third suite of ItemCase rows, for items 105 and 102.
class InspectionItems : public ItemCaseTest {};

TEST_P(InspectionItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, InspectionItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the inspection methods ------------------------------------------------------------

class RevisionInspection : public WordItemTest {
protected:
    void trackChanges() { doc().put(QStringLiteral("TrackRevisions"), true); }
    // The first instance of a word written over (deleted when `by` is empty).
    void replaceFirst(const QString& word, const QString& by) {
        // Execute moves this range onto the first match, so the text set on the next line replaces
        // only that word.
        const Variant range = doc().get(QStringLiteral("Content"));
        ASSERT_TRUE(vb::isTrue(range.get(QStringLiteral("Find")).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), word))));
        // An empty `by` deletes the word; with tracking on, that gives one deletion revision.
        range.put(QStringLiteral("Text"), by);
    }
};

TEST_F(RevisionInspection, PendingRevisionsAreDescribedThreeAtMost) {
    open(102);
    ASSERT_FALSE(HasFatalFailure());
    word().MensajeCalificacion = QStringLiteral("de antes");
    // False with no revisions, and the message keeps its seeded value.
    EXPECT_FALSE(wordprocessor::DeVerdadNoHizoNada(*items));
    EXPECT_EQ(word().MensajeCalificacion, QStringLiteral("de antes")) << "left as it was without revisions";
    trackChanges();
    // Five revisions: two words replaced (a deletion and an insertion each), one word removed.
    replaceFirst(QStringLiteral("Militar"), QStringLiteral("Soldado"));
    replaceFirst(QStringLiteral("estadista"), QStringLiteral("político"));
    replaceFirst(QStringLiteral("Córcega"), QString());
    // 2 + 2 + 1: each replaced word gives a deletion and an insertion, and the removed word gives
    // a deletion.
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("Revisions")).get(QStringLiteral("Count"))), 5);
    EXPECT_TRUE(wordprocessor::DeVerdadNoHizoNada(*items));
    // Only the first three revisions are described: the deletion of Militar, the insertion of
    // Soldado and the deletion of estadista.
    EXPECT_EQ(word().MensajeCalificacion, QStringLiteral("Realizó los siguientes cambios: Eliminó el texto: Militar ; Agregó el siguiente "
                                                         "texto: Soldado ; Eliminó el texto: estadista ; "));
    // Index 5 is the fifth revision, the deletion of Córcega, described on its own.
    EXPECT_EQ(wordprocessor::TipodeCambioRealizado(*items, 5), QStringLiteral("Eliminó el texto: Córcega "));
    // An index beyond the five revisions gives an empty string.
    EXPECT_EQ(wordprocessor::TipodeCambioRealizado(*items, 9), QString()) << "no such revision";
}

TEST_F(RevisionInspection, TheKeptPropertiesAreThoseAfterTheStamping) {
    open(102);
    ASSERT_FALSE(HasFatalFailure());
    // Index 0 of the kept properties holds the author and index 7 the title, as they stood after
    // the document was opened.
    EXPECT_EQ(vb::toText(word().PropiedadesOriginales[0]), wordprocessor::kAuthor);
    EXPECT_EQ(vb::toText(word().PropiedadesOriginales[7]), wordprocessor::kTitle);
    // True with the document as it was opened.
    EXPECT_TRUE(wordprocessor::EsElDocumentoOriginal(*items));
    // Any one property changed (the title is compared after the creation date).
    doc().get(QStringLiteral("BuiltInDocumentProperties"), 1).put(QStringLiteral("Value"), QStringLiteral("Otro"));
    EXPECT_FALSE(wordprocessor::EsElDocumentoOriginal(*items));
    // Restoring the kept title makes the document count as original again.
    doc().get(QStringLiteral("BuiltInDocumentProperties"), 1).put(QStringLiteral("Value"), wordprocessor::kTitle);
    EXPECT_TRUE(wordprocessor::EsElDocumentoOriginal(*items));
    // A creation date given later is a change.
    doc().get(QStringLiteral("BuiltInDocumentProperties"), 11).put(QStringLiteral("Value"), Variant::date(40000.0));
    EXPECT_FALSE(wordprocessor::EsElDocumentoOriginal(*items));
}

}  // namespace document_inspection
}  // namespace word_items_test
