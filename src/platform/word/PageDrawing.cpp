/*
 * Turns a document into a PageDrawing: for each page, its size, paper, text area, table cells, the
 * items to paint, and its lines of text with their positions. PageMaker::make runs its steps in a
 * fixed order. startPages gives each page a section's geometry, then the body and the tables raise
 * each page's lowest line, which the footnotes and endnotes use to place themselves. Headers,
 * footers, comment balloons and floating shapes follow, and finish flattens every page's layers
 * into one item list and renumbers the pieces' item indices to match. PageDrawing::locate maps a
 * story position back to a page and a caret rectangle.
 */
#include "platform/word/PageDrawing.h"

#include "platform/word/Background.h"
#include "platform/word/Constants.h"
#include "platform/word/Document.h"
#include "platform/word/LineDrawing.h"
#include "platform/word/Notes.h"
#include "platform/word/Sections.h"
#include "platform/word/ShapeDrawing.h"
#include "platform/word/Shapes.h"
#include "platform/word/TableFormat.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace word {

double DrawnText::paintedWidth() const {
    // The font's advance at kReferencePixels, scaled by size over kReferencePixels and by scaleX,
    // which is the same transform paintItem applies.
    return QFontMetricsF(font).horizontalAdvance(text) * size / kReferencePixels * scaleX;
}

QRectF DrawnText::paintedLines() const {
    if (!lined()) return {};
    // The painter draws both lines in the font, at kReferencePixels, with a
    // pen as thick as the font's line width (a pixel at least): an underline
    // at the font's underline position taken to the next whole pixel below
    // it and half a pixel further, or kept inside the descent, which may
    // lift it by up to half a pixel; a strike a third of the ascent above
    // the baseline.
    const QFontMetricsF metrics(font);
    // Half the pen's width, in the font's reference pixels.
    const double half = std::max(1.0, metrics.lineWidth()) / 2;
    // Both bounds start at the extremes, so each line that is present widens them through min and
    // max.
    double top = std::numeric_limits<double>::max(), foot = std::numeric_limits<double>::lowest();
    if (font.underline()) {
        // With an underline position of 2.3 and a line width of 1, the underline covers 1.3 to 4:
        // ceil gives 3, and half a pixel plus half the pen width are added on each side.
        top = metrics.underlinePos() - 0.5 - half;
        foot = std::ceil(metrics.underlinePos()) + 0.5 + half;
    }
    if (font.strikeOut()) {
        // The strike position is measured upward from the baseline, and y grows downward, hence
        // the minus sign.
        top = std::min(top, -metrics.strikeOutPos() - half);
        foot = std::max(foot, -metrics.strikeOutPos() + half);
    }
    const double scale = size / kReferencePixels;
    // The rectangle runs across the painted width from the baseline, with its top and height
    // turned from reference pixels into points.
    return QRectF(baseline.x(), baseline.y() + top * scale, paintedWidth(), (foot - top) * scale);
}

