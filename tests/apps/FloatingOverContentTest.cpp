// The clock and the counters over an item's document, as a candidate sees
// them: wherever the screen above the panel holds a place for one of them
// that covers nothing of the document, it covers nothing. What the document
// shows is read from the screen itself: the word processor's lines of ink in
// the picture of its pages, the spreadsheet's cells with a text or a fill,
// its drawing objects and its title, name box, formula bar, headings and
// tabs.
#include "ItemsWithWorkbooks.h"
#include "ProgramWalk.h"
#include "RunningProgramTest.h"
#include "engine/ItemEngine.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/DrawingView.h"
#include "platform/excel/ExcelView.h"
#include "platform/word/WordView.h"
#include "shell/StatusWindows.h"

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

using engine::FrmMotordeReactivos;
using testing_support::RunningProgramTest;

constexpr int kInkMargin = 1;

// Which pixels of the screen hold something of the document, and sums over
// rectangles of them.
class Occupied {
public:
    explicit Occupied(QSize screen) : size_(screen), sums_(std::size_t(screen.width() + 1) * (screen.height() + 1), 0) {
        mask_.assign(std::size_t(screen.width()) * screen.height(), 0);
    }
    void mark(const QRect& r) {
        const QRect on = r.intersected(QRect(QPoint(0, 0), size_));
        for (int y = on.top(); y <= on.bottom(); ++y)
            for (int x = on.left(); x <= on.right(); ++x) mask_[std::size_t(y) * size_.width() + x] = 1;
    }
    void markPixel(QPoint p) { mark(QRect(p, QSize(1, 1))); }
    // The marked pixels with a margin of `by` pixels all round (of a summed
    // mask), summed.
    Occupied grown(int by) const {
        Occupied out(size_);
        for (int y = 0; y < size_.height(); ++y)
            for (int x = 0; x < size_.width(); ++x)
                out.mask_[std::size_t(y) * size_.width() + x] = count(QRect(x - by, y - by, 2 * by + 1, 2 * by + 1)) > 0;
        out.sum();
        return out;
    }
    // Done marking: the sums.
    void sum() {
        const int w = size_.width() + 1;
        for (int y = 0; y < size_.height(); ++y)
            for (int x = 0; x < size_.width(); ++x)
                sums_[std::size_t(y + 1) * w + x + 1] = mask_[std::size_t(y) * size_.width() + x] +
                                                        sums_[std::size_t(y) * w + x + 1] + sums_[std::size_t(y + 1) * w + x] -
                                                        sums_[std::size_t(y) * w + x];
    }
    long count(const QRect& r) const {
        const QRect on = r.intersected(QRect(QPoint(0, 0), size_));
        if (on.isEmpty()) return 0;
        const int w = size_.width() + 1;
        const auto at = [&](int x, int y) { return sums_[std::size_t(y) * w + x]; };
        return at(on.right() + 1, on.bottom() + 1) - at(on.left(), on.bottom() + 1) - at(on.right() + 1, on.top()) +
               at(on.left(), on.top());
    }
    // A place in `room` for a window of `size` over nothing marked.
    std::optional<QPoint> freePlaceFor(QSize size, const QRect& room) const {
        for (int y = room.top(); y + size.height() - 1 <= room.bottom(); ++y)
            for (int x = room.left(); x + size.width() - 1 <= room.right(); ++x)
                if (count(QRect(QPoint(x, y), size)) == 0) return QPoint(x, y);
        return std::nullopt;
    }

private:
    QSize size_;
    std::vector<unsigned char> mask_;
    std::vector<long> sums_;
};

template <class View>
View* applicationView(testing_support::TestMachine& tm, const QString& windowClass) {
    desktop::Desktop& desk = desktop::of(*tm);
    const desktop::Handle h = desk.FindWindowA(windowClass);
    if (!h || !desk.window(h)) return nullptr;
    return qobject_cast<View*>(desk.window(h)->widget.data());
}

