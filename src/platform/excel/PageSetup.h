#pragma once
// Page setup of a sheet (Worksheet.PageSetup, Chart.PageSetup): the print
// area and the three sections of the page header and of the page footer.

#include "platform/excel/Address.h"
#include "platform/excel/ExcelObject.h"

#include <QJsonObject>
#include <QString>
#include <vector>

namespace excel {

class SheetBase;

struct PageSetupData {
    // The print area: one or more blocks of the sheet; empty when none is set.
    std::vector<Area> printArea;
    // Header and footer sections, as codes ("&A" is the sheet's name).
    QString leftHeader, centerHeader, rightHeader;
    QString leftFooter, centerFooter, rightFooter;
    bool operator==(const PageSetupData&) const = default;
};

class PageSetup : public ExcelObject<PageSetup> {
public:
    PageSetup(SessionPtr s, ObjectPtr owner, SheetBase* sheet) : ExcelObject(std::move(s)), owner_(std::move(owner)), sheet_(sheet) {}
    static const automation::MemberTable<PageSetup>& members();
    Workbook* owningWorkbook();

private:
    ObjectPtr owner_;  // keeps the sheet alive while the object is held
    SheetBase* sheet_;
};

// The print area as PrintArea reads it: absolute A1 blocks joined by ","
// ("$A$2:$E$22,$G$2:$G$5"), "" when none.
QString printAreaText(const PageSetupData& data);
// Reads a print area written as A1 blocks joined by "," (with or without
// "$", an optional leading "=" and the sheet's own name before "!"); ""
// clears it. Returns false when the text is not such a reference.
bool parsePrintArea(const QString& text, const QString& sheetName, std::vector<Area>& out);

// Sets one page-setup value by its member name (PrintArea, LeftHeader ...,
// case-insensitive), as a starting workbook's text gives it; returns false
// for an unknown name or a print area that does not parse.
bool setPageSetupValue(PageSetupData& data, const QString& sheetName, const QString& member, const QString& value);

// The document side: what differs from a fresh page setup, and back.
QJsonObject pageSetupJson(const PageSetupData& data);
PageSetupData pageSetupFrom(const QJsonObject& o);

}  // namespace excel
