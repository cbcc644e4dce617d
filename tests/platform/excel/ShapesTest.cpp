#include "ExcelFixture.h"
#include "platform/excel/Shapes.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

class ShapesTest : public ExcelTest {
protected:
    // A workbook with two sheets, open and active on "Hoja1", and a picture
    // file of 115 by 190 pixels (86.25 by 142.5 points) on the machine.
    ShapesTest() {
        tm.writeFile(picture, pictureFile(115, 190));
        app = openBook(QStringLiteral("C:\\s.xlsx"), QStringLiteral("sheet Hoja1\nA1 = 1\nsheet Hoja2\nactive Hoja1\n"));
        shapes = app.get("ActiveSheet").get("Shapes");
    }
    Variant addPicture(double left = 10, double top = 20) {
        return shapes.call("AddPicture", picture, false, true, left, top, -1, -1);
    }
    double number(const Variant& v) { return vb::toDouble(v); }

    const QString picture = QStringLiteral("C:\\Mis imágenes\\foto.png");
    Variant app, shapes;
};

TEST_F(ShapesTest, PicturesTakeTheirNaturalSizeAndArePictureN) {
    Variant p = addPicture(10, 20);
    EXPECT_EQ(p.get("Name").string(), QStringLiteral("Picture 1"));
    EXPECT_EQ(vb::toText(p.get("Width")), QStringLiteral("86.25"));
    EXPECT_EQ(vb::toText(p.get("Height")), QStringLiteral("142.5"));
    EXPECT_EQ(number(p.get("Left")), 10);
    EXPECT_EQ(number(p.get("Top")), 20);
    EXPECT_EQ(vb::toLong(p.get("Type")), 13);
    EXPECT_EQ(vb::toLong(p.get("AutoShapeType")), -2);
    EXPECT_EQ(vb::toLong(p.get("LockAspectRatio")), -1);
    EXPECT_EQ(vb::toLong(p.get("ThreeD").get("BevelTopType")), 1);
    EXPECT_EQ(vb::toLong(p.get("ThreeD").get("BevelBottomType")), 1);
    EXPECT_EQ(addPicture().get("Name").string(), QStringLiteral("Picture 2"));
    // A JPEG file, and one side given: the other keeps the proportions.
    tm.writeFile(QStringLiteral("C:\\f.jpg"), pictureFile(40, 20, Qt::blue, "JPEG"));
    Variant j = shapes.call("AddPicture", "C:\\f.jpg", false, true, 0, 0, 60, -1);
    EXPECT_EQ(number(j.get("Width")), 60);
    EXPECT_EQ(number(j.get("Height")), 30);
    EXPECT_EQ(vb::toLong(shapes.get("Count")), 3);
    // A linked picture is of the linked kind.
    EXPECT_EQ(vb::toLong(shapes.call("AddPicture", picture, true, true, 0, 0).get("Type")), 11);
}

TEST_F(ShapesTest, PicturesThatCannotBeReadAreRefused) {
    tm.writeFile(QStringLiteral("C:\\nada.png"), "not a picture");
    const struct {
        QString file;
        bool link, save;
        int error;
    } cases[] = {
        {QStringLiteral("C:\\falta.png"), false, true, 1004},
        {QStringLiteral("C:\\nada.png"), false, true, 1004},
        {picture, false, false, excel::kInvalidArgument},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::errorNumberOf([&] { shapes.call("AddPicture", c.file, c.link, c.save, 0, 0, -1, -1); }), c.error) << c.file.toStdString();
    EXPECT_EQ(vb::toLong(shapes.get("Count")), 0);
}

