#pragma once
// The one deterministic layout of a story into lines and pages, which line
// moves, GoTo line and page, Information and the page counts read. It is a
// model, not typesetting; its rules are frozen so that results do not move:
//
// - a character is `size` x a factor of its font wide (blank: 0.28 x size),
//   times its scaling, plus its spacing; a tab reaches the paragraph's next
//   tab stop (what follows it up to the next tab ends there at a right
//   stop, is centred on a centred one, and has its decimal sign there at a
//   decimal one), else the next multiple of 36 points; marks take no width;
//   an inline object is 72 points wide; a list's first line starts at its
//   text position, the number standing in the hanging indent;
// - the text width is the page width less the margins and the paragraph's
//   indents (the first line also its first-line indent), shared among the
//   section's columns;
// - lines break after the blanks that end a word (or after a tab, a hyphen
//   or an inline object): a punctuation mark stays with the word before it;
//   a word wider than a line is broken where it no longer fits; chr(11) ends
//   a line, chr(12) a page, chr(14) a column;
// - a line is as high as 1.2 x its largest font size, by the paragraph's
//   spacing rule (1.5 lines, double, at least, exactly, multiple of 12
//   points), with the space before on its first line and the space after on
//   its last (automatic spacing counts 14 points); a section break's own
//   paragraph takes no room;
// - a page holds the page height less the top and bottom margins; a section
//   that starts on a new page, a page break before a paragraph or a manual
//   break start a new page; a continuous section goes on below the lowest
//   column of the one before on the same page, its own columns starting
//   there, unless its paper differs in size or orientation, which starts a
//   new page; columns fill one after the other, and are balanced on the
//   page where a continuous section follows them; a table row is as high as
//   its highest cell (at least, or exactly, its height when its rule says
//   so), is never split, and its cells are as wide as the table's format
//   gives them; headers, footers and notes take no body space.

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

    // Width factor of a font (average character width / size).
    static double widthFactor(const QString& fontName);
    // The width of one text column of a section's page.
    static double columnWidth(const PageProps& page);

private:
    std::vector<float> advance_;  // width of each character of the story
    QString text_;
};

}  // namespace word
