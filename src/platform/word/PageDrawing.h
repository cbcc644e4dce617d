#pragma once
// What the word processor's window draws of a document: its pages, each a
// sheet of its section's paper with what falls on it where the layout puts
// it (Layout.h), so that what a person sees agrees with what the object
// model answers (line and page reads, page counts):
//
// - the body's lines at their tops, inside the margins, in their section's
//   columns; tables as grids of their cells' widths with the rows' tops and
//   heights, borders and shading; a paragraph's frame around its lines;
// - each page's header and footer (the section's first-page or even-page
//   ones where the section has them), the page number where the section
//   numbers its pages, PAGE and NUMPAGES fields with that page's values;
// - the footnotes at the bottom of the page of their marks, the endnotes
//   below the last text; the comments' balloons in a band beside the pages;
// - floating shapes where their anchors and positions put them.
//
// A line's text is drawn in the faces the layout measured it in (Typeface.h),
// each character where the layout laid it, so that a line is as wide as the
// layout broke it for; tabs end where the layout found their stops, and the
// paragraph's alignment places the line.
//
// The drawing is made once per change of the document or of its view and
// kept: painting and scrolling only replay it (PageCanvas.h). Measures are
// points from the top left corner of the page.

#include "platform/word/Typeface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QTextCharFormat>
#include <variant>
#include <vector>

namespace word {

class Document;
class Story;

// A piece of text drawn in one format at one place.
struct DrawnText {
    QString text;
    // As a person sees it: family and size as the document gives them,
    // weight, slant, capitals, colour, background, underline, strike,
    // raised or lowered.
    QTextCharFormat format;
    QFont font;          // what it is painted in, at kReferencePixels
    double size = 11;    // the points it is painted at
    QPointF baseline;    // where it starts
    double width = 0;    // how far across it reaches
    double scaleX = 1;   // scaled across: the font's scaling (narrowed only where a line holds more than the layout laid)
    double ascent = 0;
    double descent = 0;
    QRectF box() const { return {baseline.x(), baseline.y() - ascent, width, ascent + descent}; }
    // How far across its letters are painted, trailing blanks included
    // (which an underline or a strike runs under, past `width`).
    double paintedWidth() const;
    // Whether a line runs under or through the whole text, its blanks too.
    bool lined() const { return font.underline() || font.strikeOut(); }
    // Where its underline and its strike are painted, in points: across its
    // painted width, from the higher line's top to the lower line's foot
    // (empty where it has neither). A text of blanks shows only these.
    QRectF paintedLines() const;
};

struct DrawnFill {
    QRectF rect;
    QColor colour;
    bool ellipse = false;
};

struct DrawnRule {
    QLineF line;
    QColor colour;
    double width = 0.5;  // the whole width of a double line
    Qt::PenStyle style = Qt::SolidLine;
    bool doubled = false;  // two thin lines a third of the width apart
};

struct DrawnImage {
    QRectF rect;
    QImage image;  // at the window's scale
};

using DrawnItem = std::variant<DrawnFill, DrawnRule, DrawnText, DrawnImage>;

// A text drawn at one place of a line, and the story positions it shows
// (from = to for what the story does not hold: a list number, a mark).
struct PlacedPiece {
    int from = 0;
    int to = 0;
    int item = -1;       // its DrawnText in the page's items (-1: an image or a gap)
    double x = 0;
    double width = 0;
    int textAt = 0;      // where its text starts in the line's text
    int textLength = 0;
};

// A line as a person reads it: its text (tabs as tab characters), where it
// is on the page, and, for a line of a story, the positions it holds.
struct ShownLine {
    QString text;
    QRectF rect;
    const Story* story = nullptr;
    int start = 0;
    int end = 0;
    std::vector<PlacedPiece> pieces;
};

// A table's cell as drawn (0-based table, row and cell).
struct DrawnCell {
    int table = 0;
    int row = 0;
    int cell = 0;
    QRectF rect;
};

struct DrawnPage {
    int number = 1;
    QSizeF size;               // the sheet: its section's paper
    double markupWidth = 0;    // the balloons' band at its right
    QColor paper;              // the page colour
    QRectF textArea;           // inside the margins
    std::vector<DrawnItem> items;  // in painting order
    std::vector<ShownLine> lines;  // in reading order
    std::vector<DrawnCell> cells;
};

// Where the insertion point is drawn: its page (0-based), its place there
// and where it falls in the text read (PageDrawing::plainText).
struct DrawnInsertionPoint {
    int page = 0;
    QRectF rect;
    int textOffset = 0;
};

struct PageDrawing {
    std::vector<DrawnPage> pages;
    // Every page's lines in reading order, one a line.
    QString plainText() const;
    // The insertion point at a position of a story as drawn: the first line
    // showing that story that holds the position (the page's top when no
    // line does).
    DrawnInsertionPoint locate(const Story* story, int position) const;
};

struct DrawingOptions {
    double scale = 96.0 / 72.0;  // screen pixels per point at the view's zoom (for pictures)
    bool showHidden = false;
    bool showTags = false;
};

PageDrawing drawDocument(const Document& doc, const DrawingOptions& options);

}  // namespace word
