// Range members of values and formulas.
#include "platform/excel/RangeMembers.h"

#include "platform/excel/Application.h"
#include "platform/excel/CellText.h"
#include "platform/excel/FormulaReferences.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

namespace excel {

using automation::MemberTable;

namespace {

// static_pointer_cast does no check, so the pointer must hold a Range; ErrorCheck and Errors only
// ever store the range pointer they were made from.
Range& rangeOf(const ObjectPtr& p) { return *std::static_pointer_cast<Range>(p); }

// Writes formula text into every cell of the range; relative references
// follow each cell as when a formula is filled.
void writeFormula(Range& r, const Variant& v, FormulaStyle style) {
    // Every refusal (size, protection, type) comes before releaseArrays and the writes, so a
    // rejected formula leaves the cells and any array formulas as they were.
    if (r.area.count() > kMaxWrittenCells) refuse();
    checkCellsWritable(*r.sheet, r.area);
    // Empty is accepted and becomes empty text; Null, objects and arrays raise a type mismatch.
    if (v.isObject() || v.isNull() || v.isArray()) vb::raise(vb::kTypeMismatch);
    releaseArrays(*r.sheet, r.area);
    const QString text = v.isEmpty() ? QString() : vb::toText(v);
    Worksheet& s = *r.sheet;
    const int r0 = r.area.row1, c0 = r.area.col1;
    // Text not starting with '=', or '=' alone, is stored as given in every cell through
    // setFormula with the caller's style.
    if (!text.startsWith(u'=') || text.size() < 2) {
        for (int row = r.area.row1; row <= r.area.row2; ++row)
            for (int col = r.area.col1; col <= r.area.col2; ++col) s.setFormula(row, col, text, style);
        return;
    }
    // The formula is normalised once, as seen from the top-left cell, and movedFormula re-aims it
    // for each cell. For example, "=A1" written to B2:B3 is anchored at row 2, column 2, and B3
    // receives it moved one row down, as a fill would.
    const QString english = normaliseFormula(text, style, r0, c0);
    for (int row = r.area.row1; row <= r.area.row2; ++row)
        for (int col = r.area.col1; col <= r.area.col2; ++col) s.putFormula(row, col, movedFormula(english, r0, c0, row, col));
}

// One entry of a range's Errors collection, keyed by the index Errors.Item accepted (1 to 9). Only
// index 1 reports anything: Value is true when the range's top-left cell holds an error value.
// Every other index reads false, and Ignore always reads false and cannot be set.
class ErrorCheck : public ExcelObject<ErrorCheck> {
public:
    ErrorCheck(SessionPtr s, ObjectPtr range, int index) : ExcelObject(std::move(s)), range_(std::move(range)), index_(index) {}
    // The workbook is reached through the stored range's sheet, so range_ must stay a Range for
    // the object's lifetime.
    Workbook* owningWorkbook() { return rangeOf(range_).sheet->book; }
    static const MemberTable<ErrorCheck>& members() {
        static const auto table = MemberTable<ErrorCheck>(QStringLiteral("Error"))
            .prop(QStringLiteral("Value"), [](ErrorCheck& e, const Args&) {
                Range& r = rangeOf(e.range_);
                if (e.index_ == 1) return Variant(r.sheet->value(r.area.row1, r.area.col1).isError());
                return Variant(false);
            })
            .prop(QStringLiteral("Ignore"), [](ErrorCheck&, const Args&) { return Variant(false); });
        return table;
    }

private:
    ObjectPtr range_;
    int index_;
};

// Collection over one range whose default member is Item, so Errors(1) and Errors.Item(1) reach
// the same ErrorCheck.
class Errors : public ExcelObject<Errors> {
public:
    Errors(SessionPtr s, ObjectPtr range) : ExcelObject(std::move(s)), range_(std::move(range)) {}
    Workbook* owningWorkbook() { return rangeOf(range_).sheet->book; }
    static const MemberTable<Errors>& members() {
        static const auto table = MemberTable<Errors>(QStringLiteral("Errors"))
            .method(QStringLiteral("Item"), [](Errors& e, const Args& a) {
                const int i = vb::toLong(a.at(0));
                // Indexes outside 1 to 9 are refused; an accepted index is passed on unchanged,
                // and only 1 changes ErrorCheck's answer.
                if (i < 1 || i > 9) refuse();
                return automation::make<ErrorCheck>(e.session(), e.range_, i);
            })
            .defaultMember(QStringLiteral("Item"));
        return table;
    }

private:
    ObjectPtr range_;
};

}  // namespace

// Only the one cell at (r, c) is read; a position with no stored cell gives empty text.
QString formulaText(Worksheet& s, int r, int c, FormulaStyle style) {
    const Cell* cell = s.cell(r, c);
    if (!cell) return {};
    if (cell->hasFormula()) {
        if (style == FormulaStyle::A1Spanish) return spanishFormula(cell->formula);
        // R1C1 text is built with the cell's own position, so relative references come out as
        // offsets from that cell.
        if (style == FormulaStyle::R1C1English) return r1c1Formula(cell->formula, r, c);
        return englishFormula(cell->formula);
    }
    const Variant& v = cell->constant;
    if (v.isEmpty()) return {};
    // Constants are rendered without formulas: Booleans in the words of the style, with only the
    // Spanish A1 style using VERDADERO or FALSO, errors through errorText, numbers through
    // vb::numberText and strings as stored.
    if (v.isBoolean()) return style == FormulaStyle::A1Spanish ? (v.boolValue() ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO"))
                                                               : (v.boolValue() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    if (v.isError()) return errorText(v.errorCode());
    if (v.isNumeric()) return vb::numberText(v.number());
    return v.string();
}

namespace {

// An array spread over the range as the application spreads it: a
// one-dimensional array is one row; an array of one row repeats down a taller
// range and one of one column across a wider one; other cells beyond the
// array get #N/A. Every element is checked before any cell changes.
void writeArray(Range& r, const vb::VariantArray& a) {
    using Bounds = vb::VariantArray::Bounds;
    // A one-dimensional array gets row bounds {0, 0}, a single row. The repeat rule below then
    // gives every target row the same values. For example, Array(1, 2) written to A1:C2 puts 1, 2
    // and #N/A in both rows, because column offset 2 is past the array's two columns.
    const bool oneRow = a.dimensions() == 1;
    const Bounds rows = oneRow ? Bounds{0, 0} : a.bounds(1);
    const Bounds columns = oneRow ? a.bounds(1) : a.bounds(2);
    // All elements are checked before the first setValue, so one nested array or object raises
    // with the sheet unchanged.
    for (const Variant& e : a.elements())
        if (e.isArray() || e.isObject())
            vb::raise(vb::kTypeMismatch, QStringLiteral("Una celda guarda un solo valor, no una matriz ni un objeto."));
    auto element = [&](int i, int j) -> Variant {
        // A dimension of length one collapses its index to 0, which repeats that single row down
        // or that single column across the range.
        if (rows.count() == 1) i = 0;
        if (columns.count() == 1) j = 0;
        if (i >= rows.count() || j >= columns.count()) return Variant::error(vb::kErrNA);
        // Offsets are added to the array's own lower bounds, so zero-based and one-based arrays
        // both put their first element in the top-left cell.
        return oneRow ? a.at(columns.lower + j) : a.at(rows.lower + i, columns.lower + j);
    };
    for (int row = r.area.row1; row <= r.area.row2; ++row)
        for (int col = r.area.col1; col <= r.area.col2; ++col)
            r.sheet->setValue(row, col, element(row - r.area.row1, col - r.area.col1));
}

}  // namespace

// A single cell returns its bare value, not an array. Larger ranges return a one-based array of
// rows by columns, filled at each cell's offset from the top-left.
Variant rangeValues(Range& r) {
    if (r.area.count() == 1) return r.sheet->value(r.area.row1, r.area.col1);
    // Ranges over kMaxWrittenCells raise error 7 before the array is allocated.
    if (r.area.count() > kMaxWrittenCells) vb::raise(7);  // more values than memory holds
    vb::VariantArray a = vb::VariantArray::twoDimensions({1, r.area.rows()}, {1, r.area.columns()});
    r.sheet->forEachValue(r.area, [&](int row, int col, const Variant& v) {
        a.set(row - r.area.row1 + 1, col - r.area.col1 + 1, v);
    });
    return Variant::array(std::move(a));
}

Variant transposeValues(const Variant& given) {
    using Bounds = vb::VariantArray::Bounds;
    Variant v = given;
    // A Range argument is replaced by its values first. Any other object is a type mismatch, and a
    // value that is not an array is returned unchanged.
    if (auto* r = automation::as<Range>(given)) v = rangeValues(*r);
    if (v.isObject()) vb::raise(vb::kTypeMismatch);
    if (!v.isArray()) return v;
    const vb::VariantArray& a = v.array();
    // A one-dimensional array is a row: it becomes a column.
    if (a.dimensions() == 1) {
        const Bounds b = a.bounds(1);
        // A one-dimensional array of n elements becomes an n-by-1 two-dimensional array,
        // one-based, in element order.
        vb::VariantArray out = vb::VariantArray::twoDimensions({1, b.count()}, {1, 1});
        for (int i = 0; i < b.count(); ++i) out.set(i + 1, 1, a.at(b.lower + i));
        return Variant::array(std::move(out));
    }
    // A one-row two-dimensional array is not special-cased and goes to the general case below,
    // coming out as n by 1.
    const Bounds rows = a.bounds(1), columns = a.bounds(2);
    // A column becomes a row, which the application gives as one dimension.
    if (columns.count() == 1) {
        vb::VariantArray out = vb::VariantArray::oneDimension({1, rows.count()});
        for (int i = 0; i < rows.count(); ++i) out.set(i + 1, a.at(rows.lower + i, columns.lower));
        return Variant::array(std::move(out));
    }
    // General case: r by c becomes c by r with out(j, i) = a(i, j), one-based whatever the input
    // bounds. For example, a 2-by-3 array becomes 3 by 2.
    vb::VariantArray out = vb::VariantArray::twoDimensions({1, columns.count()}, {1, rows.count()});
    for (int i = 0; i < rows.count(); ++i)
        for (int j = 0; j < columns.count(); ++j) out.set(j + 1, i + 1, a.at(rows.lower + i, columns.lower + j));
    return Variant::array(std::move(out));
}

void addValueMembers(MemberTable<Range>& t) {
    // A multi-cell range reads a two-dimensional array of its values.
    auto readValue = [](Range& r, const Args&) { return rangeValues(r); };
    // The source range's values are read before the target's arrays are released or any cell is
    // written. Copying between overlapping ranges therefore uses the values as they were before
    // the write.
    auto writeValue = [](Range& r, const Args&, const Variant& given) {
        // A range given as the value stands for its value (its default property).
        Range* source = automation::as<Range>(given);
        const Variant v = source ? rangeValues(*source) : given;
        if (r.area.count() > kMaxWrittenCells) refuse();
        checkCellsWritable(*r.sheet, r.area);
        releaseArrays(*r.sheet, r.area);
        // Only a String longer than "=" that starts with '=' is taken as a formula, in English A1
        // form; writeFormula repeats the size and protection checks. '=' alone, numbers and other
        // types are stored as values.
        if (v.isString() && v.string().size() > 1 && v.string().startsWith(u'=')) {
            writeFormula(r, v, FormulaStyle::A1English);
            return;
        }
        // Arrays are spread by writeArray; any other value, including Empty, is written to every
        // cell of the range.
        if (v.isArray()) {
            writeArray(r, v.array());
        } else {
            for (int row = r.area.row1; row <= r.area.row2; ++row)
                for (int col = r.area.col1; col <= r.area.col2; ++col) r.sheet->setValue(row, col, v);
        }
    };
    // Value and Value2 share one reader and one writer, so they behave identically here.
    t.prop(QStringLiteral("Value"), readValue, writeValue);
    t.prop(QStringLiteral("Value2"), readValue, writeValue);
    t.prop(QStringLiteral("Formula"),
           [](Range& r, const Args&) { return Variant(formulaText(*r.sheet, r.area.row1, r.area.col1, FormulaStyle::A1English)); },
           [](Range& r, const Args&, const Variant& v) { writeFormula(r, v, FormulaStyle::A1English); });
    t.prop(QStringLiteral("FormulaLocal"),
           [](Range& r, const Args&) { return Variant(formulaText(*r.sheet, r.area.row1, r.area.col1, FormulaStyle::A1Spanish)); },
           [](Range& r, const Args&, const Variant& v) { writeFormula(r, v, FormulaStyle::A1Spanish); });
    t.prop(QStringLiteral("FormulaR1C1"),
           [](Range& r, const Args&) { return Variant(formulaText(*r.sheet, r.area.row1, r.area.col1, FormulaStyle::R1C1English)); },
           [](Range& r, const Args&, const Variant& v) { writeFormula(r, v, FormulaStyle::R1C1English); });
    t.prop(QStringLiteral("HasFormula"), [](Range& r, const Args&) {
        return cellsAggregate(r, [&](int row, int col) {
            // cellsAggregate combines one answer per cell; a call with row 0 is answered as a cell
            // without a formula.
            const Cell* c = row ? r.sheet->cell(row, col) : nullptr;
            return Variant(c && c->hasFormula());
        });
    });
    t.prop(QStringLiteral("Text"), [](Range& r, const Args&) {
        return cellsAggregate(r, [&](int row, int col) {
            // As with HasFormula, row 0 gets empty text; other cells are formatted with their own
            // number format through cellText.
            if (!row) return Variant(QString());
            return Variant(cellText(r.sheet->value(row, col), r.sheet->format(row, col).numberFormat));
        });
    });
    t.method(QStringLiteral("Errors"), [](Range& r, const Args& a) {
        // shared_from_this hands the Errors object a shared pointer to this range, which each
        // ErrorCheck it makes shares in turn.
        return itemOrAll(automation::make<Errors>(r.session(), r.shared_from_this()), a);
    });
}

}  // namespace excel
