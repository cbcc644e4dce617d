/*
 * Implements the chart object model: a chart's data (series, title, legend, axes) is held apart
 * from the sheets, and ChartRef ties that data to the chart sheet or worksheet shape holding it.
 * Series read their name, values and categories either from constants or from reference texts,
 * which are resolved against the workbook on every read and capped at 4000 cells. Member tables
 * expose Chart, ChartObjects/ChartObject, SeriesCollection/Series, Points/Point and ChartPart to
 * scripts; series and points are looked up by 1-based number on each access and raise a Spanish
 * error when gone. SetSourceData and chart creation from the selection build series by guessing
 * header rows and columns, moveChart moves the data between chart sheets and embedded shapes, and
 * chartJson/chartFromJson save and restore it, clamping out-of-range values on load.
 */
#include "platform/excel/Charts.h"

#include "platform/excel/Application.h"
#include "platform/excel/CellText.h"
#include "platform/excel/FormulaReferences.h"
#include "platform/excel/RangeMembers.h"
#include "platform/excel/Shapes.h"
#include "platform/excel/ValueList.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace excel {

using automation::MemberTable;

namespace {

// Series values read from more cells than this are cut short.
constexpr qint64 kMaxSeriesCells = 4000;

}  // namespace

// Pie-family types are the ones Axes refuses, and the ones whose legend lists one entry per point
// of the first series rather than one per series.
bool isPieFamily(int t) {
    return t == xlc::Pie || t == xlc::Pie3D || t == 69 || t == 70 || t == 68 || t == 71 || t == -4120 || t == xlc::DoughnutExploded;
}

// The chart types ChartType accepts and chartFromJson keeps; any other number is refused on set
// and replaced by ColumnClustered on load. The set is built once, on first call.
bool isKnownChartType(int t) {
    static const std::set<int> known = {
        // area, line, pie, bubble, radar, surface, scatter, 3-D forms
        1, 4, 5, 15, -4098, -4100, -4101, -4102, -4103, -4111, -4120, -4151, -4169,
        51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
        80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106,
        107, 108, 109, 110, 111, 112};
    return known.count(t) > 0;
}

// ---------------------------------------------------------------------------
// Reading series from the cells

namespace {

// A reference resolved to cells: sheet is non-null in every CellsRef that resolveCells returns.
struct CellsRef {
    Worksheet* sheet = nullptr;
    Area area;
};

// Resolves a stored reference text such as "'Hoja 1'!$B$2:$B$6". A null book, an empty or
// unparsable text, an unknown sheet and a chart sheet all give nullopt, so every caller treats
// them alike as having no cells.
std::optional<CellsRef> resolveCells(const Workbook* book, const QString& ref) {
    if (!book || ref.isEmpty()) return std::nullopt;
    auto parsed = parseReference(ref);
    if (!parsed) return std::nullopt;
    SheetBase* s = book->sheetNamed(parsed->sheet);
    if (!s || s->isChart()) return std::nullopt;
    return CellsRef{static_cast<Worksheet*>(s), parsed->area};
}

// Reads the block row by row, left to right: B2:D3 gives B2, C2, D2, B3, C3, D3. An unresolvable
// reference yields an empty list rather than an error.
std::vector<Variant> readCells(const Workbook* book, const QString& ref) {
    std::vector<Variant> out;
    auto cells = resolveCells(book, ref);
    if (!cells) return out;
    const Area& a = cells->area;
    for (int r = a.row1; r <= a.row2; ++r)
        for (int c = a.col1; c <= a.col2; ++c) {
            // Checked before each push, so a long column such as A1:A10000 yields exactly the
            // first 4000 values.
            if (qint64(out.size()) >= kMaxSeriesCells) return out;
            out.push_back(cells->sheet->value(r, c));
        }
    return out;
}

// Builds the sheet-qualified address in the form stored in nameRef, valuesRef and categoriesRef
// and later parsed back by resolveCells.
QString refText(const QString& sheet, const Area& area) { return quotedSheetName(sheet) + u'!' + areaAddress(area); }

}  // namespace

// Tries, in order: the first cell of nameRef when the reference resolves and that cell is not an
// error, then the constant name, then "Serie" with the 1-based number, so the second unnamed
// series is "Serie2".
QString seriesName(const Workbook* book, const SeriesData& s, int index) {
    if (!s.nameRef.isEmpty()) {
        const auto v = readCells(book, s.nameRef);
        if (!v.empty() && !v.front().isError()) return valueText(v.front());
    }
    if (!s.name.isEmpty()) return s.name;
    return QStringLiteral("Serie%1").arg(index);
}

// A values reference takes precedence over constant values; constants are returned as stored.
std::vector<Variant> seriesValues(const Workbook* book, const SeriesData& s) {
    return s.valuesRef.isEmpty() ? s.values : readCells(book, s.valuesRef);
}

// Tries categoriesRef, then constant categories, and otherwise numbers the points from 1: a series
// of 5 values gets 1, 2, 3, 4, 5. A categoriesRef that does not resolve gives an empty list, not
// numbers.
std::vector<Variant> seriesCategories(const Workbook* book, const SeriesData& s) {
    if (!s.categoriesRef.isEmpty()) return readCells(book, s.categoriesRef);
    if (!s.categories.empty()) return s.categories;
    std::vector<Variant> numbers;
    const std::size_t n = seriesValues(book, s).size();
    for (std::size_t i = 1; i <= n; ++i) numbers.push_back(Variant(int(i)));
    return numbers;
}

// One entry per series; for a pie-family chart, one per value of the first series, and 0 when the
// chart has no series.
int legendEntryCount(const Workbook* book, const ChartData& chart) {
    if (!isPieFamily(chart.type)) return int(chart.series.size());
    return chart.series.empty() ? 0 : int(seriesValues(book, chart.series.front()).size());
}

// The axis's own format when set; else the format of the top-left cell of the first series' values
// reference; else "General", which also covers a first series holding constants or a reference
// that no longer resolves.
QString valueAxisFormat(const Workbook* book, const ChartData& chart) {
    if (!chart.valueAxis.numberFormat.isEmpty()) return chart.valueAxis.numberFormat;
    if (!chart.series.empty())
        if (auto cells = resolveCells(book, chart.series.front().valuesRef))
            return cells->sheet->format(cells->area.row1, cells->area.col1).numberFormat;
    return QStringLiteral("General");
}

