#include "platform/excel/PageBreaks.h"

#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

namespace excel {

using automation::MemberTable;

namespace {

[[noreturn]] void refuseBreak() { refuse(QStringLiteral("No se puede establecer un salto de página en esa posición.")); }

void addBreak(Worksheet& sheet, int row) {
    // A break lies between two rows: none above the first.
    if (row <= 1 || row > kMaxRows) refuseBreak();
    sheet.pageBreaks.insert(row);
}

class HPageBreak : public ExcelObject<HPageBreak> {
public:
    HPageBreak(SessionPtr s, std::shared_ptr<Worksheet> sheet, int row)
        : ExcelObject(std::move(s)), sheet_(std::move(sheet)), row_(row) {}
    static const MemberTable<HPageBreak>& members();
    Workbook* owningWorkbook() { return sheet_->book; }

private:
    std::shared_ptr<Worksheet> sheet_;
    int row_;
};

const MemberTable<HPageBreak>& HPageBreak::members() {
    static const auto table = MemberTable<HPageBreak>(QStringLiteral("HPageBreak"))
        // The first cell below the break.
        .prop(QStringLiteral("Location"), [](HPageBreak& b, const Args&) { return b.sheet_->range(Area::cell(b.row_, 1)); })
        .prop(QStringLiteral("Type"), [](HPageBreak&, const Args&) { return Variant(xl::PageBreakManual); })
        .prop(QStringLiteral("Extent"), [](HPageBreak&, const Args&) { return Variant(1); })  // xlPageBreakFull
        .change(QStringLiteral("Delete"), [](HPageBreak& b, const Args&) {
            if (!b.sheet_->pageBreaks.erase(b.row_)) refuse();
            return Variant();
        })
        .prop(QStringLiteral("Parent"), [](HPageBreak& b, const Args&) { return b.sheet_->self(); });
    return table;
}

class HPageBreaks : public ExcelObject<HPageBreaks> {
public:
    HPageBreaks(SessionPtr s, std::shared_ptr<Worksheet> sheet) : ExcelObject(std::move(s)), sheet_(std::move(sheet)) {}
    static const MemberTable<HPageBreaks>& members();
    Workbook* owningWorkbook() { return sheet_->book; }

private:
    std::shared_ptr<Worksheet> sheet_;
};

const MemberTable<HPageBreaks>& HPageBreaks::members() {
    static const auto table = MemberTable<HPageBreaks>(QStringLiteral("HPageBreaks"))
        .prop(QStringLiteral("Count"), [](HPageBreaks& p, const Args&) { return Variant(int(p.sheet_->pageBreaks.size())); })
        .method(QStringLiteral("Item"), [](HPageBreaks& p, const Args& a) {
            const Variant key = a.at(0, QStringLiteral("Index"));
            if (key.isString()) vb::raise(vb::kTypeMismatch);
            const auto& rows = p.sheet_->pageBreaks;
            return automation::lookupItem(
                key, int(rows.size()),
                [&](int i) { return automation::make<HPageBreak>(p.session(), p.sheet_, *std::next(rows.begin(), i - 1)); },
                [](int) { return QString(); });
        })
        .defaultMember(QStringLiteral("Item"))
        // Add(Before): a break above the row of a cell of this sheet.
        .change(QStringLiteral("Add"), [](HPageBreaks& p, const Args& a) {
            auto* before = automation::as<Range>(a.at(0, QStringLiteral("Before")));
            if (!before) vb::raise(vb::kTypeMismatch);
            if (before->sheet != p.sheet_) refuseBreak();
            addBreak(*p.sheet_, before->area.row1);
            return automation::make<HPageBreak>(p.session(), p.sheet_, before->area.row1);
        })
        .prop(QStringLiteral("Parent"), [](HPageBreaks& p, const Args&) { return p.sheet_->self(); });
    return table;
}

}  // namespace

void addPageBreakMembers(MemberTable<Range>& t) {
    // PageBreak of a row: manual when a break lies above it.
    t.prop(QStringLiteral("PageBreak"),
           [](Range& r, const Args&) {
               return Variant(r.sheet->pageBreaks.count(r.area.row1) ? xl::PageBreakManual : xl::None);
           },
           [](Range& r, const Args&, const Variant& v) {
               const int type = vb::toLong(v);
               if (type == xl::PageBreakManual) {
                   addBreak(*r.sheet, r.area.row1);
               } else if (type == xl::None || type == xl::PageBreakAutomatic) {
                   r.sheet->pageBreaks.erase(r.area.row1);
               } else {
                   refuseBreak();
               }
           });
}

void addPageBreakSheetMembers(MemberTable<Worksheet>& t) {
    t.prop(QStringLiteral("HPageBreaks"), [](Worksheet& s, const Args& a) {
        return itemOrAll(automation::make<HPageBreaks>(s.session(), s.shared()), a);
    });
    t.change(QStringLiteral("ResetAllPageBreaks"), [](Worksheet& s, const Args&) {
        s.pageBreaks.clear();
        return Variant();
    });
}

QJsonArray pageBreaksJson(const Worksheet& sheet) {
    QJsonArray rows;
    for (int r : sheet.pageBreaks) rows.append(r);
    return rows;
}

void readPageBreaks(Worksheet& sheet, const QJsonArray& rows) {
    sheet.pageBreaks.clear();
    for (const QJsonValue& v : rows) {
        const int r = v.toInt();
        if (r <= 1 || r > kMaxRows) refuse(QStringLiteral("Los saltos de página de una hoja del libro no son válidos."));
        sheet.pageBreaks.insert(r);
    }
}

void pageBreakFromText(Worksheet& sheet, const QStringList& w) {
    bool number = false;
    int row = w.value(1).toInt(&number);
    if (!number) {
        const auto ref = parseReference(w.value(1));
        if (!ref || !ref->sheet.isEmpty()) refuse(QStringLiteral("pagebreak ROW"));
        row = ref->area.row1;
    }
    addBreak(sheet, row);
}

}  // namespace excel
