// Item 135 (the space before the paragraphs of page 1 only) on its starting
// document as AbreEscenario opens it.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

// A paragraph format member set over paragraphs first to last (1-based, -1 the last).
std::function<void(WordItemTest&)> paragraphs(int first, int last, const char* member, Variant value) {
    return [=](WordItemTest& t) {
        const Variant all = t.doc().get(QStringLiteral("Paragraphs"));
        const int to = last < 0 ? int(vb::toLong(all.get(QStringLiteral("Count")))) : last;
        for (int k = first; k <= to; ++k) all.call(QStringLiteral("Item"), k).put(QString::fromUtf8(member), value);
    };
}
// Paragraph 11 is the first of page 2; 10 the last of page 1. (The stored
// texts lose their apostrophes.)
constexpr int kFirstOfPage2 = 11;

const ItemCase kCases[] = {
    {"Item135_NoSpaceBeforeFromPage2", 135, rightAnswer(135), 1, {right()}},
    {"Item135_Untouched", 135, {}, 0, {kUntouchedRow}},
    {"Item135_SixPointsFromPage2", 135, paragraphs(kFirstOfPage2, -1, "SpaceBefore", Variant(6)), 1, {right()}},
    {"Item135_NoSpaceBeforeAnywhere", 135, paragraphs(1, -1, "SpaceBefore", Variant(0)), 0,
     {wrong(QStringLiteral("El espaciado anterior que aplicó (0 pto.) no es correcto."))}},
    {"Item135_NoSpaceBeforeInTheFirstLines", 135, paragraphs(2, 3, "SpaceBefore", Variant(0)), 0,
     {wrong(QStringLiteral("El espaciado anterior que aplicó (9999999 pto.) no es correcto."))}},
    {"Item135_DoubleSpacingOnPage1", 135, paragraphs(1, 1, "LineSpacingRule", Variant(2)), 0,
     {wrong(QStringLiteral("Cambió el interlineado de los parrafos."))}},
    {"Item135_OnlyTheLastParagraph", 135,
     [](WordItemTest& t) {
         const int last = vb::toLong(t.doc().get(QStringLiteral("Paragraphs")).get(QStringLiteral("Count")));
         paragraphs(last, last, "SpaceBefore", Variant(0))(t);
     },
     0,
     {wrong(QStringLiteral("Modificó los espaciados de la página 2, en lugar de sólo la página 1."))}},
    {"Item135_DoubleSpacingOnPage2", 135,
     [](WordItemTest& t) {
         word_answers::rightAnswers().at(135)(*t.machine, t.app());
         paragraphs(kFirstOfPage2, kFirstOfPage2, "LineSpacingRule", Variant(2))(t);
     },
     0, {wrong(QStringLiteral("Modificó los espaciados de la página 2, en lugar de sólo la página 1."))}},
    {"Item135_NothingAfterPage1", 135,
     [](WordItemTest& t) {
         // Page 2 deleted, and a change on page 1 after its first 30 lines.
         const int start = word_answers::startOf(t.doc().call(QStringLiteral("Paragraphs"), kFirstOfPage2));
         t.doc().call(QStringLiteral("Range"), start, vb::toLong(t.doc().get(QStringLiteral("Content")).get(QStringLiteral("End")))).call(QStringLiteral("Delete"));
         paragraphs(10, 10, "SpaceBefore", Variant(0))(t);
     },
     0, {wrong(QStringLiteral("No hay párrafos después de la página 1 para evaluar este inciso."))}},
};

class ParagraphStyleItems : public ItemCaseTest {};

TEST_P(ParagraphStyleItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, ParagraphStyleItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