TEST_F(ShapesTest, ItemsByIndexAndNameInZOrder) {
    addPicture();
    shapes.call("AddShape", 1, 0, 0, 50, 50);
    shapes.call("AddShape", 63, 0, 0, 50, 50);
    EXPECT_EQ(shapes.get("Item", 1).get("Name").string(), QStringLiteral("Picture 1"));
    EXPECT_EQ(shapes.get(QString(), 2).get("Name").string(), QStringLiteral("Rectangle 2"));
    EXPECT_EQ(shapes.get("Item", "flowchart: decision 3").get("AutoShapeType").number(), 63);
    // Past the count, or a missing name: an error, but not the application's 1004.
    for (const Variant& key : {Variant(4), Variant(0), Variant("Picture 9")}) {
        const int e = vb::errorNumberOf([&] { shapes.get("Item", key); });
        EXPECT_NE(e, 0);
        EXPECT_NE(e, 1004);
    }
    // Bringing the first to the front and sending the last to the back.
    Variant first = shapes.get("Item", 1);
    first.call("ZOrder", 0);
    EXPECT_EQ(vb::toLong(first.get("ZOrderPosition")), 3);
    EXPECT_EQ(shapes.get("Item", 3).get("Name").string(), QStringLiteral("Picture 1"));
    shapes.get("Item", 2).call("ZOrder", 1);
    EXPECT_EQ(shapes.get("Item", 1).get("Name").string(), QStringLiteral("Flowchart: Decision 3"));
    EXPECT_EQ(shapes.get("Item", 2).get("Name").string(), QStringLiteral("Rectangle 2"));
}

TEST_F(ShapesTest, SizesFollowTheAspectRatioAndScaleBackToTheOriginal) {
    Variant p = addPicture();
    p.put("Width", 43.125);  // half: the locked ratio halves the height too
    EXPECT_EQ(number(p.get("Height")), 71.25);
    p.put("LockAspectRatio", 0);
    p.put("Height", 33);
    p.put("Width", 42);
    EXPECT_EQ(number(p.get("Height")), 33);
    EXPECT_EQ(number(p.get("Width")), 42);
    p.call("ScaleHeight", 1, -1);
    p.call("ScaleWidth", 1, -1);
    EXPECT_EQ(number(p.get("Height")), 142.5);
    EXPECT_EQ(number(p.get("Width")), 86.25);
    // With the ratio locked, the original size comes back on both sides at once.
    p.put("Height", 33);
    p.put("LockAspectRatio", -1);
    p.call("ScaleHeight", 1, -1);
    EXPECT_EQ(number(p.get("Height")), 142.5);
    EXPECT_EQ(number(p.get("Width")), 86.25);
    // Relative to the current size, kept in the middle.
    p.call("ScaleHeight", 0.5, false, 1);
    EXPECT_EQ(number(p.get("Height")), 71.25);
    EXPECT_EQ(number(p.get("Top")), 20 + 142.5 / 4);
    // The original size belongs to pictures only; sizes cannot be negative.
    Variant box = shapes.call("AddShape", 1, 0, 0, 10, 10);
    EXPECT_EQ(vb::errorNumberOf([&] { box.call("ScaleHeight", 1, -1); }), excel::kInvalidArgument);
    EXPECT_EQ(vb::errorNumberOf([&] { box.put("Width", -1); }), excel::kInvalidArgument);
    box.call("ScaleWidth", 3, 0);
    EXPECT_EQ(number(box.get("Width")), 30);
}

