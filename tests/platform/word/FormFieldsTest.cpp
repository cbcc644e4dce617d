// Form fields: FormFields of a document, a range and the selection; Add of
// each kind with the bookmark Word gives it; Type, Name, Result,
// CheckBox.Value, Delete; saved and reopened in every format; shaded by the
// window.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/word/WordView.h"

using namespace word_test;

namespace {

// Each helper reads through the application's ActiveDocument at every call, so it follows
// whichever document is active, including one reopened from disk.
class FormFieldsTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant forms(const Variant& app) { return doc(app).get(QStringLiteral("FormFields")); }
    // An empty range at character position pos, used as the place where Add puts a field.
    static Variant at(const Variant& app, int pos) { return doc(app).call(QStringLiteral("Range"), pos, pos); }
};

TEST_F(FormFieldsTest, EachKindBringsItsBookmarkAndReadsItsTypeAndResult) {
    Variant app = withText(QStringLiteral("p | Acepto: \np | Nombre: \n"));
    // Add takes a range and a kind number; 71 yields the field named and checked as a check box
    // below, and 70 the one named like a text input.
    Variant box = forms(app).call(QStringLiteral("Add"), at(app, 8), 71);
    Variant input = forms(app).call(QStringLiteral("Add"), at(app, 18), 70);
    // This check box goes at position 0, ahead of both earlier fields. Its name Casilla2 counts
    // check boxes in the order they are added, while Item(1) below counts in document order, so
    // Item(1) is Casilla2.
    Variant second = forms(app).call(QStringLiteral("Add"), at(app, 0), 71);
    struct Expected {
        Variant field;
        int type;
        const char* name;
    };
    // Each added field must report its kind and generated name and bring a bookmark of that name;
    // Exists returns -1, the object model's true.
    for (const Expected& e : {Expected{box, 71, "Casilla1"}, Expected{input, 70, "Texto1"}, Expected{second, 71, "Casilla2"}}) {
        EXPECT_EQ(number(e.field.get(QStringLiteral("Type"))), e.type);
        EXPECT_EQ(text(e.field.get(QStringLiteral("Name"))), QString::fromUtf8(e.name));
        EXPECT_EQ(number(doc(app).get(QStringLiteral("Bookmarks")).call(QStringLiteral("Exists"), QString::fromUtf8(e.name))), -1);
    }
    EXPECT_EQ(number(forms(app).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(text(forms(app).call(QStringLiteral("Item"), 1).get(QStringLiteral("Name"))), QStringLiteral("Casilla2")) << "in document order";
    // Lookup by name ignores case: "texto1" finds Texto1.
    EXPECT_EQ(number(forms(app).call(QStringLiteral("Item"), QStringLiteral("texto1")).get(QStringLiteral("Type"))), 70) << "by name";
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 3) << "form fields are fields";
    // The selection on a check box's bookmark holds it.
    app.get(QStringLiteral("Selection")).call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("Casilla1")));
    // After GoTo the selection covers the check box's bookmark, so its FormFields holds that one
    // field.
    Variant selected = app.get(QStringLiteral("Selection")).get(QStringLiteral("FormFields"));
    ASSERT_EQ(number(selected.get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(number(selected.call(QStringLiteral("Item"), 1).get(QStringLiteral("Type"))), 71);
    // Checking it.
    EXPECT_EQ(text(box.get(QStringLiteral("Result"))), QStringLiteral("0"));
    // Writing true reads back as -1 and turns Result from "0" to "1".
    box.get(QStringLiteral("CheckBox")).put(QStringLiteral("Value"), true);
    EXPECT_EQ(number(box.get(QStringLiteral("CheckBox")).get(QStringLiteral("Value"))), -1);
    EXPECT_EQ(text(box.get(QStringLiteral("Result"))), QStringLiteral("1"));
    EXPECT_EQ(text(box.get(QStringLiteral("Name"))), QStringLiteral("Casilla1")) << "the bookmark stays over it";
    // CheckBox on a field that is not a check box raises 4198, and an unknown kind number in Add
    // raises 4608; the Count of 2 after one deletion shows the failed Add added nothing.
    EXPECT_EQ(errorOf([&] { input.get(QStringLiteral("CheckBox")); }), 4198);
    EXPECT_EQ(errorOf([&] { forms(app).call(QStringLiteral("Add"), at(app, 0), 5); }), 4608);
    // Deleting one takes its bookmark.
    second.call(QStringLiteral("Delete"));
    EXPECT_EQ(number(forms(app).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Bookmarks")).call(QStringLiteral("Exists"), QStringLiteral("Casilla2"))), 0);
    // The Variant for the deleted field outlives it, but any use of it raises 5825.
    EXPECT_EQ(errorOf([&] { second.get(QStringLiteral("Type")); }), 5825);
}

TEST_F(FormFieldsTest, FormFieldsSurviveSaveAndReopenAndTheWindowShadesThem) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // "Acepto:" is followed by two spaces, so position 8 falls between them and the check box
    // lands inside the paragraph.
    writeDoc(QStringLiteral("C:\\Docs\\f.docx"), QStringLiteral("p | Acepto:  fin\n"));
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\f.docx"));
    forms(app).call(QStringLiteral("Add"), at(app, 8), 71);
    // The box is checked before saving, so each reopened copy must keep the checked value as well
    // as the field.
    forms(app).call(QStringLiteral("Item"), 1).get(QStringLiteral("CheckBox")).put(QStringLiteral("Value"), true);
    // The callback reads through forms(app), that is, the active document, so each pass checks the
    // document left active after that format's save and reopen.
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant&, const QString&) {
        ASSERT_EQ(number(forms(app).get(QStringLiteral("Count"))), 1);
        Variant f = forms(app).call(QStringLiteral("Item"), 1);
        EXPECT_EQ(number(f.get(QStringLiteral("Type"))), 71);
        EXPECT_EQ(text(f.get(QStringLiteral("Name"))), QStringLiteral("Casilla1"));
        EXPECT_EQ(number(f.get(QStringLiteral("CheckBox")).get(QStringLiteral("Value"))), -1);
    });
    word::WordScreen screen(office());
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    bool shaded = false;
    // Every shown run of the checked-box glyph is compared, and the last one decides shaded; grey
    // here means the background colour 217,217,217.
    for (const ShownText& t : textsShown(*view))
        if (t.text->text == QStringLiteral("\u2612")) shaded = t.text->format.background().color() == QColor(217, 217, 217);
    EXPECT_TRUE(shaded) << "the check box is drawn checked on grey";
}

}  // namespace

