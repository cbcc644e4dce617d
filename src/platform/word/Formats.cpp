/*
 * Supplies the character, paragraph and page property tables that the model's formatting is
 * declared from. It builds each family's all-defaults set from its table and converts a property
 * set to and from JSON by member name. Every function walks a table by field index, so each table
 * must match its field enum in Formats.h entry by entry. Each Text entry sits at field 0 of its
 * table. The templates are instantiated here for the three families only.
 */
#include "platform/word/Formats.h"

#include <QJsonValue>

namespace word {

namespace {
constexpr double kAuto = -16777216;  // the automatic colour
}

// Entries are indexed by FontField, so adding or moving an entry here without the same change to
// the enum gives every later field another member's name and default. Built once, on the first
// call.
const std::array<PropSpec, kFontFieldCount>& fontSpecs() {
    // Word 2010's document defaults: Calibri 11, automatic colour, scaling 100 %.
    static const std::array<PropSpec, kFontFieldCount> specs{{
        {"Name", PropKind::Text, 0, "Calibri"},
        {"Size", PropKind::Single, 11},
        {"Bold", PropKind::Bool, 0},
        {"Italic", PropKind::Bool, 0},
        {"Underline", PropKind::Long, 0},
        {"UnderlineColor", PropKind::Color, kAuto},
        {"StrikeThrough", PropKind::Bool, 0},
        {"DoubleStrikeThrough", PropKind::Bool, 0},
        {"Outline", PropKind::Bool, 0},
        {"Emboss", PropKind::Bool, 0},
        {"Shadow", PropKind::Bool, 0},
        {"Hidden", PropKind::Bool, 0},
        {"SmallCaps", PropKind::Bool, 0},
        {"AllCaps", PropKind::Bool, 0},
        {"Color", PropKind::Color, kAuto},
        {"Engrave", PropKind::Bool, 0},
        {"Superscript", PropKind::Bool, 0},
        {"Subscript", PropKind::Bool, 0},
        {"Spacing", PropKind::Single, 0},
        {"Scaling", PropKind::Long, 100},
        {"Position", PropKind::Long, 0},
        {"Kerning", PropKind::Single, 0},
        {"Animation", PropKind::Long, 0},
        {"HighlightColorIndex", PropKind::Long, 0},
    }};
    return specs;
}

// Indexed by ParaField. The last three entries are Internal, and JSON still carries them as plain
// numbers, since only Text, TabList and Bool get their own handling there.
const std::array<PropSpec, kParaFieldCount>& paraSpecs() {
    // Word 2010's document defaults: 10 pt after, 1.15 lines (multiple of 13.8 pt).
    static const std::array<PropSpec, kParaFieldCount> specs{{
        {"Style", PropKind::Text, 0, "Normal"},
        {"Alignment", PropKind::Long, 0},
        {"LeftIndent", PropKind::Single, 0},
        {"RightIndent", PropKind::Single, 0},
        {"FirstLineIndent", PropKind::Single, 0},
        {"SpaceBefore", PropKind::Single, 0},
        {"SpaceBeforeAuto", PropKind::Bool, 0},
        {"SpaceAfter", PropKind::Single, 10},
        {"SpaceAfterAuto", PropKind::Bool, 0},
        {"LineSpacingRule", PropKind::Long, 5},
        {"LineSpacing", PropKind::Single, 13.8},
        {"WidowControl", PropKind::Bool, -1},
        {"KeepWithNext", PropKind::Bool, 0},
        {"KeepTogether", PropKind::Bool, 0},
        {"PageBreakBefore", PropKind::Bool, 0},
        {"NoLineNumber", PropKind::Bool, 0},
        {"Hyphenation", PropKind::Bool, -1},
        {"OutlineLevel", PropKind::Long, 10},
        {"CharacterUnitLeftIndent", PropKind::Single, 0},
        {"CharacterUnitRightIndent", PropKind::Single, 0},
        {"CharacterUnitFirstLineIndent", PropKind::Single, 0},
        {"LineUnitBefore", PropKind::Single, 0},
        {"LineUnitAfter", PropKind::Single, 0},
        {"MirrorIndents", PropKind::Bool, 0},
        {"TextboxTightWrap", PropKind::Long, 0},
        {"TabStops", PropKind::TabList, 0},
        {"ListId", PropKind::Internal, 0},
        {"ListLevel", PropKind::Internal, 0},
        {"Borders", PropKind::Internal, 0},
    }};
    return specs;
}

// Indexed by PageField. No entry of this family is Text, so a page set's text member stays empty.
const std::array<PropSpec, kPageFieldCount>& pageSpecs() {
    // A4 with the margins of a Spanish-language Word 2010: 2.5 cm above and
    // below, 3 cm left and right.
    static const std::array<PropSpec, kPageFieldCount> specs{{
        {"TopMargin", PropKind::Single, 70.85},
        {"BottomMargin", PropKind::Single, 70.85},
        {"LeftMargin", PropKind::Single, 85.05},
        {"RightMargin", PropKind::Single, 85.05},
        {"Gutter", PropKind::Single, 0},
        {"PageWidth", PropKind::Single, 595.3},
        {"PageHeight", PropKind::Single, 841.9},
        {"Orientation", PropKind::Long, 0},
        {"PaperSize", PropKind::Long, 7},
        {"HeaderDistance", PropKind::Single, 35.4},
        {"FooterDistance", PropKind::Single, 35.4},
        {"MirrorMargins", PropKind::Bool, 0},
        {"DifferentFirstPageHeaderFooter", PropKind::Bool, 0},
        {"OddAndEvenPagesHeaderFooter", PropKind::Bool, 0},
        {"SectionStart", PropKind::Long, 2},
        {"VerticalAlignment", PropKind::Long, 0},
        {"TextColumns", PropKind::Long, 1},
        {"TextColumnsSpacing", PropKind::Single, 36},
        {"PageNumberStyle", PropKind::Long, 0},
    }};
    return specs;
}

namespace {
// Gives every field its table default, so every field of the result is set and overlaying it
// replaces all of a lower level. A Bool default of -1 is True.
template <int N>
PropSet<N> defaultsOf(const std::array<PropSpec, N>& specs) {
    PropSet<N> p;
    for (int f = 0; f < N; ++f) {
        // putText always marks field 0, whatever f is, so this holds only because each family's
        // Text entry is its field 0. Tab lists start as an empty encoded list.
        if (specs[f].kind == PropKind::Text) p.putText(QString::fromUtf8(specs[f].defaultText));
        else if (specs[f].kind == PropKind::TabList) p.putList(f, QString());
        else p.put(f, specs[f].defaultValue);
    }
    return p;
}
}  // namespace

CharProps defaultCharProps() {
    // Built once from the table on the first call and returned by value, so a caller may change
    // its copy freely.
    static const CharProps p = defaultsOf<kFontFieldCount>(fontSpecs());
    return p;
}
ParaProps defaultParaProps() {
    static const ParaProps p = defaultsOf<kParaFieldCount>(paraSpecs());
    return p;
}
PageProps defaultPageProps() {
    static const PageProps p = defaultsOf<kPageFieldCount>(pageSpecs());
    return p;
}

// Writes only the set fields, under the table's spelling of each member's name; an empty set gives
// an empty object. Long, Single, Color and Internal fields all go out as plain numbers.
template <int N>
QJsonObject propsToJson(const PropSet<N>& p, const std::array<PropSpec, N>& specs) {
    QJsonObject o;
    for (int f = 0; f < N; ++f) {
        if (!p.has(f)) continue;
        const QString key = QString::fromLatin1(specs[f].name);
        switch (specs[f].kind) {
        // The text comes from the set's one text member, not from a per-field slot.
        case PropKind::Text: o[key] = p.text; break;
        case PropKind::TabList: o[key] = p.list(f); break;
        // Stored as -1 or 0 but written as a JSON true or false.
        case PropKind::Bool: o[key] = p.number(f) != 0; break;
        default: o[key] = p.number(f); break;
        }
    }
    return o;
}

// Keys are looked up with the table's exact spelling, so only a key of the same case is read.
// Fields absent from o stay unset.
template <int N>
PropSet<N> propsFromJson(const QJsonObject& o, const std::array<PropSpec, N>& specs) {
    PropSet<N> p;
    for (int f = 0; f < N; ++f) {
        const QJsonValue v = o.value(QString::fromLatin1(specs[f].name));
        if (v.isUndefined()) continue;
        switch (specs[f].kind) {
        case PropKind::Text:
            if (v.isString()) p.putText(v.toString());
            break;
        case PropKind::TabList:
            if (v.isString()) p.putList(f, v.toString());
            break;
        case PropKind::Bool:
            // A Bool accepts a JSON boolean or any number: 5 and -1 both become -1 (True), and 0
            // stays 0. A string or null leaves the field unset.
            if (v.isBool()) p.put(f, v.toBool() ? -1 : 0);
            else if (v.isDouble()) p.put(f, v.toDouble() != 0 ? -1 : 0);
            break;
        default:
            // Long, Single, Color and Internal values are taken as they come, with no rounding or
            // range check. A non-number is skipped.
            if (v.isDouble()) p.put(f, v.toDouble());
            break;
        }
    }
    return p;
}

// A linear scan in table order: fieldNamed(fontSpecs(), "bold") returns 2 (FontBold), and an
// unknown name returns -1.
template <int N>
int fieldNamed(const std::array<PropSpec, N>& specs, const QString& name) {
    for (int f = 0; f < N; ++f)
        if (name.compare(QLatin1String(specs[f].name), Qt::CaseInsensitive) == 0) return f;
    return -1;
}

// The templates are defined only in this file, so these lines are what let other files use them. A
// new family needs its own three lines here.
template QJsonObject propsToJson<kFontFieldCount>(const CharProps&, const std::array<PropSpec, kFontFieldCount>&);
template QJsonObject propsToJson<kParaFieldCount>(const ParaProps&, const std::array<PropSpec, kParaFieldCount>&);
template QJsonObject propsToJson<kPageFieldCount>(const PageProps&, const std::array<PropSpec, kPageFieldCount>&);
template CharProps propsFromJson<kFontFieldCount>(const QJsonObject&, const std::array<PropSpec, kFontFieldCount>&);
template ParaProps propsFromJson<kParaFieldCount>(const QJsonObject&, const std::array<PropSpec, kParaFieldCount>&);
template PageProps propsFromJson<kPageFieldCount>(const QJsonObject&, const std::array<PropSpec, kPageFieldCount>&);
template int fieldNamed<kFontFieldCount>(const std::array<PropSpec, kFontFieldCount>&, const QString&);
template int fieldNamed<kParaFieldCount>(const std::array<PropSpec, kParaFieldCount>&, const QString&);
template int fieldNamed<kPageFieldCount>(const std::array<PropSpec, kPageFieldCount>&, const QString&);

}  // namespace word
