// Item 112 (the stored paragraph in two columns) on its starting document as
// AbreEscenario opens it, and the inspection method it rests on with each of
// its reasons.
#include "WordItemFixture.h"

#include "wordprocessor/inspection/TextInspection.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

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

class InspectionItems : public ItemCaseTest {};

TEST_P(InspectionItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, InspectionItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
