#include "platform/word/Layout.h"

#include "platform/word/Constants.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/TabStops.h"
#include "platform/word/TableFormat.h"
#include "platform/word/TextDocument.h"
#include "platform/word/Typeface.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace word {

double Layout::columnWidth(const PageProps& page) {
    const double text = page.number(PageWidth) - page.number(PageLeftMargin) - page.number(PageRightMargin) - page.number(PageGutter);
    const int cols = std::max(1, int(page.number(PageColumns)));
    return std::max(36.0, (text - (cols - 1) * page.number(PageColumnSpacing)) / cols);
}

namespace {

constexpr double kInlineWidth = 72;
constexpr double kEmptyLine = 13.2;  // a line with no character that has a height
constexpr double kAutoSpacing = 14;
// The decimal point of the machine's regional settings, where a decimal tab
// aligns a number.
constexpr char16_t kDecimalPoint = u'.';

struct Flow {
    // Where the next line goes.
    int page = 1;
    int column = 1;
    double y = 0;
    // Where the columns of the current section begin on this page (below
    // the text of a section before it on the same page), and the lowest
    // point its columns reached there.
    double columnTop = 0;
    double lowest = 0;
};

// Whether two sections have pages of another size or orientation.
bool otherPaper(const PageProps& a, const PageProps& b) {
    return a.number(PageWidth) != b.number(PageWidth) || a.number(PageHeight) != b.number(PageHeight) ||
           a.number(PageOrientation) != b.number(PageOrientation);
}

double spaced(const ParaProps& p, double natural) {
    const double v = p.number(ParaLineSpacing);
    switch (int(p.number(ParaLineSpacingRule))) {
    case wd::LineSpace1pt5: return natural * 1.5;
    case wd::LineSpaceDouble: return natural * 2;
    case wd::LineSpaceAtLeast: return std::max(natural, v);
    case wd::LineSpaceExactly: return v;
    case wd::LineSpaceMultiple: return natural * v / 12.0;
    default: return natural;
    }
}

}  // namespace

