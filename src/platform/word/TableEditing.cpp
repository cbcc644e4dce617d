/*
 * Edits a table's structure in the main story by rewriting its cell-mark characters, then brings
 * the stored format in step. Each edit reads the grid and the look before changing any text. Where
 * several marks move, it works from the last position backwards so that earlier positions stay
 * valid. It then fixes the look's rows and cells and cellsPerRow to match, stores the look and
 * touches the document. The sort builds a key per cell from its text and reorders whole rows with
 * each character's formats. Fields and bookmarks that lie wholly inside a row are put back at that
 * row's new place.
 */
#include "platform/word/TableEditing.h"

#include "platform/word/Constants.h"
#include "platform/word/FieldFormula.h"
#include "platform/word/TableFormat.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace word {

namespace {

const QString kCellMarkText = QString(QChar(wd::kCellMark));

// The text of a cell without its end mark.
QString cellText(const TextDocument& c, const Bounds& cell) { return c.textOf(*c.main(), cell.first, cell.second - 1); }

// ---- sort keys -------------------------------------------------------------------------------

// Letters compared without their accents; "ñ" after "n", as Spanish sorts it.
QString collationKey(const QString& text, bool caseSensitive) {
    QString key;
    // The text is trimmed first. Without case sensitivity it is also uppercased, so "abc" and
    // "ABC" give the same key.
    const QString t = caseSensitive ? text.trimmed() : text.trimmed().toUpper();
    for (QChar ch : t) {
        // Handled before decomposition, which would split it into N and a combining tilde and
        // leave a plain N. The tilde's code is above every letter's, so "N~" comes after "NZ" and
        // before "O".
        if (ch == u'Ñ' || ch == u'ñ') {
            key += ch == u'Ñ' ? QStringLiteral("N~") : QStringLiteral("n~");
            continue;
        }
        // Form D puts the base letter first and the accents after it. Keeping only the first code
        // unit drops the accents, so "É" gives "E".
        const QString plain = QString(ch).normalized(QString::NormalizationForm_D);
        key += plain.isEmpty() ? ch : plain.at(0);
    }
    return key;
}

double numberKey(const QString& text) {
    const CellNumber n = cellNumber(text);
    // A cell without a number gets minus infinity, so in ascending order it comes before every
    // number.
    return n.kind == CellNumber::None ? -std::numeric_limits<double>::infinity() : n.value;
}

double dateKey(const QString& text) {
    // The first day/month/year found anywhere in the text counts. Day and month may have one or
    // two digits.
    static const QRegularExpression re(QStringLiteral("(\\d{1,2})/(\\d{1,2})/(\\d{2,4})"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return -std::numeric_limits<double>::infinity();
    int year = m.captured(3).toInt();
    // A two-digit year below 30 falls in the 2000s and any other falls in the 1900s: "5/3/29" is
    // 2029 and "5/3/45" is 1945.
    if (m.captured(3).size() <= 2) year += year < 30 ? 2000 : 1900;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    // A date that does not exist, such as 31/2/2020, sorts like text without a date. A valid date
    // becomes its Julian day, which grows with the date.
    return d.isValid() ? double(d.toJulianDay()) : -std::numeric_limits<double>::infinity();
}

// Fields and bookmarks wholly inside a row that moves, by their place in it.
struct RowAnchor {
    int row;      // 0-based among the moved rows
    int start, end;  // from the row's start
    // True for a field, whose code and locked state are kept; false for a bookmark.
    bool isField;
    QString name;  // a bookmark's name or a field's code
    // Only fields set it; bookmarks keep false.
    bool locked = false;
};

}  // namespace

int addTableRow(TextDocument& c, int table, int before) {
    TableData& t = c.tables[table];
    const TableGrid g = c.grid(t);
    // Read before the story changes, while the grid still matches the rows stored in the
    // properties.
    TableLook look = lookOf(c, t);
    const int rows = int(g.rows.size());
    // Any `before` outside 1..rows, 0 among them, appends after the last row and uses the last row
    // as the neighbour.
    const bool inside = before >= 1 && before <= rows;
    const int neighbour = inside ? before : rows;
    const TableGrid::Row& like = g.rows[neighbour - 1];
    const int cells = int(like.cells.size());
    // A new row goes at the start of its neighbour, or at the table's end when appended.
    const int at = inside ? like.whole().first : t.span->end;
    // The new marks take the character and paragraph format of the neighbour's first cell mark, or
    // of its row mark when it has no cells.
    const int formatAt = like.cells.empty() ? like.mark.first : like.cells.front().second - 1;
    Story& s = *c.main();
    // One mark per cell plus one that ends the row: a neighbour of three cells gives four marks.
    s.replace(at, at, QString(cells + 1, QChar(wd::kCellMark)), s.charFormat(formatAt), s.paraFormat(formatAt));
    // An appended row lies at the old end, so the table's end is set past its marks to take it in.
    if (!inside) t.span->end = at + cells + 1;
    // The 0-based place of the new row. For example, before 2 gives index 1 and returns 2, and
    // appending to three rows gives index 3 and returns 4.
    const int index = inside ? before - 1 : rows;
    look.rows.insert(look.rows.begin() + index, look.rows[neighbour - 1]);
    t.cellsPerRow.insert(t.cellsPerRow.begin() + index, cells);
    storeLook(t, look);
    c.touch();
    return index + 1;
}

void deleteTableRows(TextDocument& c, int table, int first, int last) {
    TableData& t = c.tables[table];
    const TableGrid g = c.grid(t);
    const int rows = int(g.rows.size());
    // Out-of-range rows are pulled in: 0..9 on a four-row table becomes 1..4.
    first = std::clamp(first, 1, rows);
    last = std::clamp(last, first, rows);
    // Deleting every row deletes the whole table through the document's own edit, with no look
    // left to store.
    if (first == 1 && last == rows) {
        c.edit(c.main(), t.span->start, t.span->end, QString());
        return;
    }
    TableLook look = lookOf(c, t);
    // The removed stretch runs from the first row's start to the last row's end, end marks
    // included.
    c.main()->replace(g.rows[first - 1].whole().first, g.rows[last - 1].whole().second, QString(), 0, 0);
    look.rows.erase(look.rows.begin() + first - 1, look.rows.begin() + last);
    t.cellsPerRow.erase(t.cellsPerRow.begin() + first - 1, t.cellsPerRow.begin() + last);
    storeLook(t, look);
    c.prune();
    c.touch();
}

void mergeCells(TextDocument& c, int table, int row, int first, int last) {
    TableData& t = c.tables[table];
    const TableGrid g = c.grid(t);
    const auto& cells = g.rows[row - 1].cells;
    first = std::clamp(first, 1, int(cells.size()));
    last = std::clamp(last, first, int(cells.size()));
    if (first == last) return;
    TableLook look = lookOf(c, t);
    // Whether each of the cells holds text, and whether any before it does.
    std::vector<bool> filled;
    // Taken from the grid before any mark moves, since the loop below changes the text.
    for (int k = first; k <= last; ++k) filled.push_back(!cellText(c, cells[k - 1]).isEmpty());
    Story& s = *c.main();
    // Works from the last joined mark back, so the grid's positions stay right for marks not yet
    // handled. A mark becomes a paragraph mark only when some cell up to it and the next cell both
    // hold text; otherwise it is removed. For "A", "" and "C", cell 2's mark becomes a paragraph
    // mark, cell 1's is removed, and the cell reads "A", paragraph, "C".
    for (int k = last - 1; k >= first; --k) {
        bool before = false;
        for (int j = first; j <= k; ++j) before = before || filled[j - first];
        const int mark = cells[k - 1].second - 1;
        const QString put = before && filled[k + 1 - first] ? QString(QChar(wd::kParagraphMark)) : QString();
        s.replace(mark, mark + 1, put, s.charFormat(mark), s.paraFormat(mark));
    }
    auto& rowCells = look.rows[row - 1].cells;
    CellLook merged = rowCells[first - 1];
    // The merged cell keeps the first cell's other edges and shading. It takes the last cell's
    // right edge and a width in points equal to the sum.
    for (int k = first + 1; k <= last; ++k) merged.width += rowCells[k - 1].width;
    merged.edges[EdgeRight] = rowCells[last - 1].edges[EdgeRight];
    merged.preferredType = PreferredWidthPoints;
    merged.preferredWidth = merged.width;
    // Removes the 0-based cells first..last-1, which are the 1-based cells first+1..last.
    rowCells.erase(rowCells.begin() + first, rowCells.begin() + last);
    rowCells[first - 1] = merged;
    t.cellsPerRow[row - 1] -= last - first;
    storeLook(t, look);
    c.touch();
}

void splitCell(TextDocument& c, int table, int row, int cell, int columns) {
    // One column or fewer leaves the cell as it is.
    if (columns < 2) return;
    TableData& t = c.tables[table];
    const TableGrid g = c.grid(t);
    TableLook look = lookOf(c, t);
    const int mark = g.rows[row - 1].cells[cell - 1].second - 1;
    Story& s = *c.main();
    // The new marks go just after the cell's own mark, so its text stays in the first part and the
    // new cells start empty.
    s.replace(mark + 1, mark + 1, QString(columns - 1, QChar(wd::kCellMark)), s.charFormat(mark), s.paraFormat(mark));
    auto& rowCells = look.rows[row - 1].cells;
    CellLook part = rowCells[cell - 1];
    // Each part copies the cell's borders and shading and gets an equal share: 120 points in three
    // columns gives 40 each.
    part.width /= columns;
    part.preferredType = PreferredWidthPoints;
    part.preferredWidth = part.width;
    rowCells[cell - 1] = part;
    rowCells.insert(rowCells.begin() + cell, columns - 1, part);
    t.cellsPerRow[row - 1] += columns - 1;
    storeLook(t, look);
    c.touch();
}

void sortTableRows(TextDocument& c, int table, int first, int last, const std::vector<SortKey>& keys, bool caseSensitive) {
    TableData& t = c.tables[table];
    const TableGrid g = c.grid(t);
    const int rows = int(g.rows.size());
    first = std::clamp(first, 1, rows);
    last = std::clamp(last, first, rows);
    // Sorting one row, or sorting with no keys, changes nothing.
    if (first == last || keys.empty()) return;

    // The order of the rows.
    std::vector<int> order;
    for (int r = first; r <= last; ++r) order.push_back(r);
    auto text = [&](int r, int column) {
        const auto& cells = g.rows[r - 1].cells;
        // A column past a row's last cell reads as empty text.
        return column >= 1 && column <= int(cells.size()) ? cellText(c, cells[column - 1]) : QString();
    };
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        // The first key on which the two rows differ decides; a descending key reverses its
        // result.
        for (const SortKey& k : keys) {
            const QString a = text(x, k.column), b = text(y, k.column);
            int cmp = 0;
            if (k.type == SortNumeric || k.type == SortDate) {
                const double va = k.type == SortNumeric ? numberKey(a) : dateKey(a);
                const double vb = k.type == SortNumeric ? numberKey(b) : dateKey(b);
                cmp = va < vb ? -1 : va > vb ? 1 : 0;
            } else {
                cmp = QString::compare(collationKey(a, caseSensitive), collationKey(b, caseSensitive));
                // The compare result is brought to -1, 0 or 1 so that negating it still gives a
                // sign.
                cmp = cmp < 0 ? -1 : cmp > 0 ? 1 : 0;
            }
            if (k.descending) cmp = -cmp;
            if (cmp != 0) return cmp < 0;
        }
        // When the rows are equal on every key, neither comes first and the stable sort keeps
        // their order.
        return false;
    });
    bool moved = false;
    for (int i = 0; i < int(order.size()); ++i) moved = moved || order[i] != first + i;
    // Rows already in order leave the document untouched.
    if (!moved) return;

