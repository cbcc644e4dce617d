#include "wordprocessor/grading/SpacingQuickStyleItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/grading/FontsTabsItems.h"
#include "wordprocessor/grading/StylesItems.h"

namespace wordprocessor {

namespace {

constexpr int kDouble = 2;  // wdLineSpaceDouble

// Item 110: double spacing over the whole document, whatever its points.
void doubleSpacing(WordGrading& g) {
    const StorySpacing s = storySpacing(g);
    if (s.single()) return g.untouched();
    if (vb::equals(s.rule, kDouble)) return g.pass();
    g.fail(1, "El interlineado que aplicó (%1) no es correcto. ", s.rule);
}

// Item 120: the quick style whose description, in capitals, is exactly this.
bool prescribedDescription(const QString& description) {
    return vb::ucase(vb::trim(description)) ==
           "FUENTE: (PREDETERMINADO) ARIAL, 12.5 PTO, COLOR DE FUENTE: NEGRO, SOMBRA, VERSALES, ESTILO: VINCULADO, "
           "ESTILO RÁPIDO, BASADO EN: NORMAL";
}

void describedQuickStyle(WordGrading& g) { judgeQuickStyle(g, kItem120Style, prescribedDescription); }

}  // namespace

WordBranches spacingQuickStyleItems() { return {{110, doubleSpacing}, {120, describedQuickStyle}}; }

}  // namespace wordprocessor
