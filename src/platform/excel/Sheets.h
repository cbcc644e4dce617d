#pragma once
// Sheets of a workbook: worksheets (cells, rows, columns, selection) and chart
// sheets, their tab, and the Sheets / Worksheets / Charts collections.

#include "platform/excel/ArrayFormulas.h"
#include "platform/excel/AutoFilter.h"
#include "platform/excel/Calculation.h"
#include "platform/excel/ExcelObject.h"
#include "platform/excel/Formula.h"
#include "platform/excel/Charts.h"
#include "platform/excel/Comments.h"
#include "platform/excel/FormatConditions.h"
#include "platform/excel/Hyperlinks.h"
#include "platform/excel/Model.h"
#include "platform/excel/PageSetup.h"
#include "platform/excel/Protection.h"
#include "platform/excel/Shapes.h"
#include "platform/excel/Sort.h"
#include "platform/excel/Tables.h"
#include "platform/excel/Validation.h"

#include <QHash>
#include <map>
#include <set>
#include <vector>

namespace excel {

// What worksheets and chart sheets have in common.
class SheetBase {
public:
    virtual ~SheetBase() = default;
    virtual bool isChart() const = 0;
    // A Variant holding the sheet's object.
    virtual Variant object() = 0;

    QString name;
    int visible = xl::SheetVisible;
    int tabColorIndex = xl::None;
    long tabColor = -1;  // -1: no colour; read as the palette colour otherwise
    SheetView view;
    PageSetupData pageSetup;
    Workbook* book = nullptr;  // cleared when the workbook closes

    bool isVisible() const { return visible == xl::SheetVisible; }
    // The 1-based position in the workbook's tab order.
    int index() const;
};

class Worksheet : public ExcelObject<Worksheet>, public SheetBase, public FormulaSheet {
public:
    explicit Worksheet(SessionPtr s) : ExcelObject(std::move(s)) {}
    static const automation::MemberTable<Worksheet>& members();
    Workbook* owningWorkbook();

    bool isChart() const override { return false; }
    Variant object() override { return self(); }
    std::shared_ptr<Worksheet> shared() { return std::static_pointer_cast<Worksheet>(shared_from_this()); }

    // ---- cells ---------------------------------------------------------
    CellStore cells;
    std::map<int, RowInfo> rows;
    std::map<int, ColumnInfo> columns;
    std::vector<Area> merges;
    std::vector<ArrayFormula> arrayFormulas;  // ArrayFormulas.h
    double standardHeight = 15;
    double standardWidth = 10.71;
    std::vector<TableData> tables;
    SortState sortState;
    ProtectionState protection;
    std::map<quint64, CommentData> comments;  // by CellStore::key, in reading order
    DrawingLayer drawing;                     // pictures, shapes, connectors, groups, embedded charts
    std::vector<HyperlinkData> hyperlinks;    // in the order they were added
    ValidationLayer validation;               // data validation rules and the circles of invalid data
    ConditionalFormats formatConditions;      // conditional formats, in priority order
    std::optional<AutoFilterData> autoFilter; // AutoFilter.h
    std::set<int> pageBreaks;                 // manual page breaks above these rows (PageBreaks.h)

    const Cell* cell(int r, int c) const { return cells.find(r, c); }
    // The value a cell shows: its constant, or its formula's value
    // (Calculation.h).
    Variant value(int r, int c);
    CalculatedValues calculated;
    // Writes a value as the Value property does: "" empties the cell (its
    // format stays), a text beginning with "=" becomes a formula, a text
    // that reads as a number becomes that number.
    void setValue(int r, int c, const Variant& v);
    // Writes a formula typed in the given style; raises 1004 when refused.
    void setFormula(int r, int c, const QString& text, FormulaStyle style);
    // Writes a formula in the English text a cell holds (one read from
    // another cell, moved: FormulaReferences.h).
    void putFormula(int r, int c, const QString& english);
    const CellFormat& format(int r, int c) const;
    CellFormat& formatForWrite(int r, int c) { return cells.at(r, c).format; }
    RowInfo rowInfo(int r) const;
    ColumnInfo columnInfo(int c) const;
    // The merged area a cell lies in.
    std::optional<Area> mergeAreaOf(int r, int c) const;
    // The smallest area holding every stored cell (A1 when the sheet is empty).
    Area usedArea() const;

