/*
 * Checks that a workbook's JSON document keeps everything the object model reads, and that files
 * are read and written consistently. snapshot renders a workbook as lines of text through the
 * object model, and the main test compares those lines before a save and after a reopen. Other
 * tests use writeDocument and readFreeStandingWorkbook directly to check byte-for-byte round
 * trips, compact and indented layouts, the recorded save format, closing, refused files, and the
 * ranges of colour and date numbers a file may hold. The WorkbookText tests check the text form
 * the test workbooks are written in: the save format it gives, and that each fault names its line.
 */
#include "ExcelFixture.h"
#include "platform/excel/Document.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"

#include <QDir>
#include <functional>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

// Nomina is the worksheet most checks read. A1 is the text "0123", A5's "Táñol" is what the
// autofilter hides, C3 holds 12 outside its 0 to 10 validation, and rows 16 to 20 and columns D to
// F are hidden. Oculta is hidden and holds the shapes, connector, group, hyperlinks and embedded
// chart. Gráfico1 is a chart sheet.
const char* kStart = R"(
# A starting workbook with something of everything the document keeps.
workbook format=56 shared=true autoupdate=15
theme Propio accent1=7CC242 hyperlink=0000FF
property builtin Author "Zozavurizeravez"
property builtin Title "Nómina"
property custom Proyecto text="Norte"
property custom Piezas number=12
property custom Cierre date=31/08/2014
property custom Revisado yesno=false
sheet Nomina tab=23 zoom=90
pagesetup printArea=A2:E22,G2:G5 leftHeader="&A" rightFooter="Página &P"
A1 = "0123"
A2 = 83180
A3 = TRUE
A4 = #N/A
A5 = Táñol
B2 = =A2*2
B3 = =SUM(A2,B2)
format A1:B1 font.name="Arial Narrow" font.size=12 font.bold=true font.italic=true font.color=255
format A2 interior.color=65535 numberFormat="#,##0.00" halign=-4108 valign=-4160 wrap=true locked=false
format B2 border.all=1,2,0 border.bottom=-4119,4,255 style=Currency
merge H2:J2
C3 = 12
validation C2:C6 type=1 operator=1 formula1=0 formula2=10 error="De 0 a 10" alert=2
validation D2 type=3 formula1="Sí,No"
condition A2:A3 type=1 operator=5 formula1=100 interior=65535 font.bold=true
hide rows 16:20
hide columns D:F
row 3 height=30
column B width=20
select B2:C3 C3
autofilter A1:B5 field=1 criteria1=<>Táñol
pagebreak 12
row 7 outline=2
sheet Oculta hidden=true
A1 = clave
# drawing objects, links and an embedded chart on the hidden sheet
shape 63 name="9 FLOWCHART: DECISION" at=D2 width=120 height=60 text="¿Le gusta?" bevelTop=3 weight=2
shape 9 at=D8 width=40 height=40
connector 1 from="9 FLOWCHART: DECISION":3 to="Oval 2":1 weight=3 arrow=end
shape 1 at=H10
shape 5 at=J10 text=Uno
group Grupo "Rectangle 4" "Rounded Rectangle 5"
hyperlink A5 http://www.verandel.mx/ text=Sitio
hyperlink "Oval 2" mailto:ana@verandel.mx tip=Correo
chartobject name=Pastel at=L2 type=5 title=Reparto source=Nomina!A2:A3
series name=Extra values={4,5} explode=2:20
chart Gráfico1 type=57 style=12 legend=false source=Nomina!A1:B3
axis category reverse=true
axis value numberFormat="0.0"
pagesetup centerHeader="&F"
name PRECIO =Nomina!$A$2
active Nomina
)";

class DocumentTest : public ExcelTest {
protected:
    // A folder with spaces and mixed case, used to check that a saved path keeps its spelling.
    QString folder = QStringLiteral("C:\\Verandel\\Personales\\Mis Documentos");
};

// A read as text, or the number of the error it raises.
QString read(const std::function<Variant()>& fn) {
    // Errors are turned into text so that a failing member is recorded in the snapshot as "error
    // N" and compared like any other value, instead of stopping the snapshot.
    QString text;
    const int e = vb::errorNumberOf([&] { text = vb::toText(fn()); });
    return e ? QStringLiteral("error %1").arg(e) : text;
}

// Each element of an array Variant as text, joined by commas; used for a series' Values and
// XValues.
QString listText(const Variant& list) {
    QStringList out;
    for (const Variant& v : list.array().elements()) out << vb::toText(v);
    return out.join(u',');
}

// Gives the chart type and style, the title and legend flags, the title text and legend entry
// count, the plot order of Axes 1 and the tick number format of Axes 2. Then, for each series, it
// gives the name, values, categories and each point's explosion. Members a chart lacks read as
// "error N".
QStringList chartSnapshot(const Variant& chart) {
    QStringList out;
    for (const char* m : {"ChartType", "ChartStyle", "HasTitle", "HasLegend"}) out << read([&] { return chart.get(QString::fromLatin1(m)); });
    out << read([&] { return chart.get("ChartTitle").get("Text"); }) << read([&] { return chart.get("Legend").get("LegendEntries").get("Count"); })
        << read([&] { return chart.call("Axes", 1).get("ReversePlotOrder"); })
        << read([&] { return chart.call("Axes", 2).get("TickLabels").get("NumberFormat"); });
    for (const Variant& series : automation::items(chart.get("SeriesCollection"))) {
        out << series.get("Name").string() << listText(series.get("Values")) << listText(series.get("XValues"));
        for (const Variant& point : automation::items(series.get("Points"))) out << vb::toText(point.get("Explosion"));
    }
    return out;
}

// The drawing objects, hyperlinks and charts of a sheet, as lines of text.
QStringList drawingSnapshot(const Variant& sheet) {
    QStringList out;
    // A sheet whose Type is not -4167 is taken as a chart sheet and gives a single line: its chart
    // snapshot joined by '|'.
    if (vb::toLong(sheet.get("Type")) != -4167) return QStringList{chartSnapshot(sheet).join(u'|')};
    // Declared as std::function so that it can call itself. Each shape becomes one '|'-joined line
    // led by its indent, and a Type 6 shape's GroupItems follow it, indented two more spaces.
    std::function<void(const Variant&, const QString&)> shapes = [&](const Variant& list, const QString& indent) {
        for (const Variant& shape : automation::items(list)) {
            QStringList parts{indent};
            for (const char* m : {"Name", "Type", "AutoShapeType", "Left", "Top", "Width", "Height", "LockAspectRatio", "Connector", "HasChart"})
                parts << read([&] { return shape.get(QString::fromLatin1(m)); });
            parts << read([&] { return shape.get("ThreeD").get("BevelTopType"); }) << read([&] { return shape.get("ThreeD").get("BevelBottomType"); })
                  << read([&] { return shape.get("Line").get("Weight"); }) << read([&] { return shape.get("TextFrame2").get("TextRange").get("Text"); })
                  << read([&] { return shape.get("Hyperlink").get("Address"); })
                  << read([&] { return shape.get("ConnectorFormat").get("BeginConnectedShape").get("Name"); })
                  << read([&] { return shape.get("ConnectorFormat").get("EndConnectedShape").get("Name"); });
            // An embedded chart's snapshot is appended to the line of the shape that holds it.
            if (vb::toLong(shape.get("HasChart"))) parts << chartSnapshot(shape.get("Chart"));
            out << parts.join(u'|');
            if (vb::toLong(shape.get("Type")) == 6) shapes(shape.get("GroupItems"), indent + QStringLiteral("  "));
        }
    };
    shapes(sheet.get("Shapes"), QString());
    // The sheet's hyperlinks come after all its shapes, each as type, address and screen tip.
    for (const Variant& link : automation::items(sheet.get("Hyperlinks")))
        out << QStringLiteral("link %1 %2 %3").arg(vb::toText(link.get("Type")), link.get("Address").string(), link.get("ScreenTip").string());
    return out;
}