// The '=' makes the stored reference parse as a formula so formulaWithSheets can rename its sheet;
// a result that no longer starts with '=' leaves the reference as it was.
void renameSheetsInChart(ChartData& chart, const std::function<QString(const QString& sheets)>& rename) {
    for (SeriesData& s : chart.series)
        for (QString* ref : {&s.nameRef, &s.valuesRef, &s.categoriesRef}) {
            if (ref->isEmpty()) continue;
            // A series' reference reads as a formula's ("'Hoja 1'!$B$2:$B$6").
            const QString renamed = formulaWithSheets(u'=' + *ref, rename);
            if (renamed.startsWith(u'=')) *ref = renamed.mid(1);
        }
}

// Replaces every series of the chart with one per data column (or row) of the block, guessing
// whether the first row holds series names and the first column categories. plotBy 0 lets the
// block's shape choose the direction.
void setSourceData(ChartData& chart, const Worksheet& sheetIn, const Area& area, int plotBy) {
    auto& sheet = const_cast<Worksheet&>(sheetIn);
    const int rows = area.rows(), cols = area.columns();
    auto at = [&](int r, int c) { return sheet.value(r, c); };
    // A cell is empty when its shown text is empty; an error is swapped for "#" first so that an
    // error cell never counts as empty.
    auto empty = [&](int r, int c) { return valueText(at(r, c).isError() ? Variant(QStringLiteral("#")) : at(r, c)).isEmpty(); };
    auto text = [&](int r, int c) { return at(r, c).isString() && !at(r, c).string().isEmpty(); };
    const bool cornerEmpty = empty(area.row1, area.col1);
    const bool cornerText = text(area.row1, area.col1);
    // A line of the block holds labels when its cells (past the corner) are texts.
    auto labels = [&](bool row) {
        bool any = false;
        const int from = row ? (cols == 1 ? area.col1 : area.col1 + 1) : (rows == 1 ? area.row1 : area.row1 + 1);
        const int to = row ? area.col2 : area.row2;
        for (int i = from; i <= to; ++i) {
            const int r = row ? area.row1 : i, c = row ? i : area.col1;
            if (empty(r, c)) continue;
            if (!text(r, c)) return false;
            any = true;
        }
        return any;
    };
    bool headerRow, headerColumn;
    // An empty corner in a block of at least 2×2 means both headers. Otherwise, e.g. A1 "Mes", B1
    // "Ventas", A2:A6 month names, B2:B6 numbers: the corner is text, B1 is text and A2:A6 are
    // texts, so both a header row and a header column are found.
    if (cornerEmpty && rows > 1 && cols > 1) {
        headerRow = headerColumn = true;
    } else {
        headerRow = rows > 1 && labels(true) && (cols == 1 || cornerText);
        headerColumn = cols > 1 && labels(false) && (rows == 1 || cornerText);
    }
    // ByColumns forces columns; ByRows forces rows; 0 chooses columns when rows >= cols, so 6×3
    // and 3×3 plot by columns and 2×5 by rows.
    const bool byColumns = plotBy == xlc::ByColumns || (plotBy != xlc::ByRows && rows >= cols);
    const QString name = sheet.name;
    chart.series.clear();
    // The first row and column past the headers; the data cells start here.
    const int dataRow = area.row1 + (headerRow ? 1 : 0), dataCol = area.col1 + (headerColumn ? 1 : 0);
    if (byColumns) {
        // A block whose only row is its header row leaves the chart with no series, since they
        // were cleared above.
        if (dataRow > area.row2) return;
        // For A1:C6 with both headers: two series, named by B1 and C1, with values B2:B6 and
        // C2:C6, both taking categories from A2:A6.
        for (int c = dataCol; c <= area.col2; ++c) {
            SeriesData s;
            if (headerRow) s.nameRef = refText(name, Area::cell(area.row1, c));
            s.valuesRef = refText(name, {dataRow, c, area.row2, c});
            if (headerColumn) s.categoriesRef = refText(name, {dataRow, area.col1, area.row2, area.col1});
            chart.series.push_back(std::move(s));
        }
    } else {
        // A block whose only column is its header column leaves the chart with no series.
        if (dataCol > area.col2) return;
        for (int r = dataRow; r <= area.row2; ++r) {
            SeriesData s;
            if (headerColumn) s.nameRef = refText(name, Area::cell(r, area.col1));
            s.valuesRef = refText(name, {r, dataCol, r, area.col2});
            // Plotting by rows, each series takes its name from the first column and shares the
            // header row as categories.
            if (headerRow) s.categoriesRef = refText(name, {area.row1, dataCol, area.row1, area.col2});
            chart.series.push_back(std::move(s));
        }
    }
}

namespace {

// A block of cells cut down to the cells in use (whole rows and columns).
Area withinUse(Worksheet& ws, Area a) {
    // A whole-column or whole-row block is cut to the part in use; when nothing in use lies inside
    // it, it shrinks to its top-left cell.
    if (a.wholeColumns() || a.wholeRows()) {
        auto common = a.intersected(ws.usedArea());
        return common ? *common : Area::cell(a.row1, a.col1);
    }
    return a;
}

}  // namespace

// Fills a new chart's series from the selection of the sheet that was active. Nothing is done for
// no sheet, a chart sheet or a selected drawing object; a single blank or absent cell gives no
// series, and any other single cell is widened to its current region.
void takeSourceFromSelection(ChartData& chart, SheetBase* activeBefore) {
    if (!activeBefore || activeBefore->isChart()) return;
    auto* ws = static_cast<Worksheet*>(activeBefore);
    if (!ws->selectedObject.isEmpty()) return;
    Area area = withinUse(*ws, ws->selection);
    if (area.count() == 1) {
        const Cell* c = ws->cell(area.row1, area.col1);
        if (!c || c->isBlank()) return;
        area = currentRegion(*ws, area);
    }
    setSourceData(chart, *ws, area);
}

// ---------------------------------------------------------------------------
// ChartRef

Workbook* ChartRef::book() const { return sheet ? sheet->book : nullptr; }

// Looks the shape up by id on every call, so a chart whose shape was deleted, or whose shape has
// no chart, raises here.
ChartRef EmbeddedChart::ref() {
    ShapeData* s = sheet->drawing.find(shapeId);
    if (!s || !s->chart) refuse(QStringLiteral("El objeto se ha eliminado."));
    return ChartRef{self().object(), s->chart, sheet.get()};
}