    // The rows' characters with their formats, and what is anchored in them.
    Story& s = *c.main();
    const int a = g.rows[first - 1].whole().first, b = g.rows[last - 1].whole().second;
    std::vector<RowAnchor> anchors;
    for (int r = first; r <= last; ++r) {
        const Bounds w = g.rows[r - 1].whole();
        // Only fields and bookmarks in the main story, not dropped and lying wholly within the
        // row, are recorded. One that reaches over a row's edge is not put back.
        for (const FieldData& f : c.fields)
            if (f.story == c.main() && !f.span->dropped && f.span->start >= w.first && f.span->end <= w.second)
                anchors.push_back({r - first, f.span->start - w.first, f.span->end - w.first, true, f.code, f.locked});
        for (const BookmarkData& m : c.bookmarks)
            if (m.story == c.main() && !m.span->dropped && m.span->start >= w.first && m.span->end <= w.second)
                anchors.push_back({r - first, m.span->start - w.first, m.span->end - w.first, false, m.name});
    }
    QString newText;
    std::vector<std::uint32_t> charFmt, paraFmt;
    std::vector<int> rowStart(order.size());
    for (int i = 0; i < int(order.size()); ++i) {
        const Bounds w = g.rows[order[i] - 1].whole();
        // rowStart is indexed by a row's old place among the moved rows and holds its start in the
        // new text, which the anchors use.
        rowStart[order[i] - first] = int(newText.size());
        newText += s.text().mid(w.first, w.second - w.first);
        // Formats are taken before the replace, one per character, in the new order.
        for (int p = w.first; p < w.second; ++p) {
            charFmt.push_back(s.charFormat(p));
            paraFmt.push_back(s.paraFormat(p));
        }
    }
    // Taken before the replace changes the table's span.
    const bool wholeTable = t.span->start == a && t.span->end == b;
    s.replace(a, b, newText, 0, 0);
    for (int i = 0; i < int(newText.size()); ++i) {
        s.setCharFormat(a + i, charFmt[i]);
        s.setParaFormat(a + i, paraFmt[i]);
    }
    // When the rows made up the whole table, the replace covered its whole span. The dropped flag
    // is cleared before prune so that the table stays.
    if (wholeTable) t.span->dropped = false;
    c.prune();
    // Each field or bookmark is added again at its row's new start plus its old offset within the
    // row.
    for (const RowAnchor& an : anchors) {
        const int at = a + rowStart[an.row];
        if (an.isField) c.fields.push_back({c.main(), s.track(at + an.start, at + an.end, true), an.name, an.locked});
        else c.addBookmark(an.name, c.main(), at + an.start, at + an.end);
    }