// Everything the object model reads of a workbook, as one text.
QString snapshot(const Variant& app) {
    // Lines come in a fixed order so that two snapshots can be compared line by line.
    QStringList out;
    Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    out << QStringLiteral("final %1 active %2").arg(vb::toText(book.get(QStringLiteral("Final"))),
                                                          vb::toText(app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name"))));
    out << QStringLiteral("shared %1 every %2").arg(vb::toText(book.get(QStringLiteral("MultiUserEditing"))),
                                                    vb::toText(book.get(QStringLiteral("AutoUpdateFrequency"))));
    // Built-in properties come in the collection's own order. Custom ones include the Type number
    // and the value's type name, so a Date that came back as a Double would show.
    for (const Variant& p : automation::items(book.get(QStringLiteral("BuiltinDocumentProperties"))))
        out << QStringLiteral("built-in %1 = %2").arg(p.get(QStringLiteral("Name")).string(), vb::toText(p.get(QStringLiteral("Value"))));
    for (const Variant& p : automation::items(book.get(QStringLiteral("CustomDocumentProperties"))))
        out << QStringLiteral("custom %1 %2 %3 = %4")
                   .arg(p.get(QStringLiteral("Name")).string(), vb::toText(p.get(QStringLiteral("Type"))), p.get(QStringLiteral("Value")).typeName(),
                        vb::toText(p.get(QStringLiteral("Value"))));
    // For each sheet: name, visibility, type, tab colour index, then the six header and footer
    // sections. A sheet whose Type is not -4167 stops there.
    for (const Variant& s : automation::items(book.get(QStringLiteral("Sheets")))) {
        out << QStringLiteral("sheet %1 %2 %3 tab %4").arg(vb::toText(s.get(QStringLiteral("Name"))), vb::toText(s.get(QStringLiteral("Visible"))),
                                                          vb::toText(s.get(QStringLiteral("Type"))), vb::toText(s.get(QStringLiteral("Tab")).get(QStringLiteral("ColorIndex"))));
        Variant setup = s.get(QStringLiteral("PageSetup"));
        QStringList sections;
        for (const char* m : {"LeftHeader", "CenterHeader", "RightHeader", "LeftFooter", "CenterFooter", "RightFooter"})
            sections << setup.get(QString::fromLatin1(m)).string();
        out << QStringLiteral("page setup %1").arg(sections.join(u'|'));
        if (vb::toLong(s.get(QStringLiteral("Type"))) != -4167) continue;
        out << QStringLiteral("print area %1").arg(setup.get(QStringLiteral("PrintArea")).string());
        // Rows 1 to 21 and columns 1 to 10 cover every cell kStart and the test set, the merge
        // H2:J2 and the hidden rows 16 to 20. A cell line holds address, value type, value (an
        // error as its code), formula, number format, style, alignment, wrap, locked and merge,
        // six font members, interior colour, and borders 7 to 10.
        for (int r = 1; r <= 21; ++r) {
            out << QStringLiteral("row %1 hidden %2 height %3").arg(r).arg(vb::toText(s.get(QStringLiteral("Rows"), r).get(QStringLiteral("Hidden"))),
                                                                       vb::toText(s.get(QStringLiteral("Rows"), r).get(QStringLiteral("RowHeight"))));
            for (int c = 1; c <= 10; ++c) {
                Variant cell = s.get(QStringLiteral("Cells"), r, c);
                Variant value = cell.get(QStringLiteral("Value"));
                QStringList parts;
                parts << cell.get(QStringLiteral("Address")).string() << value.typeName()
                      << (value.isError() ? QString::number(value.errorCode()) : vb::toText(value)) << cell.get(QStringLiteral("Formula")).string()
                      << cell.get(QStringLiteral("NumberFormat")).string() << vb::toText(cell.get(QStringLiteral("Style")).get(QStringLiteral("Name")));
                for (const char* m : {"HorizontalAlignment", "VerticalAlignment", "WrapText", "Locked", "MergeCells"}) parts << vb::toText(cell.get(QString::fromLatin1(m)));
                Variant font = cell.get(QStringLiteral("Font"));
                for (const char* m : {"Name", "Size", "Bold", "Italic", "Color", "FontStyle"}) parts << vb::toText(font.get(QString::fromLatin1(m)));
                parts << vb::toText(cell.get(QStringLiteral("Interior")).get(QStringLiteral("Color")));
                for (int b = 7; b <= 10; ++b) {
                    Variant border = cell.get(QStringLiteral("Borders"), b);
                    parts << vb::toText(border.get(QStringLiteral("LineStyle"))) << vb::toText(border.get(QStringLiteral("Weight"))) << vb::toText(border.get(QStringLiteral("Color")));
                }
                out << parts.join(u'|');
            }
        }
        // Validation rules and conditional formats of a few cells.
        for (const char* a : {"C2", "C6", "C7", "D2", "A2", "A4"}) {
            // C2 and C6 are the ends of C2:C6, C7 is just past it, D2 has the list rule, A2 the
            // condition, and A4 neither. Whatever a cell lacks reads as "error N".
            Variant cell = s.call(QStringLiteral("Range"), QString::fromLatin1(a));
            QStringList rules{QString::fromLatin1(a)};
            for (const char* m : {"Type", "Operator", "AlertStyle", "Formula1", "Formula2", "ErrorMessage"})
                rules << read([&] { return cell.get(QStringLiteral("Validation")).get(QString::fromLatin1(m)); });
            rules << read([&] { return cell.get(QStringLiteral("FormatConditions")).get(QStringLiteral("Count")); });
            rules << read([&] { return cell.get(QStringLiteral("FormatConditions")).call(QStringLiteral("Item"), 1).get(QStringLiteral("Interior")).get(QStringLiteral("Color")); });
            out << QStringLiteral("rules %1").arg(rules.join(u'|'));
        }
        out << QStringLiteral("autofilter %1 filtered %2").arg(vb::toText(s.get(QStringLiteral("AutoFilterMode"))), vb::toText(s.get(QStringLiteral("FilterMode"))));
        // Read only when the sheet has an AutoFilter, so a sheet without one adds no range or
        // filter lines.
        if (!s.get(QStringLiteral("AutoFilter")).isNothing()) {
            Variant filter = s.get(QStringLiteral("AutoFilter"));
            out << filter.get(QStringLiteral("Range")).get(QStringLiteral("Address")).string();
            for (const Variant& f : automation::items(filter.get(QStringLiteral("Filters"))))
                out << QStringLiteral("filter %1 %2 %3").arg(vb::toText(f.get(QStringLiteral("On"))), read([&] { return f.get(QStringLiteral("Operator")); }),
                                                          read([&] { return f.get(QStringLiteral("Criteria1")); }));
        }
        // Page breaks, then outline levels of rows 1 to 21, then hidden state and width of columns
        // 1 to 10 end the worksheet part.
        for (const Variant& b : automation::items(s.get(QStringLiteral("HPageBreaks"))))
            out << QStringLiteral("page break above %1").arg(vb::toText(b.get(QStringLiteral("Location")).get(QStringLiteral("Row"))));
        for (int r = 1; r <= 21; ++r) out << QStringLiteral("outline %1").arg(vb::toText(s.get(QStringLiteral("Rows"), r).get(QStringLiteral("OutlineLevel"))));
        for (int c = 1; c <= 10; ++c)
            out << QStringLiteral("column %1 hidden %2 width %3").arg(c).arg(vb::toText(s.get(QStringLiteral("Columns"), c).get(QStringLiteral("Hidden"))),
                                                                          vb::toText(s.get(QStringLiteral("Columns"), c).get(QStringLiteral("ColumnWidth"))));
    }
    // The drawings of every sheet come after all the sheets' cell lines.
    for (const Variant& s : automation::items(book.get(QStringLiteral("Sheets")))) out << drawingSnapshot(s);
    Variant colours = book.get(QStringLiteral("Theme")).get(QStringLiteral("ThemeColorScheme"));
    // Theme colours 1 to 12, then the interior colour of one table style element, so a change to
    // either would show.
    for (int i = 1; i <= 12; ++i) out << QStringLiteral("theme colour %1 %2").arg(i).arg(vb::toText(colours.call(QStringLiteral("Colors"), i).get(QStringLiteral("RGB"))));
    out << QStringLiteral("stripe %1").arg(vb::toText(book.call(QStringLiteral("TableStyles"), QStringLiteral("TableStyleMedium9"))
                                                          .call(QStringLiteral("TableStyleElements"), 5).get(QStringLiteral("Interior")).get(QStringLiteral("Color"))));
    // Read from the active window, so the active sheet, panes and selection must also match after
    // the reopen.
    Variant window = app.get(QStringLiteral("ActiveWindow"));
    out << QStringLiteral("lower pane %1").arg(vb::toText(window.call(QStringLiteral("Panes"), 2).get(QStringLiteral("ScrollRow"))));
    out << QStringLiteral("window zoom %1 formulas %2 split %3 %4 selection %5 cell %6")
               .arg(vb::toText(window.get(QStringLiteral("Zoom"))), vb::toText(window.get(QStringLiteral("DisplayFormulas"))), vb::toText(window.get(QStringLiteral("SplitRow"))),
                    vb::toText(window.get(QStringLiteral("ScrollRow"))), app.get(QStringLiteral("Selection")).get(QStringLiteral("Address")).string(),
                    app.get(QStringLiteral("ActiveCell")).get(QStringLiteral("Address")).string());
    return out.join(u'\n');
}

TEST_F(DocumentTest, SaveAsUnderAnUpperCasedPathAndReopenKeepsEveryProperty) {
    // Opened as an .XLS in the mixed-case folder. kStart's workbook line gives format 56, which
    // FileFormat reads back.
    Variant app = openBook(folder + QStringLiteral("\\VERANDEL.XLS"), QString::fromUtf8(kStart));
    Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    EXPECT_EQ(vb::toLong(book.get(QStringLiteral("FileFormat"))), 56);
    // Changes made after opening must survive as well.
    app.call(QStringLiteral("Range"), QStringLiteral("C5")).put(QStringLiteral("FormulaLocal"), QStringLiteral("=SUMA(A2:B2)"));
    app.get(QStringLiteral("ActiveWindow")).put(QStringLiteral("DisplayFormulas"), true);
    app.get(QStringLiteral("ActiveWindow")).put(QStringLiteral("SplitRow"), 7);
    // With the window split at row 7 there is a second pane, whose ScrollRow is set to 51.
    app.get(QStringLiteral("ActiveWindow")).call(QStringLiteral("Panes"), 2).put(QStringLiteral("ScrollRow"), 51);
    book.put(QStringLiteral("Final"), true);
    book.put(QStringLiteral("AutoUpdateFrequency"), 10);
    book.call(QStringLiteral("CustomDocumentProperties")).call(QStringLiteral("Add"), QStringLiteral("Precio"), false, 5, 12.75);
    book.call(QStringLiteral("BuiltinDocumentProperties"), QStringLiteral("Company")).put(QStringLiteral("Value"), QStringLiteral("Verandel"));
    app.get(QStringLiteral("Sheets"), QStringLiteral("Gráfico1")).get(QStringLiteral("PageSetup")).put(QStringLiteral("LeftFooter"), QStringLiteral("&D"));
    app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("PageSetup")).put(QStringLiteral("PrintArea"), QStringLiteral("A2:E22"));
    book.get(QStringLiteral("Theme")).get(QStringLiteral("ThemeColorScheme")).call(QStringLiteral("Colors"), 6).put(QStringLiteral("RGB"), 65280);
    // The picture file is written into the folder before AddPicture reads it. Width and height of
    // -1 keep the picture's own size. LockAspectRatio is turned off first, so setting Height to 33
    // leaves Width as inserted; the picture line checked below expects 86.25 wide and 33 high.
    tm.writeFile(folder + QStringLiteral("\\foto.png"), pictureFile(115, 190));
    Variant picture = app.get("ActiveSheet").get("Shapes").call("AddPicture", folder + QStringLiteral("\\foto.png"), false, true, 5, 6, -1, -1);
    picture.put("LockAspectRatio", false);
    picture.put("Height", 33);
    // The hyperlink is added on the picture shape, so the picture's line carries its address.
    app.get("ActiveSheet").get("Hyperlinks").call("Add", picture, "http://www.verandel.mx/");
    app.get("ActiveSheet").call("CircleInvalid");  // C3 holds 12
    // A break added above row 15 joins the one kStart puts at row 12; both are listed.
    app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("HPageBreaks")).call(QStringLiteral("Add"), app.call(QStringLiteral("Range"), QStringLiteral("A15")));
    const QString before = snapshot(app);
    // C6 is the end of C2:C6, with type 1, operator 1, alert 2, formulas 0 and 10 and its message.
    // It has no conditions, so Item 1 raises 9.
    EXPECT_TRUE(before.contains(QStringLiteral("rules C6|1|1|2|0|10|De 0 a 10|0|error 9")));
    // A2 has no validation, so every Validation member raises 1004. It has one condition with
    // interior 65535.
    EXPECT_TRUE(before.contains(QStringLiteral("rules A2|error 1004|error 1004|error 1004|error 1004|error 1004|error 1004|1|65535")));
    // Shape 9 has no name in kStart, yet the connector and a hyperlink refer to it as "Oval 2", so
    // its default name must begin with Oval.
    EXPECT_TRUE(before.contains(QStringLiteral("Oval ")));
    EXPECT_TRUE(before.contains(QStringLiteral("|13|-2|5|6|86.25|33|0|0|0|1|1|0.75|error -2147024809|http://www.verandel.mx/|")));
    // A5's Táñol is filtered out, so the sheet shows both filter flags on. Field 2 has no filter,
    // so its Operator and Criteria1 raise 1004. The break at 12 from kStart comes before the one
    // added at 15.
    EXPECT_TRUE(before.contains(QStringLiteral("autofilter True filtered True\n$A$1:$B$5\nfilter True 0 <>Táñol\nfilter False error 1004 error 1004\n"
                                               "page break above 12\npage break above 15\noutline 1")));
    // Row 5 is hidden by the autofilter, not by the hide rows line.
    EXPECT_TRUE(before.contains(QStringLiteral("row 5 hidden True")));
    // On the chart sheet, type 57 and style 12, with no title and no legend, so their members
    // raise 1004. The category axis is reversed and the value axis format is 0.0.
    EXPECT_TRUE(before.contains(QStringLiteral("57|12|False|False|error 1004|error 1004|True|0.0|")));

    // Saved as format 51, without a backup, under the whole path upper-cased; Name takes that
    // upper-cased spelling.
    book.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), (folder + QStringLiteral("\\VERANDEL.XLSX")).toUpper()),
              arg(QStringLiteral("FileFormat"), 51), arg(QStringLiteral("CreateBackup"), false));
    EXPECT_EQ(book.get(QStringLiteral("Name")).string(), QStringLiteral("VERANDEL.XLSX"));
    EXPECT_EQ(book.get(QStringLiteral("Path")).string(), folder);  // the folder keeps its spelling on disk
    // The saved file must exist at the path tm->realPath gives for it.
    EXPECT_TRUE(QFileInfo::exists(tm->realPath(folder + QStringLiteral("\\VERANDEL.XLSX"))));
    book.call(QStringLiteral("Close"));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))), 0);

    // Opened with a mixed-case extension and found by a lower-case name; both reach the one saved
    // file, whose FullName keeps the spelling it was saved under.
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), folder + QStringLiteral("\\VERANDEL.XLSx"));
    Variant reopened = app.get(QStringLiteral("Workbooks"), QStringLiteral("verandel.xlsx"));
    EXPECT_EQ(reopened.get(QStringLiteral("FullName")).string(), folder + QStringLiteral("\\VERANDEL.XLSX"));
    EXPECT_EQ(vb::toLong(reopened.get(QStringLiteral("FileFormat"))), 51);
    const QString after = snapshot(app);
    // Compared line by line so that a failure names the line that differs. The sizes are asserted
    // first so that both lists are indexed within range.
    const QStringList b = before.split(u'\n'), a = after.split(u'\n');
    ASSERT_EQ(b.size(), a.size());
    for (int i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].toStdString(), a[i].toStdString());
    // After the reopen, C5's =SUMA(A2:B2), entered through FormulaLocal, must still give 83180 +
    // 166360 = 83180 * 3.
    EXPECT_TRUE(vb::equals(app.call(QStringLiteral("Range"), QStringLiteral("C5")).get(QStringLiteral("Value")), 83180 * 3));
    // A1 stays the text "0123", its leading zero kept through the file.
    EXPECT_EQ(app.call(QStringLiteral("Range"), QStringLiteral("A1")).get(QStringLiteral("Value")).string(), QStringLiteral("0123"));
}

