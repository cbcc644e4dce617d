#include "platform/excel/ExcelView.h"

#include "platform/excel/Application.h"
#include "platform/excel/CellText.h"
#include "platform/excel/DrawingView.h"
#include "platform/excel/GridCellPainter.h"
#include "platform/excel/ListMarksView.h"
#include "platform/excel/Office.h"
#include "platform/excel/RangeMembers.h"
#include "platform/excel/SheetHeader.h"
#include "platform/excel/Window.h"
#include "platform/excel/Workbook.h"

#include <QEvent>
#include <QFontMetrics>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace excel {

namespace {
// The left alignment of a cell (xlLeft).
constexpr int kAlignLeft = -4131;

QColor colourOf(long bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// What the conditional formats whose condition holds give a cell.
void showConditionalFormat(QTableWidgetItem& item, const ConditionFormatting& f) {
    if (f.interiorColor) item.setBackground(colourOf(*f.interiorColor));
    if (f.fontColor) item.setForeground(colourOf(*f.fontColor));
    if (f.bold || f.italic) {
        QFont font = item.font();
        if (f.bold) font.setBold(*f.bold);
        if (f.italic) font.setItalic(*f.italic);
        item.setFont(font);
    }
}

// The room a cell's text has in a column `width` pixels wide: the grid keeps
// a few pixels of margin on each side.
constexpr int kCellMargins = 8;

bool generalFormat(const QString& numberFormat) {
    return numberFormat.isEmpty() || numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

// The text a number shows in a column `width` pixels wide, as the desktop
// application shows it: whole when it fits; in the General format with the
// fewest decimals dropped that make it fit; otherwise "#" signs across the
// column.
QString fittedNumber(const QString& text, const vb::Variant& value, const QString& numberFormat, const QFont& font, int width) {
    const QFontMetrics fm(font);
    const int room = width - kCellMargins;
    if (fm.horizontalAdvance(text) <= room) return text;
    if (generalFormat(numberFormat)) {
        const double d = vb::toDouble(value);
        const int decimals = std::max(0, int(text.size() - text.indexOf(QLatin1Char('.')) - 1));
        if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('E')))
            for (int k = decimals - 1; k >= 0; --k) {
                const double scale = std::pow(10.0, k);
                const QString shorter = cellText(vb::Variant(std::round(d * scale) / scale), numberFormat);
                if (fm.horizontalAdvance(shorter) <= room) return shorter;
            }
    }
    const int hashes = std::max(1, room / std::max(1, fm.horizontalAdvance(QLatin1Char('#'))));
    return QString(hashes, QLatin1Char('#'));
}

// The grid: a table whose layout can be brought up to date at once, so that
// it scrolls where it is told before its first paint.
class SheetGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    void layoutNow() {
        executeDelayedItemsLayout();
        updateGeometries();
    }
};

// A cell with a validation rule tells its rule when the pointer rests on it.
void showValidation(QTableWidget& grid, const Worksheet& ws, int rows, int cols) {
    for (const ValidationEntry& e : ws.validation.entries) {
        const QString tip = validationDescription(e.rule);
        for (const Area& a : e.areas) {
            const auto shown = a.intersected({1, 1, rows, cols});
            if (!shown) continue;
            for (int r = shown->row1; r <= shown->row2; ++r)
                for (int c = shown->col1; c <= shown->col2; ++c) {
                    QTableWidgetItem* item = grid.item(r - 1, c - 1);
                    if (!item) {
                        item = new QTableWidgetItem();
                        grid.setItem(r - 1, c - 1, item);
                    }
                    item->setToolTip(tip);
                }
        }
    }
}

// The sheets' tabs: a tab with a colour is filled with it, and the tab of the
// sheet in view, which stays light, carries it along its foot.
class SheetTabs : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent* event) override {
        QTabBar::paintEvent(event);
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            const QColor colour = tabData(i).value<QColor>();
            if (!colour.isValid()) continue;
            const QRect r = tabRect(i).adjusted(2, 2, -2, -1);
            if (i == currentIndex()) {
                painter.fillRect(QRect(r.left(), r.bottom() - 3, r.width(), 4), colour);
                continue;
            }
            painter.fillRect(r, colour);
            painter.setPen(qGray(colour.rgb()) < 128 ? Qt::white : Qt::black);
            painter.drawText(r, Qt::AlignCenter, tabText(i));
        }
    }
};

}  // namespace

