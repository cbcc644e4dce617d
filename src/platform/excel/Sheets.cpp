#include "platform/excel/Sheets.h"

#include "platform/excel/Application.h"
#include "platform/excel/FormulaReferences.h"
#include "platform/excel/Calculation.h"
#include "platform/excel/PageBreaks.h"
#include "platform/excel/Panes.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeMembers.h"
#include "platform/excel/SheetCopy.h"
#include "platform/excel/Window.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace excel {

using automation::MemberTable;

void refuse(const QString& description) {
    vb::raise(vb::kApplicationDefined,
              description.isEmpty() ? QStringLiteral("Error definido por la aplicación o el objeto.") : description);
}

int SheetBase::index() const {
    if (!book) return 0;
    const auto list = book->sheets();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return int(i) + 1;
    return 0;
}

long paletteColor(int index) {
    // The standard 56-colour palette, as BGR longs.
    static const long palette[56] = {
        0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x000080, 0x008000,
        0x800000, 0x008080, 0x800080, 0x808000, 0xC0C0C0, 0x808080, 0xFF9999, 0x663399, 0xCCFFFF, 0xFFFFCC,
        0x660066, 0x8080FF, 0xCC6600, 0xFFCCCC, 0x800000, 0xFF00FF, 0x00FFFF, 0xFFFF00, 0x800080, 0x000080,
        0x808000, 0xFF0000, 0xFFCC00, 0xFFFFCC, 0xCCFFCC, 0x99FFFF, 0xFFCC99, 0xCC99FF, 0xFF99CC, 0x99CCFF,
        0xFF6633, 0xCCCC33, 0x00CC99, 0x00CCFF, 0x0099FF, 0x0066FF, 0x996666, 0x969696, 0x663300, 0x669933,
        0x003300, 0x003333, 0x003399, 0x663399, 0x993333, 0x333333};
    if (index < 1 || index > 56) return -1;
    return palette[index - 1];
}

