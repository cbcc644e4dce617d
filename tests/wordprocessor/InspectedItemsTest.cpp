// Items graded through the inspection methods (132 and 133) on starting
// document 6 as AbreEscenario opens it: the right answer, the untouched
// document and the wrong answers with their stored texts.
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
};

class InspectedItems : public ItemCaseTest {};

TEST_P(InspectedItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, InspectedItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
