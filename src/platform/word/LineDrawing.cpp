/*
 * Turns a laid-out story into placed, drawable pieces for the window, one line at a time, together
 * with helpers for colours, page-number text, review markup, text measurement and plain wrapping.
 * markupOf gathers the revision, comment and XML-tag marks into a Markup. StoryDrawing::collect
 * splits a LineBox into Runs: text in one format, tabs and inline images, plus runs that take no
 * layout room. StoryDrawing::draw measures those runs, places them across the line and down its
 * height, and emits them into PageLayers. Widths come from Layout::advanceAt wherever the layout
 * laid the characters, so that drawn text lines up with line moves and hit tests.
 */
#include "platform/word/LineDrawing.h"

#include "platform/word/Constants.h"
#include "platform/word/Fields.h"
#include "platform/word/FormFields.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/Lists.h"
#include "platform/word/Notes.h"
#include "platform/word/ShapeDrawing.h"
#include "platform/word/TabStops.h"
#include "platform/word/TextDocument.h"
#include "platform/word/Typeface.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace word {

// Foreground of inserted text and review marks; kCommentShade is the background of commented text
// and comment references.
const QColor kRevisionColour(0xB0, 0x00, 0x40);
const QColor kCommentShade(0xFA, 0xD4, 0xDC);

namespace {

// Colours used only in this file: XML tags and their shade, form-field shading and hyperlink text.
const QColor kTagColour(0x80, 0x00, 0x80);
const QColor kTagShade(0xF2, 0xE6, 0xF2);
const QColor kFormShade(217, 217, 217);
const QColor kLinkColour(0, 0, 255);


// The highlight colours by WdColorIndex.
QColor highlightOf(int index) {
    static const QColor colours[] = {QColor(),          QColor(0, 0, 0),     QColor(0, 0, 255),     QColor(0, 255, 255),
                                     QColor(0, 255, 0), QColor(255, 0, 255), QColor(255, 0, 0),     QColor(255, 255, 0),
                                     QColor(255, 255, 255), QColor(0, 0, 128), QColor(0, 128, 128), QColor(0, 128, 0),
                                     QColor(128, 0, 128), QColor(128, 0, 0), QColor(128, 128, 0),  QColor(128, 128, 128),
                                     QColor(192, 192, 192)};
    // Index 0 and anything out of range give an invalid QColor, which formatOf reads as no
    // highlight.
    return index > 0 && index < int(std::size(colours)) ? colours[index] : QColor();
}

// The face a format's text is measured and painted in: the layout's.
const Typeface& faceOf(const QTextCharFormat& f) {
    // With no family in the format, a fixed default family is used; bold counts from QFont::Bold
    // upward.
    return Typeface::of(f.fontFamilies().toStringList().value(0, QStringLiteral("Calibri")), f.fontWeight() >= QFont::Bold, f.fontItalic(),
                        f.fontCapitalization());
}

// The character format of a character of the document.
QTextCharFormat formatOf(const CharProps& f) {
    // Builds a QTextCharFormat from CharProps: the size is at least 1 point, and both strike kinds
    // map to one strike-out.
    QTextCharFormat cf;
    cf.setFontFamilies({f.text});
    cf.setFontPointSize(std::max(1.0, f.number(FontSize)));
    cf.setFontWeight(f.number(FontBold) != 0 ? QFont::Bold : QFont::Normal);
    cf.setFontItalic(f.number(FontItalic) != 0);
    cf.setFontUnderline(f.number(FontUnderline) != 0);
    cf.setFontStrikeOut(f.number(FontStrikeThrough) != 0 || f.number(FontDoubleStrikeThrough) != 0);
    cf.setFontCapitalization(f.number(FontAllCaps) != 0   ? QFont::AllUppercase
                             : f.number(FontSmallCaps) != 0 ? QFont::SmallCaps
                                                            : QFont::MixedCase);
    cf.setForeground(colourOf(f.number(FontColor), Qt::black));
    if (f.number(FontSpacing) != 0) {
        cf.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        cf.setFontLetterSpacing(f.number(FontSpacing));
    }
    // Scaling becomes font stretch only when it is positive and not 100; measure reads the stretch
    // back as scaleX.
    if (f.number(FontScaling) != 100 && f.number(FontScaling) > 0) cf.setFontStretch(int(std::lround(f.number(FontScaling))));
    if (f.number(FontSuperscript) != 0) cf.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    // Set after superscript, so subscript wins when both are on.
    if (f.number(FontSubscript) != 0) cf.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const QColor highlight = highlightOf(int(f.number(FontHighlight)));
    // A highlight is set as background only for a valid colour, so draw adds a fill only then.
    if (highlight.isValid()) cf.setBackground(highlight);
    return cf;
}

// Characters that end a piece and are never drawn: paragraph and cell marks, breaks and the
// reference mark.
bool isMark(char16_t ch) {
    return ch == wd::kParagraphMark || ch == wd::kCellMark || ch == wd::kBreak || ch == wd::kColumnBreak || ch == wd::kLineBreak ||
           ch == wd::kReferenceMark;
}

}  // namespace