namespace {

constexpr double kFrameAcross = 4;       // a paragraph's frame from its text, left and right
constexpr double kFrameDown = 1;         // ... above and below
constexpr double kNoteRule = 144;        // the rule above the notes
constexpr double kMarkupBand = 130;      // the comments' band beside the pages
constexpr double kBalloonWidth = 118;
const QColor kBalloonBand(0xF3, 0xF3, 0xF3);

// Where a section's text goes on its pages.
struct PageGeometry {
    // The page's size in points.
    QSizeF size;
    QRectF text;  // inside the margins
    double columnWidth = 0;
    double columnSpacing = 0;
    double headerDistance = 0;
    double footerDistance = 0;
    // Columns count from 1, and anything below 1 is treated as column 1. With the text starting at
    // 72, a column width of 200 and spacing of 36, column 2 starts at 308.
    double columnX(int column) const { return text.left() + (std::max(1, column) - 1) * (columnWidth + columnSpacing); }
};

PageGeometry geometryOf(const PageProps& p) {
    PageGeometry g;
    g.size = QSizeF(p.number(PageWidth), p.number(PageHeight));
    // The gutter is added to the left margin. For a 612-point page with a left margin of 72, a
    // gutter of 18 and a right margin of 72, the text is 450 wide.
    const double left = p.number(PageLeftMargin) + p.number(PageGutter);
    // The text area keeps at least 36 points each way, even when the margins would leave less.
    g.text = QRectF(left, p.number(PageTopMargin), std::max(36.0, g.size.width() - left - p.number(PageRightMargin)),
                    std::max(36.0, g.size.height() - p.number(PageTopMargin) - p.number(PageBottomMargin)));
    g.columnWidth = Layout::columnWidth(p);
    g.columnSpacing = p.number(PageColumnSpacing);
    g.headerDistance = p.number(PageHeaderDistance);
    g.footerDistance = p.number(PageFooterDistance);
    return g;
}

// A border line along an edge, in its style (WdLineStyle): dotted, dashed,
// dash-dotted, double (the thicker and thinner combinations as double).
void addBorder(std::vector<DrawnItem>& out, const QLineF& edge, const BorderLine& b) {
    // An invisible border adds nothing.
    if (!b.visible()) return;
    DrawnRule rule;
    rule.line = edge;
    rule.colour = colourOf(b.color, Qt::black);
    // The width is in eighths of a point, floored at a quarter point, so a width of 4 draws 0.5
    // points.
    rule.width = std::max(0.25, b.width / 8.0);
    switch (b.style) {
    case 2: rule.style = Qt::DotLine; break;
    case 3:
    case 4: rule.style = Qt::DashLine; break;
    case 5: rule.style = Qt::DashDotLine; break;
    case 6: rule.style = Qt::DashDotDotLine; break;
    // Style 7 and above are drawn doubled; any other style not listed keeps the rule's default pen
    // style.
    default: rule.doubled = b.style >= 7; break;
    }
    out.emplace_back(rule);
}

void addBox(std::vector<DrawnItem>& out, const QRectF& r, const std::array<const BorderLine*, 4>& edges) {
    // The edges come in the order top, left, bottom, right, and a null edge is skipped.
    if (edges[0]) addBorder(out, QLineF(r.topLeft(), r.topRight()), *edges[0]);
    if (edges[1]) addBorder(out, QLineF(r.topLeft(), r.bottomLeft()), *edges[1]);
    if (edges[2]) addBorder(out, QLineF(r.bottomLeft(), r.bottomRight()), *edges[2]);
    if (edges[3]) addBorder(out, QLineF(r.topRight(), r.bottomRight()), *edges[3]);
}

// Where a position of a line is drawn across, and where it falls in the
// line's text.
double xOfPosition(const ShownLine& l, int pos) {
    // Inside the piece that holds the position, x is interpolated by the share of positions
    // passed. A piece from 10 to 20 at x 100 and 50 wide puts position 14 at 120.
    for (const PlacedPiece& p : l.pieces)
        if (p.from <= pos && pos < p.to) return p.x + p.width * (pos - p.from) / double(p.to - p.from);
    // Otherwise the position lies before the first non-empty piece that starts at or after it, or
    // at the end of the last piece, or at the line's left edge when the line has no pieces.
    for (const PlacedPiece& p : l.pieces)
        if (p.from >= pos && p.to > p.from) return p.x;
    return l.pieces.empty() ? l.rect.left() : l.pieces.back().x + l.pieces.back().width;
}

ShownLine shownLine(const QString& text, const QRectF& rect) {
    // A line made only from its text and box, with no pieces.
    ShownLine l;
    l.text = text;
    l.rect = rect;
    return l;
}

int textOffsetOf(const ShownLine& l, int pos) {
    for (const PlacedPiece& p : l.pieces)
        if (p.from <= pos && pos < p.to) return p.textAt + std::min(pos - p.from, p.textLength);
    for (const PlacedPiece& p : l.pieces)
        if (p.from >= pos && p.to > p.from) return p.textAt;
    // A position past every piece falls at the end of the line's text.
    return int(l.text.size());
}

// Makes the pages of one document.
class PageMaker {
public:
    // Members are initialised in their declared order, so c_ is ready before layout_, and markup_
    // before main_, which is given its address. main_ gets a null markup when none of its four
    // lists has an entry.
    PageMaker(const Document& d, const DrawingOptions& o)
        : d_(d), c_(d.content), layout_(c_.layout()), options_(o), markup_(markupOf(c_, o.showTags)),
          main_(c_, *c_.main(), o, markup_.inserted.empty() && markup_.deletedAt.empty() && markup_.commented.empty() && markup_.tagsAt.empty() ? nullptr : &markup_) {}