// Where the panes of a split or frozen window meet, over the cells: frozen
// panes at a thin dark line, split ones at a grey bar, below row SplitRow and
// right of column SplitColumn.
class PaneLines : public QWidget {
public:
    explicit PaneLines(QTableWidget* grid) : QWidget(grid->viewport()), grid_(grid) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        grid->viewport()->installEventFilter(this);
        setGeometry(grid->viewport()->rect());
        const auto repaint = [this] { update(); };
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    }
    void setPanes(int row, int column, bool frozen) {
        row_ = row;
        column_ = column;
        frozen_ = frozen;
        setGeometry(grid_->viewport()->rect());
        raise();
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_->viewport() && event->type() == QEvent::Resize) setGeometry(grid_->viewport()->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        if (row_ <= 0 && column_ <= 0) return;
        QPainter painter(this);
        const QColor colour = frozen_ ? QColor(0, 0, 0) : QColor(160, 160, 160);
        const int thickness = frozen_ ? 1 : 4;
        if (row_ > 0 && row_ <= grid_->rowCount()) {
            const int y = grid_->rowViewportPosition(row_ - 1) + grid_->rowHeight(row_ - 1);
            painter.fillRect(QRect(0, y - thickness / 2, width(), thickness), colour);
        }
        if (column_ > 0 && column_ <= grid_->columnCount()) {
            const int x = grid_->columnViewportPosition(column_ - 1) + grid_->columnWidth(column_ - 1);
            painter.fillRect(QRect(x - thickness / 2, 0, thickness, height()), colour);
        }
    }

private:
    QTableWidget* grid_;
    int row_ = 0;
    int column_ = 0;
    bool frozen_ = false;
};

