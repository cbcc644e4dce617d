// The item branches of the three word-processor graders. An id without a
// branch writes a right row for each of its sub-items and scores 0.
#include "wordprocessor/grading/Branches.h"

#include "wordprocessor/grading/BalloonBookmarkItems.h"
#include "wordprocessor/grading/CommentAutoCorrectItems.h"
#include "wordprocessor/grading/BookmarksFormsItems.h"
#include "wordprocessor/grading/BuildingBlockItems.h"
#include "wordprocessor/grading/FilesViewsItems.h"
#include "wordprocessor/grading/OptionsProtectionItems.h"
#include "wordprocessor/grading/PageLayoutItems.h"
#include "wordprocessor/grading/FontsTabsItems.h"
#include "wordprocessor/grading/GraphicsItems.h"
#include "wordprocessor/grading/InspectedItems.h"
#include "wordprocessor/grading/ListsItems.h"
#include "wordprocessor/grading/HyperlinksFieldsItems.h"
#include "wordprocessor/grading/OptionsProtectionItems.h"
#include "wordprocessor/grading/PageLayoutItems.h"
#include "wordprocessor/grading/PageSetupItems.h"
#include "wordprocessor/grading/ParagraphStyleItems.h"
#include "wordprocessor/grading/ReferencesFieldsItems.h"
#include "wordprocessor/grading/ReviewItems.h"
#include "wordprocessor/grading/SaveAsFinalItems.h"
#include "wordprocessor/grading/SpacingQuickStyleItems.h"
#include "wordprocessor/grading/StylesItems.h"
#include "wordprocessor/grading/TableItems.h"
#include "wordprocessor/grading/TablesBordersItems.h"


namespace wordprocessor {

// Hands the graders' whole id range, 1 to 150, to the engine's gatherBranches, which joins the
// groups into one table and raises std::logic_error on an id given twice, outside that range or
// without a function.
WordBranches gatherBranches(std::initializer_list<WordBranches> groups) {
    return engine::gatherBranches<WordGrading>(groups, 1, 150);
}

const WordBranches& allBranches() {
    // Built on the first call only. If gatherBranches throws here, the static stays unbuilt and
    // the next call tries again. The order of the groups does not change the table, since a
    // repeated id raises instead of replacing an earlier one.
    static const WordBranches branches = gatherBranches({
        filesViewsItems(),
        reviewItems(),
        optionsProtectionItems(),
        saveAsFinalItems(),
        pageLayoutItems(),
        graphicsItems(),
        buildingBlockItems(),
        balloonBookmarkItems(),
        commentAutoCorrectItems(),
        stylesItems(),
        listsItems(),
        fontsTabsItems(),
        inspectedItems(),
        spacingQuickStyleItems(),
        bookmarksFormsItems(),
        pageSetupItems(),
        referencesFieldsItems(),
        paragraphStyleItems(),
        tablesBordersItems(),
        tableItems(),
        hyperlinksFieldsItems(),
    });
    return branches;
}

namespace {
// Copies the branches whose id lies from firstId to lastId, both ends included. For example,
// inRange(51, 100) keeps item 51 from balloonBookmarkItems but leaves out its item 109, which goes
// to the third grader.
WordBranches inRange(int firstId, int lastId) {
    WordBranches out;
    for (const auto& [id, branch] : allBranches())
        if (id >= firstId && id <= lastId) out.emplace(id, branch);
    return out;
}
}  // namespace

// Each grader's table is filtered from allBranches the first time it is asked for, so that first
// call also builds the full table.
const WordBranches& firstGraderBranches() {
    static const WordBranches branches = inRange(1, 50);
    return branches;
}

const WordBranches& secondGraderBranches() {
    static const WordBranches branches = inRange(51, 100);
    return branches;
}

const WordBranches& thirdGraderBranches() {
    static const WordBranches branches = inRange(101, 150);
    return branches;
}

}  // namespace wordprocessor