TEST_F(ShapesTest, SelectingAShapeMakesItTheSelection) {
    addPicture(10, 20);
    shapes.call("AddShape", 9, 100, 100, 30, 30);
    shapes.get("Item", "Picture 1").call("Select");
    Variant sel = app.get("Selection");
    EXPECT_EQ(sel.typeName(), QStringLiteral("Picture"));
    EXPECT_EQ(number(sel.get("ShapeRange").get("Height")), 142.5);
    EXPECT_EQ(number(sel.get("ShapeRange").get("Width")), 86.25);
    EXPECT_EQ(number(sel.get("Top")), 20);
    EXPECT_EQ(sel.get("Name").string(), QStringLiteral("Picture 1"));
    // Adding the oval to the selection; selecting cells ends it.
    shapes.get("Item", 2).call("Select", arg(QStringLiteral("Replace"), false));
    EXPECT_EQ(app.get("Selection").typeName(), QStringLiteral("DrawingObjects"));
    EXPECT_EQ(vb::toLong(app.get("Selection").get("ShapeRange").get("Count")), 2);
    app.call("Range", "B2").call("Select");
    EXPECT_EQ(app.get("Selection").typeName(), QStringLiteral("Range"));
    // A shape of a sheet that is not active cannot be selected.
    Variant other = app.get("Worksheets", "Hoja2").get("Shapes").call("AddShape", 1, 0, 0, 5, 5);
    EXPECT_EQ(vb::errorNumberOf([&] { other.call("Select"); }), 1004);
}

TEST_F(ShapesTest, ASelectedShapeDoesNotKeepAClosedSheetAlive) {
    addPicture().call("Select");
    std::weak_ptr<vb::Dispatch> sheet = app.get("ActiveSheet").object();
    shapes = Variant();
    app.get("ActiveWorkbook").call("Close", false);
    EXPECT_TRUE(sheet.expired());
}

TEST_F(ShapesTest, AutoShapesHoldTextBevelsAndLines) {
    Variant s = shapes.call("AddShape", 63, 50, 60, 120, 80);
    EXPECT_EQ(s.get("Name").string(), QStringLiteral("Flowchart: Decision 1"));
    EXPECT_EQ(vb::toLong(s.get("Type")), 1);
    EXPECT_EQ(number(s.get("Line").get("Weight")), 0.75);
    s.get("TextFrame2").get("TextRange").put("Text", "Le gusta el diseño al cliente?");
    // TextRange's default member is its text.
    EXPECT_EQ(vb::toText(s.get("TextFrame2").get("TextRange").get(QString())), QStringLiteral("Le gusta el diseño al cliente?"));
    EXPECT_EQ(vb::toLong(s.get("TextFrame2").get("HasText")), -1);
    s.get("ThreeD").put("BevelTopType", 3);
    s.get("Line").put("Weight", 3);
    EXPECT_EQ(vb::toLong(s.get("ThreeD").get("BevelTopType")), 3);
    EXPECT_EQ(vb::toLong(s.get("ThreeD").get("BevelBottomType")), 1);
    EXPECT_EQ(number(s.get("Line").get("Weight")), 3);
    EXPECT_EQ(vb::errorNumberOf([&] { s.get("ThreeD").put("BevelTopType", 14); }), excel::kInvalidArgument);
    EXPECT_EQ(vb::errorNumberOf([&] { shapes.call("AddShape", 0, 0, 0, 5, 5); }), excel::kInvalidArgument);
    // A picture holds no text; the name of a shape can be changed.
    Variant p = addPicture();
    EXPECT_NE(vb::errorNumberOf([&] { p.get("TextFrame2").get("TextRange"); }), 0);
    s.put("Name", "9 FLOWCHART: DECISION");
    EXPECT_EQ(shapes.get("Item", "9 flowchart: decision").get("ID").number(), s.get("ID").number());
    EXPECT_EQ(vb::errorNumberOf([&] { s.put("Name", ""); }), excel::kInvalidArgument);
}