namespace {

// These overloads let addChartMembersTo serve chart sheets and embedded charts alike; a chart
// sheet is its own holder.
ChartRef refOf(Chart& c) { return ChartRef{c.self().object(), c.chart, &c}; }
ChartRef refOf(EmbeddedChart& c) { return c.ref(); }

// Values given to Values/XValues: a range, a reference text ("=Hoja1!$B$2:$B$6"),
// a constant list ("={1,2,3}") or a list of values.
void assignSource(const ChartRef& chart, const Variant& v, QString& ref, std::vector<Variant>& constants) {
    if (auto* range = automation::as<Range>(v)) {
        ref = refText(range->sheet->name, range->area);
        constants.clear();
        return;
    }
    if (auto list = listValues(v)) {
        ref.clear();
        constants = *list;
        return;
    }
    if (v.isString()) {
        QString t = v.string().trimmed();
        if (t.startsWith(u'=')) t = t.mid(1).trimmed();
        // Parts are split at commas or semicolons; quoted parts become texts and the rest must
        // parse as numbers, else the whole assignment is refused. "={1;\"a\";2.5}" gives 1, "a"
        // and 2.5.
        if (t.startsWith(u'{') && t.endsWith(u'}')) {
            std::vector<Variant> values;
            for (QString part : t.mid(1, t.size() - 2).split(QRegularExpression(QStringLiteral("[,;]")))) {
                part = part.trimmed();
                if (part.size() >= 2 && part.startsWith(u'"') && part.endsWith(u'"')) values.push_back(Variant(part.mid(1, part.size() - 2)));
                else if (auto n = vb::parseNumber(part)) values.push_back(Variant(*n));
                else refuse(QStringLiteral("La referencia no es válida."));
            }
            ref.clear();
            constants = values;
            return;
        }
        // The reference must name a worksheet of the chart's own workbook; it is stored with that
        // sheet's own name, so "Hoja1!B2:B6" becomes a sheet-qualified, quoted address.
        auto parsed = parseReference(t);
        SheetBase* s = parsed && chart.book() ? chart.book()->sheetNamed(parsed->sheet) : nullptr;
        if (!parsed || parsed->sheet.isEmpty() || !s || s->isChart()) refuse(QStringLiteral("La referencia no es válida."));
        ref = refText(s->name, parsed->area);
        constants.clear();
        return;
    }
    // A lone number becomes a one-point series.
    if (v.isNumeric()) {
        ref.clear();
        constants = {v};
        return;
    }
    vb::raise(vb::kTypeMismatch);
}

Variant seriesObject(const SessionPtr& session, const ChartRef& chart, int index) {
    return automation::make<Series>(session, chart, index);
}

// Members shared by chart sheets and embedded charts. Each handler resolves refOf(c) on every
// call, so using a chart whose embedded shape is gone raises instead of reading stale data.
template <class T>
void addChartMembersTo(MemberTable<T>& t) {
    t.prop(QStringLiteral("ChartType"), [](T& c, const Args&) { return Variant(refOf(c).data->type); },
           [](T& c, const Args&, const Variant& v) {
               const ChartRef r = refOf(c);
               const int type = vb::toLong(v);
               if (!isKnownChartType(type)) refuse(QStringLiteral("No se puede establecer la propiedad ChartType de la clase Chart."));
               r.data->type = type;
           });
    t.prop(QStringLiteral("ChartStyle"), [](T& c, const Args&) { return Variant(refOf(c).data->style); },
           [](T& c, const Args&, const Variant& v) {
               const ChartRef r = refOf(c);
               const int style = vb::toLong(v);
               // The same 1 to 48 range that chartFromJson clamps to on load.
               if (style < 1 || style > 48) refuse(QStringLiteral("No se puede establecer la propiedad ChartStyle de la clase Chart."));
               r.data->style = style;
           });
    t.prop(QStringLiteral("HasTitle"), [](T& c, const Args&) { return Variant(refOf(c).data->hasTitle); },
           [](T& c, const Args&, const Variant& v) {
               const ChartRef r = refOf(c);
               ChartData& d = *r.data;
               const bool on = vb::toBool(v);
               // A title is only filled when it was off; setting True again keeps the current
               // text, and setting False clears it.
               if (on && !d.hasTitle) {
                   // A new title reads the name of a lone series, else the standard text.
                   d.title = d.series.size() == 1 ? seriesName(r.book(), d.series.front(), 1) : QStringLiteral("Título del gráfico");
               }
               if (!on) d.title.clear();
               d.hasTitle = on;
           });
    t.prop(QStringLiteral("ChartTitle"), [](T& c, const Args&) {
        const ChartRef r = refOf(c);
        // Reading ChartTitle never creates a title; HasTitle must be set first.
        if (!r.data->hasTitle) refuse(QStringLiteral("No se puede obtener la propiedad ChartTitle de la clase Chart: el gráfico no tiene título."));
        return automation::make<ChartPart>(c.session(), r, ChartPart::Kind::Title);
    });
    t.prop(QStringLiteral("HasLegend"), [](T& c, const Args&) { return Variant(refOf(c).data->hasLegend); },
           [](T& c, const Args&, const Variant& v) {
               const ChartRef r = refOf(c);
               r.data->hasLegend = vb::toBool(v);
           });
    t.prop(QStringLiteral("Legend"), [](T& c, const Args&) {
        const ChartRef r = refOf(c);
        if (!r.data->hasLegend) refuse(QStringLiteral("No se puede obtener la propiedad Legend de la clase Chart: el gráfico no tiene leyenda."));
        return automation::make<ChartPart>(c.session(), r, ChartPart::Kind::Legend);
    });
    // With an argument, the same as SeriesCollection.Item of that argument.
    t.method(QStringLiteral("SeriesCollection"), [](T& c, const Args& a) {
        Variant all = automation::make<SeriesCollection>(c.session(), refOf(c));
        return a.empty() ? all : all.get(QStringLiteral("Item"), a.at(0));
    });
    t.change(QStringLiteral("SetSourceData"), [](T& c, const Args& a) {
        const ChartRef r = refOf(c);
        auto* range = automation::as<Range>(a.at(0, QStringLiteral("Source")));
        // The source must be a Range in the chart's own workbook.
        if (!range || !range->sheet->book || range->sheet->book != r.book())
            refuse(QStringLiteral("Error en el método SetSourceData de la clase Chart."));
        // An absent PlotBy is 0, meaning the block's shape chooses; only 0, ByRows and ByColumns
        // are accepted.
        const int plotBy = a.has(1, QStringLiteral("PlotBy")) ? vb::toLong(a.at(1, QStringLiteral("PlotBy"))) : 0;
        if (plotBy != 0 && plotBy != xlc::ByRows && plotBy != xlc::ByColumns) refuse(QStringLiteral("Error en el método SetSourceData de la clase Chart."));
        // Whole columns or rows are cut to the cells in use before series are built, so "A:C"
        // yields series as long as the data.
        setSourceData(*r.data, *range->sheet, withinUse(*range->sheet, range->area), plotBy);
        return Variant();
    });
    t.method(QStringLiteral("Axes"), [](T& c, const Args& a) {
        const ChartRef r = refOf(c);
        const int type = vb::toLong(a.at(0, QStringLiteral("Type")));
        const int group = a.has(1, QStringLiteral("AxisGroup")) ? vb::toLong(a.at(1, QStringLiteral("AxisGroup"))) : 1;
        // Only the primary (group 1) category or value axis of a chart that is not pie-family; the
        // returned part carries the axis type.
        if (isPieFamily(r.data->type) || (type != xlc::Category && type != xlc::Value) || group != 1)
            refuse(QStringLiteral("Error en el método Axes de la clase Chart."));
        return automation::make<ChartPart>(c.session(), r, ChartPart::Kind::Axis, type);
    });
}

// What a chart embedded in a worksheet adds: its chart object as parent and name.
Variant chartObjectOf(EmbeddedChart& c) { return automation::make<ChartObject>(c.session(), c.sheet, c.shapeId); }

// Chart.Location: the chart moved to a chart sheet of its own (Where 1, Name
// the new sheet's name, placed before the sheet the chart was on) or into a
// worksheet as an embedded chart (Where 2, Name the worksheet), where it is
// selected; the chart is returned where it now is. The chart sheet or
// embedded chart it leaves is removed. `sheet` is where the chart is now:
// its chart sheet, or the worksheet holding it as the shape `shapeId`.
// The chart leaves the sheet (or shape) the call was made on, through which
// the workbook could no longer be reached: it is marked here.
Variant moveChart(const ChartRef& chart, SheetBase* sheet, int shapeId, const Args& a) {
    auto refuseLocation = [] { refuse(QStringLiteral("Error en el método Location de la clase Chart.")); };
    Workbook* book = chart.book();
    if (!book) refuseLocation();
    const int where = vb::toLong(a.at(0, QStringLiteral("Where")));
    const Variant nameArg = optionalArg(a, 1, QStringLiteral("Name"));
    const QString name = nameArg.isEmpty() ? QString() : vb::toText(nameArg);
    Application& app = *book->session()->app;
    // To a new sheet: a chart already on a chart sheet is only renamed; an embedded chart gets a
    // new chart sheet that takes the same chart data, and its shape is then deleted.
    if (where == xlc::LocationAsNewSheet) {
        if (sheet->isChart()) {
            if (!name.isEmpty()) sheet->object().put(QStringLiteral("Name"), name);
            return sheet->object();
        }
        if (!name.isEmpty()) checkSheetName(book, nullptr, name);
        auto* ws = static_cast<Worksheet*>(sheet);
        Chart& made = book->addChart(ws->index() - 1, name);
        made.chart = chart.data;
        deleteShape(*ws, shapeId);
        app.activate(book);
        book->setActiveSheet(&made);
        markChanged(book);
        return made.object();
    }
    // As an object, Name is required and must be a worksheet of the same workbook.
    if (where != xlc::LocationAsObject || name.isEmpty()) refuseLocation();
    SheetBase* target = book->sheetNamed(name);
    if (!target || target->isChart()) refuseLocation();
    auto* ws = static_cast<Worksheet*>(target);
    // Moving an embedded chart onto its own worksheet changes nothing and returns it.
    if (target == sheet) return automation::make<EmbeddedChart>(ws->session(), ws->shared(), shapeId);
    // Where a chart from a chart sheet lands: beside the active cell, one column to its right, at
    // 360 by 216.
    double left = columnLeft(*ws, ws->activeCol + 1), top = rowTop(*ws, ws->activeRow), width = 360, height = 216;
    if (!sheet->isChart()) {
        // An embedded chart keeps its size and place on the other sheet.
        auto* from = static_cast<Worksheet*>(sheet);
        const ShapeData* s = from->drawing.find(shapeId);
        left = s->left;
        top = s->top;
        width = s->width;
        height = s->height;
    }
    // The new shape takes the chart data before the old holder is removed: the chart sheet leaves
    // the workbook or the old shape is deleted.
    const int id = addEmbeddedChart(*ws, left, top, width, height);
    ws->drawing.find(id)->chart = chart.data;
    if (sheet->isChart()) book->removeSheet(sheet);
    else deleteShape(*static_cast<Worksheet*>(sheet), shapeId);
    app.activate(book);
    book->setActiveSheet(ws);
    const Variant shape = shapeObject(ws->session(), ws->shared(), id);
    shape.call(QStringLiteral("Select"));
    markChanged(book);
    return automation::make<EmbeddedChart>(ws->session(), ws->shared(), id);
}

}  // namespace

