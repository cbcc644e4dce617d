#pragma once
// Find and Replace on a Range or the Selection: `Find` with its settings,
// `Replacement`, the formatting criteria (`Find.Font`, `Replacement.Font`)
// and `Execute` (find, replace one, replace all).
//
// Where a search looks, by what it starts from:
// - an insertion point (a collapsed Range or Selection): from there to the
//   story's end, forward (to its start, backward); with Wrap 1 (continue)
//   the rest of the story follows. Wrap 0 (stop) and 2 (ask: there is no
//   one to ask) stop at the end;
// - a Range that is not collapsed: inside the range only;
// - a Selection that is not collapsed: inside it, and with Wrap 1 the rest
//   of the story after it, then before it;
// - the hit of the same Find's last search, still found where it was: the
//   search goes on after it (before it, backward), inside the range the
//   first search looked in, so `Do While Find.Execute` walks the hits.
// A hit becomes the Range or the Selection; Found tells whether one was
// found. Replace 1 replaces the next hit and leaves the new text as the
// range or selection; Replace 2 replaces every hit of the search's range and
// leaves the range or selection where it was (edits move it as any tracked
// range).
//
// What a search matches: the text (capitals ignored unless MatchCase; a
// whole word when MatchWholeWord, the neighbours then being no letter or
// digit) with Word's special codes (^p paragraph mark, ^t tab, ^l line
// break, ^m page break, ^n column break, ^s non-breaking space, ^w white
// space, ^? any character, ^# any digit, ^$ any letter, ^^ a caret, ^nnn a
// character by its code); with MatchWildcards Word's patterns instead (? * @
// [] [!] {n} {n,m} {n;m} < > () \ and ^nnn; capitals count). A hit never
// crosses a cell's end mark. With Format, the characters of a hit must have
// every property given in Find.Font; with Format and no text, a hit is a
// stretch of characters with those properties. MatchSoundsLike and
// MatchAllWordForms match whole words by Spanish rules of thumb (b/v, c/s/z,
// ll/y, a silent h; a word's plural and the other gender).
//
// What a replacement puts: Replacement.Text with ^p ^t ^l ^m ^n ^s ^^ ^nnn,
// ^& for the text found and, with wildcards, \1 to \9 for its groups. The
// new text takes the direct format of the first character it replaces, and
// with Format the properties given in Replacement.Font; a lowercase
// replacement of a hit written with an initial capital, or in capitals, is
// written so too (unless MatchCase or MatchWildcards). A replacement that
// writes the same text again changes only the format, and an empty one with
// replacement formatting formats the hit. Every change goes through the
// document's editing routine, so bookmarks, tables, ranges and the
// selection move with it. Replace All finds each hit after the text that
// replaced the one before it, as replacing them one by one would, and
// writes the story once with all of them (TextDocument::editAll), so its
// cost grows with the story's length and the number of hits, not their
// product.
//
// The settings of a search (its text, replacement, options and formats) are
// the application's, as Word keeps the last search's settings for the next
// one whichever Range or Selection it starts from; what a search found, and
// where it goes on, belongs to its Range or Selection. Nothing of them is
// saved.

#include "platform/word/Range.h"

#include <QRegularExpression>
#include <optional>

namespace word {

class Selection;

// WdFindWrap, WdReplace.
enum FindWrap : int { FindStop = 0, FindContinue = 1, FindAsk = 2 };
enum ReplaceKind : int { ReplaceNone = 0, ReplaceOne = 1, ReplaceAll = 2 };

// The settings of a search and its replacement.
struct FindSettings {
    QString text;
    QString replacement;
    bool forward = true;
    int wrap = FindStop;
    bool format = false;
    bool matchCase = false;
    bool matchWholeWord = false;
    bool matchWildcards = false;
    bool matchSoundsLike = false;
    bool matchAllWordForms = false;
    std::shared_ptr<CharProps> font = std::make_shared<CharProps>();             // Find.Font
    std::shared_ptr<CharProps> replacementFont = std::make_shared<CharProps>();  // Replacement.Font
};

// A search made ready for one story: the compiled pattern and the format
// criteria. Raises Word's 5560 for a pattern it cannot read and 5625 for an
// unknown special code.
class Search {
public:
    Search(const TextDocument& doc, const Story& story, const FindSettings& settings);

    // The first hit inside [from, to) (the last one when searching backward).
    std::optional<Bounds> next(int from, int to, bool forward) const;
    // What replaces a hit: the replacement text with its codes resolved.
    QString replacementFor(const Bounds& hit) const;
    // Whether a hit depends on the character before it (whole words, the
    // start or end of a word in a wildcard pattern).
    bool readsBefore() const { return readsBefore_; }

private:
    bool fitsFormat(int a, int b) const;
    bool fitsWords(int a, int b) const;
    std::optional<Bounds> formatRun(int from, int to) const;
    std::vector<Bounds> hitsIn(int from, int to, bool firstOnly) const;
    QRegularExpression::MatchOptions matchOptions() const;

    const TextDocument& doc_;
    const Story& story_;
    const FindSettings& settings_;
    QRegularExpression pattern_;
    bool formatOnly_ = false;
    bool wholeWords_ = false;
    bool readsBefore_ = false;
    // Whether the story's text is sound UTF-16, as last checked (at its
    // text revision `checkedText_`).
    mutable std::uint64_t checkedText_ = ~std::uint64_t(0);
    mutable bool soundText_ = false;
};

// Replaces one hit as the settings say; returns the new text's bounds.
Bounds replaceHit(Document& doc, const StoryPtr& story, const Search& search, const FindSettings& settings, const Bounds& hit);
// Replaces every hit of [part.start, part.end) of a story, at most `limit`
// of them, each found after the text that replaced the one before it, as
// replacing them one by one would; returns how many were replaced.
int replaceAllIn(Document& doc, const StoryPtr& story, const Search& search, const FindSettings& settings, const Span& part, int limit);

// What a Find belongs to: a Range, or a window's Selection.
struct FindState {
    std::shared_ptr<FindSettings> settings;  // the application's
    bool found = false;
    // The last hit, and the range its search looked in (tracked).
    SpanPtr lastHit;
    SpanPtr scope;
    StoryPtr scopeStory;
};

class Find : public WordObject<Find> {
public:
    Find(SessionPtr s, std::shared_ptr<FindState> state, ObjectPtr owner);
    static const automation::MemberTable<Find>& members();
    Document* owningDocument();  // the document of the Range or Selection searched

    // Execute with the settings as they are; true when something was found
    // (or replaced).
    bool execute(int replace);

    std::shared_ptr<FindState> state;
    ObjectPtr owner;  // the Range or Selection

private:
    TextSpan& target() const;
    void land(int a, int b);  // a hit becomes the range or selection
    bool isSelection() const;
};

class Replacement : public WordObject<Replacement> {
public:
    Replacement(SessionPtr s, std::shared_ptr<FindState> state, DocumentPtr doc)
        : WordObject(std::move(s)), state(std::move(state)), doc(std::move(doc)) {}
    static const automation::MemberTable<Replacement>& members();
    Document* owningDocument() { return doc.get(); }
    std::shared_ptr<FindState> state;
    DocumentPtr doc;
};

// The Find of a Range or of a Selection (its settings kept with it).
Variant makeFind(Range& range);
Variant makeFind(Selection& selection);

}  // namespace word