TEST_F(ShapesTest, ConnectorsJoinShapesAndFollowThem) {
    Variant a = shapes.call("AddShape", 63, 0, 0, 100, 60);
    Variant b = shapes.call("AddShape", 73, 300, 200, 40, 40);
    Variant c = shapes.call("AddConnector", 1, 10, 10, 50, 50);
    EXPECT_EQ(c.get("Name").string(), QStringLiteral("Straight Connector 3"));
    EXPECT_EQ(vb::toLong(c.get("Connector")), -1);
    EXPECT_EQ(vb::toLong(a.get("Connector")), 0);
    // An arrowhead makes it an arrow connector.
    c.get("Line").put("EndArrowheadStyle", 2);
    EXPECT_EQ(c.get("Name").string(), QStringLiteral("Straight Arrow Connector 3"));
    Variant f = c.get("ConnectorFormat");
    EXPECT_EQ(vb::toLong(f.get("BeginConnected")), 0);
    EXPECT_NE(vb::errorNumberOf([&] { f.get("BeginConnectedShape"); }), 0);
    f.call("BeginConnect", a, 3);  // the bottom of the decision
    f.call("EndConnect", b, 1);    // the top of the circle
    EXPECT_EQ(vb::toLong(f.get("BeginConnected")), -1);
    EXPECT_EQ(vb::toLong(f.get("EndConnected")), -1);
    EXPECT_EQ(f.get("BeginConnectedShape").get("Name").string(), QStringLiteral("Flowchart: Decision 1"));
    EXPECT_EQ(f.get("EndConnectedShape").get("Name").string(), QStringLiteral("Flowchart: Connector 2"));
    EXPECT_EQ(vb::toLong(f.get("EndConnectionSite")), 1);
    EXPECT_EQ(number(c.get("Left")), 50);
    EXPECT_EQ(number(c.get("Top")), 60);
    EXPECT_EQ(number(c.get("Width")), 270);
    EXPECT_EQ(number(c.get("Height")), 140);
    b.put("Top", 100);  // the joined end moves with the circle
    EXPECT_EQ(number(c.get("Height")), 40);
    // A site that does not exist, the connector itself, a shape that is no connector.
    EXPECT_EQ(vb::errorNumberOf([&] { f.call("EndConnect", b, 5); }), excel::kInvalidArgument);
    EXPECT_EQ(vb::errorNumberOf([&] { f.call("EndConnect", c, 1); }), excel::kInvalidArgument);
    EXPECT_NE(vb::errorNumberOf([&] { a.get("ConnectorFormat"); }), 0);
    // Deleting a joined shape leaves that end free where it was.
    b.call("Delete");
    EXPECT_EQ(vb::toLong(f.get("EndConnected")), 0);
    EXPECT_EQ(number(c.get("Top")) + number(c.get("Height")), 100);
    EXPECT_EQ(vb::toLong(f.get("BeginConnected")), -1);
}

TEST_F(ShapesTest, GroupsHoldTheirMembersAsOneObject) {
    addPicture(0, 0);
    addPicture(200, 100);
    shapes.call("AddShape", 1, 500, 0, 10, 10);
    Variant group = shapes.call("Range", vb::Array({Variant("Picture 1"), Variant(2)})).call("Group");
    EXPECT_EQ(vb::toLong(shapes.get("Count")), 2);
    EXPECT_EQ(group.get("Name").string(), QStringLiteral("Group 4"));
    EXPECT_EQ(vb::toLong(shapes.get("Item", 1).get("Type")), 6);  // in the place of the front-most member
    EXPECT_EQ(vb::toLong(group.get("GroupItems").get("Count")), 2);
    EXPECT_EQ(group.get("GroupItems", 2).get("Name").string(), QStringLiteral("Picture 2"));
    EXPECT_EQ(vb::toLong(group.get("AutoShapeType")), -2);
    EXPECT_EQ(number(group.get("Width")), 286.25);
    // Moving the group moves its members; a member is found by name.
    group.put("Left", 10);
    EXPECT_EQ(number(shapes.get("Item", "Picture 2").get("Left")), 210);
    EXPECT_EQ(vb::errorNumberOf([&] { shapes.call("Range", "Rectangle 3").call("Group"); }), excel::kInvalidArgument);
    EXPECT_NE(vb::errorNumberOf([&] { shapes.get("Item", 2).get("GroupItems"); }), 0);
    // Ungrouping gives the members back; deleting a member of a pair dissolves the group.
    Variant members = group.call("Ungroup");
    EXPECT_EQ(vb::toLong(members.get("Count")), 2);
    EXPECT_EQ(vb::toLong(shapes.get("Count")), 3);
    group = shapes.call("Range", vb::Array({Variant("Picture 1"), Variant("Picture 2")})).call("Group");
    group.get("GroupItems", 1).call("Delete");
    EXPECT_EQ(vb::toLong(shapes.get("Count")), 2);
    EXPECT_EQ(shapes.get("Item", 1).get("Name").string(), QStringLiteral("Picture 2"));
}

