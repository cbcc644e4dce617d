// The embedded chart's data sheet and the SmartArt graphic, over data kept in
// a document (as an inline shape keeps them): values, the workbook import
// through the spreadsheet's reader, error numbers, the layouts and their
// group items, the text form.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/excel/WorkbookText.h"
#include "platform/word/Chart.h"
#include "platform/word/EmbeddedObjects.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/SmartArt.h"
#include "platform/word/WordView.h"

#include <QImage>
#include <QPainter>

using namespace word_test;

namespace {

// The data of one embedded object kept in the document's extensions.
class EmbeddedTest : public WordTest {
protected:
    // Each test starts from a one-paragraph document, and doc is the shared Document behind
    // ActiveDocument, so the slots below and kept() read and write the same extensions map that
    // the object model sees.
    void SetUp() override {
        app = withText(QStringLiteral("p | Un documento\n"));
        doc = automation::as<word::Document>(app.get(QStringLiteral("ActiveDocument")))->shared();
    }
    // Stores start under the "test" key, then returns a slot whose reader and writer both work on
    // that key. The lambdas capture the shared pointer by value, so the document lives as long as
    // the slot does. Every write also calls markChanged, which is why Saved turns false after a
    // cell is written.
    word::EmbeddedSlot slot(const QJsonObject& start) {
        doc->extensions[QStringLiteral("test")] = start;
        auto d = doc;
        return {d, [d] { return d->extensions.value(QStringLiteral("test")).toObject(); },
                [d](const QJsonObject& o) {
                    d->extensions[QStringLiteral("test")] = o;
                    d->markChanged();
                }};
    }
    // Returns what the document currently holds under "test". A missing key comes back as an empty
    // object, because QJsonValue::toObject gives an empty object for a value that is not an
    // object.
    QJsonObject kept() const { return doc->extensions.value(QStringLiteral("test")).toObject(); }
    // Each call seeds a new slot with the sample data, so every call to chart() resets the kept
    // data to the sample. That is why tests take one DataSheet variant and keep using it, rather
    // than calling dataSheet() again after writing.
    Variant chart() { return word::makeGraphChart(doc->session(), slot(word::ChartData::sample().toJson())); }
    Variant dataSheet() { return chart().get(QStringLiteral("Application")).get(QStringLiteral("DataSheet")); }
    // Assigns through the Cells property itself with a Put call that carries row, column and
    // value. This is the form of DataSheet.Cells(i, j) = v, where Value is never named.
    static void putCell(const Variant& sheet, int i, int j, const Variant& v) {
        sheet.object()->invoke(QStringLiteral("Cells"), automation::CallKind::Put, vb::Args{i, j, v});
    }
    // Row comes first, then column, both 1-based. The read goes through the cell's Value property.
    static Variant cell(const Variant& sheet, int i, int j) { return sheet.get(QStringLiteral("Cells"), i, j).get(QStringLiteral("Value")); }
    // Dereferences the layout lookup, so the name must be one the layout list knows. Like chart(),
    // each call reseeds the slot with that layout's freshly inserted data, which resets it.
    Variant smartArt(const QString& layout) {
        return word::makeSmartArt(doc->session(), slot(word::SmartArtData::inserted(*word::smartArtLayout(layout)).toJson()));
    }
    // Does not reseed: it writes the current kept data back unchanged, so the items reflect
    // whatever the last SmartArt object stored, including nodes added through it.
    Variant groupItems() { return word::makeSmartArtGroupItems(doc->session(), slot(kept())); }

    Variant app;
    std::shared_ptr<word::Document> doc;
};

// Two sheets. Hoja1 fills A1:B3 with a header row and two data rows. Otra holds only a text at C3
// and a formula at D4. Importing Otra's C3:D4 therefore places "Solo" at (1,1) and the formula's 6
// at (2,2).
const QString kWorkbook = QStringLiteral(
    "workbook format=56\n"
    "sheet Hoja1\n"
    "A1 = \"Disco\"\n"
    "B1 = \"% Ventas\"\n"
    "A2 = \"Talkin\u00B4Blues (1991)\"\n"
    "B2 = 2.6\n"
    "A3 = \"Reggae Greats (1989)\"\n"
    "B3 = 36\n"
    "sheet Otra\n"
    "C3 = \"Solo\"\n"
    "D4 = =2*3\n");

}  // namespace

