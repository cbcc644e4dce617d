#pragma once
// The Selection of a document window: a range with an active end, in the
// main story or in a header, footer or other story.
//
// Moves (MoveRight/Left by characters, words, sentences, paragraphs;
// MoveUp/Down by paragraphs or lines; HomeKey/EndKey by line, story or row):
// - with Extend the active end moves and the other end stays (an insertion
//   point extended to the left makes the start active);
// - without it a selection that is not collapsed first collapses towards the
//   move (right to its end, left to its start), which counts as one unit,
//   then moves on by the rest; a move up or down collapses it at its active
//   end and moves the whole count from there (MoveDown on a selected line
//   reaches the next line);
// - an insertion point stays before the story's final paragraph mark; an
//   extended selection may take it in;
// - line moves keep the horizontal place (Layout.h).
// A collapsed selection's Text is the character after it, and its
// Characters.Count is 1.

#include "platform/word/Range.h"

namespace word {

class Selection : public WordObject<Selection> {
public:
    Selection(SessionPtr s, const DocumentPtr& doc);
    static const automation::MemberTable<Selection>& members();
    Document* owningDocument() { return target.doc.get(); }

    TextSpan target;
    bool startActive = false;
    bool extendMode = false;
    std::shared_ptr<FindState> findState;  // the settings of its Find, kept while the window lives

    int active() const { return startActive ? target.start() : target.end(); }
    int anchor() const { return startActive ? target.end() : target.start(); }
    // The last place for an insertion point: before the final mark.
    int lastInsertionPoint() const { return std::max(0, target.story->length() - 1); }
    void setInsertionPoint(int pos);
    void setActiveAndAnchor(int active, int anchor);

    // The moves; each returns the units moved.
    int moveHorizontal(int unit, int count, bool extend);  // count > 0 right
    int moveVertical(int unit, int count, bool extend);    // count > 0 down
    int homeKey(int unit, bool extend);
    int endKey(int unit, bool extend);
    // GoTo: returns the range reached.
    Variant goTo(int what, int which, int count, const QString& name);
    void typeText(const QString& text);
};

// Selects a span in its document's window.
void selectSpan(const TextSpan& span);
// The span of a document window's selection.
TextSpan activeSelectionSpan(Document& doc);

}  // namespace word