TEST_F(ShapesTest, TheSelectedShapesAreGroupedThroughTheSelection) {
    addPicture(0, 0);
    addPicture(100, 0);
    shapes.get("Item", 1).call("Select");
    shapes.get("Item", 2).call("Select", false);
    app.get("Selection").get("ShapeRange").call("Group");
    EXPECT_EQ(vb::toLong(shapes.get("Count")), 1);
    EXPECT_EQ(app.get("Selection").typeName(), QStringLiteral("GroupObject"));
    EXPECT_EQ(vb::toLong(shapes.get("Item", 1).get("GroupItems").get("Count")), 2);
}

TEST_F(ShapesTest, CellsTellWhereTheyLie) {
    // Rows of 15 points; columns of 10.71 characters are 80 pixels, 60 points.
    EXPECT_EQ(number(app.call("Range", "H2").get("Top")), 15);
    EXPECT_EQ(number(app.call("Range", "H2").get("Left")), 420);
    EXPECT_EQ(number(app.call("Range", "B2:C3").get("Width")), 120);
    app.call("Range", "A1").put("RowHeight", 30);
    app.call("Range", "A1").put("ColumnWidth", 20);
    EXPECT_EQ(number(app.call("Range", "B2").get("Top")), 30);
    EXPECT_EQ(number(app.call("Range", "B2").get("Left")), 108.75);
    // A picture inserted at H2 lies in it.
    Variant p = addPicture(number(app.call("Range", "H2").get("Left")), number(app.call("Range", "H2").get("Top")));
    EXPECT_EQ(p.get("TopLeftCell").get("Address").string(), QStringLiteral("$H$2"));
}

TEST_F(ShapesTest, DrawingObjectsAreSavedAndReopened) {
    Variant p = addPicture(10, 20);
    p.put("LockAspectRatio", false);
    p.put("Height", 33);
    p.get("ThreeD").put("BevelTopType", 5);
    Variant a = shapes.call("AddShape", 63, 0, 200, 100, 60);
    a.put("Name", "9 FLOWCHART: DECISION");
    a.get("TextFrame2").get("TextRange").put("Text", "Le gusta el diseño al cliente?");
    Variant b = shapes.call("AddShape", 73, 300, 300, 40, 40);
    Variant c = shapes.call("AddConnector", 2, 0, 0, 1, 1);
    c.get("Line").put("Weight", 3);
    c.get("Line").put("EndArrowheadStyle", 2);
    c.get("ConnectorFormat").call("BeginConnect", a, 4);
    c.get("ConnectorFormat").call("EndConnect", b, 2);
    addPicture(400, 0);
    shapes.call("Range", vb::Array({Variant("Picture 1"), Variant("Picture 5")})).call("Group");
    Variant book = app.get("ActiveWorkbook");
    book.call("SaveAs", "C:\\s2.xlsx", 51);
    book.call("Close");
    app.get("Workbooks").call("Open", "C:\\s2.xlsx");
    shapes = app.get("ActiveSheet").get("Shapes");

    ASSERT_EQ(vb::toLong(shapes.get("Count")), 4);
    Variant group = shapes.get("Item", 4);
    EXPECT_EQ(vb::toLong(group.get("Type")), 6);
    Variant picture = group.get("GroupItems", "Picture 1");
    EXPECT_EQ(number(picture.get("Height")), 33);
    EXPECT_EQ(vb::toLong(picture.get("LockAspectRatio")), 0);
    EXPECT_EQ(vb::toLong(picture.get("ThreeD").get("BevelTopType")), 5);
    picture.call("ScaleHeight", 1, -1);
    EXPECT_EQ(number(picture.get("Height")), 142.5);
    Variant connector = shapes.get("Item", 3);
    EXPECT_EQ(connector.get("Name").string(), QStringLiteral("Elbow Arrow Connector 4"));
    EXPECT_EQ(number(connector.get("Line").get("Weight")), 3);
    EXPECT_EQ(connector.get("ConnectorFormat").get("BeginConnectedShape").get("Name").string(), QStringLiteral("9 FLOWCHART: DECISION"));
    EXPECT_EQ(connector.get("ConnectorFormat").get("EndConnectedShape").get("TextFrame2").get("HasText").number(), 0);
    EXPECT_EQ(vb::toLong(connector.get("ConnectorFormat").get("EndConnectionSite")), 2);
    EXPECT_EQ(shapes.get("Item", 1).get("TextFrame2").get("TextRange").get("Text").string(), QStringLiteral("Le gusta el diseño al cliente?"));
    // New objects are numbered after the saved ones.
    EXPECT_EQ(shapes.call("AddShape", 1, 0, 0, 5, 5).get("Name").string(), QStringLiteral("Rectangle 7"));
}