ExcelView::ExcelView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("XLMAIN"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(this);
    grid_ = new SheetGrid(this);
    // The grid, its headings and its scroll bars draw through the
    // application's style, less the empty row panels, the bars and the
    // headings' sections kept while they stand the same (GridCellPainter.h).
    gridStyle_ = new GridStyle(QApplication::style()->name());
    gridStyle_->setParent(this);
    grid_->setStyle(gridStyle_);
    grid_->horizontalScrollBar()->setStyle(gridStyle_);
    grid_->verticalScrollBar()->setStyle(gridStyle_);
    grid_->setHorizontalHeader(new SheetHeader(Qt::Horizontal, grid_));
    grid_->setVerticalHeader(new SheetHeader(Qt::Vertical, grid_));
    grid_->horizontalHeader()->setStyle(gridStyle_);
    grid_->verticalHeader()->setStyle(gridStyle_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // A text is cut at its cell's edge, without an ellipsis; the grid moves
    // by pixels, so it can start at any row and column.
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setWordWrap(false);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->viewport()->installEventFilter(this);
    cellFont_ = grid_->font();
    drawing_ = new DrawingOverlay(grid_);
    paneLines_ = new PaneLines(grid_);
    chartSheet_ = new ChartSheetView(this);
    chartSheet_->hide();
    // The sheets' tabs, each as wide as its name, read as on a live window;
    // the window only shows them, so they take no click and no focus.
    tabs_ = new SheetTabs(this);
    tabs_->setExpanding(false);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The formula bar: the active cell's address and what it holds.
    formulaBar_ = new QWidget(this);
    auto* barLayout = new QHBoxLayout(formulaBar_);
    barLayout->setContentsMargins(4, 2, 4, 2);
    nameBox_ = new QLabel(formulaBar_);
    nameBox_->setMinimumWidth(80);
    nameBox_->setFrameShape(QFrame::StyledPanel);
    formulaText_ = new QLabel(formulaBar_);
    formulaText_->setFrameShape(QFrame::StyledPanel);
    barLayout->addWidget(nameBox_);
    barLayout->addWidget(new QLabel(QStringLiteral("fx"), formulaBar_));
    barLayout->addWidget(formulaText_, 1);
    layout->addWidget(title_);
    layout->addWidget(formulaBar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(chartSheet_, 1);
    layout->addWidget(tabs_);
    for (QScrollBar* bar : {grid_->horizontalScrollBar(), grid_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { office::notifyContentMoved(this); });
}

void ExcelView::runOn(int row, int column) {
    const QTableWidgetItem* item = grid_->item(row, column);
    if (!item) return;
    // A text runs on only over an empty cell: with none to its right, it is
    // cut at its cell's edge whatever its width, and is not measured.
    if (column + 1 >= grid_->columnCount()) return;
    if (const QTableWidgetItem* right = grid_->item(row, column + 1); right && !right->text().isEmpty()) return;
    // The text's width with the cell's margins, as the grid draws it.
    const int needed = QFontMetrics(item->font()).horizontalAdvance(item->text()) + 8;
    int width = grid_->columnWidth(column);
    int span = 1;
    while (width < needed && column + span < grid_->columnCount()) {
        const QTableWidgetItem* next = grid_->item(row, column + span);
        if (next && !next->text().isEmpty()) break;
        width += grid_->columnWidth(column + span);
        ++span;
    }
    if (span > 1) grid_->setSpan(row, column, 1, span);
}

void ExcelView::showState(Application& app) {
    // What the window shows moves (told once this state is drawn).
    office::notifyContentMoved(this);
    // A shared workbook says so after its name.
    Workbook* shown = app.activeWorkbook();
    setWindowTitle(shown ? shown->name + (shown->multiUserEditing ? QStringLiteral(" [Compartido]") : QString()) + QStringLiteral(" - Microsoft Excel")
                         : QStringLiteral("Microsoft Excel"));
    title_->setText(windowTitle());
    while (tabs_->count() > 0) tabs_->removeTab(0);
    // The cells and the rows' marks go; the column letters stay for the next
    // sheet shown.
    grid_->clearContents();
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->verticalHeaderItem(r)) delete grid_->takeVerticalHeaderItem(r);
    grid_->clearSpans();
    drawing_->setScene({});
    paneLines_->setPanes(0, 0, false);
    scroll_ = {};
    content_ = {};
    chartSheet_->hide();
    grid_->show();
    formulaBar_->setVisible(app.displayFormulaBar);
    nameBox_->clear();
    formulaText_->clear();
    Workbook* book = app.activeWorkbook();
    if (!book) {
        grid_->setRowCount(0);
        grid_->setColumnCount(0);
        return;
    }
    for (SheetBase* s : book->sheets()) {
        if (!s->isVisible()) continue;
        const int i = tabs_->addTab(s->name);
        if (s->tabColor >= 0) tabs_->setTabData(i, colourOf(s->tabColor));
        if (s == book->activeSheet()) tabs_->setCurrentIndex(i);
    }
    SheetBase* active = book->activeSheet();
    if (!active || active->isChart()) {
        grid_->setRowCount(0);
        grid_->setColumnCount(0);
        if (active) {
            // A chart sheet shows its chart over the whole window.
            grid_->hide();
            chartSheet_->setChart(chartPicture(book, *static_cast<Chart*>(active)->chart));
            chartSheet_->show();
        }
        return;
    }
    auto* ws = static_cast<Worksheet*>(active);
    nameBox_->setText(columnLetters(ws->activeCol) + QString::number(ws->activeRow));
    formulaText_->setText(excel::formulaText(*ws, ws->activeRow, ws->activeCol, FormulaStyle::A1Spanish));
    const Area used = ws->usedArea();
    const auto [drawnRows, drawnColumns] = drawingExtent(*ws);
    const SheetView& view = active->view;
    // Rows and columns enough for the content, and for a window full from
    // the saved top-left cell and around the active cell.
    const int rows = std::min(std::max({used.row2 + 5, drawnRows + 2, 40, view.scrollRow + 60, ws->activeRow + 5}),
                              std::max(2000, std::min(kMaxRows, view.scrollRow + 60)));
    const int cols = std::min(std::max({used.col2 + 2, drawnColumns + 1, 15, view.scrollColumn + 30, ws->activeCol + 2}),
                              std::max(200, std::min(kMaxColumns, view.scrollColumn + 30)));
    grid_->setRowCount(rows);
    grid_->setColumnCount(cols);
    // The window's zoom scales the cells and their texts alike.
    const double zoom = std::clamp(active->view.zoom, 10, 400) / 100.0;
    QFont zoomed = cellFont_;
    if (cellFont_.pointSizeF() > 0) zoomed.setPointSizeF(cellFont_.pointSizeF() * zoom);
    else zoomed.setPixelSize(std::max(1, int(std::lround(cellFont_.pixelSize() * zoom))));
    grid_->setFont(zoomed);
    // Rows and columns as high and wide as on the sheet (points at 96 dpi).
    for (int r = 1; r <= rows; ++r) grid_->setRowHeight(r - 1, std::max(1, int(std::lround(rowHeightPoints(*ws, r) * 4 / 3 * zoom))));
    for (int c = 1; c <= cols; ++c) grid_->setColumnWidth(c - 1, std::max(1, int(std::lround(columnWidthPoints(*ws, c) * 4 / 3 * zoom))));
    // The column letters, made again only for columns that have none (the
    // window serves item after item with much the same columns).
    for (int c = 1; c <= cols; ++c) {
        if (const QTableWidgetItem* header = grid_->horizontalHeaderItem(c - 1)) {
            if (header->text() == columnLetters(c)) continue;
        }
        grid_->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(columnLetters(c)));
    }
    // Hidden rows and columns, and those made 0 high or wide, are not seen;
    // nor, with split or frozen panes, the rows (columns) between the upper
    // (left) pane and the first row (column) of the scrolling pane.
    const int paneRows = view.split ? std::max(0, view.splitRow) : 0;
    const int paneColumns = view.split ? std::max(0, view.splitColumn) : 0;
    const auto scrolledAway = [](int i, int pane, int first) { return pane > 0 && i > pane && i < first; };
    for (int r = 1; r <= rows; ++r)
        grid_->setRowHidden(r - 1, rowHeightPoints(*ws, r) <= 0 || scrolledAway(r, paneRows, view.scrollRow));
    for (int c = 1; c <= cols; ++c)
        grid_->setColumnHidden(c - 1, columnWidthPoints(*ws, c) <= 0 || scrolledAway(c, paneColumns, view.scrollColumn));
    // Texts that may run on over the empty cells to their right, as a sheet
    // shows a left-aligned text wider than its column.
    std::vector<std::pair<int, int>> overflowing;
    ws->cells.forEachIn({1, 1, rows, cols}, [&](int r, int c, const Cell& cell) {
        QString text;
        const bool formulaShown = active->view.displayFormulas && cell.hasFormula();
        const vb::Variant value = ws->value(r, c);
        // Formulas read as the formula bar shows them, in the window's language.
        if (formulaShown) text = excel::formulaText(*ws, r, c, FormulaStyle::A1Spanish);
        else text = cellText(value, cell.format.numberFormat);
        QFont f = zoomed;
        f.setBold(cell.format.font.bold);
        f.setItalic(cell.format.font.italic);
        if (!formulaShown && value.isNumeric() && !value.isString())
            text = fittedNumber(text, value, cell.format.numberFormat, f, grid_->columnWidth(c - 1));
        if ((formulaShown || value.isString()) && !text.isEmpty() &&
            (cell.format.horizontalAlignment == xl::HAlignGeneral || cell.format.horizontalAlignment == kAlignLeft))
            overflowing.emplace_back(r, c);
        auto* item = new QTableWidgetItem(text);
        item->setFont(f);
        const long fc = cell.format.font.color;
        item->setForeground(QColor(int(fc & 0xFF), int((fc >> 8) & 0xFF), int((fc >> 16) & 0xFF)));
        if (cell.format.pattern != xl::None) {
            const long bc = cell.format.interiorColor;
            item->setBackground(QColor(int(bc & 0xFF), int((bc >> 8) & 0xFF), int((bc >> 16) & 0xFF)));
        }
        showConditionalFormat(*item, conditionalFormatting(*ws, r, c));
        grid_->setItem(r - 1, c - 1, item);
    });
    showValidation(*grid_, *ws, rows, cols);
    showTableStyles(grid_, *ws, rows, cols);
    showListMarks(grid_, *ws, rows, cols);
    for (const auto& [r, c] : overflowing) runOn(r - 1, c - 1);
    drawing_->setScene(drawingScene(*ws, rows, cols));
    paneLines_->setPanes(view.splitRow, view.splitColumn, view.freezePanes);
    content_ = QRect(QPoint(used.col1, used.row1), QPoint(std::max(used.col2, drawnColumns), std::max(used.row2, drawnRows)));
    // From the saved top-left cell; the panes' own rows are hidden between.
    // The active cell is brought into view where the sheet's window counts
    // it in view but this window is too small to show it.
    const int rowsInView = book->window ? book->window->visibleRows : 30;
    const int columnsInView = book->window ? book->window->visibleColumns : 15;
    const auto inView = [](int i, int pane, int first, int count) { return i <= pane || (i >= first && i < first + count); };
    scroll_ = {paneRows > 0 ? 1 : view.scrollRow, paneColumns > 0 ? 1 : view.scrollColumn, ws->activeRow, ws->activeCol,
               inView(ws->activeRow, paneRows, view.scrollRow, rowsInView - paneRows) &&
                   inView(ws->activeCol, paneColumns, view.scrollColumn, columnsInView - paneColumns)};
    placeScroll();
}

void ExcelView::placeScroll() {
    auto* grid = static_cast<SheetGrid*>(grid_);
    if (scroll_.topRow <= 0 || !grid->isVisible() || grid->viewport()->width() <= 0) return;
    grid->layoutNow();
    const int top = std::clamp(scroll_.topRow, 1, std::max(1, grid->rowCount())) - 1;
    const int left = std::clamp(scroll_.leftColumn, 1, std::max(1, grid->columnCount())) - 1;
    grid->verticalScrollBar()->setValue(grid->verticalHeader()->sectionPosition(top));
    grid->horizontalScrollBar()->setValue(grid->horizontalHeader()->sectionPosition(left));
    // The active cell in view: the grid moves just enough to show it whole.
    const QModelIndex active = grid->model()->index(scroll_.activeRow - 1, scroll_.activeColumn - 1);
    if (scroll_.activeInView && active.isValid() && !grid->viewport()->rect().contains(grid->visualRect(active)))
        grid->scrollTo(active, QAbstractItemView::EnsureVisible);
}

bool ExcelView::eventFilter(QObject* watched, QEvent* event) {
    // The grid's size is known only once it is laid out: scroll again then
    // (and what the window shows moved).
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) {
        placeScroll();
        office::notifyContentMoved(this);
    }
    return QWidget::eventFilter(watched, event);
}