TEST_F(DocumentTest, WrittenDocumentsReadBackToTheSameBytes) {
    Variant app = openBook(QStringLiteral("C:\\a.xls"), QString::fromUtf8(kStart));
    // The workbook is saved, closed without saving, reopened by an upper-cased path and saved
    // again. The second write must give exactly the bytes of the first, so reading and writing
    // change nothing.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\b.xlsx"), 51);
    const QByteArray first = tm.readFile(QStringLiteral("C:\\b.xlsx"));
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"), false);
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\B.XLSX"));
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save"));
    EXPECT_EQ(tm.readFile(QStringLiteral("C:\\b.xlsx")), first);
    // The file is JSON whose root names the document format and the save format.
    const QJsonObject root = QJsonDocument::fromJson(first).object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toString(), QStringLiteral("verandel-workbook"));
    EXPECT_EQ(root.value(QStringLiteral("fileFormat")).toInt(), 51);
}

// Every kind of value a cell holds, and texts with every character JSON
// escapes, read back as they were: the cells are written as text directly.
TEST_F(DocumentTest, CellsOfEveryKindReadBackAsTheyWere) {
    // Built without the application: cells are set directly, written by writeDocument and read
    // back by readFreeStandingWorkbook.
    auto book = excel::freeStandingWorkbook();
    excel::Worksheet* ws = &book->addWorksheet(1, QStringLiteral("Hoja1"));
    // Control characters that JSON must escape: code points 1 and 0x1f, backspace and form feed.
    const QString control = QString(QChar(1)) + QChar(0x1f) + u'\b' + u'\f';
    // Rows 1 to 16 of column A get one value each. There are strings with quotes, backslashes,
    // line breaks, non-ASCII text, a character outside the Basic Multilingual Plane and an empty
    // string; doubles at the edges of range and precision; both booleans; an error; and a date.
    const std::vector<Variant> values = {
        Variant(QStringLiteral("comillas \" y \\ barra")),
        Variant(QStringLiteral("líneas\n\r\ttab")),
        Variant(control),
        Variant(QStringLiteral("ñandú € 中文 ") + QString::fromUcs4(U"\U0001F600")),
        Variant(QString()),
        Variant(QStringLiteral("</script>")),
        Variant(0.0),
        Variant(-0.5),
        Variant(1e-300),
        Variant(1.7976931348623157e308),
        Variant(123456789012345678.0),
        Variant(0.1 + 0.2),
        Variant(true),
        Variant(false),
        Variant::error(2042),
        Variant::date(45000.25),
    };
    for (std::size_t i = 0; i < values.size(); ++i) ws->cells.at(int(i) + 1, 1).constant = values[i];
    // B1's formula holds a doubled quote inside a string. B2 has a format and no value, so a cell
    // without a value must be kept too.
    ws->cells.at(1, 2).formula = QStringLiteral("=\"a\"\"b\"&A1");
    ws->cells.at(2, 2).format.font.bold = true;  // a format and no value
    const QByteArray bytes = excel::writeDocument(*book);
    QJsonParseError error;
    // The written bytes must parse as JSON before anything is read back.
    QJsonDocument::fromJson(bytes, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const auto again = excel::readFreeStandingWorkbook(bytes);
    auto* read = static_cast<excel::Worksheet*>(again->sheets().front());
    // The type must match first. Errors compare by code and other values by vb::equals. Strings
    // and doubles are also compared exactly through string() and number(), so 0.1 + 0.2 must come
    // back as the same double and -0.5 with its sign.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Variant& v = read->cells.at(int(i) + 1, 1).constant;
        EXPECT_EQ(v.type(), values[i].type()) << i;
        if (v.type() == vb::VarType::Error) {
            EXPECT_EQ(v.errorCode(), values[i].errorCode()) << i;
        } else {
            EXPECT_TRUE(vb::equals(v, values[i])) << i << ": " << vb::toText(v).toStdString();
        }
        if (values[i].type() == vb::VarType::String) {
            EXPECT_EQ(v.string(), values[i].string()) << i;
        }
        if (values[i].type() == vb::VarType::Double) {
            EXPECT_EQ(v.number(), values[i].number()) << i;
        }
    }
    EXPECT_EQ(read->cells.at(1, 2).formula, QStringLiteral("=\"a\"\"b\"&A1"));
    EXPECT_TRUE(read->cells.at(2, 2).format.font.bold);
    // Written again, the cells are the same text.
    const QByteArray second = excel::writeDocument(*again);
    const auto cellsOf = [](const QByteArray& b) {
        return QJsonDocument::fromJson(b).object().value(QStringLiteral("sheets")).toArray().first().toObject().value(QStringLiteral("cells"));
    };
    EXPECT_EQ(cellsOf(second), cellsOf(bytes));
    // Also compared as raw text from the first "cells" key to the end, so the way each value is
    // written must repeat too.
    EXPECT_EQ(second.mid(second.indexOf("\"cells\"")), bytes.mid(bytes.indexOf("\"cells\"")));
}

