#pragma once
// What an application's window shows of its document, for the windows that
// float above it (the exam's clock, counters and review) to keep clear of.
//
// A view reports, in screen coordinates and only as far as it is in view:
//  - content: the rectangles that hold the document's content (the sheet's
//    cells in use, a chart's title, legend and plotted marks, the lines of
//    text and the tables of a document);
//  - chrome: the window's own controls around the document (title, name
//    box, formula bar, headings, tabs, status line, scroll bars).
// Whatever else the view covers (the grid's unused cells, the room beside
// short lines or below the text, the area outside the page) is free.
//
// A view tells when what it reports may have moved (a new document shown,
// the view scrolled) by posting contentMovedEvent() to itself; whoever
// places the floating windows watches for that event.

#include <QEvent>
#include <QList>
#include <QRect>

class QWidget;

namespace office {

struct ContentRegions {
    QList<QRect> content;
    QList<QRect> chrome;
};

class ContentInView {
public:
    virtual ~ContentInView() = default;
    virtual ContentRegions contentInView() const = 0;
};

// The event a view posts to itself when its content may have moved.
QEvent::Type contentMovedEvent();
void notifyContentMoved(QWidget* view);

// `rect` (in `widget`'s coordinates) on the screen, empty when it is.
QRect onScreen(const QWidget* widget, const QRect& rect);
// A visible widget's whole area on the screen (empty when it is hidden).
QRect onScreen(const QWidget* widget);

// `rects` with the ones that share a line joined: two that overlap top to
// bottom and lie at most `gap` pixels apart across become the rectangle
// around both, until no two such remain. The pieces of a line of text (its
// words, fields, rules) become one stretch; lines one under another stay
// apart.
QList<QRect> joinedAlongLines(QList<QRect> rects, int gap);

}  // namespace office