    TableLook look = lookOf(c, t);
    std::vector<RowLook> sortedLooks;
    std::vector<int> sortedCells;
    // look.rows and cellsPerRow are still in the old order here, so entry r - 1 is the old row r.
    // Each is copied to its row's new place.
    for (int r : order) {
        sortedLooks.push_back(look.rows[r - 1]);
        sortedCells.push_back(t.cellsPerRow[r - 1]);
    }
    std::copy(sortedLooks.begin(), sortedLooks.end(), look.rows.begin() + first - 1);
    std::copy(sortedCells.begin(), sortedCells.end(), t.cellsPerRow.begin() + first - 1);
    storeLook(t, look);
    s.touch();
    c.touch();
}

Bounds convertTableToText(TextDocument& c, int table, const QString& separator) {
    // A copy, since the table's entry is erased before the function returns.
    const TableData t = c.tables[table];
    const TableGrid g = c.grid(t);
    Story& s = *c.main();
    // Tracked over the table so that its bounds follow the edits and give the bounds of the
    // resulting text.
    const SpanPtr converted = s.track(t.span->start, t.span->end);
    const QString paragraph{QChar(wd::kParagraphMark)};
    // Rows and cells are handled from last to first, so the positions taken from the one grid stay
    // right for what is not yet changed.
    for (int r = int(g.rows.size()) - 1; r >= 0; --r) {
        const auto& row = g.rows[r];
        s.replace(row.mark.first, row.mark.second, QString(), 0, 0);
        for (int k = int(row.cells.size()) - 1; k >= 0; --k) {
            const int mark = row.cells[k].second - 1;
            // The last cell's mark ends the row's paragraph and the others become the separator.
            // With a tab, cells "A" and "B" give "A", tab, "B", paragraph mark.
            const QString put = k + 1 == int(row.cells.size()) ? paragraph : separator;
            s.replace(mark, mark + 1, put, s.charFormat(mark), s.paraFormat(mark));
        }
    }
    c.tables.erase(c.tables.begin() + table);
    c.touch();
    return {converted->start, converted->end};
}

}  // namespace word
