// Footnotes and endnotes: adding them on a range or the selection (the
// reference mark in the text, the note's own story), counting and reaching
// them from the document, a range or the selection, deleting them, their
// options and numbering, saving and reopening in every format and the text
// form, and what the window shows.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/word/Notes.h"
#include "platform/word/WordView.h"

using namespace word_test;

namespace {

// Exercises footnotes and endnotes through the scripting object model, with a few checks against
// the internal note data and the rendered window. Each test builds a document from the text form
// (`withText` or `writeDoc`) and adds notes with a Notes collection's Add. Add takes a range, then
// an own mark that is left empty for automatic numbering, then the note text. The tests read
// positions, counts and text back through ranges, the selection and the collections. Offsets count
// characters of the main story, and each reference takes exactly one character, so adding or
// deleting a note shifts every later offset by one.
class NotesTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant sel(const Variant& app) { return app.get(QStringLiteral("Selection")); }
    // Reads the text of the note's own story, not of its reference mark in the main text.
    static QString noteText(const Variant& note) { return text(note.get(QStringLiteral("Range")).get(QStringLiteral("Text"))); }
};

// The character that marks each note reference in the main text; a reference's Text reads back as
// exactly this one character, and the expected `shown` strings keep it as is.
const QString kMark = QString(QChar(2));