// The chart sheet's table: the shared members plus Location, passing shapeId 0, which moveChart
// reads only for an embedded chart.
void addChartMembers(MemberTable<Chart>& t) {
    addChartMembersTo(t);
    t.method(QStringLiteral("Location"), [](Chart& c, const Args& a) {
        return moveChart(refOf(c), &c, 0, a);
    });
}

// A chart sheet is its own active chart; on a worksheet only a selection of exactly one drawing
// object that is a chart shape counts, anything else gives Nothing.
Variant activeChartOf(SheetBase* sheet) {
    if (!sheet) return Variant::nothing();
    if (sheet->isChart()) return sheet->object();
    auto* ws = static_cast<Worksheet*>(sheet);
    auto* selection = automation::as<DrawingSelection>(ws->selectedObject);
    if (!selection || selection->ids.size() != 1) return Variant::nothing();
    const ShapeData* s = ws->drawing.find(selection->ids.front());
    if (!s || s->kind != ShapeKind::Chart) return Variant::nothing();
    return automation::make<EmbeddedChart>(ws->session(), ws->shared(), s->id);
}

Workbook* EmbeddedChart::owningWorkbook() {
    return sheet->book;
}

// Embedded charts answer to the class name "Chart"; Name, Parent, Select and Activate go to the
// ChartObject holding them, and Activate does the same as Select.
const MemberTable<EmbeddedChart>& EmbeddedChart::members() {
    static const MemberTable<EmbeddedChart> table = [] {
        MemberTable<EmbeddedChart> t(QStringLiteral("Chart"));
        addChartMembersTo(t);
        t.prop(QStringLiteral("Name"), [](EmbeddedChart& c, const Args&) { return chartObjectOf(c).get(QStringLiteral("Name")); });
        t.prop(QStringLiteral("Parent"), [](EmbeddedChart& c, const Args&) { return chartObjectOf(c); });
        t.method(QStringLiteral("Select"), [](EmbeddedChart& c, const Args&) { return chartObjectOf(c).call(QStringLiteral("Select")); });
        t.method(QStringLiteral("Activate"), [](EmbeddedChart& c, const Args&) { return chartObjectOf(c).call(QStringLiteral("Select")); });
        t.prop(QStringLiteral("Application"), [](EmbeddedChart& c, const Args&) { return c.app().self(); });
        t.method(QStringLiteral("Location"), [](EmbeddedChart& c, const Args& a) { return moveChart(c.ref(), c.sheet.get(), c.shapeId, a); });
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// ChartObjects / ChartObject

namespace {

// The embedded charts of a worksheet, in z-order.
std::vector<int> chartIds(const Worksheet& ws) {
    std::vector<int> out;
    for (const auto& s : ws.drawing.shapes)
        if (s.kind == ShapeKind::Chart) out.push_back(s.id);
    return out;
}

}  // namespace

std::vector<int> ChartObjects::ids() const { return chartIds(*sheet); }

Workbook* ChartObjects::owningWorkbook() {
    return sheet->book;
}

// Ids are recomputed on every call, so numbers shift after a deletion; Item accepts a number or a
// shape name through lookupItem.
const MemberTable<ChartObjects>& ChartObjects::members() {
    static const auto table = MemberTable<ChartObjects>(QStringLiteral("ChartObjects"))
        .prop(QStringLiteral("Count"), [](ChartObjects& c, const Args&) { return Variant(int(c.ids().size())); })
        .method(QStringLiteral("Item"), [](ChartObjects& c, const Args& a) {
            const auto ids = c.ids();
            return automation::lookupItem(
                a.at(0, QStringLiteral("Index")), int(ids.size()),
                [&](int i) { return automation::make<ChartObject>(c.session(), c.sheet, ids[std::size_t(i - 1)]); },
                [&](int i) { return shapeName(*c.sheet->drawing.find(ids[std::size_t(i - 1)])); });
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](ChartObjects& c, const Args& a) {
            // Left, Top, Width and Height are all required and converted to numbers.
            auto number = [&](std::size_t i, const char* name) { return vb::toDouble(a.at(i, QString::fromLatin1(name))); };
            const int id = addEmbeddedChart(*c.sheet, number(0, "Left"), number(1, "Top"), number(2, "Width"), number(3, "Height"));
            return automation::make<ChartObject>(c.session(), c.sheet, id);
        })
        .change(QStringLiteral("Delete"), [](ChartObjects& c, const Args&) {
            // The ids are taken once before deleting, so every chart shape present at the call is
            // removed.
            for (int id : c.ids()) deleteShape(*c.sheet, id);
            return Variant();
        })
        .prop(QStringLiteral("Parent"), [](ChartObjects& c, const Args&) { return c.sheet->self(); });
    return table;
}

Workbook* ChartObject::owningWorkbook() {
    return sheet->book;
}

// A ChartObject is a view of its shape: place, size, name, selection and deletion go to the shape
// object each time.
const MemberTable<ChartObject>& ChartObject::members() {
    static const MemberTable<ChartObject> table = [] {
        MemberTable<ChartObject> t(QStringLiteral("ChartObject"));
        // Place, size, name, selection and deletion are those of its shape.
        for (const char* name : {"Name", "Left", "Top", "Width", "Height"}) {
            const QString member = QString::fromLatin1(name);
            t.prop(member, [member](ChartObject& o, const Args&) { return shapeObject(o.session(), o.sheet, o.shapeId).get(member); },
                   [member](ChartObject& o, const Args&, const Variant& v) { shapeObject(o.session(), o.sheet, o.shapeId).put(member, v); });
        }
        for (const char* name : {"Select", "Delete"}) {
            const QString member = QString::fromLatin1(name);
            t.method(member, [member](ChartObject& o, const Args&) { return shapeObject(o.session(), o.sheet, o.shapeId).call(member); });
        }
        t.method(QStringLiteral("Activate"), [](ChartObject& o, const Args&) { return shapeObject(o.session(), o.sheet, o.shapeId).call(QStringLiteral("Select")); });
        t.prop(QStringLiteral("Chart"), [](ChartObject& o, const Args&) {
            Variant chart = automation::make<EmbeddedChart>(o.session(), o.sheet, o.shapeId);
            // Raising here makes a ChartObject whose chart is gone fail at .Chart rather than at a
            // later member.
            automation::as<EmbeddedChart>(chart)->ref();  // raises when the chart is gone
            return chart;
        });
        // The 1-based place among chart shapes only: the third chart shape answers 3 whatever
        // other shapes come before it.
        t.prop(QStringLiteral("Index"), [](ChartObject& o, const Args&) {
            const auto ids = chartIds(*o.sheet);
            const auto it = std::find(ids.begin(), ids.end(), o.shapeId);
            if (it == ids.end()) refuse(QStringLiteral("El objeto se ha eliminado."));
            return Variant(int(it - ids.begin()) + 1);
        });
        t.prop(QStringLiteral("Parent"), [](ChartObject& o, const Args&) { return o.sheet->self(); });
        t.prop(QStringLiteral("Application"), [](ChartObject& o, const Args&) { return o.app().self(); });
        return t;
    }();
    return table;
}

// With an argument, ChartObjects returns that one item.
void addChartObjectMembers(MemberTable<Worksheet>& t) {
    t.method(QStringLiteral("ChartObjects"), [](Worksheet& s, const Args& a) {
        Variant all = automation::make<ChartObjects>(s.session(), s.shared());
        return a.empty() ? all : all.get(QStringLiteral("Item"), a.at(0));
    });
}

// ---------------------------------------------------------------------------
// Series and points

namespace {

// What Values and XValues give: a one-dimensional array from 1.
Variant valuesArray(std::vector<Variant> values) { return Variant::array(vb::VariantArray(std::move(values), 1)); }

// A chart's series by its 1-based number; raises when it is gone.
SeriesData& seriesAt(const ChartRef& chart, int index) {
    auto& list = chart.data->series;
    if (index < 1 || index > int(list.size())) refuse(QStringLiteral("La serie se ha eliminado."));
    return list[std::size_t(index - 1)];
}

}  // namespace

SeriesData& Series::data() const { return seriesAt(chart, index); }

Workbook* Series::owningWorkbook() {
    return chart.book();
}

const MemberTable<Series>& Series::members() {
    static const auto table = MemberTable<Series>(QStringLiteral("Series"))
        .prop(QStringLiteral("Name"), [](Series& s, const Args&) { return Variant(seriesName(s.chart.book(), s.data(), s.index)); },
              [](Series& s, const Args&, const Variant& v) {
                  // "=Hoja1!$B$1" stores a name reference and clears the constant name; any other
                  // text, including a reference with no sheet, is kept as the constant name and
                  // clears the reference. The sheet is not checked against the workbook here.
                  SeriesData& d = s.data();
                  const QString text = vb::toText(v);
                  auto ref = text.startsWith(u'=') ? parseReference(text.mid(1).trimmed()) : std::nullopt;
                  if (ref && !ref->sheet.isEmpty()) {
                      d.nameRef = refText(ref->sheet, ref->area);
                      d.name.clear();
                  } else {
                      d.nameRef.clear();
                      d.name = text;
                  }
              })
        .prop(QStringLiteral("Values"), [](Series& s, const Args&) { return valuesArray(seriesValues(s.chart.book(), s.data())); },
              [](Series& s, const Args&, const Variant& v) {
                  SeriesData& d = s.data();
                  assignSource(s.chart, v, d.valuesRef, d.values);
              })
        .prop(QStringLiteral("XValues"), [](Series& s, const Args&) { return valuesArray(seriesCategories(s.chart.book(), s.data())); },
              [](Series& s, const Args&, const Variant& v) {
                  SeriesData& d = s.data();
                  assignSource(s.chart, v, d.categoriesRef, d.categories);
              })
        .prop(QStringLiteral("PlotOrder"), [](Series& s, const Args&) {
            s.data();
            return Variant(s.index);
        })
        .prop(QStringLiteral("Explosion"),
              [](Series& s, const Args&) {
                  // Answers the explosion shared by every point, else 0. With {1:10, 2:10, 3:10}
                  // it is 10; with {1:10} and three points, point 2 has 0 so the answer is 0. A
                  // series with no values gives 0.
                  const SeriesData& d = s.data();
                  const int n = int(seriesValues(s.chart.book(), d).size());
                  int first = 0;
                  for (int i = 1; i <= n; ++i) {
                      auto it = d.explosion.find(i);
                      const int e = it == d.explosion.end() ? 0 : it->second;
                      if (i == 1) first = e;
                      else if (e != first) return Variant(0);
                  }
                  return Variant(first);
              },
              [](Series& s, const Args&, const Variant& v) {
                  SeriesData& d = s.data();
                  const int e = vb::toLong(v);
                  if (e < 0 || e > 400) refuse(QStringLiteral("No se puede establecer la propiedad Explosion de la clase Series."));
                  const int n = int(seriesValues(s.chart.book(), d).size());
                  d.explosion.clear();
                  for (int i = 1; i <= n && e > 0; ++i) d.explosion[i] = e;
              })
        .method(QStringLiteral("Points"), [](Series& s, const Args& a) {
            s.data();
            Variant all = automation::make<Points>(s.session(), s.chart, s.index);
            return a.empty() ? all : all.get(QStringLiteral("Item"), a.at(0));
        })
        .change(QStringLiteral("Delete"), [](Series& s, const Args&) {
            s.data();
            auto& list = s.chart.data->series;
            list.erase(list.begin() + (s.index - 1));
            return Variant(true);
        })
        .prop(QStringLiteral("Application"), [](Series& s, const Args&) { return s.app().self(); });
    return table;
}

Workbook* SeriesCollection::owningWorkbook() {
    return chart.book();
}

// Item takes a number or a series name as seriesName reports it; NewSeries appends an empty series
// and returns it under number Count.
const MemberTable<SeriesCollection>& SeriesCollection::members() {
    static const auto table = MemberTable<SeriesCollection>(QStringLiteral("SeriesCollection"))
        .prop(QStringLiteral("Count"), [](SeriesCollection& c, const Args&) { return Variant(int(c.chart.data->series.size())); })
        .method(QStringLiteral("Item"), [](SeriesCollection& c, const Args& a) {
            const auto& list = c.chart.data->series;
            return automation::lookupItem(
                a.at(0, QStringLiteral("Index")), int(list.size()), [&](int i) { return seriesObject(c.session(), c.chart, i); },
                [&](int i) { return seriesName(c.chart.book(), list[std::size_t(i - 1)], i); });
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("NewSeries"), [](SeriesCollection& c, const Args&) {
            c.chart.data->series.push_back(SeriesData());
            return seriesObject(c.session(), c.chart, int(c.chart.data->series.size()));
        });
    return table;
}

Workbook* Points::owningWorkbook() {
    return chart.book();
}

// Count and the valid Item range both follow the number of values the series reads now.
const MemberTable<Points>& Points::members() {
    static const auto table = MemberTable<Points>(QStringLiteral("Points"))
        .prop(QStringLiteral("Count"), [](Points& p, const Args&) {
            return Variant(int(seriesValues(p.chart.book(), seriesAt(p.chart, p.series)).size()));
        })
        .method(QStringLiteral("Item"), [](Points& p, const Args& a) {
            const int n = int(seriesValues(p.chart.book(), seriesAt(p.chart, p.series)).size());
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > n) refuse(QStringLiteral("No se puede obtener la propiedad Points de la clase Series."));
            return automation::make<Point>(p.session(), p.chart, p.series, i);
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

Workbook* Point::owningWorkbook() {
    return chart.book();
}

const MemberTable<Point>& Point::members() {
    static const auto table = MemberTable<Point>(QStringLiteral("Point"))
        .prop(QStringLiteral("Explosion"),
              [](Point& p, const Args&) {
                  // A point with no entry is not exploded and answers 0.
                  const SeriesData& d = seriesAt(p.chart, p.series);
                  auto it = d.explosion.find(p.index);
                  return Variant(it == d.explosion.end() ? 0 : it->second);
              },
              [](Point& p, const Args&, const Variant& v) {
                  SeriesData& d = seriesAt(p.chart, p.series);
                  const int e = vb::toLong(v);
                  if (e < 0 || e > 400) refuse(QStringLiteral("No se puede establecer la propiedad Explosion de la clase Point."));
                  // Setting 0 removes the entry so the map holds only exploded points, as
                  // chartFromJson also keeps it.
                  if (e == 0) d.explosion.erase(p.index);
                  else d.explosion[p.index] = e;
              });
    return table;
}

// ---------------------------------------------------------------------------
// Title, legend, axes

QString ChartPart::className() const {
    switch (kind) {
    case Kind::Title: return QStringLiteral("ChartTitle");
    case Kind::Legend: return QStringLiteral("Legend");
    case Kind::LegendEntries: return QStringLiteral("LegendEntries");
    case Kind::Axis: return QStringLiteral("Axis");
    case Kind::TickLabels: return QStringLiteral("TickLabels");
    }
    return QStringLiteral("ChartPart");
}

// Category selects the category axis; any other axis type selects the value axis.
AxisData& ChartPart::axisData() const { return axis == xlc::Category ? chart.data->categoryAxis : chart.data->valueAxis; }

namespace {

// A member that only some parts have.
ChartPart& need(ChartPart& p, std::initializer_list<ChartPart::Kind> kinds) {
    if (std::find(kinds.begin(), kinds.end(), p.kind) == kinds.end()) vb::raise(vb::kMemberNotSupported);
    return p;
}

// The title or legend is still there.
void present(const ChartPart& p) {
    if (p.kind == ChartPart::Kind::Title && !p.chart.data->hasTitle) refuse(QStringLiteral("El gráfico no tiene título."));
    if ((p.kind == ChartPart::Kind::Legend || p.kind == ChartPart::Kind::LegendEntries) && !p.chart.data->hasLegend)
        refuse(QStringLiteral("El gráfico no tiene leyenda."));
}

}  // namespace

Workbook* ChartPart::owningWorkbook() {
    return chart.book();
}

// Every handler first checks the part's kind with need, and title and legend members also check
// with present that the part still exists.
const MemberTable<ChartPart>& ChartPart::members() {
    using K = ChartPart::Kind;
    static const MemberTable<ChartPart> table = [] {
        MemberTable<ChartPart> t(QStringLiteral("ChartPart"));
        for (const char* name : {"Text", "Caption"})
            t.prop(QString::fromLatin1(name),
                   [](ChartPart& p, const Args&) {
                       present(need(p, {K::Title}));
                       return Variant(p.chart.data->title);
                   },
                   [](ChartPart& p, const Args&, const Variant& v) {
                       present(need(p, {K::Title}));
                       p.chart.data->title = vb::toText(v);
                   });
        // Deleting the title also clears its text, so a later HasTitle = True fills it anew.
        t.change(QStringLiteral("Delete"), [](ChartPart& p, const Args&) {
            present(need(p, {K::Title, K::Legend}));
            if (p.kind == K::Title) {
                p.chart.data->hasTitle = false;
                p.chart.data->title.clear();
            } else {
                p.chart.data->hasLegend = false;
            }
            return Variant(true);
        });
        t.method(QStringLiteral("LegendEntries"), [](ChartPart& p, const Args& a) {
            present(need(p, {K::Legend}));
            // LegendEntries with an index is not supported; only the collection is returned.
            if (!a.empty()) vb::raise(vb::kMemberNotSupported);
            return automation::make<ChartPart>(p.session(), p.chart, K::LegendEntries);
        });
        t.prop(QStringLiteral("Count"), [](ChartPart& p, const Args&) {
            present(need(p, {K::LegendEntries}));
            return Variant(legendEntryCount(p.chart.book(), *p.chart.data));
        });
        t.prop(QStringLiteral("Position"),
               [](ChartPart& p, const Args&) {
                   present(need(p, {K::Legend}));
                   return Variant(p.chart.data->legendPosition);
               },
               [](ChartPart& p, const Args&, const Variant& v) {
                   present(need(p, {K::Legend}));
                   const int position = vb::toLong(v);
                   // Only these five legend positions are accepted; any other number is refused.
                   if (position != -4107 && position != 2 && position != -4131 && position != -4152 && position != -4160)
                       refuse(QStringLiteral("No se puede establecer la propiedad Position de la clase Legend."));
                   p.chart.data->legendPosition = position;
               });
        t.prop(QStringLiteral("ReversePlotOrder"),
               [](ChartPart& p, const Args&) { return Variant(need(p, {K::Axis}).axisData().reversePlotOrder); },
               [](ChartPart& p, const Args&, const Variant& v) {
                   need(p, {K::Axis}).axisData().reversePlotOrder = vb::toBool(v);
               });
        t.prop(QStringLiteral("Type"), [](ChartPart& p, const Args&) { return Variant(need(p, {K::Axis}).axis); });
        t.prop(QStringLiteral("TickLabels"), [](ChartPart& p, const Args&) {
            need(p, {K::Axis});
            return automation::make<ChartPart>(p.session(), p.chart, K::TickLabels, p.axis);
        });
        t.prop(QStringLiteral("NumberFormat"),
               [](ChartPart& p, const Args&) {
                   need(p, {K::TickLabels});
                   // Value-axis labels fall back to the source cell's format through
                   // valueAxisFormat; category labels to their own format or "General".
                   if (p.axis == xlc::Value) return Variant(valueAxisFormat(p.chart.book(), *p.chart.data));
                   const QString& own = p.axisData().numberFormat;
                   return Variant(own.isEmpty() ? QStringLiteral("General") : own);
               },
               [](ChartPart& p, const Args&, const Variant& v) {
                   need(p, {K::TickLabels});
                   const QString format = vb::toText(v);
                   // An empty format is refused, since an empty stored format means linked to the
                   // source.
                   if (format.isEmpty()) refuse(QStringLiteral("No se puede establecer la propiedad NumberFormat de la clase TickLabels."));
                   p.axisData().numberFormat = format;
               });
        // Linked means no format stored. Setting False copies the format shown now into the axis:
        // a value axis whose source cell shows "0.00%" stores "0.00%".
        t.prop(QStringLiteral("NumberFormatLinked"),
               [](ChartPart& p, const Args&) { return Variant(need(p, {K::TickLabels}).axisData().numberFormat.isEmpty()); },
               [](ChartPart& p, const Args&, const Variant& v) {
                   need(p, {K::TickLabels});
                   if (vb::toBool(v)) p.axisData().numberFormat.clear();
                   else if (p.axisData().numberFormat.isEmpty())
                       p.axisData().numberFormat = p.axis == xlc::Value ? valueAxisFormat(p.chart.book(), *p.chart.data) : QStringLiteral("General");
               });
        t.prop(QStringLiteral("Application"), [](ChartPart& p, const Args&) { return p.app().self(); });
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Document

namespace {

// Texts and numbers are saved as such; any other value becomes JSON null.
QJsonArray valuesJson(const std::vector<Variant>& values) {
    QJsonArray out;
    for (const Variant& v : values) {
        if (v.isString()) out.append(v.string());
        else if (v.isNumeric()) out.append(v.number());
        else out.append(QJsonValue());
    }
    return out;
}

// Numbers come back as doubles, so an integer 3 saved reads back as 3.0; null and any other JSON
// value become an empty Variant.
std::vector<Variant> valuesFrom(const QJsonArray& array) {
    std::vector<Variant> out;
    for (const QJsonValue& v : array) {
        if (v.isString()) out.push_back(Variant(v.toString()));
        else if (v.isDouble()) out.push_back(Variant(v.toDouble()));
        else out.push_back(Variant());
    }
    return out;
}

// Only non-default fields are written, so an axis with no settings gives an empty object and is
// left out of the chart.
QJsonObject axisJson(const AxisData& a) {
    QJsonObject o;
    if (a.reversePlotOrder) o[QStringLiteral("reversePlotOrder")] = true;
    if (!a.numberFormat.isEmpty()) o[QStringLiteral("numberFormat")] = a.numberFormat;
    return o;
}

AxisData axisFrom(const QJsonObject& o) {
    AxisData a;
    a.reversePlotOrder = o.value(QStringLiteral("reversePlotOrder")).toBool(false);
    a.numberFormat = o.value(QStringLiteral("numberFormat")).toString();
    return a;
}

}  // namespace

// The title is saved only when shown and the legend position only when it is not LegendRight.
// Values are saved as constants only when there is no values reference; explosions become an
// object keyed by point number, as {"2": 25}.
QJsonObject chartJson(const ChartData& c) {
    QJsonObject o;
    o[QStringLiteral("type")] = c.type;
    o[QStringLiteral("style")] = c.style;
    o[QStringLiteral("hasTitle")] = c.hasTitle;
    if (c.hasTitle) o[QStringLiteral("title")] = c.title;
    o[QStringLiteral("hasLegend")] = c.hasLegend;
    if (c.legendPosition != xlc::LegendRight) o[QStringLiteral("legendPosition")] = c.legendPosition;
    QJsonArray series;
    for (const SeriesData& s : c.series) {
        QJsonObject so;
        if (!s.name.isEmpty()) so[QStringLiteral("name")] = s.name;
        if (!s.nameRef.isEmpty()) so[QStringLiteral("nameRef")] = s.nameRef;
        if (!s.valuesRef.isEmpty()) so[QStringLiteral("valuesRef")] = s.valuesRef;
        else so[QStringLiteral("values")] = valuesJson(s.values);
        if (!s.categoriesRef.isEmpty()) so[QStringLiteral("categoriesRef")] = s.categoriesRef;
        else if (!s.categories.empty()) so[QStringLiteral("categories")] = valuesJson(s.categories);
        QJsonObject explosion;
        for (const auto& [point, e] : s.explosion) explosion[QString::number(point)] = e;
        if (!explosion.isEmpty()) so[QStringLiteral("explosion")] = explosion;
        series.append(so);
    }
    o[QStringLiteral("series")] = series;
    const QJsonObject category = axisJson(c.categoryAxis), value = axisJson(c.valueAxis);
    if (!category.isEmpty()) o[QStringLiteral("categoryAxis")] = category;
    if (!value.isEmpty()) o[QStringLiteral("valueAxis")] = value;
    return o;
}

// Missing fields keep ChartData's defaults, except hasLegend which defaults to true. An unknown
// type becomes ColumnClustered, the style is clamped to 1..48, and both references and constants
// are read whatever was saved.
ChartData chartFromJson(const QJsonObject& o) {
    ChartData c;
    c.type = o.value(QStringLiteral("type")).toInt(c.type);
    if (!isKnownChartType(c.type)) c.type = xlc::ColumnClustered;
    c.style = std::clamp(o.value(QStringLiteral("style")).toInt(c.style), 1, 48);
    c.hasTitle = o.value(QStringLiteral("hasTitle")).toBool(false);
    c.title = o.value(QStringLiteral("title")).toString();
    c.hasLegend = o.value(QStringLiteral("hasLegend")).toBool(true);
    c.legendPosition = o.value(QStringLiteral("legendPosition")).toInt(xlc::LegendRight);
    for (const QJsonValue& v : o.value(QStringLiteral("series")).toArray()) {
        const QJsonObject so = v.toObject();
        SeriesData s;
        s.name = so.value(QStringLiteral("name")).toString();
        s.nameRef = so.value(QStringLiteral("nameRef")).toString();
        s.valuesRef = so.value(QStringLiteral("valuesRef")).toString();
        s.values = valuesFrom(so.value(QStringLiteral("values")).toArray());
        s.categoriesRef = so.value(QStringLiteral("categoriesRef")).toString();
        s.categories = valuesFrom(so.value(QStringLiteral("categories")).toArray());
        const QJsonObject explosion = so.value(QStringLiteral("explosion")).toObject();
        for (auto it = explosion.begin(); it != explosion.end(); ++it) {
            // A key that is not a number gives 0 and is dropped with the other points below 1;
            // explosions are clamped to 0..400 and zeros are dropped.
            const int point = it.key().toInt();
            const int e = std::clamp(it.value().toInt(0), 0, 400);
            if (point >= 1 && e > 0) s.explosion[point] = e;
        }
        c.series.push_back(std::move(s));
    }
    c.categoryAxis = axisFrom(o.value(QStringLiteral("categoryAxis")).toObject());
    c.valueAxis = axisFrom(o.value(QStringLiteral("valueAxis")).toObject());
    return c;
}

}  // namespace excel
