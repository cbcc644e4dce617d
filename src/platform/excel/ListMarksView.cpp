#include "platform/excel/ListMarksView.h"

#include "platform/excel/Sheets.h"
#include "runtime/Convert.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <set>

namespace excel {

namespace {

// Draws the cells as usual and a dashed line along the top of the rows that
// follow a manual page break.
class PageBreakDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::set<int> rows;  // 0-based grid rows below a break

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!rows.count(index.row())) return;
        painter->save();
        painter->setPen(QPen(Qt::darkBlue, 1, Qt::DashLine));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->restore();
    }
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
    auto* delegate = dynamic_cast<PageBreakDelegate*>(grid->itemDelegate());
    if (!delegate) {
        delegate = new PageBreakDelegate(grid);
        grid->setItemDelegate(delegate);
    }
    delegate->rows.clear();
    for (int row : sheet.pageBreaks)
        if (row <= rows) delegate->rows.insert(row - 1);
}

}  // namespace excel
