#include "wordprocessor/grading/PageSetupItems.h"

#include "runtime/Convert.h"
#include "wordprocessor/WordConstants.h"
#include "wordprocessor/grading/PageLayoutItems.h"

#include <algorithm>
#include <vector>

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kPortrait = 0;
constexpr int kLandscape = 1;

// Item 23: the picture after the bookmark "e12" alone on a landscape page of
// its own, the document of three pages.
void pictureOnALandscapePage(WordGrading& g) {
    constexpr int kWantedPages = 3;
    g.selectBookmark("e12");
    g.moveSelection("MoveRight", kCharacter, 1);  // after the picture
    const Variant pictureOrientation = g.selection().get("PageSetup").get("Orientation");
    const Variant pages = g.activeWindow().get("ActivePane").get("Pages").get("Count");
    if (vb::equals(pictureOrientation, kPortrait) && vb::equals(pages, 1)) return g.untouched();
    if (vb::equals(pictureOrientation, kLandscape) && vb::equals(pages, kWantedPages)) return g.pass();
    // Reading: the orientation note also comes when the picture's own page
    // is not landscape, and the second note whenever the document is not of
    // three pages, so that every attempt that gets here is told why.
    if (vb::equals(g.activeDocument().get("PageSetup").get("Orientation"), kPortrait) || vb::notEquals(pictureOrientation, kLandscape))
        g.append(1, "La orientación de la página en la que se encuentra la imagen es diferente a HORIZONTAL. ");
    if (vb::notEquals(pages, kWantedPages))
        g.append(1, "La imagen no se encuentra sola en una página o los saltos de página insertados no son los esperados. ");
}

// Item 38: next-page section breaks before the third and fifth clauses of a
// one-section contract, which then has three sections and nine pages.
void breaksBeforeClauses(WordGrading& g) {
    constexpr int kWantedSections = 3;
    constexpr int kWantedPages = 9;
    constexpr int kFirstSectionWords = 497;
    constexpr int kThirdSectionWords = 1951;
    constexpr int kFirstSectionWithoutTheSecondBreak = 499;
    constexpr int kPagesProperty = 14;
    const Variant sections = g.activeDocument().get("Sections");
    const int count = vb::toLong(sections.get("Count"));
    if (count == 1) return g.untouched();
    const Variant pages = g.activeDocument().get("BuiltInDocumentProperties", kPagesProperty).get("Value");
    auto words = [&](int k) { return sections.call("Item", k).get("Range").get("Words").get("Count"); };
    if (count == kWantedSections && vb::equals(pages, kWantedPages)) {
        if (vb::notEquals(words(1), kFirstSectionWords))
            return g.fail(1, "Error al insertar el salto de sección para la CLAUSULA TERCERA. ");
        if (vb::notEquals(words(3), kThirdSectionWords))
            return g.fail(1, "Error al insertar el salto de sección para la CLAUSULA QUINTA. ");
        return g.pass();
    }
    if (vb::lessThan(pages, kWantedPages)) g.append(1, "No insertó los saltos de sección página siguiente necesarios. ");
    else if (vb::greaterThan(pages, kWantedPages)) g.append(1, "Insertó más saltos de página de los necesarios. ");
    // Reading: with two sections the first one tells which break is missing.
    // The first section with the third clause's break alone holds the same
    // text as with both breaks, 497 words in this contract; a first section
    // of 499 words is taken too. Any other first section means the third
    // clause's break is the one missing.
    if (count == 2) {
        const Variant first = words(1);
        if (vb::equals(first, kFirstSectionWords) || vb::equals(first, kFirstSectionWithoutTheSecondBreak))
            g.append(1, "No insertó el salto de sección para la CLAUSULA QUINTA. ");
        else
            g.append(1, "No insertó el salto de sección para la CLAUSULA TERCERA. ");
    } else {
        g.append(1, insertedSectionBreaks(count - 1));
    }
}

// Item 41's checks of the page setup, in order: the first that fails ends
// the review. Each margin is accepted at either value, compared at single
// precision.
struct PageSetupCheck {
    QString member;
    std::vector<double> accepted;
    QString fault;
};

constexpr double kTwoCm = 56.7;
constexpr double kOneAndAHalfCm = 42.55;

const std::vector<PageSetupCheck>& mirroredLandscapeChecks() {
    static const std::vector<PageSetupCheck> checks = {
        {.member = "TopMargin", .accepted = {kTwoCm, kOneAndAHalfCm}, .fault = "El márgen superior no es correcto. Se suspendió la revisión. "},
        {.member = "BottomMargin", .accepted = {kTwoCm, kOneAndAHalfCm}, .fault = "El márgen inferior no es correcto. Se suspendió la revisión. "},
        {.member = "LeftMargin",
         .accepted = {kOneAndAHalfCm, kTwoCm},
         .fault = "El márgen izquierdo ó interior no es correcto. Se suspendió la revisión. "},
        {.member = "RightMargin",
         .accepted = {kOneAndAHalfCm, kTwoCm},
         .fault = "El márgen derecho ó exterior no es correcto. Se suspendió la revisión. "},
        {.member = "Orientation", .accepted = {kLandscape}, .fault = "No estableció la orientación horizontal. Se suspendió la revisión. "},
        {.member = "MirrorMargins", .accepted = {kTrue}, .fault = "No estableció la opción Márgenes simétricos. Se suspendió la revisión. "},
    };
    return checks;
}

// Item 41: margins of 2 and 1.5 cm, landscape and mirror margins.
void mirroredLandscapeMargins(WordGrading& g) {
    constexpr double kTwoAndAHalfCm = 70.85;
    constexpr double kThreeCm = 85.05;
    const Variant setup = g.activeDocument().get("PageSetup");
    if (sameSingle(setup.get("TopMargin"), kTwoAndAHalfCm) && sameSingle(setup.get("BottomMargin"), kTwoAndAHalfCm) &&
        sameSingle(setup.get("LeftMargin"), kThreeCm) && sameSingle(setup.get("RightMargin"), kThreeCm) &&
        vb::equals(setup.get("Orientation"), kPortrait) && vb::equals(setup.get("MirrorMargins"), 0))
        return g.untouched();
    for (const PageSetupCheck& check : mirroredLandscapeChecks()) {
        const Variant value = setup.get(check.member);
        const bool accepted = std::any_of(check.accepted.begin(), check.accepted.end(), [&](double v) { return sameSingle(value, v); });
        if (!accepted) return g.fail(1, check.fault);
    }
    g.pass();
}

}  // namespace

WordBranches pageSetupItems() {
    return {{23, pictureOnALandscapePage}, {38, breaksBeforeClauses}, {41, mirroredLandscapeMargins}};
}

}  // namespace wordprocessor
