// Items graded through the inspection methods (112, 132 and 133) on their
// starting documents as AbreEscenario opens them: the right answer, the
// untouched document and the wrong answers with their stored texts; and
// EsParrafoEnDosColumnas, on which item 112 rests, with each of its reasons.
#include "WordItemFixture.h"

#include "wordprocessor/inspection/TextInspection.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

Variant headingFont(WordItemTest& t) { return t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Font")); }

// Replaces every "consumidor" (whole words or not) by itself with a format.
auto formatConsumidor(bool wholeWords, bool bold, int underline) {
    return [=](WordItemTest& t) {
        const Variant find = t.doc().get(QStringLiteral("Content")).get(QStringLiteral("Find"));
        const Variant font = find.get(QStringLiteral("Replacement")).get(QStringLiteral("Font"));
        if (bold) font.put(QStringLiteral("Bold"), true);
        if (underline) font.put(QStringLiteral("Underline"), underline);
        find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("consumidor")), arg(QStringLiteral("MatchWholeWord"), wholeWords),
                  arg(QStringLiteral("ReplaceWith"), QStringLiteral("CONSUMIDOR")), arg(QStringLiteral("Format"), true), arg(QStringLiteral("Replace"), 2));
    };
}

Variant paragraph112(WordItemTest& t) { return word_answers::paragraphAfter(t.app(), QStringLiteral("Antecedentes históricos")); }

// The paragraph alone in a section of `columns` columns (breaks: `after`, `before`).
std::function<void(WordItemTest&)> inColumns(int columns, bool before = true, bool after = true) {
    return [=](WordItemTest& t) {
        const Variant p = paragraph112(t);
        const int start = word_answers::startOf(p), end = word_answers::endOf(p);
        if (after) word_answers::sectionBreakAt(t.app(), end, word_answers::kSectionBreakContinuous);
        if (before) word_answers::sectionBreakAt(t.app(), start, word_answers::kSectionBreakContinuous);
        const Variant sections = t.doc().get(QStringLiteral("Sections"));
        const int k = before ? 2 : 1;
        sections.call(QStringLiteral("Item"), k).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), columns);
    };
}
// The paragraph's last word changed.
void modified(WordItemTest& t) {
    const int end = word_answers::endOf(paragraph112(t));
    t.doc().call(QStringLiteral("Range"), end - 12, end - 2).put(QStringLiteral("Text"), QStringLiteral("tradiciones"));
}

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
         rightAnswer(133)(t);
         headingFont(t).put(QStringLiteral("Bold"), true);
     },
     0, {wrong(QStringLiteral("Aplicó un formato Negrita al párrafo"))}},
    {"Item133_TwelvePoints", 133,
     [](WordItemTest& t) {
         rightAnswer(133)(t);
         headingFont(t).put(QStringLiteral("Size"), 12);
     },
     0, {wrong(QStringLiteral("El tamaño de la fuente es de12pts."))}},
    {"Item133_HeadingRemoved", 133, [](WordItemTest& t) { t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).call(QStringLiteral("Delete")); },
     0, {wrong(QStringLiteral("Se encontro 1 veces el párrafo a evaluar"))}},
    {"Item133_BothHeadingsChanged", 133,
     [](WordItemTest& t) {
         const Variant find = t.doc().get(QStringLiteral("Content")).get(QStringLiteral("Find"));
         find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("COMERCIO JUSTO")),
                   arg(QStringLiteral("ReplaceWith"), QStringLiteral("COMERCIO")), arg(QStringLiteral("Replace"), 2));
     },
     0, {wrong(QStringLiteral("El párrafo a evaluar fue eliminado o modificado"))}},
    {"Item133_HeadingCopiedOnceMore", 133,
     [](WordItemTest& t) {
         rightAnswer(133)(t);
         t.doc().get(QStringLiteral("Content")).call(QStringLiteral("InsertAfter"), QStringLiteral("\r") + wordprocessor::TextoEncabezado);
     },
     0, {wrong(QStringLiteral("Se encontro 3 veces el párrafo a evaluar"))}},

    // ---- Item 112: the stored paragraph in two columns -------------------------------------------
    {"Item112_TwoColumns", 112, rightAnswer(112), 1, {right()}},
    {"Item112_Untouched", 112, {}, 0, {kUntouchedRow}},
    {"Item112_OneColumn", 112, inColumns(1), 0, {kUntouchedRow}},
    {"Item112_ThreeColumns", 112, inColumns(3), 0, {kUntouchedRow}},
    {"Item112_TheWholeFirstPartInTwoColumns", 112, inColumns(2, false), 0, {kUntouchedRow}},
    {"Item112_TextChanged", 112,
     [](WordItemTest& t) {
         modified(t);
         inColumns(2)(t);
     },
     0, {kUntouchedRow}},
};

class InspectedItems : public ItemCaseTest {};

TEST_P(InspectedItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, InspectedItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// EsParrafoEnDosColumnas: its answer and its reason for each state of the paragraph.
struct ColumnsCase {
    const char* name;
    std::function<void(WordItemTest&)> change;
    bool answer;
    const char* reason;
};

class ParagraphInTwoColumns : public WordItemTest, public ::testing::WithParamInterface<ColumnsCase> {};

TEST_P(ParagraphInTwoColumns, AnswersWithItsReason) {
    const ColumnsCase& c = GetParam();
    open(112);
    ASSERT_FALSE(HasFatalFailure());
    word().MensajeCalificacion = QStringLiteral("de antes");
    if (c.change) c.change(*this);
    EXPECT_EQ(wordprocessor::EsParrafoEnDosColumnas(*items), c.answer);
    EXPECT_EQ(word().MensajeCalificacion, QString::fromUtf8(c.reason));
}

const ColumnsCase kColumnsCases[] = {
    {"TwoColumns", inColumns(2), true, ""},
    {"OneColumn", inColumns(1), false, "No aplicó formato a dos columnas al párrafo"},
    {"ThreeColumns", inColumns(3), false, "Aplicó 3 columnas al párrafo"},
    {"NotInASectionOfItsOwn", {}, false, "El párrafo a evaluar fue eliminado o modificado"},
    {"InTheLastSection", inColumns(2, true, false), false, "El párrafo a evaluar fue eliminado o modificado"},
    {"BlanksAndCapitalsChanged",
     [](WordItemTest& t) {
         const Variant p = paragraph112(t);
         const int start = word_answers::startOf(p);
         t.doc().call(QStringLiteral("Range"), start, start + 5).put(QStringLiteral("Text"), QStringLiteral("MUCHO"));
         t.doc().call(QStringLiteral("Range"), start + 5, start + 6).put(QStringLiteral("Text"), QStringLiteral("  "));
         inColumns(2)(t);
     },
     true, ""},
    {"DocumentClosed", [](WordItemTest& t) { t.doc().call(QStringLiteral("Close"), 0); }, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParagraphInTwoColumns, ::testing::ValuesIn(kColumnsCases),
                         [](const auto& info) { return std::string(info.param.name); });


}  // namespace
}  // namespace word_items_test
