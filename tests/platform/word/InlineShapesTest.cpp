// Inline shapes: pictures, objects, charts and WordArt standing in the text
// as one character (InlineShapes, InlineShape, OLEFormat, TextEffect), their
// place in the layout, the file in every format, the text form and the window.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/Layout.h"
#include "platform/word/TextDocument.h"
#include "platform/word/WordView.h"

#include <QBuffer>
#include <QImage>

using namespace word_test;

namespace {

// One picture in the second paragraph and one WordArt in the third; the first paragraph has no
// shape, which the per-range counts rely on.
const QString kText = QStringLiteral(
    "p | Los motores de búsqueda\n"
    "p | {inline picture width=150 height=90 alt=\"Un sol\" file=\"C:\\\\Imagenes\\\\sol.png\"}\n"
    "p | Atmósfera: {inline wordart preset=31 text=\"Júpiter\" font=\"Arial Black\" size=40 width=200 height=60}\n");

// Fixture with short paths to the active document, its InlineShapes collection and items, the
// Selection, and the document's TextDocument, whose layout the size tests read.
class InlineShapesTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant inlines(const Variant& app) { return doc(app).call(QStringLiteral("InlineShapes")); }
    static Variant inlineShape(const Variant& app, int i) { return doc(app).call(QStringLiteral("InlineShapes"), i); }
    static Variant selection(const Variant& app) { return app.get(QStringLiteral("Selection")); }
    static word::TextDocument& contentOf(const Variant& app) { return automation::as<word::Document>(doc(app))->content; }
    // A real picture file of w x h pixels on the machine.
    void writePicture(const QString& windowsPath, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        tm.writeFile(windowsPath, bytes);
    }
};

