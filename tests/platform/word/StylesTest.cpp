// Styles made from the selection (Styles.Add) and the description Word gives
// a style, made by one rule from what it sets over its base style: the
// texts the quick-style items compare are among the cases.
#include "WordFixture.h"
#include "platform/word/Styles.h"

#include <functional>

using namespace word_test;

namespace {

// Tests the description Word gives a new style, together with Styles.Add's checks and the names of
// standard colours. For each case, the parameterized test builds the document from the text form
// and moves the selection to the end of the story. It then adds a style named "Nuevo" of the
// case's type, applies the optional change and compares Description word for word. The
// descriptions list only what differs from the base style, then the style's kind, quick-style
// mark, base and next style.
struct DescriptionCase {
    const char* name;
    const char* document;  // the selection is put in its last paragraph
    int type;              // Styles.Add's Type
    // May be empty, in which case the description comes only from the selection.
    std::function<void(const Variant& style)> change;
    const char* description;
};

// Lets gtest print a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& os, const DescriptionCase& c) { return os << c.name; }

auto fontOf = [](const Variant& style) { return style.get(QStringLiteral("Font")); };

class StyleDescriptions : public WordTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(StyleDescriptions, FollowOneRule) {
    const DescriptionCase& c = GetParam();
    const Variant app = withText(QString::fromUtf8(c.document));
    const Variant doc = app.get(QStringLiteral("ActiveDocument"));
    // Unit 6 moves to the end of the story, so the style is made from the last paragraph and its
    // direct formatting.
    app.get(QStringLiteral("Selection")).call(QStringLiteral("EndKey"), arg(QStringLiteral("Unit"), 6));
    const Variant style = doc.get(QStringLiteral("Styles")).call(QStringLiteral("Add"), QStringLiteral("Nuevo"), c.type);
    // The change runs after Add, so it works on the style already made from the selection.
    if (c.change) c.change(style);
    EXPECT_EQ(text(style.get(QStringLiteral("Description"))), QString::fromUtf8(c.description));
}

// Colour plus the quick-style mark, which adds "Estilo rápido" to the description.
void quickRedFont(const Variant& s, int color) {
    fontOf(s).put(QStringLiteral("Color"), color);
    s.put(QStringLiteral("QuickStyle"), true);
}

// Colours are red + 256 * green + 65536 * blue, so 1 + 256 * 2 + 65536 * 3 describes as
// RGB(1;2;3), and 192 is a red of 192 only, named "Rojo oscuro".
const DescriptionCase kDescriptions[] = {
    // The quick style of the item on a historical person: font, colour and effects.
    {"ArialWithShadowAndSmallCaps", "p | Militar y estadista.", 1,
     [](const Variant& s) {
         fontOf(s).put(QStringLiteral("Name"), QStringLiteral("Arial"));
         // A fractional size such as 12.5 is written with a point in the description.
         fontOf(s).put(QStringLiteral("Size"), 12.5);
         fontOf(s).put(QStringLiteral("Color"), 0);
         fontOf(s).put(QStringLiteral("Shadow"), true);
         fontOf(s).put(QStringLiteral("SmallCaps"), true);
         s.put(QStringLiteral("QuickStyle"), true);
     },
     "Fuente: (Predeterminado) Arial, 12.5 pto, Color de fuente: Negro, Sombra, Versales, Estilo: Vinculado, Estilo rápido, Basado en: Normal"},
    // The quick style "Elementos": made from a paragraph with its own spacing.
    {"RedOverAParagraphsSpacing", "p lineSpacingRule=1 spaceAfter=0 | Elementos químicos.", 1, [](const Variant& s) { quickRedFont(s, 255); },
     "Color de fuente: Rojo, Interlineado:  1,5 líneas, Espacio Después:  0 pto, Estilo: Vinculado, Estilo rápido, Basado en: Normal"},
    {"DarkRedIsAnotherName", "p lineSpacingRule=0 | Texto.", 1, [](const Variant& s) { quickRedFont(s, 192); },
     "Color de fuente: Rojo oscuro, Interlineado:  sencillo, Estilo: Vinculado, Estilo rápido, Basado en: Normal"},
    {"ACustomColour", "p | Texto.", 1, [](const Variant& s) { quickRedFont(s, 1 + 256 * 2 + 65536 * 3); },
     "Color de fuente: Color personalizado(RGB(1;2;3)), Estilo: Vinculado, Estilo rápido, Basado en: Normal"},
    {"NotInTheQuickStyles", "p | Texto.", 1, [](const Variant& s) { fontOf(s).put(QStringLiteral("Color"), 255); },
     "Color de fuente: Rojo, Estilo: Vinculado, Basado en: Normal"},
    {"ParagraphOnlyIsNotLinked", "p | Texto.", 5, [](const Variant& s) { quickRedFont(s, 255); },
     "Color de fuente: Rojo, Estilo rápido, Basado en: Normal"},
    {"TheSelectionsDirectFontAndParagraph", "p | Uno\np alignment=1 leftIndent=36 font.bold=true font.size=14 | Dos", 1, {},
     "Fuente: 14 pto, Negrita, Centrado, Sangría: Izquierda:  1.27 cm, Estilo: Vinculado, Basado en: Normal"},
    {"BasedOnTheSelectionsStyle", "p style=\"Título 1\" | Capítulo", 1, [](const Variant& s) { fontOf(s).put(QStringLiteral("Italic"), true); },
     "Fuente: Cursiva, Estilo: Vinculado, Basado en: Título 1"},
    {"WhatEqualsTheBaseIsNotSaid", "p | Texto.", 1,
     [](const Variant& s) {
         // These equal the Normal base values, so none of them appears in the description.
         fontOf(s).put(QStringLiteral("Size"), 11);
         fontOf(s).put(QStringLiteral("Name"), QStringLiteral("Calibri"));
         s.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("SpaceAfter"), 10);
     },
     "Estilo: Vinculado, Basado en: Normal"},
    {"SpacingAndKeeping", "p | Texto.", 1,
     [](const Variant& s) {
         const Variant p = s.get(QStringLiteral("ParagraphFormat"));
         p.put(QStringLiteral("SpaceBefore"), 12);
         p.put(QStringLiteral("SpaceAfter"), 6);
         // Rule 4 with a LineSpacing of 16 describes as "Exacto  16 pto".
         p.put(QStringLiteral("LineSpacingRule"), 4);
         p.put(QStringLiteral("LineSpacing"), 16);
         p.put(QStringLiteral("KeepWithNext"), true);
         // A negative first-line indent is described as a hanging indent: 18 points is 0.635 cm,
         // shown as 0.63 cm.
         p.put(QStringLiteral("FirstLineIndent"), -18);
         s.put(QStringLiteral("NextParagraphStyle"), QStringLiteral("Normal"));
     },
     "Sangría: Sangría francesa:  0.63 cm, Interlineado:  Exacto  16 pto, Espacio Antes:  12 pto, Después:  6 pto, Conservar con el siguiente, "
     "Estilo: Vinculado, Basado en: Normal, Estilo siguiente: Normal"},
    {"UnderlineAndEffectsOff", "p style=\"Título 1\" | Capítulo", 1,
     [](const Variant& s) {
         fontOf(s).put(QStringLiteral("Bold"), false);
         // Underline 2 describes as word underlining, and turning Bold off against a bold base is
         // said as "Sin Negrita".
         fontOf(s).put(QStringLiteral("Underline"), 2);
         fontOf(s).put(QStringLiteral("AllCaps"), true);
     },
     "Fuente: Sin Negrita, Subrayado de palabras, Mayúsculas, Estilo: Vinculado, Basado en: Título 1"},
};

