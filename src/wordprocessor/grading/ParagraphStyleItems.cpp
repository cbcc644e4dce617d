#include "wordprocessor/grading/ParagraphStyleItems.h"

#include "runtime/Convert.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kSingleSpacing = 0;
constexpr int kLine = 5;
constexpr int kStory = 6;
constexpr int kAdjustedPageNumber = 1;
constexpr int kFirstPage = 1;
constexpr int kLinesOfTheFirstPage = 30;
constexpr int kSpaceBefore = 12;

// Item 135: single spacing everywhere, 12 points before the paragraphs of
// page 1 and another space before from page 2 on.
void firstPageSpacing(WordGrading& g) {
    const Variant selection = g.selection();
    selection.call("WholeStory");
    const Variant whole = selection.get("ParagraphFormat");
    if (vb::equals(whole.get("LineSpacingRule"), kSingleSpacing) && vb::equals(whole.get("SpaceBefore"), kSpaceBefore) &&
        vb::equals(whole.get("SpaceAfter"), 0))
        return g.untouched();
    // The first 30 lines keep page 1's spacing.
    selection.call("HomeKey", vb::NamedArg{"Unit", kStory});
    g.moveSelection("MoveDown", kLine, kLinesOfTheFirstPage, true);
    const Variant first = selection.get("ParagraphFormat");
    if (vb::notEquals(first.get("LineSpacingRule"), kSingleSpacing)) return g.fail(1, "Cambió el interlineado de los parrafos. ");
    const Variant before = first.get("SpaceBefore");
    if (vb::notEquals(before, kSpaceBefore)) return g.fail(1, "El espaciado anterior que aplicó (%1 pto.) no es correcto. ", before);
    // Every paragraph after page 1.
    selection.call("HomeKey", vb::NamedArg{"Unit", kStory});
    const Variant paragraphs = g.activeDocument().get("Paragraphs");
    const int count = vb::toLong(paragraphs.get("Count"));
    bool later = false;
    for (int k = 1; k <= count; ++k) {
        const Variant paragraph = paragraphs.call("Item", k);
        paragraph.get("Range").call("Select");
        const Variant page = selection.call("Information", kAdjustedPageNumber);
        if (vb::equals(page, kFirstPage)) continue;
        later = true;
        if (vb::equals(paragraph.get("LineSpacingRule"), kSingleSpacing) && vb::notEquals(paragraph.get("SpaceBefore"), kSpaceBefore)) {
            g.pass();
            continue;
        }
        return g.fail(1, "Modificó los espaciados de la página '%1', en lugar de sólo la página 1. ", page);
    }
    // Reading: a document that ends on page 1 leaves nothing to judge; it is
    // told rather than left without a text.
    if (!later) g.fail(1, "No hay párrafos después de la página 1 para evaluar este inciso. ");
}

}  // namespace

WordBranches paragraphStyleItems() { return {{135, firstPageSpacing}}; }

}  // namespace wordprocessor
