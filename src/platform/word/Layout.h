#pragma once
// The one deterministic layout of a story into lines and pages, which line
// moves, GoTo line and page, Information and the page counts read, and
// which the window draws (LineDrawing.h reads its widths and tabs):
//
// - a character is as wide as its font's face gives it (Typeface.h: the face
//   the machine has for the font's name), at its size (superscript and
//   subscript at kRaisedSize of it), times its scaling, plus its spacing; a
//   tab reaches the paragraph's next tab stop (what follows it up to the
//   next tab ends there at a right stop, is centred on a centred one, and
//   has its decimal point, the machine's ".", there at a decimal one; with
//   no decimal point it ends there), else the next multiple of 36 points;
//   marks take no width; an inline shape is as wide as its Width; a list's
//   first line starts at its text position, the number standing in the
//   hanging indent;
// - the text width is the page width less the margins and the paragraph's
//   indents (the first line also its first-line indent), shared among the
//   section's columns;
// - lines break after the blanks that end a word (or after a tab, a hyphen
//   or an inline object): a punctuation mark stays with the word before it;
//   a word wider than a line is broken where it no longer fits; chr(11) ends
//   a line, chr(12) a page, chr(14) a column;
// - a line is as high as kLineFactor x its largest font size, by the
//   paragraph's spacing rule (1.5 lines, double, at least, exactly,
//   multiple of 12 points), with the space before on its first line and the
//   space after on its last (automatic spacing counts 14 points); a section
//   break's own paragraph takes no room;
// - a page holds the page height less the top and bottom margins; a section
//   that starts on a new page, a page break before a paragraph or a manual
//   break start a new page; a continuous section goes on below the lowest
//   column of the one before on the same page, its own columns starting
//   there, unless its paper differs in size or orientation, which starts a
//   new page; columns fill one after the other, and are balanced on the
//   page where a continuous section follows them; a table row is as high as
//   its highest cell (at least, or exactly, its height when its rule says
//   so), is never split, and its cells are as wide as the table's format
//   gives them; headers, footers and notes take no body space;
// - a paragraph kept with the next one goes to the next column or page
//   when it would end a column apart from the next one's first lines (a run
//   of such paragraphs moves together); a paragraph whose lines are kept
//   together moves whole when it would be split; with widow and orphan
//   control no column ends with a paragraph's first line alone, nor starts
//   with its last line alone (a paragraph of two or three lines then moves
//   whole). Each of these yields where what it keeps together cannot fit a
//   whole column, and none applies at the top of a column.

#include "platform/word/Formats.h"
#include "platform/word/Units.h"

#include <vector>

namespace word {

class Story;
class TextDocument;

struct LineBox {
    int start = 0;  // first position of the line
    int end = 0;    // after its last position
    int page = 1;
    int column = 1;
    int section = 0;
    double top = 0;     // from the top of the page's text area, in points
    double height = 0;
    double left = 0;    // where the line begins, from the left margin
    bool inTable = false;
};

class Layout {
public:
    Layout(const TextDocument& doc, const Story& story);

    std::vector<LineBox> lines;
    int pageCount = 1;

    // The line holding a position (the last line for the story's end).
    int lineAt(int pos) const;
    int pageOf(int pos) const { return lines.empty() ? 1 : lines[lineAt(pos)].page; }
    // Horizontal place of a position within its line, in points.
    double xOf(int pos) const;
    // The position of a line nearest to the horizontal place x.
    int positionAt(int line, double x) const;
    // The line's end as the End key reaches it: before its paragraph mark or
    // break, after its last character otherwise.
    int lineEndForKey(int line) const;
    // Lines counted from the top of their page (1-based).
    int lineOnPage(int line) const;

    // How wide the character at a position is laid (a tab: up to where it
    // reaches), in points.
    double advanceAt(int pos) const { return pos >= 0 && pos < int(advance_.size()) ? double(advance_[std::size_t(pos)]) : 0.0; }
    // The leader of the stop a tab at a position reaches (WdTabLeader).
    int tabLeaderAt(int pos) const;

    // The width of one text column of a section's page.
    static double columnWidth(const PageProps& page);
    // The space before a paragraph's first line and after its last.
    static double spaceBefore(const ParaProps& p);
    static double spaceAfter(const ParaProps& p);

    // A line is this many times its largest font size high (before its
    // paragraph's spacing rule).
    static constexpr double kLineFactor = 1.2;
    // Superscript and subscript, of their font's size.
    static constexpr double kRaisedSize = 0.65;
    // Where a tab with no stop ahead goes: the next multiple of this.
    static constexpr double kDefaultTabStop = 36;
    // A cell's text stands this far inside its left and right edges.
    static constexpr double kCellPadding = 5.4;
    // The lowest a table row is.
    static constexpr double kMinimumRow = 13.2;

private:
    std::vector<float> advance_;  // width of each character of the story
    std::vector<std::pair<int, int>> tabLeaders_;  // tabs that reach a stop with a leader, by position
    QString text_;
};

}  // namespace word
