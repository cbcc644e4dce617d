#include "spreadsheet/BlockComparison.h"

#include "runtime/Convert.h"

#include <QStringList>

namespace spreadsheet {

namespace {

// A corner of a block ("B9"): its column letter and its row.
std::pair<QChar, int> corner(const QString& cell) { return {cell.at(0).toUpper(), cell.mid(1).toInt()}; }

}  // namespace

std::vector<QString> cellsOf(const QString& block, Walk walk) {
    // The items' blocks lie within columns A to Z, walked by their letters'
    // codes as the original does.
    const QStringList corners = QString(block).remove(u'$').split(u':');
    const auto [firstColumn, firstRow] = corner(corners.value(0));
    const auto [lastColumn, lastRow] = corner(corners.value(corners.size() - 1));
    std::vector<QString> cells;
    auto add = [&](QChar column, int row) { cells.push_back(column + QString::number(row)); };
    if (walk == Walk::ByColumns) {
        for (char16_t c = firstColumn.unicode(); c <= lastColumn.unicode(); ++c)
            for (int r = firstRow; r <= lastRow; ++r) add(QChar(c), r);
    } else {
        for (int r = firstRow; r <= lastRow; ++r)
            for (char16_t c = firstColumn.unicode(); c <= lastColumn.unicode(); ++c) add(QChar(c), r);
    }
    return cells;
}

std::optional<QString> firstDifference(SheetGrading& g, const QString& sheet, const QString& other, const QString& block,
                                       Walk walk) {
    for (const QString& cell : cellsOf(block, walk))
        if (vb::notEquals(g.value(sheet + u'!' + cell), g.value(other + u'!' + cell))) return cell;
    return std::nullopt;
}

QString quotedValue(SheetGrading& g, const QString& sheet, const QString& cell) {
    return vb::toText(g.value(sheet + u'!' + cell));
}

}  // namespace spreadsheet
