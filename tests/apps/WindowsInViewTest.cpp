// What a candidate sees at the documented smallest screen and below it:
// every shipped starting document opens in the program's window with its
// saved top-left cell and its active cell in view (the word processor's at
// the top of its first page with the insertion point in view); the clock,
// the counters, the review window and the message boxes lie inside the
// screen, none of them over a button of another window or over the panel;
// after the test the results screen's close button is free.
#include "ItemsWithWorkbooks.h"
#include "core/Resources.h"
#include "ProgramWalk.h"
#include "RunningProgramTest.h"
#include "engine/ItemEngine.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/ExcelView.h"
#include "platform/word/WordView.h"
#include "runtime/Convert.h"
#include "shell/Results.h"
#include "shell/StatusWindows.h"
#include "support/BoxAnswerer.h"
#include "support/TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <functional>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using engine::FrmMotordeReactivos;
using testing_support::RunningProgramTest;

// The office application's window on screen, of the class given.
template <class View>
View* applicationView(testing_support::TestMachine& tm, const QString& windowClass) {
    QCoreApplication::processEvents();
    desktop::Desktop& desk = desktop::of(*tm);
    const desktop::Handle h = desk.FindWindowA(windowClass);
    if (!h || !desk.window(h)) return nullptr;
    return qobject_cast<View*>(desk.window(h)->widget.data());
}

// Whether a cell is seen whole in the grid's visible area.
bool cellInView(QTableWidget* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column - 1));
    return !cell.isEmpty() && grid->viewport()->rect().contains(cell);
}

long number(const vb::Variant& v) { return vb::toLong(v); }

// A program at 1024 by 768 that serves, in one training test, every item with
// a starting file.
class InViewTest : public RunningProgramTest {
protected:
    using RunningProgramTest::RunningProgramTest;

    // Calls `look` with each served item's id before its Next; the ids served.
    QSet<int> serveEveryItem(const std::function<void(int)>& look) {
        tm->setScreenSize({1024, 768});
        FrmMotordeReactivos* form = testing_support::walkToEngine(screens(), tm, true, [&] {
            testing_support::keepItemsWithWorkbooks(s(), true);
            testing_support::raiseQuotasToEveryItem(s(), true);
        });
        EXPECT_NE(form, nullptr);
        QSet<int> served;
        if (!form) return served;
        while (!form->isUnloaded() && served.size() < 200) {
            const int id = form->ReactivoActual().ID;
            served << id;
            look(id);
            form->CmdNext_Click();
        }
        EXPECT_TRUE(form->isUnloaded());
        return served;
    }
};

class SpreadsheetInViewTest : public InViewTest {
protected:
    SpreadsheetInViewTest() : InViewTest(core::Flavour::spreadsheet()) {}
};

