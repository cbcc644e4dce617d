#pragma once
// The word processor's values that several of this program's graders,
// inspections and preparations pass to the application or compare with what
// it reads, named once. Values of one item alone stay beside its branch.

#include <cstdint>

namespace wordprocessor {

// Truth values as the application's properties read them, and the value a
// property reads over text that differs in it (wdUndefined).
inline constexpr int kTrue = -1;
inline constexpr int kFalse = 0;
inline constexpr int kMixed = 9999999;
// The automatic colour (wdColorAutomatic).
inline constexpr int kAutomaticColour = -16777216;

// WdUnits: what the selection moves by.
inline constexpr int kCharacter = 1;
inline constexpr int kWord = 2;
inline constexpr int kParagraph = 4;
inline constexpr int kLine = 5;
inline constexpr int kStory = 6;
// WdMovementType: the selection grows instead of moving.
inline constexpr int kExtend = 1;

// WdGoToDirection and WdGoToItem.
inline constexpr int kGoToFirst = 1;
inline constexpr int kGoToNext = 2;
inline constexpr int kGoToLine = 3;

// wdAlignParagraphCenter; wdLineSpaceSingle.
inline constexpr int kCentred = 1;
inline constexpr int kSingleSpacing = 0;

// WdSeekView; WdViewType.
inline constexpr int kSeekMainDocument = 0;
inline constexpr int kSeekCurrentPageFooter = 10;
inline constexpr int kPrintLayout = 3;

// WdPageNumberStyle and WdNoteNumberStyle.
inline constexpr int kLowerRoman = 2;
inline constexpr int kLowerLetter = 4;

// wdFieldExpression; WdFindWrap; WdSaveOptions.
inline constexpr int kFormulaField = 34;
inline constexpr int kFindContinue = 1;
inline constexpr int kDoNotSaveChanges = 0;

// WdInformation: the page a range ends on, as the document numbers it.
inline constexpr int kAdjustedPageNumber = 1;

// The tables of the starting documents that a preparation and a grader, or
// two graders, both rely on: the document of eight tables, and its tables
// that items 114 and 123 work on.
inline constexpr int kEightTables = 8;
inline constexpr std::int16_t kSortedTable = 5;
inline constexpr std::int16_t kFormulaTable = 4;

}  // namespace wordprocessor
