/*
 * Reads and writes paragraph properties through ParagraphTarget, which aims either at the
 * paragraphs a range touches or at a named style, and builds the member tables of ParagraphFormat,
 * Paragraph and Paragraphs. All three tables get the same property members from addFormatMembers,
 * and each of those members forwards to the target's get or put for one field. Reading over
 * several paragraphs reports one value when they agree and marks the result mixed when they
 * differ. Writing turns the value into a ParaProps change and either stores it in the style
 * definition or applies it to the range's paragraphs. Paragraph adds navigation (Next, Previous)
 * and Indent, and Paragraphs adds Count and 1-based Item.
 */
#include "platform/word/Paragraphs.h"

#include "platform/word/Application.h"
#include "platform/word/Borders.h"
#include "platform/word/Constants.h"
#include "platform/word/Font.h"
#include "platform/word/Selection.h"
#include "platform/word/Styles.h"
#include "platform/word/TabStops.h"

namespace word {

using automation::MemberTable;

namespace {

// The line spacing in points that a rule stands for.
double spacingOf(const ParaProps& p) {
    // The single, 1.5 and double rules read as fixed 12, 18 and 24 points; every other rule reads
    // the stored spacing as it is.
    switch (int(p.number(ParaLineSpacingRule))) {
    case wd::LineSpaceSingle: return 12;
    case wd::LineSpace1pt5: return 18;
    case wd::LineSpaceDouble: return 24;
    default: return p.number(ParaLineSpacing);
    }
}

// Only ParaLineSpacing is worked out from the rule; every other field is read straight from the
// properties.
double readField(const ParaProps& p, int field) {
    return field == ParaLineSpacing ? spacingOf(p) : p.number(field);
}

}  // namespace

Variant ParagraphTarget::get(int field) const {
    const PropSpec& spec = paraSpecs()[field];
    const TextDocument& c = span.content();
    // A style target has no paragraphs to compare, so its one definition gives the value and the
    // result is never mixed.
    if (!style.isEmpty()) {
        const ParaProps p = c.styleParagraph(style);
        return propertyValue(spec, readField(p, field), p.text, false);
    }
    const Units u = c.units(*span.story);
    bool first = true, mixed = false;
    double value = 0;
    QString text;
    // Walks each paragraph touching the span; the first sets the value and text, and the first
    // paragraph that differs stops the walk as mixed. Text properties compare their text, and all
    // others compare their number.
    for (const Bounds& b : u.within(wd::Paragraph, span.start(), span.end())) {
        const ParaProps p = c.paragraphAt(*span.story, b.first);
        const double v = readField(p, field);
        if (first) {
            value = v;
            text = p.text;
            first = false;
        } else if (spec.kind == PropKind::Text ? p.text != text : v != value) {
            mixed = true;
            break;
        }
    }
    return propertyValue(spec, value, text, mixed);
}

void ParagraphTarget::put(int field, const Variant& v) {
    const PropSpec& spec = paraSpecs()[field];
    Document& d = span.document();
    QString text;
    const double number = propertyNumber(spec, v, &text);
    ParaProps change;
    if (field == ParaLineSpacingRule) {
        const int rule = int(number);
        // The rule must lie in 0..5; the three fixed rules also store their spacing (0 to 12, 1 to
        // 18, 2 to 24) so that a later read of ParaLineSpacing agrees.
        if (rule < 0 || rule > 5) outOfRange();
        change.put(ParaLineSpacingRule, rule);
        if (rule <= wd::LineSpaceDouble) change.put(ParaLineSpacing, rule == 0 ? 12 : rule == 1 ? 18 : 24);
    } else if (field == ParaLineSpacing) {
        // A spacing given in points makes a single, 1.5 or double rule a multiple.
        const double current = vb::toDouble(get(ParaLineSpacingRule));
        // Points must lie between 0.7 and 1584. When the current rule is one of the fixed three,
        // or is undefined because the paragraphs differ, it becomes multiple so that the new
        // spacing is kept.
        if (number < 0.7 || number > 1584) outOfRange();
        change.put(ParaLineSpacing, number);
        if (current <= double(wd::LineSpaceDouble) || current == kUndefined) change.put(ParaLineSpacingRule, wd::LineSpaceMultiple);
    } else if (spec.kind == PropKind::Text) {
        change.putText(text);
    } else {
        change.put(field, number);
    }
    // For a style, only the fields the change sets are copied into the style's paragraph
    // properties, and touch marks the content changed. Field 0 is never copied.
    if (!style.isEmpty()) {
        StyleDef* st = d.content.style(style);
        if (!st) missingMember();
        for (int f = 1; f < kParaFieldCount; ++f)
            if (change.has(f)) st->para.put(f, change.number(f));
        d.content.touch();
    } else {
        // A range change needs an editable document and is applied across the span's start to end
        // in its story.
        d.checkEditable();
        d.content.applyParaProps(*span.story, span.start(), span.end(), change);
    }
}

namespace {

template <class T>
void addFormatMembers(MemberTable<T>& t) {
    const auto& specs = paraSpecs();
    // Field 0 gets no member because the loop starts at 1; each remaining field becomes a read and
    // write property named by its spec.
    for (int f = 1; f < kParaFieldCount; ++f) {
        // Tab stops are an object of their own; list membership is no member.
        if (specs[f].kind == PropKind::TabList || specs[f].kind == PropKind::Internal) continue;
        t.prop(QString::fromLatin1(specs[f].name), [f](T& x, const Args&) { return x.target.get(f); },
               [f](T& x, const Args&, const Variant& v) { x.target.put(f, v); });
    }
    t.prop(QStringLiteral("TabStops"), [](T& x, const Args&) { return makeTabStops(x.target); });
    t.prop(QStringLiteral("Style"),
           [](T& x, const Args&) {
               // A style's format returns the style itself, while a range's returns the style of
               // its paragraphs as text::style reports it.
               if (!x.target.style.isEmpty()) return makeStyle(x.target.span.doc, x.target.style);
               return text::style(x.target.span);
           },
           [](T& x, const Args&, const Variant& v) {
               // A style's format has no paragraphs to restyle, so setting Style on it raises
               // member not supported.
               if (!x.target.style.isEmpty()) vb::raise(vb::kMemberNotSupported);
               text::setStyle(x.target.span, v);
           });
    // The paragraphs' borders and shading (a style's are not kept).
    auto frames = [](T& x) {
        // Both Borders and Shading go through this, so either one raises on a style target before
        // any borders object is built.
        if (!x.target.style.isEmpty()) vb::raise(vb::kMemberNotSupported);
        return paragraphBorders(x.target.span);
    };
    t.method(QStringLiteral("Borders"), [frames](T& x, const Args& a) { return collectionOrItem(makeBorders(x.session(), frames(x)), a); });
    t.prop(QStringLiteral("Shading"), [frames](T& x, const Args&) { return makeShading(x.session(), frames(x)); });
    t.prop(QStringLiteral("Application"), [](T& x, const Args&) { return x.app().self(); });
}

ParagraphTarget spanTarget(const TextSpan& span, int a, int b) {
    ParagraphTarget t;
    t.span = span;
    // The new target copies the caller's span but gets its own tracked bounds a..b in the story,
    // so each paragraph object covers just its paragraph.
    t.span.span = span.story->track(a, b);
    return t;
}

}  // namespace

Variant makeParagraphs(const TextSpan& span) {
    span.document();
    return automation::make<Paragraphs>(span.doc->session(), spanTarget(span, span.start(), span.end()));
}

Variant makeParagraphFormat(const TextSpan& span) {
    return automation::make<ParagraphFormat>(span.doc->session(), spanTarget(span, span.start(), span.end()));
}

// The span holds only the document; get and put take their style branch because style is set.
Variant makeStyleParagraphFormat(const DocumentPtr& doc, const QString& style) {
    ParagraphTarget t;
    t.span.doc = doc;
    t.style = style;
    return automation::make<ParagraphFormat>(doc->session(), t);
}

std::vector<Bounds> Paragraphs::list() const {
    const TextSpan& s = target.span;
    return s.content().units(*s.story).within(wd::Paragraph, s.start(), s.end());
}

const MemberTable<ParagraphFormat>& ParagraphFormat::members() {
    static const MemberTable<ParagraphFormat> table = [] {
        MemberTable<ParagraphFormat> t(QStringLiteral("ParagraphFormat"));
        addFormatMembers(t);
        return t;
    }();
    return table;
}

const MemberTable<Paragraph>& Paragraph::members() {
    static const MemberTable<Paragraph> table = [] {
        MemberTable<Paragraph> t(QStringLiteral("Paragraph"));
        addFormatMembers(t);
        t.prop(QStringLiteral("Range"), [](Paragraph& p, const Args&) {
            const TextSpan& s = p.target.span;
            return makeRange(s.doc, s.story, s.start(), s.end());
        });
        t.prop(QStringLiteral("Format"), [](Paragraph& p, const Args&) { return makeParagraphFormat(p.target.span); });
        t.method(QStringLiteral("Next"), [](Paragraph& p, const Args& a) {
            const TextSpan& s = p.target.span;
            // Starts at the span's end, and each extra count moves to the end of the paragraph
            // holding pos. With Count 2, pos steps once past the next paragraph, and the paragraph
            // after that is returned.
            int pos = s.end();
            const int count = a.has(0, QStringLiteral("Count")) ? vb::toLong(a.at(0, QStringLiteral("Count"))) : 1;
            const Units u = s.content().units(*s.story);
            for (int i = 1; i < count && pos < s.story->length(); ++i) pos = u.paragraph(pos).second;
            // Running to the story's end means there is no next paragraph, which gives Nothing.
            if (pos >= s.story->length()) return Variant::nothing();
            const Bounds b = u.paragraph(pos);
            return automation::make<Paragraph>(p.session(), spanTarget(s, b.first, b.second));
        });
        t.method(QStringLiteral("Previous"), [](Paragraph& p, const Args& a) {
            const TextSpan& s = p.target.span;
            int pos = s.start();
            const int count = a.has(0, QStringLiteral("Count")) ? vb::toLong(a.at(0, QStringLiteral("Count"))) : 1;
            const Units u = s.content().units(*s.story);
            // Each step moves to the start of the paragraph before pos. Reaching position 0 before
            // all Count steps are taken gives Nothing.
            for (int i = 0; i < count; ++i) {
                if (pos <= 0) return Variant::nothing();
                pos = u.paragraph(pos - 1).first;
            }
            const Bounds b = u.paragraph(pos);
            return automation::make<Paragraph>(p.session(), spanTarget(s, b.first, b.second));
        });
        t.change(QStringLiteral("Indent"), [](Paragraph& p, const Args&) {
            // Each call adds 36 points to the left indent, read and written through the same
            // target as the LeftIndent property.
            p.target.put(ParaLeftIndent, single(vb::toDouble(p.target.get(ParaLeftIndent)) + 36));
            return Variant();
        });
        return t;
    }();
    return table;
}

const MemberTable<Paragraphs>& Paragraphs::members() {
    static const MemberTable<Paragraphs> table = [] {
        MemberTable<Paragraphs> t(QStringLiteral("Paragraphs"));
        addFormatMembers(t);
        t.prop(QStringLiteral("Count"), [](Paragraphs& p, const Args&) { return Variant(int(p.list().size())); });
        t.method(QStringLiteral("Item"), [](Paragraphs& p, const Args& a) {
            const auto list = p.list();
            // Index is 1-based; anything outside 1..Count raises missing member.
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > int(list.size())) missingMember();
            return automation::make<Paragraph>(p.session(), spanTarget(p.target.span, list[i - 1].first, list[i - 1].second));
        });
        t.defaultMember(QStringLiteral("Item"));
        t.prop(QStringLiteral("First"), [](Paragraphs& p, const Args&) {
            const auto list = p.list();
            return automation::make<Paragraph>(p.session(), spanTarget(p.target.span, list.front().first, list.front().second));
        });
        t.prop(QStringLiteral("Last"), [](Paragraphs& p, const Args&) {
            const auto list = p.list();
            return automation::make<Paragraph>(p.session(), spanTarget(p.target.span, list.back().first, list.back().second));
        });
        t.prop(QStringLiteral("Format"), [](Paragraphs& p, const Args&) { return makeParagraphFormat(p.target.span); });
        return t;
    }();
    return table;
}

}  // namespace word