// Every shipped starting workbook, in the program's window at 1024 by 768:
// the sheet's saved top-left cell and its active cell are in view.
TEST_F(SpreadsheetInViewTest, EveryStartingWorkbookOpensWithItsTopLeftAndActiveCellsInView) {
    int checked = 0;
    const QSet<int> served = serveEveryItem([&](int id) {
        excel::ExcelView* view = applicationView<excel::ExcelView>(tm, QStringLiteral("XLMAIN"));
        ASSERT_NE(view, nullptr) << "item " << id;
        EXPECT_EQ(view->size(), QSize(1024, 648)) << "item " << id;
        EXPECT_EQ(view->frameGeometry().topLeft(), QPoint(0, 0)) << "item " << id;
        const vb::Variant app = s().AppOffice;
        const bool chart = number(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Type"))) != -4167;
        if (!chart) {
            const vb::Variant window = app.get(QStringLiteral("ActiveWindow"));
            const vb::Variant cell = app.get(QStringLiteral("ActiveCell"));
            QTableWidget* grid = view->grid();
            const int top = number(window.get(QStringLiteral("ScrollRow"))), left = number(window.get(QStringLiteral("ScrollColumn")));
            EXPECT_TRUE(cellInView(grid, top, left)) << "item " << id << ": the top-left cell " << top << "," << left;
            const int row = number(cell.get(QStringLiteral("Row"))), column = number(cell.get(QStringLiteral("Column")));
            EXPECT_TRUE(cellInView(grid, row, column)) << "item " << id << ": the active cell " << row << "," << column;
            ++checked;
        }
    });
    EXPECT_GT(checked, 60);
    for (int id : {77, 24, 27, 72, 76, 87}) EXPECT_TRUE(served.contains(id)) << "item " << id << " was not served";
}

// Items that opened scrolled away from their data: the cells with content
// are on screen, drawn.
TEST_F(SpreadsheetInViewTest, ItemsThatOpenedAwayFromTheirDataShowIt) {
    tm->setScreenSize({1024, 768});
    FrmMotordeReactivos* form = testing_support::walkToEngine(screens(), tm, false, [&] { testing_support::keepOnlyItems(s(), {77, 24, 27}); });
    ASSERT_NE(form, nullptr);
    QSet<int> seen;
    while (!form->isUnloaded() && seen.size() < 3) {
        const int id = form->ReactivoActual().ID;
        seen << id;
        excel::ExcelView* view = applicationView<excel::ExcelView>(tm, QStringLiteral("XLMAIN"));
        ASSERT_NE(view, nullptr);
        QTableWidget* grid = view->grid();
        const QImage image = grid->viewport()->grab().toImage();
        // Every cell of the used range that holds a text, and is in view, is
        // drawn with dark pixels; and the first rows and columns are in view.
        const vb::Variant used = s().AppOffice.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("UsedRange"));
        const int row1 = number(used.get(QStringLiteral("Row"))), col1 = number(used.get(QStringLiteral("Column")));
        EXPECT_TRUE(cellInView(grid, row1, col1)) << "item " << id;
        EXPECT_EQ(grid->rowViewportPosition(0), 0) << "item " << id;
        EXPECT_EQ(grid->columnViewportPosition(0), 0) << "item " << id;
        int drawn = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem* item = grid->item(r, c);
                if (!item || item->text().trimmed().isEmpty() || !cellInView(grid, r + 1, c + 1)) continue;
                const QRect cell = grid->visualRect(grid->model()->index(r, c)).adjusted(2, 2, -2, -2);
                int dark = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
                EXPECT_GT(dark, 0) << "item " << id << ": cell " << r + 1 << "," << c + 1;
                ++drawn;
            }
        EXPECT_GT(drawn, 5) << "item " << id;
        form->CmdNext_Click();
    }
    EXPECT_EQ(seen, (QSet<int>{77, 24, 27}));
}

// The small windows over the test, at the documented smallest screen and
// below it.
class FloatingWindowsTest : public RunningProgramTest, public ::testing::WithParamInterface<QSize> {
protected:
    FloatingWindowsTest() : RunningProgramTest(core::Flavour::spreadsheet()) {}

    QRect screenRect() const { return QRect(QPoint(0, 0), GetParam()); }

    // Every visible floating window inside the screen and clear of the panel
    // and of every enabled button of another window; the panel's texts whole.
    void expectOutOfTheWay(const char* when) {
        // The windows are placed again shortly after the program's loop
        // takes over: a few turns of it (a posted notice, then a timer).
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        QList<QWidget*> floating;
        for (shell::ShellForm* f : screens().topMostOrder())
            if (f->design().floatsAt) floating << f;
        for (QWidget* f : floating) {
            EXPECT_TRUE(screenRect().contains(f->frameGeometry())) << when << ": " << f->objectName().toStdString() << " at "
                                                                   << f->x() << "," << f->y();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w == f || !w->isVisible() || floating.contains(w)) continue;
                if (w->frameGeometry().contains(screenRect())) continue;  // the curtain
                if (auto* band = dynamic_cast<FrmMotordeReactivos*>(w)) {
                    EXPECT_FALSE(f->frameGeometry().intersects(band->frameGeometry()))
                        << when << ": " << f->objectName().toStdString() << " over the panel";
                    continue;
                }
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
                    if (!b->isVisible() || !b->isEnabled()) continue;
                    const QRect button(b->mapToGlobal(QPoint(0, 0)), b->size());
                    EXPECT_FALSE(f->frameGeometry().intersects(button))
                        << when << ": " << f->objectName().toStdString() << " over " << w->objectName().toStdString() << "'s "
                        << b->objectName().toStdString() << b->toolTip().toStdString() << b->text().toStdString();
                }
            }
        }
    }
};

