/*
 * Builds branches from a table of one-property items: each branch reads its property and passes on
 * equality with the item's right value, else marks it not solved.
 */
#include "spreadsheet/OnePropertyItems.h"

namespace spreadsheet {

void gradeOneProperty(SheetGrading& g, const OnePropertyItem& item) {
    if (vb::equals(item.read(g), item.right)) return g.pass();
    g.notSolved();
}

SheetBranches onePropertyBranches(const std::vector<OnePropertyItem>& items) {
    SheetBranches branches;
    for (const OnePropertyItem& item : items) branches[item.id] = [item](SheetGrading& g) { gradeOneProperty(g, item); };
    return branches;
}

}  // namespace spreadsheet