int nearestPaletteIndex(long color) {
    auto channel = [](long c, int shift) { return int((c >> shift) & 0xFF); };
    int best = 1;
    long bestDistance = -1;
    for (int i = 1; i <= 56; ++i) {
        const long p = paletteColor(i);
        long d = 0;
        for (int shift : {0, 8, 16}) {
            const long x = channel(p, shift) - channel(color, shift);
            d += x * x;
        }
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

SheetBase* lookupSheet(const std::vector<SheetBase*>& list, const Variant& key) {
    SheetBase* found = nullptr;
    automation::lookupItem(
        key, int(list.size()),
        [&](int i) {
            found = list[i - 1];
            return Variant();
        },
        [&](int i) { return list[i - 1]->name; });
    return found;
}

// ---------------------------------------------------------------------------
// Worksheet cells

Variant Worksheet::value(int r, int c) {
    const Cell* cell = cells.find(r, c);
    if (!cell) return Variant();
    if (!cell->hasFormula()) return cell->constant;
    return calculation::formulaValue(*this, r, c);
}

void Worksheet::setValue(int r, int c, const Variant& v) {
    if (v.isObject()) vb::raise(vb::kTypeMismatch);
    // A cell holds one value; Range.Value spreads an array over its cells.
    if (v.isArray()) vb::raise(vb::kTypeMismatch, QStringLiteral("Una celda guarda un solo valor, no una matriz."));
    if (v.isString() && v.string().size() > 1 && v.string().startsWith(u'=')) {
        setFormula(r, c, v.string(), FormulaStyle::A1English);
        return;
    }
    Cell& cell = cells.at(r, c);
    cell.formula.clear();
    cell.charFonts.clear();  // new text has the cell's font throughout
    if (v.isEmpty() || v.isNull() || (v.isString() && v.string().isEmpty())) {
        cell.constant = Variant();
    } else if (v.isString()) {
        const QString& s = v.string();
        auto n = (s.trimmed() == s && !s.startsWith(QLatin1String("&"))) ? vb::parseNumber(s) : std::nullopt;
        if (n) cell.constant = Variant(*n);
        else if (auto code = errorCodeOf(s)) cell.constant = Variant::error(*code);
        else cell.constant = v;
    } else if (v.isBoolean() || v.isError() || v.type() == vb::VarType::Date) {
        cell.constant = v;
    } else if (v.isNumeric()) {
        cell.constant = Variant(v.number());
    } else {
        cell.constant = Variant(vb::toText(v));
    }
    if (book) book->saved = false;
}

void Worksheet::setFormula(int r, int c, const QString& text, FormulaStyle style) {
    if (!text.startsWith(u'=') || text.size() < 2) {
        // A formula property given a constant writes the constant.
        Cell& cell = cells.at(r, c);
        cell.formula.clear();
        cell.constant = Variant();
        if (!text.isEmpty()) setValue(r, c, Variant(text));
        return;
    }
    putFormula(r, c, normaliseFormula(text, style, r, c));
}

void Worksheet::putFormula(int r, int c, const QString& english) {
    Cell& cell = cells.at(r, c);
    cell.formula = english;
    cell.charFonts.clear();
    cell.constant = Variant();
    if (book) book->saved = false;
}

const CellFormat& Worksheet::format(int r, int c) const {
    static const CellFormat defaults;
    const Cell* cell = cells.find(r, c);
    return cell ? cell->format : defaults;
}

RowInfo Worksheet::rowInfo(int r) const {
    auto it = rows.find(r);
    if (it != rows.end()) return it->second;
    RowInfo info;
    info.height = standardHeight;
    return info;
}

ColumnInfo Worksheet::columnInfo(int c) const {
    auto it = columns.find(c);
    if (it != columns.end()) return it->second;
    ColumnInfo info;
    info.width = standardWidth;
    return info;
}

std::optional<Area> Worksheet::mergeAreaOf(int r, int c) const {
    for (const Area& a : merges)
        if (a.contains(r, c)) return a;
    return std::nullopt;
}

Area Worksheet::usedArea() const {
    bool any = false;
    Area a = Area::cell(1, 1);
    static const CellFormat defaults;
    for (const auto& [k, cell] : cells.all()) {
        if (cell.isBlank() && cell.format == defaults) continue;
        const int r = CellStore::rowOf(k), c = CellStore::colOf(k);
        if (!any) {
            a = Area::cell(r, c);
            any = true;
        } else {
            a = a.united(Area::cell(r, c));
        }
    }
    return a;
}

void Worksheet::select(const Area& area, int r, int c) {
    selection = area;
    activeRow = r;
    activeCol = c;
    selectedObject = Variant();
    // Scroll the window when the active cell is out of view (Panes.h).
    int rowsShown = 30, colsShown = 15;
    if (book && book->window) {
        rowsShown = book->window->visibleRows;
        colsShown = book->window->visibleColumns;
    }
    scrollIntoView(view, r, c, rowsShown, colsShown);
}

QString Worksheet::cellFormula(int row, int col) const {
    const Cell* c = cells.find(row, col);
    return c ? c->formula : QString();
}

void Worksheet::forEachValue(const Area& area, const std::function<void(int, int, const Variant&)>& fn) {
    // The cells are kept from the one walk (reading values changes no cell),
    // so that each is found once however many the sheet holds; an area of
    // few columns and many rows (whole columns) is walked through its
    // columns alone.
    struct Stored {
        int row, col;
        const Cell* cell;
    };
    std::vector<Stored> stored;
    std::vector<std::pair<int, int>> formulas;
    auto keep = [&](int r, int c, const Cell& cell) {
        if (cell.isBlank()) return;
        stored.push_back({r, c, &cell});
        if (cell.hasFormula()) formulas.emplace_back(r, c);
    };
    constexpr int kFewColumns = 4, kManyRows = 4096;
    if (area.columns() <= kFewColumns && area.rows() >= kManyRows) cells.forEachInColumns(area, keep);
    else cells.forEachIn(area, keep);
    // Inside a computation, the formulas of the area are computed before
    // any of its values is handed on.
    if (!formulas.empty()) calculation::requireComputed(*this, formulas);
    for (const Stored& s : stored) {
        if (!s.cell->hasFormula()) fn(s.row, s.col, s.cell->constant);
        else fn(s.row, s.col, calculation::formulaValue(*this, s.row, s.col));
    }
}

FormulaSheet* Worksheet::sheetNamed(const QString& name) {
    if (!book) return nullptr;
    SheetBase* s = book->sheetNamed(name);
    return s && !s->isChart() ? static_cast<Worksheet*>(s) : nullptr;
}

std::vector<FormulaSheet*> Worksheet::sheetSpan(const QString& first, const QString& last) {
    if (!book) return {};
    const auto list = book->sheets();
    const auto from = std::find(list.begin(), list.end(), book->sheetNamed(first));
    const auto to = std::find(list.begin(), list.end(), book->sheetNamed(last));
    if (from == list.end() || to == list.end()) return {};
    std::vector<FormulaSheet*> out;
    // Chart sheets inside the span hold no cells.
    for (auto it = std::min(from, to); it <= std::max(from, to); ++it)
        if (!(*it)->isChart()) out.push_back(static_cast<Worksheet*>(*it));
    return out;
}

std::optional<Reference> Worksheet::definedName(const QString& name) {
    QString text = definedNameFormula(name);
    if (text.startsWith(u'=')) text = text.mid(1);
    if (text.isEmpty()) return std::nullopt;
    return parseReference(text);
}

QString Worksheet::definedNameFormula(const QString& name) {
    if (!book) return {};
    auto it = book->names.find(name.toUpper());
    return it == book->names.end() ? QString() : it->second.second;
}

std::optional<Reference> Worksheet::structuredReference(const QString& text) {
    if (!book) return std::nullopt;
    return resolveStructuredReference(*book, text);
}

Variant Worksheet::range(const Area& area) {
    return automation::make<Range>(session_, shared(), area);
}

Area Worksheet::resolveRange(const Args& args) {
    auto one = [&](const Variant& v) -> Area {
        if (auto* r = automation::as<Range>(v)) {
            if (r->sheet.get() != this) refuse(QStringLiteral("Error en el método Range."));
            return r->area;
        }
        if (!v.isString()) vb::raise(vb::kTypeMismatch);
        const QString text = v.string().trimmed();
        if (auto ref = parseReference(text)) {
            if (!ref->sheet.isEmpty() && ref->sheet.compare(name, Qt::CaseInsensitive) != 0)
                refuse(QStringLiteral("Error en el método Range."));
            return ref->area;
        }
        if (auto ref = definedName(text)) {
            if (!ref->sheet.isEmpty() && ref->sheet.compare(name, Qt::CaseInsensitive) != 0)
                refuse(QStringLiteral("Error en el método Range."));
            return ref->area;
        }
        refuse(QStringLiteral("Error en el método Range."));
    };
    const auto& pos = args.positional();
    if (pos.empty() || pos.size() > 2) vb::raise(450);
    Area a = one(pos[0]);
    if (pos.size() == 2) a = a.united(one(pos[1]));
    return a;
}

// ---------------------------------------------------------------------------
// Members shared by worksheets and chart sheets

namespace {

void selectSheet(SheetBase& s, bool replace) {
    if (!s.book) refuse();
    if (!s.isVisible()) refuse(QStringLiteral("Error en el método Select de la clase Worksheet."));
    Application& app = *s.book->session()->app;
    app.activate(s.book);
    // Select(False) adds the sheet to the selected ones; the active sheet stays.
    if (replace || !s.book->activeSheet()) {
        s.book->setActiveSheet(&s);
    } else {
        auto& sel = s.book->selectedSheets;
        if (std::find(sel.begin(), sel.end(), &s) == sel.end()) sel.push_back(&s);
    }
    app.changed();
}

}  // namespace

void checkSheetName(const Workbook* book, const SheetBase* sheet, const QString& n) {
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/?*\\[\\]:]"));
    if (n.isEmpty() || n.size() > 31 || n.contains(forbidden))
        refuse(QStringLiteral("No se puede cambiar el nombre de una hoja por el de otra hoja."));
    if (book) {
        SheetBase* other = book->sheetNamed(n);
        if (other && other != sheet) refuse(QStringLiteral("No se puede cambiar el nombre de una hoja por el de otra hoja."));
    }
}

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The charts among drawing objects (group members too).
void renameSheetsInShapes(std::vector<ShapeData>& shapes, const std::function<QString(const QString&)>& rename) {
    for (ShapeData& shape : shapes) {
        if (shape.chart) renameSheetsInChart(*shape.chart, rename);
        renameSheetsInShapes(shape.children, rename);
    }
}

// A renamed sheet: every reference to it, and every span of sheets that
// ends on it, names it by its new name: in formulas and names, in the
// formulas of validation rules and conditional formats, and in the series
// of charts (on chart sheets and embedded in worksheets).
void followRenamedSheet(Workbook& book, const QString& old, const QString& name) {
    const std::function<QString(const QString&)> rename = [&](const QString& sheets) {
        QStringList ends = sheets.split(u':');
        for (QString& e : ends)
            if (sameName(e, old)) e = name;
        return ends.join(u':');
    };
    book.rewriteFormulas([&](const QString& f, Worksheet*, int, int) { return formulaWithSheets(f, rename); });
    for (SheetBase* s : book.sheets()) {
        if (s->isChart()) {
            renameSheetsInChart(*static_cast<Chart*>(s)->chart, rename);
            continue;
        }
        auto* ws = static_cast<Worksheet*>(s);
        for (ValidationEntry& e : ws->validation.entries) {
            e.rule.formula1 = ruleFormulaWithSheets(e.rule.formula1, rename);
            e.rule.formula2 = ruleFormulaWithSheets(e.rule.formula2, rename);
        }
        for (FormatConditionRule& r : ws->formatConditions.rules) {
            r.formula1 = ruleFormulaWithSheets(r.formula1, rename);
            r.formula2 = ruleFormulaWithSheets(r.formula2, rename);
        }
        renameSheetsInShapes(ws->drawing.shapes, rename);
    }
}

// A sheet about to be deleted: a span of sheets that ends on it ends on the
// next sheet inward instead (a span of that sheet alone is left to read
// #REF!). References to the sheet itself read #REF! once it is gone.
void shrinkSpansFrom(Workbook& book, const SheetBase& deleted) {
    const auto list = book.sheets();
    auto position = [&](const QString& name) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (sameName(list[i]->name, name)) return static_cast<int>(i);
        return -1;
    };
    const auto shrink = [&](const QString& sheets) {
        const int colon = sheets.indexOf(u':');
        if (colon < 0) return sheets;
        const QString first = sheets.left(colon), last = sheets.mid(colon + 1);
        const int a = position(first), b = position(last);
        if (a < 0 || b < 0 || a == b) return sheets;
        const int step = b > a ? 1 : -1;
        if (sameName(first, deleted.name)) return list[static_cast<std::size_t>(a + step)]->name + u':' + last;
        if (sameName(last, deleted.name)) return first + u':' + list[static_cast<std::size_t>(b - step)]->name;
        return sheets;
    };
    book.rewriteFormulas([&](const QString& f, Worksheet*, int, int) { return formulaWithSheets(f, shrink); });
}

}  // namespace

