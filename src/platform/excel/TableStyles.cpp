/*
 * Maps the names of built-in table styles to fills for their elements, computed from the
 * workbook's theme colours, and exposes them through the chain TableStyles, TableStyle,
 * TableStyleElements, TableStyleElement and Interior. parseStyle turns a name into a kind and a
 * number. groupOf picks the tint fractions for the header and the stripes from the group of seven
 * that the number falls in, and baseRole picks the theme colour. tableStyleElementFill combines
 * them through tintedColour. Each object keeps the workbook and no fill is stored: an element
 * works out its fill each time it is read. Add, Delete, Clear and setting Color all refuse.
 */
#include "platform/excel/TableStyles.h"

#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QStringList>

namespace excel {

using automation::MemberTable;

namespace {

// A family of styles: the name prefix and how many numbered styles it has.
struct Kind {
    const char* prefix;
    int count;
};
constexpr Kind kKinds[] = {{"TableStyleLight", 21}, {"TableStyleMedium", 28}, {"TableStyleDark", 11}};

// It is only ever copied, never computed, so the exact == comparisons against it are reliable.
constexpr double kNoFormat = 2;  // a tint no element has: the element has no format

// How the header and the two row stripes of a group of styles are filled:
// the base colour tinted by these fractions (kNoFormat: no format). A header
// of `darkHeader` takes the first dark colour instead of the base colour.
struct Group {
    double header, stripe1, stripe2;
    bool darkHeader;
};

// The group of a style: kind 0 light, 1 medium, 2 dark; n from 1.
Group groupOf(int kind, int n) {
    if (kind == 0) {
        static const Group light[] = {{kNoFormat, 0.8, kNoFormat, false}, {0, 0.8, kNoFormat, false}, {kNoFormat, 0.6, kNoFormat, false}};
        // (n - 1) / 7 picks the group: Light1-7 gives 0, Light8-14 gives 1, Light15-21 gives 2.
        // Medium's 28 styles likewise map to indexes 0 to 3.
        return light[(n - 1) / 7];
    }
    if (kind == 1) {
        static const Group medium[] = {{0, 0.6, 0.8, false}, {0, 0.4, 0.6, false}, {0, 0.6, kNoFormat, true}, {kNoFormat, 0.4, 0.8, false}};
        return medium[(n - 1) / 7];
    }
    // Dark1-7 use negative tints, which darken the stripes; Dark8-11 share the second group.
    return n <= 7 ? Group{0, -0.25, -0.5, true} : Group{0, 0.2, kNoFormat, true};
}

// The theme colour a style is built on: the first dark colour or one of the
// six accents, in turn through each group of seven (the last four dark
// styles: the dark colour and accents 1 to 3).
ThemeRole baseRole(int kind, int n) {
    // Medium8 gives family 0 (Dark1) and Medium9 gives 1 (Accent1). Dark8 restarts at 0, so Dark11
    // gives 3 (Accent3).
    const int family = (kind == 2 && n > 7) ? n - 8 : (n - 1) % 7;
    // Adding family - 1 to Accent1 relies on the six accent roles being consecutive in ThemeRole.
    return family == 0 ? ThemeRole::Dark1 : ThemeRole(int(ThemeRole::Accent1) + family - 1);
}

// kind and number of a built-in style; nothing when the name is none.
std::optional<std::pair<int, int>> parseStyle(const QString& name) {
    for (int k = 0; k < 3; ++k) {
        const QLatin1String prefix(kKinds[k].prefix);
        // The prefix test ignores case, and the first kind whose prefix matches decides the
        // result.
        if (!name.startsWith(prefix, Qt::CaseInsensitive)) continue;
        const QString digits = name.mid(prefix.size());
        bool ok = false;
        const int n = digits.toInt(&ok);
        // This rejects leading zeros ("Light07"), a sign such as "+3" that toInt would accept, and
        // numbers past the family's count. An empty suffix fails toInt first, so at(0) is never
        // reached on it.
        if (!ok || digits.startsWith(u'0') || !digits.at(0).isDigit() || n < 1 || n > kKinds[k].count) return std::nullopt;
        return std::pair{k, n};
    }
    return std::nullopt;
}

[[noreturn]] void builtInRefuses() { refuse(QStringLiteral("No se puede modificar un estilo de tabla integrado.")); }

}  // namespace

// The order is Light, Medium, Dark; Item's 1-based index points into this list.
QStringList builtInTableStyles() {
    QStringList out;
    for (const Kind& k : kKinds)
        for (int n = 1; n <= k.count; ++n) out << QLatin1String(k.prefix) + QString::number(n);
    return out;
}

std::optional<long> tableStyleElementFill(const QString& style, int element, const ThemeColours& theme) {
    const auto p = parseStyle(style);
    if (!p) return std::nullopt;
    const Group g = groupOf(p->first, p->second);
    const long base = theme.colour(baseRole(p->first, p->second));
    double tint = kNoFormat;
    switch (element) {
    case tablestyle::HeaderRow:
        // A dark header with a format ignores the base colour and takes Dark1 without any tint.
        if (g.darkHeader && g.header != kNoFormat) return theme.colour(ThemeRole::Dark1);
        tint = g.header;
        break;
    case tablestyle::RowStripe1: tint = g.stripe1; break;
    case tablestyle::RowStripe2: tint = g.stripe2; break;
    // Every other element, including the whole table and the total row, keeps kNoFormat and so has
    // no fill.
    default: break;
    }
    if (tint == kNoFormat) return std::nullopt;
    return tintedColour(base, tint);
}

// ---------------------------------------------------------------------------

Workbook* TableStyles::owningWorkbook() {
    return book_.get();
}

const MemberTable<TableStyles>& TableStyles::members() {
    static const auto table = MemberTable<TableStyles>(QStringLiteral("TableStyles"))
        .prop(QStringLiteral("Count"), [](TableStyles&, const Args&) { return Variant(int(builtInTableStyles().size())); })
        .method(QStringLiteral("Item"), [](TableStyles& t, const Args& a) {
            const QStringList names = builtInTableStyles();
            const Variant key = a.at(0, QStringLiteral("Index"));
            // A style is also found by the object a table returns for it.
            const Variant k = key.isObject() ? key.get(QStringLiteral("Name")) : key;
            // The index passed to both callbacks is 1-based, hence names[i - 1].
            return automation::lookupItem(
                k, int(names.size()), [&](int i) { return automation::make<TableStyle>(t.session(), t.book_, names[i - 1]); },
                [&](int i) { return names[i - 1]; });
        })
        .defaultMember(QStringLiteral("Item"))
        .method(QStringLiteral("Add"), [](TableStyles&, const Args&) -> Variant {
            refuse(QStringLiteral("Este libro solo admite los estilos de tabla integrados."));
        })
        .prop(QStringLiteral("Parent"), [](TableStyles& t, const Args&) { return t.book_->self(); });
    return table;
}

Workbook* TableStyle::owningWorkbook() {
    return book_.get();
}

const MemberTable<TableStyle>& TableStyle::members() {
    static const auto table = MemberTable<TableStyle>(QStringLiteral("TableStyle"))
        .prop(QStringLiteral("Name"), [](TableStyle& s, const Args&) { return Variant(s.name_); })
        .prop(QStringLiteral("NameLocal"), [](TableStyle& s, const Args&) { return Variant(s.name_); })
        .prop(QStringLiteral("BuiltIn"), [](TableStyle&, const Args&) { return Variant(true); })
        .method(QStringLiteral("TableStyleElements"), [](TableStyle& s, const Args& a) {
            return itemOrAll(automation::make<TableStyleElements>(s.session(), s.book_, s.name_), a);
        })
        .method(QStringLiteral("Delete"), [](TableStyle&, const Args&) -> Variant { builtInRefuses(); })
        .prop(QStringLiteral("Parent"), [](TableStyle& s, const Args&) { return automation::make<TableStyles>(s.session(), s.book_); });
    return table;
}

Workbook* TableStyleElements::owningWorkbook() {
    return book_.get();
}

const MemberTable<TableStyleElements>& TableStyleElements::members() {
    static const auto table = MemberTable<TableStyleElements>(QStringLiteral("TableStyleElements"))
        .prop(QStringLiteral("Count"), [](TableStyleElements&, const Args&) { return Variant(tablestyle::LastElement + 1); })
        .method(QStringLiteral("Item"), [](TableStyleElements& e, const Args& a) {
            const Variant key = a.at(0, QStringLiteral("Index"));
            // Only numbers are keys here; an element name raises a type mismatch.
            if (!key.isNumeric()) vb::raise(vb::kTypeMismatch);
            const int k = vb::toLong(key);
            // Any number from 0 to 12 gives an element, even one that tablestyle does not name;
            // such an element has no format.
            if (k < tablestyle::WholeTable || k > tablestyle::LastElement) vb::raise(vb::kSubscriptOutOfRange);
            return automation::make<TableStyleElement>(e.session(), e.book_, e.style_, k);
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

// The fill is computed from the theme on every call, so loading other theme colours changes what
// later reads return.
std::optional<long> TableStyleElement::fill() const { return tableStyleElementFill(style_, element_, book_->theme); }

Workbook* TableStyleElement::owningWorkbook() {
    return book_.get();
}

const MemberTable<TableStyleElement>& TableStyleElement::members() {
    static const auto table = MemberTable<TableStyleElement>(QStringLiteral("TableStyleElement"))
        .prop(QStringLiteral("HasFormat"), [](TableStyleElement& e, const Args&) { return Variant(e.fill().has_value()); })
        .prop(QStringLiteral("Interior"),
              [](TableStyleElement& e, const Args&) { return automation::make<TableStyleInterior>(e.session(), e.self().object()); })
        .method(QStringLiteral("Clear"), [](TableStyleElement&, const Args&) -> Variant { builtInRefuses(); });
    return table;
}

Workbook* TableStyleInterior::owningWorkbook() {
    // element_ is a generic ObjectPtr, and the cast assumes it was made from a TableStyleElement,
    // as the Interior property does.
    return std::static_pointer_cast<TableStyleElement>(element_)->owningWorkbook();
}

const MemberTable<TableStyleInterior>& TableStyleInterior::members() {
    static const auto table = [] {
        MemberTable<TableStyleInterior> t(QStringLiteral("Interior"));
        auto fill = [](TableStyleInterior& i) { return static_cast<TableStyleElement&>(*i.element_).fill(); };
        // An element without a format reads as no fill: white, pattern none.
        t.prop(QStringLiteral("Color"), [fill](TableStyleInterior& i, const Args&) { return Variant(fill(i).value_or(16777215L)); },
               [](TableStyleInterior&, const Args&, const Variant&) { builtInRefuses(); });
        t.prop(QStringLiteral("Pattern"), [fill](TableStyleInterior& i, const Args&) {
            // Pattern has no setter, so it can only be read.
            return Variant(fill(i) ? xl::PatternSolid : xl::None);
        });
        return t;
    }();
    return table;
}

void addTableStyleMembers(MemberTable<Workbook>& t) {
    t.method(QStringLiteral("TableStyles"), [](Workbook& b, const Args& a) {
        return itemOrAll(automation::make<TableStyles>(b.session(), b.shared()), a);
    });
}

}  // namespace excel