// The sample leaves the corner cell empty and puts quarter labels along row 1, series names down
// column 1 and numbers from (2,2) onwards. The cell checked farthest out is (4,5).
TEST_F(EmbeddedTest, ANewChartHoldsTheServersSampleData) {
    const Variant sheet = dataSheet();
    EXPECT_TRUE(cell(sheet, 1, 1).isEmpty());
    EXPECT_EQ(text(cell(sheet, 1, 2)), QStringLiteral("1er trim."));
    EXPECT_EQ(text(cell(sheet, 2, 1)), QStringLiteral("Este"));
    EXPECT_EQ(text(cell(sheet, 2, 2)), QStringLiteral("20.4"));
    EXPECT_EQ(text(cell(sheet, 4, 5)), QStringLiteral("43.9"));
    EXPECT_EQ(number(chart().get(QStringLiteral("ChartType"))), 51);
    EXPECT_EQ(text(chart().get(QStringLiteral("Application")).get(QStringLiteral("Name"))), QStringLiteral("Microsoft Graph"));
}

TEST_F(EmbeddedTest, CellsAreWrittenByValueOrDirectlyAndKeptInTheDocument) {
    const Variant sheet = dataSheet();
    sheet.get(QStringLiteral("Cells"), 1, 1).put(QStringLiteral("Value"), QStringLiteral("Disco"));
    putCell(sheet, 2, 2, 2.65);  // DataSheet.Cells(2, 2) = 2.65
    sheet.get(QStringLiteral("Cells"), 3, 1).put(QStringLiteral("Value"), QString());  // empties the cell
    EXPECT_EQ(text(cell(sheet, 1, 1)), QStringLiteral("Disco"));
    EXPECT_EQ(text(cell(sheet, 2, 2)), QStringLiteral("2.65"));
    EXPECT_TRUE(cell(sheet, 3, 1).isEmpty());
    // The cell writes went through the slot's writer, which marked the document changed.
    EXPECT_FALSE(doc->saved());
    // Read back from what the document keeps, not from the object.
    const word::ChartData data = word::ChartData::fromJson(kept());
    EXPECT_EQ(text(data.cell(1, 1)), QStringLiteral("Disco"));
    EXPECT_DOUBLE_EQ(vb::toDouble(data.cell(2, 2)), 2.65);
    // Converting to JSON and back must give equal data, or the document could not keep the chart
    // between saves.
    EXPECT_EQ(data, word::ChartData::fromJson(data.toJson()));
    // Cells outside the sheet, and writes to a protected document.
    for (auto [i, j] : {std::pair{0, 1}, {1, 0}, {4001, 1}, {1, 257}})
        EXPECT_EQ(errorOf([&] { sheet.get(QStringLiteral("Cells"), i, j); }), word::kImportFailed) << i << "," << j;
    // Clearing every cell leaves no entries at all in the kept data, not even empty ones.
    sheet.get(QStringLiteral("Cells")).call(QStringLiteral("ClearContents"));
    EXPECT_EQ(word::ChartData::fromJson(kept()).cells.size(), 0u);
    // Once the document is protected, writing a cell through the sheet is refused.
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Protect"), 3);
    EXPECT_EQ(errorOf([&] { putCell(sheet, 1, 1, 5); }), word::kDocumentProtected);
}