template <class T>
void addSheetMembers(MemberTable<T>& t) {
    t.prop(QStringLiteral("Name"), [](T& s, const Args&) { return Variant(s.name); },
           [](T& s, const Args&, const Variant& v) {
               const QString n = vb::toText(v);
               checkSheetName(s.book, &s, n);
               const QString old = s.name;
               s.name = n;
               if (s.book && old != n) followRenamedSheet(*s.book, old, n);
           });
    t.prop(QStringLiteral("CodeName"), [](T& s, const Args&) { return Variant(s.name); });
    t.prop(QStringLiteral("Index"), [](T& s, const Args&) { return Variant(s.index()); });
    t.method(QStringLiteral("Select"), [](T& s, const Args& a) {
        selectSheet(s, boolArg(a, 0, QStringLiteral("Replace"), true));
        return Variant();
    });
    t.method(QStringLiteral("Activate"), [](T& s, const Args&) {
        selectSheet(s, true);
        return Variant();
    });
    t.prop(QStringLiteral("Visible"), [](T& s, const Args&) { return Variant(s.visible); },
           [](T& s, const Args&, const Variant& v) {
               int state;
               if (v.isBoolean()) state = v.boolValue() ? xl::SheetVisible : xl::SheetHidden;
               else state = vb::toLong(v);
               if (state != xl::SheetVisible && state != xl::SheetHidden && state != xl::SheetVeryHidden) {
                   state = state ? xl::SheetVisible : xl::SheetHidden;
               }
               if (!s.book) refuse();
               if (state != xl::SheetVisible && s.isVisible()) {
                   int visibleCount = 0;
                   for (SheetBase* o : s.book->sheets()) visibleCount += o->isVisible() ? 1 : 0;
                   if (visibleCount <= 1)
                       refuse(QStringLiteral("No se puede establecer la propiedad Visible de la clase Worksheet."));
               }
               s.visible = state;
               if (!s.isVisible() && s.book->activeSheet() == &s) {
                   // The next visible sheet (or the previous one) becomes active.
                   const auto list = s.book->sheets();
                   const int i = s.index() - 1;
                   SheetBase* next = nullptr;
                   for (int k = i + 1; k < int(list.size()) && !next; ++k)
                       if (list[k]->isVisible()) next = list[k];
                   for (int k = i - 1; k >= 0 && !next; --k)
                       if (list[k]->isVisible()) next = list[k];
                   s.book->setActiveSheet(next);
               }
               auto& sel = s.book->selectedSheets;
               if (!s.isVisible()) sel.erase(std::remove(sel.begin(), sel.end(), &s), sel.end());
           });
    t.prop(QStringLiteral("Tab"), [](T& s, const Args&) {
        return automation::make<Tab>(s.session(), s.shared_from_this(), static_cast<SheetBase*>(&s));
    });
    t.prop(QStringLiteral("PageSetup"), [](T& s, const Args&) {
        return automation::make<PageSetup>(s.session(), s.shared_from_this(), static_cast<SheetBase*>(&s));
    });
    addSheetCopyMembers(t);
    t.change(QStringLiteral("Delete"), [](T& s, const Args&) {
        if (!s.book) refuse();
        int visibleCount = 0;
        for (SheetBase* o : s.book->sheets()) visibleCount += o->isVisible() ? 1 : 0;
        if (s.isVisible() && visibleCount <= 1) refuse(QStringLiteral("Un libro debe contener al menos una hoja visible."));
        Workbook* book = s.book;
        shrinkSpansFrom(*book, s);
        book->removeSheet(&s);
        // The sheet has left its workbook, which the dispatch can no longer
        // reach through it: the workbook is marked here.
        markChanged(book);
        return Variant(true);
    });
    t.prop(QStringLiteral("Parent"), [](T& s, const Args&) { return s.book ? s.book->self() : Variant::nothing(); });
    t.prop(QStringLiteral("Application"), [](T& s, const Args&) { return s.app().self(); });
}