TEST_P(FloatingWindowsTest, StayInsideTheScreenAndOffTheButtonsOfOtherWindows) {
    tm->setScreenSize({GetParam().width(), GetParam().height()});
    tm->setMsgBox({});  // the program's real boxes
    testing_support::BoxAnswerer boxes;
    // Below 1024 by 768 the start warns of the screen and asks whether to go on.
    if (GetParam().height() < 768) boxes.answer({QStringLiteral("Sí")});
    boxes.inspect = [&](QMessageBox& box) {
        EXPECT_TRUE(screenRect().contains(box.frameGeometry())) << box.text().toStdString();
        expectOutOfTheWay("a box is open");
    };
    FrmMotordeReactivos* form = testing_support::walkToEngine(screens(), tm, true, [&] {
        testing_support::keepItemsWithWorkbooks(s(), true);
        boxes.answer({QStringLiteral("Sí")});
    });
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(boxes.seen().empty());
    for (const auto& b : boxes.seen()) EXPECT_TRUE(screenRect().contains(b.geometry)) << b.text.toStdString();
    // The start question, given no title, reads the program's title as
    // every other box does.
    EXPECT_TRUE(boxes.seen().back().text.startsWith(QStringLiteral("A partir de éste momento"))) << boxes.seen().back().text.toStdString();
    EXPECT_EQ(boxes.seen().back().title, QStringLiteral("Verandel Doverazor"));
    EXPECT_EQ(form->frameGeometry(), QRect(0, GetParam().height() - 120, GetParam().width(), 120));
    auto* clock = screens().find<shell::FrmReloj>();
    auto* counters = screens().find<shell::FrmEjercicios>();
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(counters, nullptr);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_TRUE(counters->isVisible());
    // The panel's texts are whole and apart: the version caption and
    // "Minimizar" do not meet.
    EXPECT_TRUE(testing_support::clippedTexts(form).isEmpty()) << testing_support::clippedTexts(form).join("; ").toStdString();
    const auto* version = form->findChild<QLabel*>(QStringLiteral("LblVersion"));
    const auto* size = form->findChild<QLabel*>(QStringLiteral("LblTam"));
    ASSERT_NE(version, nullptr);
    ASSERT_NE(size, nullptr);
    EXPECT_FALSE(version->geometry().intersects(size->geometry()));
    expectOutOfTheWay("the test started");

    // The review, opened over the clock, is reachable whole.
    form->ImgReporte()->click();
    auto* review = screens().find<shell::FrmRevision>();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    expectOutOfTheWay("the review opened");
    for (QAbstractButton* b : review->findChildren<QAbstractButton*>())
        EXPECT_TRUE(screenRect().contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->toolTip().toStdString();

    // The next items bring their own windows; the questions of the engine.
    form->CmdNext_Click();
    expectOutOfTheWay("the second item");
    boxes.answer({QStringLiteral("No")});
    form->CmdReset_Click();
    expectOutOfTheWay("after the reset question");

    // End: the clock and counters leave with the engine; the results
    // screen's close button, shown with the score, is free.
    boxes.answer({QStringLiteral("Sí")});
    form->CmdEnd_Click();
    ASSERT_TRUE(form->TmrUnload()->isActive());
    form->TmrUnload_Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screens().exists<shell::FrmReloj>());
    EXPECT_FALSE(screens().exists<shell::FrmEjercicios>());
    auto* results = screens().find<shell::FrmResultados>();
    ASSERT_NE(results, nullptr);
    results->Tmr1_Timer();
    ASSERT_TRUE(results->CmdEnd->isVisible());
    expectOutOfTheWay("the results screen");
    const QRect close(results->CmdEnd->mapToGlobal(QPoint(0, 0)), results->CmdEnd->size());
    EXPECT_TRUE(screenRect().contains(close));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == results || !w->isVisible() || w->frameGeometry().contains(screenRect())) continue;
        EXPECT_FALSE(w->frameGeometry().intersects(close)) << w->objectName().toStdString() << " over the close button";
    }
}