TEST_F(EmbeddedTest, ImportReadsTheWorkbookThroughTheSpreadsheetsReader) {
    // Writes the built workbook bytes into the test file system, where Import reads them through
    // the spreadsheet's reader.
    tm.writeFile(QStringLiteral("C:\\Datos\\Discos.xls"), excel::buildWorkbookFromText(kWorkbook));
    const Variant sheet = dataSheet();
    // With only a file name, the import takes Hoja1 from its A1 and places it at (1,1). Hoja1 is
    // the first sheet in kWorkbook.
    sheet.call(QStringLiteral("Import"), QStringLiteral("C:\\Datos\\Discos.xls"));
    EXPECT_EQ(text(cell(sheet, 1, 1)), QStringLiteral("Disco"));
    EXPECT_EQ(text(cell(sheet, 1, 2)), QStringLiteral("% Ventas"));
    EXPECT_EQ(text(cell(sheet, 2, 1)), QStringLiteral("Talkin\u00B4Blues (1991)"));
    EXPECT_EQ(text(cell(sheet, 2, 2)), QStringLiteral("2.6"));
    EXPECT_EQ(text(cell(sheet, 3, 2)), QStringLiteral("36"));
    // Overwriting (the default) cleared the sample's other cells.
    EXPECT_TRUE(cell(sheet, 4, 5).isEmpty());
    // After the overwrite, only the three imported rows remain, so the last row is 3 and not the
    // sample's.
    EXPECT_EQ(word::ChartData::fromJson(kept()).lastRow(), 3);

    // A named sheet and range, kept beside what is there (Overwrite False);
    // a formula gives its value.
    sheet.call(QStringLiteral("Import"), arg(QStringLiteral("FileName"), QStringLiteral("C:\\Datos\\Discos.xls")),
               arg(QStringLiteral("Overwrite"), false), arg(QStringLiteral("SheetName"), QStringLiteral("otra")),
               arg(QStringLiteral("Range"), QStringLiteral("C3:D4")));
    // The range's top-left cell, C3, lands at (1,1) and replaces "Disco". The sheet was named
    // "otra" in lower case, yet it matched Otra.
    EXPECT_EQ(text(cell(sheet, 1, 1)), QStringLiteral("Solo"));
    // D4's formula =2*3 arrives as its value, 6, at (2,2), one row and one column from the range's
    // start.
    EXPECT_EQ(text(cell(sheet, 2, 2)), QStringLiteral("6"));
    // (3,2) lies outside the imported range. It keeps the 36 from the first import, because
    // Overwrite was False.
    EXPECT_EQ(text(cell(sheet, 3, 2)), QStringLiteral("36"));

    // What cannot be imported changes nothing.
    tm.writeFile(QStringLiteral("C:\\Datos\\roto.xls"), QByteArray("no es un libro"));
    // A missing file, bytes that are not a workbook, and an empty name each fail the same way.
    for (const QString& file : {QStringLiteral("C:\\Datos\\falta.xls"), QStringLiteral("C:\\Datos\\roto.xls"), QString()})
        EXPECT_EQ(errorOf([&] { sheet.call(QStringLiteral("Import"), file); }), word::kImportFailed) << file.toStdString();
    // The arguments are positional here: file, overwrite, a skipped range, then a sheet the
    // workbook does not have.
    EXPECT_EQ(errorOf([&] { sheet.call(QStringLiteral("Import"), QStringLiteral("C:\\Datos\\Discos.xls"), true, Variant(), QStringLiteral("Nada")); }),
              word::kImportFailed);
    // After every failed import the sheet still shows the second import's data.
    EXPECT_EQ(text(cell(sheet, 1, 1)), QStringLiteral("Solo"));
}

TEST_F(EmbeddedTest, ChartDataFromTheTextForm) {
    // In cells=, rows are separated by ';' and cells by ','. type= sets the chart type.
    const word::ChartData d = word::chartDataFromText({QStringLiteral("cells=Disco,% Ventas;Legend (1984),13.6"), QStringLiteral("type=57")});
    EXPECT_EQ(d.chartType, 57);
    EXPECT_EQ(vb::toText(d.cell(1, 2)), QStringLiteral("% Ventas"));
    // Text that reads as a number is stored as a number. The text "% Ventas" stays text.
    EXPECT_TRUE(d.cell(2, 2).isNumeric());
    EXPECT_EQ(vb::toText(d.cell(2, 2)), QStringLiteral("13.6"));
    // No lines at all gives the sample data.
    EXPECT_EQ(word::chartDataFromText({}), word::ChartData::sample());
    // An unknown key throws, and so does a type that is not a number.
    EXPECT_THROW(word::chartDataFromText({QStringLiteral("color=3")}), std::runtime_error);
    EXPECT_THROW(word::chartDataFromText({QStringLiteral("type=x")}), std::runtime_error);
}

