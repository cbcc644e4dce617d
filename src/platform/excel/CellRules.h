#pragma once
// What the two kinds of cell rules (data validation and conditional formats)
// share: the cells a rule applies to, kept as a list of areas from which
// cells can be taken out again; that list as text; and the values of a
// rule's formulas at one of its cells.

#include "platform/excel/Address.h"
#include "runtime/Variant.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace excel {

class Worksheet;

using AreaList = std::vector<Area>;

// The cells of `areas` without those of `cut` (each area leaves at most
// four pieces).
AreaList subtractArea(const AreaList& areas, const Area& cut);
bool areasContain(const AreaList& areas, int row, int col);
bool areasIntersect(const AreaList& areas, const Area& a);
// The first cell of a rule: the top-left cell of its first area.
std::pair<int, int> anchorOf(const AreaList& areas);

// "A6:A18,C3" (relative addresses) and back; nothing for text that is not
// such a list.
QString areaListText(const AreaList& areas);
std::optional<AreaList> areaListFrom(const QString& text);

// The text a rule keeps of a formula argument as the user gave it: a number
// as its text, a text beginning with "=" as a formula in the application's
// own (Spanish) form, any other text as it is. A formula that does not parse
// is refused (1004).
QString ruleFormulaText(const vb::Variant& given);

// A rule's formula as `ruleFormulaText` keeps it, with the sheets its
// references name given by `rename` (as `formulaWithSheets` takes it): a
// renamed sheet is renamed there too. A constant, or a formula that names no
// sheet so renamed, comes back as it is.
QString ruleFormulaWithSheets(const QString& formula, const std::function<QString(const QString& sheets)>& rename);

// A rule's formula at cell (row, col) of the sheet, the rule's first cell
// being `anchor`: a formula is evaluated with its relative references moved
// from the first cell to this one; a constant reads as a number when it is
// one (a date "dd/mm/yyyy" as its serial number), else as its text.
vb::Variant ruleFormulaValue(Worksheet& sheet, const QString& formula, std::pair<int, int> anchor, int row, int col);
// The values a list rule offers: the items of a literal list ("a,b"), or the
// values of the cells its formula refers to ("=$J$9:$J$10", a defined name).
std::vector<vb::Variant> ruleListValues(Worksheet& sheet, const QString& formula, std::pair<int, int> anchor, int row, int col);

// Whether `value` stands in the relation of comparison operator `op` (1
// between, 2 not between, 3 equal, 4 not equal, 5 greater, 6 less, 7 greater
// or equal, 8 less or equal) to the bounds; numbers compare as numbers,
// anything else as texts without regard to case.
bool satisfiesOperator(const vb::Variant& value, int op, const vb::Variant& first, const vb::Variant& second);

}  // namespace excel
