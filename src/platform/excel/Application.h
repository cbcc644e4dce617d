#pragma once
// The emulated spreadsheet application ("Excel.Application"): its settings,
// its workbooks, the active workbook, sheet and window that its shortcuts
// resolve against, the clipboard, and its life (created invisible, ended by
// Quit or by ending its process).

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Model.h"
#include "platform/office/Instance.h"

#include <QRect>

class QWidget;
#include <functional>
#include <vector>

namespace excel {

class AutoRecover : public ExcelObject<AutoRecover> {
public:
    explicit AutoRecover(SessionPtr s) : ExcelObject(std::move(s)) {}
    static const automation::MemberTable<AutoRecover>& members();
    Workbook* owningWorkbook() { return nullptr; }  // application-wide
    bool enabled = true;
    QString path;
    int time = 10;
};

class Application : public ExcelObject<Application>, public office::Instance {
public:
    explicit Application(SessionPtr s);
    ~Application() override;
    static const automation::MemberTable<Application>& members();
    Workbook* owningWorkbook() { return nullptr; }  // application-wide
    std::shared_ptr<Application> shared() { return std::static_pointer_cast<Application>(shared_from_this()); }

    // ---- settings ------------------------------------------------------------
    int windowState = xl::Normal;
    QString userName;
    QString seededUserName;  // the name it started with
    int sheetsInNewWorkbook = 3;
    bool displayFormulaBar = true;
    bool showDevTools = true;
    bool displayRecentFiles = true;
    int displayCommentIndicator = -1;
    bool displayAlerts = true;
    bool screenUpdating = true;
    QString installPath = QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14");
    std::shared_ptr<AutoRecover> autoRecover;

    // ---- documents -------------------------------------------------------------
    std::vector<std::shared_ptr<Workbook>> workbooks;
    Workbook* activeWorkbook() const { return active_; }
    void activate(Workbook* book);
    void forget(Workbook* book);  // a workbook closed
    std::shared_ptr<Workbook> open(const QString& windowsPath);
    std::shared_ptr<Workbook> addWorkbook();

    // The active sheet as a worksheet; raises 1004 when there is no workbook
    // or a chart sheet is active (cells cannot be reached then).
    Worksheet& activeWorksheet() const;
    SheetBase* activeSheet() const;
    Variant activeCell() const;
    Variant selection() const;

    // ---- clipboard ---------------------------------------------------------------
    std::shared_ptr<Worksheet> clipSheet;
    Area clipArea;
    int cutCopyMode = 0;  // 1 copy, 2 cut

    // ---- life --------------------------------------------------------------------
    bool alive() const override { return session_->alive; }
    // Ends the application: Quit, or its process ended from outside.
    void end();
    // Called when the application ends (the desktop removes its process and window).
    std::function<void(Application&)> onEnd;
    // Called when visibility, geometry or the shown document change (the window on screen).
    std::function<void(Application&)> onChange;
    void changed() override {
        if (onChange) onChange(*this);
    }
    // The desktop's side: "<workbook> - Microsoft Excel"; ending the process
    // or closing the window ends the application.
    QString caption() const override;
    void killed() override { end(); }
    void windowClosed() override { end(); }
    std::shared_ptr<office::Instance> sharedInstance() override { return shared(); }

    // Creates a fresh instance on a machine.
    static std::shared_ptr<Application> create(machine::Machine& m);

private:
    Workbook* active_ = nullptr;
    int untitled_ = 0;
    friend class Workbook;
};

}  // namespace excel