TEST_F(EmbeddedTest, TheApplicationListsTheSmartArtLayouts) {
    const Variant layouts = app.get(QStringLiteral("SmartArtLayouts"));
    // Count matches the size of the layout list that the word code keeps.
    EXPECT_EQ(number(layouts.get(QStringLiteral("Count"))), int(word::smartArtLayouts().size()));
    // A layout can be found by its Id, by its name in any letter case, or by its 1-based position.
    // All three forms are used below.
    const Variant radial = app.get(QStringLiteral("SmartArtLayouts"), QStringLiteral("urn:microsoft.com/office/officeart/2005/8/layout/radial6"));
    EXPECT_EQ(text(radial.get(QStringLiteral("Name"))), QStringLiteral("Ciclo radial"));
    EXPECT_EQ(text(radial.get(QStringLiteral("Category"))), QStringLiteral("cycle"));
    EXPECT_EQ(text(layouts.call(QStringLiteral("Item"), QStringLiteral("ciclo radial")).get(QStringLiteral("Id"))),
              QStringLiteral("urn:microsoft.com/office/officeart/2005/8/layout/radial6"));
    EXPECT_EQ(text(layouts.call(QStringLiteral("Item"), 1).get(QStringLiteral("Name"))), QStringLiteral("Lista de bloques básica"));
    // Position 0, position 99 and an unknown name are all refused as missing members.
    for (const Variant& missing : {Variant(0), Variant(99), Variant(QStringLiteral("Pirámide"))})
        EXPECT_EQ(errorOf([&] { layouts.call(QStringLiteral("Item"), missing); }), word::kMemberMissing);
    // Maps the automation object back to the same layout entry that a lookup by name returns.
    EXPECT_EQ(word::smartArtLayoutOf(radial), word::smartArtLayout(QStringLiteral("Ciclo radial")));
}

TEST_F(EmbeddedTest, TheRadialCycleDrawsTheLastAddedNodeLast) {
    const Variant art = smartArt(QStringLiteral("Ciclo radial"));
    // A new radial cycle has 5 nodes and 9 group items: the centre plus an arc and a shape for
    // each of the 4 outer nodes, 1 + 2×4 = 9.
    EXPECT_EQ(number(art.get(QStringLiteral("AllNodes")).get(QStringLiteral("Count"))), 5);
    EXPECT_EQ(number(groupItems().get(QStringLiteral("Count"))), 9);
    // AllNodes.Add and Nodes.Add both add a node. Two more outer nodes give 1 + 2×6 = 13 items.
    art.get(QStringLiteral("AllNodes")).call(QStringLiteral("Add"));
    const Variant last = art.get(QStringLiteral("Nodes")).call(QStringLiteral("Add"));
    last.get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).put(QStringLiteral("Text"), QStringLiteral("INICIO"));
    const Variant items = groupItems();
    ASSERT_EQ(number(items.get(QStringLiteral("Count"))), 13);
    // Item 13 is the last drawn item, the shape of the node added last, which holds the text
    // "INICIO".
    const Variant thirteenth = items.call(QStringLiteral("Item"), 13).get(QStringLiteral("TextFrame2"));
    // HasText reports -1, the true value this object model uses, and 0 for false.
    EXPECT_EQ(number(thirteenth.get(QStringLiteral("HasText"))), -1);
    EXPECT_EQ(text(thirteenth.get(QStringLiteral("TextRange")).get(QStringLiteral("Text"))), QStringLiteral("INICIO"));
    // The centre first, then each outer node after its arc.
    EXPECT_EQ(number(items.call(QStringLiteral("Item"), 1).get(QStringLiteral("HasTextFrame"))), -1);
    // Item 12 is the arc drawn just before the last node. It has no text frame, and writing text
    // into it fails with kCommandFailed.
    const Variant arc = items.call(QStringLiteral("Item"), 12);
    EXPECT_EQ(number(arc.get(QStringLiteral("HasTextFrame"))), 0);
    EXPECT_EQ(number(arc.get(QStringLiteral("TextFrame2")).get(QStringLiteral("HasText"))), 0);
    EXPECT_EQ(errorOf([&] { arc.get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).put(QStringLiteral("Text"), QStringLiteral("x")); }),
              word::kCommandFailed);
    EXPECT_EQ(errorOf([&] { items.call(QStringLiteral("Item"), 14); }), word::kMemberMissing);
    // An empty node has no text.
    EXPECT_EQ(number(items.call(QStringLiteral("Item"), 3).get(QStringLiteral("TextFrame2")).get(QStringLiteral("HasText"))), 0);
    EXPECT_EQ(number(art.get(QStringLiteral("Nodes")).call(QStringLiteral("Item"), 2).get(QStringLiteral("Level"))), 2);
}

