#include "wordprocessor/grading/FontsTabsItems.h"

#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {

constexpr int kExactly = 4;          // wdLineSpaceExactly
constexpr int kTabLeft = 0;          // wdAlignTabLeft
constexpr int kTabRight = 2;         // wdAlignTabRight
constexpr int kTabStopsOfTheList = 6;

// Item 21: the font of the marked Verdana text; a name read empty is text
// in more than one font.
void comicSansInsteadOfVerdana(WordGrading& g) {
    g.selectBookmark("VerFuente");
    const Variant name = g.selection().get("Font").get("Name");
    if (vb::equals(name, "Verdana")) return g.untouched();
    if (vb::equals(name, "Comic Sans MS")) return g.pass();
    if (vb::equals(name, "")) return g.fail(1, "No modificó todas las instancias de la fuente VERDANA. ");
    g.fail(1, "La fuente asignada (%1) es incorrecta. ", name);
}

// Item 26: exactly 16 points between the lines of the whole document.
void exactSixteenPoints(WordGrading& g) {
    const StorySpacing s = storySpacing(g);
    if (s.single()) return g.untouched();
    if (vb::notEquals(s.rule, kExactly)) return g.fail(1, "El criterio EN del interlineado que aplicó no es correcto. ");
    if (vb::equals(s.spacing, 16)) return g.pass();
    g.fail(1, "El interlineado que aplicó (%1 pto.) no es correcto. ", s.spacing);
}

// Item 31: the title (the first line) in Berlin Sans FB, bold, 16 points,
// small capitals; the name compared in capitals. Every property that is
// wrong adds its sentence, in this order (a title in several fonts reads
// 9999999 or an empty name, which are wrong, so a title that did not pass
// always has one).
void titleFont(WordGrading& g) {
    g.selection().call("GoTo", arg("What", kGoToLine), arg("Which", kGoToFirst), arg("Count", 1), arg("Name", ""));
    const Variant font = g.selection().get("Font");
    const Variant smallCaps = font.get("SmallCaps");
    const Variant bold = font.get("Bold");
    const Variant size = font.get("Size");
    const Variant name = font.get("Name");
    if (vb::equals(smallCaps, kFalse) && vb::equals(bold, kFalse) && vb::equals(size, 12) && vb::equals(name, "Verdana"))
        return g.untouched();
    const bool rightName = vb::equals(vb::ucase(name), "BERLIN SANS FB");
    if (vb::equals(smallCaps, kTrue) && vb::equals(bold, kTrue) && vb::equals(size, 16) && rightName) return g.pass();
    if (vb::notEquals(smallCaps, kTrue)) g.append(1, "No aplicó el efecto Versalitas. ");
    if (vb::notEquals(bold, kTrue)) g.append(1, "No aplicó el estilo negrita. ");
    if (vb::notEquals(size, 16)) g.append(1, "No aplicó el tamaño de 16 puntos. ");
    if (!rightName) g.append(1, "No aplicó la fuente BERLIN SANS FB. ");
}

// Item 48: the second and third tab stops of the list of states right-aligned,
// the first left-aligned. The bookmark must be the document's only one.
void rightAlignedTabStops(WordGrading& g) {
    const QString cannotJudge = "Los cambios realizados al documento no permiten evaluar este inciso. ";
    const Variant bookmarks = g.activeDocument().get("Bookmarks");
    // Reading: the first bookmark's name is read only when there is exactly
    // one, so a document left without bookmarks gets this text instead of an
    // error that stores no row.
    if (vb::notEquals(bookmarks.get("Count"), 1) || vb::notEquals(vb::ucase(bookmarks.call("Item", 1).get("Name")), "ESTADOS"))
        return g.fail(1, cannotJudge);
    g.activeDocument().get("Bookmarks").call("Item", "estados").call("Select");
    // From here any error means the alignments were not set as asked.
    g.withErrorLabel(
        [&] {
            const Variant tabs = g.selection().get("ParagraphFormat").get("TabStops");
            if (vb::notEquals(tabs.get("Count"), kTabStopsOfTheList)) return g.fail(1, cannotJudge);
            auto alignment = [&](int k) { return tabs.call("Item", k).get("Alignment"); };
            if (vb::equals(alignment(1), kTabLeft) && vb::equals(alignment(2), kTabLeft) && vb::equals(alignment(3), kTabLeft))
                return g.untouched();
            if (vb::notEquals(alignment(1), kTabLeft)) return g.fail(1, "Modificó la alineación del primer tabulador lo cual no es correcto. ");
            if (vb::notEquals(alignment(2), kTabRight)) return g.fail(1, "La alineación del segundo tabulador no es correcta. ");
            if (vb::notEquals(alignment(3), kTabRight)) return g.fail(1, "La alineación del tercer tabulador no es correcta. ");
            g.pass();
        },
        [&](const vb::Error&) { g.fail(1, "No estableció la alineación derecha para el segundo y tercer tabulador de todos los estados"); });
}

// ---- Item 43: two title lines and a paragraph in two columns ------------------------

constexpr int kLeft = 0;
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

bool StorySpacing::single() const { return vb::equals(rule, kSingleSpacing) && vb::equals(spacing, 12); }

StorySpacing storySpacing(WordGrading& g) {
    const Variant sel = g.selection();
    sel.call("WholeStory");
    const Variant format = sel.get("ParagraphFormat");
    return {.rule = format.get("LineSpacingRule"), .spacing = format.get("LineSpacing")};
}

WordBranches fontsTabsItems() {
    return {{21, comicSansInsteadOfVerdana}, {26, exactSixteenPoints}, {31, titleFont}, {43, titleAndColumns}, {48, rightAlignedTabStops}};
}

}  // namespace wordprocessor
