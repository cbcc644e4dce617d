// Hyperlinks (a document's, a range's, the selection's; Add, Item by
// position or address, Address, SubAddress, ScreenTip, TextToDisplay,
// Delete) and dates in the text (the DATE and TIME fields with their
// pictures, InsertDateTime as text or as a field, in the main text and in a
// footer); saving and reopening them in every format and the text form, and
// the window drawing links as links.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/word/DateFields.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/WordView.h"
#include "runtime/Runtime.h"

using namespace word_test;

namespace {

// Fixed instant the test clock returns, so every DATE and TIME result and every inserted date
// below can be written out in full (07/03/2026, 9:05:04).
const QDateTime kNow(QDate(2026, 3, 7), QTime(9, 5, 4));

// Fixture that installs the fixed clock for each test and offers short paths to the active
// document, its Hyperlinks, the Selection, the whole text and a field's code.
class LinksAndDatesTest : public WordTest {
protected:
    // The clock is set before any document exists, so fields that are computed as the text loads
    // already read kNow.
    LinksAndDatesTest() {
        vb::rt().setClock([] { return kNow; });
    }
    // Setting an empty clock on teardown keeps the fixed time from outliving this fixture; a test
    // that replaces the clock, as the update test does, is reset here too.
    ~LinksAndDatesTest() override { vb::rt().setClock({}); }
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant links(const Variant& app) { return doc(app).get(QStringLiteral("Hyperlinks")); }
    static Variant selection(const Variant& app) { return app.get(QStringLiteral("Selection")); }
    // The main text goes through shown(), so the expectations write paragraph marks as ¶, while
    // raw Text (the footer check) keeps "\r".
    static QString all(const Variant& app) { return shown(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text")))); }
    static QString codeOf(const Variant& field) { return text(field.get(QStringLiteral("Code")).get(QStringLiteral("Text"))); }
};

// Two paragraphs in the text form: a heading whose text carries the bookmark mhp, and a body
// paragraph whose word "alcohol" carries the bookmark Alcohol, the targets of the links below.
const char* const kTitled = "p style=\"Título 1\" | {@mhp|TERRORISMO INTERNACIONAL}\n"
                            "p | Un párrafo con {@Alcohol|alcohol} y más texto.\n";

TEST_F(LinksAndDatesTest, ALinkOnABookmarkedTitleKeepsItsTextAndBookmarkAndIsFoundByAddress) {
    Variant app = withText(QString::fromUtf8(kTitled));
    Variant title = doc(app).call(QStringLiteral("Bookmarks"), QStringLiteral("mhp")).get(QStringLiteral("Range"));
    // Named arguments: Anchor is the bookmark's range and SubAddress is left out, which is why it
    // reads back empty.
    Variant link = links(app).call(QStringLiteral("Add"), arg(QStringLiteral("Anchor"), title), arg(QStringLiteral("Address"), QStringLiteral("http://www.un.org/es/")),
                                   arg(QStringLiteral("ScreenTip"), QStringLiteral("Peligros del siglo XXI")));
    EXPECT_EQ(text(link.get(QStringLiteral("Address"))), QStringLiteral("http://www.un.org/es/"));
    EXPECT_EQ(text(link.get(QStringLiteral("SubAddress"))), QString());
    EXPECT_EQ(text(link.get(QStringLiteral("ScreenTip"))), QStringLiteral("Peligros del siglo XXI"));
    EXPECT_EQ(text(link.get(QStringLiteral("TextToDisplay"))), QStringLiteral("TERRORISMO INTERNACIONAL"));
    EXPECT_EQ(text(link.get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QStringLiteral("TERRORISMO INTERNACIONAL"));
    // Adding a link over existing text wraps that text and leaves the characters as they were.
    EXPECT_EQ(all(app), QStringLiteral("TERRORISMO INTERNACIONAL¶Un párrafo con alcohol y más texto.¶")) << "the text is unchanged";
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1) << "a link is a field";
    // The one field is the link itself; its code lists the address quoted and the screen tip after
    // the \o switch.
    EXPECT_EQ(number(doc(app).call(QStringLiteral("Fields"), 1).get(QStringLiteral("Type"))), 88);
    EXPECT_EQ(codeOf(doc(app).call(QStringLiteral("Fields"), 1)), QStringLiteral(" HYPERLINK \"http://www.un.org/es/\" \\o \"Peligros del siglo XXI\" "));

    // The bookmark is still there and the selection on it holds the link.
    selection(app).call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("mhp")));
    Variant selected = selection(app).get(QStringLiteral("Hyperlinks"));
    EXPECT_EQ(number(selected.get(QStringLiteral("Count"))), 1);
    // The address is looked up in upper case to show that Item matches an address regardless of
    // case.
    EXPECT_EQ(text(selected.call(QStringLiteral("Item"), QStringLiteral("HTTP://WWW.UN.ORG/ES/")).get(QStringLiteral("ScreenTip"))),
              QStringLiteral("Peligros del siglo XXI"))
        << "a link is found by its address, without regard to case";
    // Both an address that no link has and a position past the single link raise 5941.
    EXPECT_EQ(errorOf([&] { selected.call(QStringLiteral("Item"), QStringLiteral("http://otra/")); }), 5941);
    EXPECT_EQ(errorOf([&] { selected.call(QStringLiteral("Item"), 2); }), 5941);
    // The link lies only in the first paragraph, so the second paragraph's range holds none.
    EXPECT_EQ(number(doc(app).call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")).get(QStringLiteral("Hyperlinks")).get(QStringLiteral("Count"))), 0);

    // Delete takes the link away and leaves its text and the bookmark.
    selection(app).get(QStringLiteral("Range")).call(QStringLiteral("Hyperlinks"), 1).call(QStringLiteral("Delete"));
    EXPECT_EQ(number(links(app).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(all(app), QStringLiteral("TERRORISMO INTERNACIONAL¶Un párrafo con alcohol y más texto.¶"));
    // Both bookmarks from kTitled remain: mhp under the removed link and Alcohol in the body.
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Bookmarks")).get(QStringLiteral("Count"))), 2);
    // The Variant kept from Add now refers to a removed link, and any read of it raises 5825.
    EXPECT_EQ(errorOf([&] { link.get(QStringLiteral("Address")); }), 5825) << "the deleted link is gone";
}

TEST_F(LinksAndDatesTest, ALinkCanShowAnotherTextAndMoveToAPlaceInTheDocument) {
    Variant app = withText(QString::fromUtf8(kTitled));
    // Offset 39 is 25 characters of the heading and its mark, then 14 characters into the body,
    // right after "Un párrafo con"; it is an empty range.
    Variant end = doc(app).call(QStringLiteral("Range"), 39, 39);
    // At an insertion point the address is the text.
    Variant web = links(app).call(QStringLiteral("Add"), end, QStringLiteral("http://www.who.int/es/"));
    EXPECT_EQ(text(web.get(QStringLiteral("TextToDisplay"))), QStringLiteral("http://www.who.int/es/"));
    // TextToDisplay writes its text over the anchor.
    Variant word = doc(app).call(QStringLiteral("Range"), 0, 10);
    // The anchor 0..10 is "TERRORISMO"; TextToDisplay replaces it with "Terror", which the next
    // check sees at the start of the text.
    Variant inner = links(app).call(QStringLiteral("Add"), arg(QStringLiteral("Anchor"), word), arg(QStringLiteral("SubAddress"), QStringLiteral("Alcohol")),
                                    arg(QStringLiteral("TextToDisplay"), QStringLiteral("Terror")));
    EXPECT_TRUE(all(app).startsWith(QStringLiteral("Terror INTERNACIONAL¶")));
    // A link that has only a subaddress is named by that subaddress with a leading "#".
    EXPECT_EQ(text(inner.get(QStringLiteral("Name"))), QStringLiteral("#Alcohol"));
    EXPECT_EQ(number(links(app).get(QStringLiteral("Count"))), 2);
    // The heading link comes before the body link in the text, so it is item 1 although it was
    // added second.
    EXPECT_EQ(text(links(app).call(QStringLiteral("Item"), 1).get(QStringLiteral("SubAddress"))), QStringLiteral("Alcohol")) << "in document order";
    // The web link sent to the bookmark.
    web.put(QStringLiteral("Address"), QString());
    web.put(QStringLiteral("SubAddress"), QStringLiteral("Alcohol"));
    EXPECT_EQ(text(web.get(QStringLiteral("Address"))), QString());
    // Field 2 is the body link, the second field in document order.
    EXPECT_EQ(codeOf(doc(app).call(QStringLiteral("Fields"), 2)), QStringLiteral(" HYPERLINK \\l \"Alcohol\" "));
    web.put(QStringLiteral("TextToDisplay"), QStringLiteral("ver alcohol"));
    EXPECT_EQ(text(web.get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QStringLiteral("ver alcohol"));
    EXPECT_EQ(text(web.get(QStringLiteral("SubAddress"))), QStringLiteral("Alcohol")) << "new text keeps the link";
    // A link leads somewhere.
    EXPECT_EQ(errorOf([&] { links(app).call(QStringLiteral("Add"), doc(app).call(QStringLiteral("Range"), 2, 4)); }), 4198);
    // A number in place of the anchor range is refused with 13.
    EXPECT_EQ(errorOf([&] { links(app).call(QStringLiteral("Add"), 5, QStringLiteral("http://x/")); }), 13);
}

TEST(HyperlinkCodes, AreReadAndWrittenBack) {
    struct Case {
        const char* code;
        const char* address;
        const char* sub;
        const char* tip;
    };
    // Codes with and without outer spaces, a bare \l link, an unknown \m switch that is ignored,
    // and unquoted arguments; each parses to the listed fields.
    for (const Case& c : {Case{" HYPERLINK \"http://a.org/\" ", "http://a.org/", "", ""},
                          Case{"HYPERLINK \\l \"Alcohol\"", "", "Alcohol", ""},
                          Case{" HYPERLINK \"http://a.org/\" \\l \"x\" \\o \"Una nota\" \\m ", "http://a.org/", "x", "Una nota"},
                          Case{" HYPERLINK http://a.org/ \\o tip ", "http://a.org/", "", "tip"}}) {
        SCOPED_TRACE(c.code);
        const word::HyperlinkCode h = word::HyperlinkCode::parse(QString::fromUtf8(c.code));
        EXPECT_EQ(h.address, QString::fromUtf8(c.address));
        EXPECT_EQ(h.subAddress, QString::fromUtf8(c.sub));
        EXPECT_EQ(h.screenTip, QString::fromUtf8(c.tip));
        // Round trip: the code rebuilt from the parsed fields must parse back to the same three
        // values.
        const word::HyperlinkCode again = word::HyperlinkCode::parse(h.code());
        EXPECT_EQ(again.address, h.address);
        EXPECT_EQ(again.subAddress, h.subAddress);
        EXPECT_EQ(again.screenTip, h.screenTip);
    }
}

TEST(DatePictures, WriteTheDateAndTimeAsThePictureSays) {
    struct Case {
        const char* picture;
        const char* result;
    };
    // Pictures written against kNow; day and month names come out in Spanish, and quoted text such
    // as ' de ' is copied as it stands.
    for (const Case& c : {Case{"dd/MM/yyyy", "07/03/2026"}, Case{"d/M/yy", "7/3/26"}, Case{"dddd, d' de 'MMMM' de 'yyyy", "sábado, 7 de marzo de 2026"},
                          Case{"ddd MMM", "sáb mar"}, Case{"H:mm:ss", "9:05:04"}, Case{"hh:mm AM/PM", "09:05 A.M."},
                          Case{"h:mm am/pm", "9:05 a.m."}, Case{"yyyy-MM-dd", "2026-03-07"}}) {
        EXPECT_EQ(word::formatDatePicture(kNow, QString::fromUtf8(c.picture)), QString::fromUtf8(c.result)) << c.picture;
    }
    // At 15:00 the 12-hour "h" gives 3 and the marker P.M.
    EXPECT_EQ(word::formatDatePicture(QDateTime(QDate(2026, 12, 13), QTime(15, 0)), QStringLiteral("h AM/PM")), QStringLiteral("3 P.M."));
    // datePictureOf returns the quoted text after \@, and an empty string when the code has no
    // picture.
    EXPECT_EQ(word::datePictureOf(QStringLiteral(" TIME \\@ \"dd/MM/yyyy\" ")), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(word::datePictureOf(QStringLiteral(" DATE ")), QString());
}

TEST_F(LinksAndDatesTest, InsertDateTimeWritesATimeFieldOrTextAndFieldsFollowTheClock) {
    Variant app = withText(QStringLiteral("p | Ciudad\np | \np | Fin\n"));
    Variant sel = selection(app);
    // Moves the selection to the start of the empty second paragraph; the following checks show
    // the date landing between "Ciudad¶" and "Fin¶".
    sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 3), arg(QStringLiteral("Which"), 1), arg(QStringLiteral("Count"), 2));
    sel.call(QStringLiteral("InsertDateTime"), arg(QStringLiteral("DateTimeFormat"), QStringLiteral("dd/MM/yyyy")), arg(QStringLiteral("InsertAsField"), true));
    EXPECT_EQ(all(app), QStringLiteral("Ciudad¶07/03/2026¶Fin¶"));
    // Start of the date is 7 ("Ciudad¶"), plus the 10 characters of "07/03/2026", which leaves the
    // caret at 17.
    EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), 17) << "the selection ends after the date";
    EXPECT_EQ(number(sel.get(QStringLiteral("End"))), 17);
    Variant f = doc(app).call(QStringLiteral("Fields"), 1);
    EXPECT_EQ(number(f.get(QStringLiteral("Type"))), 32) << "a date that updates itself is a TIME field";
    EXPECT_EQ(codeOf(f), QStringLiteral(" TIME \\@ \"dd/MM/yyyy\" "));
    // As text: no field.
    Variant r = doc(app).call(QStringLiteral("Range"), 0, 0);
    // Positional arguments: picture, then InsertAsField false, so plain text goes in at the very
    // start of the document.
    r.call(QStringLiteral("InsertDateTime"), QStringLiteral("d 'de' MMMM"), false);
    EXPECT_EQ(text(r.get(QStringLiteral("Text"))), QStringLiteral("7 de marzo")) << "a range covers the date";
    // The count is still 1, since only the earlier insertion made a field.
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1);
    // A field works its result out again from the clock; the text stays.
    vb::rt().setClock([] { return QDateTime(QDate(2027, 1, 2), QTime(8, 0)); });
    doc(app).get(QStringLiteral("Fields")).call(QStringLiteral("Update"));
    // The field shows the new date while the earlier text date "7 de marzo" stays as typed.
    EXPECT_EQ(all(app), QStringLiteral("7 de marzoCiudad¶02/01/2027¶Fin¶"));
    // DATE and TIME without a picture.
    Variant fin = doc(app).call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range"));
    // Collapsing with 1 leaves an empty range at the start of "Fin", where the DATE field goes.
    fin.call(QStringLiteral("Collapse"), 1);
    doc(app).get(QStringLiteral("Fields")).call(QStringLiteral("Add"), fin, 31);
    Variant fin2 = doc(app).call(QStringLiteral("Range"), 31, 31);
    doc(app).get(QStringLiteral("Fields")).call(QStringLiteral("Add"), fin2, 32);
    // With no picture the DATE field gives 02/01/2027 and the TIME field gives 8:00 from the
    // replaced clock, both set just before "Fin".
    EXPECT_EQ(all(app), QStringLiteral("7 de marzoCiudad¶02/01/2027¶02/01/20278:00Fin¶"));
}

TEST_F(LinksAndDatesTest, ADateInTheFooterIsAFieldOfTheFooterStory) {
    Variant app = withText(QStringLiteral("p | Texto\n"));
    Variant pane = app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane"));
    pane.get(QStringLiteral("View")).put(QStringLiteral("Type"), 3);
    pane.get(QStringLiteral("View")).put(QStringLiteral("SeekView"), 10);
    // The date field is written into the footer that SeekView 10 opened, and the alignment applies
    // to the footer paragraph.
    selection(app).call(QStringLiteral("InsertDateTime"), QStringLiteral("dd/MM/yyyy"), true);
    selection(app).get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
    pane.get(QStringLiteral("View")).put(QStringLiteral("SeekView"), 0);
    // Back in the main text (SeekView 0), the document's Fields count ignores the footer's field.
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 0) << "the document's Fields are the main text's";
    pane.get(QStringLiteral("View")).put(QStringLiteral("SeekView"), 10);
    selection(app).call(QStringLiteral("MoveRight"), 1, 1, 1);
    // Reopening the footer and extending right selects the date's 10 characters, "07/03/2026".
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Characters")).get(QStringLiteral("Count"))), 10);
    EXPECT_EQ(codeOf(selection(app).get(QStringLiteral("Fields")).call(QStringLiteral("Item"), 1)), QStringLiteral(" TIME \\@ \"dd/MM/yyyy\" "));
    EXPECT_EQ(number(selection(app).get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("Alignment"))), 1);
}