// Reads a packed value with red in the low byte, then green, then blue; 0x0000FF gives (255, 0,
// 0). Negative values mean automatic.
QColor colourOf(double bgr, const QColor& automatic) {
    const int v = int(bgr);
    if (v < 0) return automatic;
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Formats page number n in the given style. Style 1 or 2 gives upper- or lower-case Roman, 3 or 4
// gives letters, 57 gives "- n -", and any other style gives digits.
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
    // Letters repeat once per round of 26: n = 28 gives (27 / 26 + 1) = 2 copies of 'A' + 1, that
    // is "BB".
    case 3: return QString((n - 1) / 26 + 1, QChar(u'A' + (n - 1) % 26));
    case 4: return QString((n - 1) / 26 + 1, QChar(u'a' + (n - 1) % 26));
    case 57: return QStringLiteral("- %1 -").arg(n);
    default: return QString::number(n);
    }
}

// ---- the review marks --------------------------------------------------------------------

namespace {

// With XML markup shown, each element's tags around its text: the closing
// tags that end at a position before the opening ones that start there,
// inner elements closing first and opening last.
void addXmlTags(const TextDocument& c, Markup& m) {
    // Only XML nodes of the main story whose span has not been dropped get tags.
    std::vector<const XmlNodeData*> nodes;
    for (const XmlNodeData& x : c.xmlNodes)
        if (x.story == c.main() && !x.span->dropped) nodes.push_back(&x);
    // Sorted by start, and by the later end first at one start, so an outer element comes before
    // the inner ones it contains.
    std::stable_sort(nodes.begin(), nodes.end(), [](const XmlNodeData* x, const XmlNodeData* y) {
        return x->span->start != y->span->start ? x->span->start < y->span->start : x->span->end > y->span->end;
    });
    std::map<int, QString> opening, closing;
    // Opening tags build up outer first; e.g. outer [0,10) and inner [0,5) give "<outer><inner>"
    // at 0.
    for (const XmlNodeData* x : nodes) opening[x->span->start] += QStringLiteral("<%1>").arg(x->baseName);
    // Walking backwards puts inner elements first among the closing tags that share an end.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) closing[(*it)->span->end] += QStringLiteral("</%1>").arg((*it)->baseName);
    // Closing tags go in before opening tags at a position, so a boundary reads "</a><b>".
    for (const auto& [at, tags] : closing) m.tagsAt[at] += tags;
    for (const auto& [at, tags] : opening) m.tagsAt[at] += tags;
}

}  // namespace

// Gathers the review marks that collect and draw read: inserted spans, deleted text, comment
// references and, when asked, XML tags.
Markup markupOf(const TextDocument& c, bool showTags) {
    Markup m;
    if (showTags) addXmlTags(c, m);
    for (const RevisionData& r : c.revisions) {
        // Type 1 revisions are insertions. Other revisions add their removed text at the start of
        // the span, less its last character.
        if (r.type == 1) m.inserted.emplace_back(r.span->start, r.span->end);
        else if (r.removed) m.deletedAt[r.span->start] += r.removed->text().left(r.removed->length() - 1);
    }
    // Comments are numbered from 1 in list order, and dropped ones take no number, so the numbers
    // stay consecutive; a reference reads "[" + initial + number + "]" at the comment's end.
    int n = 0;
    for (const CommentData& k : c.comments) {
        if (k.scope->dropped) continue;
        m.commented.emplace_back(k.scope->start, k.scope->end);
        m.referenceAt[k.scope->end] += QStringLiteral("[%1%2]").arg(k.initial).arg(++n);
    }
    return m;
}

