#pragma once
// The application's main window on screen: a read-only view of the active
// sheet of the active workbook (a grid with the cells' texts and the sheet
// tabs), shown while the application is visible, where the desktop places it.
//
// The grid opens as the desktop application opens a sheet: from the sheet's
// saved top-left cell (ScrollRow and ScrollColumn of its window), with split
// or frozen panes showing rows 1 to SplitRow (columns 1 to SplitColumn) above
// (left of) that cell, and the active cell in view: where the sheet's window
// counts it in view (Window.h) but this window is too small to show it from
// there, the grid scrolls just enough to bring it in.
// Texts wider than their cell are cut at its edge (or run on over empty cells
// to their right); a number too wide for its column shows "#" signs, or, in
// the General format, fewer decimals while that is enough.

#include <QFont>
#include "platform/office/ContentInView.h"
#include "platform/office/Screen.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

class QTableWidget;
class QTabBar;
class QLabel;

namespace excel {

class Application;
class Office;
class DrawingOverlay;
class ChartSheetView;
class PaneLines;
class GridStyle;

class ExcelView : public QWidget, public office::ContentInView {
    Q_OBJECT
public:
    explicit ExcelView(QWidget* parent = nullptr);
    // Shows the application's state now.
    void showState(Application& app);

    QTableWidget* grid() const { return grid_; }
    QTabBar* tabs() const { return tabs_; }
    // The drawing objects over the cells, and the chart of a chart sheet.
    DrawingOverlay* drawing() const { return drawing_; }
    ChartSheetView* chartSheet() const { return chartSheet_; }
    // The formula bar, its name box and the text it shows.
    QWidget* formulaBar() const { return formulaBar_; }
    QLabel* nameBox() const { return nameBox_; }
    QLabel* formulaText() const { return formulaText_; }

    // Where the sheet's content (its used cells and drawing objects) lies in
    // this window, as far as it is in view; empty when nothing is.
    QRect contentArea() const;
    // On the screen: the sheet's content in view (the cells that show a text
    // or a fill, texts that run on whole, the drawing objects and charts; of
    // a chart sheet, its chart's title, legend, axes and plotted marks) and
    // the window's title, name box, formula bar,
    // headings, scroll bars and tabs.
    office::ContentRegions contentInView() const override;

    // Hides the window and gives back what the window system holds for it
    // (its window and the picture of it drawn for the screen) until it is
    // shown again, and the pictures of bars and headings it keeps.
    void putAway();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Lets the text of a cell run on over the empty cells to its right until
    // it is seen whole (or a cell with content stops it).
    void runOn(int row, int column);
    // Scrolls the grid to the sheet's top-left cell with the active cell in
    // view, once the grid has its size.
    void placeScroll();

    // What the grid scrolls to (1-based; 0: nothing shown).
    struct ScrollTarget {
        int topRow = 0, leftColumn = 0, activeRow = 0, activeColumn = 0;
        bool activeInView = false;  // the sheet's window counts the active cell in view
    };
    ScrollTarget scroll_;
    // The used cells and drawing objects of the sheet shown (1-based rows
    // and columns; row1 0: none).
    QRect content_;

    // The cells' font at 100 % zoom.
    QFont cellFont_;
    QLabel* title_;
    QWidget* formulaBar_;
    QLabel* nameBox_;
    QLabel* formulaText_;
    QTableWidget* grid_;
    GridStyle* gridStyle_;
    DrawingOverlay* drawing_;
    ChartSheetView* chartSheet_;
    PaneLines* paneLines_;
    QTabBar* tabs_;
};

// Keeps one window per running instance of a machine's Office in step with
// it (refreshed once pending events run). The program sets it up at start.
// The window of an instance that ended serves the next one: each item of a
// test runs in a fresh instance, and its window shows the new instance's
// state whole, so nothing of the old one is seen.
class ExcelScreen : public office::ScreenOf<Office, Application, ExcelView> {
public:
    explicit ExcelScreen(Office& office);
    ~ExcelScreen() override;

private:
    void place(QWidget* view, const QRect& where) override;
    bool reusesWindows() const override { return true; }
    void recycle(QWidget* view) override;
    void putAway(QWidget* view) override;
};

}  // namespace excel