    // ---- selection ---------------------------------------------------------
    Area selection = Area::cell(1, 1);
    int activeRow = 1, activeCol = 1;
    // A selected drawing object (shapes add it); Empty when cells are selected.
    Variant selectedObject;
    // Selects an area with the given active cell, scrolling the window so
    // that the active cell is visible.
    void select(const Area& area, int activeRow, int activeCol);

    // ---- FormulaSheet ----------------------------------------------------
    Variant cellValue(int row, int col) override { return value(row, col); }
    QString cellFormula(int row, int col) const override;
    void forEachValue(const Area& area, const std::function<void(int, int, const Variant&)>& fn) override;
    FormulaSheet* sheetNamed(const QString& name) override;
    std::vector<FormulaSheet*> sheetSpan(const QString& first, const QString& last) override;
    std::optional<Reference> definedName(const QString& name) override;
    QString definedNameFormula(const QString& name) override;
    std::optional<Reference> structuredReference(const QString& text) override;
    bool cellIsRowHidden(int row) const override { return rowInfo(row).hidden; }
    int lastUsedRow() const override { return cells.lastRow(); }

    // A Range object over an area of this sheet.
    Variant range(const Area& area);
    // Resolves Range("...") arguments: one address, or two corners (texts or
    // Range objects). Raises 1004 for an address that does not parse.
    Area resolveRange(const Args& args);
};

class Chart : public ExcelObject<Chart>, public SheetBase {
public:
    explicit Chart(SessionPtr s) : ExcelObject(std::move(s)) {}
    static const automation::MemberTable<Chart>& members();
    Workbook* owningWorkbook();
    bool isChart() const override { return true; }
    Variant object() override { return self(); }

    std::shared_ptr<ChartData> chart = std::make_shared<ChartData>();
};

// The sheet's tab.
class Tab : public ExcelObject<Tab> {
public:
    Tab(SessionPtr s, ObjectPtr owner, SheetBase* sheet) : ExcelObject(std::move(s)), owner_(std::move(owner)), sheet_(sheet) {}
    static const automation::MemberTable<Tab>& members();
    Workbook* owningWorkbook();

private:
    ObjectPtr owner_;
    SheetBase* sheet_;
};

// Sheets, Worksheets, Charts and a window's SelectedSheets.
class SheetsCollection : public ExcelObject<SheetsCollection> {
public:
    enum class Kind { All, Worksheets, Charts, Selected };
    SheetsCollection(SessionPtr s, ObjectPtr book, Kind kind) : ExcelObject(std::move(s)), book_(std::move(book)), kind_(kind) {}
    static const automation::MemberTable<SheetsCollection>& members();
    Workbook* owningWorkbook();

    std::vector<SheetBase*> list() const;
    Workbook& book() const;
    Kind kind() const { return kind_; }

private:
    ObjectPtr book_;
    Kind kind_;
};

// The object-model members that worksheets and chart sheets share.
template <class T>
void addSheetMembers(automation::MemberTable<T>& table);

// Refuses (1004) a name that no sheet may have (empty, longer than 31
// characters, with any of \ / ? * [ ] :) or that another sheet of the
// workbook has.
void checkSheetName(const Workbook* book, const SheetBase* sheet, const QString& name);

// Finds a sheet of a list by 1-based index or case-insensitive name; raises 9.
SheetBase* lookupSheet(const std::vector<SheetBase*>& list, const Variant& key);

// The colour of a palette index of the standard 56-colour palette.
long paletteColor(int index);
// The palette index whose colour is nearest to a colour (the first of
// equally near ones): what ColorIndex reads for a colour given through Color.
int nearestPaletteIndex(long color);

}  // namespace excel