    PageDrawing make() {
        // The order matters: drawNotes needs the lowest lines left by drawBody and drawTables,
        // drawComments searches each page's body lines, and finish renumbers items only after
        // every layer is complete.
        startPages();
        drawBody();
        drawTables();
        for (std::size_t p = 0; p < pages_.size(); ++p) drawHeaderAndFooter(int(p));
        drawNotes();
        drawComments();
        drawShapes();
        return finish();
    }

private:
    // What a page gathers while it is made.
    struct Page {
        // The index of the section that gives the page its paper.
        int section = 0;
        PageGeometry geometry;
        PageLayers layers;
        std::vector<ShownLine> header, body, notes, footer, beside;
        std::vector<DrawnCell> cells;
        double lowest = 0;  // the bottom of its lowest line of the body
    };

    // Page numbers count from 1 and are clamped into range, so a line naming page 0 lands on the
    // first page.
    Page& pageOf(int number) { return pages_[std::size_t(std::clamp(number, 1, int(pages_.size())) - 1)]; }
    PageGeometry geometryOfSection(int section) const {
        return geometryOf(c_.sections[std::size_t(std::clamp(section, 0, int(c_.sections.size()) - 1))].page);
    }

    void startPages() {
        // Always at least one page, even when the layout has no pages.
        pages_.resize(std::size_t(std::max(1, layout_.pageCount)));
        // A page's paper is its section's: the section it begins in (a page
        // without lines of its own, that of the page before it).
        std::vector<int> first(pages_.size(), -1);
        for (const LineBox& l : layout_.lines) {
            const std::size_t p = std::size_t(std::clamp(l.page, 1, int(pages_.size())) - 1);
            if (first[p] < 0) first[p] = l.section;
        }
        int section = 0;
        // With lines only on pages 1 and 3, page 2 takes page 1's section.
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            if (first[p] >= 0) section = first[p];
            pages_[p].section = section;
            pages_[p].geometry = geometryOfSection(section);
            // The lowest line starts at the top of the text, so a page with no body leaves its
            // notes just below the top margin.
            pages_[p].lowest = pages_[p].geometry.text.top();
        }
    }

    // The body's lines outside tables, and the frames of paragraphs with borders or shading.
    void drawBody() {
        // The frame being collected: its id, where it is, the end of its last paragraph and its
        // rectangle so far; frame 0 means that none is open.
        struct FrameRun {
            std::uint32_t frame = 0;
            int page = 0, column = 0, lastParagraph = -1;
            QRectF rect;
        } run;
        auto closeFrame = [&] {
            if (run.frame == 0) return;
            const ParagraphFrame& f = c_.frames.at(run.frame);
            PageLayers& out = pageOf(run.page).layers;
            // The shadow is 2 points down and to the right in the back layer, the shading lies
            // over it, and the borders go in the text layer.
            if (f.shadow) out.back.emplace_back(DrawnFill{run.rect.translated(2, 2), QColor(128, 128, 128)});
            if (f.shading >= 0) out.back.emplace_back(DrawnFill{run.rect, colourOf(f.shading, Qt::white)});
            addBox(out.text, run.rect, {&f.borders[0], &f.borders[1], &f.borders[2], &f.borders[3]});
            run = FrameRun();
        };
        const Story& s = *c_.main();
        const Units units = c_.units(s);
        for (const LineBox& l : layout_.lines) {
            // Table lines are drawn by drawTables, and lines with no height are not drawn.
            if (l.inTable || l.height <= 0) continue;
            Page& page = pageOf(l.page);
            const PageGeometry g = geometryOfSection(l.section);
            // A line's top is measured from the top of its section's text area.
            const double left = g.columnX(l.column), top = g.text.top() + l.top;
            ShownLine shown = main_.draw(l, left, left + g.columnWidth, top, page.layers);
            page.body.push_back(std::move(shown));
            page.lowest = std::max(page.lowest, top + l.height);
            // A paragraph's frame takes in its lines and those of the
            // paragraphs after it that have the same frame.
            const ParaProps pf = c_.paragraphAt(s, l.start);
            const auto frame = std::uint32_t(pf.number(ParaBorders));
            const Bounds paragraph = units.paragraph(l.start);
            if (frame == 0 || c_.frames.at(frame).empty()) {
                closeFrame();
                continue;
            }
            const bool firstLine = l.start == paragraph.first, lastLine = l.end >= paragraph.second;
            // The frame leaves out the space before the first line and the space after the last,
            // and stands kFrameAcross and kFrameDown clear of the text.
            QRectF rect(left + pf.number(ParaLeftIndent) - kFrameAcross, top + (firstLine ? Layout::spaceBefore(pf) : 0) - kFrameDown, 0, 0);
            rect.setRight(left + g.columnWidth - pf.number(ParaRightIndent) + kFrameAcross);
            rect.setBottom(top + l.height - (lastLine ? Layout::spaceAfter(pf) : 0) + kFrameDown);
            // A line extends the open frame when it is on the same page and column and either
            // belongs to the paragraph last taken in or starts where that one ended. After a
            // paragraph of positions 0 to 40, lastParagraph is 40, so a paragraph starting at 40
            // continues the frame.
            const bool continues = run.frame == frame && run.page == l.page && run.column == l.column &&
                                   (run.lastParagraph == paragraph.first || run.lastParagraph == paragraph.second);
            if (!continues) {
                closeFrame();
                run.frame = frame;
                run.page = l.page;
                run.column = l.column;
                run.rect = rect;
            } else {
                run.rect = run.rect.united(rect);
            }
            run.lastParagraph = paragraph.second;
        }
        closeFrame();
    }

