// Floating shapes: pictures, text boxes and drawn shapes (Document.Shapes,
// Shape, ShapeRange, the parts of their format), their selection, the file
// in every format, the text form and the window.
#include "WordFixture.h"
#include "platform/word/Shapes.h"
#include "platform/word/WordView.h"

using namespace word_test;

namespace {

// Tests the floating-shape object model through the automation Variant interface. The tests cover
// reading a picture loaded from the text form, writing values against their ranges, adding and
// deleting shapes, shape ranges from the selection, saving and reopening, the relative-position
// constants and how they are drawn, the text form's refusals, and the window. Each test builds an
// application from a text-form document with withText or openDoc and reaches the shapes through
// ActiveDocument.Shapes. kPicture anchors its picture at 7 because "Título\n" takes seven
// characters, so the picture belongs to the second paragraph.
const QString kPicture = QStringLiteral(
    "p | Título\n"
    "p | Texto del cuerpo\n"
    "shape picture name=\"Imagen 2\" left=-999998 top=0.05 width=150 height=90 relativeHorizontal=0 relativeVertical=0 anchor=7 "
    "file=\"C:\\\\Imagenes\\\\sol.png\" alt=\"Un sol\"\n");

// Fixture helpers that always start from ActiveDocument, so each call sees the document's current
// shapes rather than a collection taken earlier.
class ShapesTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant shapes(const Variant& app) { return doc(app).call(QStringLiteral("Shapes")); }
    // The index may be a number or a name, and it is passed straight to Shapes.
    static Variant shape(const Variant& app, const Variant& index) { return doc(app).call(QStringLiteral("Shapes"), index); }
    static QString text(const Variant& v) { return vb::toText(v); }
};

TEST_F(ShapesTest, AStartingPictureReadsItsValues) {
    Variant app = withText(kPicture);
    EXPECT_EQ(number(shapes(app).get(QStringLiteral("Count"))), 1);
    Variant p = shape(app, 1);
    EXPECT_EQ(text(p.get(QStringLiteral("Name"))), QStringLiteral("Imagen 2"));
    // 13 is the picture shape type; text boxes read 17 and drawn shapes read 1 in the next test.
    EXPECT_EQ(number(p.get(QStringLiteral("Type"))), 13);
    // -999998 is one of the relative-position constants in kRelativePositions, and it reads back
    // unchanged rather than as a distance.
    EXPECT_EQ(number(p.get(QStringLiteral("Left"))), -999998);
    // Top keeps Single precision, so it is compared to 0.05f and not to the double 0.05.
    EXPECT_EQ(p.get(QStringLiteral("Top")).type(), vb::VarType::Single);
    EXPECT_EQ(vb::toSingle(p.get(QStringLiteral("Top"))), 0.05f);
    EXPECT_EQ(number(p.get(QStringLiteral("Width"))), 150);
    EXPECT_EQ(number(p.get(QStringLiteral("RelativeVerticalPosition"))), 0);
    EXPECT_EQ(text(p.get(QStringLiteral("AlternativeText"))), QStringLiteral("Un sol"));
    // The text form sets no brightness, so this 0.5 is what a picture reads by default.
    EXPECT_EQ(vb::toSingle(p.get(QStringLiteral("PictureFormat")).get(QStringLiteral("Brightness"))), 0.5f);
    // By name, without regard to case; a missing one raises 5941.
    EXPECT_EQ(text(shape(app, QStringLiteral("imagen 2")).get(QStringLiteral("Name"))), QStringLiteral("Imagen 2"));
    // An index past Count raises the same error as an unknown name.
    EXPECT_EQ(errorOf([&] { shape(app, 2); }), word::kMemberMissing);
    EXPECT_EQ(errorOf([&] { shape(app, QStringLiteral("Imagen 9")); }), word::kMemberMissing);
    // The anchor is the paragraph the shape belongs to.
    EXPECT_EQ(number(p.get(QStringLiteral("Anchor")).get(QStringLiteral("Start"))), 7);
}