TEST_F(EmbeddedTest, GroupItemsFollowTheLayoutAndTheNodes) {
    struct Case {
        QString layout;
        int inserted, afterTwo;
    };
    // Each added node adds two items to both cycles and to the process, and one item to the block
    // list. For example, radial 9 + 2×2 = 13, and block list 5 + 2×1 = 7.
    for (const Case& c : {Case{QStringLiteral("Ciclo radial"), 9, 13}, Case{QStringLiteral("Ciclo básico"), 10, 14},
                          Case{QStringLiteral("Proceso básico"), 5, 9}, Case{QStringLiteral("Lista de bloques básica"), 5, 7}}) {
        // smartArt() reseeds the slot on each pass, so every case starts from its own layout's
        // inserted data.
        const Variant art = smartArt(c.layout);
        EXPECT_EQ(number(groupItems().get(QStringLiteral("Count"))), c.inserted) << c.layout.toStdString();
        art.get(QStringLiteral("Nodes")).call(QStringLiteral("Add"));
        art.get(QStringLiteral("Nodes")).call(QStringLiteral("Add"));
        EXPECT_EQ(number(groupItems().get(QStringLiteral("Count"))), c.afterTwo) << c.layout.toStdString();
    }
    // A node added before another, a node deleted, the layout changed.
    const Variant art = smartArt(QStringLiteral("Ciclo radial"));
    const Variant nodes = art.get(QStringLiteral("AllNodes"));
    // Puts "B" into the second node. The next line adds a node relative to that node.
    nodes.call(QStringLiteral("Item"), 2).get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).put(QStringLiteral("Text"), QStringLiteral("B"));
    nodes.call(QStringLiteral("Item"), 2).call(QStringLiteral("AddNode"), 3)
        .get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).put(QStringLiteral("Text"), QStringLiteral("A"));
    // The node list shows that "A" was placed just before "B". The graphic now has six nodes.
    EXPECT_EQ(word::SmartArtData::fromJson(kept()).nodes,
              (QStringList{QString(), QStringLiteral("A"), QStringLiteral("B"), QString(), QString(), QString()}));
    // Deleting the first node, the empty centre, leaves five nodes, with "A" first.
    nodes.call(QStringLiteral("Item"), 1).call(QStringLiteral("Delete"));
    EXPECT_EQ(number(nodes.get(QStringLiteral("Count"))), 5);
    EXPECT_EQ(errorOf([&] { nodes.call(QStringLiteral("Item"), 6); }), word::kMemberMissing);
    // AddNode with a position value that is not accepted is refused as out of range. This differs
    // from the missing-member error for a bad Item.
    EXPECT_EQ(errorOf([&] { nodes.call(QStringLiteral("Item"), 1).call(QStringLiteral("AddNode"), 9); }), word::kOutOfRange);
    // Layout is set from layout object 1, the basic block list.
    art.put(QStringLiteral("Layout"), app.get(QStringLiteral("SmartArtLayouts"), 1));
    EXPECT_EQ(text(art.get(QStringLiteral("Layout")).get(QStringLiteral("Name"))), QStringLiteral("Lista de bloques básica"));
    // Under the block list the same five nodes give five items, one per node, and the first item
    // shows "A".
    EXPECT_EQ(number(groupItems().get(QStringLiteral("Count"))), 5);
    EXPECT_EQ(text(groupItems().call(QStringLiteral("Item"), 1).get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).get(QStringLiteral("Text"))),
              QStringLiteral("A"));
    // An unknown layout name given to Layout is refused as out of range.
    EXPECT_EQ(errorOf([&] { art.put(QStringLiteral("Layout"), QStringLiteral("Pirámide")); }), word::kOutOfRange);
}

TEST_F(EmbeddedTest, SmartArtFromTheTextFormAndItsData) {
    const word::SmartArtData d = word::smartArtFromText({QStringLiteral("layout=Ciclo radial"), QStringLiteral("nodes=Centro;Uno;Dos")});
    EXPECT_EQ(d.layoutInfo().name, QStringLiteral("Ciclo radial"));
    EXPECT_EQ(d.nodes, (QStringList{QStringLiteral("Centro"), QStringLiteral("Uno"), QStringLiteral("Dos")}));
    // -1 marks an item with no node, an arc. Every other value indexes the node list. So three
    // nodes in the radial cycle draw as centre 0, arc, node 1, arc, node 2.
    EXPECT_EQ(d.groupItems(), (std::vector<int>{0, -1, 1, -1, 2}));
    EXPECT_EQ(word::SmartArtData::fromJson(d.toJson()), d);
    // With no lines, the result is a radial cycle's five inserted nodes.
    EXPECT_EQ(word::smartArtFromText({}).nodes.size(), 5);
    EXPECT_THROW(word::smartArtFromText({QStringLiteral("layout=Pirámide")}), std::runtime_error);
    EXPECT_THROW(word::smartArtFromText({QStringLiteral("colour=2")}), std::runtime_error);
    // Data read from a damaged file keep to what the layouts know.
    EXPECT_EQ(word::SmartArtData::fromJson(QJsonObject{{QStringLiteral("layout"), QStringLiteral("nada")}}).layoutInfo().name,
              QStringLiteral("Ciclo radial"));
}

