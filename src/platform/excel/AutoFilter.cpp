/*
 * Runs the AutoFilter of a worksheet. Range.AutoFilter creates the list in sheet.autoFilter or
 * switches it off, and setFilterCriteria stores one field's criteria and then calls
 * applyAutoFilter. applyAutoFilter sets each data row's hidden flag from passesFilter, which
 * checks the row against every filtered column through passesColumn and matchesOne. Filter,
 * Filters and AutoFilterObject keep only a shared pointer to the sheet and read sheet.autoFilter
 * again on each access, so they see later changes and refuse once it is gone. autoFilterJson,
 * readAutoFilter and autoFilterFromText give the saved form and a one-line text form of the same
 * data.
 */
#include "platform/excel/AutoFilter.h"

#include "platform/excel/Application.h"
#include "platform/excel/CellText.h"
#include "platform/excel/Formula.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeMembers.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QJsonArray>
#include <algorithm>
namespace excel {

using automation::MemberTable;

namespace {

// The refusal for a bad field, operator or criteria, and for a sheet that has lost its AutoFilter;
// it never returns.
[[noreturn]] void refuseAutoFilter() { refuse(QStringLiteral("Error en el método AutoFilter de la clase Range.")); }

// Accepts exactly the operators that passesColumn has a case for, with 0 as the plain
// one-criterion form; readAutoFilter uses it as well, so a saved file cannot bring in any other
// operator.
bool knownOperator(int op) {
    switch (op) {
    case 0: case xl::FilterAnd: case xl::FilterOr: case xl::FilterValues: case xl::FilterCellColor:
    case xl::FilterFontColor: case xl::FilterNoFill: case xl::FilterAutomaticFontColor:
        return true;
    default:
        return false;
    }
}

// A criterion as the filter keeps it: a text without a comparison in front
// means "equal to" that text.
Variant keptCriterion(const Variant& c) {
    // Numbers and colours are kept unchanged; only texts get an operator, so "Norte" becomes
    // "=Norte" while ">5000" stays as written.
    if (!c.isString()) return c;
    const QString& t = c.string();
    for (const char* op : {"<=", ">=", "<>", "<", ">", "="})
        if (t.startsWith(QLatin1String(op))) return c;
    return Variant(u'=' + t);
}

// One criterion against one cell: its value, or for "equal to" also the text
// the cell shows (a formatted number shows "$8,500.00").
bool matchesOne(Worksheet& sheet, int row, int col, const Variant& criterion) {
    const Variant value = sheet.value(row, col);
    if (matchesCriterion(value, criterion)) return true;
    // The shown-text test applies only to "equal to"; criteria starting "=<" or "=>" are left to
    // the value test alone.
    if (!criterion.isString() || !criterion.string().startsWith(u'=') || criterion.string().startsWith(QLatin1String("=<")) ||
        criterion.string().startsWith(QLatin1String("=>")))
        return false;
    // An empty cell shows no text, so blanks match only through the value test above.
    if (value.isEmpty()) return false;
    // For example, a cell holding 8500 in a currency format shows "$8,500.00", so the criterion
    // "=$8,500.00" matches it here although the value test failed.
    return matchesCriterion(Variant(cellText(value, sheet.format(row, col).numberFormat)), criterion);
}

bool passesColumn(Worksheet& sheet, int row, int col, const FilterCriteria& f) {
    const CellFormat& format = sheet.format(row, col);
    switch (f.op) {
    case xl::FilterAnd: return matchesOne(sheet, row, col, f.criteria1) && matchesOne(sheet, row, col, f.criteria2);
    case xl::FilterOr: return matchesOne(sheet, row, col, f.criteria1) || matchesOne(sheet, row, col, f.criteria2);
    case xl::FilterValues:
        // Each element goes through keptCriterion again, because numbers in a list are stored
        // without "=" (5000 is kept as "5000"), and lists read from a file are stored as they were
        // written.
        for (const Variant& v : f.criteria1.array().elements())
            if (matchesOne(sheet, row, col, keptCriterion(v))) return true;
        return false;
    // A cell without a fill pattern never matches, even when an interior colour is stored for it.
    case xl::FilterCellColor: return format.pattern != xl::None && format.interiorColor == vb::toLong(f.criteria1);
    case xl::FilterFontColor: return format.font.color == vb::toLong(f.criteria1);
    case xl::FilterNoFill: return format.pattern == xl::None;
    // The automatic colour is the one a default-constructed FontFormat has.
    case xl::FilterAutomaticFontColor: return format.font.color == FontFormat().color;
    // Operator 0, which uses Criteria1 only.
    default: return matchesOne(sheet, row, col, f.criteria1);
    }
}

// Shows every data row of the list.
void showAllRows(Worksheet& sheet, const AutoFilterData& filter) {
    // Starts below the header row. Rows with no RowInfo entry are skipped and get no entry, so
    // rows hidden for any reason inside the list are shown again.
    for (int r = filter.range.row1 + 1; r <= filter.range.row2; ++r) {
        auto it = sheet.rows.find(r);
        if (it != sheet.rows.end()) it->second.hidden = false;
    }
}

AutoFilterData& filterOf(Worksheet& sheet) {
    // Members that need the AutoFilter refuse when the sheet no longer has one, for example after
    // AutoFilterMode = False while this object is still held.
    if (!sheet.autoFilter) refuseAutoFilter();
    return *sheet.autoFilter;
}

// ---- objects ----------------------------------------------------------------

class Filter : public ExcelObject<Filter> {
public:
    // field is the column's 1-based position in the list; the object holds no criteria of its own.
    Filter(SessionPtr s, std::shared_ptr<Worksheet> sheet, int field)
        : ExcelObject(std::move(s)), sheet_(std::move(sheet)), field_(field) {}
    static const MemberTable<Filter>& members();
    Workbook* owningWorkbook() { return sheet_->book; }
    // The column's criteria; nullptr when the column is not filtered.
    const FilterCriteria* criteria() const {
        if (!sheet_->autoFilter) return nullptr;
        auto it = sheet_->autoFilter->filters.find(field_);
        return it == sheet_->autoFilter->filters.end() ? nullptr : &it->second;
    }
    // Operator, Criteria1 and Criteria2 refuse on a column that has no criteria.
    const FilterCriteria& required() const {
        const FilterCriteria* c = criteria();
        if (!c) refuse();
        return *c;
    }

private:
    std::shared_ptr<Worksheet> sheet_;
    int field_;
};

// A criterion as Criteria1/Criteria2 read it: a list of values as an array
// from 1; a criterion the filter does not have raises 1004.
Variant criterionRead(const Variant& c) {
    // Criteria2 of a column filtered on one criterion is empty, so reading it raises.
    if (c.isEmpty()) refuse();
    if (!c.isArray()) return c;
    // Stored lists start from 0; reading them rebuilds the array with a lower bound of 1.
    return Variant::array(vb::VariantArray(c.array().elements(), 1));
}

const MemberTable<Filter>& Filter::members() {
    static const auto table = MemberTable<Filter>(QStringLiteral("Filter"))
        .prop(QStringLiteral("On"), [](Filter& f, const Args&) { return Variant(f.criteria() != nullptr); })
        .prop(QStringLiteral("Operator"), [](Filter& f, const Args&) { return Variant(f.required().op); })
        .prop(QStringLiteral("Criteria1"), [](Filter& f, const Args&) { return criterionRead(f.required().criteria1); })
        .prop(QStringLiteral("Criteria2"), [](Filter& f, const Args&) { return criterionRead(f.required().criteria2); })
        .prop(QStringLiteral("Count"), [](Filter& f, const Args&) {
            const FilterCriteria* c = f.criteria();
            // An unfiltered column counts 0. A values list counts its elements, so
            // ["=a","=b","=c"] gives 3; any other operator counts 1, or 2 when Criteria2 is set.
            if (!c) return Variant(0);
            if (c->op == xl::FilterValues) return Variant(int(c->criteria1.array().size()));
            return Variant(c->criteria2.isEmpty() ? 1 : 2);
        });
    return table;
}

class Filters : public ExcelObject<Filters> {
public:
    Filters(SessionPtr s, std::shared_ptr<Worksheet> sheet) : ExcelObject(std::move(s)), sheet_(std::move(sheet)) {}
    static const MemberTable<Filters>& members();
    Workbook* owningWorkbook() { return sheet_->book; }
    // There is one Filter per column of the list, filtered or not, and none when the sheet has no
    // AutoFilter.
    int count() const { return sheet_->autoFilter ? sheet_->autoFilter->range.columns() : 0; }

private:
    std::shared_ptr<Worksheet> sheet_;
};

const MemberTable<Filters>& Filters::members() {
    static const auto table = MemberTable<Filters>(QStringLiteral("Filters"))
        .prop(QStringLiteral("Count"), [](Filters& f, const Args&) { return Variant(f.count()); })
        .method(QStringLiteral("Item"), [](Filters& f, const Args& a) {
            const Variant key = a.at(0, QStringLiteral("Index"));
            // Filters have positions but no names, so a text index is a type mismatch rather than
            // a lookup.
            if (key.isString()) vb::raise(vb::kTypeMismatch);
            return automation::lookupItem(
                key, f.count(), [&](int i) { return automation::make<Filter>(f.session(), f.sheet_, i); },
                [](int) { return QString(); });
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

class AutoFilterObject : public ExcelObject<AutoFilterObject> {
public:
    AutoFilterObject(SessionPtr s, std::shared_ptr<Worksheet> sheet) : ExcelObject(std::move(s)), sheet_(std::move(sheet)) {}
    static const MemberTable<AutoFilterObject>& members();
    Workbook* owningWorkbook() { return sheet_->book; }
    Worksheet& sheet() const { return *sheet_; }

private:
    std::shared_ptr<Worksheet> sheet_;
};

// Refuses unless at least one column has criteria. It then clears all of them and shows every data
// row, including rows hidden by other means.
void showAllData(Worksheet& sheet) {
    if (!sheet.autoFilter || sheet.autoFilter->filters.empty())
        refuse(QStringLiteral("Error en el método ShowAllData de la clase Worksheet."));
    sheet.autoFilter->filters.clear();
    showAllRows(sheet, *sheet.autoFilter);
}

const MemberTable<AutoFilterObject>& AutoFilterObject::members() {
    static const auto table = MemberTable<AutoFilterObject>(QStringLiteral("AutoFilter"))
        .prop(QStringLiteral("Range"), [](AutoFilterObject& f, const Args&) { return f.sheet().range(filterOf(f.sheet()).range); })
        .prop(QStringLiteral("Filters"), [](AutoFilterObject& f, const Args& a) {
            // Called only for its refusal, so that Filters is not handed out once the AutoFilter
            // is gone.
            filterOf(f.sheet());
            return itemOrAll(automation::make<Filters>(f.session(), f.sheet().shared()), a);
        })
        .prop(QStringLiteral("FilterMode"), [](AutoFilterObject& f, const Args&) { return Variant(!filterOf(f.sheet()).filters.empty()); })
        .change(QStringLiteral("ShowAllData"), [](AutoFilterObject& f, const Args&) {
            showAllData(f.sheet());
            return Variant();
        })
        .change(QStringLiteral("ApplyFilter"), [](AutoFilterObject& f, const Args&) {
            // Runs the kept criteria again against the current cell contents, after checking that
            // the AutoFilter still exists.
            filterOf(f.sheet());
            applyAutoFilter(f.sheet());
            return Variant();
        })
        .prop(QStringLiteral("Parent"), [](AutoFilterObject& f, const Args&) { return f.sheet().self(); });
    return table;
}

// ---- document form ------------------------------------------------------------

QJsonValue criterionJson(const Variant& v) {
    // A values list is saved as an array of texts.
    if (v.isArray()) {
        QJsonArray values;
        for (const Variant& e : v.array().elements()) values.append(vb::toText(e));
        return values;
    }
    // Booleans are numeric but are saved as text; numbers, such as colour criteria, are saved as
    // JSON numbers.
    if (v.isNumeric() && !v.isBoolean()) return v.number();
    return vb::toText(v);
}

Variant criterionFrom(const QJsonValue& v) {
    if (v.isArray()) {
        std::vector<Variant> values;
        // Array elements are read back as strings, matching how criterionJson wrote them.
        for (const QJsonValue& e : v.toArray()) values.push_back(Variant(e.toString()));
        return Variant::array(vb::VariantArray(std::move(values)));
    }
    if (v.isDouble()) return Variant(v.toDouble());
    if (v.isString()) return Variant(v.toString());
    // A missing key gives an empty Variant, which is how a column without Criteria2 is kept.
    return Variant();
}

}  // namespace

bool passesFilter(Worksheet& sheet, const AutoFilterData& filter, int row) {
    // Fields are 1-based within the list: for a list B3:G24 (col1 = 2), field 3 checks column 2 +
    // 3 - 1 = 4, column D. With no criteria, every row passes.
    for (const auto& [field, criteria] : filter.filters)
        if (!passesColumn(sheet, row, filter.range.col1 + field - 1, criteria)) return false;
    return true;
}

void applyAutoFilter(Worksheet& sheet) {
    // A sheet without an AutoFilter is left alone.
    if (!sheet.autoFilter) return;
    const AutoFilterData& filter = *sheet.autoFilter;
    for (int r = filter.range.row1 + 1; r <= filter.range.row2; ++r) {
        const bool hide = !passesFilter(sheet, filter, r);
        // Rows already in the wanted state are skipped, so a shown row with no RowInfo entry does
        // not get one.
        if (hide == sheet.rowInfo(r).hidden) continue;
        // The row's info is copied first so that only the hidden flag changes and the row's other
        // settings are kept.
        RowInfo info = sheet.rowInfo(r);
        info.hidden = hide;
        sheet.rows[r] = info;
    }
}

void setFilterCriteria(Worksheet& sheet, int field, const Variant& criteria1, int op, const Variant& criteria2) {
    AutoFilterData& filter = filterOf(sheet);
    // The field must lie between 1 and the number of columns in the list.
    if (field < 1 || field > filter.range.columns() || !knownOperator(op)) refuseAutoFilter();
    // Operators 12 and 13 take no criteria, so an empty Criteria1 does not clear them.
    const bool needsNone = op == xl::FilterNoFill || op == xl::FilterAutomaticFontColor;
    if (criteria1.isEmpty() && !needsNone) {
        filter.filters.erase(field);  // no criteria: the column shows everything
    } else {
        FilterCriteria c;
        c.op = op;
        if (op == xl::FilterValues) {
            // A list of values; a single value is a list of one.
            std::vector<Variant> values;
            if (criteria1.isArray()) values = criteria1.array().elements();
            else values.push_back(criteria1);
            for (Variant& v : values) {
                // A list element that is itself an array or an object raises a type mismatch
                // rather than a 1004.
                if (v.isArray() || v.isObject()) vb::raise(vb::kTypeMismatch);
                // Texts get their operator before conversion and numbers do not: "Norte" is stored
                // as "=Norte" and 5000 as "5000".
                v = Variant(vb::toText(keptCriterion(v)));
            }
            c.criteria1 = Variant::array(vb::VariantArray(std::move(values)));
        } else if (!needsNone) {
            // Apart from the values list, criteria must be single values.
            if (criteria1.isArray() || criteria1.isObject() || criteria2.isArray() || criteria2.isObject()) refuseAutoFilter();
            const bool colour = op == xl::FilterCellColor || op == xl::FilterFontColor;
            // Colour criteria are kept as the whole-number colour held in a double, so both "255"
            // and 255.5 become 255.0 when converted by vb::toLong.
            c.criteria1 = colour ? Variant(double(vb::toLong(criteria1))) : keptCriterion(criteria1);
            // And and Or need both criteria.
            if ((op == xl::FilterAnd || op == xl::FilterOr) && criteria2.isEmpty()) refuseAutoFilter();
            if (!criteria2.isEmpty()) c.criteria2 = keptCriterion(criteria2);
        }
        filter.filters[field] = c;
    }
    // Filtering runs again after any change, including clearing a column, so rows that only that
    // column hid are shown again.
    applyAutoFilter(sheet);
}

void removeAutoFilter(Worksheet& sheet) {
    if (!sheet.autoFilter) return;
    // The rows are shown before the data is dropped, because afterwards the list's extent is no
    // longer known.
    showAllRows(sheet, *sheet.autoFilter);
    sheet.autoFilter.reset();
}

void addAutoFilterMembers(MemberTable<Range>& t) {
    // AutoFilter(Field, Criteria1, Operator, Criteria2, VisibleDropDown).
    t.change(QStringLiteral("AutoFilter"), [](Range& r, const Args& a) {
        Worksheet& sheet = *r.sheet;
        checkCellsWritable(sheet, r.area);
        const bool fieldGiven = a.has(0, QStringLiteral("Field"));
        // While an AutoFilter exists, the range must overlap its list; a call without Field then
        // switches it off and returns True.
        if (sheet.autoFilter) {
            if (!r.area.intersected(sheet.autoFilter->range)) refuseAutoFilter();
            if (!fieldGiven) {
                // Without a field the command switches the AutoFilter off.
                removeAutoFilter(sheet);
                return Variant(true);
            }
        } else {
            // A cell or a row of headers stands for the list around it.
            Area list = r.area;
            // A single row, such as one header cell, is widened to the current region around it.
            if (list.rows() == 1) list = currentRegion(sheet, list);
            // Whole columns stand for their rows in use.
            if (list.row2 == kMaxRows) list.row2 = std::max(list.row1 + 1, sheet.usedArea().row2);
            bool any = false;
            sheet.cells.forEachIn(list, [&](int, int, const Cell& c) { any = any || !c.isBlank(); });
            // A list made only of blank cells is refused.
            if (!any) refuseAutoFilter();
            // A new AutoFilter starts with no criteria and hides nothing.
            sheet.autoFilter = AutoFilterData{list, {}};
        }
        if (fieldGiven) {
            const Variant criteria1 = a.at(1, QStringLiteral("Criteria1"));
            const Variant criteria2 = a.at(3, QStringLiteral("Criteria2"));
            // Without an Operator argument, Criteria2 implies And; otherwise the default is the
            // one-criterion form 0.
            const int fallback = criteria2.isEmpty() ? 0 : xl::FilterAnd;
            setFilterCriteria(sheet, longArg(a, 0, QStringLiteral("Field")), criteria1,
                              longArg(a, 2, QStringLiteral("Operator"), fallback), criteria2);
        }
        return Variant(true);
    });
}

void addAutoFilterSheetMembers(MemberTable<Worksheet>& t) {
    t.prop(QStringLiteral("AutoFilter"), [](Worksheet& s, const Args&) {
        // A new object is made on each read; Nothing is returned when the sheet has no AutoFilter.
        return s.autoFilter ? automation::make<AutoFilterObject>(s.session(), s.shared()) : Variant::nothing();
    });
    t.prop(QStringLiteral("AutoFilterMode"), [](Worksheet& s, const Args&) { return Variant(s.autoFilter.has_value()); },
           [](Worksheet& s, const Args&, const Variant& v) {
               // The arrows can only be taken away here; Range.AutoFilter puts them.
               if (vb::toBool(v)) {
                   // Setting True is only accepted when an AutoFilter already exists, and it then
                   // changes nothing.
                   if (!s.autoFilter) refuse(QStringLiteral("No se puede establecer la propiedad AutoFilterMode de la clase Worksheet."));
                   return;
               }
               removeAutoFilter(s);
           });
    // Unlike AutoFilter.FilterMode, this reads False instead of refusing when the sheet has no
    // AutoFilter.
    t.prop(QStringLiteral("FilterMode"), [](Worksheet& s, const Args&) { return Variant(s.autoFilter && !s.autoFilter->filters.empty()); });
    t.change(QStringLiteral("ShowAllData"), [](Worksheet& s, const Args&) {
        showAllData(s);
        return Variant();
    });
}

QJsonObject autoFilterJson(const Worksheet& sheet) {
    // The empty object is the "no AutoFilter" form that readAutoFilter expects.
    if (!sheet.autoFilter) return {};
    QJsonArray filters;
    for (const auto& [field, c] : sheet.autoFilter->filters) {
        QJsonObject o{{QStringLiteral("field"), field}, {QStringLiteral("operator"), c.op}};
        if (!c.criteria1.isEmpty()) o[QStringLiteral("criteria1")] = criterionJson(c.criteria1);
        if (!c.criteria2.isEmpty()) o[QStringLiteral("criteria2")] = criterionJson(c.criteria2);
        filters.append(o);
    }
    QJsonObject o{{QStringLiteral("range"), areaAddress(sheet.autoFilter->range, false, false)}};
    // The "filters" key is left out when no column has criteria.
    if (!filters.isEmpty()) o[QStringLiteral("filters")] = filters;
    return o;
}

void readAutoFilter(Worksheet& sheet, const QJsonObject& data) {
    // Reset first, so an empty object leaves the sheet with no AutoFilter.
    sheet.autoFilter.reset();
    if (data.isEmpty()) return;
    const auto ref = parseReference(data.value(QStringLiteral("range")).toString());
    // The range must be an address on this sheet; a reference that names a sheet is refused.
    if (!ref || !ref->sheet.isEmpty()) refuse(QStringLiteral("El filtro de una hoja del libro no es válido."));
    AutoFilterData filter{ref->area, {}};
    for (const QJsonValue& v : data.value(QStringLiteral("filters")).toArray()) {
        const QJsonObject o = v.toObject();
        const int field = o.value(QStringLiteral("field")).toInt();
        FilterCriteria c;
        c.op = o.value(QStringLiteral("operator")).toInt();
        c.criteria1 = criterionFrom(o.value(QStringLiteral("criteria1")));
        c.criteria2 = criterionFrom(o.value(QStringLiteral("criteria2")));
        // The same checks as setFilterCriteria, and a values list must arrive as an array.
        if (field < 1 || field > filter.range.columns() || !knownOperator(c.op) ||
            (c.op == xl::FilterValues && !c.criteria1.isArray()))
            refuse(QStringLiteral("El filtro de una hoja del libro no es válido."));
        filter.filters[field] = c;
    }
    // The rows the filter hides are kept with the rows themselves.
    sheet.autoFilter = filter;
}

void autoFilterFromText(Worksheet& sheet, const QStringList& w) {
    const auto ref = parseReference(w.value(1));
    if (!ref || !ref->sheet.isEmpty()) refuse(QStringLiteral("autofilter RANGE [field=N criteria1=TEXT operator=N criteria2=TEXT]"));
    // An AutoFilter over the same range keeps its other criteria; a different range replaces it
    // with one that has no criteria.
    if (!sheet.autoFilter || sheet.autoFilter->range != ref->area) sheet.autoFilter = AutoFilterData{ref->area, {}};
    int field = 0, op = -1;
    Variant c1, c2;
    for (int i = 2; i < w.size(); ++i) {
        // The value is everything after the first "=", so "criteria1==Operaciones" gives
        // "=Operaciones".
        const QString key = w[i].section(u'=', 0, 0).toLower(), v = w[i].section(u'=', 1);
        if (key == QLatin1String("field")) field = v.toInt();
        else if (key == QLatin1String("operator")) op = v.toInt();
        else if (key == QLatin1String("criteria1")) c1 = Variant(v);
        else if (key == QLatin1String("criteria2")) c2 = Variant(v);
        else refuse(QStringLiteral("unknown autofilter key: ") + key);
    }
    // Without a field, only the list is set.
    if (field == 0) return;
    if (op == xl::FilterValues) {
        std::vector<Variant> values;
        // For a values list, Criteria1 is split at commas: "Norte,Sur" becomes ["Norte", "Sur"].
        for (const QString& part : c1.string().split(u','))
            values.push_back(Variant(part));
        c1 = Variant::array(vb::VariantArray(std::move(values)));
    }
    // An operator of -1 means none was given, and the default is chosen as Range.AutoFilter
    // chooses it.
    setFilterCriteria(sheet, field, c1, op < 0 ? (c2.isEmpty() ? 0 : xl::FilterAnd) : op, c2);
}

}  // namespace excel