void ExcelView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeScroll();
}

QRect ExcelView::contentArea() const {
    if (content_.isEmpty() || !grid_->isVisible()) return {};
    const auto cellRect = [this](int row, int column) {
        return QRect(grid_->columnViewportPosition(column - 1), grid_->rowViewportPosition(row - 1),
                     grid_->columnWidth(column - 1), grid_->rowHeight(row - 1));
    };
    const int lastRow = std::min(content_.bottom(), grid_->rowCount());
    const int lastColumn = std::min(content_.right(), grid_->columnCount());
    QRect area = cellRect(content_.top(), content_.left()).united(cellRect(lastRow, lastColumn));
    area = area.intersected(grid_->viewport()->rect());
    if (area.isEmpty()) return {};
    return QRect(grid_->viewport()->mapTo(this, area.topLeft()), area.size());
}

namespace {

// Whether a cell shows something: a text or a fill.
bool cellShows(const QTableWidgetItem* item) {
    return item && (!item->text().trimmed().isEmpty() || item->background().style() != Qt::NoBrush);
}

// The cells of `used` (1-based) that show something, in the grid's viewport:
// runs of neighbouring cells along each row (a text that runs on counts
// whole), each joined with the same run of the rows under it.
QList<QRect> shownCells(const QTableWidget& grid, const QRect& used) {
    QList<QRect> out;
    if (used.isEmpty()) return out;
    const QRect viewport = grid.viewport()->rect();
    const int lastVisible = grid.rowAt(viewport.height() - 1);
    const int firstRow = std::max({1, used.top(), grid.rowAt(0) + 1});
    const int lastRow = std::min({used.bottom(), grid.rowCount(), lastVisible < 0 ? grid.rowCount() : lastVisible + 1});
    QList<QRect> open;  // the runs of the row above, still growing down
    for (int r = firstRow; r <= lastRow; ++r) {
        QList<QRect> runs;
        for (int c = std::max(1, used.left()); c <= std::min(used.right(), grid.columnCount()); ++c) {
            if (!cellShows(grid.item(r - 1, c - 1))) continue;
            const QRect cell = grid.visualRect(grid.model()->index(r - 1, c - 1)).intersected(viewport);
            if (cell.isEmpty()) continue;
            if (!runs.isEmpty() && runs.back().top() == cell.top() && runs.back().right() + 1 >= cell.left())
                runs.back() = runs.back().united(cell);
            else
                runs << cell;
        }
        QList<QRect> next;
        for (const QRect& run : runs) {
            const auto above = std::find_if(open.begin(), open.end(), [&](const QRect& o) {
                return o.left() == run.left() && o.right() == run.right() && o.bottom() + 1 == run.top();
            });
            if (above != open.end()) {
                next << above->united(run);
                open.erase(above);
            } else {
                next << run;
            }
        }
        out += open;  // runs that stop growing here
        open = next;
    }
    out += open;
    return out;
}

}  // namespace

