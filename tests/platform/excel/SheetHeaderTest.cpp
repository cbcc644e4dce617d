// The sheet window's headings give the size they measured last while what
// they measure is unchanged: after every change a heading can see, their
// size is the one a heading measuring afresh gives.
#include "platform/excel/SheetHeader.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(SheetHeader, GivesTheSizeAFreshHeadingMeasures) {
    QStandardItemModel model(40, 15);
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        QTableView view;
        view.setModel(&model);
        auto* header = new excel::SheetHeader(orientation, &view);
        if (orientation == Qt::Vertical) view.setVerticalHeader(header);
        else view.setHorizontalHeader(header);
        // A heading that measures every time, over the same model.
        QHeaderView fresh(orientation);
        fresh.setModel(&model);
        const auto label = [&](int section, const QString& text) { model.setHeaderData(section, orientation, text); };
        struct Change {
            const char* what;
            std::function<void()> apply;
        };
        const std::vector<Change> changes = {
            {"as made", [] {}},
            {"a wide label", [&] { label(3, QStringLiteral("¦¦ 1234")); }},
            {"the wide label again", [&] { label(3, QStringLiteral("¦¦ 1234")); }},
            {"the label narrow again", [&] { label(3, QStringLiteral("4")); }},
            {"a bold label", [&] {
                 QFont bold = view.font();
                 bold.setPointSize(bold.pointSize() + 6);
                 model.setHeaderData(5, orientation, bold, Qt::FontRole);
             }},
            {"an icon", [&] {
                 QPixmap square(30, 30);
                 square.fill(Qt::red);
                 model.setHeaderData(6, orientation, QIcon(square), Qt::DecorationRole);
             }},
            {"many more sections", [&] {
                 if (orientation == Qt::Vertical) model.setRowCount(2000);
                 else model.setColumnCount(300);
             }},
            {"a wide label among the last", [&] { label(model.rowCount() > 1000 && orientation == Qt::Vertical ? 1995 : 295, QStringLiteral("WWWWWWWWW")); }},
            {"a label between the first and last hundred", [&] { label(150, QStringLiteral("WWWWWWWWWWWWWWWWWWWW")); }},
            {"the heading's font", [&] {
                 QFont f = header->font();
                 f.setPointSize(f.pointSize() + 4);
                 header->setFont(f);
                 fresh.setFont(f);
             }},
            {"the wide label hidden", [&] {
                 header->setSectionHidden(3, true);
                 fresh.setSectionHidden(3, true);
             }},
            {"fewer sections", [&] {
                 if (orientation == Qt::Vertical) model.setRowCount(20);
                 else model.setColumnCount(10);
             }},
        };
        QSize before;
        for (const Change& c : changes) {
            c.apply();
            const QSize size = header->sizeHint();
            EXPECT_EQ(size, fresh.sizeHint()) << c.what << (orientation == Qt::Vertical ? " (rows)" : " (columns)");
            // Asked again with nothing changed: the same.
            EXPECT_EQ(header->sizeHint(), size) << c.what;
            before = size;
        }
        EXPECT_TRUE(before.isValid());
    }
}

}  // namespace
