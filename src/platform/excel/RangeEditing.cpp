// Range members of selection, the clipboard and clearing.
#include "platform/excel/RangeMembers.h"

#include "platform/excel/Application.h"
#include "platform/excel/FormulaReferences.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <algorithm>

namespace excel {

using automation::MemberTable;

namespace {

void requireActiveSheet(Range& r, const char* method) {
    Application& app = r.app();
    if (!r.sheet->book || app.activeWorkbook() != r.sheet->book || r.sheet->book->activeSheet() != r.sheet.get())
        refuse(QStringLiteral("Error en el método %1 de la clase Range.").arg(QLatin1String(method)));
}

void paste(Range& dest, int pasteType, bool skipBlanks, bool transpose) {
    Application& app = dest.app();
    if (!app.clipSheet || app.cutCopyMode == 0) refuse(QStringLiteral("Error en el método PasteSpecial de la clase Range."));
    Worksheet& src = *app.clipSheet;
    const Area from = app.clipArea;
    Worksheet& to = *dest.sheet;
    const int r0 = dest.area.row1, c0 = dest.area.col1;
    const int rows = transpose ? from.columns() : from.rows();
    const int cols = transpose ? from.rows() : from.columns();
    // A destination that holds the block a whole number of times down and
    // across gets it that many times (one cell copied over C5:E5 fills all
    // three); any other destination, or one too large to write, gets it
    // once, from its top-left cell.
    constexpr qint64 kMaxTiledCells = 100000;
    const bool tiled = dest.area.rows() % rows == 0 && dest.area.columns() % cols == 0 &&
                       dest.area.count() <= kMaxTiledCells;
    const int down = tiled ? dest.area.rows() / rows : 1;
    const int across = tiled ? dest.area.columns() / cols : 1;
    if (r0 + rows * down - 1 > kMaxRows || c0 + cols * across - 1 > kMaxColumns) refuse();
    checkCellsWritable(to, {r0, c0, r0 + rows * down - 1, c0 + cols * across - 1});
    // Read everything first: source and destination may overlap.
    struct Item {
        int r, c;
        Cell cell;
        Variant value;
    };
    std::vector<Item> items;
    for (int tile = 0; tile < down * across; ++tile) {
        const int top = r0 + (tile / across) * rows, left = c0 + (tile % across) * cols;
        for (int r = from.row1; r <= from.row2; ++r)
            for (int c = from.col1; c <= from.col2; ++c) {
                const Cell* cell = src.cell(r, c);
                Cell copy = cell ? *cell : Cell();
                if (skipBlanks && copy.isBlank()) continue;
                const int dr = r - from.row1, dc = c - from.col1;
                Item it{transpose ? top + dc : top + dr, transpose ? left + dr : left + dc, copy, Variant()};
                if (copy.hasFormula()) {
                    // Moved before anything is written: a refusal changes nothing.
                    if (pasteType == -4163 /* values */) it.value = src.value(r, c);
                    else it.cell.formula = movedFormula(copy.formula, r, c, it.r, it.c);
                }
                items.push_back(std::move(it));
            }
    }
    const bool values = pasteType == -4104 || pasteType == -4163 || pasteType == -4123;
    const bool formats = pasteType == -4104 || pasteType == -4122;
    for (Item& it : items) {
        Cell& target = to.cells.at(it.r, it.c);
        if (values) {
            if (it.cell.hasFormula() && pasteType != -4163) {
                target.constant = Variant();
                target.formula = it.cell.formula;
            } else {
                target.formula.clear();
                target.constant = it.cell.hasFormula() ? it.value : it.cell.constant;
            }
        }
        if (formats) target.format = it.cell.format;
    }
    const Area pasted{r0, c0, r0 + rows * down - 1, c0 + cols * across - 1};
    if (to.book && app.activeWorkbook() == to.book && to.book->activeSheet() == &to) to.select(pasted, r0, c0);
    // Copy(Destination) pastes into a range that may lie in another workbook
    // than the one the call was made on: the destination's is marked here.
    markChanged(to.book);
}

// Cut and paste: the cells of the block move to the destination (its
// top-left cell) with their values, formulas and formats, and leave empty
// cells behind; references of the workbook that lie wholly inside the block
// follow it (formulas and names), and those to cells pasted over become
// #REF!. Into another workbook the cells move with their formulas as they
// are (no reference reaches from one workbook into another).
void moveCells(Worksheet& from, const Area& block, Worksheet& to, int row, int col) {
    if (!from.book || !to.book) refuse();
    if (row + block.rows() - 1 > kMaxRows || col + block.columns() - 1 > kMaxColumns) refuse();
    const CellMove move{from.name, block, to.name, row, col};
    checkCellsWritable(from, block);
    checkCellsWritable(to, move.to());
    const bool oneBook = from.book == to.book;
    // The moved cells and array formulas are read, and their formulas
    // worked out, before anything changes.
    struct Moved {
        int r, c;
        Cell cell;
    };
    std::vector<Moved> cells;
    from.cells.forEachIn(block, [&](int r, int c, const Cell& cell) {
        Cell copy = cell;
        if (copy.hasFormula() && oneBook) copy.formula = followedFormula(copy.formula, from.name, to.name, move);
        cells.push_back({r - block.row1 + row, c - block.col1 + col, std::move(copy)});
    });
    std::vector<ArrayFormula> carried;
    for (const ArrayFormula& a : from.arrayFormulas)
        if (block.intersected(a.area) == a.area && arrayFormulaAt(from, a.area.row1, a.area.col1)) {
            const Area at{a.area.row1 - block.row1 + row, a.area.col1 - block.col1 + col, a.area.row2 - block.row1 + row,
                          a.area.col2 - block.col1 + col};
            carried.push_back({at, oneBook ? followedFormula(a.formula, from.name, to.name, move) : a.formula});
        }
    releaseArrays(from, block);
    releaseArrays(to, move.to());
    if (oneBook)
        from.book->rewriteFormulas([&](const QString& f, Worksheet* ws, int r, int c) {
            if (ws == &from && block.contains(r, c)) return f;  // moved below
            return followedFormula(f, ws ? ws->name : QString(), ws ? ws->name : QString(), move);
        });
    from.cells.forEachInMutable(block, [](int, int, Cell& cell) { cell = Cell(); });
    to.cells.forEachInMutable(move.to(), [](int, int, Cell& cell) { cell = Cell(); });
    for (Moved& m : cells) to.cells.at(m.r, m.c) = std::move(m.cell);
    to.arrayFormulas.insert(to.arrayFormulas.end(), carried.begin(), carried.end());
    from.cells.compact();
    to.cells.compact();
    Application& app = from.app();
    if (app.activeWorkbook() == to.book && to.book->activeSheet() == &to) to.select(move.to(), row, col);
    markChanged(from.book);
    markChanged(to.book);
}

// Cut cells go to one cell (their top-left corner) or to a block of their
// own size and shape; any other destination is refused before anything
// moves (unlike copied cells, they are never repeated over a larger block
// nor cut down to a smaller one).
void checkCutDestination(const Area& block, const Area& dest) {
    if (dest.count() == 1) return;
    if (dest.rows() != block.rows() || dest.columns() != block.columns())
        refuse(QStringLiteral("No se puede pegar la información porque el área de cortar y el área de pegado no tienen el mismo tamaño ni la misma forma."));
}

// What is on the clipboard, pasted at a destination: a copied block, or a
// cut one moved there (after which the clipboard is empty; a destination
// refused leaves it as it was).
void pasteClipboard(Range& dest) {
    Application& app = dest.app();
    if (app.clipSheet && app.cutCopyMode == 2) {
        checkCutDestination(app.clipArea, dest.area);
        const auto source = app.clipSheet;
        app.cutCopyMode = 0;
        app.clipSheet.reset();
        moveCells(*source, app.clipArea, *dest.sheet, dest.area.row1, dest.area.col1);
        return;
    }
    paste(dest, -4104, false, false);
}

}  // namespace

void pasteOnSheet(Worksheet& sheet, const Variant& destination) {
    auto* dest = automation::as<Range>(destination);
    if (dest) {
        pasteClipboard(*dest);
        return;
    }
    if (!destination.isEmpty()) vb::raise(vb::kTypeMismatch);
    // The selection's range is held while it is pasted on.
    const Variant selected = sheet.range(sheet.selection);
    pasteClipboard(*automation::as<Range>(selected));
}

void addEditingMembers(MemberTable<Range>& t) {
    // ---- selection and clipboard -------------------------------------------
    t.method(QStringLiteral("Select"), [](Range& r, const Args&) {
        requireActiveSheet(r, "Select");
        r.sheet->select(r.area, r.area.row1, r.area.col1);
        r.app().changed();
        return Variant(true);
    });
    t.method(QStringLiteral("Activate"), [](Range& r, const Args&) {
        requireActiveSheet(r, "Activate");
        if (r.area.count() == 1 && r.sheet->selection.contains(r.area.row1, r.area.col1) && r.sheet->selectedObject.isEmpty()) {
            r.sheet->activeRow = r.area.row1;
            r.sheet->activeCol = r.area.col1;
        } else {
            r.sheet->select(r.area, r.area.row1, r.area.col1);
        }
        r.app().changed();
        return Variant(true);
    });
    t.method(QStringLiteral("Copy"), [](Range& r, const Args& a) {
        Application& app = r.app();
        app.clipSheet = r.sheet;
        app.clipArea = r.area;
        app.cutCopyMode = 1;
        if (a.has(0, QStringLiteral("Destination"))) {
            auto* dest = automation::as<Range>(a.at(0, QStringLiteral("Destination")));
            if (!dest) vb::raise(vb::kTypeMismatch);
            paste(*dest, -4104, false, false);
            app.cutCopyMode = 0;
            app.clipSheet.reset();
        }
        return Variant(true);
    });
    t.change(QStringLiteral("Cut"), [](Range& r, const Args& a) {
        Application& app = r.app();
        if (!a.has(0, QStringLiteral("Destination"))) {
            app.clipSheet = r.sheet;
            app.clipArea = r.area;
            app.cutCopyMode = 2;
            return Variant(true);
        }
        auto* dest = automation::as<Range>(a.at(0, QStringLiteral("Destination")));
        if (!dest) vb::raise(vb::kTypeMismatch);
        checkCutDestination(r.area, dest->area);
        app.cutCopyMode = 0;
        app.clipSheet.reset();
        moveCells(*r.sheet, r.area, *dest->sheet, dest->area.row1, dest->area.col1);
        return Variant(true);
    });
    t.change(QStringLiteral("PasteSpecial"), [](Range& r, const Args& a) {
        const int type = longArg(a, 0, QStringLiteral("Paste"), -4104);
        const int operation = longArg(a, 1, QStringLiteral("Operation"), xl::None);
        const bool skipBlanks = boolArg(a, 2, QStringLiteral("SkipBlanks"));
        const bool transpose = boolArg(a, 3, QStringLiteral("Transpose"));
        // Cut cells are pasted whole (Worksheet.Paste), never in part.
        if (operation != xl::None || r.app().cutCopyMode == 2) refuse(QStringLiteral("Error en el método PasteSpecial de la clase Range."));
        if (type != -4104 && type != -4163 && type != -4122 && type != -4123)
            refuse(QStringLiteral("Error en el método PasteSpecial de la clase Range."));
        paste(r, type, skipBlanks, transpose);
        return Variant(true);
    });
    auto clear = [](Range& r, bool contents, bool formats) {
        if (r.area.count() > kMaxWrittenCells && !(r.area.wholeColumns() || r.area.wholeRows())) refuse();
        checkCellsWritable(*r.sheet, r.area);
        if (formats) checkFormatsWritable(*r.sheet);
        if (contents) releaseArrays(*r.sheet, r.area);
        r.sheet->cells.forEachInMutable(r.area, [&](int, int, Cell& c) {
            if (contents) {
                c.constant = Variant();
                c.formula.clear();
            }
            if (formats) c.format = CellFormat();
        });
        if (formats) {
            auto& m = r.sheet->merges;
            m.erase(std::remove_if(m.begin(), m.end(), [&](const Area& a) { return a.intersected(r.area).has_value(); }), m.end());
        }
        r.sheet->cells.compact();
        return Variant(true);
    };
    t.change(QStringLiteral("Clear"), [clear](Range& r, const Args&) { return clear(r, true, true); });
    t.change(QStringLiteral("ClearContents"), [clear](Range& r, const Args&) { return clear(r, true, false); });
    t.change(QStringLiteral("ClearFormats"), [clear](Range& r, const Args&) { return clear(r, false, true); });
}

}  // namespace excel
