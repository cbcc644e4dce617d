#pragma once
// The workbook's table styles (Workbook.TableStyles): the built-in styles
// that tables name in ListObject.TableStyle, with the formats of their
// elements. The fills follow the workbook's theme colours, so loading other
// theme colours changes them.

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Themes.h"

#include <optional>

namespace excel {

// Element numbers of a table style (TableStyleElements(k)).
namespace tablestyle {
constexpr int WholeTable = 0;
constexpr int HeaderRow = 1;
constexpr int TotalRow = 2;
constexpr int RowStripe1 = 5;
constexpr int RowStripe2 = 6;
constexpr int LastElement = 12;  // elements 0 to 12 exist
}  // namespace tablestyle

// All built-in style names: Light1-21, Medium1-28, Dark1-11.
QStringList builtInTableStyles();
// The fill of an element of a built-in style under the given theme colours;
// nothing when the element has no format.
std::optional<long> tableStyleElementFill(const QString& style, int element, const ThemeColours& theme);

class TableStyles : public ExcelObject<TableStyles> {
public:
    TableStyles(SessionPtr s, std::shared_ptr<Workbook> book) : ExcelObject(std::move(s)), book_(std::move(book)) {}
    static const automation::MemberTable<TableStyles>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Workbook> book_;
};

class TableStyle : public ExcelObject<TableStyle> {
public:
    TableStyle(SessionPtr s, std::shared_ptr<Workbook> book, QString name)
        : ExcelObject(std::move(s)), book_(std::move(book)), name_(std::move(name)) {}
    static const automation::MemberTable<TableStyle>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Workbook> book_;
    QString name_;
};

class TableStyleElements : public ExcelObject<TableStyleElements> {
public:
    TableStyleElements(SessionPtr s, std::shared_ptr<Workbook> book, QString style)
        : ExcelObject(std::move(s)), book_(std::move(book)), style_(std::move(style)) {}
    static const automation::MemberTable<TableStyleElements>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Workbook> book_;
    QString style_;
};

class TableStyleElement : public ExcelObject<TableStyleElement> {
public:
    TableStyleElement(SessionPtr s, std::shared_ptr<Workbook> book, QString style, int element)
        : ExcelObject(std::move(s)), book_(std::move(book)), style_(std::move(style)), element_(element) {}
    static const automation::MemberTable<TableStyleElement>& members();
    Workbook* owningWorkbook();
    std::optional<long> fill() const;

private:
    std::shared_ptr<Workbook> book_;
    QString style_;
    int element_;
};

// The fill of a table style element (TableStyleElement.Interior).
class TableStyleInterior : public ExcelObject<TableStyleInterior> {
public:
    TableStyleInterior(SessionPtr s, ObjectPtr element) : ExcelObject(std::move(s)), element_(std::move(element)) {}
    static const automation::MemberTable<TableStyleInterior>& members();
    Workbook* owningWorkbook();

private:
    ObjectPtr element_;
};

// The Workbook member of this family (TableStyles).
void addTableStyleMembers(automation::MemberTable<Workbook>& table);

}  // namespace excel
