#include "wordprocessor/grading/FontsTabsItems.h"

#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {

constexpr int kSingle = 0;           // wdLineSpaceSingle
constexpr int kExactly = 4;          // wdLineSpaceExactly
constexpr int kTrue = -1;
constexpr int kFalse = 0;
constexpr int kGoToLine = 3;         // wdGoToLine
constexpr int kGoToFirst = 1;        // wdGoToFirst
constexpr int kTabLeft = 0;          // wdAlignTabLeft
constexpr int kTabRight = 2;         // wdAlignTabRight
constexpr int kTabStopsOfTheList = 6;

// Item 21: the font of the marked Verdana text.
void comicSansInsteadOfVerdana(WordGrading& g) {
    g.selectBookmark(QStringLiteral("VerFuente"));
    const QString name = vb::toText(g.selection().get(QStringLiteral("Font")).get(QStringLiteral("Name")));
    if (name == QStringLiteral("Verdana")) return g.untouched();
    if (name == QStringLiteral("Comic Sans MS")) return g.pass();
    if (name.isEmpty()) return g.fail(1, QStringLiteral("No modificó todas las instancias de la fuente VERDANA. "));
    g.fail(1, QStringLiteral("La fuente asignada (%1) es incorrecta. ").arg(name));
}

// Item 26: exactly 16 points between the lines of the whole document.
void exactSixteenPoints(WordGrading& g) {
    const StorySpacing s = storySpacing(g);
    if (s.single()) return g.untouched();
    if (!vb::equals(s.rule, kExactly)) return g.fail(1, QStringLiteral("El criterio EN del interlineado que aplicó no es correcto. "));
    if (vb::equals(s.spacing, 16)) return g.pass();
    g.fail(1, QStringLiteral("El interlineado que aplicó (%1 pto.) no es correcto. ").arg(vb::toText(s.spacing)));
}

// Item 31: the title (the first line) in Berlin Sans FB, bold, 16 points,
// small capitals.
void titleFont(WordGrading& g) {
    g.selection().call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), kGoToLine), arg(QStringLiteral("Which"), kGoToFirst),
                       arg(QStringLiteral("Count"), 1), arg(QStringLiteral("Name"), QString()));
    const Variant font = g.selection().get(QStringLiteral("Font"));
    const Variant smallCaps = font.get(QStringLiteral("SmallCaps"));
    const Variant bold = font.get(QStringLiteral("Bold"));
    const Variant size = font.get(QStringLiteral("Size"));
    const QString name = vb::toText(font.get(QStringLiteral("Name")));
    if (vb::equals(smallCaps, kFalse) && vb::equals(bold, kFalse) && vb::equals(size, 12) && name == QStringLiteral("Verdana"))
        return g.untouched();
    const bool rightName = vb::ucase(name) == QStringLiteral("BERLIN SANS FB");
    if (vb::equals(smallCaps, kTrue) && vb::equals(bold, kTrue) && vb::equals(size, 16) && rightName) return g.pass();
    if (vb::notEquals(smallCaps, kTrue)) g.append(1, QStringLiteral("No aplicó el efecto Versalitas. "));
    if (vb::notEquals(bold, kTrue)) g.append(1, QStringLiteral("No aplicó el estilo negrita. "));
    if (vb::notEquals(size, 16)) g.append(1, QStringLiteral("No aplicó el tamaño de 16 puntos. "));
    if (!rightName) g.append(1, QStringLiteral("No aplicó la fuente BERLIN SANS FB. "));
}

// Item 48: the second and third tab stops of the list of states right-aligned,
// the first left-aligned.
void rightAlignedTabStops(WordGrading& g) {
    const QString cannotJudge = QStringLiteral("Los cambios realizados al documento no permiten evaluar este inciso. ");
    const Variant bookmarks = g.activeDocument().get(QStringLiteral("Bookmarks"));
    if (vb::toLong(bookmarks.get(QStringLiteral("Count"))) != 1 ||
        vb::ucase(vb::toText(bookmarks.call(QStringLiteral("Item"), 1).get(QStringLiteral("Name")))) != QStringLiteral("ESTADOS"))
        return g.fail(1, cannotJudge);
    // From here any error means the alignments were not set as asked.
    try {
        g.activeDocument().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), QStringLiteral("estados")).call(QStringLiteral("Select"));
        const Variant tabs = g.selection().get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("TabStops"));
        if (vb::toLong(tabs.get(QStringLiteral("Count"))) != kTabStopsOfTheList) return g.fail(1, cannotJudge);
        auto alignment = [&](int k) { return tabs.call(QStringLiteral("Item"), k).get(QStringLiteral("Alignment")); };
        if (vb::equals(alignment(1), kTabLeft) && vb::equals(alignment(2), kTabLeft) && vb::equals(alignment(3), kTabLeft)) return g.untouched();
        if (vb::notEquals(alignment(1), kTabLeft))
            return g.fail(1, QStringLiteral("Modificó la alineación del primer tabulador lo cual no es correcto. "));
        if (vb::notEquals(alignment(2), kTabRight)) return g.fail(1, QStringLiteral("La alineación del segundo tabulador no es correcta. "));
        if (vb::notEquals(alignment(3), kTabRight)) return g.fail(1, QStringLiteral("La alineación del tercer tabulador no es correcta. "));
        g.pass();
    } catch (const vb::Error& e) {
        g.record(e);
        g.fail(1, QStringLiteral("No estableció la alineación derecha para el segundo y tercer tabulador de todos los estados"));
    }
}

}  // namespace

bool StorySpacing::single() const { return vb::equals(rule, kSingle) && vb::equals(spacing, 12); }

StorySpacing storySpacing(WordGrading& g) {
    const Variant sel = g.selection();
    sel.call(QStringLiteral("WholeStory"));
    const Variant format = sel.get(QStringLiteral("ParagraphFormat"));
    return {format.get(QStringLiteral("LineSpacingRule")), format.get(QStringLiteral("LineSpacing"))};
}

WordBranches fontsTabsItems() {
    return {{21, comicSansInsteadOfVerdana}, {26, exactSixteenPoints}, {31, titleFont}, {48, rightAlignedTabStops}};
}

}  // namespace wordprocessor
