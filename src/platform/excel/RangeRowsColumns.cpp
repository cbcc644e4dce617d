// Range members of rows and columns: hiding, heights, widths and outline levels.
#include "platform/excel/RangeMembers.h"

#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

namespace excel {

using automation::MemberTable;

namespace {

// Whether a range stands for rows (else for columns) when its hiding is
// read or written: what it was taken as (Rows, EntireRow, Columns,
// EntireColumn) decides, so the columns of the whole sheet are columns;
// otherwise whole rows are rows and whole columns are columns.
enum class Lines { rows, columns, neither };

// The view the range was taken as is checked before the shape of its area, so Columns of a whole
// sheet (an area that is both whole rows and whole columns) counts as columns. With no view set,
// an area of whole rows wins over whole columns. A block such as B2:C3 gives neither, which both
// Hidden accessors refuse.
Lines linesOf(const Range& r) {
    if (r.view == Range::View::Rows) return Lines::rows;
    if (r.view == Range::View::Columns) return Lines::columns;
    if (r.area.wholeRows()) return Lines::rows;
    if (r.area.wholeColumns()) return Lines::columns;
    return Lines::neither;
}

}  // namespace

// Each getter below reads per-line settings through rowInfo or columnInfo. Each setter copies that
// settings record, changes one field and stores it back into the sheet's rows or columns map, so
// every row or column in the span ends up with its own entry.
void addRowColumnMembers(MemberTable<Range>& t) {
    // ---- rows and columns -------------------------------------------------
    t.prop(QStringLiteral("Hidden"),
           [](Range& r, const Args&) {
               // The first line's flag becomes the common value and each later line is compared
               // with vb::sameValue. The first mismatch returns Null. For example, rows 2:4 hidden
               // as true, true, false read Null, while three trues read True.
               const Lines lines = linesOf(r);
               if (lines == Lines::rows) {
                   Variant common;
                   for (int row = r.area.row1; row <= r.area.row2; ++row) {
                       const Variant v(r.sheet->rowInfo(row).hidden);
                       if (row == r.area.row1) common = v;
                       else if (!vb::sameValue(common, v)) return Variant::null();
                   }
                   return common;
               }
               if (lines == Lines::columns) {
                   Variant common;
                   for (int col = r.area.col1; col <= r.area.col2; ++col) {
                       const Variant v(r.sheet->columnInfo(col).hidden);
                       if (col == r.area.col1) common = v;
                       else if (!vb::sameValue(common, v)) return Variant::null();
                   }
                   return common;
               }
               // Reached only for a block that is neither rows nor columns; such a block has no
               // single answer and raises instead of returning.
               refuse(QStringLiteral("No se puede obtener la propiedad Hidden de la clase Range."));
           },
           [](Range& r, const Args&, const Variant& v) {
               // The value is converted once, before any loop, so a value that cannot become a
               // Boolean raises with nothing changed.
               const bool hide = vb::toBool(v);
               const Lines lines = linesOf(r);
               if (lines == Lines::rows) {
                   for (int row = r.area.row1; row <= r.area.row2; ++row) {
                       // info is a copy, and assigning it to rows[row] creates an entry for a row
                       // that had none, keeping its other settings as rowInfo reported them.
                       RowInfo info = r.sheet->rowInfo(row);
                       info.hidden = hide;
                       r.sheet->rows[row] = info;
                   }
               } else if (lines == Lines::columns) {
                   for (int col = r.area.col1; col <= r.area.col2; ++col) {
                       ColumnInfo info = r.sheet->columnInfo(col);
                       info.hidden = hide;
                       r.sheet->columns[col] = info;
                   }
               } else {
                   // No loop has run on this branch, so the refusal leaves the sheet unchanged.
                   refuse(QStringLiteral("No se puede establecer la propiedad Hidden de la clase Range."));
               }
           });
    t.prop(QStringLiteral("RowHeight"),
           [](Range& r, const Args&) {
               // The first row's height is compared with exact equality against later rows. The
               // loop stops at row1 + 100000, so for a taller range only the first 100001 rows
               // decide the answer. Unlike Hidden, this getter does not consult linesOf and works
               // on any range.
               const double h = r.sheet->rowInfo(r.area.row1).height;
               for (int row = r.area.row1 + 1; row <= std::min(r.area.row2, r.area.row1 + 100000); ++row)
                   if (r.sheet->rowInfo(row).height != h) return Variant::null();
               return Variant(h);
           },
           [](Range& r, const Args&, const Variant& v) {
               const double h = vb::toDouble(v);
               // Heights outside 0 to 409.5 are refused before any row changes. Each row written
               // is also marked customHeight, whatever range shape it came from.
               if (h < 0 || h > 409.5) refuse();
               for (int row = r.area.row1; row <= r.area.row2; ++row) {
                   RowInfo info = r.sheet->rowInfo(row);
                   info.height = h;
                   info.customHeight = true;
                   r.sheet->rows[row] = info;
               }
           });
    t.prop(QStringLiteral("ColumnWidth"),
           [](Range& r, const Args&) {
               // Every column of the range is compared, with no cap like the one RowHeight uses;
               // any difference reads Null.
               const double w = r.sheet->columnInfo(r.area.col1).width;
               for (int col = r.area.col1 + 1; col <= r.area.col2; ++col)
                   if (r.sheet->columnInfo(col).width != w) return Variant::null();
               return Variant(w);
           },
           [](Range& r, const Args&, const Variant& v) {
               const double w = vb::toDouble(v);
               // Widths outside 0 to 255 are refused before any column changes; customWidth is set
               // on each column written.
               if (w < 0 || w > 255) refuse();
               for (int col = r.area.col1; col <= r.area.col2; ++col) {
                   ColumnInfo info = r.sheet->columnInfo(col);
                   info.width = w;
                   info.customWidth = true;
                   r.sheet->columns[col] = info;
               }
           });
    t.prop(QStringLiteral("OutlineLevel"),
           [](Range& r, const Args&) {
               // Only a range explicitly taken as Columns reads column levels. Every other range,
               // including EntireColumn or a whole-column area without that view, reads its rows,
               // unlike Hidden, which goes through linesOf.
               Variant common;
               if (r.view == Range::View::Columns) {
                   for (int col = r.area.col1; col <= r.area.col2; ++col) {
                       const Variant v(r.sheet->columnInfo(col).outlineLevel);
                       if (col == r.area.col1) common = v;
                       else if (!vb::sameValue(common, v)) return Variant::null();
                   }
                   return common;
               }
               for (int row = r.area.row1; row <= r.area.row2; ++row) {
                   const Variant v(r.sheet->rowInfo(row).outlineLevel);
                   if (row == r.area.row1) common = v;
                   else if (!vb::sameValue(common, v)) return Variant::null();
               }
               return common;
           },
           [](Range& r, const Args&, const Variant& v) {
               const int level = vb::toLong(v);
               // Levels outside 1 to 8 are refused before anything is written; the same
               // Columns-view test as the getter picks columns or rows.
               if (level < 1 || level > 8) refuse();
               if (r.view == Range::View::Columns) {
                   for (int col = r.area.col1; col <= r.area.col2; ++col) {
                       ColumnInfo info = r.sheet->columnInfo(col);
                       info.outlineLevel = level;
                       r.sheet->columns[col] = info;
                   }
               } else {
                   for (int row = r.area.row1; row <= r.area.row2; ++row) {
                       RowInfo info = r.sheet->rowInfo(row);
                       info.outlineLevel = level;
                       r.sheet->rows[row] = info;
                   }
               }
           });
}

}  // namespace excel
