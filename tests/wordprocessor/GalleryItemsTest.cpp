// The cover-page inspection (IdentificaPortada) over every cover page of the
// gallery and over the shapes and tables it looks at; items 71 (the
// picture's shadow and the quick part "Disco"), 108 (the cover page
// "Contraste") and 125 (the text box "Cita austera" at the end) on their
// starting documents as AbreEscenario opens them.
#include "WordItemFixture.h"

#include "platform/word/Galleries.h"
#include "platform/word/Settings.h"
#include "wordprocessor/inspection/CoverPageInspection.h"

namespace word_items_test {
namespace {

using wordprocessor::kNoCoverPage;
using wordprocessor::kUntouched;

// Row expected when the document is left as opened, for single-row items.
const StoredRow kUntouchedRow = wrong(kUntouched);

using Answer = std::function<void(WordItemTest&)>;

// Inserts the named gallery entry at the collapsed range 0..0, the document's very start.
Answer coverPage(const QString& name) {
    return [name](WordItemTest& t) { word_answers::insertFromGallery(t.app(), name, t.doc().call(QStringLiteral("Range"), 0, 0)); };
}
// Inserts the named gallery entry at a collapsed range at `position`; Item125_AtTheStart uses
// position 0.
Answer textBoxAt(const QString& name, int position) {
    return [name, position](WordItemTest& t) {
        word_answers::insertFromGallery(t.app(), name, t.doc().call(QStringLiteral("Range"), position, position));
    };
}
Answer textBoxAtTheEnd(const QString& name) {
    // Inserts at word_answers::documentEnd, the position item 125 wants for its text box.
    return [name](WordItemTest& t) { word_answers::insertFromGallery(t.app(), name, word_answers::documentEnd(t.app())); };
}
// Runs a and then b on the same test; nesting then() builds longer sequences, as in
// ThreeShapesTwoTablesSystemColour.
Answer then(Answer a, Answer b) {
    return [a, b](WordItemTest& t) {
        a(t);
        b(t);
    };
}
Answer addShape() {
    // Each call adds one more shape at the same place and size, so repeated(n, addShape()) sets
    // how many shapes the inspection finds.
    return [](WordItemTest& t) { t.doc().call(QStringLiteral("Shapes")).call(QStringLiteral("AddShape"), 1, 10, 10, 50, 50); };
}
Answer addTextBoxAtTheEnd() {
    return [](WordItemTest& t) {
        // A plain text box anchored at the document's end through the named Anchor argument, not a
        // gallery entry.
        t.doc().call(QStringLiteral("Shapes")).call(QStringLiteral("AddTextbox"), 1, 10, 10, 200, 50, arg(QStringLiteral("Anchor"), word_answers::documentEnd(t.app())));
    };
}
// A table of `rows` x `columns` at the start of paragraph `paragraph`.
Answer addTable(int paragraph, int rows, int columns) {
    return [=](WordItemTest& t) {
        // The table goes at the range of paragraph `paragraph`; the paragraph numbers are counted
        // after any earlier step has run.
        const Variant at = t.doc().call(QStringLiteral("Paragraphs"), paragraph).get(QStringLiteral("Range"));
        t.doc().get(QStringLiteral("Tables")).call(QStringLiteral("Add"), at, rows, columns);
    };
}
Answer firstShape(const QString& part, const QString& member, const Variant& value) {
    return [=](WordItemTest& t) {
        // Always starts from shape 1, so with several shapes only the first one changes.
        Variant target = t.doc().call(QStringLiteral("Shapes"), 1);
        // Walks the dotted path one property at a time; SkipEmptyParts makes "" mean the shape
        // itself, and "Fill.BackColor" goes through Fill and then BackColor.
        for (const QString& p : part.split(u'.', Qt::SkipEmptyParts)) target = target.get(p);
        target.put(member, value);
    };
}
Answer repeated(int times, Answer a) {
    return [=](WordItemTest& t) {
        // Runs `a` `times` times in a row; a count of 0 or less does nothing.
        for (int i = 0; i < times; ++i) a(t);
    };
}

// ---- IdentificaPortada -----------------------------------------------------------------

struct CoverCase {
    // Shown by operator<<; non-alphanumeric characters are stripped when it becomes the test name.
    std::string name;
    // Empty for the case that leaves item 108's document as opened.
    Answer answer;
    // The text MensajeCalificacion must hold after IdentificaPortada.
    QString message;
};
// Lets the test framework print a case by its name.
std::ostream& operator<<(std::ostream& os, const CoverCase& c) { return os << c.name; }

class CoverPageInspection : public WordItemTest, public ::testing::WithParamInterface<CoverCase> {};

// On item 108's document (no shapes, no tables), each case's document is
// recognised as the cover page it holds, or as none.
TEST_P(CoverPageInspection, RecognisesTheCoverPage) {
    const CoverCase& c = GetParam();
    open(108);
    ASSERT_FALSE(HasFatalFailure());
    // Seeding an earlier text checks that every readable document overwrites it, even with
    // kNoCoverPage.
    word().MensajeCalificacion = QStringLiteral("de una llamada anterior");
    if (c.answer) c.answer(*this);
    // The inspection returns true whenever it could read the document, whether or not a cover page
    // was found.
    EXPECT_TRUE(wordprocessor::IdentificaPortada(*items));
    EXPECT_EQ(word().MensajeCalificacion, c.message);
}

// Builds the message for a cover page of the given name, e.g. portada("Rayas") for four shapes.
QString portada(const char* name) { return QStringLiteral("Insertó una portada de tipo %1").arg(QString::fromUtf8(name)); }

// Starts with one case per cover-page entry of the built-in gallery, named after the entry, then
// adds hand-built shape and table layouts that lead to each cover-page decision.
std::vector<CoverCase> coverCases() {
    std::vector<CoverCase> out;
    // Every cover page of the gallery, inserted as a candidate inserts it.
    for (const word::BuildingBlockData& b : word::builtInGallery())
        if (b.type == word::kCoverPageBlock) out.push_back({b.name.toStdString(), coverPage(b.name), portada(b.name.toUtf8().constData())});
    // The alternative-text letters in capitals. Set inside other text they are still recognised;
    // cut to 538 of their 539 characters they are not.
    const QString letters = wordprocessor::TextoAlternativoPortada().toUpper();
    out.insert(out.end(), {
        {"NoShapesNoTables", {}, kNoCoverPage},
        {"FiveShapesAndATable", then(repeated(5, addShape()), addTable(2, 2, 2)), portada("Contraste")},
        {"FourShapes", repeated(4, addShape()), portada("Rayas")},
        {"WhiteShapeWithTheLettersInCapitals",
         then(addShape(), firstShape("", "AlternativeText", Variant(QStringLiteral("Portada: ") + letters + QStringLiteral(" (fin)")))),
         portada("Alfabeto")},
        {"WhiteShapeWithoutAlternativeText", addShape(), portada("Cubículos")},
        {"WhiteShapeWithTheLettersCutShort",
         then(addShape(), firstShape("", "AlternativeText", Variant(letters.left(538)))), portada("Cubículos")},
        {"SystemColourShapeWithAWhiteLine",
         then(addShape(), then(firstShape("Fill.BackColor", "RGB", -2147483647), firstShape("Line.ForeColor", "RGB", 16777215))), portada("Puzzle")},
        {"SystemColourShapeWithABlackLine", then(addShape(), firstShape("Fill.BackColor", "RGB", -2147483647)), portada("Mosaico")},
        {"OneShapeOfAnotherFill", then(addShape(), firstShape("Fill.BackColor", "RGB", 255)), kNoCoverPage},
        {"ThreeShapesAndOneTableOfOneCell", then(repeated(3, addShape()), addTable(1, 1, 1)), portada("Sobrepasar")},
        {"ThreeShapesAndOneTableOfEightRows", then(repeated(3, addShape()), addTable(1, 8, 1)), portada("Moderno")},
        {"ThreeShapesAndOneTableOfAnotherShape", then(repeated(3, addShape()), addTable(1, 2, 2)), kNoCoverPage},
        {"ThreeShapesTwoTablesSystemColour",
         then(then(repeated(3, addShape()), firstShape("Fill.BackColor", "RGB", -2147483647)), then(addTable(1, 2, 2), addTable(4, 1, 1))),
         portada("Movimiento")},
        {"ThreeWhiteShapes", repeated(3, addShape()), portada("Exposición")},
        {"TwoTablesSixByOneAndTwoByOne", then(addTable(1, 6, 1), addTable(4, 2, 1)), kNoCoverPage},
        {"OneTableOfTwoByTwoUnshaded", addTable(1, 2, 2), portada("Anual")},
        {"OneTableOfFourRows", addTable(1, 4, 1), kNoCoverPage},
        {"SixShapes", repeated(6, addShape()), kNoCoverPage},
    });
    // The gallery cases come first, followed by the hand-built ones in the order listed.
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, CoverPageInspection, ::testing::ValuesIn(coverCases()), [](const auto& info) {
    // Test names may hold only letters and digits here. In the default C locale isalnum rejects
    // each byte of an accented UTF-8 letter, so "Cubículos" becomes "Cubculos".
    std::string n;
    for (char ch : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
    return n;
});

TEST_F(WordItemTest, CoverPageInspectionLeavesTheEarlierTextWhenItCannotRead) {
    open(108);
    ASSERT_FALSE(HasFatalFailure());
    word().MensajeCalificacion = QStringLiteral("de una llamada anterior");
    // Closing the only document without saving leaves nothing for the inspection to read.
    doc().call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), false));
    // When it cannot read, IdentificaPortada returns false and leaves the earlier message
    // untouched.
    EXPECT_FALSE(wordprocessor::IdentificaPortada(*items));
    EXPECT_EQ(word().MensajeCalificacion, QStringLiteral("de una llamada anterior"));
    // The alternative text is 539 characters long, which is why the left(538) case falls short by
    // one.
    EXPECT_EQ(wordprocessor::TextoAlternativoPortada().size(), 539);
}