TEST_F(InlineShapesTest, StartingShapesReadTheirValues) {
    Variant app = withText(kText);
    EXPECT_EQ(number(inlines(app).get(QStringLiteral("Count"))), 2);
    Variant picture = inlineShape(app, 1);
    EXPECT_EQ(number(picture.get(QStringLiteral("Type"))), 3);
    // Sizes are read back as Single, not as an integer type.
    EXPECT_EQ(picture.get(QStringLiteral("Width")).type(), vb::VarType::Single);
    EXPECT_EQ(number(picture.get(QStringLiteral("Width"))), 150);
    EXPECT_EQ(number(picture.get(QStringLiteral("Height"))), 90);
    EXPECT_EQ(text(picture.get(QStringLiteral("AlternativeText"))), QStringLiteral("Un sol"));
    // In the text, an inline shape is a single character with code 1.
    EXPECT_EQ(text(picture.get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QString(QChar(1)));
    // "Los motores de búsqueda" is 23 characters plus its paragraph mark, so the picture starts at
    // 24.
    EXPECT_EQ(number(picture.get(QStringLiteral("Range")).get(QStringLiteral("Start"))), 24);
    Variant art = inlineShape(app, 2);
    EXPECT_EQ(number(art.get(QStringLiteral("TextEffect")).get(QStringLiteral("PresetShape"))), 31);
    EXPECT_EQ(text(art.get(QStringLiteral("TextEffect")).get(QStringLiteral("Text"))), QStringLiteral("Júpiter"));
    // A picture has no object format nor text effect; a missing item raises 5941.
    EXPECT_EQ(errorOf([&] { picture.get(QStringLiteral("OLEFormat")); }), word::kDocumentProtected);
    EXPECT_EQ(errorOf([&] { picture.get(QStringLiteral("TextEffect")); }), word::kDocumentProtected);
    // Items are counted from 1, and there are two, so both 3 and 0 are missing.
    EXPECT_EQ(errorOf([&] { inlineShape(app, 3); }), word::kMemberMissing);
    EXPECT_EQ(errorOf([&] { inlineShape(app, 0); }), word::kMemberMissing);
    // A range's collection holds the shapes inside it.
    Variant para3 = doc(app).call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range"));
    // The third paragraph holds only the WordArt.
    EXPECT_EQ(number(para3.call(QStringLiteral("InlineShapes")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(number(doc(app).call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).call(QStringLiteral("InlineShapes")).get(QStringLiteral("Count"))), 0);
}

TEST_F(InlineShapesTest, ValuesAreWrittenAndCheckedAgainstTheirRanges) {
    Variant app = withText(kText);
    struct Case {
        int shape;
        // An empty part targets the shape itself; otherwise the member is written on the object
        // that the shape's part returns.
        QString part;  // "" for the shape itself
        QString member;
        Variant value;
        int error;  // 0: accepted and read back
    };
    // Width takes a fractional value; Height is refused at both 0 and 2000; PresetShape takes 23
    // but not 0 or 41.
    const std::vector<Case> cases = {
        {1, "", "Width", Variant(200.5), 0},
        {1, "", "Height", Variant(0), word::kOutOfRange},
        {1, "", "Height", Variant(2000), word::kOutOfRange},
        {1, "", "AlternativeText", Variant(QStringLiteral("Otro")), 0},
        {2, "TextEffect", "PresetShape", Variant(23), 0},
        {2, "TextEffect", "PresetShape", Variant(41), word::kOutOfRange},
        {2, "TextEffect", "PresetShape", Variant(0), word::kOutOfRange},
        {2, "TextEffect", "PresetTextEffect", Variant(5), 0},
        {2, "TextEffect", "FontSize", Variant(20), 0},
        {2, "TextEffect", "Text", Variant(QStringLiteral("Saturno")), 0},
    };
    for (const Case& c : cases) {
        Variant shape = inlineShape(app, c.shape);
        Variant target = c.part.isEmpty() ? shape : shape.get(c.part);
        EXPECT_EQ(errorOf([&] { target.put(c.member, c.value); }), c.error) << c.member.toStdString();
        if (c.error != 0) continue;
        // Values are compared as text, so 200.5 must read back as 200.5.
        EXPECT_EQ(text(target.get(c.member)), text(c.value)) << c.member.toStdString();
    }
    // The document was changed; a protected one refuses.
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Saved"))), 0);
    // Once the document is protected, a size write and an AddOLEObject call are both refused.
    doc(app).call(QStringLiteral("Protect"), 2);
    EXPECT_EQ(errorOf([&] { inlineShape(app, 1).put(QStringLiteral("Width"), 40); }), word::kDocumentProtected);
    EXPECT_EQ(errorOf([&] { inlines(app).call(QStringLiteral("AddOLEObject"), QStringLiteral("MSGraph.Chart.8")); }), word::kDocumentProtected);
}

TEST_F(InlineShapesTest, ObjectsAreAddedByClassOrFromAFile) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    tm.writeFile(QStringLiteral("C:\\Docs\\Júpiter-El coloso.pps"), QByteArray("presentación"));
    tm.writeFile(QStringLiteral("C:\\Docs\\datos.xlsx"), QByteArray("libro"));
    tm.writeFile(QStringLiteral("C:\\Docs\\notas.txt"), QByteArray("texto"));
    Variant app = withText(QStringLiteral("p | Título\np | \n"));
    struct Case {
        QString classType, file;
        bool link, icon;
        QString label;
        int type;
        QString progId, shownLabel;
    };
    // A class name is matched without regard to case or version and gives the full ProgID. A
    // file's extension picks the class; an unknown extension (.txt) gives Package. An empty
    // IconLabel falls back to the file's name, and LinkToFile gives Type 2 instead of 1.
    const std::vector<Case> cases = {
        {"MSGraph.Chart.8", "", false, false, "", 1, "MSGraph.Chart.8", "Gráfico de Microsoft Graph"},
        {"msgraph.chart", "", false, false, "", 1, "MSGraph.Chart.8", "Gráfico de Microsoft Graph"},
        {"Excel.Chart.8", "", false, false, "", 1, "Excel.Chart.8", "Gráfico de Microsoft Excel"},
        {"", "C:\\Docs\\Júpiter-El coloso.pps", false, true, "Coloso.pps", 1, "PowerPoint.Show.8", "Coloso.pps"},
        {"", "C:\\Docs\\Júpiter-El coloso.pps", false, true, "", 1, "PowerPoint.Show.8", "Júpiter-El coloso.pps"},
        {"", "C:\\Docs\\datos.xlsx", true, false, "", 2, "Excel.Sheet.12", "datos.xlsx"},
        {"", "C:\\Docs\\notas.txt", false, true, "", 1, "Package", "notas.txt"},
    };
    for (const Case& c : cases) {
        Variant shape = inlines(app).call(QStringLiteral("AddOLEObject"), arg(QStringLiteral("ClassType"), c.classType),
                                          arg(QStringLiteral("FileName"), c.file), arg(QStringLiteral("LinkToFile"), c.link),
                                          arg(QStringLiteral("DisplayAsIcon"), c.icon), arg(QStringLiteral("IconLabel"), c.label));
        Variant ole = shape.get(QStringLiteral("OLEFormat"));
        const std::string what = (c.classType + c.file).toStdString();
        EXPECT_EQ(number(shape.get(QStringLiteral("Type"))), c.type) << what;
        EXPECT_EQ(text(ole.get(QStringLiteral("ProgID"))), c.progId) << what;
        EXPECT_EQ(text(ole.get(QStringLiteral("ClassType"))), c.progId) << what;
        // DisplayAsIcon reads back as -1 for true and 0 for false.
        EXPECT_EQ(number(ole.get(QStringLiteral("DisplayAsIcon"))), c.icon ? -1 : 0) << what;
        EXPECT_EQ(text(ole.get(QStringLiteral("IconLabel"))), c.shownLabel) << what;
        // Shown as an icon a new object is 72 points wide; otherwise 216.
        EXPECT_EQ(number(shape.get(QStringLiteral("Width"))), c.icon ? 72 : 216) << what;
        // Both calls run with no server behind the object and must not raise.
        ole.call(QStringLiteral("DoVerb"), -3);
        ole.call(QStringLiteral("Activate"));
        // The document's collection puts a shape at the document's start.
        EXPECT_EQ(number(shape.get(QStringLiteral("Range")).get(QStringLiteral("Start"))), 0) << what;
    }
    EXPECT_EQ(number(inlines(app).get(QStringLiteral("Count"))), int(cases.size()));
    // Errors: a file that is not there, a class no program serves, neither.
    EXPECT_EQ(errorOf([&] { inlines(app).call(QStringLiteral("AddOLEObject"), arg(QStringLiteral("FileName"), QStringLiteral("C:\\Docs\\no.pps"))); }),
              word::kFileNotFound);
    EXPECT_EQ(errorOf([&] { inlines(app).call(QStringLiteral("AddOLEObject"), QStringLiteral("Nada.Nada.1")); }), word::kCommandFailed);
    // With neither a class nor a file, AddOLEObject is refused just as an unknown class is.
    EXPECT_EQ(errorOf([&] { inlines(app).call(QStringLiteral("AddOLEObject")); }), word::kCommandFailed);
    // Without a server the object itself is not available.
    EXPECT_EQ(errorOf([&] { inlineShape(app, 1).get(QStringLiteral("OLEFormat")).get(QStringLiteral("Object")); }), word::kDocumentProtected);
    // Shown as an icon later: the icon's size.
    Variant chart = inlineShape(app, int(cases.size()));
    chart.get(QStringLiteral("OLEFormat")).put(QStringLiteral("DisplayAsIcon"), true);
    EXPECT_EQ(number(chart.get(QStringLiteral("Height"))), 72);
}

TEST_F(InlineShapesTest, ShapesGoWhereTheRangeOrSelectionIs) {
    tm->createFolder(QStringLiteral("C:\\Imagenes"));
    writePicture(QStringLiteral("C:\\Imagenes\\sol.png"), 200, 100);
    Variant app = withText(QStringLiteral("p | Uno dos tres\np | Cuatro\n"));
    // The selection's collection replaces the selected text.
    Variant sel = selection(app);
    // Offsets 4..8 select "dos " in "Uno dos tres", which the picture replaces.
    sel.call(QStringLiteral("SetRange"), 4, 8);
    Variant picture = sel.call(QStringLiteral("InlineShapes")).call(QStringLiteral("AddPicture"), QStringLiteral("C:\\Imagenes\\sol.png"));
    EXPECT_EQ(number(picture.get(QStringLiteral("Type"))), 3);
    // 200 pixels at 96 dots per inch are 200 × 72 / 96 = 150 points; likewise 100 pixels give 75
    // points.
    EXPECT_EQ(number(picture.get(QStringLiteral("Width"))), 150) << "200 pixels at 96 dots per inch";
    EXPECT_EQ(number(picture.get(QStringLiteral("Height"))), 75);
    EXPECT_EQ(shown(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text")))), shown(QStringLiteral("Uno \001tres\rCuatro\r")));
    // A range argument says where; a linked picture.
    Variant where = doc(app).call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range"));
    where.call(QStringLiteral("Collapse"), 1);
    Variant linked = inlines(app).call(QStringLiteral("AddPicture"), arg(QStringLiteral("FileName"), QStringLiteral("C:\\Imagenes\\sol.png")),
                                       arg(QStringLiteral("LinkToFile"), true), arg(QStringLiteral("Range"), where));
    // Linking to the file gives Type 4 instead of the embedded picture's 3.
    EXPECT_EQ(number(linked.get(QStringLiteral("Type"))), 4);
    EXPECT_EQ(number(linked.get(QStringLiteral("Range")).get(QStringLiteral("Start"))), 10);
    EXPECT_EQ(errorOf([&] { inlines(app).call(QStringLiteral("AddPicture"), QStringLiteral("C:\\Imagenes\\luna.png")); }), word::kFileNotFound);
    // Text typed before a shape moves it; the object follows.
    doc(app).get(QStringLiteral("Content")).call(QStringLiteral("InsertBefore"), QStringLiteral("¡"));
    EXPECT_EQ(number(picture.get(QStringLiteral("Range")).get(QStringLiteral("Start"))), 5);
    EXPECT_EQ(number(picture.get(QStringLiteral("Width"))), 150);
    // Select: the selection is the shape (Type 7); a move up starts from its left edge.
    linked.call(QStringLiteral("Select"));
    EXPECT_EQ(number(sel.get(QStringLiteral("Type"))), 7);
    EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), 11);
    sel.call(QStringLiteral("MoveUp"), 5, 1);
    sel.call(QStringLiteral("MoveRight"), 1, 4, 1);
    EXPECT_EQ(text(sel.get(QStringLiteral("Text"))), QStringLiteral("¡Uno"));
    // Delete takes the character; the object is gone (5825).
    picture.call(QStringLiteral("Delete"));
    EXPECT_EQ(number(inlines(app).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(errorOf([&] { picture.get(QStringLiteral("Width")); }), 5825);
    // Deleting the text that holds a shape deletes it too.
    doc(app).call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")).call(QStringLiteral("Delete"));
    EXPECT_EQ(number(inlines(app).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(errorOf([&] { linked.get(QStringLiteral("Type")); }), 5825);
}

TEST_F(InlineShapesTest, ConvertToShapeMakesAFloatingShape) {
    Variant app = withText(kText);
    // The picture leaves the text and becomes a floating shape of Type 13 that keeps its width and
    // alternative text, and is anchored where it stood (24).
    Variant floating = inlineShape(app, 1).call(QStringLiteral("ConvertToShape"));
    EXPECT_EQ(number(floating.get(QStringLiteral("Type"))), 13);
    EXPECT_EQ(number(floating.get(QStringLiteral("Width"))), 150);
    EXPECT_EQ(text(floating.get(QStringLiteral("AlternativeText"))), QStringLiteral("Un sol"));
    EXPECT_EQ(number(floating.get(QStringLiteral("Anchor")).get(QStringLiteral("Start"))), 24);
    EXPECT_EQ(number(inlines(app).get(QStringLiteral("Count"))), 1);
    // With the picture gone, item 1 is now the WordArt, which floats as Type 15.
    Variant art = inlineShape(app, 1).call(QStringLiteral("ConvertToShape"));
    EXPECT_EQ(number(art.get(QStringLiteral("Type"))), 15);
    EXPECT_EQ(text(art.get(QStringLiteral("Name"))), QStringLiteral("WordArt 2"));
    EXPECT_EQ(number(doc(app).call(QStringLiteral("Shapes")).get(QStringLiteral("Count"))), 2);
}

TEST_F(InlineShapesTest, AFloatingWordArtBecomesInlineAndBack) {
    Variant app = withText(kText);
    Variant shapes = doc(app).call(QStringLiteral("Shapes"));
    // Positional arguments: preset 3, text, font, size, bold and italic off, then left and top.
    Variant art = shapes.call(QStringLiteral("AddTextEffect"), 3, QStringLiteral("Saturno"), QStringLiteral("Arial Black"), 20, false, false, 10, 10);
    EXPECT_EQ(number(art.get(QStringLiteral("Type"))), 15);
    EXPECT_EQ(text(art.get(QStringLiteral("Name"))), QStringLiteral("WordArt 1"));
    // A preset effect of 30 is refused.
    EXPECT_EQ(errorOf([&] { shapes.call(QStringLiteral("AddTextEffect"), 30, QStringLiteral("x"), QStringLiteral("Arial"), 20); }), word::kOutOfRange);
    Variant inlined = art.call(QStringLiteral("ConvertToInlineShape"));
    EXPECT_EQ(number(shapes.get(QStringLiteral("Count"))), 0);
    // The converted WordArt joins the two shapes from kText, which makes three.
    EXPECT_EQ(number(inlines(app).get(QStringLiteral("Count"))), 3);
    Variant effect = inlined.get(QStringLiteral("TextEffect"));
    EXPECT_EQ(text(effect.get(QStringLiteral("Text"))), QStringLiteral("Saturno"));
    EXPECT_EQ(number(effect.get(QStringLiteral("PresetShape"))), 1);
    EXPECT_EQ(number(effect.get(QStringLiteral("PresetTextEffect"))), 3);
    // The document's WordArt, floated and put back inline, keeps its path.
    inlineShape(app, 3).call(QStringLiteral("ConvertToShape")).call(QStringLiteral("ConvertToInlineShape"));
    EXPECT_EQ(number(inlines(app).get(QStringLiteral("Count"))), 3);
    bool found = false;
    for (int i = 1; i <= 3; ++i) {
        Variant s = inlineShape(app, i);
        // TextEffect is read only after errorOf shows it does not raise, so items without one are
        // skipped instead of failing the test.
        if (number(s.get(QStringLiteral("Type"))) == 3 && errorOf([&] { s.get(QStringLiteral("TextEffect")); }) == 0 &&
            number(s.get(QStringLiteral("TextEffect")).get(QStringLiteral("PresetShape"))) == 31)
            found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(InlineShapesTest, ALineHoldingAShapeTakesItsHeight) {
    Variant app = withText(QStringLiteral(
        "page top=72 bottom=72 pageHeight=400\n"
        "p spaceAfter=0 lineSpacingRule=0 font.size=10 | Antes\n"
        "p spaceAfter=0 lineSpacingRule=0 font.size=10 | {inline picture width=100 height=150}\n"
        "p spaceAfter=0 lineSpacingRule=0 font.size=10 | Después\n"));
    const word::Layout& layout = contentOf(app).layout();
    ASSERT_EQ(layout.lines.size(), 3u);
    // 10-point text gives a 12-point line; the shape's line is its 150-point height, so the third
    // line starts at 12 + 150 = 162.
    EXPECT_DOUBLE_EQ(layout.lines[0].height, 12);
    EXPECT_DOUBLE_EQ(layout.lines[1].height, 150);
    EXPECT_DOUBLE_EQ(layout.lines[2].top, 162);
    EXPECT_EQ(layout.pageCount, 1);
    // Taller, it no longer fits below the first line (256 points of text):
    // a new page, and the last line no longer fits beside it (250 + 12).
    inlineShape(app, 1).put(QStringLiteral("Height"), 250);
    const word::Layout& taller = contentOf(app).layout();
    EXPECT_EQ(taller.lines[1].page, 2);
    EXPECT_EQ(number(doc(app).get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("Pages")).get(QStringLiteral("Count"))), 3);
}

TEST_F(InlineShapesTest, AShapeIsAsWideAsItIs) {
    // Two shapes of 200 points share a line of 425 points; of 300 they do not.
    for (const auto& [width, lines] : std::vector<std::pair<int, std::size_t>>{{200, 2u}, {300, 3u}}) {
        const QString shape = QStringLiteral("{inline picture width=%1 height=20}").arg(width);
        Variant app = withText(QStringLiteral("p | ") + shape + shape + QStringLiteral("\np | Fin\n"));
        EXPECT_EQ(contentOf(app).layout().lines.size(), lines) << width;
    }
}

TEST_F(InlineShapesTest, ShapesTravelWithTheFileInEveryFormatAndTheTextForm) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    tm.writeFile(QStringLiteral("C:\\Docs\\Júpiter-El coloso.pps"), QByteArray("presentación"));
    Variant app = openDoc(QStringLiteral("C:\\Docs\\base.docx"), kText);
    // A changed preset is written before saving, so the reopens check an edit as well as the text
    // form's values.
    inlineShape(app, 2).get(QStringLiteral("TextEffect")).put(QStringLiteral("PresetShape"), 23);
    Variant end = doc(app).get(QStringLiteral("Content"));
    end.call(QStringLiteral("Collapse"), 0);
    // The object goes at the last character of paragraph 1, before the picture, which makes it
    // item 1, the picture item 2 and the WordArt item 3.
    Variant icon = inlines(app).call(QStringLiteral("AddOLEObject"), arg(QStringLiteral("FileName"), QStringLiteral("C:\\Docs\\Júpiter-El coloso.pps")),
                                     arg(QStringLiteral("DisplayAsIcon"), true), arg(QStringLiteral("IconLabel"), QStringLiteral("Coloso.pps")),
                                     arg(QStringLiteral("Range"), doc(app).call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Characters")).call(QStringLiteral("Last"))));
    // The shape's kind data for other families is kept as is.
    const word::InlineShapeRef ref = automation::as<word::InlineShape>(icon)->ref;
    // info() returns a value; changes to it take effect only through setInfo().
    word::InlineShapeInfo info = ref.info();
    // The "chart" entry is data the shape does not read itself; it has to come back unchanged from
    // every format.
    info.kindData[QStringLiteral("chart")] = QJsonObject{{QStringLiteral("rows"), 3}};
    ref.setInfo(info);
    // The same through the slot the object families are given.
    const word::EmbeddedSlot slot = word::embeddedSlot(ref, QStringLiteral("chart"));
    EXPECT_EQ(slot.read().value(QStringLiteral("rows")).toInt(), 3);
    slot.write(QJsonObject{{QStringLiteral("rows"), 4}});
    EXPECT_EQ(ref.info().kindData.value(QStringLiteral("chart")).toObject().value(QStringLiteral("rows")).toInt(), 4);
    // Captured after every edit, so each reopened shape must match the whole info, kind data
    // included.
    const word::InlineShapeInfo expected = ref.info();
    reopenedInEachFormat(app, kEverySaveFormat, [&](const Variant&, const QString& name) {
        ASSERT_EQ(number(inlines(app).get(QStringLiteral("Count"))), 3) << name.toStdString();
        EXPECT_EQ(number(inlineShape(app, 2).get(QStringLiteral("Width"))), 150) << name.toStdString();
        EXPECT_EQ(number(inlineShape(app, 3).get(QStringLiteral("TextEffect")).get(QStringLiteral("PresetShape"))), 23) << name.toStdString();
        Variant reopened = inlineShape(app, 1);
        EXPECT_EQ(text(reopened.get(QStringLiteral("OLEFormat")).get(QStringLiteral("IconLabel"))), QStringLiteral("Coloso.pps"));
        EXPECT_TRUE(automation::as<word::InlineShape>(reopened)->ref.info() == expected) << name.toStdString();
    });
}

TEST_F(InlineShapesTest, TheTextFormRefusesWhatItCannotRead) {
    // Each line is refused: an unknown shape kind, a width that is not a number, a preset of 41,
    // an icon value that is not true or false, and an unknown key.
    for (const QString& line : {QStringLiteral("p | {inline circle}\n"), QStringLiteral("p | {inline picture width=abc}\n"),
                                QStringLiteral("p | {inline wordart preset=41}\n"), QStringLiteral("p | {inline object icon=maybe}\n"),
                                QStringLiteral("p | {inline picture colour=3}\n")}) {
        EXPECT_ANY_THROW(withText(line)) << line.toStdString();
    }
    // An object from a file takes its class from the extension.
    Variant app = withText(QStringLiteral("p | {inline object file=\"C:\\\\x\\\\Coloso.pps\" icon=true label=Coloso.pps}\n"));
    EXPECT_EQ(text(inlineShape(app, 1).get(QStringLiteral("OLEFormat")).get(QStringLiteral("ProgID"))), QStringLiteral("PowerPoint.Show.8"));
}

TEST_F(InlineShapesTest, TheWindowDrawsEachShapeAsAPictureAtItsSize) {
    word::WordScreen screen(office());
    Variant app = withText(kText);
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    const std::vector<QImage> images = imagesShown(*view);
    EXPECT_EQ(images.size(), 2u);
    EXPECT_TRUE(view->page()->toPlainText().contains(QStringLiteral("Atmósfera:")));
    // The picture as drawn: its size follows the shape's (150 x 90 points at 96 dots per inch).
    const bool found = std::any_of(images.begin(), images.end(), [](const QImage& drawn) { return drawn.width() == 200 && drawn.height() == 120; });
    EXPECT_TRUE(found);
}

}  // namespace
