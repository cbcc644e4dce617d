/*
 * Keeps a paragraph's or paragraph style's tab stops as comma-separated text in its paragraph
 * properties, decodes that text on every read and re-encodes it on every write. A TabStops
 * collection works over a ParagraphTarget, which is either a named style (one list) or the
 * paragraphs of a tracked span. perParagraph reads each list, common keeps the positions all lists
 * share, and change runs an edit on each list and stores the result. A TabStop holds only its
 * target and a position, so each member reads the lists again and finds its stop by samePosition.
 */
#include "platform/word/TabStops.h"

#include "platform/automation/Arguments.h"
#include "platform/word/Application.h"
#include "platform/word/Constants.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace word {

using automation::MemberTable;

namespace {

// Upper bound in points; decodeTabs and checkedPosition reject positions outside 0 to this value.
constexpr double kMaxPosition = 1584;

// Accepts 0 to 4 and 6; 5 falls outside both tests.
bool validAlignment(int a) { return (a >= TabLeft && a <= TabBar) || a == TabList; }
bool validLeader(int l) { return l >= LeaderSpaces && l <= LeaderMiddleDot; }

// Every put and encode sorts, so lists stay in ascending position order; After, Before, Next and
// Previous rely on that order.
void sortTabs(TabStopList& tabs) {
    std::stable_sort(tabs.begin(), tabs.end(), [](const TabStopData& a, const TabStopData& b) { return a.position < b.position; });
}

// Linear search using the samePosition tolerance; gives the first match, or nullptr when none
// matches.
TabStopData* findTab(TabStopList& tabs, double position) {
    for (TabStopData& t : tabs)
        if (samePosition(t.position, position)) return &t;
    return nullptr;
}

const TabStopData* findTab(const TabStopList& tabs, double position) {
    for (const TabStopData& t : tabs)
        if (samePosition(t.position, position)) return &t;
    return nullptr;
}

// Sets or replaces a stop.
void putTab(TabStopList& tabs, const TabStopData& tab) {
    // A stop counts as already present when samePosition matches: with stops at 36 and 72, a new
    // stop at 72.001 overwrites the 72 entry, including its position.
    if (TabStopData* t = findTab(tabs, tab.position)) *t = tab;
    else tabs.push_back(tab);
    sortTabs(tabs);
}

}  // namespace

// Both values are narrowed to float before comparing, so 36 and 36.004 are one stop while 36 and
// 36.01 are two.
bool samePosition(double a, double b) { return std::abs(float(a) - float(b)) < 0.005f; }

TabStopList decodeTabs(const QString& encoded) {
    TabStopList out;
    // Empty items are skipped, so "" and "36,,72" both decode; each item is trimmed.
    for (const QString& item : encoded.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(u':');
        // More than three parts fails; missing parts keep the defaults, so "200:2" gives position
        // 200, alignment 2 and leader 0.
        bool ok = parts.size() <= 3;
        TabStopData t;
        if (ok) t.position = parts.at(0).toDouble(&ok);
        if (ok && parts.size() > 1) t.alignment = parts.at(1).toInt(&ok);
        if (ok && parts.size() > 2) t.leader = parts.at(2).toInt(&ok);
        // One bad item rejects the whole string; the stops decoded before it are discarded.
        if (!ok || t.position < 0 || t.position > kMaxPosition || !validAlignment(t.alignment) || !validLeader(t.leader))
            throw std::invalid_argument("a tab stop is position[:alignment[:leader]]");
        // Repeated positions in the text collapse into the last one given.
        putTab(out, t);
    }
    return out;
}

// The list is taken by value so sorting leaves the caller's copy alone; all three parts are always
// written, with the position narrowed to float and printed to 7 significant digits, so 36 becomes
// "36:0:0".
QString encodeTabs(TabStopList tabs) {
    sortTabs(tabs);
    QStringList out;
    for (const TabStopData& t : tabs)
        out << QStringLiteral("%1:%2:%3").arg(QString::number(double(float(t.position)), 'g', 7)).arg(t.alignment).arg(t.leader);
    return out.join(u',');
}

// Stored text that fails to decode reads as no stops instead of raising.
TabStopList tabsOf(const ParaProps& p) {
    try {
        return decodeTabs(p.list(ParaTabStops));
    } catch (const std::invalid_argument&) {
        return {};
    }
}

// ---- the collection -------------------------------------------------------------------

std::vector<TabStopList> TabStops::perParagraph() const {
    // A style target yields one list, taken from the style's paragraph properties; a span target
    // yields one list per paragraph, read at the paragraph's first position.
    const TextDocument& c = target.span.content();
    if (!target.style.isEmpty()) return {tabsOf(c.styleParagraph(target.style))};
    std::vector<TabStopList> out;
    const TextSpan& s = target.span;
    for (const Bounds& p : c.units(*s.story).within(wd::Paragraph, s.start(), s.end())) out.push_back(tabsOf(c.paragraphAt(*s.story, p.first)));
    return out;
}