// ---- Items 71, 108, 125 ------------------------------------------------------------------

Answer shadow(int type) { return firstShape("Shadow", "Type", type); }
// A quick part made from the picture in a template of Application.Templates.
Answer quickPart(const QString& templateName, const QString& name, const QString& category, const QString& description = {}) {
    return [=](WordItemTest& t) {
        // Entries come from the named template of Application.Templates, so "Normal.dotm" and
        // "Building Blocks.dotx" give different destinations.
        const Variant entries = t.app().call(QStringLiteral("Templates"), templateName).get(QStringLiteral("BuildingBlockEntries"));
        const Variant where = t.doc().call(QStringLiteral("Shapes"), 1).get(QStringLiteral("Anchor"));
        // The entry gets `name`, type 4, `category`, the first shape's anchor range as content and
        // `description` (empty by default).
        entries.call(QStringLiteral("Add"), name, 4, category, where, description);
    };
}
// The right quick part: "Disco" in category "Tecnología" of "Building Blocks.dotx".
Answer rightQuickPart() { return quickPart(QStringLiteral("Building Blocks.dotx"), QStringLiteral("Disco"), QStringLiteral("Tecnología")); }

// The user's building blocks as a new word processor reads them from the file.
int savedBuildingBlocks(WordItemTest& t) {
    // A second word-processor instance reads the template from its file, so the count shows only
    // what was saved, not entries still held in memory; it is quit before returning.
    const Variant app = t.machine->createObject(QStringLiteral("Word.Application"));
    const int n = vb::toLong(app.call(QStringLiteral("Templates"), QStringLiteral("Building Blocks.dotx"))
                                 .get(QStringLiteral("BuildingBlockEntries"))
                                 .get(QStringLiteral("Count")));
    app.call(QStringLiteral("Quit"));
    return n;
}
void noEntryLeft(WordItemTest& t) {
    // After grading, the inspected quick part must be gone from the saved template.
    EXPECT_EQ(savedBuildingBlocks(t), 0) << "the inspected quick part is deleted";
    // CuentaBloques keeps the count of entries the grader found, 1 for a single added entry.
    EXPECT_EQ(t.word().CuentaBloques, 1) << "the count as the grader found it";
}

