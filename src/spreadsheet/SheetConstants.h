#pragma once
// The spreadsheet's values that several of this program's graders pass to
// the application or compare with what it reads, named once. Values of one
// item alone stay beside its branch.

namespace spreadsheet {

// The error of a call the application refuses (a cell without a rule, an
// object without a link).
inline constexpr int kRefused = 1004;

// A colour as the application reads it: red + 256 × green + 65536 × blue.
inline constexpr double kWhite = 16777215;

}  // namespace spreadsheet