TEST_F(NotesTest, AFootnoteHasItsMarkInTheTextAndItsOwnStory) {
    Variant app = withText(QStringLiteral("p | Propiedades de Júpiter\np | El planeta más grande.\n"));
    Variant d = doc(app);
    Variant notes = d.get(QStringLiteral("Footnotes"));
    EXPECT_EQ(number(notes.get(QStringLiteral("Count"))), 0);
    // A range of a whole paragraph: the mark goes before its paragraph mark.
    Variant heading = d.call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range"));
    // "Propiedades de Júpiter" is 22 characters, so the mark lands at offset 22, between the
    // heading's last letter and its paragraph mark.
    Variant note = notes.call(QStringLiteral("Add"), heading, arg(QStringLiteral("Text"), QStringLiteral("Propiedades generales")));
    EXPECT_EQ(shown(text(d.call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")))),
              QStringLiteral("Propiedades de Júpiter") + kMark + QStringLiteral("¶"));
    EXPECT_EQ(noteText(note), QStringLiteral("Propiedades generales"));
    // A footnote's story reports type 2; the marks test passes the same 2 to `notesOf` to list the
    // footnotes.
    EXPECT_EQ(number(note.get(QStringLiteral("Range")).get(QStringLiteral("StoryType"))), 2);
    EXPECT_EQ(number(note.get(QStringLiteral("Reference")).get(QStringLiteral("Start"))), 22);
    EXPECT_EQ(text(note.get(QStringLiteral("Reference")).get(QStringLiteral("Text"))), kMark);
    EXPECT_EQ(number(note.get(QStringLiteral("Index"))), 1);
    EXPECT_EQ(number(d.get(QStringLiteral("Endnotes")).get(QStringLiteral("Count"))), 0) << "a footnote is not an endnote";
    // The note's text is edited through its range.
    note.get(QStringLiteral("Range")).call(QStringLiteral("InsertAfter"), QStringLiteral(" del planeta"));
    // Reading the note back through Footnotes(1) shows that the collection sees the text added
    // through the note's range.
    EXPECT_EQ(noteText(d.call(QStringLiteral("Footnotes"), 1)), QStringLiteral("Propiedades generales del planeta"));

    // The selection: its notes are those whose mark it covers.
    Variant s = sel(app);
    // Offsets 0 to 22 cover the heading's letters but stop just before the mark, so no note is
    // covered.
    s.call(QStringLiteral("SetRange"), 0, 22);
    EXPECT_EQ(number(s.get(QStringLiteral("Footnotes")).get(QStringLiteral("Count"))), 0) << "the heading alone";
    // Extending by two characters moves the end to 24, past the mark and the paragraph mark, which
    // brings the note into the selection.
    s.call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), 2), arg(QStringLiteral("Extend"), 1));
    ASSERT_EQ(number(s.get(QStringLiteral("Footnotes")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(noteText(s.call(QStringLiteral("Footnotes"), 1)), QStringLiteral("Propiedades generales del planeta"));
    // A second note added at the selection's insertion point comes first.
    s.call(QStringLiteral("SetRange"), 11, 11);
    s.get(QStringLiteral("Footnotes")).call(QStringLiteral("Add"), s.get(QStringLiteral("Range")), arg(QStringLiteral("Text"), QStringLiteral("Otra")));
    EXPECT_EQ(number(notes.get(QStringLiteral("Count"))), 2);
    // Item 1 is the note whose mark comes first in the text, not the note added first.
    EXPECT_EQ(noteText(notes.call(QStringLiteral("Item"), 1)), QStringLiteral("Otra")) << "in the order of their marks";
    EXPECT_EQ(number(note.get(QStringLiteral("Index"))), 2);
    // The new mark at 11 takes one character, which pushes the older mark from 22 to 23 and its
    // index from 1 to 2.
    EXPECT_EQ(number(note.get(QStringLiteral("Reference")).get(QStringLiteral("Start"))), 23) << "the first mark moved it";
    // With two notes, only indexes 1 and 2 are valid; 3 and 0 both raise the same error.
    EXPECT_EQ(errorOf([&] { notes.call(QStringLiteral("Item"), 3); }), 5941);
    EXPECT_EQ(errorOf([&] { notes.call(QStringLiteral("Item"), 0); }), 5941);
}

TEST_F(NotesTest, ANoteGoesWithItsMarkAndOnlyThen) {
    Variant app = withText(QStringLiteral("p | Uno dos tres.\n"));
    Variant d = doc(app);
    // The empty second argument gives an automatically numbered mark, placed at the end of the
    // range 0..3, right after "Uno".
    Variant note = d.get(QStringLiteral("Endnotes")).call(QStringLiteral("Add"), d.call(QStringLiteral("Range"), 0, 3), QString(),
                                                         QStringLiteral("Nota"));
    EXPECT_EQ(shown(text(d.get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QStringLiteral("Uno") + kMark + QStringLiteral(" dos tres.¶"));
    // Text typed right before the mark stays out of the note.
    d.call(QStringLiteral("Range"), 3, 3).call(QStringLiteral("InsertBefore"), QStringLiteral("s"));
    // The "s" inserted at offset 3, just before the mark, joins the main text as "Unos", so the
    // reference moves to 4 and the note text stays "Nota".
    EXPECT_EQ(number(note.get(QStringLiteral("Reference")).get(QStringLiteral("Start"))), 4);
    EXPECT_EQ(text(note.get(QStringLiteral("Reference")).get(QStringLiteral("Text"))), kMark);
    EXPECT_EQ(noteText(note), QStringLiteral("Nota"));
    // Deleting the text around the mark deletes the note.
    d.call(QStringLiteral("Range"), 0, 6).call(QStringLiteral("Delete"));
    EXPECT_EQ(number(d.get(QStringLiteral("Endnotes")).get(QStringLiteral("Count"))), 0);
    // A note object kept after its mark was deleted fails when used.
    EXPECT_EQ(errorOf([&] { note.get(QStringLiteral("Range")); }), 5825);
    // Delete takes the mark out of the text.
    Variant again = d.get(QStringLiteral("Endnotes")).call(QStringLiteral("Add"), d.call(QStringLiteral("Range"), 2, 2));
    EXPECT_EQ(noteText(again), QString()) << "a note added without a text is empty";
    again.call(QStringLiteral("Delete"));
    EXPECT_EQ(shown(text(d.get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QStringLiteral("dos tres.¶"));
    EXPECT_EQ(number(d.get(QStringLiteral("Endnotes")).get(QStringLiteral("Count"))), 0);
    // Notes belong to the main text.
    d.call(QStringLiteral("Sections"), 1).call(QStringLiteral("Footers"), 1).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("Pie"));
    Variant footer = d.call(QStringLiteral("Sections"), 1).call(QStringLiteral("Footers"), 1).get(QStringLiteral("Range"));
    // Adding a footnote on a footer range is refused, and the footer range itself reports no
    // footnotes.
    EXPECT_EQ(errorOf([&] { d.get(QStringLiteral("Footnotes")).call(QStringLiteral("Add"), footer); }), 4605);
    EXPECT_EQ(number(footer.get(QStringLiteral("Footnotes")).get(QStringLiteral("Count"))), 0);
}

TEST_F(NotesTest, OptionsAreTheDocumentsWhereverTheyAreRead) {
    Variant app = withText(QStringLiteral("p | Texto\n"));
    Variant d = doc(app);
    Variant s = sel(app);
    // One row for each place the options are read from: a Notes collection, or a NoteOptions
    // object from the selection or a range, each with the location and number style expected by
    // default.
    struct Read {
        const char* what;
        Variant object;
        int location, numberStyle;
    };
    // Word's defaults: footnotes 1, 2, 3 at the bottom of the page; endnotes i, ii, iii at the end of the document.
    for (const Read& r : std::vector<Read>{{"document footnotes", d.get(QStringLiteral("Footnotes")), 0, 0},
                                           {"selection footnote options", s.get(QStringLiteral("FootnoteOptions")), 0, 0},
                                           {"document endnotes", d.get(QStringLiteral("Endnotes")), 1, 2},
                                           {"selection endnotes", s.get(QStringLiteral("Endnotes")), 1, 2},
                                           {"range endnote options", d.get(QStringLiteral("Content")).get(QStringLiteral("EndnoteOptions")), 1, 2}}) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(number(r.object.get(QStringLiteral("Location"))), r.location);
        EXPECT_EQ(number(r.object.get(QStringLiteral("NumberStyle"))), r.numberStyle);
        EXPECT_EQ(number(r.object.get(QStringLiteral("StartingNumber"))), 1);
        EXPECT_EQ(number(r.object.get(QStringLiteral("NumberingRule"))), 0);
    }
    // The options set through the selection are the document's own: the document's Footnotes and
    // FootnoteOptions read the new values back.
    s.get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("NumberStyle"), 4);
    s.get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("Location"), 1);
    EXPECT_EQ(number(d.get(QStringLiteral("Footnotes")).get(QStringLiteral("NumberStyle"))), 4);
    EXPECT_EQ(number(d.get(QStringLiteral("FootnoteOptions")).get(QStringLiteral("Location"))), 1);
    EXPECT_EQ(number(d.get(QStringLiteral("Endnotes")).get(QStringLiteral("NumberStyle"))), 2) << "each kind its own";
    Variant endnotes = d.get(QStringLiteral("EndnoteOptions"));
    // Each of these values is refused for endnotes with the same error; NumberingRule 2 is
    // accepted for footnotes below, so the allowed values differ by note kind.
    for (const auto& [member, value] : std::vector<std::pair<QString, int>>{{QStringLiteral("NumberStyle"), 7},
                                                                            {QStringLiteral("Location"), 2},
                                                                            {QStringLiteral("StartingNumber"), 0},
                                                                            {QStringLiteral("NumberingRule"), 2}}) {
        SCOPED_TRACE(member.toStdString());
        EXPECT_EQ(errorOf([&] { endnotes.put(member, value); }), 4608);
    }
    EXPECT_EQ(number(endnotes.get(QStringLiteral("NumberStyle"))), 2) << "a refused value changes nothing";
    d.get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("NumberingRule"), 2);
    EXPECT_EQ(number(d.get(QStringLiteral("Footnotes")).get(QStringLiteral("NumberingRule"))), 2) << "footnotes may start again on each page";
}

// Calls `word::noteNumberText` directly, without a document; each case gives a number style, a
// note number and the text expected.
TEST(NoteNumbers, EachStyleWritesItsNumbers) {
    struct Case {
        int style, n;
        const char* text;
    };
    // Lowercase letters go past z by doubling, so 27 gives "aa". The symbol style repeats its
    // symbols, and because 5 gives "**" it doubles after four. Style 2 writes lowercase roman
    // numerals, so 14 gives "xiv".
    for (const Case& k : std::vector<Case>{{0, 12, "12"}, {1, 4, "IV"}, {2, 1, "i"}, {2, 3, "iii"}, {2, 9, "ix"}, {2, 14, "xiv"},
                                           {3, 2, "B"}, {4, 1, "a"}, {4, 3, "c"}, {4, 27, "aa"}, {9, 1, "*"}, {9, 2, "\u2020"}, {9, 5, "**"}}) {
        SCOPED_TRACE(k.n);
        EXPECT_EQ(word::noteNumberText(k.style, k.n), QString::fromUtf8(k.text)) << k.style;
    }
}

TEST_F(NotesTest, MarksAreNumberedByTheOptionsAndShownByTheWindow) {
    // Two sections, so that the restart for each section can be seen.
    Variant app = withText(QStringLiteral("p | Uno dos tres\nsection start=2\np | Cuatro\n"));
    Variant d = doc(app);
    Variant notes = d.get(QStringLiteral("Footnotes"));
    // After the mark at 3 ("Uno", mark), offset 8 falls right after "dos", so the text reads
    // "Uno", mark, " dos", mark, " tres".
    for (int at : {3, 8}) notes.call(QStringLiteral("Add"), d.call(QStringLiteral("Range"), at, at), QString(), QStringLiteral("Nota %1").arg(at));
    // The second section's start is read back rather than counted, because the two marks above
    // have shifted it.
    const int second = number(d.call(QStringLiteral("Sections"), 2).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
    notes.call(QStringLiteral("Add"), d.call(QStringLiteral("Range"), second + 6, second + 6), QString(), QStringLiteral("En la segunda"));
    // An own mark "#" at offset 0: it comes first in mark order but takes no number.
    notes.call(QStringLiteral("Add"), d.call(QStringLiteral("Range"), 0, 0), QStringLiteral("#"), QStringLiteral("Propia"));
    // Reaches past the scripting layer to the running instance's document, to read the marks as
    // `noteMarkText` writes them.
    word::Document* wd = office().running().front()->activeDocument();
    auto marks = [&] {
        QStringList out;
        // The notes come in mark order, so "#" comes first, followed by the numbered marks.
        for (const word::NoteData* n : word::notesOf(wd->content, 2)) out << word::noteMarkText(wd->content, *n);
        return out.join(u' ');
    };
    EXPECT_EQ(marks(), QStringLiteral("# 1 2 3")) << "a note of its own mark is not counted";
    d.get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("NumberStyle"), 4);
    // Lowercase letters starting at 3 turn 1, 2, 3 into c, d, e.
    d.get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("StartingNumber"), 3);
    EXPECT_EQ(marks(), QStringLiteral("# c d e"));
    // With NumberingRule 1, the note in the second section goes back to the starting number, c.
    d.get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("NumberingRule"), 1);
    EXPECT_EQ(marks(), QStringLiteral("# c d c")) << "each section starts again";

    word::WordScreen screen(office());
    // Making the application visible and flushing the screen lets `viewOf` find a view for it.
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    QStringList blocks;
    bool superscriptMark = false;
    for (const QString& line : linesShown(*view)) blocks << line.trimmed();
    // Looks for the mark "d" as a piece of text of its own, formatted as superscript.
    for (const ShownText& t : textsShown(*view))
        if (t.text->text == QStringLiteral("d") && t.text->format.verticalAlignment() == QTextCharFormat::AlignSuperScript) superscriptMark = true;
    // The marks are drawn inline with no spaces added: "#", "Uno", c, " dos", d, " tres".
    EXPECT_TRUE(blocks.contains(QStringLiteral("#Unoc dosd tres"))) << blocks.join(u'|').toStdString();
    EXPECT_TRUE(superscriptMark) << "the marks are raised";
    EXPECT_TRUE(blocks.contains(QStringLiteral("d Nota 8"))) << "the notes below the text, by their marks";
    EXPECT_TRUE(blocks.contains(QStringLiteral("# Propia")));
}

