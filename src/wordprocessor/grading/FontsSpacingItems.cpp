#include "wordprocessor/grading/FontsSpacingItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kAutomaticColour = -16777216;
constexpr int kTrue = -1;
constexpr int kMixed = 9999999;
constexpr int kLeft = 0;
constexpr int kCentred = 1;
constexpr int kStartingSize = 12;
constexpr int kOneColumn = 1;

// What the font of a selection reads.
struct FontRead {
    Variant name, color, bold, size;
};

FontRead selectedFont(WordGrading& g) {
    const Variant font = g.selection().get("Font");
    return {.name = font.get("Name"), .color = font.get("Color"), .bold = font.get("Bold"), .size = font.get("Size")};
}

// A font name as the item compares it: in capitals (empty over several fonts).
QString capitals(const Variant& name) { return vb::ucase(vb::toText(name)); }

// The starting document's text: Times New Roman 12, automatic colour, without
// bold (a mixed bold is not on).
bool startingFont(const FontRead& f) {
    return vb::equals(f.name, "Times New Roman") && vb::equals(f.color, kAutomaticColour) && vb::notEquals(f.bold, kTrue) &&
           vb::equals(f.size, kStartingSize);
}

// Sub-item 1: the two title lines at the bookmark "uno" in Verdana, blue
// (0, 112, 192), bold, 16 points, centred.
void titleLines(WordGrading& g) {
    constexpr int kBlue = 12611584;
    constexpr int kWantedSize = 16;
    g.selectBookmark("uno");
    const FontRead f = selectedFont(g);
    const Variant alignment = g.selection().get("ParagraphFormat").get("Alignment");
    if (startingFont(f) && (vb::equals(alignment, kMixed) || vb::equals(alignment, kLeft))) return g.untouched(1);
    if (capitals(f.name) != "VERDANA") return g.fail(1, "La fuente asignada (%1) no es correcta. ", f.name);
    if (vb::notEquals(f.color, kBlue)) return g.fail(1, "El color asignado al título no es AZUL. ");
    // Any value but 0 is on, the mixed one included.
    if (vb::equals(f.bold, 0)) return g.fail(1, "No estableció el formato negritas. ");
    if (vb::notEquals(f.size, kWantedSize)) return g.fail(1, "El tamaño de la fuente (%1 pto.) no es correcto. ", f.size);
    if (vb::notEquals(alignment, kCentred)) return g.fail(1, "No centró las dos línea de título. ");
    g.pass(1);
}

// Sub-item 2: the paragraph at the bookmark "dos" in Berlin Sans FB, light
// green (146, 208, 80), 13 points, without bold, in two columns.
void paragraphInColumns(WordGrading& g) {
    constexpr int kLightGreen = 5296274;
    constexpr int kWantedSize = 13;
    constexpr int kTwoColumns = 2;
    g.selectBookmark("dos");
    const FontRead f = selectedFont(g);
    const Variant columns = g.selection().get("PageSetup").get("TextColumns").get("Count");
    if (startingFont(f) && vb::equals(columns, kOneColumn)) return g.untouched(2);
    if (capitals(f.name) != "BERLIN SANS FB") return g.fail(2, "La fuente asignada (%1) no es correcta. ", f.name);
    if (vb::notEquals(f.color, kLightGreen)) return g.fail(2, "El color asignado al título no es VERDE MAR. ");
    // Reading: the text of a bold paragraph is not given; it says what is
    // wrong rather than leave the sub-item without a text.
    if (vb::equals(f.bold, kTrue)) return g.fail(2, "Aplicó el formato negritas al párrafo, que debe quedar sin negrita. ");
    if (vb::notEquals(f.size, kWantedSize)) return g.fail(2, "El tamaño de la fuente (%1 pto.) no es correcto. ", f.size);
    if (vb::notEquals(columns, kTwoColumns)) return g.fail(2, "El número de columnas (%1) no es correcto. ", columns);
    g.pass(2);
}

// Item 43: both sub-items are judged, the second whatever the first gives.
void titleAndColumns(WordGrading& g) {
    titleLines(g);
    paragraphInColumns(g);
}

}  // namespace

WordBranches fontsSpacingItems() { return {{43, titleAndColumns}}; }

}  // namespace wordprocessor