// Lets the windows be drawn, then placed again: each step (the document
// shown, the view scrolled, the windows placed) runs from the events of the
// one before, so the events run a few times over, however busy the machine.
void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The text lines of the word processor's pages, read from the picture: the
// ink is every pixel of a sheet in view that is not the page's colour (the
// desk around the sheets is not the document's); rows of ink with no blank
// row between them make a line, and a line covers its ink from end to end,
// but for gaps wider than a few letters (a line's words together, its
// letters' tops and bottoms at their line's height).
void markInk(const word::WordView& view, Occupied& out) {
    constexpr int kWordGap = 12;
    QWidget* page = view.page()->viewport();
    const QImage image = page->grab().toImage();
    const QColor paper = view.pageColour();
    const QPoint origin = page->mapToGlobal(QPoint(0, 0));
    const auto ink = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::max({std::abs(c.red() - paper.red()), std::abs(c.green() - paper.green()),
                         std::abs(c.blue() - paper.blue())}) > 40;
    };
    for (const QRect& sheet : view.page()->sheetsInView()) {
        // A sheet's rectangle, rounded out to whole pixels, may take in a
        // pixel of the desk at its edges.
        const QRect on = sheet.adjusted(1, 1, -1, -1).intersected(image.rect());
        std::vector<bool> column(std::size_t(std::max(0, on.width())));
        int lineTop = -1;
        for (int y = on.top(); y <= on.bottom() + 1; ++y) {
            bool any = false;
            if (y <= on.bottom())
                for (int x = on.left(); x <= on.right(); ++x)
                    if (ink(x, y)) {
                        column[std::size_t(x - on.left())] = true;
                        any = true;
                    }
            if (any && lineTop < 0) lineTop = y;
            if (any || lineTop < 0) continue;
            // A line ends: its stretches of ink.
            int from = -1, last = -1;
            for (int i = 0; i <= on.width(); ++i) {
                const bool here = i < on.width() && column[std::size_t(i)];
                if (here && from >= 0 && i - last > kWordGap) {
                    out.mark(QRect(origin + QPoint(on.left() + from, lineTop), QSize(last - from + 1, y - lineTop)));
                    from = -1;
                }
                if (here) {
                    if (from < 0) from = i;
                    last = i;
                }
            }
            if (from >= 0) out.mark(QRect(origin + QPoint(on.left() + from, lineTop), QSize(last - from + 1, y - lineTop)));
            std::fill(column.begin(), column.end(), false);
            lineTop = -1;
        }
    }
}

QRect global(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }

// What a chart sheet's chart draws, read from its picture: every pixel but
// the window's grey and the chart's white (its frame, title, legend, axes,
// labels and plotted marks).
void markChartInk(excel::ChartSheetView& chart, Occupied& out) {
    const QImage image = chart.grab().toImage();
    const auto differs = [](const QColor& c, int v) {
        return std::max({std::abs(c.red() - v), std::abs(c.green() - v), std::abs(c.blue() - v)}) > 40;
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (differs(c, 240) && differs(c, 255)) out.markPixel(chart.mapToGlobal(QPoint(x, y)));
        }
}

// The spreadsheet's cells with a text or a fill and its drawing objects, in
// view, a chart sheet's chart as it is drawn, and all of the window around
// them (title, name box, formula bar, headings, scroll bars, tabs).
void markCells(const excel::ExcelView& view, Occupied& out) {
    QTableWidget* grid = view.grid();
    QRegion around(global(&view, view.rect()));
    if (excel::ChartSheetView* chart = view.chartSheet(); chart->isVisible()) {
        around -= QRegion(global(chart, chart->rect()));
        markChartInk(*chart, out);
    }
    if (grid->isVisible()) {
        const QRect viewport = grid->viewport()->rect();
        around -= QRegion(global(grid->viewport(), viewport));
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem* item = grid->item(r, c);
                if (!item || (item->text().trimmed().isEmpty() && item->background().style() == Qt::NoBrush)) continue;
                const QRect cell = grid->visualRect(grid->model()->index(r, c)).intersected(viewport);
                if (!cell.isEmpty()) out.mark(global(grid->viewport(), cell));
            }
    }
    // The drawing objects and charts over the cells, as far as they show.
    for (const QRect& on : view.drawing()->shownItems()) out.mark(global(view.drawing(), on));
    for (const QRect& r : around) out.mark(r);
}

class FloatingOverContentTest : public RunningProgramTest, public ::testing::WithParamInterface<QSize> {
protected:
    explicit FloatingOverContentTest(core::Flavour flavour) : RunningProgramTest(std::move(flavour)) {}

    QSize screen() const { return GetParam(); }

