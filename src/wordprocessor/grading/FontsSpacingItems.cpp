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

// What the font of a selection reads.
struct FontRead {
    QString name;
    Variant color, bold, size;
};

FontRead selectedFont(WordGrading& g) {
    const Variant font = g.selection().get(QStringLiteral("Font"));
    return {vb::toText(font.get(QStringLiteral("Name"))), font.get(QStringLiteral("Color")), font.get(QStringLiteral("Bold")),
            font.get(QStringLiteral("Size"))};
}

// A Boolean font property is on only when it reads True: mixed is not on.
bool on(const Variant& v) { return vb::toLong(v) == kTrue; }

// The starting document's text: Times New Roman 12, automatic colour, no bold.
bool startingFont(const FontRead& f) {
    return f.name == QStringLiteral("Times New Roman") && vb::toLong(f.color) == kAutomaticColour && !on(f.bold) &&
           vb::toDouble(f.size) == 12;
}

QString fontFault(const FontRead& f) { return QStringLiteral("La fuente asignada (%1) no es correcta. ").arg(f.name); }
QString sizeFault(const FontRead& f) { return QStringLiteral("El tamaño de la fuente (%1 pto.) no es correcto. ").arg(vb::toText(f.size)); }

// Sub-item 1: the two title lines at the bookmark "uno" in Verdana, blue
// (0, 112, 192), bold, 16 points, centred.
void titleLines(WordGrading& g) {
    constexpr int kBlue = 12611584;
    g.selectBookmark(QStringLiteral("uno"));
    const FontRead f = selectedFont(g);
    const int alignment = vb::toLong(g.selection().get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("Alignment")));
    if (startingFont(f) && (alignment == kMixed || alignment == kLeft)) return g.untouched(1);
    if (vb::ucase(f.name) != QStringLiteral("VERDANA")) return g.fail(1, fontFault(f));
    if (vb::toLong(f.color) != kBlue) return g.fail(1, QStringLiteral("El color asignado al título no es AZUL. "));
    // Any value but 0 is on, the mixed one included.
    if (vb::toLong(f.bold) == 0) return g.fail(1, QStringLiteral("No estableció el formato negritas. "));
    if (vb::toDouble(f.size) != 16) return g.fail(1, sizeFault(f));
    if (alignment != kCentred) return g.fail(1, QStringLiteral("No centró las dos línea de título. "));
    g.pass(1);
}

// Sub-item 2: the paragraph at the bookmark "dos" in Berlin Sans FB, light
// green (146, 208, 80), 13 points, without bold, in two columns.
void paragraphInColumns(WordGrading& g) {
    constexpr int kLightGreen = 5296274;
    constexpr int kTwoColumns = 2;
    g.selectBookmark(QStringLiteral("dos"));
    const FontRead f = selectedFont(g);
    const Variant columns = g.selection().get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).get(QStringLiteral("Count"));
    if (startingFont(f) && vb::toLong(columns) == 1) return g.untouched(2);
    if (vb::ucase(f.name) != QStringLiteral("BERLIN SANS FB")) return g.fail(2, fontFault(f));
    if (vb::toLong(f.color) != kLightGreen) return g.fail(2, QStringLiteral("El color asignado al título no es VERDE MAR. "));
    if (on(f.bold)) return g.fail(2, QStringLiteral("Aplicó el formato negritas al párrafo, que debe quedar sin negrita. "));
    if (vb::toDouble(f.size) != 13) return g.fail(2, sizeFault(f));
    if (vb::toLong(columns) != kTwoColumns)
        return g.fail(2, QStringLiteral("El número de columnas (%1) no es correcto. ").arg(vb::toText(columns)));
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