// Documents are written on one line; a document written indented (as
// earlier versions wrote them, and as a person may have laid one out) reads
// as the same workbook.
TEST_F(DocumentTest, DocumentsAreWrittenOnOneLineAndIndentedOnesReadTheSame) {
    Variant app = openBook(QStringLiteral("C:\\a.xls"), QString::fromUtf8(kStart));
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\b.xlsx"), 51);
    const QByteArray compact = tm.readFile(QStringLiteral("C:\\b.xlsx"));
    // On one line: no newline, and no space after a key's colon.
    EXPECT_FALSE(compact.contains('\n'));
    EXPECT_FALSE(compact.contains("\": "));
    // Qt's indented writer lays the same JSON out over many lines. More than 100 newlines shows
    // that the layout really changed.
    const QByteArray indented = QJsonDocument::fromJson(compact).toJson(QJsonDocument::Indented);
    ASSERT_GT(indented.count('\n'), 100);
    tm.writeFile(QStringLiteral("C:\\c.xlsx"), indented);
    const auto fromIndented = excel::readFreeStandingWorkbook(indented);
    const auto fromCompact = excel::readFreeStandingWorkbook(compact);
    // Both layouts read into workbooks that write the same bytes, and the compact one writes back
    // exactly to itself.
    EXPECT_EQ(excel::writeDocument(*fromIndented), excel::writeDocument(*fromCompact));
    EXPECT_EQ(excel::writeDocument(*fromCompact), compact);
    // And through the application: opened, saved, the same bytes again.
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\c.xlsx"));
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\d.xlsx"), 51);
    QJsonObject again = QJsonDocument::fromJson(tm.readFile(QStringLiteral("C:\\d.xlsx"))).object();
    QJsonObject first = QJsonDocument::fromJson(compact).object();
    // The indented file, opened and saved under another name through the application, is compared
    // with the first as parsed JSON objects, so whitespace plays no part.
    EXPECT_EQ(again, first);
}

