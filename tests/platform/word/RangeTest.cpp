// Ranges: their text and ends, edits through them, moves of their ends,
// their units, and the values the object model gives for formatting
// (9999999 when mixed, "" for a mixed font name, -1 for True, single
// precision, the automatic colour).
#include "WordFixture.h"

#include <functional>
#include <utility>
#include <vector>

using namespace word_test;

namespace {

// Fixture that keeps one document in doc; range and content both read through it, so each test
// calls open first or sets doc itself, and a range made here stays tied to that document even
// after another one becomes active.
class RangeTest : public WordTest {
protected:
    Variant doc;
    // Replaces doc with the active document of the application that withText builds from the text
    // form.
    void open(const QString& text) { doc = withText(text).get(QStringLiteral("ActiveDocument")); }
    Variant range(int a, int b) { return doc.call(QStringLiteral("Range"), a, b); }
    // Reads the whole main text through shown, which writes each paragraph mark as ¶ where the raw
    // Text holds a carriage return.
    QString content() { return shown(text(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text")))); }
};

TEST_F(RangeTest, TextStartEndAndEdits) {
    // The text is "Uno dos tres\rCuatro\r"; positions count from 0 and the end is excluded, so
    // range(4, 7) covers "dos".
    open(QStringLiteral("p | Uno dos tres\np | Cuatro\n"));
    Variant r = range(4, 7);
    EXPECT_EQ(text(r.get(QStringLiteral("Text"))), QStringLiteral("dos"));
    EXPECT_EQ(text(r.get(QString())), QStringLiteral("dos")) << "Text is the default member";
    // InsertAfter and InsertBefore both widen the range to take in what they insert, so its Text
    // grows on each side.
    r.call(QStringLiteral("InsertAfter"), QStringLiteral(" y"));
    EXPECT_EQ(text(r.get(QStringLiteral("Text"))), QStringLiteral("dos y"));
    r.call(QStringLiteral("InsertBefore"), QStringLiteral("ya "));
    EXPECT_EQ(text(r.get(QStringLiteral("Text"))), QStringLiteral("ya dos y"));
    EXPECT_EQ(content(), QStringLiteral("Uno ya dos y tres¶Cuatro¶"));
    // Another range follows the edits made through this one.
    Variant later = range(18, 24);
    // After the two inserts the text is "Uno ya dos y tres\rCuatro\r"; the first mark sits at 17,
    // so "Cuatro" is 18 to 24.
    EXPECT_EQ(text(later.get(QStringLiteral("Text"))), QStringLiteral("Cuatro"));
    // Replacing the eight characters "ya dos y" (4 to 12) with "2" shortens the text by 7, so
    // later keeps its text while its start moves from 18 to 11.
    r.put(QStringLiteral("Text"), QStringLiteral("2"));
    EXPECT_EQ(text(later.get(QStringLiteral("Text"))), QStringLiteral("Cuatro"));
    EXPECT_EQ(number(later.get(QStringLiteral("Start"))), 11);
    // Only "2" goes, and the call returns 1 here; the spaces on both sides of it stay, hence two
    // spaces.
    EXPECT_EQ(number(r.call(QStringLiteral("Delete"))), 1);
    EXPECT_EQ(content(), QStringLiteral("Uno  tres¶Cuatro¶"));
    // Delete on a collapsed range removes units after it (before it when negative).
    Variant ip = range(4, 4);
    // In "Uno  tres", position 4 lies between the two spaces: one character forward removes the
    // second space, giving "Uno tres", then four back remove "Uno ", leaving "tres".
    ip.call(QStringLiteral("Delete"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), 1));
    ip.call(QStringLiteral("Delete"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), -4));
    EXPECT_EQ(content(), QStringLiteral("tres¶Cuatro¶"));
    // Ends can be set; the start never passes the end.
    Variant s = range(0, 0);
    s.put(QStringLiteral("End"), 4);
    EXPECT_EQ(text(s.get(QStringLiteral("Text"))), QStringLiteral("tres"));
    // Start 9 lies beyond End 4, so End is dragged along and the range collapses at 9 instead of
    // being inverted.
    s.put(QStringLiteral("Start"), 9);
    EXPECT_EQ(number(s.get(QStringLiteral("End"))), 9);
    // The text is now "tres\rCuatro\r", 12 positions, so an end of 99 is refused rather than
    // clipped.
    EXPECT_EQ(errorOf([&] { range(0, 99); }), word::kOutOfRange);
}

TEST_F(RangeTest, CollapseExpandAndMovesOfTheEnds) {
    // "Uno dos tres. " fills 0 to 13, "Otra frase aquí." 14 to 29, its mark sits at 30 and
    // "Segundo" starts at 31.
    open(QStringLiteral("p | Uno dos tres. Otra frase aquí.\np | Segundo párrafo\n"));
    Variant r = range(5, 6);
    // Unit 2 widens the one character at 5 to the word with its trailing space, 4 to 8; the 3
    // returned is the growth from one character to four.
    EXPECT_EQ(number(r.call(QStringLiteral("Expand"), arg(QStringLiteral("Unit"), 2))), 3);
    EXPECT_EQ(text(r.get(QStringLiteral("Text"))), QStringLiteral("dos "));
    r.call(QStringLiteral("Expand"), arg(QStringLiteral("Unit"), 3));
    EXPECT_EQ(text(r.get(QStringLiteral("Text"))), QStringLiteral("Uno dos tres. "));
    r.call(QStringLiteral("Expand"), arg(QStringLiteral("Unit"), 4));
    EXPECT_EQ(shown(text(r.get(QStringLiteral("Text")))), QStringLiteral("Uno dos tres. Otra frase aquí.¶"));
    // Direction 0 collapses onto the end of the paragraph, which after its mark is 31.
    r.call(QStringLiteral("Collapse"), arg(QStringLiteral("Direction"), 0));
    EXPECT_EQ(number(r.get(QStringLiteral("Start"))), 31);
    EXPECT_EQ(number(r.get(QStringLiteral("End"))), 31);
    // Two word units from 31 take in "Segundo " and "párrafo"; the end stops before the paragraph
    // mark.
    EXPECT_EQ(number(r.call(QStringLiteral("MoveEnd"), arg(QStringLiteral("Unit"), 2), arg(QStringLiteral("Count"), 2))), 2);
    EXPECT_EQ(text(r.get(QStringLiteral("Text"))), QStringLiteral("Segundo párrafo"));
    // Eight characters carry the start past "Segundo " (seven letters and a space), from 31 to 39.
    EXPECT_EQ(number(r.call(QStringLiteral("MoveStart"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), 8))), 8);
    EXPECT_EQ(text(r.get(QStringLiteral("Text"))), QStringLiteral("párrafo"));
    // Move collapses (counting as one unit) and moves on.
    EXPECT_EQ(number(r.call(QStringLiteral("Move"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), -3))), -3);
    EXPECT_EQ(number(r.get(QStringLiteral("Start"))), 37);
    // At the start of the document there is nowhere to move, so 0 units are reported.
    EXPECT_EQ(number(range(0, 0).call(QStringLiteral("Move"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), -1))), 0);
}