Layout::Layout(const TextDocument& doc, const Story& story) : text_(story.text()) {
    const int n = story.length();
    advance_.assign(n, 0.f);
    std::vector<float> height(n, 0.f);
    const Units u = doc.units(story);
    const bool isMain = &story == doc.main().get();

    // Character widths and natural heights, one paragraph at a time.
    std::vector<Bounds> paragraphs = u.within(wd::Paragraph, 0, n);
    for (const Bounds& p : paragraphs) {
        const CharProps styleFont = doc.styleFont(doc.paragraphStyle(story, p.first));
        std::uint32_t last = ~0u;
        CharProps f;
        const Typeface* face = nullptr;
        double size = 11, across = 11;
        for (int i = p.first; i < p.second; ++i) {
            if (story.charFormat(i) != last) {
                last = story.charFormat(i);
                f = styleFont;
                f.overlay(doc.charFormats.at(last));
                const auto capitals = f.number(FontAllCaps) != 0 ? QFont::AllUppercase : f.number(FontSmallCaps) != 0 ? QFont::SmallCaps : QFont::MixedCase;
                face = &Typeface::of(f.text, f.number(FontBold) != 0, f.number(FontItalic) != 0, capitals);
                size = f.number(FontSize);
                const bool raised = f.number(FontSuperscript) != 0 || f.number(FontSubscript) != 0;
                across = raised ? size * kRaisedSize : size;
            }
            height[i] = float(size * kLineFactor);
            if (f.number(FontHidden) != 0) continue;
            const char16_t c = text_.at(i).unicode();
            double w = 0;
            if (c == wd::kParagraphMark || c == wd::kCellMark || c == wd::kBreak || c == wd::kColumnBreak || c == wd::kLineBreak ||
                c == wd::kReferenceMark)
                w = 0;
            else if (c == wd::kInlineShape) w = kInlineWidth;
            else if (c == wd::kTab) w = 0;  // resolved while placing
            else w = across * face->advance(text_, i) * f.number(FontScaling) / 100.0 + f.number(FontSpacing);
            advance_[i] = float(std::max(0.0, w));
        }
    }

    // An inline shape is as wide as it is, and its line at least as high.
    for (const InlineShapeAt& s : inlineShapesOf(doc, story, 0, n)) {
        if (advance_[std::size_t(s.position)] <= 0) continue;  // hidden
        advance_[std::size_t(s.position)] = float(s.info.width);
        height[std::size_t(s.position)] = float(s.info.height);
    }

    Flow flow;
    int section = 0;
    auto pageOf = [&](int sec) { return doc.sections[std::clamp(sec, 0, int(doc.sections.size()) - 1)].page; };
    PageProps page = pageOf(0);
    auto bodyHeight = [&] { return page.number(PageHeight) - page.number(PageTopMargin) - page.number(PageBottomMargin); };
    auto columns = [&] { return std::max(1, int(page.number(PageColumns))); };
    auto columnWidth = [&] { return Layout::columnWidth(page); };
    auto newPage = [&] {
        ++flow.page;
        flow.column = 1;
        flow.y = 0;
        flow.columnTop = 0;
        flow.lowest = 0;
    };
    auto nextColumn = [&] {
        if (flow.column < columns()) {
            ++flow.column;
            flow.y = flow.columnTop;
        } else {
            newPage();
        }
    };
    // Places a block of height h at the flow; moves on when it does not fit.
    auto place = [&](double h) {
        if (isMain && flow.y + h > bodyHeight() + 0.01) {
            // The next column when this one holds something already; a new
            // page when even that has no room (a section begun low on the
            // page). A block at the top of a page stays, whatever its height.
            if (flow.y > flow.columnTop) nextColumn();
            if (flow.y > 0 && flow.y + h > bodyHeight() + 0.01) newPage();
        }
        const double top = flow.y;
        flow.y += h;
        flow.lowest = std::max(flow.lowest, flow.y);
        return top;
    };

    // The width of the tab at k when it starts at x (from the left indent):
    // up to the paragraph's next tab stop (measured from the margin), less
    // what follows it up to the next tab for a right, centred or decimal
    // stop; else up to the next multiple of 36 points.
    std::map<int, int> leaders;
    auto tabWidth = [&](int k, double x, double indentLeft, const TabStopList& tabs) {
        for (const TabStopData& stop : tabs) {
            const double to = stop.position - indentLeft;
            if (to <= x + 0.01 || stop.alignment == TabBar) continue;
            double following = 0;
            for (int j = k + 1; j < n; ++j) {
                const char16_t c = text_.at(j).unicode();
                if (c == wd::kTab || c == wd::kParagraphMark || c == wd::kCellMark || c == wd::kLineBreak) break;
                if (stop.alignment == TabDecimal && c == kDecimalPoint) break;
                following += advance_[j];
            }
            double w = to - x;
            if (stop.alignment == TabRight || stop.alignment == TabDecimal) w -= following;
            else if (stop.alignment == TabCenter) w -= following / 2;
            if (stop.leader != LeaderSpaces) leaders[k] = stop.leader;
            return std::max(0.0, w);
        }
        return kDefaultTabStop - std::fmod(x, kDefaultTabStop);
    };

    // Balances the columns of a section on the current page before a
    // continuous section goes on below it: its lines there are laid again in
    // columns of the smallest height that holds them all (tables excepted).
    auto balance = [&](int sec, int cols) {
        if (cols < 2) return;
        std::vector<std::size_t> mine;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].page == flow.page && lines[i].section == sec) {
                if (lines[i].inTable) return;
                mine.push_back(i);
            }
        if (mine.empty()) return;
        double total = 0, tallest = 0;
        for (std::size_t i : mine) {
            total += lines[i].height;
            tallest = std::max(tallest, lines[i].height);
        }
        // The columns a height needs, filled one after the other.
        auto columnsFor = [&](double height) {
            int used = 1;
            double y = 0;
            for (std::size_t i : mine) {
                if (y > 0 && y + lines[i].height > height + 0.01) {
                    ++used;
                    y = 0;
                }
                y += lines[i].height;
            }
            return used;
        };
        constexpr double kStep = 0.25;
        double height = std::max(tallest, total / cols);
        while (columnsFor(height) > cols) height += kStep;
        int col = 1;
        double y = 0, lowest = 0;
        for (std::size_t i : mine) {
            if (y > 0 && y + lines[i].height > height + 0.01) {
                ++col;
                y = 0;
            }
            lines[i].top = flow.columnTop + y;
            lines[i].column = col;
            y += lines[i].height;
            lowest = std::max(lowest, flow.columnTop + y);
        }
        flow.lowest = lowest;
    };

    // Breaks [start, end) of one paragraph into lines of at most `width`.
    auto breakLines = [&](int start, int end, double width, double firstIndent, double indentLeft, const TabStopList& tabs) {
        std::vector<Bounds> out;
        int lineStart = start;
        double x = firstIndent;
        const double limit = width;
        // A line may break after blanks, a tab, a hyphen, a break or an
        // inline object, or before an inline object; a punctuation mark or
        // a word that follows another word directly stays with it.
        std::vector<Bounds> words;
        for (const Bounds& t : u.words(start, end)) {
            if (!words.empty()) {
                const char16_t before = text_.at(t.first - 1).unicode();
                const bool opening = Units::isBlank(QChar(before)) || before == wd::kTab || before == u'-' ||
                                     before == wd::kLineBreak || before == wd::kBreak || before == wd::kColumnBreak ||
                                     before == wd::kInlineShape || text_.at(t.first).unicode() == wd::kInlineShape;
                if (!opening) {
                    words.back().second = t.second;
                    continue;
                }
            }
            words.push_back(t);
        }
        for (const Bounds& w : words) {
            // Width of the word without its trailing blanks, and with them.
            double core = 0, all = 0;
            int forced = -1;
            for (int k = w.first; k < w.second; ++k) {
                const char16_t c = text_.at(k).unicode();
                double a = advance_[k];
                if (c == wd::kTab) a = tabWidth(k, x + all, indentLeft, tabs);
                advance_[k] = float(a);
                all += a;
                if (!Units::isBlank(QChar(c))) core = all;
                if (c == wd::kLineBreak || (c == wd::kBreak && !doc.isSectionBreak(story, k)) || c == wd::kColumnBreak) forced = k;
            }
            // What shows nothing (a paragraph mark after the blanks) hangs past the line's end.
            if (core > 0 && x + core > limit + 0.01 && w.first > lineStart) {
                out.emplace_back(lineStart, w.first);
                lineStart = w.first;
                x = 0;
            }
            if (x == 0 && core > limit + 0.01) {
                // A word wider than a whole line is broken where it stops fitting.
                double run = 0;
                for (int k = w.first; k < w.second; ++k) {
                    if (run + advance_[k] > limit + 0.01 && k > lineStart) {
                        out.emplace_back(lineStart, k);
                        lineStart = k;
                        run = 0;
                    }
                    run += advance_[k];
                }
                x = run;
            } else {
                x += all;
            }
            if (forced >= 0) {
                out.emplace_back(lineStart, forced + 1);
                lineStart = forced + 1;
                x = 0;
            }
        }
        if (lineStart < end || out.empty()) out.emplace_back(lineStart, end);
        return out;
    };

    // A paragraph broken into lines, each with its height; `breaks` when a
    // line of it ends with a manual page or column break.
    struct ParagraphLines {
        ParaProps format;
        std::vector<LineBox> boxes;
        bool breaks = false;
        double height() const {
            double h = 0;
            for (const LineBox& b : boxes) h += b.height;
            return h;
        }
        // The height of its first n lines.
        double firstLines(std::size_t n) const {
            double h = 0;
            for (std::size_t i = 0; i < n && i < boxes.size(); ++i) h += boxes[i].height;
            return h;
        }
    };
    auto breakParagraph = [&](const Bounds& p, double width, double left, bool inTable) {
        ParagraphLines out;
        out.format = doc.paragraphAt(story, p.first);
        const ParaProps& pf = out.format;
        const double indentLeft = pf.number(ParaLeftIndent), indentRight = pf.number(ParaRightIndent);
        const double lineWidth = std::max(18.0, width - indentLeft - indentRight);
        // A list's number stands in the hanging indent: its text starts at the left indent.
        const double firstIndent = pf.number(ParaListId) > 0 ? 0 : pf.number(ParaFirstLineIndent);
        const auto spans = breakLines(p.first, p.second, lineWidth, firstIndent, indentLeft, tabsOf(pf));
        const double before = spaceBefore(pf), after = spaceAfter(pf);
        for (std::size_t k = 0; k < spans.size(); ++k) {
            const Bounds& l = spans[k];
            double natural = 0;
            for (int i = l.first; i < l.second; ++i) natural = std::max(natural, double(height[i]));
            if (natural == 0) natural = kEmptyLine;
            double h = spaced(pf, natural);
            if (k == 0) h += before;
            if (k + 1 == spans.size()) h += after;
            // A section break's own paragraph takes no room.
            if (isMain && l.second - l.first == 1 && doc.isSectionBreak(story, l.first)) h = 0;
            LineBox box;
            box.start = l.first;
            box.end = l.second;
            box.section = section;
            box.inTable = inTable;
            box.left = left + indentLeft + (k == 0 ? firstIndent : 0);
            box.height = h;
            out.boxes.push_back(box);
            const char16_t last = text_.at(l.second - 1).unicode();
            if ((last == wd::kBreak && !doc.isSectionBreak(story, l.second - 1)) || last == wd::kColumnBreak) out.breaks = true;
        }
        return out;
    };

    // A paragraph's lines one below the other from y, outside the flow of pages (a table's cell).
    auto stack = [&](ParagraphLines& para, double& y) {
        for (LineBox& box : para.boxes) {
            box.top = y;
            y += box.height;
            box.page = flow.page;
            box.column = flow.column;
            lines.push_back(box);
        }
    };

    // The room a column has from its top.
    auto columnRoom = [&] { return bodyHeight() - flow.columnTop; };
    auto atColumnTop = [&] { return flow.y <= flow.columnTop + 0.01; };

    // How many of a paragraph's lines, from its line `from`, stay in the
    // column where the flow is: those that fit, fewer where widow and orphan
    // control or keeping its lines together says so (none: it moves on).
    auto linesKeptHere = [&](const ParagraphLines& para, std::size_t from) {
        const std::size_t rest = para.boxes.size() - from;
        double room = bodyHeight() - flow.y, used = 0;
        std::size_t fit = 0;
        while (fit < rest && used + para.boxes[from + fit].height <= room + 0.01) used += para.boxes[from + fit++].height;
        if (fit == rest) return std::pair(fit, fit);
        std::size_t keep = fit;
        if (para.format.number(ParaWidowControl) != 0) {
            // Its last line does not start a column alone, nor its first end one.
            if (rest - keep == 1 && keep > 0) --keep;
            if (from == 0 && keep == 1) keep = 0;
        }
        if (from == 0 && para.format.number(ParaKeepTogether) != 0 && para.height() <= columnRoom() + 0.01) keep = 0;
        // At a column's top moving on gains nothing.
        if (keep == 0 && atColumnTop()) keep = std::max<std::size_t>(fit, 1);
        return std::pair(keep, fit);
    };

    // Lays a paragraph's lines in the flow of columns and pages.
    auto flowParagraph = [&](ParagraphLines& para) {
        std::size_t i = 0;
        while (i < para.boxes.size()) {
            // A paragraph with a manual break goes line by line.
            const auto [keep, fit] = para.breaks ? std::pair(para.boxes.size() - i, para.boxes.size() - i) : linesKeptHere(para, i);
            if (keep == 0) {
                nextColumn();
                continue;
            }
            for (std::size_t k = i; k < i + keep; ++k) {
                LineBox& box = para.boxes[k];
                box.top = place(box.height);
                box.page = flow.page;
                box.column = flow.column;
                lines.push_back(box);
                // A manual page or column break moves the flow on.
                const char16_t last = text_.at(box.end - 1).unicode();
                if (last == wd::kBreak && !doc.isSectionBreak(story, box.end - 1)) newPage();
                if (last == wd::kColumnBreak) nextColumn();
            }
            i += keep;
            // Lines held back by a rule start the next column.
            if (i < para.boxes.size() && keep < fit) nextColumn();
        }
    };
    // Tables of the main story, by their first position.
    std::vector<const TableData*> tables;
    if (isMain)
        for (const TableData& t : doc.tables) tables.push_back(&t);

    auto startsTable = [&](int pos) {
        return std::any_of(tables.begin(), tables.end(), [pos](const TableData* t) { return t->span->start == pos; });
    };
    // A paragraph kept with the next one, and the run of such paragraphs it
    // begins, goes on to the next column when they and the first lines of
    // the paragraph after them do not fit where the flow is but fit a whole
    // column. The run ends at a table, another section, a manual break or a
    // paragraph that starts a page of its own.
    auto keepWithNext = [&](std::size_t pi, const ParagraphLines& first) {
        if (first.format.number(ParaKeepWithNext) == 0 || first.breaks || atColumnTop()) return;
        double needed = first.height();
        // What needs more than a whole column is not moved: the look ahead
        // stops there rather than breaking the rest of a long run into lines.
        const auto tooMuch = [&] { return needed > columnRoom() + 0.01; };
        for (std::size_t j = pi + 1; j < paragraphs.size() && !tooMuch(); ++j) {
            const Bounds& q = paragraphs[std::size_t(j)];
            if (startsTable(q.first) || doc.sectionAt(q.first) != section || doc.isSectionBreak(story, q.first)) break;
            const ParagraphLines next = breakParagraph(q, columnWidth(), 0, false);
            if (next.format.number(ParaPageBreakBefore) != 0 || next.breaks) break;
            if (next.format.number(ParaKeepWithNext) != 0) {
                needed += next.height();
                continue;
            }
            // The lines of it that cannot be parted from its start.
            const std::size_t n = next.boxes.size();
            std::size_t held = 1;
            if (next.format.number(ParaKeepTogether) != 0) held = n;
            else if (next.format.number(ParaWidowControl) != 0) held = n <= 3 ? n : 2;
            needed += next.firstLines(held);
            break;
        }
        if (flow.y + needed > bodyHeight() + 0.01 && needed <= columnRoom() + 0.01) nextColumn();
    };

    std::size_t pi = 0;
    while (pi < paragraphs.size()) {
        const Bounds p = paragraphs[pi];
        if (isMain) {
            const int s = doc.sectionAt(p.first);
            if (s != section) {
                const PageProps before = page;
                const int previous = section;
                section = s;
                page = pageOf(section);
                int start = int(page.number(PageSectionStart));
                // Pages of another size or orientation cannot share a page.
                if (start == wd::SectionContinuous && otherPaper(before, page)) start = wd::SectionNewPage;
                if (start == wd::SectionContinuous) {
                    // The columns of the section before are balanced on this
                    // page, and the section goes on below the lowest of them.
                    balance(previous, std::max(1, int(before.number(PageColumns))));
                    flow.column = 1;
                    flow.y = flow.lowest;
                    flow.columnTop = flow.lowest;
                } else if (start == wd::SectionNewColumn) {
                    nextColumn();
                } else {
                    newPage();
                    if ((start == wd::SectionEvenPage && flow.page % 2 == 1) || (start == wd::SectionOddPage && flow.page % 2 == 0))
                        newPage();
                }
            }
        }
        const TableData* table = nullptr;
        for (const TableData* t : tables)
            if (t->span->start == p.first) table = t;
        if (!table) {
            ParagraphLines para = breakParagraph(p, columnWidth(), 0, false);
            if (!isMain) {
                double y = 0;
                stack(para, y);
            } else {
                if (para.format.number(ParaPageBreakBefore) != 0 && flow.y > 0) newPage();
                keepWithNext(pi, para);
                flowParagraph(para);
            }
            ++pi;
            continue;
        }
        // A table: rows as high as their highest cell (or as their rule
        // says), never split; cells as wide as the table's format gives them.
        const TableGrid g = doc.grid(*table);
        const TableLook look = lookOf(doc, *table);
        for (std::size_t r = 0; r < g.rows.size(); ++r) {
            const TableGrid::Row& row = g.rows[r];
            const RowLook& rowLook = look.rows[r];
            std::vector<LineBox> rowLines;
            double rowHeight = 0, left = 0;
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                double y = 0;
                const double width = rowLook.cells[c].width;
                const std::size_t before = lines.size();
                for (const Bounds& cp : u.within(wd::Paragraph, row.cells[c].first, row.cells[c].second - 1)) {
                    ParagraphLines para = breakParagraph(cp, width - 2 * kCellPadding, left, true);
                    stack(para, y);
                }
                left += width;
                rowHeight = std::max(rowHeight, y);
                rowLines.insert(rowLines.end(), lines.begin() + long(before), lines.end());
                lines.resize(before);
            }
            rowHeight = std::max(rowHeight, kMinimumRow);
            if (rowLook.heightRule == RowHeightAtLeast) rowHeight = std::max(rowHeight, rowLook.height);
            if (rowLook.heightRule == RowHeightExactly) rowHeight = rowLook.height;
            const double top = place(rowHeight);
            for (LineBox& l : rowLines) {
                l.top += top;
                l.page = flow.page;
                l.column = flow.column;
                lines.push_back(l);
            }
            LineBox mark;
            mark.start = row.mark.first;
            mark.end = row.mark.second;
            mark.page = flow.page;
            mark.column = flow.column;
            mark.section = section;
            mark.top = top;
            mark.height = 0;
            mark.left = left;
            mark.inTable = true;
            lines.push_back(mark);
        }
        while (pi < paragraphs.size() && paragraphs[pi].first < table->span->end) ++pi;
    }
    std::sort(lines.begin(), lines.end(), [](const LineBox& a, const LineBox& b) { return a.start < b.start; });
    tabLeaders_.assign(leaders.begin(), leaders.end());
    pageCount = lines.empty() ? 1 : lines.back().page;
    for (const LineBox& l : lines) pageCount = std::max(pageCount, l.page);
}