// ---- measuring -----------------------------------------------------------------------------

MeasuredText measure(const QString& text, const QTextCharFormat& format) {
    // Measures text as the layout does: the face's advance per point size, times size and scaling,
    // plus spacing per character.
    const Typeface& face = faceOf(format);
    MeasuredText m;
    m.font = face.font();
    m.font.setUnderline(format.fontUnderline());
    m.font.setStrikeOut(format.fontStrikeOut());
    // A size that is zero or unset counts as 11 points; superscript and subscript then shrink it,
    // e.g. 12 points to 7.8.
    m.size = format.fontPointSize() > 0 ? format.fontPointSize() : 11;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript || format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        m.size *= Layout::kRaisedSize;
    // The face's font works at kReferencePixels, so this factor turns its metrics into points at
    // the run's size.
    const double scale = m.size / kReferencePixels;
    // In the layout's face, scaled across as the font's scaling says; its
    // spacing is added to every character as the layout adds it.
    m.scaleX = format.fontStretch() > 0 ? format.fontStretch() / 100.0 : 1.0;
    double spacing = 0;
    if (format.fontLetterSpacingType() == QFont::AbsoluteSpacing && format.fontLetterSpacing() != 0 && m.scaleX > 0) {
        spacing = format.fontLetterSpacing();
        // The font's spacing is given in reference units, divided back by scale and scaleX, so
        // that painting at that scale adds `spacing` points per character.
        m.font.setLetterSpacing(QFont::AbsoluteSpacing, spacing / (scale * m.scaleX));
    }
    // Spacing counts once for every character, the last one included, matching the layout's width.
    m.width = face.advance(text) * m.size * m.scaleX + spacing * double(text.size());
    const QFontMetricsF metrics(m.font);
    // Ascent and descent come from the reference font's metrics, scaled to the run's size.
    m.ascent = metrics.ascent() * scale;
    m.descent = metrics.descent() * scale;
    return m;
}

// Measures text once and keeps every measured value with its baseline, ready to paint.
DrawnText drawnText(const QString& text, const QTextCharFormat& format, QPointF baseline) {
    const MeasuredText m = measure(text, format);
    DrawnText t;
    t.text = text;
    t.format = format;
    t.font = m.font;
    t.size = m.size;
    t.baseline = baseline;
    t.width = m.width;
    t.scaleX = m.scaleX;
    t.ascent = m.ascent;
    t.descent = m.descent;
    return t;
}

// Breaks text into lines no wider than width: each paragraph mark starts a new line, and words
// split at single spaces are added while the measured line still fits.
QStringList wrapText(const QString& text, const QTextCharFormat& format, double width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QChar(wd::kParagraphMark))) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            // The first word of a line is always taken, so a word wider than the line stands alone
            // and is not broken.
            if (!line.isEmpty() && measure(longer, format).width > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        // Each paragraph gives at least one line, an empty one when it is empty.
        lines << line;
    }
    return lines;
}

// ---- a story's lines ----------------------------------------------------------------------

// A piece of a line before it is placed: a text in one format, an inline
// shape, or a tab.
struct StoryDrawing::Run {
    // Text runs hold characters or markup text, Image runs an inline shape, and Tab runs stretch
    // to a stop.
    enum Kind { Text, Image, Tab } kind = Text;
    QString text;
    QTextCharFormat format;
    // from == to marks a run that shows no story characters: a list number, note or review mark,
    // or a suffix.
    int from = 0, to = 0;  // the story positions it shows
    // Set only when justifying; each such run is a gap that draw widens.
    bool endsWithBlank = false;
    // Laid runs take their width from Layout::advanceAt; other runs take the measured width.
    bool laid = false;     // the story's own characters, as wide as the layout laid them
    // A value of -1 means the tab ends where the layout put it; list-number tabs carry the text's
    // left edge here.
    double fixedTab = -1;  // a tab that reaches this place of the line (after a list's number)
    // Measured.
    MeasuredText measured;
    double width = 0;
    // Positive for superscript, negative for subscript; draw subtracts it from the baseline.
    double raise = 0;        // how far its baseline is raised
    // kLineFactor times the format's size, which for raised text is the unreduced size.
    double lineHeight = 0;   // the layout's height of its font's line
    double lineAscent = 0;   // of that, above the baseline
    QImage image;
    double imageHeight = 0;
    // Placed.
    double x = 0;
    // Only tabs that reach a laid stop get a leader from the layout; list-number tabs keep spaces.
    int leader = LeaderSpaces;
};