TEST_F(EmbeddedTest, ChartAndSmartArtAreDrawnWithTheirData) {
    // The chart's bars and the graphic's shapes leave colour on a white picture.
    auto drawn = [](const std::function<void(QPainter&, const QRectF&)>& draw) {
        // Each draw goes to its own white 300×200 picture. The counter then looks only at what was
        // painted.
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        draw(painter, QRectF(0, 0, 300, 200));
        // The painter is ended before any pixel is read, so all drawing has reached the image.
        painter.end();
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // White and greys have zero saturation, so only coloured paint counts.
                if (c.saturation() > 60) ++coloured;
            }
        return coloured;
    };
    // A default-constructed ChartData has no cells. The sample chart must colour at least 500 more
    // pixels than this empty one.
    word::ChartData empty;
    EXPECT_GT(drawn([&](QPainter& p, const QRectF& r) { word::drawChart(p, r, word::ChartData::sample()); }),
              drawn([&](QPainter& p, const QRectF& r) { word::drawChart(p, r, empty); }) + 500);
    EXPECT_GT(drawn([&](QPainter& p, const QRectF& r) {
                  word::drawSmartArt(p, r, word::SmartArtData::inserted(*word::smartArtLayout(QStringLiteral("Ciclo radial"))));
              }),
              500);
}

namespace {

// Charts of the chart server and SmartArt graphics as inline shapes of a document.
class EmbeddedInlineTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant inlines(const Variant& app) { return doc(app).get(QStringLiteral("InlineShapes")); }
    // A collapsed range at pos, the point where a shape is inserted.
    static Variant at(const Variant& app, int pos) { return doc(app).call(QStringLiteral("Range"), pos, pos); }
    static Variant addChart(const Variant& app, int pos) {
        return inlines(app).call(QStringLiteral("AddOLEObject"), arg(QStringLiteral("ClassType"), QStringLiteral("MSGraph.Chart.8")),
                                 arg(QStringLiteral("Range"), at(app, pos)));
    }
    // Walks shape, OLEFormat, Object, Application and DataSheet. Each call builds the chain anew,
    // so it reads what the document keeps at that moment.
    static Variant sheetOf(const Variant& shape) {
        return shape.get(QStringLiteral("OLEFormat")).get(QStringLiteral("Object")).get(QStringLiteral("Application")).get(QStringLiteral("DataSheet"));
    }
    static Variant addSmartArt(const Variant& app, const Variant& layout, int pos) {
        return inlines(app).call(QStringLiteral("AddSmartArt"), layout, at(app, pos));
    }
    static QString cellText(const Variant& sheet, int i, int j) {
        return vb::toText(sheet.get(QStringLiteral("Cells"), i, j).get(QStringLiteral("Value")));
    }
};