TEST_F(DocumentTest, SaveFormatIsRecordedWhateverTheExtension) {
    tm.writeFile(QStringLiteral("C:\\Personales\\x.txt"), "");
    Variant app = openBook(QStringLiteral("C:\\Personales\\start.xls"), QStringLiteral("sheet Hoja1\nA1 = 1\n"));
    Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    // Format 39 is given with an .XLS name. It is stored in the file and comes back after a reopen
    // through a lower-cased path, rather than being taken from the extension.
    book.call(QStringLiteral("SaveAs"), arg(QStringLiteral("Filename"), QStringLiteral("C:\\Personales\\EMPLEADOS.XLS")), arg(QStringLiteral("FileFormat"), 39));
    EXPECT_EQ(vb::toLong(book.get(QStringLiteral("FileFormat"))), 39);
    EXPECT_EQ(book.get(QStringLiteral("Name")).string(), QStringLiteral("EMPLEADOS.XLS"));
    book.call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), false));
    Variant again = app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("c:\\personales\\empleados.xls"));
    EXPECT_EQ(vb::toLong(again.get(QStringLiteral("FileFormat"))), 39);
    // Without a format, the extension decides; a web page is a page.
    again.call(QStringLiteral("SaveAs"), QStringLiteral("C:\\Personales\\VISITAS.XLSM"));
    EXPECT_EQ(vb::toLong(again.get(QStringLiteral("FileFormat"))), 52);
    // Format 44 with an .htm name writes an HTML page, as the file's opening bytes show.
    again.call(QStringLiteral("SaveAs"), QStringLiteral("C:\\Personales\\AGENTES.htm"), 44);
    EXPECT_TRUE(tm.readFile(QStringLiteral("C:\\Personales\\AGENTES.htm")).startsWith("<!DOCTYPE html>"));
}

TEST_F(DocumentTest, CloseWithoutSavingLosesTheChangesAndSaveKeepsThem) {
    Variant app = openBook(QStringLiteral("C:\\w.xlsx"), QStringLiteral("sheet Hoja1\nA1 = 1\n"));
    app.call(QStringLiteral("Range"), QStringLiteral("A1")).put(QStringLiteral("Value"), 2);
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), 2));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\w.xlsx"));
    EXPECT_TRUE(vb::equals(app.call(QStringLiteral("Range"), QStringLiteral("A1")).get(QStringLiteral("Value")), 1));
    app.call(QStringLiteral("Range"), QStringLiteral("A1")).put(QStringLiteral("Value"), 3);
    // Close with true saves, so the reopen reads 3.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"), true);
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\w.xlsx"));
    EXPECT_TRUE(vb::equals(app.call(QStringLiteral("Range"), QStringLiteral("A1")).get(QStringLiteral("Value")), 3));
}