// Collects what changes how text is drawn. It records hyperlink and form-field spans of this
// story, page and page-count fields of stories other than the main text, and the list numbers
// keyed by paragraph start.
StoryDrawing::StoryDrawing(const TextDocument& c, const Story& s, const DrawingOptions& options, const Markup* markup)
    : c_(c), story_(s), options_(options), markup_(markup), layout_(c.layoutOf(s)), units_(c.units(s)) {
    for (const FieldData& f : c.fields) {
        if (f.story.get() != &s || f.span->dropped) continue;
        const Bounds b{f.span->start, f.span->end};
        if (isHyperlink(f)) links_.push_back(b);
        if (isFormField(f)) forms_.push_back(b);
        const int type = fieldTypeOfCode(f.code);
        // The main text keeps its field results; headers and the like draw the current page's
        // number or count in place of the result.
        if (s.type != wd::MainTextStory && (type == wd::FieldPage || type == wd::FieldNumPages)) pageFields_.emplace_back(b, type);
    }
    for (const auto& [at, text] : listStrings(c, s)) numbers_[at] = text;
}

StoryDrawing::~StoryDrawing() = default;

// Must be called before drawing lines holding page fields, since collect reads these values.
void StoryDrawing::setPage(int page, int pages, int numberStyle) {
    page_ = page;
    pages_ = pages;
    numberStyle_ = numberStyle;
}

const QTextCharFormat& StoryDrawing::formatFor(const CharProps& props) const {
    // The pieces of a story in one format share one: a long document's
    // thousands of pieces hold a few formats between them.
    QByteArray key = props.key();
    auto it = formats_.find(key);
    // Formats are built once per distinct key and reused for each later piece with that key.
    if (it == formats_.end()) it = formats_.emplace(std::move(key), formatOf(props)).first;
    return it->second;
}

