#include "ExcelFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/ExcelView.h"

#include <QTabBar>
#include <QTableWidget>

using namespace excel_test;
using vb::Variant;

namespace {

class ViewTest : public ExcelTest {};

TEST_F(ViewTest, TheWindowShowsTheActiveSheetWhileVisibleWhereItIsPlaced) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\v.xls"), QStringLiteral("sheet Ventas\nA1 = Modelo\nB2 = 1234.5\nformat B2 numberFormat=\"#,##0.00\"\n"
                                                                      "C2 = =B2*2\nsheet Oculta hidden=true\nsheet Resumen\n"));
    auto& instance = *office().running().front();
    screen.flush();
    EXPECT_EQ(screen.viewOf(instance), nullptr);  // invisible until Visible
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    // The engine docks the window through the desktop's SetWindowPos.
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1366, 648, 0);
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->size(), QSize(1366, 648));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Width"))), 1366);
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 10, 20, 800, 500, 0);
    EXPECT_EQ(view->size(), QSize(800, 500));
    desktop::of(*tm).ShowWindow(std::int32_t(instance.hwnd), desktop::SW_HIDE);
    EXPECT_FALSE(view->isVisible());
    desktop::of(*tm).ShowWindow(std::int32_t(instance.hwnd), desktop::SW_SHOW);
    EXPECT_EQ(view->grid()->item(0, 0)->text(), QStringLiteral("Modelo"));
    EXPECT_EQ(view->grid()->item(1, 1)->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(view->grid()->item(1, 2)->text(), QStringLiteral("2469"));
    ASSERT_EQ(view->tabs()->count(), 2);  // hidden sheets have no tab
    EXPECT_EQ(view->tabs()->tabText(1), QStringLiteral("Resumen"));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("v.xls - Microsoft Excel"));
    EXPECT_EQ(view->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Changes show after the refresh; quitting takes the window away.
    app.call(QStringLiteral("Range"), QStringLiteral("A1")).put(QStringLiteral("Value"), QStringLiteral("Auto"));
    screen.flush();
    EXPECT_EQ(view->grid()->item(0, 0)->text(), QStringLiteral("Auto"));
    app.call(QStringLiteral("Quit"));
    screen.flush();
    EXPECT_EQ(screen.viewOf(instance), nullptr);
}

}  // namespace
