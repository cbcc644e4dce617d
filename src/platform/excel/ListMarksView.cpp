#include "platform/excel/ListMarksView.h"

#include "platform/excel/FormatConditions.h"
#include "platform/excel/GridCellPainter.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/TableStyles.h"
#include "platform/excel/Tables.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <set>

namespace excel {

namespace {

// Draws the cells as usual with their grid lines, and a dashed line along
// the top of the rows that follow a manual page break. The grid lines are
// where and as the table view draws them (its style's grid colour, the last
// pixel column and row of each cell), but as two small fills per cell: the
// view's own lines, drawn across the window, cost many times more to draw.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(QTableWidget* grid) : QStyledItemDelegate(grid), grid_(grid) { grid->setShowGrid(false); }
    std::set<int> rows;  // 0-based grid rows below a break

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The cell's own area, less its grid lines.
        const QRect inside = option.rect.adjusted(0, 0, -1, -1);
        // Most cells of a sheet are empty: for them the style would draw
        // nothing (no text, fill, mark, selection or focus), so it is not asked.
        if (!drawsNothing(option, index)) {
            QStyleOptionViewItem cell = option;
            cell.rect = inside;
            QStyleOptionViewItem item = cell;
            initStyleOption(&item, index);
            if (!drawPlainCell(painter, item)) QStyledItemDelegate::paint(painter, cell, index);
        }
        const QColor line = gridColour(option);
        const QRect& r = option.rect;
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width() - 1, 1), line);
        if (!rows.count(index.row())) return;
        painter->save();
        painter->setPen(QPen(Qt::darkBlue, 1, Qt::DashLine));
        painter->drawLine(inside.topLeft(), inside.topRight());
        painter->restore();
    }

private:
    bool drawsNothing(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) return false;
        if (option.features & QStyleOptionViewItem::Alternate) return false;
        // A cell of the grid with no item holds nothing at all.
        if (index.model() == grid_->model() && !grid_->item(index.row(), index.column())) return true;
        for (int role : {Qt::DisplayRole, Qt::BackgroundRole, Qt::DecorationRole, Qt::CheckStateRole})
            if (index.data(role).isValid()) return false;
        return true;
    }
    QTableWidget* grid_;

    // The style's grid colour, asked again only when the palette changes.
    QColor gridColour(const QStyleOptionViewItem& option) const {
        if (option.palette.cacheKey() != paletteKey_ || !line_.isValid()) {
            const QWidget* view = option.widget;
            const QStyle* style = view ? view->style() : QApplication::style();
            line_ = QColor::fromRgba(static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
            paletteKey_ = option.palette.cacheKey();
        }
        return line_;
    }
    mutable QColor line_;
    mutable qint64 paletteKey_ = 0;
};

QString criteriaText(const FilterCriteria& c) {
    auto one = [](const Variant& v) { return v.isArray() ? QString() : vb::toText(v); };
    switch (c.op) {
    case xl::FilterValues: {
        QStringList values;
        for (const Variant& v : c.criteria1.array().elements()) values << vb::toText(v);
        return values.join(QStringLiteral(" o "));
    }
    case xl::FilterAnd: return one(c.criteria1) + QStringLiteral(" y ") + one(c.criteria2);
    case xl::FilterOr: return one(c.criteria1) + QStringLiteral(" o ") + one(c.criteria2);
    case xl::FilterCellColor: return QStringLiteral("Color de celda");
    case xl::FilterFontColor: return QStringLiteral("Color de fuente");
    case xl::FilterNoFill: return QStringLiteral("Sin relleno");
    case xl::FilterAutomaticFontColor: return QStringLiteral("Color de fuente Automático");
    default: return one(c.criteria1);
    }
}

}  // namespace