    // Tables: each row at its top, as high as its highest cell (or as its
    // rule says), each cell as wide as the table's format gives it, with
    // its shading, its borders and its lines.
    void drawTables() {
        for (std::size_t ti = 0; ti < c_.tables.size(); ++ti) {
            const TableData& t = c_.tables[ti];
            const TableGrid g = c_.grid(t);
            const TableLook look = lookOf(c_, t);
            for (std::size_t r = 0; r < g.rows.size() && r < look.rows.size(); ++r) {
                const TableGrid::Row& row = g.rows[r];
                // Each row is placed at the line of its end mark; a row whose mark does not start
                // its own line is skipped.
                const LineBox& mark = layout_.lines[std::size_t(layout_.lineAt(row.mark.first))];
                if (mark.start != row.mark.first) continue;
                Page& page = pageOf(mark.page);
                const PageGeometry geometry = geometryOfSection(mark.section);
                const double originX = geometry.columnX(mark.column), rowTop = geometry.text.top() + mark.top;
                // The row's height, as the layout makes it.
                double height = Layout::kMinimumRow;
                // The row reaches down to the bottom of every line from the row's start to its
                // mark, measured from the mark's top, but is never lower than the minimum row.
                for (int li = layout_.lineAt(row.whole().first); li < int(layout_.lines.size()) && layout_.lines[std::size_t(li)].start < row.mark.first; ++li)
                    height = std::max(height, layout_.lines[std::size_t(li)].top + layout_.lines[std::size_t(li)].height - mark.top);
                const RowLook& rowLook = look.rows[r];
                // At least raises the height to the rule's value; exactly replaces it, even below
                // the content.
                if (rowLook.heightRule == RowHeightAtLeast) height = std::max(height, rowLook.height);
                if (rowLook.heightRule == RowHeightExactly) height = rowLook.height;
                double cellLeft = 0;
                for (std::size_t k = 0; k < row.cells.size() && k < rowLook.cells.size(); ++k) {
                    const CellLook& cell = rowLook.cells[k];
                    // Each cell starts kCellPadding to the left of the column's origin, moved
                    // across by the widths of the cells before it.
                    const QRectF rect(originX + cellLeft - Layout::kCellPadding, rowTop, cell.width, height);
                    if (cell.shading >= 0) page.layers.back.emplace_back(DrawnFill{rect, colourOf(cell.shading, Qt::white)});
                    addBox(page.layers.text, rect, {&cell.edges[EdgeTop], &cell.edges[EdgeLeft], &cell.edges[EdgeBottom], &cell.edges[EdgeRight]});
                    addBorder(page.layers.text, QLineF(rect.topLeft(), rect.bottomRight()), cell.edges[EdgeDiagonalDown]);
                    addBorder(page.layers.text, QLineF(rect.bottomLeft(), rect.topRight()), cell.edges[EdgeDiagonalUp]);
                    // Records the table, row and cell indices with the cell's rectangle.
                    page.cells.push_back(DrawnCell{int(ti), int(r), int(k), rect});
                    const Bounds bounds = row.cells[k];
                    for (int li = layout_.lineAt(bounds.first); li < int(layout_.lines.size()); ++li) {
                        const LineBox& l = layout_.lines[std::size_t(li)];
                        // A cell's lines run from the first line at its start to the first line
                        // starting at or past its end.
                        if (l.start >= bounds.second) break;
                        if (l.start < bounds.first || l.height <= 0) continue;
                        ShownLine shown = main_.draw(l, originX, originX + cellLeft + cell.width - 2 * Layout::kCellPadding, geometry.text.top() + l.top, page.layers);
                        page.body.push_back(std::move(shown));
                    }
                    cellLeft += cell.width;
                }
                page.lowest = std::max(page.lowest, rowTop + height);
            }
        }
    }

