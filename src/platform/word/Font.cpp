/*
 * Reads and writes character properties over a range, a style, or a search's criteria, choosing
 * the source by which of `criteria` and `styleName` is set, in that order. Over a range, `get`
 * walks each paragraph's characters, layering each character's direct format over the paragraph
 * style's font, and reports mixed as soon as two values differ; `put` writes through the
 * document's `setFont`. `propertyValue` and `propertyNumber` convert between the stored double and
 * the object model's Variant for each property kind, and `members` builds one property per font
 * field plus Reset.
 */
#include "platform/word/Font.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Units.h"

namespace word {

using automation::MemberTable;

// Any nonzero number reads as true for Booleans; when mixed, text reads empty and every other kind
// reads kUndefined.
Variant propertyValue(const PropSpec& spec, double number, const QString& text, bool mixed) {
    switch (spec.kind) {
    case PropKind::Text: return Variant(mixed ? QString() : text);
    case PropKind::Bool: return mixed ? Variant(kUndefined) : wordBool(number != 0);
    case PropKind::Single: return mixed ? Variant(kUndefined) : single(number);
    default: return Variant(mixed ? kUndefined : int(number));
    }
}

// Booleans are stored as -1 or 0. A text property returns 0 and passes its value only through
// `text`, which may be null when the caller wants no text.
double propertyNumber(const PropSpec& spec, const Variant& v, QString* text) {
    switch (spec.kind) {
    case PropKind::Text:
        if (text) *text = vb::toText(v);
        return 0;
    case PropKind::Bool: return vb::toBool(v) ? -1 : 0;
    case PropKind::Single: return double(vb::toSingle(v));
    default: return double(vb::toLong(v));
    }
}

Font::Font(SessionPtr s, const TextSpan& span, QString style) : WordObject(std::move(s)), target(span), styleName(std::move(style)) {}

Variant makeFont(const TextSpan& span) { return automation::make<Font>(span.doc->session(), span, QString()); }

Variant makeStyleFont(const DocumentPtr& doc, const QString& style) {
    TextSpan t;
    t.doc = doc;
    return automation::make<Font>(doc->session(), t, style);
}

Variant makeCriteriaFont(const DocumentPtr& doc, std::shared_ptr<CharProps> criteria) {
    TextSpan t;
    t.doc = doc;
    Variant v = automation::make<Font>(doc->session(), t, QString());
    automation::as<Font>(v)->criteria = std::move(criteria);
    return v;
}

Variant Font::get(int field) const {
    const PropSpec& spec = fontSpecs()[field];
    if (criteria) {
        // An unset criterion reads like a mixed value, so a script cannot tell "not set" from
        // "differs".
        if (!criteria->has(field)) return spec.kind == PropKind::Text ? Variant(QString()) : Variant(kUndefined);
        return propertyValue(spec, criteria->number(field), criteria->text, false);
    }
    const TextDocument& c = target.content();
    // A style's font is a single set of properties, so it never reads as mixed.
    if (!styleName.isEmpty()) {
        const CharProps f = c.styleFont(styleName);
        return propertyValue(spec, f.number(field), f.text, false);
    }
    const Story& s = *target.story;
    int a = target.start(), b = target.end();
    if (a == b) {
        // An insertion point reads what typing there would get: the character
        // before it in its paragraph, else the one after it.
        const Bounds p = c.units(s).paragraph(a);
        // For example, in a paragraph starting at 10, a point at 10 reads character 10 and a point
        // at 12 reads character 11.
        if (a > p.first) --a;
        b = a + 1;
    }
    // The clamp keeps `b` inside the story, so a one-character read past the story's end is never
    // made.
    b = std::min(b, s.length());
    bool first = true, mixed = false;
    double value = 0;
    QString text;
    const Units u = c.units(s);
    for (const Bounds& p : u.within(wd::Paragraph, a, b)) {
        const CharProps style = c.styleFont(c.paragraphStyle(s, p.first));
        // Only changes of format index are compared, so a run of characters sharing one format
        // costs a single comparison. It restarts in each paragraph because the style font under
        // the run can differ.
        std::uint32_t last = ~0u;
        // Once mixed, this loop exits at once in every later paragraph too.
        for (int i = std::max(a, p.first); i < std::min(b, p.second) && !mixed; ++i) {
            if (s.charFormat(i) == last) continue;
            last = s.charFormat(i);
            CharProps f = style;
            f.overlay(c.charFormats.at(last));
            if (first) {
                value = f.number(field);
                text = f.text;
                first = false;
            } else if (spec.kind == PropKind::Text ? f.text != text : f.number(field) != value) {
                mixed = true;
            }
        }
    }
    return propertyValue(spec, value, text, mixed);
}

void Font::put(int field, const Variant& v) {
    const PropSpec& spec = fontSpecs()[field];
    Document& d = target.document();
    QString text;
    double number = 0;
    // A toggle reads the current value first, so over mixed characters (not -1) it sets the
    // property on.
    if (spec.kind == PropKind::Bool && vb::isNumeric(v) && vb::toLong(v) == 9999998) {
        // wdToggle: the opposite of what the first character has.
        number = vb::toLong(get(field)) == -1 ? 0 : -1;
    } else {
        number = propertyNumber(spec, v, &text);
    }
    // The size check comes before anything is written, so a size below 1 or above 1638 leaves the
    // criteria, the style and the text unchanged.
    if (spec.kind == PropKind::Single && field == FontSize && (number < 1 || number > 1638))
        outOfRange();
    // Criteria are settings, not document content, so they skip the editable check and change no
    // text.
    if (criteria) {
        if (spec.kind == PropKind::Text) criteria->putText(text);
        else criteria->put(field, number);
        return;
    }
    if (!styleName.isEmpty()) {
        StyleDef* st = d.content.style(styleName);
        if (!st) missingMember();
        if (spec.kind == PropKind::Text) st->font.putText(text);
        else st->font.put(field, number);
        // Marks the content changed, because a style edit changes no story directly.
        d.content.touch();
    } else {
        d.checkEditable();
        d.content.setFont(*target.story, target.start(), target.end(), field, number, text);
    }
}

const MemberTable<Font>& Font::members() {
    static const MemberTable<Font> table = [] {
        MemberTable<Font> t(QStringLiteral("Font"));
        const auto& specs = fontSpecs();
        // Each lambda captures its own field index `f`, so one table entry serves one property.
        for (int f = 0; f < kFontFieldCount; ++f) {
            t.prop(QString::fromLatin1(specs[f].name), [f](Font& x, const Args&) { return x.get(f); },
                   [f](Font& x, const Args&, const Variant& v) { x.put(f, v); });
        }
        t.defaultMember(QStringLiteral("Name"));
        t.change(QStringLiteral("Reset"), [](Font& x, const Args&) {
            // Direct formatting goes; the style's font shows again.
            if (x.criteria) *x.criteria = CharProps();
            // On a style nothing is reset; on criteria, clearing every set property is the whole
            // reset.
            if (!x.styleName.isEmpty() || x.criteria) return Variant();
            Document& d = x.target.document();
            // Format index 0 is written to each character. Both the story and the content are
            // touched so that their change tracking sees the edit.
            for (int i = x.target.start(); i < x.target.end(); ++i) x.target.story->setCharFormat(i, 0);
            x.target.story->touch();
            d.content.touch();
            return Variant();
        });
        t.prop(QStringLiteral("Application"), [](Font& x, const Args&) { return x.app().self(); });
        return t;
    }();
    return table;
}

}  // namespace word