    // Each visible floating window covers nothing marked wherever a place
    // exists for that window `margin` pixels clear of everything marked (the
    // other floating windows count as marked); returns how many windows had
    // such a place.
    int expectOffTheDocument(int id, const std::function<void(Occupied&)>& mark, int margin) {
        QList<shell::ShellForm*> floating;
        for (shell::ShellForm* f : screens().topMostOrder())
            if (f->design().floatsAt) floating << f;
        const QRect room(0, 0, screen().width(), screen().height() - 120);
        int withRoom = 0;
        for (shell::ShellForm* f : floating) {
            Occupied occupied(screen());
            mark(occupied);
            for (shell::ShellForm* other : floating)
                if (other != f) occupied.mark(other->frameGeometry());
            occupied.sum();
            const std::optional<QPoint> free =
                (margin > 0 ? occupied.grown(margin) : occupied).freePlaceFor(f->size(), room);
            if (!free) continue;
            ++withRoom;
            EXPECT_EQ(occupied.count(f->frameGeometry()), 0)
                << "item " << id << ": " << f->objectName().toStdString() << " at " << f->x() << "," << f->y()
                << " covers the document where a free place exists, at " << free->x() << "," << free->y();
        }
        return withRoom;
    }

    // Serves every item with a document in a training test, looking at each.
    QSet<int> serve(const std::function<void(int)>& look) {
        tm->setScreenSize({screen().width(), screen().height()});
        // Below 1024 by 768 the start warns of the screen and asks whether to go on.
        if (screen().height() < 768) tm.answerBoxes({machine::kYes});
        FrmMotordeReactivos* form = testing_support::walkToEngine(screens(), tm, true, [&] {
            testing_support::keepItemsWithWorkbooks(s(), true);
            testing_support::raiseQuotasToEveryItem(s(), true);
        });
        EXPECT_NE(form, nullptr);
        QSet<int> served;
        if (!form) return served;
        while (!form->isUnloaded() && served.size() < 200) {
            settle();
            const int id = form->ReactivoActual().ID;
            served << id;
            look(id);
            form->CmdNext_Click();
        }
        return served;
    }
};

std::string atScreen(const ::testing::TestParamInfo<QSize>& info) {
    return QStringLiteral("At%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
}

class WordFloatingTest : public FloatingOverContentTest {
protected:
    WordFloatingTest() : FloatingOverContentTest(core::Flavour::wordProcessor()) {}
};

// Every starting document: the clock and the counters keep off its text
// where the screen leaves them room.
TEST_P(WordFloatingTest, KeepOffTheTextOfEveryStartingDocument) {
    int withRoom = 0;
    const QSet<int> served = serve(
        [&](int id) {
            word::WordView* view = applicationView<word::WordView>(tm, QStringLiteral("OpusApp"));
            if (!view || !view->isVisible()) return;
            // The window keeps a pixel clear of the lines (their rounding).
            withRoom += expectOffTheDocument(id, [&](Occupied& o) { markInk(*view, o); }, kInkMargin);
        });
    EXPECT_GT(served.size(), 15);
    EXPECT_TRUE(served.contains(50));
    EXPECT_GT(withRoom, 10) << "the documents left room for the windows";
}

INSTANTIATE_TEST_SUITE_P(Screens, WordFloatingTest, ::testing::Values(QSize(1024, 768), QSize(800, 600), QSize(1366, 768)),
                         atScreen);

class SpreadsheetFloatingTest : public FloatingOverContentTest {
protected:
    SpreadsheetFloatingTest() : FloatingOverContentTest(core::Flavour::spreadsheet()) {}
};

// Every starting workbook: the clock and the counters keep off the cells
// with content, the name box, the formula bar and the headings where the
// screen leaves them room.
TEST_P(SpreadsheetFloatingTest, KeepOffTheCellsAndTheFormulaBarOfEveryStartingWorkbook) {
    int withRoom = 0, chartSheetsWithRoom = 0;
    const QSet<int> served = serve(
        [&](int id) {
            excel::ExcelView* view = applicationView<excel::ExcelView>(tm, QStringLiteral("XLMAIN"));
            if (!view || !view->isVisible()) return;
            const int here = expectOffTheDocument(id, [&](Occupied& o) { markCells(*view, o); }, 0);
            withRoom += here;
            if (view->chartSheet()->isVisible()) chartSheetsWithRoom += here;
        });
    EXPECT_GT(served.size(), 60);
    EXPECT_GT(withRoom, 30) << "the workbooks left room for the windows";
    // A chart sheet (item 60's, "DRAMA") leaves room beside its title and
    // above its shorter columns.
    EXPECT_TRUE(served.contains(60));
    if (screen().width() >= 1024) {
        EXPECT_GT(chartSheetsWithRoom, 0) << "a chart sheet left room for the windows";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SpreadsheetFloatingTest, ::testing::Values(QSize(1024, 768), QSize(800, 600)),
                         atScreen);

}  // namespace