    StoryDrawing& drawingOf(const Story& s) {
        // Each story gets one StoryDrawing, made when it is first needed and kept for the whole
        // drawing, so a header's setPage carries over to its next page.
        auto& slot = stories_[&s];
        if (!slot) slot = std::make_unique<StoryDrawing>(c_, s, options_);
        return *slot;
    }

    // Draws a story of its own (a header, a footer, a note) from `top`,
    // across the page's text width; returns where it ends.
    double drawStory(const Story& s, Page& page, double top, std::vector<ShownLine>& into, const StoryDrawing::Extras& firstLine = {},
                     const QString& suffix = {}) {
        // The prefix goes only on the first line and the suffix only on the last. A story with no
        // lines draws nothing, and the result is then top.
        StoryDrawing& drawing = drawingOf(s);
        const auto& lines = drawing.layout().lines;
        double bottom = top;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const LineBox& l = lines[i];
            StoryDrawing::Extras extras;
            if (i == 0) extras.prefix = firstLine.prefix;
            if (i + 1 == lines.size()) extras.suffix = suffix;
            into.push_back(drawing.draw(l, page.geometry.text.left(), page.geometry.text.right(), top + l.top, page.layers, extras));
            bottom = std::max(bottom, top + l.top + l.height);
        }
        return bottom;
    }

    double storyHeight(const Story& s) {
        double h = 0;
        // The bottom of the story's lowest line, or 0 when it has no lines.
        for (const LineBox& l : drawingOf(s).layout().lines) h = std::max(h, l.top + l.height);
        return h;
    }

    // The page's header at its distance from the top, its footer ending at
    // its distance from the bottom, with the page's number where the
    // section numbers its pages.
    void drawHeaderAndFooter(int index) {
        Page& page = pages_[std::size_t(index)];
        const int number = index + 1;
        const SectionData& section = c_.sections[std::size_t(page.section)];
        const int style = int(section.page.number(PageNumberStyle));
        // The kind counts from 1: headers are in slots 0 to 2 and footers in slots 3 to 5, so kind
        // 2 takes slots 1 and 4.
        const int kind = headerFooterKindOn(c_, page.section, number);
        const StoryPtr& header = section.headerFooter[std::size_t(kind - 1)];
        const StoryPtr& footer = section.headerFooter[std::size_t(3 + kind - 1)];
        // A story of length 1 or less counts as empty and is not drawn.
        if (header && header->length() > 1) {
            // The page's number, the page count and the numbering style are set before drawing, so
            // the story is drawn for this page.
            drawingOf(*header).setPage(number, int(pages_.size()), style);
            drawStory(*header, page, page.geometry.headerDistance, page.header);
        }
        const bool hasFooter = footer && footer->length() > 1;
        // A footer is drawn when it has text, or when the section numbers its pages and the footer
        // exists, even empty; a space separates the number only from existing text.
        if (hasFooter || (footer && section.pageNumbers)) {
            drawingOf(*footer).setPage(number, int(pages_.size()), style);
            const QString suffix = !section.pageNumbers ? QString() : (hasFooter ? QStringLiteral(" ") : QString()) + pageNumberText(number, style);
            // The footer ends footerDistance above the page's bottom: a 792-point page, a distance
            // of 36 and a footer 14 high give a top of 742.
            const double top = page.geometry.size.height() - page.geometry.footerDistance - storyHeight(*footer);
            drawStory(*footer, page, top, page.footer, {}, suffix);
        } else if (section.pageNumbers) {
            // The number alone, centred in the footer's place.
            QTextCharFormat format;
            const CharProps normal = c_.styleFont(QStringLiteral("Normal"));
            format.setFontFamilies({normal.text});
            format.setFontPointSize(normal.number(FontSize));
            format.setForeground(Qt::black);
            DrawnText t = drawnText(pageNumberText(number, style), format, QPointF());
            // Centred on the text area, with the baseline raised by the descent so the number ends
            // at the footer's distance.
            t.baseline = QPointF(page.geometry.text.center().x() - t.width / 2, page.geometry.size.height() - page.geometry.footerDistance - t.descent);
            page.footer.push_back(shownLine(t.text, t.box()));
            page.layers.text.emplace_back(t);
        }
    }

    // Footnotes at the bottom of the text of the page of their marks (or
    // below its last line when there is no room), after a short rule;
    // endnotes below the last text of the document.
    void drawNotes() {
        std::map<int, std::vector<const NoteData*>> footnotes;
        // Footnotes are grouped by the page of the last character of their reference mark, and the
        // map takes the pages in ascending order.
        for (const NoteData* n : notesOf(c_, wd::FootnotesStory)) footnotes[layout_.pageOf(std::max(0, n->reference->end - 1))].push_back(n);
        for (const auto& [number, notes] : footnotes) {
            Page& page = pageOf(number);
            double height = 8;
            for (const NoteData* n : notes) height += storyHeight(*n->text);
            // Eight points for the rule plus the notes' height, taken from the bottom of the text
            // but never above the page's lowest line plus 6. With the text ending at 720 and notes
            // 40 high, the top is 672.
            double top = std::max(page.lowest + 6, page.geometry.text.bottom() - height);
            // A location other than 0 places the notes just below the page's text instead.
            if (c_.footnoteOptions.location != 0) top = page.lowest + 6;
            drawNoteList(page, notes, top);
        }
        const std::vector<const NoteData*> endnotes = notesOf(c_, wd::EndnotesStory);
        // Endnotes follow the last page's lowest line, which any footnotes there have already
        // lowered.
        if (!endnotes.empty()) drawNoteList(pages_.back(), endnotes, pages_.back().lowest + 12);
    }

    void drawNoteList(Page& page, const std::vector<const NoteData*>& notes, double top) {
        const double x = page.geometry.text.left();
        // A half-point rule kNoteRule long, 3 points below the top; the notes start 8 points down,
        // each first line prefixed with its mark.
        page.layers.text.emplace_back(DrawnRule{QLineF(x, top + 3, x + kNoteRule, top + 3), Qt::black, 0.5});
        double y = top + 8;
        for (const NoteData* n : notes) y = drawStory(*n->text, page, y, page.notes, {noteMarkText(c_, *n), {}});
        page.lowest = std::max(page.lowest, y);
    }

    // The comments as balloons in a band beside the pages, each level with
    // the line its reference ends on (below the one before), tied to it by
    // a dotted line.
    void drawComments() {
        QTextCharFormat body;
        body.setFontFamilies({QStringLiteral("Calibri")});
        body.setFontPointSize(9);
        body.setForeground(Qt::black);
        QTextCharFormat label = body;
        label.setFontWeight(QFont::Bold);
        label.setForeground(kRevisionColour);
        // Balloons on one page stack: each starts at least 4 points below the bottom of the one
        // before.
        std::map<int, double> lowest;  // the bottom of the last balloon of each page
        int reference = 0;
        for (const CommentData& k : c_.comments) {
            if (k.scope->dropped) continue;
            // The reference's end is clamped to the story's last position, so the line lookup
            // always finds a line.
            const int at = std::clamp(k.scope->end, 0, c_.main()->length() - 1);
            const LineBox& line = layout_.lines[std::size_t(layout_.lineAt(at))];
            Page& page = pageOf(line.page);
            const double lineTop = geometryOfSection(line.section).text.top() + line.top;
            const QString title = QStringLiteral("Comentario [%1%2]: ").arg(k.initial).arg(++reference);
            // The comment's text leaves out the last character of its story.
            const QString text = title + k.text->text().left(k.text->length() - 1);
            // Wrapped to the balloon's width less 4 points of padding on each side.
            const QStringList wrapped = wrapText(text, body, kBalloonWidth - 8);
            // The balloon is centred in the band beside the page: (130 - 118) / 2 puts it 6 points
            // right of the page's edge.
            const double left = page.geometry.size.width() + (kMarkupBand - kBalloonWidth) / 2;
            double top = lineTop;
            if (const auto it = lowest.find(line.page); it != lowest.end()) top = std::max(top, it->second + 4);
            double y = top + 3;
            std::vector<DrawnText> texts;
            for (int i = 0; i < wrapped.size(); ++i) {
                // The first line starts with the comment's label, in colour.
                std::vector<DrawnText> line;
                QString rest = wrapped[i];
                double x = left + 4;
                // The label is split off only when the first wrapped line begins with it; the rest
                // of the line follows at the label's painted width.
                if (i == 0 && rest.startsWith(title.trimmed())) {
                    line.push_back(drawnText(title, label, QPointF(x, 0)));
                    x += line.back().width;
                    rest = rest.mid(title.size());
                }
                line.push_back(drawnText(rest, body, QPointF(x, 0)));
                double ascent = 0, descent = 0;
                for (const DrawnText& t : line) {
                    ascent = std::max(ascent, t.ascent);
                    descent = std::max(descent, t.descent);
                }
                for (DrawnText& t : line) {
                    // Both parts of a line share a baseline set by the taller ascent, so mixed
                    // fonts line up.
                    t.baseline.setY(y + ascent);
                    texts.push_back(std::move(t));
                }
                page.beside.push_back(shownLine(wrapped[i], QRectF(left, y, kBalloonWidth, ascent + descent)));
                y += ascent + descent + 1;
            }
            // The balloon runs 3 points past its last line.
            const QRectF balloon(left, top, kBalloonWidth, y - top + 3);
            page.layers.back.emplace_back(DrawnFill{balloon, kCommentShade});
            const BorderLine edge{1, 4, 0x4000B0};
            addBox(page.layers.text, balloon, {&edge, &edge, &edge, &edge});
            for (DrawnText& t : texts) page.layers.text.emplace_back(std::move(t));
            // Tied to where its reference stands.
            double x = page.geometry.text.right();
            for (const ShownLine& l : page.body)
                if (l.story == c_.main().get() && l.start <= at && at < std::max(l.end, l.start + 1)) x = xOfPosition(l, at);
            page.layers.text.emplace_back(DrawnRule{QLineF(x, lineTop + line.height, left, top + 6), kRevisionColour, 0.5, Qt::DotLine});
            lowest[line.page] = balloon.bottom();
        }
        if (reference > 0)
            for (Page& page : pages_) page.layers.behind.insert(page.layers.behind.begin(), DrawnFill{QRectF(page.geometry.size.width(), 0, kMarkupBand, page.geometry.size.height()), kBalloonBand});
    }

    // Floating shapes on the page of their anchors, at their positions from
    // the margin, the page, the column, the paragraph or the line.
    void drawShapes() {
        const int last = c_.main()->length() - 1;
        const Units units = c_.units(*c_.main());
        for (const ShapeData& shape : shapesOf(d_)) {
            // Only the relative codes handled here change the area: horizontal 1 is the whole page
            // and 2 the anchor's column; otherwise the margins.
            const int anchor = std::clamp(shape.anchor, 0, last);
            const LineBox& line = layout_.lines[std::size_t(layout_.lineAt(anchor))];
            const LineBox& first = layout_.lines[std::size_t(layout_.lineAt(units.paragraph(anchor).first))];
            Page& page = pageOf(line.page);
            const PageGeometry g = geometryOfSection(line.section);
            double areaLeft = g.text.left(), areaWidth = g.text.width();
            if (shape.relativeHorizontal == 1) {
                areaLeft = 0;
                areaWidth = g.size.width();
            } else if (shape.relativeHorizontal == 2) {
                areaLeft = g.columnX(line.column);
                areaWidth = g.columnWidth;
            }
            double areaTop = g.text.top(), areaHeight = g.text.height();
            // Vertical 1 is the page, 2 the anchor paragraph's first line (or the anchor's line
            // when that first line is on an earlier page), and 3 the anchor's line; these last two
            // have no height.
            if (shape.relativeVertical == 1) {
                areaTop = 0;
                areaHeight = g.size.height();
            } else if (shape.relativeVertical == 2) {
                areaTop = g.text.top() + (first.page == line.page ? first.top : line.top);
                areaHeight = 0;
            } else if (shape.relativeVertical == 3) {
                areaTop = g.text.top() + line.top;
                areaHeight = 0;
            }
            double top = shape.top;
            // The special top values align the shape within the area; with an area of no height,
            // bottom and centre both give 0.
            switch (int(shape.top)) {
            case kShapeTop: top = 0; break;
            case kShapeBottom: top = std::max(0.0, areaHeight - shape.height); break;
            case kShapeCenter: top = std::max(0.0, (areaHeight - shape.height) / 2); break;
            default: break;
            }
            const QRectF box(areaLeft + shownLeft(shape, areaWidth), areaTop + top, shape.width, shape.height);
            // The shape's lines of text go with the lines beside the body, outside the
            // reading-order sort.
            for (ShownLine& l : drawFloatingShape(shape, box, options_.scale, page.layers)) page.beside.push_back(std::move(l));
        }
    }

    PageDrawing finish() {
        PageDrawing out;
        // Every page gets the markup band when any comment is not dropped, so the sheets stay one
        // width.
        const bool balloons = std::any_of(c_.comments.begin(), c_.comments.end(), [](const CommentData& k) { return !k.scope->dropped; });
        const PageColour colour = pageColourOf(d_);
        const QColor paper = colour.visible ? colourOf(colour.shownRgb(), Qt::white) : QColor(Qt::white);
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            Page& p = pages_[i];
            DrawnPage page;
            page.number = int(i) + 1;
            page.size = p.geometry.size;
            page.markupWidth = balloons ? kMarkupBand : 0;
            page.paper = paper;
            page.textArea = p.geometry.text;
            // The body in reading order: by the positions its lines hold.
            std::stable_sort(p.body.begin(), p.body.end(), [](const ShownLine& a, const ShownLine& b) { return a.start < b.start; });
            // The pieces' item indices count from the start of the text layer, and the behind and
            // back layers are placed before it in the page's item list, so each index moves by
            // their count.
            const int shift = int(p.layers.behind.size() + p.layers.back.size());
            // This order, header, body, notes, footer and beside, is the order that plainText and
            // locate read the lines in.
            for (auto* part : {&p.header, &p.body, &p.notes, &p.footer, &p.beside})
                for (ShownLine& l : *part) {
                    for (PlacedPiece& piece : l.pieces)
                        if (piece.item >= 0) piece.item += shift;
                    page.lines.push_back(std::move(l));
                }
            for (auto* layer : {&p.layers.behind, &p.layers.back, &p.layers.text, &p.layers.front})
                for (DrawnItem& item : *layer) page.items.push_back(std::move(item));
            page.cells = std::move(p.cells);
            out.pages.push_back(std::move(page));
        }
        return out;
    }

    const Document& d_;
    const TextDocument& c_;
    const Layout& layout_;
    DrawingOptions options_;
    Markup markup_;
    StoryDrawing main_;
    std::vector<Page> pages_;
    std::map<const Story*, std::unique_ptr<StoryDrawing>> stories_;
};

}  // namespace