office::ContentRegions ExcelView::contentInView() const {
    office::ContentRegions out;
    if (chartSheet_->isVisible()) {
        // The chart's title, legend and plot as they are drawn: the room
        // they leave (above short columns, beside the title) is free.
        for (const QRect& part : chartSheet_->shownParts()) out.content << office::onScreen(chartSheet_, part);
    } else if (grid_->isVisible()) {
        for (const QRect& cells : shownCells(*grid_, content_)) out.content << office::onScreen(grid_->viewport(), cells);
        // The drawing objects and charts over the cells.
        for (const QRect& on : drawing_->shownItems()) out.content << office::onScreen(drawing_, on);
    }
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             title_, formulaBar_, grid_->horizontalHeader(), grid_->verticalHeader(), grid_->horizontalScrollBar(),
             grid_->verticalScrollBar(), tabs_})
        if (const QRect r = office::onScreen(w); !r.isEmpty()) out.chrome << r;
    return out;
}

ExcelScreen::ExcelScreen(Office& office) : ScreenOf(office) {}

ExcelScreen::~ExcelScreen() = default;

namespace {
// Where a refresh last placed a window.
const char* const kPlacedAt = "verandelPlacedAt";
}  // namespace

void ExcelScreen::place(QWidget* view, const QRect& where) {
    // Placed where the desktop holds the window, as its SetWindowPos places
    // it: again only when that place changed, so that a refresh never moves a
    // window the desktop has placed since.
    if (view->property(kPlacedAt).toRect() != where) {
        // The frame's top-left corner where the desktop holds the window,
        // for a window shown before (one that served an earlier instance)
        // as for a new one.
        view->resize(where.size());
        view->move(where.topLeft());
        view->setProperty(kPlacedAt, where);
    }
}

void ExcelView::putAway() {
    hide();
    destroy();
    gridStyle_->letGoOfKept();
}

void ExcelScreen::putAway(QWidget* view) {
    // The picture of the window drawn for the screen is the largest part of
    // it (some 3.5 MB across a wide screen), and a window kept at the end of
    // a test would hold it, and the pictures of its bars and headings (up to
    // half a megabyte more), to the program's end: the results and the
    // certificate come after. An instance that starts
    // while the last one ends (the next item) takes the window in the same
    // refresh and never finds it put away.
    static_cast<ExcelView*>(view)->putAway();
}

void ExcelScreen::recycle(QWidget* view) {
    // The new instance's window is placed where the desktop holds it, wherever
    // the old one was.
    view->setProperty(kPlacedAt, QVariant());
}

}  // namespace excel