TEST_F(ShapesTest, ValuesAreWrittenAndCheckedAgainstTheirRanges) {
    Variant app = withText(kPicture);
    Variant p = shape(app, 1);
    struct Case {
        QString part;  // "" for the shape itself
        QString member;
        Variant value;
        int error;  // 0: accepted and read back
    };
    // Each case is written and, when accepted, read back from the same object; the refused ones
    // cover a Top of 5000, a zero Width, a RelativeVerticalPosition of 9 and a Contrast above 1.
    const std::vector<Case> cases = {
        {"", "Left", Variant(-999996), 0},
        {"", "Left", Variant(311.85), 0},
        {"", "Top", Variant(70.9), 0},
        {"", "Top", Variant(5000), word::kOutOfRange},
        {"", "Width", Variant(0), word::kOutOfRange},
        {"", "Height", Variant(40), 0},
        {"", "RelativeHorizontalPosition", Variant(1), 0},
        {"", "RelativeVerticalPosition", Variant(9), word::kOutOfRange},
        {"", "Name", Variant(QStringLiteral("Logotipo")), 0},
        {"PictureFormat", "Brightness", Variant(0.92), 0},
        {"PictureFormat", "Contrast", Variant(0.8), 0},
        {"PictureFormat", "Contrast", Variant(1.2), word::kOutOfRange},
        {"Shadow", "Type", Variant(2), 0},
        {"Fill", "Visible", Variant(false), 0},
        {"WrapFormat", "Type", Variant(3), 0},
    };
    for (const Case& c : cases) {
        // The part is fetched again on each pass, so cases for the same part each get their own
        // object.
        Variant target = c.part.isEmpty() ? p : p.get(c.part);
        const int error = errorOf([&] { target.put(c.member, c.value); });
        EXPECT_EQ(error, c.error) << c.member.toStdString();
        // Refused values are not read back, because the case gives nothing to compare them to.
        if (c.error != 0) continue;
        const Variant read = target.get(c.member);
        // A Boolean reads back as -1 or 0. Numbers are compared as Single, so 311.85 must equal
        // float(311.85).
        if (c.value.type() == vb::VarType::String) EXPECT_EQ(text(read), text(c.value));
        else if (c.value.type() == vb::VarType::Boolean) EXPECT_EQ(number(read), vb::toBool(c.value) ? -1 : 0);
        else EXPECT_EQ(vb::toSingle(read), float(vb::toDouble(c.value))) << c.member.toStdString();
    }
    // Colours of the fill and the line.
    p.get(QStringLiteral("Fill")).get(QStringLiteral("BackColor")).put(QStringLiteral("RGB"), 255);
    p.get(QStringLiteral("Line")).get(QStringLiteral("ForeColor")).put(QStringLiteral("RGB"), 65280);
    EXPECT_EQ(number(p.get(QStringLiteral("Fill")).get(QStringLiteral("BackColor")).get(QStringLiteral("RGB"))), 255);
    EXPECT_EQ(number(p.get(QStringLiteral("Line")).get(QStringLiteral("ForeColor")).get(QStringLiteral("RGB"))), 65280);
    // A negative RGB is refused with the same out-of-range error as the other members.
    EXPECT_EQ(errorOf([&] { p.get(QStringLiteral("Line")).get(QStringLiteral("ForeColor")).put(QStringLiteral("RGB"), -4); }),
              word::kOutOfRange);
    // A member another part has is not this part's.
    EXPECT_EQ(errorOf([&] { p.get(QStringLiteral("Shadow")).get(QStringLiteral("Brightness")); }), 438);
    // A protected document refuses changes.
    doc(app).call(QStringLiteral("Protect"), 2);
    // After Protect, a write that was accepted above now raises kDocumentProtected.
    EXPECT_EQ(errorOf([&] { p.put(QStringLiteral("Left"), 10); }), word::kDocumentProtected);
}

