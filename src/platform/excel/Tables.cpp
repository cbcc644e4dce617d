/*
 * Keeps each worksheet's tables as TableData entries in sheet.tables and exposes them as
 * ListObjects and ListObject automation objects. A ListObject holds only its sheet and the table's
 * name, and each member finds the entry again through data(), so a rename must update both the
 * entry and name_. addTable checks the area and name, appends the entry and fills blank headers.
 * resolveStructuredReference turns "Table[item]" text into a cell reference, and tablesJson and
 * readTables write and read the same keys with the document.
 */
#include "platform/excel/Tables.h"

#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QJsonObject>

namespace excel {

using automation::MemberTable;

// Narrows the area by the header row at the top and the totals row at the bottom when shown: rows
// 3..10 with both give rows 4..9, while a header-only table on row 3 gives row1 4 > row2 3 and so
// no body.
std::optional<Area> TableData::dataBody() const {
    Area a = area;
    if (showHeaders) ++a.row1;
    if (showTotals) --a.row2;
    if (a.row1 > a.row2) return std::nullopt;
    return a;
}

TableData* tableAt(Worksheet& sheet, int row, int col) {
    for (auto& t : sheet.tables)
        if (t.area.contains(row, col)) return &t;
    return nullptr;
}

// Visits worksheets in workbook order, skipping chart sheets; names compare case-insensitively,
// and where is written only on a match.
TableData* tableNamed(Workbook& book, const QString& name, Worksheet** where) {
    for (SheetBase* s : book.sheets()) {
        if (s->isChart()) continue;
        auto* ws = static_cast<Worksheet*>(s);
        for (auto& t : ws->tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
                if (where) *where = ws;
                return &t;
            }
    }
    return nullptr;
}

TableData& addTable(Worksheet& sheet, const Area& area, const QString& name) {
    if (area.rows() < 1 || area.wholeColumns() || area.wholeRows()) refuse();
    // Intersection with any table already on this sheet is refused before anything changes.
    for (const auto& t : sheet.tables)
        if (t.area.intersected(area)) refuse(QStringLiteral("Una tabla no puede superponerse a otra tabla."));
    QString n = name;
    // Without a name, the lowest "TablaN" unused anywhere in the workbook is taken: with Tabla1
    // and Tabla2 on any sheets, the loop stops at Tabla3.
    if (n.isEmpty()) {
        for (int i = 1;; ++i) {
            n = QStringLiteral("Tabla%1").arg(i);
            if (!sheet.book || !tableNamed(*sheet.book, n)) break;
        }
    } else if (sheet.book && (tableNamed(*sheet.book, n) || sheet.book->names.count(n.toUpper()))) {
        // A given name is also refused when the workbook's names map holds its upper-cased form.
        refuse(QStringLiteral("El nombre de la tabla ya existe."));
    }
    TableData t;
    t.name = n;
    t.area = area;
    // The returned reference points into the vector, so it stays valid only until sheet.tables
    // next reallocates.
    sheet.tables.push_back(t);
    // Empty header cells get the names "Columna1", "Columna2" …
    for (int c = area.col1; c <= area.col2; ++c) {
        const Cell* cell = sheet.cell(area.row1, c);
        // Blank headers are numbered by position within the table: in a table starting at column
        // 3, a blank in column 5 becomes "Columna3".
        if (!cell || cell->isBlank()) sheet.cells.at(area.row1, c).constant = Variant(QStringLiteral("Columna%1").arg(c - area.col1 + 1));
    }
    if (sheet.book) sheet.book->saved = false;
    return sheet.tables.back();
}

// Splits at the first '[': no name before it, or no closing ']' at the end, means no structured
// reference. One inner pair of brackets is peeled, so "Tabla1[[Precio]]" equals "Tabla1[Precio]".
// Special items match in Spanish or English, case-insensitively.
std::optional<Reference> resolveStructuredReference(Workbook& book, const QString& text) {
    const int open = text.indexOf(u'[');
    if (open <= 0 || !text.endsWith(u']')) return std::nullopt;
    Worksheet* ws = nullptr;
    TableData* t = tableNamed(book, text.left(open), &ws);
    if (!t) return std::nullopt;
    QString inner = text.mid(open + 1, text.size() - open - 2).trimmed();
    if (inner.startsWith(u'[') && inner.endsWith(u']')) inner = inner.mid(1, inner.size() - 2);
    Reference ref;
    ref.sheet = ws->name;
    const QString key = inner.toLower();
    // An empty item or #Datos/#Data is the data body; a table without data rows gives no reference
    // rather than an empty area.
    if (key.isEmpty() || key == QLatin1String("#datos") || key == QLatin1String("#data")) {
        auto body = t->dataBody();
        if (!body) return std::nullopt;
        ref.area = *body;
        return ref;
    }
    if (key == QLatin1String("#todo") || key == QLatin1String("#all")) {
        ref.area = t->area;
        return ref;
    }
    if (key == QLatin1String("#encabezados") || key == QLatin1String("#headers")) {
        ref.area = {t->area.row1, t->area.col1, t->area.row1, t->area.col2};
        return ref;
    }
    // Otherwise the item names a column by its header's text, with error values read as empty; the
    // first match wins. For a header in column 4 of a table on rows 2..10 with headers only, the
    // result is rows 3..10 of column 4.
    for (int c = t->area.col1; c <= t->area.col2; ++c) {
        const Variant header = ws->value(t->area.row1, c);
        if (vb::toText(header.isError() ? Variant() : header).compare(inner, Qt::CaseInsensitive) == 0) {
            auto body = t->dataBody();
            if (!body) return std::nullopt;
            ref.area = {body->row1, c, body->row2, c};
            return ref;
        }
    }
    return std::nullopt;
}

// Looks the entry up by name on each call, so the object stays usable when other tables are added
// or removed and entries move in the vector.
TableData& ListObject::data() const {
    for (auto& t : sheet_->tables)
        if (t.name.compare(name_, Qt::CaseInsensitive) == 0) return t;
    vb::raise(424, QStringLiteral("Se requiere un objeto"));
}

Workbook* ListObjects::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<ListObjects>& ListObjects::members() {
    static const auto table = MemberTable<ListObjects>(QStringLiteral("ListObjects"))
        .prop(QStringLiteral("Count"), [](ListObjects& l, const Args&) { return Variant(int(l.sheet_->tables.size())); })
        .method(QStringLiteral("Item"), [](ListObjects& l, const Args& a) {
            auto& tables = l.sheet_->tables;
            // lookupItem gets the count, a maker from a 1-based index to a fresh ListObject keyed
            // by name, and each index's name.
            return automation::lookupItem(
                a.at(0), int(tables.size()),
                [&](int i) { return automation::make<ListObject>(l.session(), l.sheet_, tables[i - 1].name); },
                [&](int i) { return tables[i - 1].name; });
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](ListObjects& l, const Args& a) {
            // Add(SourceType 1 = range, Source, LinkSource, XlListObjectHasHeaders, Destination, TableStyleName)
            Area area;
            // A Range Source gives the area; otherwise the current selection is used. The name is
            // always generated.
            if (auto* r = automation::as<Range>(a.at(1, QStringLiteral("Source")))) area = r->area;
            else area = l.sheet_->selection;
            TableData& t = addTable(*l.sheet_, area);
            t.style = textArg(a, 5, QStringLiteral("TableStyleName"), t.style);
            return automation::make<ListObject>(l.session(), l.sheet_, t.name);
        });
    return table;
}

Workbook* ListObject::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<ListObject>& ListObject::members() {
    static const MemberTable<ListObject> table = [] {
        MemberTable<ListObject> t(QStringLiteral("ListObject"));
        t.prop(QStringLiteral("Name"), [](ListObject& l, const Args&) { return Variant(l.data().name); },
               [](ListObject& l, const Args&, const Variant& v) {
                   // A rename to the table's own name in another case passes, because tableNamed
                   // then finds d itself; name_ follows so data() still finds the entry.
                   const QString n = vb::toText(v);
                   TableData& d = l.data();
                   if (n.isEmpty() || n.contains(u' ')) refuse(QStringLiteral("El nombre de la tabla no es válido."));
                   if (l.sheet_->book) {
                       TableData* other = tableNamed(*l.sheet_->book, n);
                       if (other && other != &d) refuse(QStringLiteral("El nombre de la tabla ya existe."));
                   }
                   d.name = n;
                   l.name_ = n;
               });
        t.prop(QStringLiteral("DisplayName"), [](ListObject& l, const Args&) { return Variant(l.data().name); });
        t.prop(QStringLiteral("TableStyle"), [](ListObject& l, const Args&) { return Variant(l.data().style); },
               [](ListObject& l, const Args&, const Variant& v) {
                   l.data().style = v.isObject() ? vb::toText(v.get(QStringLiteral("Name"))) : vb::toText(v);
               });
        // Binds one Boolean TableData member through a member pointer, so the four style options
        // share one getter and setter.
        auto flag = [&t](const char* name, bool TableData::*field) {
            t.prop(QString::fromLatin1(name), [field](ListObject& l, const Args&) { return Variant(l.data().*field); },
                   [field](ListObject& l, const Args&, const Variant& v) {
                       l.data().*field = vb::toBool(v);
                   });
        };
        flag("ShowTableStyleRowStripes", &TableData::rowStripes);
        flag("ShowTableStyleColumnStripes", &TableData::columnStripes);
        flag("ShowTableStyleFirstColumn", &TableData::firstColumn);
        flag("ShowTableStyleLastColumn", &TableData::lastColumn);
        t.prop(QStringLiteral("ShowTotals"), [](ListObject& l, const Args&) { return Variant(l.data().showTotals); },
               [](ListObject& l, const Args&, const Variant& v) {
                   TableData& d = l.data();
                   const bool on = vb::toBool(v);
                   // Setting the current value returns at once, so the area never grows or shrinks
                   // twice.
                   if (on == d.showTotals) return;
                   // The totals row is the row below the data.
                   if (on && d.area.row2 >= kMaxRows) refuse();
                   // On grows the area one row down, e.g. rows 2..10 become 2..11, and writes
                   // "Total" in its first cell; off shrinks it by one row and leaves that row's
                   // cells as they are.
                   d.area.row2 += on ? 1 : -1;
                   d.showTotals = on;
                   if (on) l.sheet_->cells.at(d.area.row2, d.area.col1).constant = Variant(QStringLiteral("Total"));
               });
        t.prop(QStringLiteral("ShowHeaders"), [](ListObject& l, const Args&) { return Variant(l.data().showHeaders); });
        t.prop(QStringLiteral("Range"), [](ListObject& l, const Args&) { return l.sheet_->range(l.data().area); });
        t.prop(QStringLiteral("DataBodyRange"), [](ListObject& l, const Args&) {
            auto body = l.data().dataBody();
            return body ? l.sheet_->range(*body) : Variant::nothing();
        });
        t.prop(QStringLiteral("HeaderRowRange"), [](ListObject& l, const Args&) {
            const Area& a = l.data().area;
            return l.sheet_->range({a.row1, a.col1, a.row1, a.col2});
        });
        t.prop(QStringLiteral("TotalsRowRange"), [](ListObject& l, const Args&) {
            const TableData& d = l.data();
            return d.showTotals ? l.sheet_->range({d.area.row2, d.area.col1, d.area.row2, d.area.col2}) : Variant::nothing();
        });
        // The area is copied first because d refers into the vector being erased; the entry is
        // removed by identity, then every cell of the old area loses its value and formula.
        t.change(QStringLiteral("Delete"), [](ListObject& l, const Args&) {
            TableData& d = l.data();
            const Area a = d.area;
            auto& v = l.sheet_->tables;
            v.erase(std::remove_if(v.begin(), v.end(), [&](const TableData& x) { return &x == &d; }), v.end());
            l.sheet_->cells.forEachInMutable(a, [](int, int, Cell& c) { c.constant = Variant(); c.formula.clear(); });
            l.sheet_->cells.compact();
            return Variant();
        });
        // Removes only the entry; the cells keep their contents.
        t.change(QStringLiteral("Unlist"), [](ListObject& l, const Args&) {
            TableData& d = l.data();
            auto& v = l.sheet_->tables;
            v.erase(std::remove_if(v.begin(), v.end(), [&](const TableData& x) { return &x == &d; }), v.end());
            return Variant();
        });
        t.prop(QStringLiteral("Parent"), [](ListObject& l, const Args&) { return l.sheet_->self(); });
        return t;
    }();
    return table;
}

QJsonArray tablesJson(const Worksheet& sheet) {
    QJsonArray out;
    for (const auto& t : sheet.tables)
        out.append(QJsonObject{{QStringLiteral("name"), t.name},
                               {QStringLiteral("range"), areaAddress(t.area, false, false)},
                               {QStringLiteral("style"), t.style},
                               {QStringLiteral("showHeaders"), t.showHeaders},
                               {QStringLiteral("showTotals"), t.showTotals},
                               {QStringLiteral("rowStripes"), t.rowStripes},
                               {QStringLiteral("columnStripes"), t.columnStripes},
                               {QStringLiteral("firstColumn"), t.firstColumn},
                               {QStringLiteral("lastColumn"), t.lastColumn}});
    return out;
}

// Each entry needs a parseable range and a non-empty name or loading stops; absent options take a
// new TableData's defaults. Entries are appended to the sheet's existing ones.
void readTables(Worksheet& sheet, const QJsonArray& array) {
    for (const QJsonValue& v : array) {
        const QJsonObject o = v.toObject();
        auto ref = parseReference(o.value(QStringLiteral("range")).toString());
        const QString name = o.value(QStringLiteral("name")).toString();
        if (!ref || name.isEmpty()) refuse(QStringLiteral("El archivo tiene una tabla dañada."));
        TableData t;
        t.name = name;
        t.area = ref->area;
        t.style = o.value(QStringLiteral("style")).toString(t.style);
        t.showHeaders = o.value(QStringLiteral("showHeaders")).toBool(true);
        t.showTotals = o.value(QStringLiteral("showTotals")).toBool(false);
        t.rowStripes = o.value(QStringLiteral("rowStripes")).toBool(true);
        t.columnStripes = o.value(QStringLiteral("columnStripes")).toBool(false);
        t.firstColumn = o.value(QStringLiteral("firstColumn")).toBool(false);
        t.lastColumn = o.value(QStringLiteral("lastColumn")).toBool(false);
        sheet.tables.push_back(t);
    }
}

}  // namespace excel
