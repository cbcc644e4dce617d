#pragma once
// Defined names of a workbook (Workbook.Names): listed alphabetically,
// looked up without regard to case, usable in formulas and in Range("NAME").

#include "platform/excel/ExcelObject.h"

namespace excel {

class Names : public ExcelObject<Names> {
public:
    Names(SessionPtr s, std::shared_ptr<Workbook> book) : ExcelObject(std::move(s)), book_(std::move(book)) {}
    static const automation::MemberTable<Names>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Workbook> book_;
};

class Name : public ExcelObject<Name> {
public:
    Name(SessionPtr s, std::shared_ptr<Workbook> book, QString key) : ExcelObject(std::move(s)), book_(std::move(book)), key_(std::move(key)) {}
    static const automation::MemberTable<Name>& members();
    Workbook* owningWorkbook();

private:
    std::pair<QString, QString>& entry() const;
    std::shared_ptr<Workbook> book_;
    QString key_;  // upper-cased name
};

// Adds or replaces a defined name; raises 1004 for a name the application
// does not accept (blank, a cell address, starting with a digit).
void defineName(Workbook& book, const QString& name, const QString& refersTo);

}  // namespace excel
