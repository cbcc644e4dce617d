// Page layout items 23 (a picture alone on a landscape page), 38 (next-page section breaks before two clauses of a
// contract) and 41 (margins, landscape and mirror margins) on their starting
// documents as AbreEscenario opens them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

// Item 38's hands: a section break of a type before the paragraph that begins with `start`.
void breakBefore(WordItemTest& t, const QString& start, int type) {
    word_answers::sectionBreakAt(t.app(), word_answers::startOf(word_answers::paragraphStarting(t.app(), start)), type);
}
std::function<void(WordItemTest&)> breaksBefore(std::vector<std::pair<const char*, int>> list) {
    return [list](WordItemTest& t) {
        for (const auto& [start, type] : list) breakBefore(t, QString::fromUtf8(start), type);
    };
}
constexpr int kNextPage = word_answers::kSectionBreakNextPage;
constexpr int kContinuous = word_answers::kSectionBreakContinuous;

// Item 41's hands: the document's page setup.
std::function<void(WordItemTest&)> setup(std::vector<std::pair<const char*, Variant>> values) {
    return [values](WordItemTest& t) {
        for (const auto& [member, value] : values) t.doc().get(QStringLiteral("PageSetup")).put(QString::fromUtf8(member), value);
    };
}
const std::vector<std::pair<const char*, Variant>> kRightMargins = {
    {"TopMargin", Variant(56.7)}, {"BottomMargin", Variant(56.7)}, {"LeftMargin", Variant(56.7)}, {"RightMargin", Variant(42.55)}};