TEST_F(LinksAndDatesTest, LinksAndDatesSurviveSaveAndReopenAndTheWindowDrawsLinksAsLinks) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // The text form gives one web link with a tip, one link to the bookmark Alcohol, and a footer
    // holding a TIME field with picture d/M/yyyy.
    writeDoc(QStringLiteral("C:\\Docs\\l.docx"),
             QStringLiteral("p | Visite {field HYPERLINK \"http://www.who.int/es/\" \\o \"OMS\"|la OMS} o {field HYPERLINK \\l \"Alcohol\"|lea} más.\n"
                            "p | {@Alcohol|Alcohol}\n"
                            "footer primary alignment=1 | {field TIME \\@ \"d/M/yyyy\"}\n"));
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    Variant d = docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\l.docx"));
    ASSERT_EQ(number(links(app).get(QStringLiteral("Count"))), 2) << "the text form's links";
    EXPECT_EQ(text(links(app).call(QStringLiteral("Item"), 1).get(QStringLiteral("ScreenTip"))), QStringLiteral("OMS"));
    // The second link's tip is changed after opening, so each reopen checks that an edit is saved,
    // not only the text form's values.
    links(app).call(QStringLiteral("Item"), 2).put(QStringLiteral("ScreenTip"), QStringLiteral("Ir"));
    // Saves in each main format, reopens, and checks the links in order and the footer's field on
    // every copy.
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant& back, const QString&) {
        Variant l = back.get(QStringLiteral("Hyperlinks"));
        ASSERT_EQ(number(l.get(QStringLiteral("Count"))), 2);
        EXPECT_EQ(text(l.call(QStringLiteral("Item"), 1).get(QStringLiteral("Address"))), QStringLiteral("http://www.who.int/es/"));
        EXPECT_EQ(text(l.call(QStringLiteral("Item"), 1).get(QStringLiteral("TextToDisplay"))), QStringLiteral("la OMS"));
        EXPECT_EQ(text(l.call(QStringLiteral("Item"), 2).get(QStringLiteral("SubAddress"))), QStringLiteral("Alcohol"));
        EXPECT_EQ(text(l.call(QStringLiteral("Item"), 2).get(QStringLiteral("ScreenTip"))), QStringLiteral("Ir"));
        Variant footer = back.call(QStringLiteral("Sections"), 1).call(QStringLiteral("Footers"), 1).get(QStringLiteral("Range"));
        ASSERT_EQ(number(footer.get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1);
        // The clock still returns kNow, so d/M/yyyy gives 7/3/2026, followed by the footer's
        // paragraph mark.
        EXPECT_EQ(text(footer.get(QStringLiteral("Text"))), QStringLiteral("7/3/2026\r"));
    });
    word::WordScreen screen(office());
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    // The view of the one running application, after flush() has drawn the now visible window.
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->page()->toPlainText().contains(QStringLiteral("7/3/2026"))) << "the footer's date";
    bool linkSeen = false, plainSeen = false;
    // Among the drawn text runs, the link's shown text must be underlined and blue, and the run
    // starting with "Visite" must not be underlined.
    for (const ShownText& t : textsShown(*view)) {
        if (t.text->text == QStringLiteral("la OMS")) {
            linkSeen = true;
            EXPECT_TRUE(t.text->format.fontUnderline());
            EXPECT_EQ(t.text->format.foreground().color(), QColor(0, 0, 255));
        }
        if (t.text->text.startsWith(QStringLiteral("Visite"))) {
            plainSeen = true;
            EXPECT_FALSE(t.text->format.fontUnderline());
        }
    }
    EXPECT_TRUE(linkSeen);
    EXPECT_TRUE(plainSeen);
}

}  // namespace
