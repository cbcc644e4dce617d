#include "wordprocessor/grading/PageSetupItems.h"

#include "runtime/Convert.h"
#include "wordprocessor/grading/PageLayoutItems.h"

#include <functional>
#include <utility>
#include <vector>

namespace wordprocessor {

using vb::Variant;

namespace {

// Item 38: next-page section breaks before the third and fifth clauses of a
// one-section contract, which then has three sections and nine pages.
void breaksBeforeClauses(WordGrading& g) {
    constexpr int kWantedSections = 3;
    constexpr int kWantedPages = 9;
    constexpr int kFirstSectionWords = 497;
    constexpr int kThirdSectionWords = 1951;
    constexpr int kFirstSectionWithoutTheSecondBreak = 499;
    constexpr int kPagesProperty = 14;
    const Variant sections = g.activeDocument().get(QStringLiteral("Sections"));
    const int count = vb::toLong(sections.get(QStringLiteral("Count")));
    if (count == 1) return g.untouched();
    const int pages = vb::toLong(g.activeDocument().get(QStringLiteral("BuiltInDocumentProperties"), kPagesProperty).get(QStringLiteral("Value")));
    auto words = [&](int k) {
        return vb::toLong(sections.call(QStringLiteral("Item"), k).get(QStringLiteral("Range")).get(QStringLiteral("Words")).get(QStringLiteral("Count")));
    };
    if (count == kWantedSections && pages == kWantedPages) {
        if (words(1) != kFirstSectionWords) return g.fail(1, QStringLiteral("Error al insertar el salto de sección para la CLAUSULA TERCERA. "));
        if (words(3) != kThirdSectionWords) return g.fail(1, QStringLiteral("Error al insertar el salto de sección para la CLAUSULA QUINTA. "));
        return g.pass();
    }
    QString notes;
    if (pages < kWantedPages) notes += QStringLiteral("No insertó los saltos de sección página siguiente necesarios. ");
    else if (pages > kWantedPages) notes += QStringLiteral("Insertó más saltos de página de los necesarios. ");
    if (count == 2)
        notes += words(1) == kFirstSectionWithoutTheSecondBreak ? QStringLiteral("No insertó el salto de sección para la CLAUSULA QUINTA. ")
                                                                : QStringLiteral("No insertó el salto de sección para la CLAUSULA TERCERA. ");
    else
        notes += insertedSectionBreaks(count - 1);
    g.fail(1, notes);
}

// Item 41: margins of 2 and 1.5 cm, landscape and mirror margins. Each margin
// is accepted at either value; the review stops at the first that fails.
void mirroredLandscapeMargins(WordGrading& g) {
    constexpr float kTwoAndAHalfCm = 70.85f;
    constexpr float kThreeCm = 85.05f;
    constexpr float kTwoCm = 56.7f;
    constexpr float kOneAndAHalfCm = 42.55f;
    constexpr int kLandscape = 1;
    constexpr int kTrue = -1;
    const Variant setup = g.activeDocument().get(QStringLiteral("PageSetup"));
    auto margin = [&](const char16_t* name) { return vb::toSingle(setup.get(QString::fromUtf16(name))); };
    auto number = [&](const char16_t* name) { return vb::toLong(setup.get(QString::fromUtf16(name))); };
    if (margin(u"TopMargin") == kTwoAndAHalfCm && margin(u"BottomMargin") == kTwoAndAHalfCm && margin(u"LeftMargin") == kThreeCm &&
        margin(u"RightMargin") == kThreeCm && number(u"Orientation") == 0 && number(u"MirrorMargins") == 0)
        return g.untouched();
    auto eitherMargin = [&](const char16_t* name) {
        const float m = margin(name);
        return m == kTwoCm || m == kOneAndAHalfCm;
    };
    const std::vector<std::pair<std::function<bool()>, const char16_t*>> checks = {
        {[&] { return eitherMargin(u"TopMargin"); }, u"El márgen superior no es correcto. Se suspendió la revisión. "},
        {[&] { return eitherMargin(u"BottomMargin"); }, u"El márgen inferior no es correcto. Se suspendió la revisión. "},
        {[&] { return eitherMargin(u"LeftMargin"); }, u"El márgen izquierdo ó interior no es correcto. Se suspendió la revisión. "},
        {[&] { return eitherMargin(u"RightMargin"); }, u"El márgen derecho ó exterior no es correcto. Se suspendió la revisión. "},
        {[&] { return number(u"Orientation") == kLandscape; }, u"No estableció la orientación horizontal. Se suspendió la revisión. "},
        {[&] { return number(u"MirrorMargins") == kTrue; }, u"No estableció la opción Márgenes simétricos. Se suspendió la revisión. "},
    };
    for (const auto& [holds, fault] : checks)
        if (!holds()) return g.fail(1, QString::fromUtf16(fault));
    g.pass();
}

}  // namespace

WordBranches pageSetupItems() { return {{38, breaksBeforeClauses}, {41, mirroredLandscapeMargins}}; }

}  // namespace wordprocessor
