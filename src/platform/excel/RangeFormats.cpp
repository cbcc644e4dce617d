// Range members of formats and merging.
#include "platform/excel/RangeMembers.h"

#include "platform/excel/Application.h"
#include "platform/excel/CellText.h"
#include "platform/excel/Format.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

namespace excel {

using automation::MemberTable;

// Registers the format and merging members of Range. The helper lambdas below hold t by reference
// and are called at once, so they add their entries only while this function runs. Getters read
// through Range::aggregate, so a range whose cells differ reads Null. Setters write through
// updateFormat, which changes every cell of the range.
void addFormatMembers(MemberTable<Range>& t) {
    // ---- formats -------------------------------------------------------
    // A text the application does not take as a format (an unclosed bracket
    // or quote, more than four sections) is refused and changes nothing.
    auto numberFormat = [&t](const char* name) {
        // The name is copied into the setter so that its refusal names whichever of the two
        // properties was set. Both properties read and write the same numberFormat field.
        const QString member = QString::fromLatin1(name);
        t.prop(member, [](Range& r, const Args&) { return r.aggregate([](const CellFormat& f) { return Variant(f.numberFormat); }); },
               [member](Range& r, const Args&, const Variant& v) {
                   const QString s = vb::toText(v);
                   // The check comes before updateFormat, so an invalid text leaves every cell as
                   // it was.
                   if (!isValidNumberFormat(s)) refuse(QStringLiteral("No se puede establecer la propiedad %1 de la clase Range.").arg(member));
                   r.updateFormat([&](CellFormat& f) { f.numberFormat = s; });
               });
    };
    numberFormat("NumberFormat");
    numberFormat("NumberFormatLocal");
    t.prop(QStringLiteral("Style"),
           [](Range& r, const Args&) {
               Variant name = r.aggregate([](const CellFormat& f) { return Variant(f.style); });
               // Cells with different styles read Null, which is returned as it is rather than as
               // a Style object.
               if (name.isNull()) return name;
               return automation::make<Style>(r.session(), name.string());
           },
           [](Range& r, const Args&, const Variant& v) {
               // A Style object is taken by its Name; any other value is converted to text.
               const QString name = v.isObject() ? vb::toText(v.get(QStringLiteral("Name"))) : vb::toText(v);
               const QString format = styleNumberFormat(name);
               // A null format marks a name that styleNumberFormat does not know, and the refusal
               // comes before any cell changes.
               if (format.isNull()) refuse(QStringLiteral("No se puede establecer la propiedad Style de la clase Range."));
               // Setting a style also overwrites each cell's number format with the style's own,
               // and stores the name in its canonical form.
               r.updateFormat([&](CellFormat& f) {
                   f.style = styleCanonicalName(name);
                   f.numberFormat = format;
               });
           });
    // A pointer to member lets one getter and setter pair serve each int field. The value is
    // converted once, before any cell is written; boolFormat below works the same way for bool
    // fields.
    auto intFormat = [&t](const char* name, int CellFormat::*field) {
        t.prop(QString::fromLatin1(name), [field](Range& r, const Args&) { return r.aggregate([field](const CellFormat& f) { return Variant(f.*field); }); },
               [field](Range& r, const Args&, const Variant& v) { const int x = vb::toLong(v); r.updateFormat([&](CellFormat& f) { f.*field = x; }); });
    };
    intFormat("HorizontalAlignment", &CellFormat::horizontalAlignment);
    intFormat("VerticalAlignment", &CellFormat::verticalAlignment);
    intFormat("IndentLevel", &CellFormat::indentLevel);
    auto boolFormat = [&t](const char* name, bool CellFormat::*field) {
        t.prop(QString::fromLatin1(name), [field](Range& r, const Args&) { return r.aggregate([field](const CellFormat& f) { return Variant(f.*field); }); },
               [field](Range& r, const Args&, const Variant& v) { const bool x = vb::toBool(v); r.updateFormat([&](CellFormat& f) { f.*field = x; }); });
    };
    boolFormat("WrapText", &CellFormat::wrapText);
    boolFormat("Locked", &CellFormat::locked);
    boolFormat("FormulaHidden", &CellFormat::formulaHidden);
    // Font and Interior are built on this range object itself, through shared_from_this.
    t.prop(QStringLiteral("Font"), [](Range& r, const Args&) { return automation::make<Font>(r.session(), r.shared_from_this()); });
    t.method(QStringLiteral("Characters"), [](Range& r, const Args& a) {
        const int start = longArg(a, 0, QStringLiteral("Start"), 1);
        const int length = longArg(a, 1, QStringLiteral("Length"));
        // Start counts from 1; a start below 1 or a negative length is refused.
        if (start < 1 || length < 0) refuse();
        // Only the range's top-left cell carries the characters.
        return automation::make<Characters>(r.session(), r.make(Area::cell(r.area.row1, r.area.col1)).object(), start, length);
    });
    t.prop(QStringLiteral("Interior"), [](Range& r, const Args&) { return automation::make<Interior>(r.session(), r.shared_from_this()); });
    t.method(QStringLiteral("Borders"), [](Range& r, const Args& a) {
        return itemOrAll(automation::make<Borders>(r.session(), r.shared_from_this()), a);
    });
    // ---- merging -------------------------------------------------------
    t.prop(QStringLiteral("MergeCells"),
           [](Range& r, const Args&) {
               // cellsAggregate passes row 0 for the empty cells of whole rows or columns, and row
               // && makes those read False without a lookup. So the range reads True when every
               // cell lies in a merge, False when none does, and Null when they are mixed.
               return cellsAggregate(r, [&](int row, int col) { return Variant(row && r.sheet->mergeAreaOf(row, col).has_value()); });
           },
           [](Range& r, const Args&, const Variant& v) {
               // Both False and True first go through the range's own UnMerge, so putting True
               // replaces any merge that touches the range.
               r.self().call(QStringLiteral("UnMerge"));  // any put first unmerges
               if (vb::toBool(v)) r.self().call(QStringLiteral("Merge"));
           });
    t.change(QStringLiteral("Merge"), [](Range& r, const Args&) {
        checkFormatsWritable(*r.sheet);
        auto& m = r.sheet->merges;
        // Every merge that touches the range is dropped, even one lying partly outside it. With
        // A1:B2 merged, Merge on B2:C3 drops A1:B2 and adds B2:C3; a single cell adds no merge.
        m.erase(std::remove_if(m.begin(), m.end(), [&](const Area& a) { return a.intersected(r.area).has_value(); }), m.end());
        if (r.area.count() > 1) m.push_back(r.area);
        return Variant();
    });
    t.change(QStringLiteral("UnMerge"), [](Range& r, const Args&) {
        auto& m = r.sheet->merges;
        // Whole merges are removed: unmerging B1 of a merged A1:C1 unmerges all of A1:C1.
        m.erase(std::remove_if(m.begin(), m.end(), [&](const Area& a) { return a.intersected(r.area).has_value(); }), m.end());
        return Variant();
    });
    t.prop(QStringLiteral("MergeArea"), [](Range& r, const Args&) {
        // Only the top-left cell decides; a cell outside any merge gives itself.
        auto m = r.sheet->mergeAreaOf(r.area.row1, r.area.col1);
        return r.make(m ? *m : Area::cell(r.area.row1, r.area.col1));
    });
}

}  // namespace excel
