#include "wordprocessor/grading/PageLayoutItems.h"

#include "runtime/Convert.h"

#include <functional>
#include <map>

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kSeekMainDocument = 0;
constexpr int kCharacter = 1;
constexpr int kStory = 6;
constexpr int kGoToPage = 1;
constexpr int kGoToNext = 2;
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

// The page-number formats (PageNumbers.NumberStyle) as the texts name them.
const std::map<int, QString>& numberFormats() {
    static const std::map<int, QString> formats = {
        {1, QStringLiteral("I,II,III, ...")},
        {2, QStringLiteral("i, ii, iii, ...")},
        {3, QStringLiteral("A, B, C, ...")},
        {4, QStringLiteral("a, b, c, ...")},
        {57, QStringLiteral("- 1 -, - 2 -, - 3 -, ...")},
    };
    return formats;
}

// Opens the footer of the current section, reads its number style against
// the wanted one (0, arabic, as the starting document has it) and goes back
// to the main document.
void judgePageNumbers(WordGrading& g, int wanted) {
    constexpr int kArabic = 0;
    g.app().get(QStringLiteral("WordBasic")).call(QStringLiteral("ViewFooterOnly"));
    g.moveSelection(QStringLiteral("MoveRight"), kCharacter, 1, true);
    const int style = vb::toLong(
        g.selection().get(QStringLiteral("HeaderFooter")).get(QStringLiteral("PageNumbers")).get(QStringLiteral("NumberStyle")));
    const QString& wantedFormat = numberFormats().at(wanted);
    const auto applied = numberFormats().find(style);
    if (style == wanted) g.pass();
    else if (style == kArabic) g.untouched();
    else if (applied != numberFormats().end())
        g.fail(1, QStringLiteral("Aplicó la númeración de página al formato '%1' en lugar del formato '%2'").arg(applied->second, wantedFormat));
    else
        g.fail(1, QStringLiteral("No aplicó la númeración de página al formato '%1'").arg(wantedFormat));
    g.activeWindow().get(QStringLiteral("ActivePane")).get(QStringLiteral("View")).put(QStringLiteral("SeekView"), kSeekMainDocument);
}

// Item 69: upper-case roman numerals.
void romanPageNumbers(WordGrading& g) { judgePageNumbers(g, 1); }
// Item 107: capital letters.
void letterPageNumbers(WordGrading& g) { judgePageNumbers(g, 3); }

// ---- Items 70 and 138: a page colour of the theme ------------------------------------

// The colours of the theme's palette as the texts name them, in the order the
// grader looks them up; a short plain text says "en lugar de" alone.
struct ThemeColour {
    int index;  // ObjectThemeColor
    const char16_t* name;
    bool shortText;
};
const ThemeColour kThemeColours[] = {
    {12, u"Blanco, Fondo 1", true},         {13, u"Negro, Texto 1", false},     {14, u"Canela, Fondo 2", false},
    {15, u"Azul oscuro, Texto 2", false},   {4, u"Azul, Énfasis 1", false},     {5, u"Rojo, Énfasis 2", false},
    {6, u"Verde oliva, Énfasis 3", false},  {7, u"Púrpura, Énfasis 4", false},  {8, u"Aguamarina, Énfasis 5", false},
    {9, u"Anaranjado, Énfasis 6", true},
};

// The page colour asked for: its name in the texts, and whether a theme
// colour and tint are it.
struct WantedPageColour {
    QString name;
    std::function<bool(int theme, float tint)> matches;
};

void judgePageColour(WordGrading& g, const WantedPageColour& wanted) {
    const Variant fill = g.activeDocument().get(QStringLiteral("Background")).get(QStringLiteral("Fill"));
    const Variant colour = fill.get(QStringLiteral("ForeColor"));
    auto tint = [&] { return vb::toSingle(colour.get(QStringLiteral("TintAndShade"))); };
    const QString notApplied = QStringLiteral("No aplicó un color de página '%1'").arg(wanted.name);
    const int theme = vb::toLong(colour.get(QStringLiteral("ObjectThemeColor")));
    if (theme == kNotThemeColor) {
        if (vb::toLong(fill.get(QStringLiteral("Visible"))) == 0) return g.untouched();
        return g.fail(1, notApplied);
    }
    if (wanted.matches(theme, tint())) return g.pass();
    for (const ThemeColour& row : kThemeColours) {
        if (row.index != theme) continue;
        const QString name = QString::fromUtf16(row.name);
        if (tint() > 0)
            g.fail(1, QStringLiteral("Aplicó un color de página '%1, Claro %2%' en lugar de '%3'")
                          .arg(name, vb::singleText(tint() * 100.0f), wanted.name));
        else if (tint() < 0)
            g.fail(1, QStringLiteral("Aplicó un color de página '%1, Oscuro %2%' en lugar de '%3'")
                          .arg(name, vb::singleText(tint() * -100.0f), wanted.name));
        else if (row.shortText)
            g.fail(1, QStringLiteral("Aplicó un color de página '%1' en lugar de '%2'").arg(name, wanted.name));
        else
            g.fail(1, QStringLiteral("Aplicó un color de página '%1' en lugar de un color de página '%2'").arg(name, wanted.name));
        return;
    }
    g.fail(1, notApplied);
}

