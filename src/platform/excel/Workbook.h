#pragma once
// Workbooks: the open documents of the application, their sheets, their
// window and their file (name, folder, save format).

#include "platform/excel/DocumentProperties.h"
#include "platform/excel/ExcelObject.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Themes.h"

#include <QJsonObject>
#include <functional>
#include <map>
#include <vector>

namespace excel {

class Workbook : public ExcelObject<Workbook> {
public:
    explicit Workbook(SessionPtr s);
    static const automation::MemberTable<Workbook>& members();
    std::shared_ptr<Workbook> shared() { return std::static_pointer_cast<Workbook>(shared_from_this()); }
    Workbook* owningWorkbook() { return this; }

    // ---- file --------------------------------------------------------------
    QString name;          // file name as on disk ("VERANDEL.XLSX"), or "Libro1"
    QString path;          // Windows folder without the final "\" ("" before the first save)
    int fileFormat = xl::OpenXMLWorkbook;
    bool saved = true;
    bool readOnly = false;
    QString fullName() const { return path.isEmpty() ? name : path + QLatin1Char('\\') + name; }

    // ---- document properties ------------------------------------------------
    bool final = false;
    bool multiUserEditing = false;
    int autoUpdateFrequency = 0;
    DocumentPropertiesData docProperties;
    // Defined names: name -> reference text ("=Hoja1!$B$2:$B$60"), in the
    // order the application lists them (alphabetical, case-insensitive).
    std::map<QString, std::pair<QString, QString>> names;  // key: upper-cased name
    // Data of other object families (tables, charts, comments ...), stored
    // with the document under their family's name.
    QJsonObject extensions;
    // Theme colours (Theme.ThemeColorScheme); the table styles' fills follow them.
    ThemeColours theme = ThemeColours::standard();

    // ---- sheets --------------------------------------------------------------
    std::vector<ObjectPtr> sheetObjects;
    std::vector<SheetBase*> sheets() const;
    SheetBase* sheetNamed(const QString& name) const;  // case-insensitive; nullptr when none
    SheetBase* activeSheet() const { return active_; }
    void setActiveSheet(SheetBase* s);
    std::vector<SheetBase*> selectedSheets;
    // Adds a worksheet at a 0-based position, named "HojaN" with the lowest
    // unused N unless a name is given.
    Worksheet& addWorksheet(int position, const QString& name = {});
    Chart& addChart(int position, const QString& name = {});
    void removeSheet(SheetBase* s);
    QString unusedSheetName(const QString& stem) const;
    // Rewrites every formula the workbook holds: those of its worksheets'
    // cells and array formulas (given with their sheet and first cell) and
    // the references of its defined names (given with no sheet). `rewrite`
    // returns the new text.
    void rewriteFormulas(const std::function<QString(const QString& formula, Worksheet* sheet, int row, int col)>& rewrite);

    std::shared_ptr<Window> window;

    // Writes the document to a Windows path in the given save format (the
    // emulation's own format whatever the extension).
    void saveTo(const QString& windowsPath, int format);
    // Closes without asking: drops it from the application.
    void close();

private:
    SheetBase* active_ = nullptr;
};

// The Workbooks collection.
class Workbooks : public ExcelObject<Workbooks> {
public:
    explicit Workbooks(SessionPtr s) : ExcelObject(std::move(s)) {}
    static const automation::MemberTable<Workbooks>& members();
    Workbook* owningWorkbook() { return nullptr; }  // application-wide
};

// The save format number that a file name's extension implies when SaveAs
// is given none.
int formatForExtension(const QString& fileName);
// Whether SaveAs can write a format number: the workbook formats (Excel
// 5.0/95, 97-2003, 2007-2010 with and without macros, binary, templates) and
// the web page formats.
bool isSaveFormat(int format);

}  // namespace excel