// ---------------------------------------------------------------------------
// Worksheet members

Workbook* Worksheet::owningWorkbook() {
    return book;
}

const MemberTable<Worksheet>& Worksheet::members() {
    static const MemberTable<Worksheet> table = [] {
        MemberTable<Worksheet> t(QStringLiteral("Worksheet"));
        addSheetMembers(t);
        t.prop(QStringLiteral("Type"), [](Worksheet&, const Args&) { return Variant(xl::Worksheet); });
        t.method(QStringLiteral("Range"), [](Worksheet& s, const Args& a) { return s.range(s.resolveRange(a)); });
        t.method(QStringLiteral("Cells"), [](Worksheet& s, const Args& a) {
            Variant all = s.range({1, 1, kMaxRows, kMaxColumns});
            if (a.empty()) return all;
            return all.get(QStringLiteral("Item"), a.at(0), a.has(1) ? a.at(1) : Variant());
        });
        t.method(QStringLiteral("Rows"), [](Worksheet& s, const Args& a) {
            return itemOrAll(s.range({1, 1, kMaxRows, kMaxColumns}).get(QStringLiteral("Rows")), a);
        });
        t.method(QStringLiteral("Columns"), [](Worksheet& s, const Args& a) {
            return itemOrAll(s.range({1, 1, kMaxRows, kMaxColumns}).get(QStringLiteral("Columns")), a);
        });
        t.method(QStringLiteral("ListObjects"), [](Worksheet& s, const Args& a) {
            return itemOrAll(automation::make<ListObjects>(s.session(), s.shared()), a);
        });
        // The paste marks the workbooks it writes into itself.
        t.method(QStringLiteral("Paste"), [](Worksheet& s, const Args& a) {
            pasteOnSheet(s, optionalArg(a, 0, QStringLiteral("Destination")));
            return Variant(true);
        });
        t.method(QStringLiteral("Comments"), [](Worksheet& s, const Args& a) {
            return itemOrAll(automation::make<Comments>(s.session(), s.shared()), a);
        });
        addProtectionMembers(t);
        addAutoFilterSheetMembers(t);
        addPageBreakSheetMembers(t);
        addShapeMembers(t);
        addHyperlinkMembers(t);
        addChartObjectMembers(t);
        addCircleMembers(t);
        t.prop(QStringLiteral("Sort"), [](Worksheet& s, const Args&) { return automation::make<SortObject>(s.session(), s.shared()); });
        t.prop(QStringLiteral("UsedRange"), [](Worksheet& s, const Args&) { return s.range(s.usedArea()); });
        t.prop(QStringLiteral("StandardHeight"), [](Worksheet& s, const Args&) { return Variant(s.standardHeight); });
        t.prop(QStringLiteral("StandardWidth"), [](Worksheet& s, const Args&) { return Variant(s.standardWidth); },
               [](Worksheet& s, const Args&, const Variant& v) {
                   s.standardWidth = vb::toDouble(v);
               });
        t.method(QStringLiteral("Calculate"), [](Worksheet&, const Args&) { return Variant(); });
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Chart sheet members (charts add their own)

Workbook* Chart::owningWorkbook() {
    return book;
}

const MemberTable<Chart>& Chart::members() {
    static const MemberTable<Chart> table = [] {
        MemberTable<Chart> t(QStringLiteral("Chart"));
        addSheetMembers(t);
        t.prop(QStringLiteral("Type"), [](Chart&, const Args&) { return Variant(xl::ChartSheet); });
        addChartMembers(t);
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Tab

Workbook* Tab::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<Tab>& Tab::members() {
    static const auto table = MemberTable<Tab>(QStringLiteral("Tab"))
        .prop(QStringLiteral("ColorIndex"), [](Tab& t, const Args&) { return Variant(t.sheet_->tabColorIndex); },
              [](Tab& t, const Args&, const Variant& v) {
                  const int i = vb::toLong(v);
                  if (i != xl::None && i != xl::Automatic && (i < 1 || i > 56)) refuse();
                  t.sheet_->tabColorIndex = i == xl::Automatic ? xl::None : i;
                  t.sheet_->tabColor = i > 0 ? paletteColor(i) : -1;
              })
        .prop(QStringLiteral("Color"),
              [](Tab& t, const Args&) { return t.sheet_->tabColor < 0 ? Variant(false) : Variant(int(t.sheet_->tabColor)); },
              [](Tab& t, const Args&, const Variant& v) {
                  const long c = vb::toLong(v);
                  if (c > 16777215) refuse(QStringLiteral("No se puede establecer la propiedad Color de la clase Tab."));
                  // A negative colour (xlNone) takes the colour away.
                  t.sheet_->tabColor = c < 0 ? -1 : c;
                  t.sheet_->tabColorIndex = c < 0 ? xl::None : nearestPaletteIndex(c);
              });
    return table;
}

// ---------------------------------------------------------------------------
// Sheets collections

Workbook& SheetsCollection::book() const { return *std::static_pointer_cast<Workbook>(book_); }

std::vector<SheetBase*> SheetsCollection::list() const {
    std::vector<SheetBase*> out;
    if (kind_ == Kind::Selected) {
        for (SheetBase* s : book().selectedSheets) out.push_back(s);
        return out;
    }
    for (SheetBase* s : book().sheets()) {
        if (kind_ == Kind::Worksheets && s->isChart()) continue;
        if (kind_ == Kind::Charts && !s->isChart()) continue;
        out.push_back(s);
    }
    return out;
}

Workbook* SheetsCollection::owningWorkbook() {
    return &book();
}

const MemberTable<SheetsCollection>& SheetsCollection::members() {
    static const auto table = MemberTable<SheetsCollection>(QStringLiteral("Sheets"))
        .prop(QStringLiteral("Count"), [](SheetsCollection& c, const Args&) { return Variant(int(c.list().size())); })
        .method(QStringLiteral("Item"), [](SheetsCollection& c, const Args& a) {
            const Variant key = a.at(0);
            if (!key.isArray()) return lookupSheet(c.list(), key)->object();
            // Sheets(Array("SR", "CORR")): a group of sheets, by names or positions.
            std::vector<SheetBase*> group;
            for (const Variant& k : key.array().elements()) group.push_back(lookupSheet(c.list(), k));
            return sheetGroup(c.book(), group);
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](SheetsCollection& c, const Args& a) {
            Workbook& b = c.book();
            if (c.kind() == SheetsCollection::Kind::Selected) vb::raise(vb::kMemberNotSupported);
            auto positionOf = [&](const Variant& v) -> int {
                if (v.isObject()) {
                    auto* d = v.object().get();
                    const auto list = b.sheets();
                    for (std::size_t i = 0; i < list.size(); ++i)
                        if (dynamic_cast<vb::Dispatch*>(list[i]->object().object().get()) == d) return int(i);
                    refuse(QStringLiteral("Error en el método Add de la clase Sheets."));
                }
                return lookupSheet(b.sheets(), v)->index() - 1;
            };
            const Variant beforeSheet = optionalArg(a, 0, QStringLiteral("Before"));
            const Variant afterSheet = optionalArg(a, 1, QStringLiteral("After"));
            int position;
            if (!beforeSheet.isEmpty()) position = positionOf(beforeSheet);
            else if (!afterSheet.isEmpty()) position = positionOf(afterSheet) + 1;
            else position = b.activeSheet() ? b.activeSheet()->index() - 1 : 0;
            const int count = longArg(a, 2, QStringLiteral("Count"), 1);
            const bool chart = c.kind() == SheetsCollection::Kind::Charts ||
                               longArg(a, 3, QStringLiteral("Type"), xl::Worksheet) == xl::ChartSheet;
            SheetBase* made = nullptr;
            SheetBase* before = b.activeSheet();
            for (int k = 0; k < std::max(1, count); ++k) {
                if (chart) {
                    Chart& added = b.addChart(position);
                    takeSourceFromSelection(*added.chart, before);  // a new chart shows the selected data
                    made = &added;
                } else {
                    made = &b.addWorksheet(position);
                }
            }
            b.session()->app->activate(&b);
            b.setActiveSheet(made);
            return made->object();
        })
        .method(QStringLiteral("Select"), [](SheetsCollection& c, const Args&) {
            auto list = c.list();
            if (list.empty()) refuse();
            Workbook& b = c.book();
            b.session()->app->activate(&b);
            b.setActiveSheet(list.front());
            b.selectedSheets = list;
            return Variant();
        })
        .prop(QStringLiteral("Visible"),
              [](SheetsCollection& c, const Args&) {
                  auto list = c.list();
                  if (list.empty()) return Variant::null();
                  const int v = list.front()->visible;
                  for (SheetBase* s : list)
                      if (s->visible != v) return Variant::null();
                  return Variant(v);
              },
              [](SheetsCollection& c, const Args&, const Variant& v) {
                  for (SheetBase* s : c.list()) s->object().put(QStringLiteral("Visible"), v);
              })
        .prop(QStringLiteral("Parent"), [](SheetsCollection& c, const Args&) { return c.book().self(); })
        .prop(QStringLiteral("Application"), [](SheetsCollection& c, const Args&) { return c.app().self(); })
        .method(QStringLiteral("Copy"), copyCollection)
        .method(QStringLiteral("Move"), moveCollection);
    return table;
}

}  // namespace excel
