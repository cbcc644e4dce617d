// The item branches of the two spreadsheet graders. An id without a branch
// writes a right row for each of its sub-items and scores 0.
#include "spreadsheet/Branches.h"

#include "spreadsheet/AbsoluteReferenceItems.h"
#include "spreadsheet/AnswerKeyItems.h"
#include "spreadsheet/CellFormatItems.h"
#include "spreadsheet/ChartItems.h"
#include "spreadsheet/ChartSheetItems.h"
#include "spreadsheet/ColumnStyleItems.h"
#include "spreadsheet/CopyItems.h"
#include "spreadsheet/FileOptionItems.h"
#include "spreadsheet/FilterSubtotalItems.h"
#include "spreadsheet/FolderSaveViewItems.h"
#include "spreadsheet/FormulaNameFormatItems.h"
#include "spreadsheet/FormulaTextItems.h"
#include "spreadsheet/FunctionNameItems.h"
#include "spreadsheet/IfFormulaItems.h"
#include "spreadsheet/PageSetupCommentItems.h"
#include "spreadsheet/PictureItems.h"
#include "spreadsheet/ShapeItems.h"
#include "spreadsheet/SheetTabColumnItems.h"
#include "spreadsheet/SortFilterItems.h"
#include "spreadsheet/TableItems.h"
#include "spreadsheet/ValidationItems.h"
#include "spreadsheet/WindowFillItems.h"


namespace spreadsheet {

// Fixes the grading type to SheetGrading, so the group headers and this file never name the engine
// template; the checks on duplicate and out-of-range ids happen inside the engine call.
SheetBranches gatherBranches(std::initializer_list<SheetBranches> groups, int firstId, int lastId) {
    return engine::gatherBranches<SheetGrading>(groups, firstId, lastId);
}

const SheetBranches& firstGraderBranches() {
    // A function-local static is built on the first call and only read after that. If
    // gatherBranches throws, the exception reaches the caller and the next call tries to build the
    // table again. Every id a group offers must lie from 1 to 50; for example, cellFormatItems
    // gives 1, 3, 26 and 34.
    static const SheetBranches branches = gatherBranches(
        {
            functionNameItems(),
            cellFormatItems(),
            columnStyleItems(),
            copyItems(),
            sortFilterItems(),
            pageSetupCommentItems(),
            folderSaveViewItems(),
            sheetTabColumnItems(),
            formulaTextItems(),
            ifFormulaItems(),
            absoluteReferenceItems(),
            pictureItems(),
            chartSheetItems(),
        },
        1, 50);
    return branches;
}

const SheetBranches& secondGraderBranches() {
    // Same rules as the first grader, with the range 51 to 90. For example, answerKeyItems gives
    // 66, 68 and 70, and chartItems gives 60, 78 and 79. An id in this table and in the first one
    // is not a clash, because each table is gathered on its own.
    static const SheetBranches branches = gatherBranches(
        {
            tableItems(),
            validationItems(),
            answerKeyItems(),
            filterSubtotalItems(),
            windowFillItems(),
            fileOptionItems(),
            formulaNameFormatItems(),
            shapeItems(),
            chartItems(),
        },
        51, 90);
    return branches;
}

}  // namespace spreadsheet