TEST_F(ShapesTest, AddedShapesAndTextBoxesAndMixedValues) {
    Variant app = withText(QStringLiteral("p | Uno\np | Dos\n"));
    Variant s = shapes(app);
    EXPECT_EQ(number(s.get(QStringLiteral("Count"))), 0);
    // The arguments are orientation, left, top, width and height, so this box is 200 by 60.
    Variant box = s.call(QStringLiteral("AddTextbox"), 1, 100, 50, 200, 60);
    EXPECT_EQ(number(box.get(QStringLiteral("Type"))), 17);
    // New shapes take numbered names from one counter shared by every kind: the box is 1, the
    // drawn shape 2 and the picture 3.
    EXPECT_EQ(text(box.get(QStringLiteral("Name"))), QStringLiteral("Cuadro de texto 1"));
    EXPECT_EQ(number(box.get(QStringLiteral("TextFrame")).get(QStringLiteral("HasText"))), 0);
    box.get(QStringLiteral("TextFrame")).get(QStringLiteral("TextRange")).put(QStringLiteral("Text"), QStringLiteral("Una cita"));
    EXPECT_EQ(number(box.get(QStringLiteral("TextFrame")).get(QStringLiteral("HasText"))), -1);
    EXPECT_EQ(text(box.get(QStringLiteral("TextFrame")).get(QStringLiteral("TextRange")).get(QStringLiteral("Text"))), QStringLiteral("Una cita"));
    Variant star = s.call(QStringLiteral("AddShape"), 92, 10, 10, 50, 50);
    EXPECT_EQ(number(star.get(QStringLiteral("Type"))), 1);
    EXPECT_EQ(number(star.get(QStringLiteral("AutoShapeType"))), 92);
    EXPECT_EQ(text(star.get(QStringLiteral("Name"))), QStringLiteral("Forma 2"));
    // A picture with an anchor in the second paragraph.
    Variant second = doc(app).call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range"));
    Variant pic = s.call(QStringLiteral("AddPicture"), arg(QStringLiteral("FileName"), QStringLiteral("C:\\a.png")),
                         arg(QStringLiteral("Anchor"), second));
    // The anchor passed in is the second paragraph, which starts at 4 because "Uno\n" takes four
    // characters.
    EXPECT_EQ(number(pic.get(QStringLiteral("Anchor")).get(QStringLiteral("Start"))), 4);
    // An empty file name fails without adding a shape, so Count is still 3 afterwards.
    EXPECT_EQ(errorOf([&] { s.call(QStringLiteral("AddPicture"), QStringLiteral("")); }), word::kFileNotFound);
    EXPECT_EQ(number(s.get(QStringLiteral("Count"))), 3);
    // Deleting one: the others keep their names; a deleted shape's object raises.
    star.call(QStringLiteral("Delete"));
    EXPECT_EQ(number(s.get(QStringLiteral("Count"))), 2);
    // The deleted shape's object is not reused: reading it raises 5825.
    EXPECT_EQ(errorOf([&] { star.get(QStringLiteral("Name")); }), 5825);
    // With the star gone, index 2 is the picture, and it keeps "Imagen 3" instead of being
    // renumbered.
    EXPECT_EQ(text(shape(app, 2).get(QStringLiteral("Name"))), QStringLiteral("Imagen 3"));
    // The whole document's shapes selected in the text: a range of two, whose
    // differing values read 9999999.
    doc(app).get(QStringLiteral("Content")).call(QStringLiteral("Select"));
    Variant both = app.get(QStringLiteral("Selection")).get(QStringLiteral("ShapeRange"));
    EXPECT_EQ(number(both.get(QStringLiteral("Count"))), 2);
    // A range value is common only when every member agrees; the types 17 and 13 differ, so Type
    // reads kUndefined.
    EXPECT_EQ(number(both.get(QStringLiteral("Type"))), word::kUndefined);
    EXPECT_EQ(number(both.get(QStringLiteral("RelativeHorizontalPosition"))), 0);  // both from the margin
    EXPECT_EQ(number(both.get(QStringLiteral("Height"))), word::kUndefined);    // 60 and 72
    // Writing to the range writes every member, as the two reads that follow show.
    both.put(QStringLiteral("Left"), -999996);
    EXPECT_EQ(number(shape(app, 1).get(QStringLiteral("Left"))), -999996);
    EXPECT_EQ(number(shape(app, 2).get(QStringLiteral("Left"))), -999996);
}