// Item 70: the sixth accent, 40 % lighter.
void orangePageColour(WordGrading& g) {
    judgePageColour(g, {QStringLiteral("Anaranjado, Énfasis 6, Claro 40%"),
                        [](int theme, float tint) { return theme == 9 && tint == 0.4f; }});
}

// Item 138: the second accent, any darker variant.
void redPageColour(WordGrading& g) {
    judgePageColour(g, {QStringLiteral("Rojo, Énfasis 2, Oscuro 25%"), [](int theme, float tint) { return theme == 5 && tint < 0; }});
}

// ---- Item 111: one section break under a sentence -------------------------------------

// The starting document has three sections; the break under "al sur del
// pueblo de Waterloo." leaves a third section of 370 to 380 words.
void sectionBreakUnderWaterloo(WordGrading& g) {
    constexpr int kStartingSections = 3;
    constexpr int kFewestWords = 370;
    constexpr int kMostWords = 380;
    const Variant sections = g.activeDocument().get(QStringLiteral("Sections"));
    const int count = vb::toLong(sections.get(QStringLiteral("Count")));
    if (count == kStartingSections) return g.untouched();
    if (count == kStartingSections + 1) {
        const int words = vb::toLong(
            sections.call(QStringLiteral("Item"), 3).get(QStringLiteral("Range")).get(QStringLiteral("Words")).get(QStringLiteral("Count")));
        if (words >= kFewestWords && words <= kMostWords) return g.pass();
        return g.fail(1, QStringLiteral("No insertó el salto de sección para debajo del texto 'al sur del pueblo de Waterloo.' "));
    }
    if (count < kStartingSections) return g.fail(1, QStringLiteral("Eliminó %1 saltos de sección. ").arg(kStartingSections - count));
    g.fail(1, insertedSectionBreaks(count - kStartingSections));
}

// ---- Item 144: letter paper for the section in columns ----------------------------------

// Letter paper for that section only takes the document from three pages to
// five, and page 2 then lies in it.
void letterPaperForColumns(WordGrading& g) {
    constexpr int kStartingPages = 3;
    constexpr int kWantedPages = 5;
    const int pages = vb::toLong(g.activeDocument()
                                     .call(QStringLiteral("Sections"), 3)
                                     .get(QStringLiteral("Range"))
                                     .call(QStringLiteral("Information"), kNumberOfPagesInDocument));
    if (pages == kStartingPages) return g.untouched();
    if (pages != kWantedPages) return g.fail(1, QStringLiteral("El número de páginas encontradas no se aproximan a la respuesta esperada."));
    g.selection().call(QStringLiteral("HomeKey"), vb::NamedArg{QStringLiteral("Unit"), kStory});
    g.selection().call(QStringLiteral("GoTo"), vb::NamedArg{QStringLiteral("What"), kGoToPage}, vb::NamedArg{QStringLiteral("Which"), kGoToNext},
                       vb::NamedArg{QStringLiteral("Name"), QStringLiteral("2")});
    if (vb::toLong(g.selection().get(QStringLiteral("PageSetup")).get(QStringLiteral("PaperSize"))) == kPaperLetter) return g.pass();
    g.fail(1, QStringLiteral("No configuró el tamaño del papel carta solamente para el texto en columnas."));
}

}  // namespace

QString insertedSectionBreaks(int added) { return QStringLiteral("Insertó %1 saltos de sección. ").arg(added); }

WordBranches pageLayoutItems() {
    return {
        {68, differentFirstPage},       {69, romanPageNumbers},  {70, orangePageColour},       {107, letterPageNumbers},
        {111, sectionBreakUnderWaterloo}, {122, differentFirstPage}, {138, redPageColour}, {144, letterPaperForColumns},
    };
}

}  // namespace wordprocessor
