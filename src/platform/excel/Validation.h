#pragma once
// Data validation of cells (Range.Validation) and the circles that mark the
// cells whose values break their rule (Worksheet.CircleInvalid,
// ClearCircles).

#include "platform/excel/CellRules.h"
#include "platform/excel/ExcelObject.h"

#include <QJsonObject>
#include <QStringList>
#include <vector>

namespace excel {

// Numbers of the validation enumerations.
namespace xlv {
constexpr int InputOnly = 0;  // Type: any value
constexpr int WholeNumber = 1;
constexpr int Decimal = 2;
constexpr int List = 3;
constexpr int Date = 4;
constexpr int Time = 5;
constexpr int TextLength = 6;
constexpr int Custom = 7;
constexpr int Between = 1;    // Operator: 1 to 8
constexpr int NotBetween = 2;
constexpr int LastOperator = 8;
constexpr int AlertStop = 1;  // AlertStyle: 1 stop, 2 warning, 3 information
constexpr int LastAlert = 3;
}  // namespace xlv

// One rule: what a cell may hold, and what the application says about it.
struct ValidationRule {
    int type = xlv::InputOnly;
    int alertStyle = xlv::AlertStop;
    int op = xlv::Between;
    QString formula1, formula2;  // as the user gave them (see ruleFormulaText)
    bool ignoreBlank = true;
    bool inCellDropdown = true;
    bool showInput = true;
    bool showError = true;
    QString inputTitle, inputMessage, errorTitle, errorMessage;
    bool operator==(const ValidationRule&) const = default;
};

// A rule and the cells it applies to.
struct ValidationEntry {
    AreaList areas;
    ValidationRule rule;
};

// The validation of one worksheet: each cell has at most one rule.
struct ValidationLayer {
    std::vector<ValidationEntry> entries;
    // The ovals CircleInvalid drew (drawing object ids), in the order drawn.
    std::vector<int> circles;

    // The entry of a cell (nullptr when it has no rule).
    const ValidationEntry* entryAt(int row, int col) const;
    // The rule every cell of the area has, or nothing when a cell has none
    // or the cells' rules differ.
    std::optional<ValidationRule> sharedRule(const Area& area) const;
    // Takes the cells of the area out of every rule.
    void clear(const Area& area);
    // Gives the cells of the area this rule (and no other).
    void set(const Area& area, const ValidationRule& rule);
};

// Range.Validation: the rule of the range's cells. Reading a member of a
// range whose cells do not share one rule (or have none) is refused (1004).
class Validation : public ExcelObject<Validation> {
public:
    Validation(SessionPtr s, std::shared_ptr<Worksheet> sheet, Area area)
        : ExcelObject(std::move(s)), sheet_(std::move(sheet)), area_(area) {}
    static const automation::MemberTable<Validation>& members();
    Workbook* owningWorkbook();

    // The shared rule (refused when there is none).
    ValidationRule rule() const;
    // Replaces the rule of the range's cells.
    void replace(const ValidationRule& rule);
    Worksheet& sheet() const { return *sheet_; }
    const Area& area() const { return area_; }

private:
    std::shared_ptr<Worksheet> sheet_;
    Area area_;
};

// Whether the value of a cell keeps its rule (a cell without a rule does).
bool cellIsValid(Worksheet& sheet, int row, int col);
// Whether a drawing object is one of the circles of invalid data.
bool isValidationCircle(const Worksheet& sheet, int shapeId);
// The rule in words, as the window shows it ("Lista: Sí,No").
QString validationDescription(const ValidationRule& rule);

// The Range member of this family (Validation) and the Worksheet members
// (CircleInvalid, ClearCircles).
void addValidationMembers(automation::MemberTable<Range>& table);
void addCircleMembers(automation::MemberTable<Worksheet>& table);

// The document side: the sheet's "validations" and "validationCircles".
void writeValidations(const Worksheet& sheet, QJsonObject& sheetJson);
void readValidations(Worksheet& sheet, const QJsonObject& sheetJson);

// The text form: "validation A6:A18 type=6 operator=3 formula1=5 …". Returns
// false for a line of another kind; throws std::runtime_error for a faulty one.
bool readValidationLine(Worksheet* sheet, const QStringList& words);

}  // namespace excel