// Splits one line into runs. A new text run starts where the character format, link, form or
// markup state changes, at each note reference, after a skipped character and, when justifying,
// after each blank.
void StoryDrawing::collect(const LineBox& line, const Extras& extras, bool justify, std::vector<Run>& runs) const {
    const Story& s = story_;
    const Bounds paragraph = units_.paragraph(line.start);
    auto inAny = [](const std::vector<Bounds>& spans, int k) { return Markup::within(spans, k); };
    // Cleared by each run that must not take on later characters, so the next character starts a
    // new run.
    bool open = false;  // the last run takes the next character when it has its format
    auto markText = [&](const QString& text, int at, bool deleted, bool tag) {
        // The position is kept inside the paragraph, so a mark at its end takes the paragraph
        // mark's font.
        QTextCharFormat f = formatFor(c_.fontAt(s, std::min(at, paragraph.second - 1)));
        f.setFontWeight(QFont::Normal);
        f.setFontUnderline(false);
        f.setFontLetterSpacing(0);
        f.setFontStretch(100);
        // Tags and comment references are drawn at 80% size; deleted text keeps its size but is
        // struck through.
        if (!deleted) f.setFontPointSize(f.fontPointSize() * 0.8);
        f.setForeground(tag ? kTagColour : kRevisionColour);
        f.setBackground(tag ? kTagShade : deleted ? QBrush() : QBrush(kCommentShade));
        f.setFontStrikeOut(deleted);
        Run r;
        // Paragraph marks inside deleted text are shown as a pilcrow (U+00B6).
        r.text = QString(text).replace(QChar(wd::kParagraphMark), QChar(0x00B6));
        r.format = f;
        // Markup runs cover no story positions, so the layout gave them no width and they push
        // what follows them along.
        r.from = r.to = at;
        runs.push_back(r);
        open = false;
    };
    auto markupBefore = [&](int k) {
        if (!markup_) return;
        // At one position the order is deleted text, then the comment reference, then the tags.
        if (auto it = markup_->deletedAt.find(k); it != markup_->deletedAt.end()) markText(it->second, k, true, false);
        // A reference at a paragraph's start is drawn at the end of the one before.
        if (auto it = markup_->referenceAt.find(k); it != markup_->referenceAt.end() && k > paragraph.first) markText(it->second, k, false, false);
        if (auto it = markup_->tagsAt.find(k); it != markup_->tagsAt.end()) markText(it->second, k, false, true);
    };
    // A format key: what makes a character start a new piece.
    auto keyOf = [&](int k) {
        // Two characters with an equal key can share a run.
        return std::tuple(s.charFormat(k), inAny(links_, k), inAny(forms_, k), markup_ ? markup_->state(k) : 0);
    };
    if (!extras.prefix.isEmpty()) {
        // A note's mark, raised, before its text.
        Run mark;
        // The note mark and its following blank take the font at the line's start and cover no
        // positions.
        mark.format = formatFor(c_.fontAt(s, line.start));
        mark.format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        mark.text = extras.prefix;
        mark.from = mark.to = line.start;
        runs.push_back(mark);
        Run blank;
        blank.format = formatFor(c_.fontAt(s, line.start));
        blank.text = QStringLiteral(" ");
        blank.from = blank.to = line.start;
        runs.push_back(blank);
    }
    if (line.start == paragraph.first) {
        // Only a paragraph's first line carries its list number, and an empty number string adds
        // nothing.
        if (const auto it = numbers_.find(paragraph.first); it != numbers_.end() && !it->second.isEmpty()) {
            // A list's number stands in the hanging indent; its text starts after a tab.
            Run number;
            // The number takes the paragraph mark's font, without underline.
            number.format = formatFor(c_.fontAt(s, paragraph.second - 1));
            number.format.setFontUnderline(false);
            number.text = it->second;
            number.from = number.to = line.start;
            runs.push_back(number);
            Run tab;
            tab.kind = Run::Tab;
            // The tab after the number ends at the line's left edge, where the laid text starts.
            tab.fixedTab = line.left;
            tab.from = tab.to = line.start;
            runs.push_back(tab);
        }
    }
    // The line's characters share their paragraph's style: their fonts by direct format.
    std::map<std::uint32_t, CharProps> fonts;
    // Fonts are looked up once per character format within the line.
    auto fontAt = [&](int k) -> const CharProps& {
        auto it = fonts.find(s.charFormat(k));
        if (it == fonts.end()) it = fonts.emplace(s.charFormat(k), c_.fontAt(s, k)).first;
        return it->second;
    };
    std::tuple<std::uint32_t, bool, bool, int> currentKey;
    // Markup at a position goes in before that position's character; markup at line.end is only
    // reached for a reference at the paragraph's end.
    for (int k = line.start; k < line.end; ++k) {
        markupBefore(k);
        const char16_t ch = s.at(k).unicode();
        // A reference at the next paragraph's start goes at this one's end.
        if (markup_ && ch == wd::kParagraphMark && k + 1 == paragraph.second)
            if (auto it = markup_->referenceAt.find(k + 1); it != markup_->referenceAt.end()) markText(it->second, k + 1, false, false);
        // Marks and breaks are never drawn and end the current run.
        if (isMark(ch)) {
            open = false;
            continue;
        }
        const CharProps& font = fontAt(k);
        // Hidden text is dropped unless the options show it.
        if (font.number(FontHidden) != 0 && !options_.showHidden) {
            open = false;
            continue;
        }
        const auto field = std::find_if(pageFields_.begin(), pageFields_.end(), [k](const auto& f) { return f.first.first <= k && k < f.first.second; });
        if (field != pageFields_.end()) {
            // A page's own number or count, once for the whole result.
            if (k == std::max(field->first.first, line.start)) {
                Run r;
                r.format = formatFor(font);
                r.text = field->second == wd::FieldPage ? pageNumberText(page_, numberStyle_) : QString::number(pages_);
                r.from = k;
                // The run covers the field's characters up to the line's end and is not laid, so
                // its text takes its own measured width.
                r.to = std::min(field->first.second, line.end);
                runs.push_back(r);
            }
            open = false;
            continue;
        }
        // Each tab is its own run, whose width draw finds from the layout.
        if (ch == wd::kTab) {
            Run tab;
            tab.kind = Run::Tab;
            tab.from = k;
            tab.to = k + 1;
            runs.push_back(tab);
            open = false;
            continue;
        }
        // An inline shape is an Image run with its size and an image rendered at the options'
        // scale.
        if (ch == wd::kInlineShape) {
            const InlineShapeInfo info = inlineShapeInfo(c_, s, k);
            Run r;
            r.kind = Run::Image;
            r.from = k;
            r.to = k + 1;
            r.width = info.width;
            r.imageHeight = info.height;
            r.image = inlineShapeImage(info, options_.scale);
            runs.push_back(r);
            open = false;
            continue;
        }
        // Only the main story draws note references as note marks.
        const NoteData* note = ch == wd::kNoteReference && s.type == wd::MainTextStory ? noteAt(c_, k) : nullptr;
        const auto key = keyOf(k);
        // A note reference always starts a run of its own and leaves open false, so the next
        // character starts another.
        if (!open || note || key != currentKey) {
            Run r;
            r.format = formatFor(font);
            if (inAny(links_, k)) {
                r.format.setForeground(kLinkColour);
                r.format.setFontUnderline(true);
            }
            if (inAny(forms_, k)) r.format.setBackground(kFormShade);
            if (markup_ && Markup::within(markup_->inserted, k)) {
                r.format.setFontUnderline(true);
                r.format.setForeground(kRevisionColour);
            }
            if (markup_ && Markup::within(markup_->commented, k)) r.format.setBackground(kCommentShade);
            if (note) r.format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            // Hidden text shown takes no room in the layout.
            r.laid = !note && font.number(FontHidden) == 0;
            r.from = r.to = k;
            runs.push_back(r);
            currentKey = key;
            // A note's mark text is not laid, so it is measured.
            open = !note;
        }
        Run& r = runs.back();
        r.text += note ? noteMarkText(c_, *note) : QString(QChar(ch));
        r.to = k + 1;
        // A blank closes its run, so each word with its blanks is one gap for justification.
        if (justify && Units::isBlank(QChar(ch))) {
            r.endsWithBlank = true;
            open = false;
        }
    }
    if (!extras.suffix.isEmpty()) {
        Run r;
        // The suffix takes the font of the line's last character and stands after the line's end.
        r.format = formatFor(c_.fontAt(s, std::max(line.start, line.end - 1)));
        r.text = extras.suffix;
        r.from = r.to = line.end;
        runs.push_back(r);
    }
}

