#pragma once
// The word processor's pages on screen: each page of a drawing
// (PageDrawing.h) a sheet of its paper at the view's zoom, one below the
// other on a grey desk, centred across the window, scrolled through. The
// pages are drawn straight into the window where it shows them; scrolling
// moves what is on screen and draws only the strip it uncovers.

#include "platform/word/PageDrawing.h"

#include <QAbstractScrollArea>
#include <memory>

namespace word {

class PageCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageCanvas(QWidget* parent = nullptr);

    // Shows a drawing at a zoom (100 for 100 %), where the view is scrolled to.
    void setDrawing(std::shared_ptr<const PageDrawing> drawing, int zoom);
    const PageDrawing& drawing() const { return *drawing_; }
    // Screen pixels a point, at the view's zoom.
    double scale() const;
    int pageCount() const { return int(drawing_->pages.size()); }
    // The page whose sheet occupies the top of the view (1-based).
    int pageInView() const;
    // A page's sheet (its balloons' band included) in the viewport (1-based).
    QRect sheetRect(int page) const;
    // The sheets that are in view, in the viewport.
    std::vector<QRect> sheetsInView() const;
    // A place of a page (points from its top left) in the viewport.
    QPointF toViewport(int page, QPointF at) const;

    // The insertion point as the drawing places it.
    void setInsertionPoint(const DrawnInsertionPoint& at) { insertion_ = at; }
    // Where it is in the viewport.
    QRect cursorRect() const;
    // Scrolls just enough to show it.
    void ensureInsertionPointVisible();

    // What the pages show, a line of text a line, in reading order.
    QString toPlainText() const { return drawing_->plainText(); }

signals:
    void pageInViewChanged(int page);
    // The room for the pages changed and they were placed again.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Places the sheets and sets the scroll bars' ranges.
    void placeSheets();

    std::shared_ptr<const PageDrawing> drawing_;
    int zoom_ = 100;
    std::vector<QRectF> sheets_;  // in the scrolled area, in pixels
    QSize area_;
    DrawnInsertionPoint insertion_;
    int shownPage_ = 1;
};

}  // namespace word