TEST_F(EmbeddedInlineTest, AChartOfTheServerAnswersThroughItsObject) {
    // "Su discografía" is 14 characters and its paragraph mark is at 14, so position 15 is the
    // empty second paragraph where the chart goes.
    Variant app = withText(QStringLiteral("p | Su discografía\np |\n"));
    tm.writeFile(QStringLiteral("C:\\Discos.xls"), excel::buildWorkbookFromText(kWorkbook));
    const Variant chart = addChart(app, 15);
    EXPECT_EQ(number(chart.get(QStringLiteral("Type"))), 1);
    EXPECT_EQ(text(chart.get(QStringLiteral("OLEFormat")).get(QStringLiteral("ProgID"))), QStringLiteral("MSGraph.Chart.8"));
    EXPECT_TRUE(text(chart.get(QStringLiteral("OLEFormat")).get(QStringLiteral("ClassType"))).contains(QStringLiteral("MSGraph.Chart.8")));
    chart.get(QStringLiteral("OLEFormat")).call(QStringLiteral("DoVerb"), -3);
    // A new chart holds the sample data until the workbook is imported.
    EXPECT_EQ(cellText(sheetOf(chart), 2, 1), QStringLiteral("Este"));
    sheetOf(chart).call(QStringLiteral("Import"), QStringLiteral("C:\\Discos.xls"));
    // The chart is read again through a new InlineShapes lookup. The imported data is therefore
    // kept in the document, not only in the chart object used for the import.
    EXPECT_EQ(cellText(sheetOf(inlines(app).call(QStringLiteral("Item"), 1)), 2, 1), QStringLiteral("Talkin\u00B4Blues (1991)"));
    EXPECT_FALSE(vb::toBool(doc(app).get(QStringLiteral("Saved"))));
    // Other objects have no such server here; a SmartArt graphic is no object.
    const Variant sheet = inlines(app).call(QStringLiteral("AddOLEObject"), arg(QStringLiteral("ClassType"), QStringLiteral("Excel.Sheet.8")),
                                            arg(QStringLiteral("Range"), at(app, 0)));
    // Each refusal in this test comes as kDocumentProtected, although the document carries no
    // protection.
    EXPECT_EQ(errorOf([&] { sheet.get(QStringLiteral("OLEFormat")).get(QStringLiteral("Object")); }), word::kDocumentProtected);
    const Variant art = addSmartArt(app, QStringLiteral("Ciclo radial"), 0);
    EXPECT_EQ(errorOf([&] { art.get(QStringLiteral("OLEFormat")).get(QStringLiteral("ClassType")); }), word::kDocumentProtected);
    EXPECT_EQ(errorOf([&] { sheet.get(QStringLiteral("GroupItems")); }), word::kDocumentProtected);
    EXPECT_EQ(errorOf([&] { sheet.get(QStringLiteral("SmartArt")); }), word::kDocumentProtected);
}

TEST_F(EmbeddedInlineTest, ASmartArtGraphicIsInsertedWithItsLayout) {
    // An empty document: the graphic is inserted at position 0.
    Variant app = withText(QString());
    const Variant layout = app.call(QStringLiteral("SmartArtLayouts"), QStringLiteral("urn:microsoft.com/office/officeart/2005/8/layout/radial6"));
    const Variant art = addSmartArt(app, layout, 0);
    EXPECT_EQ(number(art.get(QStringLiteral("Type"))), 15);
    EXPECT_EQ(number(art.get(QStringLiteral("HasSmartArt"))), -1);
    // The graphic takes one character, and the final paragraph mark is the second.
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Characters")).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(number(art.get(QStringLiteral("Width"))), 432);
    const Variant nodes = art.get(QStringLiteral("SmartArt")).get(QStringLiteral("AllNodes"));
    // Two nodes are added to the radial cycle's five, so its 9 items become 13.
    nodes.call(QStringLiteral("Add"));
    nodes.call(QStringLiteral("Add")).get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).put(QStringLiteral("Text"), QStringLiteral("INICIO"));
    // As the item reads it: the graphic at the document's first character.
    const Variant items = doc(app).get(QStringLiteral("Characters")).call(QStringLiteral("Item"), 1).get(QStringLiteral("InlineShapes"))
                              .call(QStringLiteral("Item"), 1).get(QStringLiteral("GroupItems"));
    EXPECT_EQ(number(items.get(QStringLiteral("Count"))), 13);
    EXPECT_EQ(text(items.call(QStringLiteral("Item"), 13).get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).get(QStringLiteral("Text"))),
              QStringLiteral("INICIO"));
    // An unknown name and 0 as the layout are refused as out of range. The layouts' own Item
    // lookup reports these as missing members instead.
    for (const Variant& wrong : {Variant(QStringLiteral("Pirámide")), Variant(0)})
        EXPECT_EQ(errorOf([&] { addSmartArt(app, wrong, 0); }), word::kOutOfRange);
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Protect"), 3);
    // After protection, both a new insertion and adding a node through the nodes variant fetched
    // earlier are refused.
    EXPECT_EQ(errorOf([&] { addSmartArt(app, layout, 0); }), word::kDocumentProtected);
    EXPECT_EQ(errorOf([&] { nodes.call(QStringLiteral("Add")); }), word::kDocumentProtected);
}

