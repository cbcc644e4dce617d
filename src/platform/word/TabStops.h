#pragma once
// Tab stops: a paragraph's (or a paragraph style's) custom tab stops, kept
// in its paragraph properties (ParaTabStops) as text, and the TabStops and
// TabStop objects of ParagraphFormat, Paragraph, Paragraphs and a style's
// ParagraphFormat.
//
// Over several paragraphs the collection holds the positions that every one
// of them has; a tab stop's alignment or leader reads 9999999 when the
// paragraphs differ there, and writing it writes every paragraph. A
// paragraph's own tab stops replace its style's. Positions are points from
// the left margin (0 to 1584), in order; adding one at a position that has
// one replaces it.

#include "platform/word/Paragraphs.h"

#include <vector>

namespace word {

// WdTabAlignment, WdTabLeader.
enum TabAlignment : int { TabLeft = 0, TabCenter = 1, TabRight = 2, TabDecimal = 3, TabBar = 4, TabList = 6 };
enum TabLeader : int { LeaderSpaces = 0, LeaderDots = 1, LeaderDashes = 2, LeaderLines = 3, LeaderHeavy = 4, LeaderMiddleDot = 5 };

struct TabStopData {
    double position = 0;
    int alignment = TabLeft;
    int leader = LeaderSpaces;
};
using TabStopList = std::vector<TabStopData>;

// The encoded form kept in the paragraph properties, and the text form of
// documents authored as text: "position[:alignment[:leader]]" separated by
// commas ("36,200:2,300:2:1"). Reading raises std::invalid_argument for
// anything else.
TabStopList decodeTabs(const QString& encoded);
QString encodeTabs(TabStopList tabs);
// The tab stops of a paragraph's (resolved) properties.
TabStopList tabsOf(const ParaProps& p);
// Whether two positions are the same stop (single precision).
bool samePosition(double a, double b);

class TabStops : public WordObject<TabStops> {
public:
    TabStops(SessionPtr s, ParagraphTarget t) : WordObject(std::move(s)), target(std::move(t)) {}
    static const automation::MemberTable<TabStops>& members();
    Document* owningDocument() { return target.span.doc.get(); }
    ParagraphTarget target;

    // The tab stops of each paragraph (one list for a style).
    std::vector<TabStopList> perParagraph() const;
    // The positions common to all of them.
    TabStopList common() const;
    // Changes the tab stops of every paragraph (or of the style).
    void change(const std::function<void(TabStopList&)>& edit) const;
};

class TabStop : public WordObject<TabStop> {
public:
    TabStop(SessionPtr s, ParagraphTarget t, double position) : WordObject(std::move(s)), target(std::move(t)), position(position) {}
    static const automation::MemberTable<TabStop>& members();
    Document* owningDocument() { return target.span.doc.get(); }
    ParagraphTarget target;
    double position;
};

Variant makeTabStops(const ParagraphTarget& target);

}  // namespace word