// Each instance is named after its case, so the names must be valid, unique test names.
INSTANTIATE_TEST_SUITE_P(Cases, StyleDescriptions, ::testing::ValuesIn(kDescriptions),
                         [](const auto& info) { return std::string(info.param.name); });

class StylesTest : public WordTest {};

TEST_F(StylesTest, BuiltInHeadingsDescribeWhatTheySet) {
    const Variant doc = withText(QStringLiteral("p | x")).get(QStringLiteral("ActiveDocument"));
    // A built-in style's description follows the same rule, listing what Título 1 sets over
    // Normal.
    EXPECT_EQ(text(doc.call(QStringLiteral("Styles"), QStringLiteral("Título 1")).get(QStringLiteral("Description"))),
              QStringLiteral("Fuente: (Predeterminado) Cambria, 14 pto, Negrita, Color de fuente: Color personalizado(RGB(54;95;145)), "
                             "Espacio Antes:  24 pto, Después:  0 pto, Conservar con el siguiente, Conservar líneas juntas, Nivel 1, "
                             "Estilo: Vinculado, Estilo rápido, Basado en: Normal, Estilo siguiente: Normal"));
}

TEST_F(StylesTest, AddChecksItsNameAndTypeAndMakesOtherKindsPlain) {
    const Variant app = withText(QStringLiteral("p font.bold=true | x"));
    const Variant styles = app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Styles"));
    // An existing name raises 5173, a blank name raises kCommandFailed, and type 7 is outside the
    // accepted types.
    EXPECT_EQ(errorOf([&] { styles.call(QStringLiteral("Add"), QStringLiteral("Normal")); }), 5173);
    EXPECT_EQ(errorOf([&] { styles.call(QStringLiteral("Add"), QStringLiteral("  ")); }), word::kCommandFailed);
    EXPECT_EQ(errorOf([&] { styles.call(QStringLiteral("Add"), QStringLiteral("X"), 7); }), word::kOutOfRange);
    const Variant character = styles.call(QStringLiteral("Add"), QStringLiteral("Marca"), 2);
    EXPECT_EQ(number(character.get(QStringLiteral("Type"))), 2);
    // Although the selection is bold, a character style takes nothing from it and so has an empty
    // description.
    EXPECT_EQ(text(character.get(QStringLiteral("Description"))), QString()) << "a character style takes nothing from the selection";
    EXPECT_EQ(number(character.get(QStringLiteral("Linked"))), 0);
    // Type 6 makes a linked style, which reads back as paragraph type 1 with Linked true (-1). It
    // is not a quick style unless QuickStyle is set.
    const Variant linked = styles.call(QStringLiteral("Add"), QStringLiteral("Vinculado"), 6);
    EXPECT_EQ(number(linked.get(QStringLiteral("Type"))), 1);
    EXPECT_EQ(number(linked.get(QStringLiteral("Linked"))), -1);
    EXPECT_EQ(number(linked.get(QStringLiteral("QuickStyle"))), 0);
    EXPECT_EQ(number(linked.get(QStringLiteral("Font")).get(QStringLiteral("Bold"))), -1) << "the selection's direct font";
}

TEST(StyleColourNames, StandardColoursByName) {
    EXPECT_EQ(word::colorName(255), QStringLiteral("Rojo"));
    EXPECT_EQ(word::colorName(0), QStringLiteral("Negro"));
    EXPECT_EQ(word::colorName(word::rgb(0, 112, 192)), QStringLiteral("Azul"));
    // -16777216 is the automatic colour, which has a name of its own; any colour without a name is
    // described by its RGB parts.
    EXPECT_EQ(word::colorName(-16777216), QStringLiteral("Automático"));
    EXPECT_EQ(word::colorName(word::rgb(10, 20, 30)), QStringLiteral("Color personalizado(RGB(10;20;30))"));
}

}  // namespace