TEST_F(DocumentTest, BadFilesAndFoldersAreRefusedWithoutHarm) {
    // A file whose bytes are not a workbook document: the open raises 1004 and no workbook is
    // added.
    tm.writeFile(QStringLiteral("C:\\roto.xls"), "PK\x03\x04 not ours");
    Variant app = create();
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\roto.xls")); }), 1004);
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))), 0);
    writeBook(QStringLiteral("C:\\ok.xls"), QStringLiteral("sheet Hoja1\n"));
    Variant book = app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\ok.xls"));
    // SaveAs into a folder that does not exist raises 1004 and leaves the workbook under its old
    // name.
    EXPECT_EQ(vb::errorNumberOf([&] { book.call(QStringLiteral("SaveAs"), QStringLiteral("C:\\no existe\\ok.xlsx")); }), 1004);
    EXPECT_EQ(book.get(QStringLiteral("Name")).string(), QStringLiteral("ok.xls"));
    // Opening the same file again gives the open workbook.
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\OK.XLS"));
    // Opening C:\OK.XLS, which differs only in case, gives back the open ok.xls, so the count
    // stays 1.
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))), 1);
}

// Every colour a workbook's file holds. The workbook is saved with each
// colour a number that nothing else in its file holds, so that a case can
// put another number in that colour's place.
struct FileColour {
    // Label printed with each failing case.
    const char* what;
    QByteArray saved;  // the colour's number in the saved file
    std::function<Variant(const Variant& app)> read;  // the colour, read through the object model
    bool negativeIsNone;  // a negative colour reads as no colour (False)
    QString refusal;  // the description of the open refused for a damaged one
};

// The description a refused open gives for most damaged numbers; damaged colours in a conditional
// format give kDamagedRule instead.
const QString kNotAWorkbook = QStringLiteral("El formato o la extensión del archivo no son válidos: no es un libro de esta aplicación.");
const QString kDamagedRule = QStringLiteral("El archivo tiene un formato condicional dañado.");

// A1 of the active sheet, through Range on the application.
Variant a1(const Variant& app) { return app.call("Range", "A1"); }
// The first conditional format on A1.
Variant firstRule(const Variant& app) { return a1(app).get("FormatConditions").call("Item", 1); }

// Seven colours: the tab, four in A1's format, and two in A1's conditional format. Each saved
// number is distinct, for example 6666666 for the tab, so a case replaces just one colour. Only
// the tab reads a negative colour as none.
const std::vector<FileColour> kFileColours = {
    {"sheet tab", "6666666", [](const Variant& app) { return app.get("Sheets", 1).get("Tab").get("Color"); }, true, kNotAWorkbook},
    {"font", "1111111", [](const Variant& app) { return a1(app).get("Font").get("Color"); }, false, kNotAWorkbook},
    {"interior", "2222222", [](const Variant& app) { return a1(app).get("Interior").get("Color"); }, false, kNotAWorkbook},
    {"pattern", "7777777", [](const Variant& app) { return a1(app).get("Interior").get("PatternColor"); }, false, kNotAWorkbook},
    {"left border", "3333333", [](const Variant& app) { return a1(app).get("Borders", 7).get("Color"); }, false, kNotAWorkbook},
    {"rule's interior", "4444444", [](const Variant& app) { return firstRule(app).get("Interior").get("Color"); }, false, kDamagedRule},
    {"rule's font", "5555555", [](const Variant& app) { return firstRule(app).get("Font").get("Color"); }, false, kDamagedRule},
};

class FileColoursTest : public DocumentTest {
protected:
    // The text form sets the font, interior, left border and rule colours. The tab and pattern
    // colours are set afterwards through the object model, then the workbook is saved once for all
    // cases.
    void SetUp() override {
        app = openBook(QStringLiteral("C:\\colores.xlsx"),
                       QStringLiteral("sheet Hoja1\n"
                                      "A1 = 1\n"
                                      "format A1 font.color=1111111 interior.color=2222222 border.left=1,2,3333333\n"
                                      "condition A1 type=1 operator=5 formula1=0 interior=4444444 font.color=5555555\n"));
        app.get("Sheets", 1).get("Tab").put("Color", 6666666);
        a1(app).get("Interior").put("PatternColor", 7777777);
        saved = savedFile(app);
        // Each colour's number must appear exactly once in the saved bytes; otherwise replacing it
        // could change another member, or nothing.
        for (const FileColour& c : kFileColours) ASSERT_EQ(saved.count(c.saved), 1) << c.what;
    }
    // Opens the saved workbook with `number` written in place of the colour;
    // answers the error number of the open (0: it opened).
    int openWith(const FileColour& colour, const char* number) { return openEdited(app, saved, colour.saved, number); }
    int openBooks() const { return ExcelTest::openBooks(app); }

    // Set in SetUp, so every test starts with colores.xlsx open.
    Variant app;
    QByteArray saved;
};

// A colour is a whole number that a Long holds. Any other number in its
// place makes the file damaged: the open is refused as for any damaged
// member, and opens nothing. JSON has no way to write NaN or an infinity,
// and its reader refuses a number past a double; the text form can write
// them (below).
TEST_F(FileColoursTest, ANumberThatIsNoColourIsADamagedFile) {
    // One past each end of a Long, 1e300, 9.3e18 (past even a 64-bit integer) and fractions. That
    // makes 7 colours × 8 numbers = 56 refused opens.
    const char* damaged[] = {"1e300", "-1e300", "9.3e18", "-9.3e18", "2147483648", "-2147483649", "255.5", "-0.25"};
    for (const FileColour& c : kFileColours) {
        for (const char* number : damaged) {
            EXPECT_EQ(openWith(c, number), 1004) << c.what << " " << number;
            EXPECT_EQ(vb::err().description(), c.refusal) << c.what << " " << number;
            EXPECT_EQ(openBooks(), 0) << c.what << " " << number;
            // A file opened all the same would be given again for the next case.
            if (openBooks() > 0) app.get("ActiveWorkbook").call("Close", false);
        }
    }
}