TEST_F(NotesTest, NotesAndOptionsSurviveSaveAndReopenAndTheTextForm) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // In the text form, the first line sets the endnote options (style 0, starting at 5);
    // `{endnote|…}` and `{footnote mark=*|…}` place notes inline, the second with its own mark
    // "*".
    writeDoc(QStringLiteral("C:\\Docs\\n.docx"), QStringLiteral("notes endnotes numberStyle=0 startingNumber=5\n"
                                                                 "p | Medicamentos{endnote|Bajo supervisión} y más{footnote mark=*|Propia}\n"));
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    Variant d = docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\n.docx"));
    ASSERT_EQ(number(d.get(QStringLiteral("Endnotes")).get(QStringLiteral("Count"))), 1) << "the text form's endnote";
    EXPECT_EQ(noteText(d.call(QStringLiteral("Endnotes"), 1)), QStringLiteral("Bajo supervisión"));
    EXPECT_EQ(number(d.get(QStringLiteral("Endnotes")).get(QStringLiteral("StartingNumber"))), 5);
    // Added at offset 0, this footnote comes before "Propia" and becomes Footnotes(1).
    d.get(QStringLiteral("Footnotes")).call(QStringLiteral("Add"), d.call(QStringLiteral("Range"), 0, 0), QString(), QStringLiteral("Al pie"));
    d.get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("NumberStyle"), 4);
    d.get(QStringLiteral("FootnoteOptions")).put(QStringLiteral("Location"), 1);
    EXPECT_EQ(number(d.get(QStringLiteral("Saved"))), 0) << "the notes are part of the document";
    // The body text, including the three marks, is compared after each reopen.
    const QString body = text(d.get(QStringLiteral("Content")).get(QStringLiteral("Text")));
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant& back, const QString&) {
        EXPECT_EQ(text(back.get(QStringLiteral("Content")).get(QStringLiteral("Text"))), body);
        ASSERT_EQ(number(back.get(QStringLiteral("Footnotes")).get(QStringLiteral("Count"))), 2);
        EXPECT_EQ(noteText(back.call(QStringLiteral("Footnotes"), 1)), QStringLiteral("Al pie"));
        EXPECT_EQ(noteText(back.call(QStringLiteral("Footnotes"), 2)), QStringLiteral("Propia"));
        // "Medicamentos" (12 characters), the endnote mark (1) and " y más" (6) put the mark for
        // "Propia" at 19, plus one for the footnote added at 0: 20.
        EXPECT_EQ(number(back.call(QStringLiteral("Footnotes"), 2).get(QStringLiteral("Reference")).get(QStringLiteral("Start"))), 20);
        EXPECT_EQ(noteText(back.call(QStringLiteral("Endnotes"), 1)), QStringLiteral("Bajo supervisión"));
        EXPECT_EQ(number(back.get(QStringLiteral("FootnoteOptions")).get(QStringLiteral("NumberStyle"))), 4);
        EXPECT_EQ(number(back.get(QStringLiteral("FootnoteOptions")).get(QStringLiteral("Location"))), 1);
        EXPECT_EQ(number(back.get(QStringLiteral("EndnoteOptions")).get(QStringLiteral("NumberStyle"))), 0);
        EXPECT_EQ(number(back.get(QStringLiteral("EndnoteOptions")).get(QStringLiteral("StartingNumber"))), 5);
        // The internal note data shows that the own mark itself survived, not only the note text.
        word::Document* wd = office().running().front()->activeDocument();
        const auto footnotes = word::notesOf(wd->content, 2);
        ASSERT_EQ(footnotes.size(), 2u);
        EXPECT_EQ(word::noteMarkText(wd->content, *footnotes[1]), QStringLiteral("*")) << "its own mark kept";
    });
}

}  // namespace
