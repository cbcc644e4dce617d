#pragma once
// Tables of a worksheet (ListObjects): a named block whose first row holds
// the headers, with its table style and style options.

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Address.h"

#include <QJsonArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace excel {

struct TableData {
    QString name;
    Area area;  // headers, data and (when shown) the totals row
    QString style = QStringLiteral("TableStyleMedium2");
    bool showHeaders = true;
    bool showTotals = false;
    bool rowStripes = true;
    bool columnStripes = false;
    bool firstColumn = false;
    bool lastColumn = false;

    // The data rows (without headers and totals); nothing when there are none.
    std::optional<Area> dataBody() const;
};

class ListObjects : public ExcelObject<ListObjects> {
public:
    ListObjects(SessionPtr s, std::shared_ptr<Worksheet> sheet) : ExcelObject(std::move(s)), sheet_(std::move(sheet)) {}
    static const automation::MemberTable<ListObjects>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Worksheet> sheet_;
};

class ListObject : public ExcelObject<ListObject> {
public:
    ListObject(SessionPtr s, std::shared_ptr<Worksheet> sheet, QString name)
        : ExcelObject(std::move(s)), sheet_(std::move(sheet)), name_(std::move(name)) {}
    static const automation::MemberTable<ListObject>& members();
    Workbook* owningWorkbook();
    // The table's data; raises 424 when the table was deleted or renamed away.
    TableData& data() const;

private:
    std::shared_ptr<Worksheet> sheet_;
    QString name_;
};

// The table of a worksheet that holds a cell (nullptr when none).
TableData* tableAt(Worksheet& sheet, int row, int col);
// A table of the workbook by name (case-insensitive), with its sheet.
TableData* tableNamed(Workbook& book, const QString& name, Worksheet** sheet = nullptr);
// "Tabla1[ALCANZADO]", "Tabla1[#Datos]", "Tabla1[#Todo]" -> the cells.
std::optional<Reference> resolveStructuredReference(Workbook& book, const QString& text);
// A new table over an area; the name "TablaN" when none is given. Raises
// 1004 when the area overlaps another table or the name is taken.
TableData& addTable(Worksheet& sheet, const Area& area, const QString& name = {});

// The document side: a worksheet's tables as JSON and back.
QJsonArray tablesJson(const Worksheet& sheet);
void readTables(Worksheet& sheet, const QJsonArray& array);

}  // namespace excel