TEST_F(FileColoursTest, EveryColourALongHoldsOpensWithItsValue) {
    // Whole numbers a Long holds open as themselves, including 255.0 and 1.5e3, which are whole
    // though written with a point or an exponent. Only the tab reads -1 and -2147483648 as False.
    const struct {
        const char* number;
        const char* read;     // the colour read back
        const char* tabRead;  // read back from a sheet tab, which takes a negative one for none
    } kept[] = {
        {"0", "0", "0"},
        {"16777215", "16777215", "16777215"},
        {"-1", "-1", "False"},
        {"2147483647", "2147483647", "2147483647"},
        {"-2147483648", "-2147483648", "False"},
        {"255.0", "255", "255"},
        {"1.5e3", "1500", "1500"},
    };
    for (const FileColour& c : kFileColours) {
        for (const auto& k : kept) {
            // ASSERT ends the test if an open fails, because the read and the Close both need an
            // open workbook.
            ASSERT_EQ(openWith(c, k.number), 0) << c.what << " " << k.number << ": " << vb::err().description().toStdString();
            EXPECT_EQ(vb::toText(c.read(app)), QString::fromLatin1(c.negativeIsNone ? k.tabRead : k.read)) << c.what << " " << k.number;
            // Closed without saving, so no workbook stays open for the next case.
            app.get("ActiveWorkbook").call("Close", false);
        }
    }
}

// A date cell holds a Date, which holds 1/1/100 to 31/12/9999 (every time of
// those days). A date cell's number past that range makes the file damaged:
// the open is refused as for any damaged member, and opens nothing; every
// number within it opens as that date.
TEST_F(DocumentTest, ADateCellOpensWithinTheDateRangeAndIsDamagedPastIt) {
    // A1 gets a Date through the object model, so its number 41877.375 is what each case replaces
    // in the saved file.
    Variant app = openBook(QStringLiteral("C:\\fechas.xlsx"), QStringLiteral("sheet Hoja1\nA2 = 1\n"));
    a1(app).put("Value", Variant::date(41877.375));
    const QByteArray saved = savedFile(app);
    // Dates run from -657434 (01/01/0100) to 2958465 (31/12/9999). A number past either whole day
    // is refused, even by a fraction such as 2958466.25. For a negative number the fraction still
    // counts forward into that day, so -657434.99998843 reads as 01/01/0100 23:59:59. 0 is
    // 30/12/1899, and .5 is noon.
    const struct {
        const char* number;
        const char* text;  // the date read back; none: the file is damaged
    } cases[] = {
        {"1e300", nullptr},
        {"-1e300", nullptr},
        {"9.3e18", nullptr},
        {"1e10", nullptr},
        {"-1e10", nullptr},
        {"2958466", nullptr},
        {"-657435", nullptr},
        {"2958466.25", nullptr},
        {"-657435.25", nullptr},
        {"2958465", "31/12/9999"},
        {"2958465.99998843", "31/12/9999 23:59:59"},
        {"-657434", "01/01/0100"},
        {"-657434.99998843", "01/01/0100 23:59:59"},
        {"0", "30/12/1899"},
        {"41877.5", "26/08/2014 12:00:00"},
    };
    for (const auto& c : cases) {
        const int error = openEdited(app, saved, "41877.375", c.number);
        if (!c.text) {
            EXPECT_EQ(error, 1004) << c.number;
            EXPECT_EQ(vb::err().description(), kNotAWorkbook) << c.number;
            EXPECT_EQ(openBooks(app), 0) << c.number;
        } else {
            EXPECT_EQ(error, 0) << c.number << ": " << vb::err().description().toStdString();
            const Variant value = openBooks(app) > 0 ? a1(app).get("Value") : Variant();
            EXPECT_EQ(value.typeName(), QStringLiteral("Date")) << c.number;
            EXPECT_EQ(vb::toText(value), QString::fromLatin1(c.text)) << c.number;
        }
        if (openBooks(app) > 0) app.get("ActiveWorkbook").call("Close", false);
    }
}

TEST(WorkbookText, SaveFormatComesFromTheTextOrTheCaller) {
    // The fileFormat member of the built document's root.
    auto formatOf = [](const QByteArray& doc) { return QJsonDocument::fromJson(doc).object().value(QStringLiteral("fileFormat")).toInt(); };
    // 51 when neither the text nor the caller gives a format, the caller's 56 when only the caller
    // does, and the text's format=39 when both do.
    EXPECT_EQ(formatOf(excel::buildWorkbookFromText(QStringLiteral("sheet Hoja1\n"))), 51);
    EXPECT_EQ(formatOf(excel::buildWorkbookFromText(QStringLiteral("sheet Hoja1\n"), 56)), 56);
    EXPECT_EQ(formatOf(excel::buildWorkbookFromText(QStringLiteral("workbook format=39\nsheet Hoja1\n"), 56)), 39);
}

TEST(WorkbookText, FaultsNameTheirLine) {
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"A1 = 5\n", "line 1"},
        {"sheet Hoja1\nformat A1 font.sparkle=1\n", "line 2"},
        {"sheet Hoja1\nsheet hoja1\n", "line 2"},
        {"sheet Hoja1\nB2 = =SUM(A1\n", "line 2"},
        {"# nothing\n", "at least one sheet"},
        {"sheet Hoja1\nactive Otra\n", "active sheet"},
        {"sheet Hoja1\npagesetup orientation=2\n", "line 2"},
        {"sheet Hoja1\npagesetup printArea=Otra!A1\n", "line 2"},
        {"pagesetup leftHeader=x\n", "line 1"},
        {"property custom A colour=red\n", "line 1"},
        {"property builtin Colour red\n", "line 1"},
        {"property custom A number=x\n", "line 1"},
        {"property custom A number=1e300\n", "line 1"},
        {"property custom A date=1e300\n", "line 1"},
        {"property custom A date=2958466\n", "line 1"},
        {"property custom A text=1\nproperty custom a text=2\n", "line 2"},
        {"property A\n", "line 1"},
        {"sheet Hoja1\nshape 999\n", "line 2"},
        {"sheet Hoja1\npicture falta.png\n", "line 2"},
        {"chart G\npicture falta.png\n", "line 2: this line needs a worksheet"},
        {"sheet Hoja1\nshape 1\nconnector 1 from=\"Rectangle 1\" to=Nada\n", "line 3: no object named Nada"},
        {"sheet Hoja1\nshape 1\ngroup G \"Rectangle 1\"\n", "line 3"},
        {"sheet Hoja1\nhyperlink Nada http://x.mx/\n", "line 2: no object named Nada"},
        {"chart G type=5 source=Nada!A1:B3\nsheet Hoja1\n", "line 1: no worksheet named Nada"},
        {"chart G type=3\n", "line 1"},
        {"chart G\nseries values=Nada!A1:A3\nsheet Hoja1\n", "line 2"},
        {"sheet Hoja1\nseries values={1,2}\n", "line 2: a series belongs to a chart"},
    };
    for (const auto& c : cases) {
        // textFormFault gives the fault message, which is empty when the text builds.
        const std::string fault = excel_test::textFormFault(QString::fromLatin1(c.text));
        EXPECT_FALSE(fault.empty()) << c.text;
        EXPECT_NE(fault.find(c.fragment), std::string::npos) << fault;
    }
}

