#include "wordprocessor/grading/PageLayoutItems.h"

#include "runtime/Convert.h"
#include "wordprocessor/WordConstants.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kGoToPage = 1;
constexpr int kNumberOfPagesInDocument = 4;
constexpr int kPaperLetter = 2;
constexpr int kNotThemeColor = -1;

// Items 68 and 122: the first page with its own header and footer.
void differentFirstPage(WordGrading& g) {
    const vb::Variant setting = g.activeDocument().get("PageSetup").get("DifferentFirstPageHeaderFooter");
    if (vb::notEquals(setting, 0)) return g.pass();
    g.untouched();
}

// ---- Items 69 and 107: the footer's page-number format ------------------------------

// One outcome of a page-number style (PageNumbers.NumberStyle) read in the
// footer: right, or wrong with its sentence.
struct PageNumberOutcome {
    int style;
    QString fault;  // empty: the wanted style
};

// One item's outcomes in the order they are tried; the arabic style of the
// starting document is untouched, any style not listed gets `otherStyle`.
struct PageNumberItem {
    std::vector<PageNumberOutcome> outcomes;
    QString otherStyle;
};

// Opens the footer of the current section, reads its number style and goes
// back to the main document.
void judgePageNumbers(WordGrading& g, const PageNumberItem& item) {
    constexpr int kArabic = 0;
    g.app().get("WordBasic").call("ViewFooterOnly");
    g.moveSelection("MoveRight", kCharacter, 1, true);
    const Variant style = g.selection().get("HeaderFooter").get("PageNumbers").get("NumberStyle");
    const auto outcome = std::find_if(item.outcomes.begin(), item.outcomes.end(),
                                      [&](const PageNumberOutcome& o) { return vb::equals(style, o.style); });
    if (outcome != item.outcomes.end() && outcome->fault.isEmpty()) g.pass();
    else if (outcome != item.outcomes.end()) g.fail(1, outcome->fault);
    else if (vb::equals(style, kArabic)) g.untouched();
    else g.fail(1, item.otherStyle);
    g.activeWindow().get("ActivePane").get("View").put("SeekView", kSeekMainDocument);
}

constexpr int kUpperRoman = 1;
constexpr int kUpperLetter = 3;
constexpr int kNumberInDashes = 57;

// Item 69: upper-case roman numerals.
void romanPageNumbers(WordGrading& g) {
    static const PageNumberItem item = {
        .outcomes =
            {
                {.style = kUpperRoman, .fault = ""},
                {.style = kNumberInDashes,
                 .fault = "Aplicó la númeración de página al formato '- 1 -, - 2 -, - 3 -, ...' en lugar del formato 'I,II,III, ...'"},
                {.style = kLowerLetter, .fault = "Aplicó la númeración de página al formato 'a, b, c, ...' en lugar del formato 'I,II,III, ...'"},
                {.style = kUpperLetter, .fault = "Aplicó la númeración de página al formato 'A, B, C, ...' en lugar del formato 'I,II,III, ...'"},
                {.style = kLowerRoman, .fault = "Aplicó la númeración de página al formato 'i, ii, iii, ...' en lugar del formato 'I,II,III, ...'"},
            },
        .otherStyle = "No aplicó la númeración de página al formato 'I,II,III, ...'",
    };
    judgePageNumbers(g, item);
}

// Item 107: capital letters.
void letterPageNumbers(WordGrading& g) {
    static const PageNumberItem item = {
        .outcomes =
            {
                {.style = kUpperRoman, .fault = "Aplicó la númeración de página al formato 'I,II,III, ...' en lugar del formato 'A, B, C, ...'"},
                {.style = kNumberInDashes,
                 .fault = "Aplicó la númeración de página al formato '- 1 -, - 2 -, - 3 -, ...' en lugar del formato 'A, B, C, ...'"},
                {.style = kLowerLetter, .fault = "Aplicó la númeración de página al formato 'a, b, c, ...' en lugar del formato 'A, B, C, ...'"},
                {.style = kUpperLetter, .fault = ""},
                {.style = kLowerRoman, .fault = "Aplicó la númeración de página al formato 'i, ii, iii, ...' en lugar del formato 'A, B, C, ...'"},
            },
        // Reading: the wording of a style none of the known ones is not given.
        .otherStyle = "No aplicó la númeración de página al formato 'A, B, C, ...'",
    };
    judgePageNumbers(g, item);
}