std::vector<std::pair<const char*, Variant>> rightMarginsAnd(std::vector<std::pair<const char*, Variant>> more) {
    std::vector<std::pair<const char*, Variant>> all = kRightMargins;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Item 23's hands: next-page breaks around the picture's paragraph, and the
// orientation of some sections (1-based; 0 for the document's).
std::function<void(WordItemTest&)> pictureSections(bool breaks, std::vector<int> landscape) {
    return [breaks, landscape](WordItemTest& t) {
        const Variant paragraph = t.doc().call("InlineShapes", 1).get("Range").call("Paragraphs", 1);
        if (breaks) {
            word_answers::sectionBreakAt(t.app(), word_answers::endOf(paragraph), kNextPage);
            word_answers::sectionBreakAt(t.app(), word_answers::startOf(paragraph), kNextPage);
        }
        for (int section : landscape)
            (section == 0 ? t.doc() : t.doc().call("Sections", section)).get("PageSetup").put("Orientation", 1);
    };
}
// The picture, or its paragraph, selected and turned landscape through the
// selection's page setup, as the Page Setup dialog does with "Aplicar a:
// Texto seleccionado": next-page breaks go around its paragraph.
std::function<void(WordItemTest&)> selectedInLandscape(bool wholeParagraph) {
    return [wholeParagraph](WordItemTest& t) {
        const Variant picture = t.doc().call("InlineShapes", 1).get("Range");
        (wholeParagraph ? picture.call("Paragraphs", 1).get("Range") : picture).call("Select");
        t.app().get("Selection").get("PageSetup").put("Orientation", 1);
    };
}
std::function<void(WordItemTest&)> pageBreakInTheFirstParagraph() {
    return [](WordItemTest& t) {
        const Variant second = t.doc().call("Paragraphs", 2).get("Range");
        second.call("Collapse", 1);
        second.call("InsertBreak", 7);
    };
}
const QString kOrientationNote = QStringLiteral("La orientación de la página en la que se encuentra la imagen es diferente a HORIZONTAL.");
const QString kAloneNote =
    QStringLiteral("La imagen no se encuentra sola en una página o los saltos de página insertados no son los esperados.");

const ItemCase kCases[] = {
    // ---- Item 23: the picture after "e12" alone on a landscape page ---------------------------------
    {"Item23_PictureAloneInLandscape", 23, rightAnswer(23), 1, {right()}},
    {"Item23_Untouched", 23, {}, 0, {kUntouchedRow}},
    {"Item23_ThePictureSelectedAndTurnedLandscape", 23, selectedInLandscape(false), 1, {right()}},
    {"Item23_ItsParagraphSelectedAndTurnedLandscape", 23, selectedInLandscape(true), 1, {right()}},
    // Every page landscape: not untouched, no orientation note.
    {"Item23_EveryPageLandscape", 23, pictureSections(false, {0}), 0, {wrong(kAloneNote)}},
    {"Item23_BreaksWithoutLandscape", 23, pictureSections(true, {}), 0, {wrong(kOrientationNote)}},
    // The picture's page portrait while the page after it is landscape: the
    // document's orientation is mixed, yet the picture's page is told.
    {"Item23_TheWrongSectionLandscape", 23, pictureSections(true, {3}), 0, {wrong(kOrientationNote)}},
    {"Item23_FourPages", 23,
     [](WordItemTest& t) {
         rightAnswer(23)(t);
         pageBreakInTheFirstParagraph()(t);
     },
     0, {wrong(kAloneNote)}},
    {"Item23_AnotherPageBreakOnly", 23, pageBreakInTheFirstParagraph(), 0, {wrong(kOrientationNote + QStringLiteral(" ") + kAloneNote)}},

    // ---- Item 38: breaks before CLAUSULA TERCERA and CLAUSULA QUINTA ----------------------------
    {"Item38_BothBreaks", 38, rightAnswer(38), 1, {right()}},
    {"Item38_Untouched", 38, {}, 0, {kUntouchedRow}},
    // With the break before the third clause only, the first section holds
    // the same 497 words as with both: the missing break is the fifth
    // clause's.
    {"Item38_OnlyTheThirdClausesBreak", 38, breaksBefore({{"CLAUSULA TERCERA", kNextPage}}), 0,
     {wrong("No insertó los saltos de sección página siguiente necesarios. No insertó el salto de sección para la CLAUSULA QUINTA.")}},
    // A first section of 499 words (two words added to the first
    // paragraph) names the fifth clause too.
    {"Item38_OnlyTheThirdClausesBreakWithTwoWordsMore", 38,
     [](WordItemTest& t) {
         const int first = word_answers::startOf(word_answers::paragraphStarting(t.app(), "CLAUSULA PRIMERA"));
         t.doc().call("Range", first, first).call("InsertBefore", "Dos palabras ");
         breakBefore(t, "CLAUSULA TERCERA", kNextPage);
     },
     0, {wrong("No insertó los saltos de sección página siguiente necesarios. No insertó el salto de sección para la CLAUSULA QUINTA.")},
     [](WordItemTest& t) { EXPECT_EQ(vb::toLong(t.doc().call("Sections", 1).get("Range").get("Words").get("Count")), 499); }},
    {"Item38_OnlyTheFifthClausesBreak", 38, breaksBefore({{"CLAUSULA QUINTA", kNextPage}}), 0,
     {wrong(QStringLiteral("No insertó los saltos de sección página siguiente necesarios. No insertó el salto de sección para la CLAUSULA TERCERA."))}},
    {"Item38_ContinuousBreaks", 38, breaksBefore({{"CLAUSULA QUINTA", kContinuous}, {"CLAUSULA TERCERA", kContinuous}}), 0,
     {wrong(QStringLiteral("No insertó los saltos de sección página siguiente necesarios. Insertó 2 saltos de sección."))}},
    {"Item38_ThreeBreaks", 38,
     breaksBefore({{"CLAUSULA SÉPTIMA", kNextPage}, {"CLAUSULA QUINTA", kNextPage}, {"CLAUSULA TERCERA", kNextPage}}), 0,
     {wrong(QStringLiteral("Insertó más saltos de página de los necesarios. Insertó 3 saltos de sección."))}},
    {"Item38_BreaksBeforeTheFourthAndFifthClauses", 38, breaksBefore({{"CLAUSULA QUINTA", kNextPage}, {"CLAUSULA CUARTA", kNextPage}}), 0,
     {wrong(QStringLiteral("No insertó los saltos de sección página siguiente necesarios. Insertó 2 saltos de sección."))}},
    // An empty paragraph left before the third clause's title, then the
    // break: the first section has 498 words.
    {"Item38_AnEmptyParagraphBeforeTheFirstBreak", 38,
     [](WordItemTest& t) {
         breakBefore(t, QStringLiteral("CLAUSULA QUINTA"), kNextPage);
         const int third = word_answers::startOf(word_answers::paragraphStarting(t.app(), QStringLiteral("CLAUSULA TERCERA")));
         t.doc().call(QStringLiteral("Range"), third, third).call(QStringLiteral("InsertBefore"), QStringLiteral("\r"));
         word_answers::sectionBreakAt(t.app(), third + 1, kNextPage);
     },
     0, {wrong(QStringLiteral("Error al insertar el salto de sección para la CLAUSULA TERCERA."))}},
    {"Item38_SecondBreakBeforeTheSeventhClause", 38, breaksBefore({{"CLAUSULA SÉPTIMA", kNextPage}, {"CLAUSULA TERCERA", kNextPage}}), 0,
     {wrong(QStringLiteral("Error al insertar el salto de sección para la CLAUSULA QUINTA."))}},

    // ---- Item 41: margins, landscape and mirror margins ------------------------------------------
    {"Item41_MirroredLandscapeMargins", 41, rightAnswer(41), 1, {right()}},
    {"Item41_EveryMarginOneAndAHalf", 41,
     setup({{"TopMargin", Variant(42.55)}, {"BottomMargin", Variant(42.55)}, {"LeftMargin", Variant(42.55)}, {"RightMargin", Variant(42.55)},
            {"Orientation", Variant(1)}, {"MirrorMargins", Variant(true)}}),
     1, {right()}},
    {"Item41_Untouched", 41, {}, 0, {kUntouchedRow}},
    {"Item41_OnlyLandscape", 41, setup({{"Orientation", Variant(1)}}), 0,
     {wrong(QStringLiteral("El márgen superior no es correcto. Se suspendió la revisión."))}},
    {"Item41_BottomOfThreeCm", 41, setup({{"TopMargin", Variant(56.7)}, {"BottomMargin", Variant(85.05)}}), 0,
     {wrong(QStringLiteral("El márgen inferior no es correcto. Se suspendió la revisión."))}},
    {"Item41_InsideOfOneCm", 41, setup({{"TopMargin", Variant(56.7)}, {"BottomMargin", Variant(56.7)}, {"LeftMargin", Variant(28.35)}}), 0,
     {wrong(QStringLiteral("El márgen izquierdo ó interior no es correcto. Se suspendió la revisión."))}},
    {"Item41_OutsideLeftAtThreeCm", 41, setup({{"TopMargin", Variant(56.7)}, {"BottomMargin", Variant(56.7)}, {"LeftMargin", Variant(56.7)}}), 0,
     {wrong(QStringLiteral("El márgen derecho ó exterior no es correcto. Se suspendió la revisión."))}},
    {"Item41_MarginsInPortrait", 41, setup(rightMarginsAnd({{"MirrorMargins", Variant(true)}})), 0,
     {wrong(QStringLiteral("No estableció la orientación horizontal. Se suspendió la revisión."))}},
    {"Item41_WithoutMirrorMargins", 41, setup(rightMarginsAnd({{"Orientation", Variant(1)}})), 0,
     {wrong(QStringLiteral("No estableció la opción Márgenes simétricos. Se suspendió la revisión."))}},
};

class PageSetupItems : public ItemCaseTest {};

TEST_P(PageSetupItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, PageSetupItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