TEST_F(ShapesTest, SelectingAShapeMakesTheSelectionsShapeRange) {
    // A is anchored at 0 in "Uno" and B at 4 in "Dos".
    Variant app = withText(QStringLiteral("p | Uno\np | Dos\n") + QStringLiteral("shape picture name=A anchor=0\nshape picture name=B anchor=4\n"));
    Variant sel = app.get(QStringLiteral("Selection"));
    shape(app, 2).call(QStringLiteral("Select"));
    // 8 is the selection type the code gives a selected shape.
    EXPECT_EQ(number(sel.get(QStringLiteral("Type"))), 8);
    EXPECT_EQ(number(sel.get(QStringLiteral("ShapeRange")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(text(sel.get(QStringLiteral("ShapeRange")).get(QStringLiteral("Name"))), QStringLiteral("B"));
    // Writing through the selection's ShapeRange changes the shape itself, read back as 70.9f at
    // Single precision.
    sel.get(QStringLiteral("ShapeRange")).put(QStringLiteral("Top"), 70.9);
    EXPECT_EQ(vb::toSingle(shape(app, 2).get(QStringLiteral("Top"))), 70.9f);
    // Moving the selection leaves the shape: the selection is text again.
    sel.call(QStringLiteral("HomeKey"), 6);
    EXPECT_NE(number(sel.get(QStringLiteral("Type"))), 8);
    // A text selection still has a ShapeRange, made of the shapes anchored where it stands.
    EXPECT_EQ(text(sel.get(QStringLiteral("ShapeRange")).get(QStringLiteral("Name"))), QStringLiteral("A"));
}

TEST_F(ShapesTest, ShapesTravelWithTheFileInEveryFormatAndTheTextForm) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    Variant app = openDoc(QStringLiteral("C:\\Docs\\base.docx"), kPicture);
    shape(app, 1).get(QStringLiteral("PictureFormat")).put(QStringLiteral("Contrast"), 0.92);
    // The new box is named "Cuadro de texto 3", past the 2 already used by "Imagen 2"; the comment
    // below relies on this.
    shapes(app).call(QStringLiteral("AddTextbox"), 1, 10, 20, 30, 40).get(QStringLiteral("TextFrame")).get(QStringLiteral("TextRange"))
        .put(QStringLiteral("Text"), QStringLiteral("Cita"));
    // The checks run after each reopening, and they read through app, so app must refer to the
    // reopened document.
    reopenedInEachFormat(app, kEverySaveFormat, [&](const Variant&, const QString& name) {
        EXPECT_EQ(number(shapes(app).get(QStringLiteral("Count"))), 2) << name.toStdString();
        EXPECT_EQ(text(shape(app, 1).get(QStringLiteral("Name"))), QStringLiteral("Imagen 2")) << name.toStdString();
        // The Contrast written before saving must survive every format at Single precision.
        EXPECT_EQ(vb::toSingle(shape(app, 1).get(QStringLiteral("PictureFormat")).get(QStringLiteral("Contrast"))), 0.92f);
        EXPECT_EQ(vb::toSingle(shape(app, 1).get(QStringLiteral("Top"))), 0.05f);
        EXPECT_EQ(text(shape(app, 2).get(QStringLiteral("TextFrame")).get(QStringLiteral("TextRange")).get(QStringLiteral("Text"))),
                  QStringLiteral("Cita"));
    });
    // A shape added after reopening gets a name not used before.
    EXPECT_EQ(text(shapes(app).call(QStringLiteral("AddShape"), 1, 0, 0, 10, 10).get(QStringLiteral("Name"))), QStringLiteral("Forma 4"));  // after "Imagen 2" and "Cuadro de texto 3"
}

// Word's seven relative positions (WdShapePosition), each taken by Left and
// Top, read back as written, saved in every format and in the text form;
// and where each is drawn on an odd and on an even page.
struct RelativePosition {
    // The WdShapePosition value that Left or Top takes in place of a distance.
    int constant;
    const char* name;
    // Where a 100-point shape stands in a 500-point area, on page 1 and page 2.
    double onOddPage, onEvenPage;
};
// Traced for a 100-point shape in a 500-point area: bottom and right stand at 500 - 100 = 400 and
// center at 400 / 2 = 200. Inside stands at 0 on odd pages and 400 on even ones, and outside is
// the reverse.
const RelativePosition kRelativePositions[] = {
    {-999999, "top", 0, 0},         {-999998, "left", 0, 0},       {-999997, "bottom", 400, 400}, {-999996, "right", 400, 400},
    {-999995, "center", 200, 200},  {-999994, "inside", 0, 400},   {-999993, "outside", 400, 0},
};

// Every constant is written to both Left and Top, including those named for the other direction,
// and each must be accepted and read back exactly.
TEST_F(ShapesTest, LeftAndTopTakeEveryRelativePosition) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    Variant app = openDoc(QStringLiteral("C:\\Docs\\base.docx"), kPicture);
    for (const RelativePosition& r : kRelativePositions) {
        SCOPED_TRACE(r.name);
        for (const char* member : {"Left", "Top"}) {
            EXPECT_EQ(errorOf([&] { shape(app, 1).put(QString::fromLatin1(member), r.constant); }), 0) << member;
            EXPECT_EQ(number(shape(app, 1).get(QString::fromLatin1(member))), r.constant) << member;
        }
    }
    // Next to the set, numbers are distances, refused past Word's largest one.
    for (int refused : {-1000000, -999992, -5000})
        EXPECT_EQ(errorOf([&] { shape(app, 1).put(QStringLiteral("Left"), refused); }), word::kOutOfRange) << refused;
    // Each one travels with the file: the shape's own, then a text box's.
    shape(app, 1).put(QStringLiteral("Left"), -999994);
    shape(app, 1).put(QStringLiteral("Top"), -999993);
    // The box takes the two constants swapped, so a file mixing up the shape's Left and Top, or
    // the two shapes, fails the checks.
    shapes(app).call(QStringLiteral("AddTextbox"), 1, -999993, -999994, 30, 40);
    reopenedInEachFormat(app, kEverySaveFormat, [&](const Variant&, const QString& name) {
        EXPECT_EQ(number(shape(app, 1).get(QStringLiteral("Left"))), -999994) << name.toStdString();
        EXPECT_EQ(number(shape(app, 1).get(QStringLiteral("Top"))), -999993) << name.toStdString();
        EXPECT_EQ(number(shape(app, 2).get(QStringLiteral("Left"))), -999993) << name.toStdString();
        EXPECT_EQ(number(shape(app, 2).get(QStringLiteral("Top"))), -999994) << name.toStdString();
    });
    for (const RelativePosition& r : kRelativePositions) {
        // %1 appears twice and arg fills both, so Left and Top take the same constant straight
        // from the text form.
        Variant back = withText(QStringLiteral("p | Uno\nshape picture left=%1 top=%1 anchor=0\n").arg(r.constant));
        EXPECT_EQ(number(shape(back, 1).get(QStringLiteral("Left"))), r.constant) << r.name;
        EXPECT_EQ(number(shape(back, 1).get(QStringLiteral("Top"))), r.constant) << r.name;
    }
}

TEST_F(ShapesTest, RelativePositionsAreDrawnAgainstTheirPage) {
    for (const RelativePosition& r : kRelativePositions) {
        SCOPED_TRACE(r.name);
        // ShapeData is built directly, so the drawing functions are tested without a document.
        word::ShapeData s;
        s.width = s.height = 100;
        s.left = s.top = r.constant;
        // Top (-999999) and bottom (-999997) are vertical only, and left and right are horizontal
        // only; center, inside and outside apply in both directions.
        const bool horizontal = r.constant != -999999 && r.constant != -999997;
        const bool vertical = r.constant != -999998 && r.constant != -999996;
        // A constant of the other direction stands at the start.
        EXPECT_EQ(word::shownLeft(s, 500, 1), horizontal ? r.onOddPage : 0);
        EXPECT_EQ(word::shownLeft(s, 500, 2), horizontal ? r.onEvenPage : 0);
        EXPECT_EQ(word::shownTop(s, 500, 1), vertical ? r.onOddPage : 0);
        EXPECT_EQ(word::shownTop(s, 500, 2), vertical ? r.onEvenPage : 0);
    }
    word::ShapeData s;
    s.left = 36;
    s.top = -12.5;
    // A plain distance is drawn where it says on any page, and a negative Top such as -12.5 is
    // kept.
    EXPECT_EQ(word::shownLeft(s, 500, 2), 36) << "a distance is drawn where it says";
    EXPECT_EQ(word::shownTop(s, 500, 1), -12.5);
}

TEST_F(ShapesTest, TheTextFormRefusesWhatItCannotRead) {
    // Each line must make withText throw: an unknown shape kind, a non-numeric left, a brightness
    // of 2 and an unknown key.
    for (const QString& line : {QStringLiteral("shape circle\n"), QStringLiteral("shape picture left=abc\n"),
                                QStringLiteral("shape picture brightness=2\n"), QStringLiteral("shape picture colour=3\n")}) {
        EXPECT_ANY_THROW(withText(QStringLiteral("p | Uno\n") + line)) << line.toStdString();
    }
}

TEST_F(ShapesTest, TheWindowDrawsPicturesAndTextBoxes) {
    // The screen must exist before the application is made visible, so that a view can be found
    // for it after flush.
    word::WordScreen screen(office());
    Variant app = withText(kPicture);
    app.put(QStringLiteral("Visible"), true);
    shapes(app).call(QStringLiteral("AddTextbox"), 1, 10, 20, 100, 40).get(QStringLiteral("TextFrame")).get(QStringLiteral("TextRange"))
        .put(QStringLiteral("Text"), QStringLiteral("Una cita breve"));
    screen.flush();
    // The view is that of the first running application, the only one this test starts.
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    const QString shown = view->page()->toPlainText();
    // The picture appears in the plain text by its name, so finding "Imagen 2" shows it was drawn.
    EXPECT_TRUE(shown.contains(QStringLiteral("Imagen 2"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Una cita breve"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Texto del cuerpo")));
}

}  // namespace