void showListMarks(QTableWidget* grid, Worksheet& sheet, int rows, int cols) {
    if (const auto& filter = sheet.autoFilter) {
        const int r = filter->range.row1;
        for (int c = filter->range.col1; c <= std::min(filter->range.col2, cols) && r <= rows; ++c) {
            QTableWidgetItem* item = grid->item(r - 1, c - 1);
            if (!item) {
                item = new QTableWidgetItem();
                grid->setItem(r - 1, c - 1, item);
            }
            const auto f = filter->filters.find(c - filter->range.col1 + 1);
            const bool filtered = f != filter->filters.end();
            item->setText(item->text() + (filtered ? QStringLiteral("  ▼") : QStringLiteral("  ▽")));
            item->setToolTip(filtered ? QStringLiteral("Filtro: ") + criteriaText(f->second) : QStringLiteral("(Mostrar todo)"));
        }
    }
    for (const auto& [row, info] : sheet.rows) {
        if (row > rows || info.outlineLevel <= 1) continue;
        grid->setVerticalHeaderItem(row - 1, new QTableWidgetItem(QString(info.outlineLevel - 1, u'¦') + u' ' + QString::number(row)));
    }
    auto* delegate = dynamic_cast<CellDelegate*>(grid->itemDelegate());
    if (!delegate) {
        delegate = new CellDelegate(grid);
        grid->setItemDelegate(delegate);
    }
    delegate->rows.clear();
    for (int row : sheet.pageBreaks)
        if (row <= rows) delegate->rows.insert(row - 1);
}

namespace {

QColor fromBgr(long bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// How the style draws one cell of a table.
struct TableCellLook {
    std::optional<long> fill;
    bool bold = false;
};

TableCellLook tableCellLook(const TableData& t, const ThemeColours& theme, int r, int c) {
    TableCellLook look;
    auto fill = [&](int element) { return tableStyleElementFill(t.style, element, theme); };
    if (t.showHeaders && r == t.area.row1) {
        look.fill = fill(tablestyle::HeaderRow);
        look.bold = true;
        return look;
    }
    if (t.showTotals && r == t.area.row2) {
        look.fill = fill(tablestyle::TotalRow);
        look.bold = true;
        return look;
    }
    const auto body = t.dataBody();
    if (!body) return look;
    // The first stripe is the first data row (column), then they alternate;
    // the built-in styles band columns in the fills they band rows in.
    if (t.rowStripes) look.fill = fill((r - body->row1) % 2 == 0 ? tablestyle::RowStripe1 : tablestyle::RowStripe2);
    else if (t.columnStripes) look.fill = fill((c - body->col1) % 2 == 0 ? tablestyle::RowStripe1 : tablestyle::RowStripe2);
    look.bold = (t.firstColumn && c == t.area.col1) || (t.lastColumn && c == t.area.col2);
    return look;
}

}  // namespace

void showTableStyles(QTableWidget* grid, Worksheet& sheet, int rows, int cols) {
    if (sheet.tables.empty()) return;
    const ThemeColours& theme = sheet.book ? sheet.book->theme : ThemeColours::standard();
    for (const TableData& t : sheet.tables) {
        const auto shown = t.area.intersected({1, 1, rows, cols});
        if (!shown) continue;
        for (int r = shown->row1; r <= shown->row2; ++r)
            for (int c = shown->col1; c <= shown->col2; ++c) {
                const TableCellLook look = tableCellLook(t, theme, r, c);
                if (!look.fill && !look.bold) continue;
                QTableWidgetItem* item = grid->item(r - 1, c - 1);
                if (!item) {
                    item = new QTableWidgetItem();
                    item->setFont(grid->font());
                    grid->setItem(r - 1, c - 1, item);
                }
                const Cell* cell = sheet.cells.find(r, c);
                const ConditionFormatting conditional = conditionalFormatting(sheet, r, c);
                const bool ownFill = (cell && cell->format.pattern != xl::None) || conditional.interiorColor;
                if (look.fill && !ownFill) {
                    const QColor fill = fromBgr(*look.fill);
                    item->setBackground(fill);
                    // Text in the automatic colour reads white on a dark fill.
                    const bool automaticText = (!cell || cell->format.font.color == 0) && !conditional.fontColor;
                    if (automaticText && qGray(fill.rgb()) < 128) item->setForeground(Qt::white);
                }
                if (look.bold && !conditional.bold) {
                    QFont f = item->font();
                    f.setBold(true);
                    item->setFont(f);
                }
            }
    }
}

}  // namespace excel