namespace {

TEST_F(FormFieldsTest, TheTextFormWritesFormFieldsWithTheirBookmarks) {
    Variant app = withText(QStringLiteral("p | Acepto: {form checkbox checked=true} Otra: {form checkbox}\n"
                                          "p | Nombre: {form text name=Nombre|Ana} Grado: {form dropdown|Primero} {form text}\n"));
    struct Expected {
        const char* name;
        int type;
        const char* result;
    } expected[] = {{"Casilla1", 71, "1"}, {"Casilla2", 71, "0"}, {"Nombre", 70, "Ana"}, {"Listadesplegable1", 83, "Primero"}, {"Texto1", 70, nullptr}};
    ASSERT_EQ(number(forms(app).get(QStringLiteral("Count"))), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].name);
        Variant f = forms(app).call(QStringLiteral("Item"), i + 1);
        EXPECT_EQ(text(f.get(QStringLiteral("Name"))), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(number(f.get(QStringLiteral("Type"))), expected[i].type);
        if (expected[i].result) {
            EXPECT_EQ(text(f.get(QStringLiteral("Result"))), QString::fromUtf8(expected[i].result));
        }
    }
    // One bookmark per field, the explicitly named one included.
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Bookmarks")).get(QStringLiteral("Count"))), 5);
    // An unknown form kind and an unknown option both make the text form throw instead of building
    // a document.
    EXPECT_THROW(word::buildDocumentFromText(QStringLiteral("p | {form boton}\n"), 12), std::runtime_error);
    EXPECT_THROW(word::buildDocumentFromText(QStringLiteral("p | {form checkbox color=2}\n"), 12), std::runtime_error);
}

}  // namespace