// Stored for both item 71 rows when the document has no picture left.
const QString kNoPicture = QStringLiteral("Al no existir ninguna imagen en el documento actual, este inciso no se evalúa.");
// Stored for both rows when the document has more than one picture.
const QString kPictures = QStringLiteral("Al existir más de una imagen en el documento actual, este inciso no se evalúa.");
// Stored for both rows when the only picture does not match the starting one.
const QString kOtherPicture =
    QStringLiteral("La imagen en el documento actual no corresponde con la original, por lo tanto este inciso no se evalúa.");

const ItemCase kCases[] = {
    // Item 71: 'Sombra 2', and the quick part "Disco" of "Tecnología" in
    // the user's building blocks (the stored texts lose their apostrophes).
    {"Item71_Right", 71, rightAnswer(71), 2, {right(1), right(2)}, noEntryLeft},
    {"Item71_Untouched", 71, {}, 0, {wrong(1, kUntouched), wrong(2, kUntouched)}},
    {"Item71_PictureDeleted", 71, [](WordItemTest& t) { t.doc().call(QStringLiteral("Shapes"), 1).call(QStringLiteral("Delete")); }, 0,
     {wrong(1, kNoPicture), wrong(2, kNoPicture)}},
    {"Item71_SecondPicture", 71, then(rightAnswer(71), [](WordItemTest& t) {
         // A second picture added after the right answer makes both sub-items ungradable, so the
         // score falls from 2 to 0.
         t.doc().call(QStringLiteral("Shapes")).call(QStringLiteral("AddPicture"), QStringLiteral("C:\\otra.png"));
     }),
     0, {wrong(1, kPictures), wrong(2, kPictures)}},
    {"Item71_PictureRenamed", 71, then(rightAnswer(71), firstShape("", "Name", Variant(QStringLiteral("Disco compacto")))), 0,
     {wrong(1, kOtherPicture), wrong(2, kOtherPicture)}},
    {"Item71_AnotherShadow", 71, then(shadow(3), rightQuickPart()), 1, {wrong(1, QStringLiteral("No aplicó el estilo de Sombra 2")), right(2)}},
    {"Item71_NoShadowPreset", 71, then(shadow(0), rightQuickPart()), 1, {wrong(1, QStringLiteral("No aplicó el estilo de Sombra 2")), right(2)}},
    {"Item71_OtherCategory", 71, then(shadow(2), quickPart(QStringLiteral("Building Blocks.dotx"), QStringLiteral("DISCO"), QStringLiteral("General"))), 1,
     {right(1), wrong(2, QStringLiteral("Agregó un Elemento rápido llamado Disco en la categoría General en lugar de la categoría Tecnología"))},
     noEntryLeft},
    {"Item71_WithADescription", 71,
     then(shadow(2), quickPart(QStringLiteral("Building Blocks.dotx"), QStringLiteral("Disco"), QStringLiteral("TECNOLOGÍA"), QStringLiteral("Un disco"))), 1,
     {right(1), wrong(2, QStringLiteral("Agregó la descripción Un disco al Elemento rápido llamado Disco en lugar de dejarla vacia."))}, noEntryLeft},
    {"Item71_AnotherName", 71, then(shadow(2), quickPart(QStringLiteral("Building Blocks.dotx"), QStringLiteral("Música"), QStringLiteral("Tecnología"))), 1,
     {right(1), wrong(2, QStringLiteral("Agregó un Elemento rápido llamado Música en lugar de llamarlo Disco"))}, noEntryLeft},
    {"Item71_InTheDocumentsTemplate", 71,
     then(shadow(2), repeated(4, quickPart(QStringLiteral("Normal.dotm"), QStringLiteral("Disco"), QStringLiteral("Tecnología")))), 1,
     {right(1), wrong(2, QStringLiteral("Agregó un Elemento rápido a la plantilla Normal.dotm en lugar de Building Blocks.dotx"))}},
    {"Item71_OneEntryInTheDocumentsTemplate", 71,
     then(shadow(2), quickPart(QStringLiteral("Normal.dotm"), QStringLiteral("Disco"), QStringLiteral("Tecnología"))), 1, {right(1), wrong(2, kUntouched)}},

    // Item 108: the cover page "Contraste"; any other cover is named.
    {"Item108_Contraste", 108, rightAnswer(108), 1, {right()}},
    {"Item108_Untouched", 108, {}, 0, {wrong(kNoCoverPage)}},
    {"Item108_Austero", 108, coverPage(QStringLiteral("Austero")), 0, {wrong(QStringLiteral("Insertó una portada de tipo Austero"))}},
    {"Item108_Movimiento", 108, coverPage(QStringLiteral("Movimiento")), 0, {wrong(QStringLiteral("Insertó una portada de tipo Movimiento"))}},
    {"Item108_ContrasteAndAnotherShape", 108, then(rightAnswer(108), addShape()), 0, {wrong(kNoCoverPage)}},
    {"Item108_DocumentClosed", 108,
     [](WordItemTest& t) {
         // Seeding the right message before closing the document checks that an earlier text is
         // never graded as the answer.
         t.word().MensajeCalificacion = QStringLiteral("Insertó una portada de tipo Contraste");
         // With the document closed, grading stores kNoCoverPage instead of the seeded text.
         t.doc().call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), false));
     },
     0, {wrong(kNoCoverPage)}},

    // Item 125: one "Cita austera" on page 4, the end of the document.
    {"Item125_AtTheEnd", 125, rightAnswer(125), 1, {right()}},
    {"Item125_Untouched", 125, {}, 0, {kUntouchedRow}},
    {"Item125_OnPageTwo", 125,
     [](WordItemTest& t) {
         // The start of "ÉPICO", the first paragraph of page 2.
         const Variant paragraphs = t.doc().get(QStringLiteral("Paragraphs"));
         // Walks the paragraphs from the first until one begins with "ÉPICO".
         for (int i = 1;; ++i) {
             const Variant r = paragraphs.call(QStringLiteral("Item"), i).get(QStringLiteral("Range"));
             if (vb::toText(r.get(QStringLiteral("Text"))).startsWith(QStringLiteral("ÉPICO"))) {
                 // Inserts the box at that paragraph's whole range.
                 word_answers::insertFromGallery(t.app(), QStringLiteral("Cita austera"), r);
                 return;
             }
         }
     },
     0, {wrong(QStringLiteral("Insertó el cuadro de texto en la página 2, en lugar de insertaló al final del documento."))}},
    {"Item125_AtTheStart", 125, textBoxAt(QStringLiteral("Cita austera"), 0), 0,
     {wrong(QStringLiteral("Insertó el cuadro de texto en la página 1, en lugar de insertaló al final del documento."))}},
    {"Item125_TwoTextBoxes", 125, then(rightAnswer(125), textBoxAtTheEnd(QStringLiteral("Cita austera"))), 0,
     {wrong(QStringLiteral("Agregó más de un cuadro de texto al documento actual."))}},
    {"Item125_AnotherGalleryTextBox", 125, textBoxAtTheEnd(QStringLiteral("Cuadro de texto simple")), 0,
     {wrong(QStringLiteral("El objeto que insertó no corresponde a un cuadro de texto Cita Austera."))}},
    {"Item125_APlainTextBox", 125, addTextBoxAtTheEnd(), 0,
     {wrong(QStringLiteral("El objeto que insertó no corresponde a un cuadro de texto Cita Austera."))}},
};