// Intersection by position: a stop of the first paragraph is kept when every other paragraph has
// one at the same position, and its alignment and leader come from the first paragraph; a span
// with no paragraphs gives an empty list.
TabStopList TabStops::common() const {
    const std::vector<TabStopList> all = perParagraph();
    if (all.empty()) return {};
    TabStopList out;
    for (const TabStopData& t : all.front()) {
        const bool everywhere = std::all_of(all.begin() + 1, all.end(), [&](const TabStopList& l) { return findTab(l, t.position); });
        if (everywhere) out.push_back(t);
    }
    return out;
}

void TabStops::change(const std::function<void(TabStopList&)>& edit) const {
    Document& d = target.span.document();
    TextDocument& c = d.content;
    // The style branch raises missingMember for an unknown style and skips both checkEditable and
    // app().changed; it only touches the content.
    if (!target.style.isEmpty()) {
        StyleDef* st = c.style(target.style);
        if (!st) missingMember();
        TabStopList tabs = tabsOf(c.styleParagraph(target.style));
        edit(tabs);
        st->para.putList(ParaTabStops, encodeTabs(tabs));
        c.touch();
        return;
    }
    d.checkEditable();
    const TextSpan& s = target.span;
    // Each paragraph's own list is edited separately, so one edit applied to differing lists can
    // give differing results.
    for (const Bounds& p : c.units(*s.story).within(wd::Paragraph, s.start(), s.end())) {
        TabStopList tabs = tabsOf(c.paragraphAt(*s.story, p.first));
        edit(tabs);
        ParaProps change;
        change.putList(ParaTabStops, encodeTabs(tabs));
        // The change covers the single position p.first, which addresses the whole paragraph.
        c.applyParaProps(*s.story, p.first, p.first, change);
    }
    // Notifies once, after every paragraph is written.
    d.app().changed();
}

Variant makeTabStops(const ParagraphTarget& target) {
    target.span.document();
    ParagraphTarget t = target;
    // Span targets get a tracked span over the same range, so the collection follows later edits
    // to the story; style targets are copied unchanged.
    if (t.style.isEmpty()) t.span.span = t.span.story->track(target.span.start(), target.span.end());
    return automation::make<TabStops>(t.span.doc->session(), t);
}

namespace {

Variant makeTabStop(const TabStops& tabs, double position) {
    return automation::make<TabStop>(tabs.session(), tabs.target, position);
}

// The value is rounded through Single before the range check; anything outside 0 to 1584 raises
// outOfRange.
double checkedPosition(const Variant& v) {
    const double p = double(vb::toSingle(v));
    if (p < 0 || p > kMaxPosition) outOfRange();
    return p;
}

}  // namespace

const MemberTable<TabStops>& TabStops::members() {
    static const MemberTable<TabStops> table = [] {
        MemberTable<TabStops> t(QStringLiteral("TabStops"));
        // Count and Item see only the stops common to every paragraph; Item is 1-based and raises
        // missingMember when out of range.
        t.prop(QStringLiteral("Count"), [](TabStops& x, const Args&) { return Variant(int(x.common().size())); });
        t.method(QStringLiteral("Item"), [](TabStops& x, const Args& a) {
            const TabStopList tabs = x.common();
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > int(tabs.size())) missingMember();
            return makeTabStop(x, tabs[i - 1].position);
        });
        t.defaultMember(QStringLiteral("Item"));
        // Alignment and leader are validated before anything changes; they default to TabLeft and
        // LeaderSpaces.
        t.change(QStringLiteral("Add"), [](TabStops& x, const Args& a) {
            TabStopData tab;
            tab.position = checkedPosition(a.at(0, QStringLiteral("Position")));
            tab.alignment = automation::longArg(a, 1, QStringLiteral("Alignment"), TabLeft);
            tab.leader = automation::longArg(a, 2, QStringLiteral("Leader"), LeaderSpaces);
            if (!validAlignment(tab.alignment) || !validLeader(tab.leader)) outOfRange();
            x.change([&](TabStopList& tabs) { putTab(tabs, tab); });
            return makeTabStop(x, tab.position);
        });
        t.change(QStringLiteral("ClearAll"), [](TabStops& x, const Args&) {
            x.change([](TabStopList& tabs) { tabs.clear(); });
            return Variant();
        });
        // The first stop after a position, and the last one before it (Nothing when none).
        t.method(QStringLiteral("After"), [](TabStops& x, const Args& a) {
            // The samePosition test means a stop at p itself is never returned.
            const double p = double(vb::toSingle(a.at(0, QStringLiteral("Position"))));
            for (const TabStopData& tab : x.common())
                if (tab.position > p && !samePosition(tab.position, p)) return makeTabStop(x, tab.position);
            return Variant::nothing();
        });
        t.method(QStringLiteral("Before"), [](TabStops& x, const Args& a) {
            const double p = double(vb::toSingle(a.at(0, QStringLiteral("Position"))));
            const TabStopList tabs = x.common();
            for (auto it = tabs.rbegin(); it != tabs.rend(); ++it)
                if (it->position < p && !samePosition(it->position, p)) return makeTabStop(x, it->position);
            return Variant::nothing();
        });
        t.prop(QStringLiteral("Application"), [](TabStops& x, const Args&) { return x.app().self(); });
        return t;
    }();
    return table;
}

