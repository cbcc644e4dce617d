#include "wordprocessor/grading/PageLayoutItems.h"

#include "runtime/Convert.h"

namespace wordprocessor {

namespace {

// Items 68 and 122: the first page with its own header and footer.
void differentFirstPage(WordGrading& g) {
    const vb::Variant setting = g.activeDocument().get("PageSetup").get("DifferentFirstPageHeaderFooter");
    if (vb::notEquals(setting, 0)) return g.pass();
    g.untouched();
}

}  // namespace

WordBranches pageLayoutItems() { return {{68, differentFirstPage}, {122, differentFirstPage}}; }

}  // namespace wordprocessor