QString PageDrawing::plainText() const {
    // One line of text per shown line, in page order, joined with newlines and with none at the
    // end.
    QStringList lines;
    for (const DrawnPage& p : pages)
        for (const ShownLine& l : p.lines) lines << l.text;
    return lines.join(u'\n');
}

DrawnInsertionPoint PageDrawing::locate(const Story* story, int position) const {
    // The line holding the position, else the last one before it (a row's
    // end mark has no line of its own).
    DrawnInsertionPoint found;
    // When nothing matches, the caret sits at the first page's text area, 1 by 14 points.
    if (!pages.empty()) found.rect = QRectF(pages.front().textArea.topLeft(), QSizeF(1, 14));
    // offset counts the characters of every line before, plus one per line for the newline that
    // plainText puts between them, so the result indexes into plainText.
    int offset = 0, nearest = -1;
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (const ShownLine& l : pages[i].lines) {
            if (story && l.story == story && l.start <= position && l.start > nearest) {
                // A line holds a position before its end, or at its end when that end is the
                // story's last position. Any other line that starts at or before the position is
                // kept as the nearest so far, with its caret at the line's end, and a later line
                // with a greater start replaces it.
                const bool holds = position < l.end || (position == l.end && position >= story->length() - 1);
                const double x = holds ? xOfPosition(l, position) : l.pieces.empty() ? l.rect.left() : l.pieces.back().x + l.pieces.back().width;
                found = DrawnInsertionPoint{int(i), QRectF(x, l.rect.top(), 1, l.rect.height()), offset + (holds ? textOffsetOf(l, position) : int(l.text.size()))};
                if (holds) return found;
                nearest = l.start;
            }
            offset += int(l.text.size()) + 1;
        }
    return found;
}

// Each call builds a new PageMaker, so nothing is kept between drawings.
PageDrawing drawDocument(const Document& doc, const DrawingOptions& options) { return PageMaker(doc, options).make(); }

}  // namespace word