double Layout::spaceBefore(const ParaProps& p) { return p.number(ParaSpaceBeforeAuto) != 0 ? kAutoSpacing : p.number(ParaSpaceBefore); }

double Layout::spaceAfter(const ParaProps& p) { return p.number(ParaSpaceAfterAuto) != 0 ? kAutoSpacing : p.number(ParaSpaceAfter); }

int Layout::tabLeaderAt(int pos) const {
    const auto it = std::lower_bound(tabLeaders_.begin(), tabLeaders_.end(), std::pair(pos, 0),
                                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    return it != tabLeaders_.end() && it->first == pos ? it->second : int(LeaderSpaces);
}

int Layout::lineAt(int pos) const {
    if (lines.empty()) return 0;
    auto it = std::upper_bound(lines.begin(), lines.end(), pos, [](int p, const LineBox& l) { return p < l.start; });
    if (it == lines.begin()) return 0;
    return int(it - lines.begin()) - 1;
}

double Layout::xOf(int pos) const {
    if (lines.empty()) return 0;
    const LineBox& l = lines[lineAt(pos)];
    double x = l.left;
    for (int i = l.start; i < pos && i < int(advance_.size()); ++i) x += advance_[i];
    return x;
}

int Layout::positionAt(int line, double x) const {
    if (lines.empty()) return 0;
    const LineBox& l = lines[std::clamp(line, 0, int(lines.size()) - 1)];
    double cur = l.left;
    const int last = lineEndForKey(line);
    for (int i = l.start; i < last; ++i) {
        if (cur + advance_[i] / 2 > x) return i;
        cur += advance_[i];
    }
    return last;
}

int Layout::lineEndForKey(int line) const {
    const LineBox& l = lines[std::clamp(line, 0, int(lines.size()) - 1)];
    if (l.end <= l.start) return l.start;
    const char16_t c = text_.at(l.end - 1).unicode();
    if (c == wd::kParagraphMark || c == wd::kCellMark || c == wd::kBreak || c == wd::kLineBreak || c == wd::kColumnBreak) return l.end - 1;
    return l.end;
}

int Layout::lineOnPage(int line) const {
    line = std::clamp(line, 0, int(lines.size()) - 1);
    int n = 1;
    for (int k = line - 1; k >= 0 && lines[k].page == lines[line].page; --k) ++n;
    return n;
}

}  // namespace word
