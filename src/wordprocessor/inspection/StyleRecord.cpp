/*
 * Captures a style as a fixed record of values and compares current values with kept ones.
 * styleRecordProperties is the single table that fixes, for each position, which member is read
 * and the type its value is kept as. The member is read from the style's Font, from its
 * ParagraphFormat or from the style itself. recordStyle walks that table in order, so record[i]
 * always belongs to row i. sameAsKept compares one current read with one kept value.
 */
#include "wordprocessor/inspection/StyleRecord.h"

#include "runtime/Convert.h"

namespace wordprocessor {

using vb::Variant;

const std::array<StyleProperty, kStyleRecordSize>& styleRecordProperties() {
    using G = StyleGroup;
    using K = KeptAs;
    // The table is built once, on the first call. Its row order is the record's layout, so
    // inserting or reordering rows shifts the position of every later value in a record.
    static const std::array<StyleProperty, kStyleRecordSize> rows{{
        {"Name", G::Font, K::Text},
        {"Size", G::Font, K::Integer},
        {"Bold", G::Font, K::Boolean},
        {"Italic", G::Font, K::Boolean},
        {"Underline", G::Font, K::Integer},
        {"UnderlineColor", G::Font, K::Double},
        {"StrikeThrough", G::Font, K::Boolean},
        {"DoubleStrikeThrough", G::Font, K::Boolean},
        {"Outline", G::Font, K::Boolean},
        {"Emboss", G::Font, K::Boolean},
        {"Shadow", G::Font, K::Boolean},
        {"Hidden", G::Font, K::Boolean},
        {"SmallCaps", G::Font, K::Boolean},
        {"AllCaps", G::Font, K::Boolean},
        {"Color", G::Font, K::Double},
        {"Engrave", G::Font, K::Boolean},
        {"Superscript", G::Font, K::Boolean},
        {"Subscript", G::Font, K::Boolean},
        {"Scaling", G::Font, K::Integer},
        {"Kerning", G::Font, K::Integer},
        {"Animation", G::Font, K::Integer},
        {"LeftIndent", G::Paragraph, K::Integer},
        {"RightIndent", G::Paragraph, K::Integer},
        {"SpaceBefore", G::Paragraph, K::Integer},
        {"SpaceBeforeAuto", G::Paragraph, K::Boolean},
        {"SpaceAfter", G::Paragraph, K::Integer},
        {"SpaceAfterAuto", G::Paragraph, K::Boolean},
        {"LineSpacingRule", G::Paragraph, K::Integer},
        {"LineSpacing", G::Paragraph, K::Integer},
        {"Alignment", G::Paragraph, K::Integer},
        {"WidowControl", G::Paragraph, K::Boolean},
        {"KeepWithNext", G::Paragraph, K::Boolean},
        {"KeepTogether", G::Paragraph, K::Boolean},
        {"PageBreakBefore", G::Paragraph, K::Boolean},
        {"NoLineNumber", G::Paragraph, K::Boolean},
        {"Hyphenation", G::Paragraph, K::Boolean},
        {"FirstLineIndent", G::Paragraph, K::Integer},
        {"OutlineLevel", G::Paragraph, K::Integer},
        {"CharacterUnitLeftIndent", G::Paragraph, K::Integer},
        {"CharacterUnitRightIndent", G::Paragraph, K::Integer},
        {"CharacterUnitFirstLineIndent", G::Paragraph, K::Integer},
        {"LineUnitBefore", G::Paragraph, K::Integer},
        {"LineUnitAfter", G::Paragraph, K::Integer},
        {"MirrorIndents", G::Paragraph, K::Boolean},
        {"TextboxTightWrap", G::Paragraph, K::Integer},
        {"NoSpaceBetweenParagraphsOfSameStyle", G::Style, K::Boolean},
        {"AutomaticallyUpdate", G::Style, K::Boolean},
        {"BaseStyle", G::Style, K::Text},
        {"NextParagraphStyle", G::Style, K::Text},
    }};
    return rows;
}

Variant readStyleProperty(const Variant& style, const StyleProperty& p) {
    const QString member = QString::fromLatin1(p.member);
    switch (p.group) {
    case StyleGroup::Font: return style.get(QStringLiteral("Font")).get(member);
    case StyleGroup::Paragraph: return style.get(QStringLiteral("ParagraphFormat")).get(member);
    // StyleGroup::Style, and any group not listed above, reads the member from the style itself,
    // as BaseStyle and NextParagraphStyle do.
    default: return style.get(member);
    }
}

StyleRecord recordStyle(const Variant& style) {
    StyleRecord record;
    const auto& rows = styleRecordProperties();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Variant v = readStyleProperty(style, rows[i]);
        switch (rows[i].kept) {
        // Each read is converted to its row's kept type at once. A record therefore holds only
        // texts, booleans, integers and doubles, never the objects that were read.
        case KeptAs::Text: record[i] = Variant(vb::toText(v)); break;
        case KeptAs::Boolean: record[i] = Variant(vb::toBool(v)); break;
        case KeptAs::Integer: record[i] = Variant(vb::toInteger(v)); break;
        case KeptAs::Double: record[i] = Variant(vb::toDouble(v)); break;
        }
    }
    return record;
}

bool sameAsKept(const Variant& current, const Variant& kept) {
    // A kept text matches only a current text with the same characters. Any other kept value
    // matches a numeric current value that is equal as a double, so a kept integer 12 equals a
    // current 12.0.
    if (kept.isString()) return current.isString() && current.string() == kept.string();
    return vb::isNumeric(current) && vb::toDouble(current) == vb::toDouble(kept);
}

}  // namespace wordprocessor