// ---- Items 70 and 138: a page colour of the theme ------------------------------------

// The colours of the theme's palette as the texts name them, in the order the
// grader looks them up; a short plain text says "en lugar de" alone.
struct ThemeColour {
    int index;  // ObjectThemeColor
    QString name;
    bool shortText;
};
const std::vector<ThemeColour>& themeColours() {
    static const std::vector<ThemeColour> colours = {
        {.index = 12, .name = "Blanco, Fondo 1", .shortText = true},
        {.index = 13, .name = "Negro, Texto 1", .shortText = false},
        {.index = 14, .name = "Canela, Fondo 2", .shortText = false},
        {.index = 15, .name = "Azul oscuro, Texto 2", .shortText = false},
        {.index = 4, .name = "Azul, Énfasis 1", .shortText = false},
        {.index = 5, .name = "Rojo, Énfasis 2", .shortText = false},
        {.index = 6, .name = "Verde oliva, Énfasis 3", .shortText = false},
        {.index = 7, .name = "Púrpura, Énfasis 4", .shortText = false},
        {.index = 8, .name = "Aguamarina, Énfasis 5", .shortText = false},
        {.index = 9, .name = "Anaranjado, Énfasis 6", .shortText = true},
    };
    return colours;
}

// The page colour an item asks for: whether a theme colour and its tint are
// it, and the item's sentences, where %1 is the colour applied and %2 the
// percentage of its variant.
struct WantedPageColour {
    std::function<bool(const Variant& theme, const Variant& tint)> matches;
    QString notApplied;
    QString lighter;
    QString darker;
    QString plainShort;
    QString plainLong;
};

void judgePageColour(WordGrading& g, const WantedPageColour& wanted) {
    const Variant fill = g.activeDocument().get("Background").get("Fill");
    const Variant colour = fill.get("ForeColor");
    // The tint is read again at each test.
    auto tint = [&] { return colour.get("TintAndShade"); };
    const Variant theme = colour.get("ObjectThemeColor");
    if (vb::equals(theme, kNotThemeColor)) {
        if (vb::equals(fill.get("Visible"), 0)) return g.untouched();
        return g.fail(1, wanted.notApplied);
    }
    if (wanted.matches(theme, tint())) return g.pass();
    const auto row = std::find_if(themeColours().begin(), themeColours().end(),
                                  [&](const ThemeColour& c) { return vb::equals(theme, c.index); });
    if (row == themeColours().end()) return g.fail(1, wanted.notApplied);
    // Reading: the percentage is the single-precision tint times 100 at
    // single precision, so that 0.4 reads 40.
    const float percentage = vb::toSingle(tint()) * 100.0f;
    if (vb::greaterThan(tint(), 0)) g.fail(1, wanted.lighter, row->name, vb::singleText(percentage));
    else if (vb::lessThan(tint(), 0)) g.fail(1, wanted.darker, row->name, vb::singleText(-percentage));
    else if (row->shortText) g.fail(1, wanted.plainShort, row->name);
    else g.fail(1, wanted.plainLong, row->name);
}

constexpr int kSixthAccent = 9;
constexpr int kSecondAccent = 5;

// Item 70: the sixth accent, 40 % lighter.
void orangePageColour(WordGrading& g) {
    static const WantedPageColour wanted = {
        .matches = [](const Variant& theme, const Variant& tint) { return vb::equals(theme, kSixthAccent) && sameSingle(tint, 0.4); },
        .notApplied = "No aplicó un color de página 'Anaranjado, Énfasis 6, Claro 40%'",
        .lighter = "Aplicó un color de página '%1, Claro %2%' en lugar de 'Anaranjado, Énfasis 6, Claro 40%'",
        .darker = "Aplicó un color de página '%1, Oscuro %2%' en lugar de 'Anaranjado, Énfasis 6, Claro 40%'",
        .plainShort = "Aplicó un color de página '%1' en lugar de 'Anaranjado, Énfasis 6, Claro 40%'",
        .plainLong = "Aplicó un color de página '%1' en lugar de un color de página 'Anaranjado, Énfasis 6, Claro 40%'",
    };
    judgePageColour(g, wanted);
}