namespace {

// One value of a stop over the paragraphs: 9999999 when they differ.
Variant tabValue(const TabStop& s, int TabStopData::*field) {
    // Rebuilds a collection from the target. Paragraphs without the stop are skipped, the first
    // value found seeds the result, and any later difference returns kUndefined at once:
    // alignments 2 and 2 give 2, while 2 and 0 give 9999999. Finding the stop in no paragraph
    // raises objectDeleted.
    const TabStops all(s.session(), s.target);
    bool first = true;
    int value = 0;
    bool found = false;
    for (const TabStopList& l : all.perParagraph()) {
        const TabStopData* t = findTab(l, s.position);
        if (!t) continue;
        found = true;
        if (first) value = t->*field;
        else if (t->*field != value) return Variant(kUndefined);
        first = false;
    }
    if (!found) objectDeleted();
    return Variant(value);
}

void setTabValue(TabStop& s, int TabStopData::*field, int value) {
    // Only lists that have the stop are written; callers check existence through tabValue first.
    TabStops(s.session(), s.target).change([&](TabStopList& tabs) {
        if (TabStopData* t = findTab(tabs, s.position)) t->*field = value;
    });
}

}  // namespace

const MemberTable<TabStop>& TabStop::members() {
    static const MemberTable<TabStop> table = [] {
        MemberTable<TabStop> t(QStringLiteral("TabStop"));
        t.prop(QStringLiteral("Position"), [](TabStop& s, const Args&) {
                   tabValue(s, &TabStopData::alignment);  // 5825 when the stop is gone
                   return single(s.position);
               },
               [](TabStop& s, const Args&, const Variant& v) {
                   // The stop is removed and put again at the new position, so a stop already
                   // there is replaced by the moved one; s.position is updated afterwards so this
                   // object follows the move.
                   const double to = checkedPosition(v);
                   const double from = s.position;
                   TabStops(s.session(), s.target).change([&](TabStopList& tabs) {
                       if (TabStopData* t = findTab(tabs, from)) {
                           TabStopData moved = *t;
                           moved.position = to;
                           tabs.erase(tabs.begin() + (t - tabs.data()));
                           putTab(tabs, moved);
                       }
                   });
                   s.position = to;
               });
        t.prop(QStringLiteral("Alignment"), [](TabStop& s, const Args&) { return tabValue(s, &TabStopData::alignment); },
               [](TabStop& s, const Args&, const Variant& v) {
                   const int a = vb::toLong(v);
                   if (!validAlignment(a)) outOfRange();
                   // The read value is unused; the call only raises when the stop is gone.
                   tabValue(s, &TabStopData::alignment);
                   setTabValue(s, &TabStopData::alignment, a);
               });
        t.prop(QStringLiteral("Leader"), [](TabStop& s, const Args&) { return tabValue(s, &TabStopData::leader); },
               [](TabStop& s, const Args&, const Variant& v) {
                   const int l = vb::toLong(v);
                   if (!validLeader(l)) outOfRange();
                   tabValue(s, &TabStopData::leader);
                   setTabValue(s, &TabStopData::leader, l);
               });
        t.prop(QStringLiteral("CustomTab"), [](TabStop& s, const Args&) {
            // Any stop that still exists reports true.
            tabValue(s, &TabStopData::alignment);
            return wordBool(true);
        });
        t.change(QStringLiteral("Clear"), [](TabStop& s, const Args&) {
            tabValue(s, &TabStopData::alignment);
            TabStops(s.session(), s.target).change([&](TabStopList& tabs) {
                // Removes every stop within samePosition tolerance of this one.
                tabs.erase(std::remove_if(tabs.begin(), tabs.end(), [&](const TabStopData& t) { return samePosition(t.position, s.position); }),
                           tabs.end());
            });
            return Variant();
        });
        t.prop(QStringLiteral("Next"), [](TabStop& s, const Args&) {
            // Next and Previous work like After and Before, measured from this stop's own
            // position.
            const TabStops all(s.session(), s.target);
            for (const TabStopData& tab : all.common())
                if (tab.position > s.position && !samePosition(tab.position, s.position)) return makeTabStop(all, tab.position);
            return Variant::nothing();
        });
        t.prop(QStringLiteral("Previous"), [](TabStop& s, const Args&) {
            const TabStops all(s.session(), s.target);
            const TabStopList tabs = all.common();
            for (auto it = tabs.rbegin(); it != tabs.rend(); ++it)
                if (it->position < s.position && !samePosition(it->position, s.position)) return makeTabStop(all, it->position);
            return Variant::nothing();
        });
        t.prop(QStringLiteral("Application"), [](TabStop& s, const Args&) { return s.app().self(); });
        return t;
    }();
    return table;
}

}  // namespace word
