// Hyperlinks and fields (items 10, 12, 15, 16 and 25: a link with a screen
// tip on the title, a date that updates itself, the first link sent to a
// bookmark, a formula field at the bookmark "formula", a date field at the
// start of the footer) on their starting documents as AbreEscenario opens
// them: the right answer, a second valid way, the untouched document and the
// wrong answers with their stored texts.
#include "WordItemFixture.h"
#include "runtime/Runtime.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// The single row every Untouched case here expects, reused by Item16_TheTotalTyped and
// Item25_DateNotAtTheStart.
const StoredRow kUntouchedRow = wrong(kUntouched);

// A wrong sub-item as the frame stores its text: without apostrophes and
// without the blanks around it.
StoredRow fails(QString text) { return wrong(text.remove(u'\'').trimmed()); }

// A field put where the bookmark "formula" is (the empty "Total" cell).
void fieldAtBookmark(WordItemTest& t, int type, const QString& text) {
    // The field is added on the bookmark's own range. The type number and field text are passed
    // unchanged, and a deleted bookmark would make this lookup fail.
    const Variant where = t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("formula")).get(QStringLiteral("Range"));
    t.doc().get(QStringLiteral("Fields")).call(QStringLiteral("Add"), where, type, text);
}

Variant selection(WordItemTest& t) { return t.app().get(QStringLiteral("Selection")); }
Variant links(WordItemTest& t) { return t.doc().get(QStringLiteral("Hyperlinks")); }
Variant bookmarkRange(WordItemTest& t, const QString& name) {
    // Looked up by name on each call, so it reflects any bookmark changes an earlier step made.
    return t.doc().call(QStringLiteral("Bookmarks"), name).get(QStringLiteral("Range"));
}

// Item 10: a link on a range with an address and a screen tip.
void linkOn(WordItemTest& t, const Variant& anchor, const QString& address, const QString& tip) {
    // All three values are named. An empty tip is passed as given, as Item15_OneLinkAdded does.
    links(t).call(QStringLiteral("Add"), arg(QStringLiteral("Anchor"), anchor), arg(QStringLiteral("Address"), address),
                  arg(QStringLiteral("ScreenTip"), tip));
}
// The link goes on the range of bookmark mhp, the title the item 10 messages refer to.
void titleLink(WordItemTest& t, const QString& address, const QString& tip) { linkOn(t, bookmarkRange(t, QStringLiteral("mhp")), address, tip); }
// The extra check for item 10 cases expects zero links afterwards. Item10_LinkOnAnotherText
// instead expects its one link to stay.
void noLinkLeft(WordItemTest& t) { EXPECT_EQ(vb::toLong(links(t).get(QStringLiteral("Count"))), 0) << "the grader removes the title's link"; }

// Items 12 and 25: something at the insertion point.
void atLineTwo(WordItemTest& t) {
    // Moves the selection with named What, Which and Count values passed as they stand. The item
    // 12 cases then type or add a field there.
    selection(t).call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 3), arg(QStringLiteral("Which"), 1), arg(QStringLiteral("Count"), 2));
}
void fieldHere(WordItemTest& t, int type, const QString& text) {
    // The field goes on the selection's range, so it follows wherever atLineTwo or the footer view
    // left the selection.
    t.doc().get(QStringLiteral("Fields")).call(QStringLiteral("Add"), selection(t).get(QStringLiteral("Range")), type, text);
}
void inFooter(WordItemTest& t, const std::function<void(WordItemTest&)>& typing, int alignment) {
    const Variant view = t.window().get(QStringLiteral("ActivePane")).get(QStringLiteral("View"));
    // The view type and SeekView are set before typing, so the typing lands where that view puts
    // the selection.
    view.put(QStringLiteral("Type"), 3);
    view.put(QStringLiteral("SeekView"), 10);
    typing(t);
    // Alignment is applied to the selection's paragraph while still in that view.
    // Item25_NotCentred passes 0 and is graded wrong.
    selection(t).get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), alignment);
    // SeekView is reset to 0, which the item 25 extra checks expect after a case that typed.
    view.put(QStringLiteral("SeekView"), 0);
}
// The last argument asks for an updating field. Item12_DateInsertedAsText passes false and is
// graded as plain text.
void insertDate(WordItemTest& t) { selection(t).call(QStringLiteral("InsertDateTime"), QStringLiteral("dd/MM/yyyy"), true); }
void seekView(WordItemTest& t, int expected) {
    // The Untouched case expects 10, meaning the document opens in that view. Cases that went
    // through inFooter expect 0.
    EXPECT_EQ(vb::toLong(t.window().get(QStringLiteral("ActivePane")).get(QStringLiteral("View")).get(QStringLiteral("SeekView"))), expected);
}

