#include "wordprocessor/grading/ParagraphStyleItems.h"

#include "runtime/Convert.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kSingleSpacing = 0;
constexpr int kLine = 5;
constexpr int kStory = 6;
constexpr int kAdjustedPageNumber = 1;
constexpr float kSpaceBefore = 12;

// Item 135: single spacing everywhere, 12 points before the paragraphs of
// page 1 and another space before from page 2 on.
void firstPageSpacing(WordGrading& g) {
    const Variant selection = g.selection();
    auto rule = [](const Variant& format) { return vb::toLong(format.get(QStringLiteral("LineSpacingRule"))); };
    selection.call(QStringLiteral("WholeStory"));
    const Variant whole = selection.get(QStringLiteral("ParagraphFormat"));
    if (rule(whole) == kSingleSpacing && vb::toSingle(whole.get(QStringLiteral("SpaceBefore"))) == kSpaceBefore &&
        vb::toSingle(whole.get(QStringLiteral("SpaceAfter"))) == 0)
        return g.untouched();
    // The first 30 lines keep page 1's spacing.
    selection.call(QStringLiteral("HomeKey"), vb::NamedArg{QStringLiteral("Unit"), kStory});
    g.moveSelection(QStringLiteral("MoveDown"), kLine, 30, true);
    const Variant first = selection.get(QStringLiteral("ParagraphFormat"));
    if (rule(first) != kSingleSpacing) return g.fail(1, QStringLiteral("Cambió el interlineado de los parrafos. "));
    const Variant before = first.get(QStringLiteral("SpaceBefore"));
    if (vb::toSingle(before) != kSpaceBefore)
        return g.fail(1, QStringLiteral("El espaciado anterior que aplicó (%1 pto.) no es correcto. ").arg(vb::toText(before)));
    // Every paragraph after page 1.
    selection.call(QStringLiteral("HomeKey"), vb::NamedArg{QStringLiteral("Unit"), kStory});
    const Variant paragraphs = g.activeDocument().get(QStringLiteral("Paragraphs"));
    const int count = vb::toLong(paragraphs.get(QStringLiteral("Count")));
    bool later = false;
    for (int k = 1; k <= count; ++k) {
        const Variant paragraph = paragraphs.call(QStringLiteral("Item"), k);
        paragraph.get(QStringLiteral("Range")).call(QStringLiteral("Select"));
        const Variant page = selection.call(QStringLiteral("Information"), kAdjustedPageNumber);
        if (vb::toLong(page) == 1) continue;
        later = true;
        if (rule(paragraph) == kSingleSpacing && vb::toSingle(paragraph.get(QStringLiteral("SpaceBefore"))) != kSpaceBefore) {
            g.pass();
            continue;
        }
        return g.fail(1, QStringLiteral("Modificó los espaciados de la página '%1', en lugar de sólo la página 1. ").arg(vb::toText(page)));
    }
    // A document that ends on page 1 has nothing to judge.
    if (!later) g.fail(1, QStringLiteral("No hay párrafos después de la página 1 para evaluar este inciso. "));
}

}  // namespace

WordBranches paragraphStyleItems() { return {{135, firstPageSpacing}}; }

}  // namespace wordprocessor