TEST_F(EmbeddedInlineTest, ChartDataAndNodesTravelWithTheFileInEveryFormatAndTheTextForm) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // openDoc builds base.docx from the text form: a basic cycle with three nodes, and a chart
    // whose two rows come from cells=.
    Variant app = openDoc(QStringLiteral("C:\\Docs\\base.docx"),
                          QStringLiteral("p | {inline smartart layout=\"Ciclo básico\" nodes=\"Uno;Dos;Tres\"}\n"
                                         "p | {inline object class=MSGraph.Chart.8 cells=\"Disco,% Ventas;Legend (1984),13.6\"}\n"));
    const Variant art = inlines(app).call(QStringLiteral("Item"), 1);
    // Three nodes in the basic cycle give 6 items, two for each node.
    EXPECT_EQ(number(art.get(QStringLiteral("GroupItems")).get(QStringLiteral("Count"))), 6);
    EXPECT_EQ(cellText(sheetOf(inlines(app).call(QStringLiteral("Item"), 2)), 2, 1), QStringLiteral("Legend (1984)"));
    art.get(QStringLiteral("SmartArt")).get(QStringLiteral("Nodes")).call(QStringLiteral("Add"))
        .get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).put(QStringLiteral("Text"), QStringLiteral("Cuatro"));
    // Row 3 lies beyond the two rows given in cells=. The write adds a row to the kept data.
    sheetOf(inlines(app).call(QStringLiteral("Item"), 2)).get(QStringLiteral("Cells"), 3, 2).put(QStringLiteral("Value"), 2.6);
    reopenedInEachFormat(app, kEverySaveFormat, [&](const Variant&, const QString&) {
        const Variant items = inlines(app).call(QStringLiteral("Item"), 1).get(QStringLiteral("GroupItems"));
        // The fourth node brings the count to 8. Its shape is item 7, the first of the two items
        // it adds.
        EXPECT_EQ(number(items.get(QStringLiteral("Count"))), 8);
        EXPECT_EQ(text(items.call(QStringLiteral("Item"), 7).get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).get(QStringLiteral("Text"))),
                  QStringLiteral("Cuatro"));
        const Variant sheet = sheetOf(inlines(app).call(QStringLiteral("Item"), 2));
        EXPECT_EQ(cellText(sheet, 1, 2), QStringLiteral("% Ventas"));
        EXPECT_EQ(cellText(sheet, 3, 2), QStringLiteral("2.6"));
    });
    // Each line must fail to build: an unknown layout, nodes on a picture, cells on an object that
    // is not a chart, and an unknown key.
    for (const QString& line : {QStringLiteral("p | {inline smartart layout=Pirámide}\n"), QStringLiteral("p | {inline picture nodes=Uno}\n"),
                                QStringLiteral("p | {inline object class=Excel.Sheet.8 cells=1}\n"), QStringLiteral("p | {inline smartart colour=2}\n")})
        EXPECT_ANY_THROW(withText(line)) << line.toStdString();
}

TEST_F(EmbeddedInlineTest, TheWindowDrawsTheChartsBarsAndTheGraphicsShapes) {
    word::WordScreen screen(office());
    Variant app = withText(QStringLiteral("p | {inline smartart nodes=\"Centro;Uno;Dos\" width=200 height=120}\n"
                                          "p | {inline object class=MSGraph.Chart.8 width=200 height=120}\n"
                                          "p | {inline object class=Excel.Sheet.8 width=200 height=120}\n"));
    // Making the application visible and flushing the screen makes the view draw the document's
    // objects.
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    // How much of each drawn object is coloured: the graphic's blue shapes and
    // the chart's bars, where another object is a white frame with its name.
    std::vector<int> coloured;
    // imagesShown gives one image for each drawn object, in document order: graphic, chart,
    // spreadsheet object.
    for (const QImage& drawn : imagesShown(*view)) {
        int n = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y).saturation() > 60 && drawn.pixelColor(x, y).alpha() > 0) ++n;
        coloured.push_back(n);
    }
    ASSERT_EQ(coloured.size(), 3u);
    EXPECT_GT(coloured[0], 1000);
    EXPECT_GT(coloured[1], 1000);
    // The spreadsheet object has no server here. It is drawn as a white frame with its name and
    // shows almost no colour.
    EXPECT_LT(coloured[2], 100);
}

}  // namespace
