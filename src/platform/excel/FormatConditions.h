#pragma once
// Conditional formats (Range.FormatConditions): rules that give cells a fill,
// a font colour or bold type while their value meets a condition.

#include "platform/excel/CellRules.h"
#include "platform/excel/ExcelObject.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <vector>

namespace excel {

// Numbers of FormatCondition.Type.
namespace xlfc {
constexpr int CellValue = 1;   // the cell's value compared with Operator
constexpr int Expression = 2;  // a formula that gives True
constexpr int LastType = 17;   // colour scales, data bars, top ten … (kept, never applied here)
}  // namespace xlfc

// What a rule gives the cells while its condition holds (unset parts keep
// the cell's own format).
struct ConditionFormatting {
    std::optional<long> interiorColor;
    std::optional<long> fontColor;
    std::optional<bool> bold;
    std::optional<bool> italic;
    bool operator==(const ConditionFormatting&) const = default;
};

// One rule, the cells it applies to, and its formatting.
struct FormatConditionRule {
    int id = 0;  // stable while the sheet is open (FormatCondition objects refer to it)
    AreaList areas;
    int type = xlfc::CellValue;
    int op = 1;
    QString formula1, formula2;  // "=100", "=$B2>$C2"
    bool stopIfTrue = false;
    ConditionFormatting format;
};

// The conditional formats of one worksheet, in priority order (first wins).
struct ConditionalFormats {
    std::vector<FormatConditionRule> rules;
    int nextId = 1;

    FormatConditionRule* find(int id);
    // The ids of the rules that apply to any cell of the area, in priority order.
    std::vector<int> idsFor(const Area& area) const;
    // Takes the cells of the area out of every rule (a rule left without cells goes).
    void clear(const Area& area);
    FormatConditionRule& add(FormatConditionRule rule);
};

// Range.FormatConditions: the rules that apply to the range's cells.
class FormatConditions : public ExcelObject<FormatConditions> {
public:
    FormatConditions(SessionPtr s, std::shared_ptr<Worksheet> sheet, Area area)
        : ExcelObject(std::move(s)), sheet_(std::move(sheet)), area_(area) {}
    static const automation::MemberTable<FormatConditions>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Worksheet> sheet_;
    Area area_;
};

// One rule (FormatConditions(i)); once the rule is deleted its members fail.
class FormatCondition : public ExcelObject<FormatCondition> {
public:
    FormatCondition(SessionPtr s, std::shared_ptr<Worksheet> sheet, int id)
        : ExcelObject(std::move(s)), sheet_(std::move(sheet)), id_(id) {}
    static const automation::MemberTable<FormatCondition>& members();
    Workbook* owningWorkbook();
    FormatConditionRule& rule() const;
    Worksheet& sheet() const { return *sheet_; }

private:
    std::shared_ptr<Worksheet> sheet_;
    int id_;
};

// The Interior or the Font of a rule.
class ConditionFormat : public ExcelObject<ConditionFormat> {
public:
    enum class Part { Interior, Font };
    ConditionFormat(SessionPtr s, Variant condition, Part part)
        : ExcelObject(std::move(s)), condition_(std::move(condition)), part_(part) {}
    static const automation::MemberTable<ConditionFormat>& members();
    Workbook* owningWorkbook();
    QString className() const override { return part_ == Part::Font ? QStringLiteral("Font") : QStringLiteral("Interior"); }
    FormatCondition& condition() const;
    Part part() const { return part_; }

private:
    Variant condition_;
    Part part_;
};

// The formatting the rules give a cell now: the first rule whose condition
// holds sets each part, later ones fill the parts still unset (a rule that
// stops on true ends the search).
ConditionFormatting conditionalFormatting(Worksheet& sheet, int row, int col);

// The Range member of this family (FormatConditions).
void addFormatConditionMembers(automation::MemberTable<Range>& table);

// The document side: the sheet's "formatConditions".
void writeFormatConditions(const Worksheet& sheet, QJsonObject& sheetJson);
void readFormatConditions(Worksheet& sheet, const QJsonObject& sheetJson);

// The text form: "condition I2:I31 type=1 operator=5 formula1=100 interior=255
// font.color=… font.bold=true". Returns false for a line of another kind;
// throws std::runtime_error for a faulty one.
bool readFormatConditionLine(Worksheet* sheet, const QStringList& words);

}  // namespace excel