TEST_F(RangeTest, UnitCollectionsAndTheirCounts) {
    // Text "Hola, mundo. Adiós.\r\rFin\r": 19 characters, three paragraph marks and "Fin" make 25.
    open(QStringLiteral("p | Hola, mundo. Adiós.\np |\np | Fin\n"));
    Variant content = doc.get(QStringLiteral("Content"));
    EXPECT_EQ(number(doc.get(QStringLiteral("Characters")).get(QStringLiteral("Count"))), 25);
    // Punctuation runs and paragraph marks are words of their own: "Hola", ", ", "mundo", ". ",
    // "Adiós", ".", three marks and "Fin" give 10.
    EXPECT_EQ(number(content.get(QStringLiteral("Words")).get(QStringLiteral("Count"))), 10);
    EXPECT_EQ(number(doc.get(QStringLiteral("Sentences")).get(QStringLiteral("Count"))), 4);
    EXPECT_EQ(number(doc.get(QStringLiteral("Paragraphs")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(text(doc.call(QStringLiteral("Words"), 2).get(QStringLiteral("Text"))), QStringLiteral(", "));
    EXPECT_EQ(text(doc.get(QStringLiteral("Words")).get(QStringLiteral("Last")).get(QStringLiteral("Text"))), QString(QChar(13)));
    EXPECT_EQ(shown(text(doc.call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")))),
              QStringLiteral("Hola, mundo. Adiós.¶"));
    // There are only three paragraphs, so index 4 raises an error instead of returning nothing.
    EXPECT_EQ(errorOf([&] { doc.call(QStringLiteral("Paragraphs"), 4); }), word::kMemberMissing);
    // A range's units are the whole units it touches.
    Variant part = range(2, 9);
    // range(2, 9) covers "la, mund", parts of three words; each is widened to the whole word, so
    // the first reads "Hola" and all three lie in one paragraph.
    EXPECT_EQ(number(part.get(QStringLiteral("Words")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(text(part.call(QStringLiteral("Words"), 1).get(QStringLiteral("Text"))), QStringLiteral("Hola"));
    EXPECT_EQ(number(part.get(QStringLiteral("Paragraphs")).get(QStringLiteral("Count"))), 1);
}

TEST_F(RangeTest, FontReadsTheCommonValueOrTheMixedOne) {
    // "dos" (4 to 7) is bold, 11.5 points and colour 255, the rest of the first paragraph is Arial
    // 12, and "Otra" carries no such font name.
    open(QStringLiteral("p font.name=Arial font.size=12 | Uno {bold=true size=11.5 color=255|dos} tres\np | Otra\n"));
    Variant first = range(0, 3).get(QStringLiteral("Font"));
    EXPECT_EQ(text(first.get(QStringLiteral("Name"))), QStringLiteral("Arial"));
    // Size is typed as a Single, not a Double.
    EXPECT_EQ(first.get(QStringLiteral("Size")).type(), vb::VarType::Single);
    EXPECT_EQ(vb::toDouble(first.get(QStringLiteral("Size"))), 12.0);
    EXPECT_EQ(number(first.get(QStringLiteral("Bold"))), 0);
    EXPECT_EQ(number(first.get(QStringLiteral("Color"))), -16777216) << "automatic colour";
    Variant bold = range(4, 7).get(QStringLiteral("Font"));
    EXPECT_EQ(number(bold.get(QStringLiteral("Bold"))), -1);
    EXPECT_EQ(vb::toSingle(bold.get(QStringLiteral("Size"))), 11.5f);
    EXPECT_EQ(number(bold.get(QStringLiteral("Color"))), 255);
    // "Uno dos" mixes plain with bold and 12 with 11.5 points, so Bold and Size read 9999999,
    // while the one shared name still reads Arial.
    Variant mixed = range(0, 7).get(QStringLiteral("Font"));
    EXPECT_EQ(number(mixed.get(QStringLiteral("Bold"))), 9999999);
    EXPECT_EQ(number(mixed.get(QStringLiteral("Size"))), 9999999);
    EXPECT_EQ(text(mixed.get(QStringLiteral("Name"))), QStringLiteral("Arial"));
    // Content also covers "Otra", whose font name differs from Arial.
    Variant twoFonts = doc.get(QStringLiteral("Content")).get(QStringLiteral("Font"));
    EXPECT_EQ(text(twoFonts.get(QStringLiteral("Name"))), QString()) << "a mixed font name reads empty";
    // An insertion point reads the font typing there would get.
    EXPECT_EQ(number(range(7, 7).get(QStringLiteral("Font")).get(QStringLiteral("Bold"))), -1);
    // Writing sets every character; True is -1.
    mixed.put(QStringLiteral("Italic"), true);
    EXPECT_EQ(number(range(2, 5).get(QStringLiteral("Font")).get(QStringLiteral("Italic"))), -1);
    EXPECT_EQ(number(range(8, 9).get(QStringLiteral("Font")).get(QStringLiteral("Italic"))), 0);
    // Size 0 is refused as out of range, and a string that is not a Boolean, written to Bold, as a
    // type mismatch.
    EXPECT_EQ(errorOf([&] { mixed.put(QStringLiteral("Size"), 0); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { mixed.put(QStringLiteral("Bold"), QStringLiteral("quizá")); }), vb::kTypeMismatch);
}

TEST_F(RangeTest, ParagraphFormatAndStyles) {
    // Defines a style Elementos (colour 255, LineSpacingRule 0) and three paragraphs: one in
    // "Título 1", one with Alignment 1, one left in Normal.
    open(QStringLiteral("style Elementos font.color=255 lineSpacingRule=0 quick=true\n"
                        "p style=\"Título 1\" | Título\np alignment=1 | Centrado\np | Normal\n"));
    Variant paras = doc.get(QStringLiteral("Paragraphs"));
    EXPECT_EQ(text(paras.call(QStringLiteral("Item"), 1).get(QStringLiteral("Style")).get(QString())), QStringLiteral("Título 1"));
    // Only the "Título 1" paragraph has KeepWithNext True, so the whole collection reads 9999999;
    // Alignment below is mixed the same way.
    EXPECT_EQ(number(paras.call(QStringLiteral("Item"), 1).get(QStringLiteral("KeepWithNext"))), -1);
    EXPECT_EQ(number(paras.get(QStringLiteral("KeepWithNext"))), 9999999);
    EXPECT_EQ(number(paras.call(QStringLiteral("Item"), 2).get(QStringLiteral("Alignment"))), 1);
    EXPECT_EQ(number(paras.get(QStringLiteral("Alignment"))), 9999999);
    // Word 2010's Normal: 10 points after, 1.15 lines (13.8 points as a multiple).
    Variant normal = paras.call(QStringLiteral("Item"), 3).get(QStringLiteral("Format"));
    // Values go through toSingle because 13.8 is not exact as a Single and would not equal the
    // double 13.8.
    EXPECT_EQ(vb::toSingle(normal.get(QStringLiteral("SpaceAfter"))), 10.0f);
    EXPECT_EQ(number(normal.get(QStringLiteral("LineSpacingRule"))), 5);
    EXPECT_EQ(vb::toSingle(normal.get(QStringLiteral("LineSpacing"))), 13.8f);
    // Changing only the rule recomputes LineSpacing, here to 24 points.
    normal.put(QStringLiteral("LineSpacingRule"), 2);
    EXPECT_EQ(vb::toSingle(normal.get(QStringLiteral("LineSpacing"))), 24.0f);
    normal.put(QStringLiteral("LineSpacing"), 18);
    EXPECT_EQ(number(normal.get(QStringLiteral("LineSpacingRule"))), 5) << "points given make the rule a multiple";
    // A style applied to a range; its font shows through.
    Variant r = range(7, 10);
    // The lower-case name finds the style, and NameLocal reads the spelling it was defined with.
    r.put(QStringLiteral("Style"), QStringLiteral("elementos"));
    EXPECT_EQ(text(r.get(QStringLiteral("Style")).get(QStringLiteral("NameLocal"))), QStringLiteral("Elementos"));
    // Colour and line spacing rule come from the style, since neither is set directly on
    // "Centrado".
    EXPECT_EQ(number(r.get(QStringLiteral("Font")).get(QStringLiteral("Color"))), 255);
    EXPECT_EQ(number(r.get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("LineSpacingRule"))), 0);
    EXPECT_EQ(errorOf([&] { r.put(QStringLiteral("Style"), QStringLiteral("No existe")); }), word::kMemberMissing);
    // Styles by name without regard to case; a missing one raises 5941.
    Variant styles = doc.get(QStringLiteral("Styles"));
    // "Título 2" is used by no paragraph yet is found, so Styles holds styles beyond those the
    // text form names.
    EXPECT_EQ(number(styles.call(QStringLiteral("Item"), QStringLiteral("título 2")).get(QStringLiteral("Type"))), 1);
    EXPECT_EQ(vb::toSingle(styles.call(QStringLiteral("Item"), QStringLiteral("Título 2")).get(QStringLiteral("Font")).get(QStringLiteral("Size"))), 13.0f);
    EXPECT_EQ(errorOf([&] { styles.call(QStringLiteral("Item"), QStringLiteral("Otro")).get(QStringLiteral("Type")); }), word::kMemberMissing);
    styles.call(QStringLiteral("Item"), QStringLiteral("Elementos")).call(QStringLiteral("Delete"));
    // Deleting a style in use sends the text that had it back to Normal.
    EXPECT_EQ(text(r.get(QStringLiteral("Style")).get(QString())), QStringLiteral("Normal"));
    // Normal itself cannot be deleted.
    EXPECT_EQ(errorOf([&] { styles.call(QStringLiteral("Item"), QStringLiteral("Normal")).call(QStringLiteral("Delete")); }), word::kCommandFailed);
}

TEST_F(RangeTest, HiddenTextIsReadOnlyWhileShown) {
    // The application is kept so its window view can be reached; doc is set by hand because open
    // keeps only the document.
    Variant app = withText(QStringLiteral("p | Se ve{hidden=true| oculto} aquí\n"));
    doc = app.get(QStringLiteral("ActiveDocument"));
    // With ShowAll off, the hidden " oculto" is left out of the text read back; turning it on puts
    // it back.
    EXPECT_EQ(content(), QStringLiteral("Se ve aquí¶"));
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).put(QStringLiteral("ShowAll"), true);
    EXPECT_EQ(content(), QStringLiteral("Se ve oculto aquí¶"));
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).put(QStringLiteral("ShowAll"), false);
}

TEST_F(RangeTest, TablesCellsAndTheirMarks) {
    // The table has three rows; the third holds the single cell "Sola", the others two each.
    open(QStringLiteral("p | Antes\ntable\n| Nombre | Edad\n| Ana | 30\n| Sola\nend\np | Después\n"));
    Variant tables = doc.get(QStringLiteral("Tables"));
    ASSERT_EQ(number(tables.get(QStringLiteral("Count"))), 1);
    Variant t = tables.call(QStringLiteral("Item"), 1);
    EXPECT_EQ(number(t.get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(number(t.get(QStringLiteral("Columns")).get(QStringLiteral("Count"))), 2);
    const QString cell = text(t.call(QStringLiteral("Rows"), 2).call(QStringLiteral("Cells"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")));
    // A cell's text ends with a mark that shown writes as ¶ followed by ¤.
    EXPECT_EQ(shown(cell), QStringLiteral("Ana¶¤"));
    Variant cellRange = t.call(QStringLiteral("Cell"), 2, 2).get(QStringLiteral("Range"));
    // "30" with its mark spans 3 positions, so the mark reads as two characters but takes one
    // position.
    EXPECT_EQ(number(cellRange.get(QStringLiteral("End"))) - number(cellRange.get(QStringLiteral("Start"))), 3) << "the end mark is one position";
    EXPECT_EQ(number(t.call(QStringLiteral("Rows"), 3).get(QStringLiteral("Cells")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(errorOf([&] { t.call(QStringLiteral("Rows"), 3).call(QStringLiteral("Cells"), 2); }), word::kMemberMissing);
    EXPECT_EQ(errorOf([&] { doc.call(QStringLiteral("Tables"), 2); }), word::kMemberMissing);
    // Antes, Después and the five cells give seven paragraphs; three more, one per row, make 10.
    EXPECT_EQ(number(doc.get(QStringLiteral("Paragraphs")).get(QStringLiteral("Count"))), 10);
    // Information 12 on a range inside the table reads -1, True.
    EXPECT_EQ(number(cellRange.call(QStringLiteral("Information"), 12)), -1);
    t.call(QStringLiteral("Cell"), 1, 1).call(QStringLiteral("Select"));
    // Selecting a cell gives its text without the end mark.
    EXPECT_EQ(text(doc.get(QStringLiteral("Application")).get(QStringLiteral("Selection")).get(QStringLiteral("Text"))), QStringLiteral("Nombre"));
}

TEST_F(RangeTest, SectionsPageSetupAndBreaks) {
    // Three sections: "Uno"; "Dos" in one with start=0 and two columns; "Tres" in one with start=2
    // and orientation 1.
    open(QStringLiteral("p | Uno\nsection start=0 columns=2\np | Dos\nsection start=2 orientation=1\np | Tres\n"));
    Variant sections = doc.get(QStringLiteral("Sections"));
    ASSERT_EQ(number(sections.get(QStringLiteral("Count"))), 3);
    // A section's range ends with its section mark, shown as §.
    EXPECT_EQ(shown(text(sections.call(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")))), QStringLiteral("Uno¶§"));
    EXPECT_EQ(number(sections.call(QStringLiteral("Item"), 2).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).get(QStringLiteral("Count"))), 2);
    Variant setup = doc.get(QStringLiteral("PageSetup"));
    // Only the last section has orientation 1, so the document-wide value reads 9999999.
    EXPECT_EQ(number(setup.get(QStringLiteral("Orientation"))), 9999999);
    EXPECT_EQ(vb::toSingle(setup.get(QStringLiteral("TopMargin"))), 70.85f);
    // LeftMargin is held as a Single, so it is compared with the Single value widened to double.
    EXPECT_TRUE(vb::equals(setup.get(QStringLiteral("LeftMargin")), double(85.05f)));
    // Writing through the document's PageSetup reaches all sections, so the first, which had the
    // other orientation, is now wider than high.
    setup.put(QStringLiteral("Orientation"), 1);
    EXPECT_EQ(number(setup.get(QStringLiteral("Orientation"))), 1);
    EXPECT_GT(vb::toDouble(sections.call(QStringLiteral("Item"), 1).get(QStringLiteral("PageSetup")).get(QStringLiteral("PageWidth"))),
              vb::toDouble(sections.call(QStringLiteral("Item"), 1).get(QStringLiteral("PageSetup")).get(QStringLiteral("PageHeight"))));
    setup.put(QStringLiteral("PaperSize"), 2);
    EXPECT_EQ(vb::toSingle(setup.get(QStringLiteral("PageHeight"))), 612.0f) << "letter, landscape";
    // A section break inserted in the middle of a paragraph makes it a paragraph of its own.
    Variant r = range(1, 1);
    // Break type 2 at position 1 splits "Uno", and the sections go from 3 to 4.
    r.call(QStringLiteral("InsertBreak"), arg(QStringLiteral("Type"), 2));
    EXPECT_EQ(number(sections.get(QStringLiteral("Count"))), 4);
    EXPECT_EQ(shown(text(doc.call(QStringLiteral("Sections"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")))), QStringLiteral("U¶§"));
    // Information 2 reads 1 for the "U" before the new break and 2 for a range after it.
    EXPECT_EQ(number(range(0, 1).call(QStringLiteral("Information"), 2)), 1);
    EXPECT_EQ(number(range(5, 6).call(QStringLiteral("Information"), 2)), 2);
}

}  // namespace

namespace {

// Every Add that takes a range refuses one of another document (4198), and
// neither document changes.
TEST_F(RangeTest, AddMethodsRefuseARangeOfAnotherDocument) {
    open(QStringLiteral("p | Uno dos tres\n"));
    const Variant app = doc.get(QStringLiteral("Application"));
    const Variant other = app.get(QStringLiteral("Documents")).call(QStringLiteral("Add"));
    // range reads through the member doc, not the active document, so foreign lies in the first
    // document although other was added after it.
    const Variant foreign = range(4, 7);
    // Each entry pairs the collection name, used only in failure messages, with a call that passes
    // foreign to that collection's Add on other.
    const std::vector<std::pair<const char*, std::function<void()>>> adds = {
        {"Bookmarks", [&] { other.get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), QStringLiteral("marca"), foreign); }},
        {"Fields", [&] { other.get(QStringLiteral("Fields")).call(QStringLiteral("Add"), foreign); }},
        {"FormFields", [&] { other.get(QStringLiteral("FormFields")).call(QStringLiteral("Add"), foreign, 71); }},
        {"Hyperlinks", [&] { other.get(QStringLiteral("Hyperlinks")).call(QStringLiteral("Add"), foreign, QStringLiteral("http://ejemplo/")); }},
        {"Comments", [&] { other.get(QStringLiteral("Comments")).call(QStringLiteral("Add"), foreign, QStringLiteral("Nota")); }},
        {"Subdocuments", [&] { other.get(QStringLiteral("Subdocuments")).call(QStringLiteral("AddFromRange"), foreign); }},
    };
    // All calls run against the same two documents, so a refused Add that still changed either one
    // would also show in the later rounds.
    for (const auto& [what, add] : adds) {
        EXPECT_EQ(errorOf(add), 4198) << what;
        EXPECT_EQ(content(), QStringLiteral("Uno dos tres¶")) << what;
        // Bookmarks are counted in both documents, since the first entry would add one named
        // "marca".
        EXPECT_EQ(number(doc.get(QStringLiteral("Bookmarks")).get(QStringLiteral("Count"))), 0) << what;
        EXPECT_EQ(number(other.get(QStringLiteral("Bookmarks")).get(QStringLiteral("Count"))), 0) << what;
        // other must stay as Add made it: a single empty paragraph, read as one carriage return.
        EXPECT_EQ(text(other.get(QStringLiteral("Content")).get(QStringLiteral("Text"))), QStringLiteral("\r")) << what;
    }
}

}  // namespace
