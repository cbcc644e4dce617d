#include "platform/word/WordView.h"

#include "platform/word/Application.h"
#include "platform/word/Background.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/Chart.h"
#include "platform/word/EmbeddedObjects.h"
#include "platform/word/SmartArt.h"
#include "platform/word/Shapes.h"
#include "platform/word/Constants.h"
#include "platform/word/Formats.h"
#include "platform/word/FormFields.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/Layout.h"
#include "platform/word/Notes.h"
#include "platform/word/Lists.h"
#include "platform/word/Macros.h"
#include "platform/word/TabStops.h"
#include "platform/word/Office.h"
#include "platform/word/Selection.h"
#include "platform/word/TableFormat.h"
#include "platform/word/Windows.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include <algorithm>

namespace word {

namespace {

// Where the window's insertion point falls in the page shown: its story and
// position, and, once its paragraph is written, the place in the page.
struct InsertionPoint {
    const Story* story = nullptr;
    int position = -1;
    int at = -1;
};
// The insertion point looked for while the document is written (showState).
InsertionPoint* soughtInsertionPoint = nullptr;

// Notes where the insertion point falls when it lies in the paragraph (or
// table) `p` of `s`, written between the page positions `before` and `after`.
void noteInsertionPoint(const Story& s, const Bounds& p, int before, int after, bool newBlock) {
    InsertionPoint* ip = soughtInsertionPoint;
    if (!ip || ip->at >= 0 || ip->story != &s || ip->position < p.first || ip->position >= p.second) return;
    const int start = newBlock ? before + 1 : before;
    ip->at = std::clamp(start + (ip->position - p.first), start, std::max(start, after));
}

// A page number in a number style (PageNumbers.NumberStyle): 0 arabic,
// 1 and 2 upper and lower roman, 3 and 4 upper and lower letters (A to Z,
// then AA, BB ...), 57 the number between dashes.
QString pageNumberText(int n, int style) {
    auto roman = [](int v) {
        static const std::pair<int, const char*> parts[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
                                                            {50, "L"},   {40, "XL"},  {10, "X"},  {9, "IX"},   {5, "V"},   {4, "IV"}, {1, "I"}};
        QString out;
        for (const auto& [value, text] : parts)
            for (; v >= value; v -= value) out += QLatin1String(text);
        return out;
    };
    switch (style) {
    case 1: return roman(n);
    case 2: return roman(n).toLower();
    case 3: return QString((n - 1) / 26 + 1, QChar(u'A' + (n - 1) % 26));
    case 4: return QString((n - 1) / 26 + 1, QChar(u'a' + (n - 1) % 26));
    case 57: return QStringLiteral("- %1 -").arg(n);
    default: return QString::number(n);
    }
}

QColor colorOf(double bgr, const QColor& automatic) {
    const int v = int(bgr);
    if (v < 0) return automatic;
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

Qt::Alignment alignmentOf(double a) {
    switch (int(a)) {
    case wd::AlignCenter: return Qt::AlignHCenter;
    case wd::AlignRight: return Qt::AlignRight;
    case wd::AlignJustify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

// The review marks of the main story as the markup view shows them:
// inserted text underlined in colour, deleted text struck through where it
// was, commented text shaded with the comment's reference after it.
struct Markup {
    std::vector<Bounds> inserted;
    std::map<int, QString> deletedAt;
    std::vector<Bounds> commented;
    std::map<int, QString> referenceAt;
    // XML tags before the character at a position ("</Nombre><EMAIL>").
    std::map<int, QString> tagsAt;
    static bool within(const std::vector<Bounds>& spans, int pos) {
        return std::any_of(spans.begin(), spans.end(), [pos](const Bounds& b) { return b.first <= pos && pos < b.second; });
    }
    int state(int pos) const { return (within(inserted, pos) ? 1 : 0) + (within(commented, pos) ? 2 : 0); }
    bool breaksAt(int pos) const { return deletedAt.count(pos) || referenceAt.count(pos) || tagsAt.count(pos); }
    bool empty() const { return inserted.empty() && deletedAt.empty() && commented.empty() && tagsAt.empty(); }
};

const QColor kRevisionColour(0xB0, 0x00, 0x40);
const QColor kCommentShade(0xFA, 0xD4, 0xDC);
const QColor kTagColour(0x80, 0x00, 0x80);
const QColor kTagShade(0xF2, 0xE6, 0xF2);

// With XML markup shown, each element's tags around its text: the closing
// tags that end at a position before the opening ones that start there,
// inner elements closing first and opening last.
void addXmlTags(const TextDocument& c, Markup& m) {
    std::vector<const XmlNodeData*> nodes;
    for (const XmlNodeData& x : c.xmlNodes)
        if (x.story == c.main() && !x.span->dropped) nodes.push_back(&x);
    std::stable_sort(nodes.begin(), nodes.end(), [](const XmlNodeData* x, const XmlNodeData* y) {
        return x->span->start != y->span->start ? x->span->start < y->span->start : x->span->end > y->span->end;
    });
    std::map<int, QString> opening, closing;
    for (const XmlNodeData* x : nodes) opening[x->span->start] += QStringLiteral("<%1>").arg(x->baseName);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) closing[(*it)->span->end] += QStringLiteral("</%1>").arg((*it)->baseName);
    for (const auto& [at, tags] : closing) m.tagsAt[at] += tags;
    for (const auto& [at, tags] : opening) m.tagsAt[at] += tags;
}

Markup markupOf(const TextDocument& c, bool showTags) {
    Markup m;
    if (showTags) addXmlTags(c, m);
    for (const RevisionData& r : c.revisions) {
        if (r.type == 1) m.inserted.emplace_back(r.span->start, r.span->end);
        else if (r.removed) m.deletedAt[r.span->start] += r.removed->text().left(r.removed->length() - 1);
    }
    int n = 0;
    for (const CommentData& k : c.comments) {
        if (k.scope->dropped) continue;
        m.commented.emplace_back(k.scope->start, k.scope->end);
        m.referenceAt[k.scope->end] += QStringLiteral("[%1%2]").arg(k.initial).arg(++n);
    }
    return m;
}

QImage inlineShapeImage(const InlineShapeInfo& info, double zoom);

// Writes one paragraph [start, end) of a story at the cursor, run by run,
// after its list number or bullet when it has one, with its tab stops.
void writeParagraph(QTextCursor& cur, const TextDocument& c, const Story& s, const Bounds& p, double zoom, bool showHidden, bool first,
                    const QString& number = QString(), const Markup* markup = nullptr) {
    const ParaProps pf = c.paragraphAt(s, p.first);
    QTextBlockFormat block;
    block.setAlignment(alignmentOf(pf.number(ParaAlignment)));
    block.setLeftMargin(pf.number(ParaLeftIndent) * zoom);
    block.setRightMargin(pf.number(ParaRightIndent) * zoom);
    block.setTextIndent(pf.number(ParaFirstLineIndent) * zoom);
    block.setTopMargin(pf.number(ParaSpaceBefore) * zoom);
    block.setBottomMargin(pf.number(ParaSpaceAfter) * zoom);
    // Word measures tab stops from the text's left margin; the page counts
    // them from where the first line starts (after the indents), where a tab
    // matters most. A hanging first line stops its first tab at the left
    // indent, as a list item's text starts there after its number or bullet.
    const double lineStart = pf.number(ParaLeftIndent) + pf.number(ParaFirstLineIndent);
    QList<QTextOption::Tab> tabs;
    for (const TabStopData& t : tabsOf(pf)) {
        static const QTextOption::TabType types[] = {QTextOption::LeftTab, QTextOption::CenterTab, QTextOption::RightTab, QTextOption::DelimiterTab};
        tabs << QTextOption::Tab((t.position - lineStart) * zoom, types[std::clamp(t.alignment, 0, 3)],
                                 t.alignment == TabDecimal ? QChar(u'.') : QChar());
    }
    if (pf.number(ParaFirstLineIndent) < 0) {
        tabs << QTextOption::Tab(-pf.number(ParaFirstLineIndent) * zoom, QTextOption::LeftTab);
        std::sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    }
    block.setTabPositions(tabs);
    if (first) cur.setBlockFormat(block);
    else cur.insertBlock(block);
    if (!number.isEmpty()) {
        const CharProps f = c.fontAt(s, p.second - 1);
        QTextCharFormat nf;
        nf.setFontFamilies({f.text});
        nf.setFontPointSize(std::max(1.0, f.number(FontSize) * zoom));
        nf.setForeground(colorOf(f.number(FontColor), Qt::black));
        cur.insertText(number + QChar(u'\t'), nf);
    }
    auto markText = [&](const QString& text, int at, bool deleted, bool tag = false) {
        const CharProps f = c.fontAt(s, std::min(at, p.second - 1));
        QTextCharFormat mf;
        mf.setFontFamilies({f.text});
        mf.setFontPointSize(std::max(1.0, f.number(FontSize) * zoom * (deleted ? 1.0 : 0.8)));
        mf.setForeground(tag ? kTagColour : kRevisionColour);
        if (tag) {
            mf.setBackground(kTagShade);
            cur.insertText(text, mf);
            return;
        }
        if (deleted) mf.setFontStrikeOut(true);
        else mf.setBackground(kCommentShade);
        QString shown = text;
        shown.replace(QChar(wd::kParagraphMark), QChar(0x00B6));
        cur.insertText(shown, mf);
    };
    // Hyperlinks show blue and underlined, as links do; form fields on grey.
    std::vector<Bounds> links, forms;
    for (const FieldData& f : c.fields)
        if (f.story.get() == &s && !f.span->dropped && f.span->end > p.first && f.span->start < p.second) {
            if (isHyperlink(f)) links.emplace_back(f.span->start, f.span->end);
            if (isFormField(f)) forms.emplace_back(f.span->start, f.span->end);
        }
    auto within = [](const std::vector<Bounds>& spans, int k) {
        return std::any_of(spans.begin(), spans.end(), [k](const Bounds& b) { return k >= b.first && k < b.second; });
    };
    auto inLink = [&](int k) { return within(links, k); };
    auto inForm = [&](int k) { return within(forms, k); };
    int i = p.first;
    while (i < p.second) {
        if (markup) {
            if (auto it = markup->deletedAt.find(i); it != markup->deletedAt.end()) markText(it->second, i, true);
            if (auto it = markup->referenceAt.find(i); it != markup->referenceAt.end() && i > p.first) markText(it->second, i, false);
            if (auto it = markup->tagsAt.find(i); it != markup->tagsAt.end()) markText(it->second, i, false, true);
        }
        // A note's reference mark is a run of its own, shown by its number.
        const NoteData* note = s.at(i).unicode() == wd::kNoteReference && &s == c.main().get() ? noteAt(c, i) : nullptr;
        int j = i + 1;
        while (!note && j < p.second && s.at(j).unicode() != wd::kNoteReference && s.charFormat(j) == s.charFormat(i) && inLink(j) == inLink(i) && inForm(j) == inForm(i) &&
               (!markup || (markup->state(j) == markup->state(i) && !markup->breaksAt(j))))
            ++j;
        const CharProps f = c.fontAt(s, i);
        QString run;
        std::vector<int> shapesInRun;  // each inline shape stands in the run as an object mark
        for (int k = i; k < j; ++k) {
            const char16_t ch = s.at(k).unicode();
            if (ch == wd::kParagraphMark || ch == wd::kCellMark || ch == wd::kBreak || ch == wd::kColumnBreak) continue;
            if (ch == wd::kLineBreak) run += QChar(QChar::LineSeparator);
            else if (ch == wd::kInlineShape) {
                run += QChar(QChar::ObjectReplacementCharacter);
                shapesInRun.push_back(k);
            } else if (note) run += noteMarkText(c, *note);
            else run += QChar(ch);
        }
        if (!run.isEmpty() && (showHidden || f.number(FontHidden) == 0)) {
            QTextCharFormat cf;
            cf.setFontFamilies({f.text});
            cf.setFontPointSize(std::max(1.0, f.number(FontSize) * zoom));
            cf.setFontWeight(f.number(FontBold) != 0 ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(f.number(FontItalic) != 0);
            cf.setFontUnderline(f.number(FontUnderline) != 0);
            cf.setFontStrikeOut(f.number(FontStrikeThrough) != 0);
            cf.setFontCapitalization(f.number(FontAllCaps) != 0 ? QFont::AllUppercase : f.number(FontSmallCaps) != 0 ? QFont::SmallCaps : QFont::MixedCase);
            cf.setForeground(colorOf(f.number(FontColor), Qt::black));
            if (inLink(i)) {
                cf.setForeground(QColor(0, 0, 255));
                cf.setFontUnderline(true);
            }
            if (inForm(i)) cf.setBackground(QColor(217, 217, 217));
            if (f.number(FontSuperscript) != 0 || note) cf.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            if (f.number(FontSubscript) != 0) cf.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            if (markup && Markup::within(markup->inserted, i)) {
                cf.setFontUnderline(true);
                cf.setForeground(kRevisionColour);
            }
            if (markup && Markup::within(markup->commented, i)) cf.setBackground(kCommentShade);
            const QStringList pieces = run.split(QChar(QChar::ObjectReplacementCharacter));
            for (std::size_t n = 0; n < std::size_t(pieces.size()); ++n) {
                if (!pieces[qsizetype(n)].isEmpty()) cur.insertText(pieces[qsizetype(n)], cf);
                if (n < shapesInRun.size()) {
                    const int at = shapesInRun[n];
                    cur.insertImage(inlineShapeImage(inlineShapeInfo(c, s, at), zoom),
                                    QStringLiteral("inline-shape-%1-%2").arg(at).arg(s.revision()));
                }
            }
        }
        i = j;
    }
}

// The number of text columns of the section that holds a main-story position.
int columnsAt(const TextDocument& c, int pos) {
    return std::max(1, int(c.sections[std::size_t(c.sectionAt(pos))].page.number(PageColumns)));
}

// Paragraphs of a section set in columns, side by side: a table without
// borders with one row per page they take and one cell per column, each
// paragraph in the cell where the layout puts its first line.
void writeColumns(QTextCursor& cur, const TextDocument& c, const Story& s, const std::vector<Bounds>& paragraphs, int columns, double zoom,
                  bool showHidden, bool first, const std::function<QString(int)>& numberOf, const Markup* marks) {
    const Layout& layout = c.layout();
    auto placeOf = [&](const Bounds& p) {
        const LineBox& l = layout.lines[std::size_t(layout.lineAt(p.first))];
        return std::pair{l.page, std::clamp(l.column, 1, columns)};
    };
    const int firstPage = placeOf(paragraphs.front()).first;
    const int lastPage = std::max(firstPage, placeOf(paragraphs.back()).first);
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(0);
    tf.setCellSpacing(12 * zoom);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setColumnWidthConstraints(QList<QTextLength>(columns, QTextLength(QTextLength::PercentageLength, 100.0 / columns)));
    if (!first) cur.insertBlock();
    QTextTable* table = cur.insertTable(lastPage - firstPage + 1, columns, tf);
    std::set<std::pair<int, int>> started;
    for (const Bounds& p : paragraphs) {
        const auto [page, column] = placeOf(p);
        QTextCursor cell = table->cellAt(std::max(0, page - firstPage), column - 1).lastCursorPosition();
        const bool firstInCell = started.insert({page, column}).second;
        writeParagraph(cell, c, s, p, zoom, showHidden, firstInCell, numberOf(p.first), marks);
    }
    cur.movePosition(QTextCursor::End);
}

QTextFrameFormat::BorderStyle lineStyle(const BorderLine& b) {
    switch (b.style) {
    case 0: return QTextFrameFormat::BorderStyle_None;
    case 2: return QTextFrameFormat::BorderStyle_Dotted;
    case 3:
    case 4:
    case 5: return QTextFrameFormat::BorderStyle_Dashed;
    case 6:
    case 7:
    case 8: return QTextFrameFormat::BorderStyle_Double;
    default: return QTextFrameFormat::BorderStyle_Solid;
    }
}

double lineWidth(const BorderLine& b, double zoom) { return b.visible() ? std::max(1.0, b.width / 8.0 * zoom) : 0; }

QTextFrameFormat frameFormat(const ParagraphFrame& frame, double zoom) {
    QTextFrameFormat f;
    const BorderLine* shown = nullptr;
    for (const BorderLine& b : frame.borders)
        if (b.visible() && (!shown || b.width > shown->width)) shown = &b;
    if (shown) {
        f.setBorder(lineWidth(*shown, zoom));
        f.setBorderBrush(colorOf(shown->color, Qt::black));
        f.setBorderStyle(lineStyle(*shown));
    }
    if (frame.shading >= 0) f.setBackground(colorOf(frame.shading, Qt::white));
    f.setPadding(3);
    return f;
}

// A table as a grid: the columns are the distinct places where cells end,
// so a merged cell spans the columns it covers; each cell with its
// borders and shading.
void writeTable(QTextCursor& cur, const TextDocument& c, const Story& s, const TableData& t, double zoom, bool showHidden, bool first,
                const std::function<QString(int)>& numberOf) {
    const TableGrid g = c.grid(t);
    const TableLook look = lookOf(c, t);
    std::vector<double> edges{0};
    for (const RowLook& row : look.rows) {
        double x = 0;
        for (const CellLook& cell : row.cells) edges.push_back(x += cell.width);
    }
    for (double& e : edges) e = std::round(e * 2) / 2;
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    auto column = [&](double x) { return int(std::lower_bound(edges.begin(), edges.end(), std::round(x * 2) / 2) - edges.begin()); };
    const int columns = std::max(1, int(edges.size()) - 1);
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellPadding(3);
    tf.setCellSpacing(0);
    QList<QTextLength> widths;
    for (int i = 0; i < columns; ++i)
        widths << QTextLength(QTextLength::FixedLength, std::max(4.0, (edges.size() > 1 ? edges[i + 1] - edges[i] : 100) * zoom));
    tf.setColumnWidthConstraints(widths);
    if (!first) cur.insertBlock();
    QTextTable* table = cur.insertTable(std::max(1, int(g.rows.size())), columns, tf);
    const Units u = c.units(s);
    for (int r = 0; r < int(g.rows.size()); ++r) {
        double x = 0;
        for (int k = 0; k < int(g.rows[r].cells.size()); ++k) {
            const CellLook& look1 = look.rows[r].cells[k];
            const int from = std::min(column(x), columns - 1);
            x += look1.width;
            const int to = std::clamp(column(x), from + 1, columns);
            if (to - from > 1) table->mergeCells(r, from, 1, to - from);
            QTextTableCell cell = table->cellAt(r, from);
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            if (look1.shading >= 0) cf.setBackground(colorOf(look1.shading, Qt::white));
            const BorderLine& top = look1.edges[EdgeTop];
            const BorderLine& left = look1.edges[EdgeLeft];
            const BorderLine& bottom = look1.edges[EdgeBottom];
            const BorderLine& right = look1.edges[EdgeRight];
            cf.setTopBorder(lineWidth(top, zoom));
            cf.setTopBorderStyle(lineStyle(top));
            cf.setTopBorderBrush(colorOf(top.color, Qt::black));
            cf.setLeftBorder(lineWidth(left, zoom));
            cf.setLeftBorderStyle(lineStyle(left));
            cf.setLeftBorderBrush(colorOf(left.color, Qt::black));
            cf.setBottomBorder(lineWidth(bottom, zoom));
            cf.setBottomBorderStyle(lineStyle(bottom));
            cf.setBottomBorderBrush(colorOf(bottom.color, Qt::black));
            cf.setRightBorder(lineWidth(right, zoom));
            cf.setRightBorderStyle(lineStyle(right));
            cf.setRightBorderBrush(colorOf(right.color, Qt::black));
            cell.setFormat(cf);
            QTextCursor in = cell.firstCursorPosition();
            const Bounds cb = g.rows[r].cells[k];
            bool firstInCell = true;
            for (const Bounds& cp : u.within(wd::Paragraph, cb.first, cb.second - 1)) {
                writeParagraph(in, c, s, cp, zoom, showHidden, firstInCell, numberOf(cp.first));
                firstInCell = false;
            }
        }
    }
    cur.movePosition(QTextCursor::End);
}

// An inline shape as the window shows it, at its size: a picture as a
// grey-blue area with a frame and its file's name, an object shown as an
// icon as a page with a folded corner above its label, an object shown as
// content as a white frame with its class's name, a WordArt as its text.
QImage inlineShapeImage(const InlineShapeInfo& info, double zoom) {
    const double scale = zoom * 96.0 / 72.0;
    const QSize size(std::max(4, int(info.width * scale)), std::max(4, int(info.height * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QFont font(QStringLiteral("Calibri"));
    font.setPointSizeF(std::max(1.0, 9 * zoom));
    p.setFont(font);
    if (info.wordArt) {
        QFont art(info.effectFont);
        art.setPointSizeF(std::max(1.0, std::min(info.effectSize, info.height * 0.6) * zoom));
        art.setBold(true);
        p.setFont(art);
        p.setPen(QColor(31, 73, 125));
        p.drawText(whole, Qt::AlignCenter | Qt::TextWordWrap, info.effectText);
        p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        p.drawRect(whole);
    } else if (info.type == kInlineSmartArt) {
        drawSmartArt(p, whole, SmartArtData::fromJson(info.kindData.value(kSmartArtData).toObject()));
    } else if (info.classType.startsWith(QStringLiteral("MSGraph.Chart"), Qt::CaseInsensitive) && !info.displayAsIcon) {
        const QJsonObject data = info.kindData.value(kGraphData).toObject();
        drawChart(p, whole, data.isEmpty() ? ChartData::sample() : ChartData::fromJson(data));
    } else if (info.isObject() && info.displayAsIcon) {
        const double labelHeight = std::min(size.height() / 3.0, 16 * zoom);
        const QRectF page(size.width() * 0.3, 2, size.width() * 0.4, size.height() - labelHeight - 6);
        const double fold = page.width() / 3;
        QPolygonF sheet({page.topLeft(), QPointF(page.right() - fold, page.top()), QPointF(page.right(), page.top() + fold),
                         page.bottomRight(), page.bottomLeft()});
        p.setBrush(QColor(255, 255, 255));
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.drawPolygon(sheet);
        p.drawLine(QPointF(page.right() - fold, page.top()), QPointF(page.right() - fold, page.top() + fold));
        p.drawLine(QPointF(page.right() - fold, page.top() + fold), QPointF(page.right(), page.top() + fold));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, size.height() - labelHeight - 2, size.width(), labelHeight), Qt::AlignCenter, info.iconLabel);
    } else {
        const bool picture = !info.isObject() && info.type != kInlineChart && info.type != kInlineSmartArt;
        p.setBrush(picture ? QColor(170, 190, 215) : QColor(255, 255, 255));
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.drawRect(whole);
        const QString caption = !info.alternativeText.isEmpty() ? info.alternativeText
                                : info.isObject()              ? classDisplayName(info.classType)
                                : !info.file.isEmpty()         ? info.file.section(u'\\', -1)
                                : info.type == kInlineChart    ? QStringLiteral("Gráfico")
                                : info.type == kInlineSmartArt ? QStringLiteral("SmartArt")
                                                               : QStringLiteral("Imagen");
        p.setPen(Qt::black);
        p.drawText(whole.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
    return image;
}

// A floating shape as a box beside the text of its anchor's paragraph: to
// the right when aligned right, else to the left; a text box with its text,
// a picture as a grey-blue area (lighter or darker by its brightness) with
// its name.
void writeShape(QTextCursor& cur, const ShapeData& shape, double zoom) {
    QTextFrameFormat f;
    const double shownWidth = shape.width * zoom * 96.0 / 72.0, shownHeight = shape.height * zoom * 96.0 / 72.0;
    f.setWidth(shownWidth);
    f.setHeight(shownHeight);
    f.setPosition(int(shape.left) == kShapeRight ? QTextFrameFormat::FloatRight : QTextFrameFormat::FloatLeft);
    f.setBorder(shape.lineVisible ? 1 : 0);
    f.setBorderBrush(colorOf(shape.lineForeColor, Qt::black));
    f.setPadding(3);
    f.setMargin(4);
    if (shape.type == kPictureShape) {
        const int light = std::clamp(int(90 + 160 * shape.brightness), 0, 255);
        f.setBackground(QColor(light * 3 / 4, light * 5 / 6, light));
    } else if (shape.fillVisible) {
        f.setBackground(colorOf(shape.fillForeColor, Qt::white));
    }
    QTextFrame* box = cur.insertFrame(f);
    QTextCursor inside = box->firstCursorPosition();
    inside.insertText(shape.type == kTextBoxShape ? QString(shape.text).replace(QChar(13), QChar(0x2029)) : shape.name);
    cur = box->parentFrame()->lastCursorPosition();
}

void writeStory(QTextCursor& cur, const TextDocument& c, const Story& s, double zoom, bool showHidden, int& rules, bool& first,
                const std::vector<ShapeData>& shapes = {}, bool showTags = false) {
    const Units u = c.units(s);
    const auto paragraphs = u.within(wd::Paragraph, 0, s.length());
    const bool isMain = &s == c.main().get();
    const Markup markup = isMain ? markupOf(c, showTags) : Markup();
    const Markup* marks = isMain && !markup.empty() ? &markup : nullptr;
    std::map<int, QString> numbers;
    for (const auto& [at, text] : listStrings(c, s)) numbers[at] = text;
    auto numberOf = [&](int start) {
        const auto it = numbers.find(start);
        return it == numbers.end() ? QString() : it->second;
    };
    for (std::size_t k = 0; k < paragraphs.size();) {
        const Bounds p = paragraphs[k];
        const int ti = isMain ? c.tableAt(p.first) : -1;
        if (ti >= 0) {
            // The insertion point in a table stands at the table's start.
            noteInsertionPoint(s, Bounds{c.tables[ti].span->start, c.tables[ti].span->end}, cur.position(), cur.position(), !first);
            writeTable(cur, c, s, c.tables[ti], zoom, showHidden, first, numberOf);
            first = false;
            while (k < paragraphs.size() && paragraphs[k].first < c.tables[ti].span->end) ++k;
            continue;
        }
        if (isMain && c.isSectionBreak(s, p.first)) {
            // A section break: a double rule.
            cur.insertHtml(first ? QStringLiteral("<hr/><hr/>") : QStringLiteral("<br/><hr/><hr/>"));
            ++rules;
            first = false;
            ++k;
            continue;
        }
        if (isMain && columnsAt(c, p.first) > 1) {
            // The section's paragraphs up to its break (or a table) in its columns.
            const int section = c.sectionAt(p.first);
            std::vector<Bounds> run;
            while (k < paragraphs.size() && c.sectionAt(paragraphs[k].first) == section && c.tableAt(paragraphs[k].first) < 0 &&
                   !c.isSectionBreak(s, paragraphs[k].first))
                run.push_back(paragraphs[k++]);
            writeColumns(cur, c, s, run, columnsAt(c, p.first), zoom, showHidden, first, numberOf, marks);
            first = false;
            continue;
        }
        for (const ShapeData& shape : shapes)
            if (shape.anchor >= p.first && (shape.anchor < p.second || k + 1 == paragraphs.size())) writeShape(cur, shape, zoom);
        const int before = cur.position();
        const bool newBlock = !first;
        const ParagraphFrame frame = c.frames.at(std::uint32_t(c.paragraphAt(s, p.first).number(ParaBorders)));
        if (frame.empty()) {
            writeParagraph(cur, c, s, p, zoom, showHidden, first, numberOf(p.first), marks);
        } else {
            // A paragraph with borders or shading: a frame around it.
            QTextFrame* box = cur.insertFrame(frameFormat(frame, zoom));
            QTextCursor inside = box->firstCursorPosition();
            writeParagraph(inside, c, s, p, zoom, showHidden, true, numberOf(p.first), marks);
            cur = box->parentFrame()->lastCursorPosition();
        }
        noteInsertionPoint(s, p, before, cur.position(), newBlock);
        first = false;
        // A manual page break ends its paragraph's text with a rule.
        for (int i = p.first; i < p.second; ++i)
            if (s.at(i).unicode() == wd::kBreak && !c.isSectionBreak(s, i)) {
                cur.insertHtml(QStringLiteral("<hr/>"));
                ++rules;
            }
        ++k;
    }
}

}  // namespace

WordView::WordView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OpusApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(this);
    page_ = new QTextEdit(this);
    page_->setReadOnly(true);
    page_->setTextInteractionFlags(Qt::NoTextInteraction);
    page_->viewport()->installEventFilter(this);
    status_ = new QLabel(this);
    code_ = new QTextEdit(this);
    code_->setReadOnly(true);
    code_->setFontFamily(QStringLiteral("Courier New"));
    code_->hide();
    layout->addWidget(title_);
    layout->addWidget(page_, 1);
    layout->addWidget(code_);
    layout->addWidget(status_);
    for (QScrollBar* bar : {page_->horizontalScrollBar(), page_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { office::notifyContentMoved(this); });
}

void WordView::showState(Application& app) {
    // What the window shows moves (told once this state is drawn).
    office::notifyContentMoved(this);
    Document* d = app.activeDocument();
    setWindowTitle(d ? d->name + QStringLiteral(" - Microsoft Word") : QStringLiteral("Microsoft Word"));
    title_->setText(windowTitle());
    page_->clear();
    rules_ = 0;
    // The macro editor with the active document's module.
    code_->setVisible(app.visualBasicEditorShown);
    code_->setPlainText(app.visualBasicEditorShown && d
                            ? QStringLiteral("Microsoft Visual Basic - ThisDocument (Código)\n\n") + codeLines(*d).join(u'\n')
                            : QString());
    insertionAt_ = -1;
    if (!d) {
        status_->clear();
        return;
    }
    const TextDocument& c = d->content;
    const double zoom = (d->window ? d->window->view.zoom : 100) / 100.0;
    const bool showHidden = hiddenTextShown(*d);
    QTextCursor cur(page_->document());
    bool first = true;
    // The insertion point (the active end of the selection), in whichever
    // story the window shows it.
    InsertionPoint ip;
    if (d->window && d->window->selection) {
        const Selection& sel = *d->window->selection;
        ip.story = sel.target.story.get();
        ip.position = sel.active();
    }
    soughtInsertionPoint = &ip;
    // The first section's header above the text, its footer below, in grey.
    const auto& hf = c.sections.front().headerFooter;
    auto greyStory = [&](const StoryPtr& s) {
        if (!s || s->length() <= 1) return;
        writeStory(cur, c, *s, zoom * 0.9, showHidden, rules_, first);
        cur.insertHtml(QStringLiteral("<hr/>"));
    };
    greyStory(hf[0]);
    writeStory(cur, c, *c.main(), zoom, showHidden, rules_, first, shapesOf(*d), d->window && d->window->view.showXMLMarkup);
    // The footnotes below the text of the page, the endnotes at the end of
    // the document, each after a short rule, by their marks.
    for (const int kind : {int(wd::FootnotesStory), int(wd::EndnotesStory)}) {
        bool ruled = false;
        for (const NoteData* n : notesOf(c, kind)) {
            if (!ruled) {
                cur.insertBlock();
                cur.insertText(QStringLiteral("\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"));
                ruled = true;
            }
            QTextBlockFormat block;
            block.setTopMargin(2 * zoom);
            cur.insertBlock(block);
            QTextCharFormat mark;
            mark.setFontPointSize(9 * zoom);
            mark.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            cur.insertText(noteMarkText(c, *n), mark);
            QTextCharFormat body;
            body.setFontPointSize(9 * zoom);
            cur.insertText(QStringLiteral(" ") + n->text->text().left(n->text->length() - 1).replace(QChar(wd::kParagraphMark), QChar(0x2029)), body);
        }
    }
    const bool numbered = c.sections.front().pageNumbers;
    if ((hf[3] && hf[3]->length() > 1) || numbered) {
        cur.insertHtml(QStringLiteral("<hr/>"));
        if (hf[3]) writeStory(cur, c, *hf[3], zoom * 0.9, showHidden, rules_, first);
        // The footer of the last page shows that page's number.
        if (numbered) {
            const QString text = cur.block().text().trimmed().isEmpty() ? QString() : QStringLiteral(" ");
            cur.insertText(text + pageNumberText(c.layout().pageCount, int(c.sections.front().page.number(PageNumberStyle))));
        }
    }
    // The comments below the text, each after its reference, as balloons.
    int reference = 0;
    for (const CommentData& k : c.comments) {
        if (k.scope->dropped) continue;
        QTextBlockFormat balloon;
        balloon.setBackground(kCommentShade);
        balloon.setLeftMargin(24 * zoom);
        balloon.setTopMargin(4 * zoom);
        cur.insertBlock(balloon);
        QTextCharFormat label;
        label.setFontPointSize(9 * zoom);
        label.setForeground(kRevisionColour);
        label.setFontWeight(QFont::Bold);
        cur.insertText(QStringLiteral("Comentario [%1%2]: ").arg(k.initial).arg(++reference), label);
        QTextCharFormat body;
        body.setFontPointSize(9 * zoom);
        cur.insertText(k.text->text().left(k.text->length() - 1), body);
    }
    soughtInsertionPoint = nullptr;
    insertionAt_ = ip.at >= 0 ? ip.at : 0;
    scrolledPercent_ = d->window ? d->window->verticalPercentScrolled : 0;
    const QString pages = QStringLiteral("Página 1 de %1").arg(c.layout().pageCount);
    const bool preview = d->window && d->window->view.type == wd::PrintPreview;
    status_->setText(preview ? QStringLiteral("Vista preliminar - ") + pages : pages);
    // The page colour behind the text.
    const PageColour colour = pageColourOf(*d);
    QPalette palette = page_->palette();
    palette.setColor(QPalette::Base, colour.visible ? colorOf(colour.shownRgb(), Qt::white) : QColor(Qt::white));
    page_->setPalette(palette);
    placeScroll();
}

void WordView::placeScroll() {
    // The top of the first page, and the insertion point in view: the page
    // moves just enough to show it.
    if (insertionAt_ < 0 || !page_->isVisible()) return;
    QTextCursor at(page_->document());
    at.setPosition(std::clamp(insertionAt_, 0, std::max(0, page_->document()->characterCount() - 1)));
    page_->setTextCursor(at);
    page_->horizontalScrollBar()->setValue(0);
    QScrollBar* bar = page_->verticalScrollBar();
    if (scrolledPercent_ > 0) {
        // Scrolled through the object model: the text from there, wherever
        // the insertion point is (scrolling does not move it).
        page_->document()->documentLayout()->documentSize();
        bar->setValue(bar->minimum() + int(std::lround((bar->maximum() - bar->minimum()) * scrolledPercent_ / 100.0)));
        return;
    }
    bar->setValue(0);
    page_->ensureCursorVisible();
}

bool WordView::eventFilter(QObject* watched, QEvent* event) {
    // The page's size is known once it is laid out: place it again then
    // (and what the window shows moved).
    if (watched == page_->viewport() && event->type() == QEvent::Resize) {
        placeScroll();
        office::notifyContentMoved(this);
    }
    return QWidget::eventFilter(watched, event);
}

void WordView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeScroll();
}

QString WordView::codeShown() const { return code_->isHidden() ? QString() : code_->toPlainText(); }

QColor WordView::pageColour() const { return page_->palette().color(QPalette::Base); }

// ---- the screen ----------------------------------------------------------------------

WordScreen::WordScreen(Office& office) : ScreenOf(office) {}

WordScreen::~WordScreen() = default;

void WordScreen::place(QWidget* view, const QRect& where) {
    // The desktop places the outer window, frame included.
    view->resize(where.size());
    view->move(where.topLeft());
}

}  // namespace word