class GalleryItems : public ItemCaseTest {};

// run() executes the case's steps on its starting document and compares score, rows and any extra
// check.
TEST_P(GalleryItems, GradedOnTheStartingDocument) { run(); }

// Each case's name becomes the test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GalleryItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// Item 71 quits the word processor it grades in and the one it opened the
// template in: the candidate's document and the template are saved.
TEST_F(WordItemTest, Item71SavesTheDocumentAndLeavesNoWordRunning) {
    open(71);
    ASSERT_FALSE(HasFatalFailure());
    // Applies the full right answer for item 71, both shadow and quick part.
    rightAnswer(71)(*this);
    const auto score = grade();
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(*score, 2);
    // After grading, the word-processor service lists no running instance: both the grading
    // instance and the template's instance have been quit.
    EXPECT_TRUE(machine->service<word::Office>().running().empty());
    const Variant again = machine->createObject(QStringLiteral("Word.Application"));
    // Reopening the candidate's file in a fresh instance shows what grading saved, not what was
    // left in memory.
    again.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), documents() + QStringLiteral("\\WC03Q71.doc"));
    // The saved first shape still has shadow type 2, so grading saved the document after its
    // check.
    EXPECT_EQ(vb::toLong(again.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Shapes"), 1).get(QStringLiteral("Shadow")).get(QStringLiteral("Type"))), 2);
    // Quits the fresh instance so no word processor is left running after the test.
    again.call(QStringLiteral("Quit"));
}

}  // namespace
}  // namespace word_items_test