// Item 138: the second accent, any darker variant.
void redPageColour(WordGrading& g) {
    static const WantedPageColour wanted = {
        .matches = [](const Variant& theme, const Variant& tint) { return vb::equals(theme, kSecondAccent) && vb::lessThan(tint, 0); },
        .notApplied = "No aplicó un color de página 'Rojo, Énfasis 2, Oscuro 25%'",
        .lighter = "Aplicó un color de página '%1, Claro %2%' en lugar de 'Rojo, Énfasis 2, Oscuro 25%'",
        .darker = "Aplicó un color de página '%1, Oscuro %2%' en lugar de 'Rojo, Énfasis 2, Oscuro 25%'",
        .plainShort = "Aplicó un color de página '%1' en lugar de 'Rojo, Énfasis 2, Oscuro 25%'",
        .plainLong = "Aplicó un color de página '%1' en lugar de un color de página 'Rojo, Énfasis 2, Oscuro 25%'",
    };
    judgePageColour(g, wanted);
}

// ---- Item 111: one section break under a sentence -------------------------------------

// The starting document has three sections; the break under "al sur del
// pueblo de Waterloo." leaves a third section of 370 to 380 words.
void sectionBreakUnderWaterloo(WordGrading& g) {
    constexpr int kStartingSections = 3;
    constexpr int kFewestWords = 370;
    constexpr int kMostWords = 380;
    const int count = vb::toLong(g.activeDocument().get("Sections").get("Count"));
    if (count == kStartingSections) return g.untouched();
    if (count == kStartingSections + 1) {
        const Variant words = g.activeDocument().get("Sections").call("Item", 3).get("Range").get("Words").get("Count");
        if (!vb::lessThan(words, kFewestWords) && !vb::greaterThan(words, kMostWords)) return g.pass();
        return g.fail(1, "No insertó el salto de sección para debajo del texto 'al sur del pueblo de Waterloo.' ");
    }
    if (count < kStartingSections) return g.fail(1, "Eliminó %1 saltos de sección. ", kStartingSections - count);
    g.fail(1, insertedSectionBreaks(count - kStartingSections));
}

// ---- Item 144: letter paper for the section in columns ----------------------------------

// Letter paper for that section only takes the document from three pages to
// five, and page 2 then lies in it.
void letterPaperForColumns(WordGrading& g) {
    constexpr int kStartingPages = 3;
    constexpr int kWantedPages = 5;
    const Variant pages = g.activeDocument().call("Sections", 3).get("Range").call("Information", kNumberOfPagesInDocument);
    if (vb::equals(pages, kStartingPages)) return g.untouched();
    if (vb::notEquals(pages, kWantedPages)) return g.fail(1, "El número de páginas encontradas no se aproximan a la respuesta esperada.");
    g.selection().call("HomeKey", vb::NamedArg{"Unit", kStory});
    g.selection().call("GoTo", vb::NamedArg{"What", kGoToPage}, vb::NamedArg{"Which", kGoToNext}, vb::NamedArg{"Name", "2"});
    if (vb::equals(g.selection().get("PageSetup").get("PaperSize"), kPaperLetter)) return g.pass();
    g.fail(1, "No configuró el tamaño del papel carta solamente para el texto en columnas.");
}

}  // namespace

QString insertedSectionBreaks(int added) { return engine::sentence("Insertó %1 saltos de sección. ", added); }

WordBranches pageLayoutItems() {
    return {
        {68, differentFirstPage},       {69, romanPageNumbers},  {70, orangePageColour},       {107, letterPageNumbers},
        {111, sectionBreakUnderWaterloo}, {122, differentFirstPage}, {138, redPageColour}, {144, letterPaperForColumns},
    };
}

}  // namespace wordprocessor