// Draws one line. It collects runs, measures them, places them across with tabs, alignment or
// squeezing, sets the baseline in the line's height, and emits text, fills, images and leader
// rules into out. The ShownLine it returns maps each piece to story positions.
ShownLine StoryDrawing::draw(const LineBox& line, double originX, double right, double top, PageLayers& out, const Extras& extras) {
    const Story& s = story_;
    const Bounds paragraph = units_.paragraph(line.start);
    const ParaProps pf = c_.paragraphAt(s, line.start);
    // The line after the paragraph mark's position counts as the last, which governs justification
    // and the space after.
    const bool first = line.start == paragraph.first, last = line.end >= paragraph.second;
    const int alignment = int(pf.number(ParaAlignment));
    const bool endsWithBreak = line.end > line.start && s.at(line.end - 1).unicode() == wd::kLineBreak;
    // The last line of a paragraph and a line ended by chr(11) are not justified.
    const bool justify = alignment == wd::AlignJustify && !last && !endsWithBreak;
    std::vector<Run> runs;
    collect(line, extras, justify, runs);
    // The story's characters are as wide as the layout laid them.
    const Layout& layout = *layout_;
    auto laidWidth = [&](int from, int to) {
        double w = 0;
        // Sums the layout's advances over [from, to); an empty range gives 0.
        for (int k = from; k < to; ++k) w += layout.advanceAt(k);
        return w;
    };

    // Measures every piece, and the line's height as the layout counts it.
    double natural = 0, ascentMax = 0;
    for (Run& r : runs) {
        // Tabs get their width only once placed.
        if (r.kind == Run::Tab) continue;
        if (r.kind == Run::Image) {
            natural = std::max(natural, r.imageHeight);
            ascentMax = std::max(ascentMax, r.imageHeight);
            continue;
        }
        r.measured = measure(r.text, r.format);
        // Laid runs keep the layout's width even where the drawing font measures differently.
        r.width = r.laid ? laidWidth(r.from, r.to) : r.measured.width;
        const double size = r.format.fontPointSize();
        const double textHeight = r.measured.ascent + r.measured.descent;
        r.lineHeight = Layout::kLineFactor * size;
        // The layout's ascent share of the line height, shrunk for raised text. E.g. size 10,
        // ascent 8, descent 2 gives lineHeight 12 and lineAscent 9.6.
        r.lineAscent = textHeight > 0 ? r.lineHeight * r.measured.ascent / textHeight * r.measured.size / size : 0;
        // Superscript rises a third of the size and subscript drops 12%; only a rise adds to the
        // line's ascent.
        if (r.format.verticalAlignment() == QTextCharFormat::AlignSuperScript) r.raise = size * 0.33;
        if (r.format.verticalAlignment() == QTextCharFormat::AlignSubScript) r.raise = -size * 0.12;
        natural = std::max(natural, r.lineHeight);
        ascentMax = std::max(ascentMax, r.lineAscent + std::max(0.0, r.raise));
    }
    // A line with nothing measured, such as a bare paragraph mark, takes its height from the font
    // at its start.
    if (natural == 0) {
        const double size = c_.fontAt(s, line.start).number(FontSize);
        natural = Layout::kLineFactor * size;
        // The baseline then falls at 78% of that height.
        ascentMax = natural * 0.78;
    }

    // Across: each piece after the one before. A tab ends where the layout
    // found its stop (after a list's number, where the text starts); what the
    // layout does not lay (a list's number, review marks, a page's number
    // in place of its field) moves what follows it on.
    const bool numbered = !runs.empty() && runs.front().kind == Run::Text && runs.size() > 1 && runs[1].fixedTab >= 0;
    // A numbered line starts at the hanging indent: with left 36 and first-line indent -18 the
    // number starts at 18 and its tab runs to 36.
    const double start = numbered ? line.left + std::min(0.0, pf.number(ParaFirstLineIndent)) : line.left;
    double x = start;
    bool numberRun = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Run& r = runs[i];
        r.x = x;
        if (r.kind == Run::Tab) {
            // A list tab leaves at least 2 points after an overrunning number. Other tabs end at
            // line.left plus the laid widths up to and including the tab, and are 0 wide when the
            // line is already past that.
            const double to = r.fixedTab >= 0 ? std::max(r.fixedTab, x + (numberRun ? 2.0 : 0.0)) : line.left + laidWidth(line.start, r.to);
            r.width = std::max(0.0, to - x);
            if (r.fixedTab < 0) r.leader = layout.tabLeaderAt(r.from);
        }
        // An unlaid text run (from == to) before a list tab gets the 2-point minimum gap.
        numberRun = r.kind == Run::Text && r.from == r.to;
        x += r.width;
    }
    // The blanks that end a line take no room: they hang past its end.
    for (auto r = runs.rbegin(); r != runs.rend() && r->kind == Run::Text; ++r) {
        // Runs made only of blanks get width 0, and the walk stops at the first run with visible
        // text or at a tab or image.
        QString core = r->text;
        while (!core.isEmpty() && Units::isBlank(core.back())) core.chop(1);
        if (core.size() < r->text.size()) {
            if (core.isEmpty()) r->width = 0;
            else r->width = r->laid ? laidWidth(r->from, r->from + int(core.size())) : measure(core, r->format).width;
        }
        if (!core.isEmpty()) break;
    }
    double used = start;
    for (const Run& r : runs) used = std::max(used, r.x + r.width);
    // The room ends at the right edge less the paragraph's right indent, measured from originX
    // like the runs' places.
    const double room = right - pf.number(ParaRightIndent) - originX;
    const double width = used - start, available = room - start;
    double squeeze = 1, shift = 0;
    // Only a line over its room by more than 0.01 points is squeezed, and then it is not aligned.
    if (width > available + 0.01 && width > 0) {
        squeeze = std::max(0.0, available) / width;
    } else if (alignment == wd::AlignCenter) {
        // Centred lines shift by half the room left and right-aligned lines by all of it.
        shift = (available - width) / 2;
    } else if (alignment == wd::AlignRight) {
        shift = available - width;
    } else if (justify) {
        // The room left is shared among the blanks after the last tab.
        std::size_t after = 0;
        // Gaps are only counted after the last tab, so tabbed columns keep their places.
        for (std::size_t i = 0; i < runs.size(); ++i)
            if (runs[i].kind == Run::Tab) after = i + 1;
        std::vector<std::size_t> gaps;
        for (std::size_t i = after; i < runs.size(); ++i)
            if (runs[i].endsWithBlank && runs[i].x + runs[i].width < used - 0.01) gaps.push_back(i);
        if (!gaps.empty()) {
            // With 6 points left and 3 gaps, each gap widens by 2.
            const double extra = (available - width) / double(gaps.size());
            double moved = 0;
            std::size_t g = 0;
            for (std::size_t i = after; i < runs.size(); ++i) {
                // Each run moves by the extra of the gaps before it; a gap run itself moves only
                // by the earlier ones.
                runs[i].x += moved;
                if (g < gaps.size() && gaps[g] == i) {
                    moved += extra;
                    ++g;
                }
            }
        }
    }

    // Down: the line's text at the bottom of its height after the space
    // before, as the layout counts it.
    const double before = first ? Layout::spaceBefore(pf) : 0, after = last ? Layout::spaceAfter(pf) : 0;
    // The space before and after is shown only on a paragraph's first and last lines.
    const double band = line.height - before - after;
    // The text sits at the bottom of the band. E.g. height 20, after 6, natural 12 and ascent 9.6
    // give a baseline at top + 2 + 9.6.
    const double baseline = top + before + (band - natural) + ascentMax;

    ShownLine shown;
    shown.story = &s;
    shown.start = line.start;
    shown.end = line.end;
    // The rect spans the available width from the line's start, whatever the alignment.
    shown.rect = QRectF(originX + start, top, std::max(0.0, available), line.height);
    // Maps a line place to the page: originX plus the start and the alignment shift, with the
    // distance from the start scaled by squeeze.
    auto placed = [&](double at) { return originX + start + shift + (at - start) * squeeze; };
    for (const Run& r : runs) {
        PlacedPiece piece;
        piece.from = r.from;
        piece.to = r.to;
        piece.x = placed(r.x);
        piece.width = r.width * squeeze;
        // textAt and textLength locate each piece inside shown.text, where a tab is one "\t" and
        // an image one object-replacement character.
        piece.textAt = int(shown.text.size());
        if (r.kind == Run::Tab) {
            shown.text += QChar(u'\t');
            // Leaders are drawn only under tabs wider than 4 points.
            if (r.leader != LeaderSpaces && piece.width > 4) {
                static const Qt::PenStyle styles[] = {Qt::NoPen, Qt::DotLine, Qt::DashLine, Qt::SolidLine, Qt::SolidLine, Qt::DotLine};
                DrawnRule rule;
                // The rule lies 1 point above the baseline and 1 point inside each end of the tab.
                rule.line = QLineF(piece.x + 1, baseline - 1, piece.x + piece.width - 1, baseline - 1);
                rule.colour = Qt::black;
                rule.width = r.leader == LeaderHeavy ? 1.0 : 0.6;
                // The leader value is clamped to 0..5 before it indexes the pen styles; the heavy
                // leader alone gets a 1-point pen.
                rule.style = styles[std::clamp(r.leader, 0, 5)];
                out.text.emplace_back(rule);
            }
        } else if (r.kind == Run::Image) {
            shown.text += QChar(QChar::ObjectReplacementCharacter);
            DrawnImage image;
            // An image stands on the baseline, as high as its shape.
            image.rect = QRectF(piece.x, baseline - r.imageHeight, piece.width, r.imageHeight);
            image.image = r.image;
            out.text.emplace_back(image);
        } else {
            shown.text += r.text;
            DrawnText t;
            t.text = r.text;
            t.format = r.format;
            t.font = r.measured.font;
            t.size = r.measured.size;
            // Subtracting the raise lifts superscript and lowers subscript.
            t.baseline = QPointF(piece.x, baseline - r.raise);
            t.width = piece.width;
            // Squeezing narrows the glyphs as well as the places.
            t.scaleX = r.measured.scaleX * squeeze;
            t.ascent = r.measured.ascent;
            t.descent = r.measured.descent;
            // The background fill goes in the back layer, so text in the text layer paints over
            // it.
            if (r.format.background().style() != Qt::NoBrush) out.back.emplace_back(DrawnFill{t.box(), r.format.background().color()});
            // item is the index the text takes in out.text; tab and image pieces keep the default.
            piece.item = int(out.text.size());
            out.text.emplace_back(t);
        }
        piece.textLength = int(shown.text.size()) - piece.textAt;
        shown.pieces.push_back(piece);
    }
    return shown;
}

}  // namespace word
