#pragma once
// Footnotes and endnotes: `Footnotes`/`Endnotes` of the document, a range or
// the selection (Count, Item, Add, and the options of their kind), each
// `Footnote`/`Endnote` (Range, Reference, Index, Delete), and
// `FootnoteOptions`/`EndnoteOptions` (Location, NumberStyle, StartingNumber,
// NumberingRule).
//
// A note is a reference mark in the main text (chr(2), which Range.Text
// reads as such) and a story of its own holding the note's text (StoryType
// 2 or 3). Deleting the mark deletes the note. The options are the
// document's, one set per kind, whichever document, range or selection they
// are read from. A note is shown by its number in the style of its kind
// (1 2 3, I II III, i ii iii, A B C, a b c, or * † ‡), counted from the
// starting number through the document, each section or each page, or by
// the user's own mark.

#include "platform/word/Range.h"

#include <optional>

namespace word {

// WdNoteNumberStyle (the ones offered).
enum NoteNumberStyle : int {
    NoteArabic = 0,
    NoteUpperRoman = 1,
    NoteLowerRoman = 2,
    NoteUpperLetter = 3,
    NoteLowerLetter = 4,
    NoteSymbol = 9,
};
// WdNumberingRule
enum NoteNumberingRule : int { RestartContinuous = 0, RestartSection = 1, RestartPage = 2 };

// The text of number n in a note number style ("iv", "d", "**" ...).
QString noteNumberText(int style, int n);

// The mark a note's reference shows: its own mark, or its number.
QString noteMarkText(const TextDocument& c, const NoteData& note);
// The note whose reference mark stands at a main-story position, or nullptr.
const NoteData* noteAt(const TextDocument& c, int pos);
// The document's notes of a kind (2 footnotes, 3 endnotes) in the order of
// their marks; those whose mark lies in [a, b) when a stretch is given (a
// collapsed one: the mark right after it).
std::vector<const NoteData*> notesOf(const TextDocument& c, int kind, std::optional<Bounds> within = std::nullopt);

// Adds a note of a kind with its mark at `at` of the main story.
NoteData& addNote(Document& doc, int kind, int at, const QString& text, const QString& customMark = {});

class Notes : public WordObject<Notes> {
public:
    Notes(SessionPtr s, DocumentPtr doc, int kind, std::optional<Bounds> within)
        : WordObject(std::move(s)), doc(std::move(doc)), kind(kind), within(within) {}
    static const automation::MemberTable<Notes>& members();
    Document* owningDocument() { return doc.get(); }
    std::vector<const NoteData*> list() const;
    DocumentPtr doc;
    int kind;                      // 2 footnotes, 3 endnotes
    std::optional<Bounds> within;  // of a range or the selection: the main-story stretch
};

class Note : public WordObject<Note> {
public:
    Note(SessionPtr s, DocumentPtr doc, StoryPtr text) : WordObject(std::move(s)), doc(std::move(doc)), text(std::move(text)) {}
    static const automation::MemberTable<Note>& members();
    Document* owningDocument() { return doc.get(); }
    NoteData& data() const;  // raises 5825 when it is gone
    DocumentPtr doc;
    StoryPtr text;  // identifies the note
};

class NoteOptionsObject : public WordObject<NoteOptionsObject> {
public:
    NoteOptionsObject(SessionPtr s, DocumentPtr doc, int kind) : WordObject(std::move(s)), doc(std::move(doc)), kind(kind) {}
    static const automation::MemberTable<NoteOptionsObject>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
    int kind;
};

// Footnotes, Endnotes, FootnoteOptions and EndnoteOptions of the document.
void addNoteMembers(automation::MemberTable<Document>& t);

}  // namespace word
