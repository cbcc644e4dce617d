#pragma once
// Workbook windows: what the window shows of the active sheet (zoom, formulas,
// split panes, scroll position) and the Windows collection.

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Model.h"

namespace excel {

class Window : public ExcelObject<Window> {
public:
    Window(SessionPtr s, Workbook* book) : ExcelObject(std::move(s)), book(book) {}
    static const automation::MemberTable<Window>& members();
    Workbook* owningWorkbook();

    Workbook* book;  // cleared when the workbook closes
    int windowState = xl::Maximized;
    bool visible = true;
    int visibleRows = 30;     // rows that fit in a pane, for scrolling
    int visibleColumns = 15;

    Workbook& workbook() const;
};

class Pane : public ExcelObject<Pane> {
public:
    Pane(SessionPtr s, ObjectPtr window, int index) : ExcelObject(std::move(s)), window_(std::move(window)), index_(index) {}
    static const automation::MemberTable<Pane>& members();
    Workbook* owningWorkbook();

private:
    ObjectPtr window_;
    int index_;
};

class Windows : public ExcelObject<Windows> {
public:
    explicit Windows(SessionPtr s) : ExcelObject(std::move(s)) {}
    static const automation::MemberTable<Windows>& members();
    Workbook* owningWorkbook() { return nullptr; }  // application-wide: the windows of every workbook
};

}  // namespace excel
