#include "wordprocessor/grading/ReviewItems.h"

#include "runtime/Convert.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kResearchPane = 10;  // wdTaskPaneResearch

// Item 14: the Research pane open; it is closed again, any other pane stays.
void researchPaneOpen(WordGrading& g) {
    auto pane = [&](int k) { return g.app().get("TaskPanes").get("Item", k); };
    if (vb::isTrue(pane(kResearchPane).get("Visible"))) {
        pane(kResearchPane).put("Visible", false);
        return g.pass();
    }
    const int count = vb::toLong(g.app().get("TaskPanes").get("Count"));
    for (int k = 0; k < count; ++k)
        if (vb::isTrue(pane(k).get("Visible"))) return g.fail(1, "Abrió un panel pero no es el panel REFERENCIA. ");
    g.untouched();
}

}  // namespace

WordBranches reviewItems() { return {{14, researchPaneOpen}}; }

}  // namespace wordprocessor
