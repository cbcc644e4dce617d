#include "platform/word/Layout.h"

#include "platform/word/Constants.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/TabStops.h"
#include "platform/word/TableFormat.h"
#include "platform/word/TextDocument.h"

#include <algorithm>
#include <cmath>

namespace word {

double Layout::widthFactor(const QString& fontName) {
    struct Entry {
        const char* name;
        double factor;
    };
    static const Entry table[] = {
        {"Calibri", 0.49},        {"Cambria", 0.50},  {"Arial", 0.52},          {"Times New Roman", 0.45},
        {"Verdana", 0.60},        {"Tahoma", 0.52},   {"Comic Sans MS", 0.55},  {"Courier New", 0.60},
        {"Georgia", 0.53},        {"Garamond", 0.44}, {"Berlin Sans FB", 0.48}, {"Century Gothic", 0.56},
        {"Trebuchet MS", 0.50},   {"Arial Black", 0.62},
    };
    for (const Entry& e : table)
        if (fontName.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return e.factor;
    return 0.5;
}

double Layout::columnWidth(const PageProps& page) {
    const double text = page.number(PageWidth) - page.number(PageLeftMargin) - page.number(PageRightMargin) - page.number(PageGutter);
    const int cols = std::max(1, int(page.number(PageColumns)));
    return std::max(36.0, (text - (cols - 1) * page.number(PageColumnSpacing)) / cols);
}

namespace {

constexpr double kTabStop = 36;
constexpr double kInlineWidth = 72;
constexpr double kAutoSpacing = 14;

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
        double factor = 0.5;
        for (int i = p.first; i < p.second; ++i) {
            if (story.charFormat(i) != last) {
                last = story.charFormat(i);
                f = styleFont;
                f.overlay(doc.charFormats.at(last));
                factor = widthFactor(f.text);
            }
            const double size = f.number(FontSize);
            height[i] = float(size * 1.2);
            if (f.number(FontHidden) != 0) continue;
            const char16_t c = text_.at(i).unicode();
            double w = 0;
            if (c == wd::kParagraphMark || c == wd::kCellMark || c == wd::kBreak || c == wd::kColumnBreak || c == wd::kLineBreak) w = 0;
            else if (c == wd::kInlineShape) w = kInlineWidth;
            else if (c == wd::kTab) w = 0;  // resolved while placing
            else if (Units::isBlank(QChar(c))) w = size * 0.28;
            else w = size * factor;
            if (c != wd::kTab && c != wd::kInlineShape) w = w * f.number(FontScaling) / 100.0 + f.number(FontSpacing);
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
    auto tabWidth = [&](int k, double x, double indentLeft, const TabStopList& tabs) {
        for (const TabStopData& stop : tabs) {
            const double to = stop.position - indentLeft;
            if (to <= x + 0.01 || stop.alignment == TabBar) continue;
            double following = 0;
            for (int j = k + 1; j < n; ++j) {
                const char16_t c = text_.at(j).unicode();
                if (c == wd::kTab || c == wd::kParagraphMark || c == wd::kCellMark || c == wd::kLineBreak) break;
                if (stop.alignment == TabDecimal && (c == u'.' || c == u',')) break;
                following += advance_[j];
            }
            double w = to - x;
            if (stop.alignment == TabRight || stop.alignment == TabDecimal) w -= following;
            else if (stop.alignment == TabCenter) w -= following / 2;
            return std::max(0.0, w);
        }
        return kTabStop - std::fmod(x, kTabStop);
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
            if (x + core > limit + 0.01 && w.first > lineStart) {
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

    auto layParagraph = [&](const Bounds& p, double width, double left, bool inTable, double& y, bool paginate) {
        const ParaProps pf = doc.paragraphAt(story, p.first);
        if (paginate && pf.number(ParaPageBreakBefore) != 0 && flow.y > 0) newPage();
        const double indentLeft = pf.number(ParaLeftIndent), indentRight = pf.number(ParaRightIndent);
        const double lineWidth = std::max(18.0, width - indentLeft - indentRight);
        // A list's number stands in the hanging indent: its text starts at the left indent.
        const double firstIndent = pf.number(ParaListId) > 0 ? 0 : pf.number(ParaFirstLineIndent);
        const auto spans = breakLines(p.first, p.second, lineWidth, firstIndent, indentLeft, tabsOf(pf));
        const double before = pf.number(ParaSpaceBeforeAuto) != 0 ? kAutoSpacing : pf.number(ParaSpaceBefore);
        const double after = pf.number(ParaSpaceAfterAuto) != 0 ? kAutoSpacing : pf.number(ParaSpaceAfter);
        for (std::size_t k = 0; k < spans.size(); ++k) {
            const Bounds& l = spans[k];
            double natural = 0;
            for (int i = l.first; i < l.second; ++i) natural = std::max(natural, double(height[i]));
            if (natural == 0) natural = 13.2;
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
            if (paginate) {
                box.top = place(h);
                box.page = flow.page;
                box.column = flow.column;
            } else {
                box.top = y;
                y += h;
                box.page = flow.page;
                box.column = flow.column;
            }
            lines.push_back(box);
            // A manual page or column break moves the flow on.
            const char16_t last = text_.at(l.second - 1).unicode();
            if (paginate && last == wd::kBreak && !doc.isSectionBreak(story, l.second - 1)) newPage();
            if (paginate && last == wd::kColumnBreak) nextColumn();
        }
    };

    // Tables of the main story, by their first position.
    std::vector<const TableData*> tables;
    if (isMain)
        for (const TableData& t : doc.tables) tables.push_back(&t);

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
            double unused = 0;
            layParagraph(p, columnWidth(), 0, false, unused, isMain);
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
                for (const Bounds& cp : u.within(wd::Paragraph, row.cells[c].first, row.cells[c].second - 1))
                    layParagraph(cp, width - 10.8, left, true, y, false);
                left += width;
                rowHeight = std::max(rowHeight, y);
                rowLines.insert(rowLines.end(), lines.begin() + long(before), lines.end());
                lines.resize(before);
            }
            rowHeight = std::max(rowHeight, 13.2);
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
    pageCount = lines.empty() ? 1 : lines.back().page;
    for (const LineBox& l : lines) pageCount = std::max(pageCount, l.page);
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