// Item 87 names J9:J10, which its workbook fills: the clock and the
// counters keep off them (and off the data the workbook shows as far as the
// screen allows).
TEST_P(FloatingWindowsTest, KeepOffTheCellsAnInstructionNames) {
    tm->setScreenSize({GetParam().width(), GetParam().height()});
    FrmMotordeReactivos* form = testing_support::walkToEngine(screens(), tm, false, [&] { testing_support::keepOnlyItems(s(), {87}); });
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->ReactivoActual().ID, 87);
    excel::ExcelView* view = applicationView<excel::ExcelView>(tm, QStringLiteral("XLMAIN"));
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    QTableWidget* grid = view->grid();
    const QRect cells = grid->visualRect(grid->model()->index(8, 9)).united(grid->visualRect(grid->model()->index(9, 9)));
    ASSERT_FALSE(cells.isEmpty());
    const QRect named(grid->viewport()->mapToGlobal(cells.topLeft()), cells.size());
    for (shell::ShellForm* f : screens().topMostOrder())
        if (f->design().floatsAt) {
            EXPECT_FALSE(f->frameGeometry().intersects(named)) << f->objectName().toStdString() << " over J9:J10";
            EXPECT_TRUE(screenRect().contains(f->frameGeometry())) << f->objectName().toStdString();
        }
    expectOutOfTheWay("item 87");
}

INSTANTIATE_TEST_SUITE_P(Screens, FloatingWindowsTest, ::testing::Values(QSize(1024, 768), QSize(800, 600)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return QStringLiteral("At%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
                         });

class WordInViewTest : public InViewTest {
protected:
    WordInViewTest() : InViewTest(core::Flavour::wordProcessor()) {}
};

// Every shipped starting document, in the program's window at 1024 by 768:
// the insertion point is in view, and where it lies on the first screen the
// window shows the top of the first page.
TEST_F(WordInViewTest, EveryStartingDocumentOpensWithItsInsertionPointInView) {
    int checked = 0;
    serveEveryItem([&](int id) {
        word::WordView* view = applicationView<word::WordView>(tm, QStringLiteral("OpusApp"));
        if (view && view->isVisible() && view->scrolledPercent() > 0) {
            // The item's opening scrolled the window: the text is shown from
            // there, wherever the insertion point is, as scrolling leaves it.
            ++checked;
            const QScrollBar* bar = view->page()->verticalScrollBar();
            EXPECT_GT(bar->value(), 0) << "item " << id;
            EXPECT_NEAR(bar->value(), bar->maximum() * view->scrolledPercent() / 100.0, 1.0) << "item " << id;
        } else if (view && view->isVisible()) {
            ++checked;
            word::PageCanvas* page = view->page();
            EXPECT_TRUE(page->viewport()->rect().contains(page->cursorRect())) << "item " << id;
            // Where it is with the view at the top of the first page.
            const bool onFirstScreen = page->cursorRect().bottom() + page->verticalScrollBar()->value() < page->viewport()->height();
            if (onFirstScreen) {
                EXPECT_EQ(page->verticalScrollBar()->value(), 0) << "item " << id;
            }
        }
    });
    EXPECT_GT(checked, 15);
}

// The shipped document whose footer numbers its pages shows its number.
TEST_F(WordInViewTest, TheNumberedStartingDocumentShowsItsPageNumber) {
    const auto bytes = core::loadResource(s().flavour, core::kScenarios, 1103);
    ASSERT_TRUE(bytes.has_value());
    const QString path = QStringLiteral("C:\\Docs\\Napoleón Pradera.doc");
    tm.writeFile(path, *bytes);
    vb::Variant app = tm->createObject(QStringLiteral("Word.Application"));
    app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), path);
    app.put(QStringLiteral("Visible"), true);
    program->wordWindows->flush();
    word::WordView* view = applicationView<word::WordView>(tm, QStringLiteral("OpusApp"));
    ASSERT_NE(view, nullptr);
    // Every page's footer, at its end, shows that page's number.
    const long pages = vb::toLong(app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("ComputeStatistics"), 2));
    EXPECT_GT(pages, 1);
    const auto& drawn = view->page()->drawing().pages;
    ASSERT_EQ(long(drawn.size()), pages);
    for (const word::DrawnPage& page : drawn) {
        ASSERT_FALSE(page.lines.empty());
        EXPECT_EQ(page.lines.back().text, QStringLiteral("Página %1").arg(page.number));
    }
    app.call(QStringLiteral("Quit"));
}

}  // namespace