// In the text form a whole number is one whose whole part a Long holds; a
// number past a Long (NaN and the infinities too, which the text can write)
// is a fault of its line, wherever the number is written.
TEST(WorkbookText, AWholeNumberIsOneALongHolds) {
    using excel::Workbook;
    using excel::Worksheet;
    // Hoja1, the first sheet, as a Worksheet.
    const auto first = [](Workbook& book) -> Worksheet& { return *static_cast<Worksheet*>(book.sheets().front()); };
    const struct {
        const char* line;
        std::function<long(Workbook&)> read;  // the number in the workbook built
    } places[] = {
        {"format A1 halign=%1", [&](Workbook& b) { return first(b).cells.at(1, 1).format.horizontalAlignment; }},
        {"format A1 font.underline=%1", [&](Workbook& b) { return first(b).cells.at(1, 1).format.font.underline; }},
        {"format A1 interior.pattern=%1", [&](Workbook& b) { return first(b).cells.at(1, 1).format.pattern; }},
        {"format A1 border.top=%1,2", [&](Workbook& b) { return first(b).cells.at(1, 1).format.borders[1].lineStyle; }},
        {"format A1 border.top=1,%1", [&](Workbook& b) { return first(b).cells.at(1, 1).format.borders[1].weight; }},
        {"row 1 outline=%1", [&](Workbook& b) { return first(b).rowInfo(1).outlineLevel; }},
        {"sheet Otra zoom=%1", [](Workbook& b) { return b.sheetNamed(QStringLiteral("Otra"))->view.zoom; }},
        {"workbook autoupdate=%1", [](Workbook& b) { return b.autoUpdateFrequency; }},
    };
    // NaN, the infinities, numbers one past each end of a Long, and numbers far beyond it; 9.3e18
    // is past even a 64-bit integer.
    const char* faults[] = {"nan", "inf", "-inf", "1e300", "-1e300", "9.3e18", "1e10", "-1e10", "2147483648", "-2147483649"};
    // The fraction is cut toward zero: 2.9 gives 2, and -2147483648.5 gives -2147483648 rather
    // than -2147483649, which would be out of range.
    const struct {
        const char* text;
        long number;
    } kept[] = {{"0", 0}, {"-4108", -4108}, {"2147483647", 2147483647}, {"-2147483648", -2147483648L}, {"2.9", 2}, {"-2147483648.5", -2147483648L}};
    for (const auto& place : places) {
        const auto text = [&](const char* number) {
            return QStringLiteral("sheet Hoja1\n") + QString::fromLatin1(place.line).arg(QString::fromLatin1(number));
        };
        for (const char* number : faults)
            EXPECT_EQ(excel_test::textFormFault(text(number)), "line 2: not a number a Long holds: " + std::string(number)) << place.line;
        for (const auto& k : kept) {
            // Built from text, read back as a workbook, then the place's member is read.
            const auto book = excel::readFreeStandingWorkbook(excel::buildWorkbookFromText(text(k.text)));
            EXPECT_EQ(place.read(*book), k.number) << place.line << " " << k.text;
        }
    }
}

// A drawing's whole number (an object's type, a bevel, a chart's type or
// style, an exploded point) is a whole number an int holds; any other is a
// fault of its line, a number past an int as a fraction is.
TEST(WorkbookText, AWholeNumberOfADrawingIsOneAnIntHolds) {
    const char* places[] = {
        "shape %1",
        "shape 1 bevelTop=%1",
        "connector %1 begin=1,1 end=2,2",
        "chartobject type=%1 source=Hoja1!A1:B2",
        "chartobject style=%1 source=Hoja1!A1:B2",
        "chartobject source=Hoja1!A1:B2\nseries values={1,2} explode=%1:20",
    };
    // Unlike the Long places, 2.5 is a fault here: a drawing's number must be whole, not cut.
    const char* faults[] = {"nan", "inf", "-inf", "1e300", "-1e300", "9.3e18", "2147483648", "-2147483649", "2.5"};
    for (const char* place : places) {
        const QString line = QString::fromLatin1(place);
        const int at = 2 + int(line.count(u'\n'));
        for (const char* number : faults)
            EXPECT_EQ(excel_test::textFormFault(QStringLiteral("sheet Hoja1\n") + line.arg(QString::fromLatin1(number))),
                      "line " + std::to_string(at) + ": not a whole number: " + number)
                << place;
        // The same line with a whole number builds.
        EXPECT_NO_THROW(excel::buildWorkbookFromText(QStringLiteral("sheet Hoja1\n") + line.arg(QStringLiteral("1")))) << place;
    }
}

// In the text form a colour is a number the document keeps as a colour;
// another number (NaN and the infinities too, which the text can write) is a
// fault of its line, wherever the colour is written.
TEST(WorkbookText, AColourIsANumberTheDocumentKeeps) {
    using excel::Worksheet;
    // Three colours in the cell format and two in a conditional format; the rule's colours are
    // optional and read through value().
    const struct {
        const char* line;
        std::function<long(Worksheet&)> read;  // the colour in the workbook built
    } places[] = {
        {"format A1 font.color=%1", [](Worksheet& ws) { return ws.cells.at(1, 1).format.font.color; }},
        {"format A1 interior.color=%1", [](Worksheet& ws) { return ws.cells.at(1, 1).format.interiorColor; }},
        {"format A1 border.top=1,2,%1", [](Worksheet& ws) { return ws.cells.at(1, 1).format.borders[1].color; }},
        {"condition A1 type=1 operator=5 formula1=0 interior=%1",
         [](Worksheet& ws) { return ws.formatConditions.rules.at(0).format.interiorColor.value(); }},
        {"condition A1 type=1 operator=5 formula1=0 font.color=%1",
         [](Worksheet& ws) { return ws.formatConditions.rules.at(0).format.fontColor.value(); }},
    };
    // 255.5 and rojo are faults as well, because a colour must be a whole number; the Long places
    // cut a fraction instead.
    const char* faults[] = {"nan", "inf", "-inf", "1e300", "-1e300", "9.3e18", "2147483648", "-2147483649", "255.5", "rojo"};
    // Both ends of a Long, -1, 0 and 16777215 are kept, each read back equal to the number
    // written.
    const char* kept[] = {"0", "16777215", "-1", "2147483647", "-2147483648"};
    for (const auto& place : places) {
        const auto text = [&](const char* number) {
            return QStringLiteral("sheet Hoja1\n") + QString::fromLatin1(place.line).arg(QString::fromLatin1(number));
        };
        for (const char* number : faults)
            EXPECT_EQ(excel_test::textFormFault(text(number)), "line 2: not a colour: " + std::string(number)) << place.line;
        for (const char* number : kept) {
            const auto book = excel::readFreeStandingWorkbook(excel::buildWorkbookFromText(text(number)));
            auto& sheet = *static_cast<Worksheet*>(book->sheets().front());
            EXPECT_EQ(place.read(sheet), std::stol(number)) << place.line << " " << number;
        }
    }
}

}  // namespace