TEST_F(ShapesTest, StartingWorkbooksDescribeTheirObjectsAsText) {
    tm.writeFile(QStringLiteral("C:\\recursos\\pics\\logo.png"), pictureFile(56, 82));
    Variant book = openBook(QStringLiteral("C:\\t.xlsx"), QStringLiteral(R"(
sheet Hoja1
picture pics/logo.png name="Picture 2" at=B3 bevelTop=3
shape 63 name="9 FLOWCHART: DECISION" left=100 top=200 width=120 height=60 text="Le gusta el diseño al cliente?"
shape 73 name="10 FLOWCHART: CONNECTOR" at=F20 width=40 height=40 text="El diseño es aprobado"
connector 1 name="13 Conector recto de flecha" from="9 FLOWCHART: DECISION":4 to="10 FLOWCHART: CONNECTOR":2 weight=2.25 arrow=end
connector 2 begin=0,0 end=30,40
shape 1 at=A30
shape 1 at=C30
group "" "Rectangle 7" "Rectangle 8"
)"), QStringLiteral("C:\\recursos"));
    Variant s = book.get("ActiveSheet").get("Shapes");
    ASSERT_EQ(vb::toLong(s.get("Count")), 6);
    Variant p = s.get("Item", "Picture 2");
    EXPECT_EQ(number(p.get("Width")), 42);
    EXPECT_EQ(number(p.get("Height")), 61.5);
    EXPECT_EQ(number(p.get("Top")), 30);
    EXPECT_EQ(number(p.get("Left")), 60);
    EXPECT_EQ(vb::toLong(p.get("ThreeD").get("BevelTopType")), 3);
    Variant c = s.get("Item", 4);
    EXPECT_EQ(c.get("ConnectorFormat").get("EndConnectedShape").get("Name").string(), QStringLiteral("10 FLOWCHART: CONNECTOR"));
    EXPECT_EQ(vb::toText(c.get("Line").get("Weight")), QStringLiteral("2.25"));
    EXPECT_EQ(s.get("Item", 5).get("Name").string(), QStringLiteral("Elbow Connector 6"));
    EXPECT_EQ(vb::toLong(s.get("Item", 6).get("GroupItems").get("Count")), 2);
    EXPECT_EQ(s.get("Item", 6).get("Name").string(), QStringLiteral("Group 9"));
    // A picture added now does not take a name already there.
    tm.writeFile(picture, pictureFile(10, 10));
    EXPECT_EQ(s.call("AddPicture", picture, false, true, 0, 0).get("Name").string(), QStringLiteral("Picture 10"));
}

}  // namespace