// Item 15: the first link's settings.
void firstLink(WordItemTest& t, const QString& address, const QString& sub) {
    // Only link 1 is changed, with Address written before SubAddress.
    const Variant link = links(t).call(QStringLiteral("Item"), 1);
    link.put(QStringLiteral("Address"), address);
    link.put(QStringLiteral("SubAddress"), sub);
}

// Item 16 texts go through fails() because their source messages carry apostrophes and a trailing
// blank. The other items' texts are already in stored form. A sixth field, where given, is a
// further check on the document.
const ItemCase kCases[] = {
    {"Item16_SumAbove", 16, rightAnswer(16), 1, {right()}},
    {"Item16_CellsNamedThroughTheSelection", 16,
     [](WordItemTest& t) {
         // Reaches the Total cell through table cell (8,2) and the Selection. It names the cells
         // B2:B7 instead of ABOVE and is still graded right.
         t.doc().call(QStringLiteral("Tables"), 1).call(QStringLiteral("Cell"), 8, 2).call(QStringLiteral("Select"));
         const Variant sel = t.app().get(QStringLiteral("Selection"));
         sel.get(QStringLiteral("Fields")).call(QStringLiteral("Add"), sel.get(QStringLiteral("Range")), -1, QStringLiteral("=SUM(B2:B7)"));
     },
     1, {right()}},
    {"Item16_Untouched", 16, {}, 0, {kUntouchedRow}},
    {"Item16_ThousandsSeparator", 16, [](WordItemTest& t) { fieldAtBookmark(t, 34, QStringLiteral("SUM(ABOVE) \\# \"#,##0.0\"")); }, 0,
     {fails(QStringLiteral("El resutado (1,607.5) no es correcto. "))}},
    {"Item16_TwoDecimals", 16, [](WordItemTest& t) { fieldAtBookmark(t, 34, QStringLiteral("SUM(ABOVE) \\# \"0.00\"")); }, 0,
     {fails(QStringLiteral("El resutado (1607.50) no es correcto. "))}},
    {"Item16_AverageInstead", 16, [](WordItemTest& t) { fieldAtBookmark(t, 34, QStringLiteral("AVERAGE(ABOVE)")); }, 0,
     {fails(QStringLiteral("El resutado (267.916666666667) no es correcto. "))}},
    {"Item16_ADateField", 16, [](WordItemTest& t) { fieldAtBookmark(t, 31, QString()); }, 0,
     {fails(QStringLiteral("El campo que insertó no corresponde a una 'Formula'. "))}},
    {"Item16_TheTotalTyped", 16,
     [](WordItemTest& t) {
         // The total is typed as plain text and no field is added, so the row matches the
         // untouched one.
         t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("formula")).get(QStringLiteral("Range")).call(QStringLiteral("InsertAfter"), QStringLiteral("1607.5"));
     },
     0, {kUntouchedRow}},
    {"Item16_BookmarkDeleted", 16, [](WordItemTest& t) { t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("formula")).call(QStringLiteral("Delete")); },
     0, {fails(QStringLiteral("Eliminó el marcador que permite evaluar este ejercicio. "))}},
    {"Item16_ASecondBookmark", 16,
     [](WordItemTest& t) {
         // Range(0, 5) gives a second bookmark at the document start, and the message then reports
         // two bookmarks.
         t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), QStringLiteral("otro"), t.doc().call(QStringLiteral("Range"), 0, 5));
     },
     0, {fails(QStringLiteral("Existen (2) marcadores en el documento. "))}},
    // ---- 10 ----
    {"Item10_Right", 10, rightAnswer(10), 1, {right()}, noLinkLeft},
    {"Item10_Untouched", 10, {}, 0, {kUntouchedRow}},
    {"Item10_ScreenTipInLowerCase", 10,
     [](WordItemTest& t) { titleLink(t, QStringLiteral("http://www.un.org/es/"), QStringLiteral("peligros del siglo xxi")); }, 1, {right()}},
    {"Item10_AnotherAddress", 10,
     [](WordItemTest& t) { titleLink(t, QStringLiteral("http://www.onu.org/"), QStringLiteral("PELIGROS DEL SIGLO XXI")); }, 0,
     {wrong(QStringLiteral("La dirección del hipervínculo (http://www.onu.org/) no es la solicitada."))}, noLinkLeft},
    {"Item10_AnotherScreenTip", 10, [](WordItemTest& t) { titleLink(t, QStringLiteral("http://www.un.org/es/"), QStringLiteral("Peligros")); }, 0,
     {wrong(QStringLiteral("La información de pantalla (Peligros) para el hipervínculo no es la solicitada."))}, noLinkLeft},
    {"Item10_LinkOnAnotherText", 10,
     [](WordItemTest& t) {
         // Word 1 of paragraph 4 gets the link. The message quotes that word, and the extra check
         // expects the link to remain.
         linkOn(t, t.doc().call(QStringLiteral("Paragraphs"), 4).get(QStringLiteral("Range")).call(QStringLiteral("Words"), 1),
                QStringLiteral("http://www.un.org/es/"), QStringLiteral("PELIGROS DEL SIGLO XXI"));
     },
     0, {wrong(QStringLiteral("Agregó un hipervínculo al texto (Causas) en lugar de hacerlo sobre el texto TERRORISMO INTERNACIONAL del título."))},
     [](WordItemTest& t) { EXPECT_EQ(vb::toLong(links(t).get(QStringLiteral("Count"))), 1) << "a link elsewhere stays"; }},
    // ---- 12 ----
    {"Item12_Right", 12, rightAnswer(12), 1, {right()}},
    {"Item12_Untouched", 12, {}, 0, {kUntouchedRow}},
    {"Item12_TimeFieldWithDayAndYearOnly", 12,
     [](WordItemTest& t) {
         atLineTwo(t);
         // A field with a day-and-year picture and no month. The case still expects it to pass.
         fieldHere(t, 32, QStringLiteral("\\@ \"d 'de' yyyy\""));
     },
     1, {right()}},
    {"Item12_DateField", 12,
     [](WordItemTest& t) {
         atLineTwo(t);
         fieldHere(t, 31, QStringLiteral("\\@ \"dd/MM/yyyy\""));
     },
     0, {wrong(QStringLiteral("No utilizó un formato de fecha que incluya día, mes y año."))}},
    {"Item12_DateTypedAsText", 12,
     [](WordItemTest& t) {
         atLineTwo(t);
         // Plain typed text leaves no field, so the message quotes the text exactly as typed.
         selection(t).call(QStringLiteral("TypeText"), QStringLiteral("13/12/2026"));
     },
     0, {wrong(QStringLiteral("La información agregada (13/12/2026) no corresponde a una fecha con la opción de actualización automática."))}},
    {"Item12_DateInsertedAsText", 12,
     [](WordItemTest& t) {
         atLineTwo(t);
         // Not a field, so the message quotes the date the fixed clock gives in this picture
         // format.
         selection(t).call(QStringLiteral("InsertDateTime"), QStringLiteral("dd/MM/yyyy"), false);
     },
     0, {wrong(QStringLiteral("La información agregada (07/03/2026) no corresponde a una fecha con la opción de actualización automática."))}},
    // ---- 15 ----
    {"Item15_Right", 15, rightAnswer(15), 1, {right()}},
    {"Item15_Untouched", 15, {}, 0, {kUntouchedRow}},
    {"Item15_BookmarkButTheWebAddressKept", 15, [](WordItemTest& t) { firstLink(t, QStringLiteral("http://www.who.int/es/"), QStringLiteral("Alcohol")); },
     0, {wrong(QStringLiteral("La dirección del hipervínculo (Alcohol) no es la solicitada."))}},
    {"Item15_AnotherBookmark", 15, [](WordItemTest& t) { firstLink(t, QString(), QStringLiteral("Tabaco")); }, 0,
     {wrong(QStringLiteral("La dirección del hipervínculo (Tabaco) no es la solicitada."))}},
    {"Item15_OneLinkDeleted", 15, [](WordItemTest& t) { links(t).call(QStringLiteral("Item"), 1).call(QStringLiteral("Delete")); }, 0,
     {wrong(QStringLiteral("Eliminó (1) vínculos del documentos."))}},
    {"Item15_OneLinkAdded", 15,
     [](WordItemTest& t) {
         // Word 2 of paragraph 1 gets a new link with an empty tip. The message counts one link
         // added.
         linkOn(t, t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).call(QStringLiteral("Words"), 2),
                QStringLiteral("http://www.salud.gob.mx/"), QString());
     },
     0, {wrong(QStringLiteral("Agregó (1) vínculos al documentos."))}},
    // ---- 25 ----
    {"Item25_Right", 25, rightAnswer(25), 1, {right()}, [](WordItemTest& t) { seekView(t, 0); }},
    {"Item25_Untouched", 25, {}, 0, {kUntouchedRow}, [](WordItemTest& t) { seekView(t, 10); }},
    {"Item25_NotCentred", 25, [](WordItemTest& t) { inFooter(t, insertDate, 0); }, 0,
     {wrong(QStringLiteral("Insertó la fecha pero no la alineó al centro"))}, [](WordItemTest& t) { seekView(t, 0); }},
    {"Item25_DateFieldNotFromTheToolbar", 25, [](WordItemTest& t) { inFooter(t, [](WordItemTest& u) { fieldHere(u, 31, QString()); }, 1); }, 0,
     {wrong(QStringLiteral("La información agregada (07/03/2026) no corresponde a una fecha insertada mediante la barra de herramientas ENCABEZADO Y PIE DE PÁGINA."))}},
    {"Item25_DateNotAtTheStart", 25,
     [](WordItemTest& t) {
         // Text typed before the date in the footer, centred. The case expects the untouched row.
         inFooter(t,
                  [](WordItemTest& u) {
                      selection(u).call(QStringLiteral("TypeText"), QStringLiteral("Fecha: "));
                      insertDate(u);
                  },
                  1);
     },
     0, {kUntouchedRow}},
};

// The dates are the machine's: a fixed clock makes their texts known.
class HyperlinksFieldsItems : public ItemCaseTest {
protected:
    HyperlinksFieldsItems() {
        // Replaces the runtime clock for each case, so inserted and updating dates give the texts
        // the rows quote.
        vb::rt().setClock([] { return QDateTime(QDate(2026, 3, 7), QTime(10, 30)); });
    }
    // An empty function clears the clock set in the constructor, so it does not carry into later
    // tests.
    ~HyperlinksFieldsItems() override { vb::rt().setClock({}); }
};

// One test per kCases entry, with the fixed clock in place for its whole run.
TEST_P(HyperlinksFieldsItems, GradedOnTheStartingDocument) { run(); }

// Test names come from each case's name field and must be unique gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, HyperlinksFieldsItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
