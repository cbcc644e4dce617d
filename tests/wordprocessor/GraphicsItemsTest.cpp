// Items 11, 57 and 62 (floating pictures: alignment, absolute position,
// brightness and contrast), 36 and 64 (an object on the line after a title:
// a Microsoft Graph chart, a presentation shown as an icon), 106 (a
// WordArt's path), 13 (a SmartArt graphic) and 63 (a chart built from a
// workbook) on their starting documents as AbreEscenario opens them.
#include "WordItemFixture.h"

#include <QFile>

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// The single row every one-row Untouched case here expects: the item graded on the document as
// opened, with the text kUntouched. Item 13 has two rows and builds its own pair instead.
const StoredRow kUntouchedRow = wrong(kUntouched);

// Writes values of the document's first picture, or of one of its parts.
std::function<void(WordItemTest&)> setPicture(std::vector<std::tuple<QString, QString, Variant>> values) {
    // The list is captured by value, so the action can sit in kCases and run later, once for each
    // case that uses it.
    return [values](WordItemTest& t) {
        // Always shape 1 of the floating Shapes collection. Any picture added after it is never
        // written by this helper.
        const Variant picture = t.doc().call(QStringLiteral("Shapes"), 1);
        // An empty part writes the member on the shape itself (kPosition). A named part first
        // reads that member of the shape (kPicture) and writes on the result. Writes go in list
        // order, so Item57_FromThePage sets both relative positions before Top and Left.
        for (const auto& [part, member, value] : values) (part.isEmpty() ? picture : picture.get(part)).put(member, value);
    };
}
// Removes floating shape 1. Item11_Deleted and Item62_Deleted are then left with no picture, and
// Item62_Replaced follows it with addPicture.
std::function<void(WordItemTest&)> deletePicture() {
    return [](WordItemTest& t) { t.doc().call(QStringLiteral("Shapes"), 1).call(QStringLiteral("Delete")); };
}
// Adds a floating picture from the given path. Unless deletePicture ran first, this makes a second
// picture, as Item57_SecondPicture and Item62_Two use.
std::function<void(WordItemTest&)> addPicture(const QString& file) {
    return [file](WordItemTest& t) { t.doc().call(QStringLiteral("Shapes")).call(QStringLiteral("AddPicture"), file); };
}
// Runs a and then b on the same test. Cases use it to insert two objects, or to delete and then
// add.
std::function<void(WordItemTest&)> both(std::function<void(WordItemTest&)> a, std::function<void(WordItemTest&)> b) {
    return [a, b](WordItemTest& t) {
        a(t);
        b(t);
    };
}

// Inline objects: added through the document's collection, in the empty
// paragraph after a title (or where `paragraph` says), with named arguments.
std::function<void(WordItemTest&)> addObject(int paragraph, std::vector<std::pair<QString, Variant>> args) {
    // The paragraph number and the named pairs are captured by value. The paragraph's range is
    // looked up only when the action runs.
    return [paragraph, args](WordItemTest& t) {
        const Variant line = t.doc().call(QStringLiteral("Paragraphs"), paragraph).get(QStringLiteral("Range"));
        // The paragraph range is collapsed before it is passed as Range. The object therefore goes
        // into that paragraph and does not take the whole range.
        line.call(QStringLiteral("Collapse"), 1);
        vb::Args a;
        // The caller's pairs keep their order, and Range is always appended after them. Callers
        // should not pass their own Range.
        for (const auto& [name, value] : args) a.add(vb::NamedArg{name, value});
        a.add(vb::NamedArg{QStringLiteral("Range"), line});
        // The whole argument list goes to AddOLEObject on InlineShapes in a single method call
        // through vb::invoke.
        vb::invoke(t.doc().call(QStringLiteral("InlineShapes")), QStringLiteral("AddOLEObject"), vb::CallKind::Method, a);
    };
}
// The object is chosen by its class string alone. Item 36 uses this for the versioned chart class
// and for a workbook chart class, graded differently.
std::function<void(WordItemTest&)> addChart(int paragraph, const QString& classType) {
    return addObject(paragraph, {{QStringLiteral("ClassType"), classType}});
}
std::function<void(WordItemTest&)> inlineCall(int paragraph, const QString& method, Variant first) {
    // Copies the paragraph, the method name and the first argument. The same action can therefore
    // insert either a chart (AddChart) or a picture (AddPicture).
    return [=](WordItemTest& t) {
        // A picture file to insert, on the machine.
        QFile picture(t.machine->realPath(QStringLiteral("C:\\otra.png")));
        // The file is rewritten with a few bytes each time the action runs. If the open fails,
        // nothing is written and the insert still runs.
        if (picture.open(QIODevice::WriteOnly)) picture.write("imagen");
        const Variant line = t.doc().call(QStringLiteral("Paragraphs"), paragraph).get(QStringLiteral("Range"));
        line.call(QStringLiteral("Collapse"), 1);
        // The method and its first argument go by position, and only Range is named. addObject, by
        // contrast, names every argument.
        t.doc().call(QStringLiteral("InlineShapes")).call(method, first, arg(QStringLiteral("Range"), line));
    };
}
// Item 64's file, beside the document.
QString coloso(WordItemTest& t) { return word_answers::documents(*t.machine) + QStringLiteral("\\Júpiter-El coloso.pps"); }
// A null label means no IconLabel argument is passed. Item64_TheFilesOwnLabel then expects the
// full file name as the label in the message.
std::function<void(WordItemTest&)> embedColoso(int paragraph, bool icon, QString label) {
    return [=](WordItemTest& t) {
        // FileName and DisplayAsIcon always come first. addObject then appends Range after them.
        std::vector<std::pair<QString, Variant>> args = {{QStringLiteral("FileName"), coloso(t)}, {QStringLiteral("DisplayAsIcon"), icon}};
        // The check is isNull and not isEmpty, so only a default-constructed QString() drops the
        // label.
        if (!label.isNull()) args.emplace_back(QStringLiteral("IconLabel"), label);
        addObject(paragraph, args)(t);
    };
}
// Writes PresetShape on the TextEffect of inline shape 1. Item106_Wave passes 21 and expects the
// path to be graded wrong.
std::function<void(WordItemTest&)> wordArtPath(int preset) {
    return [preset](WordItemTest& t) {
        t.doc().call(QStringLiteral("InlineShapes"), 1).get(QStringLiteral("TextEffect")).put(QStringLiteral("PresetShape"), preset);
    };
}
// A SmartArt graphic of the layout at the document's start, with `added`
// nodes added after the last one, and `text` typed into node `node` (none
// when 0).
std::function<void(WordItemTest&)> addSmartArt(const QString& layout, int added, int node = 0, const QString& text = {}) {
    return [=](WordItemTest& t) {
        // The graphic goes on an empty range at offset 0, the document's start. The layout is
        // looked up by its name in the application's SmartArtLayouts.
        const Variant art = t.doc()
                                .get(QStringLiteral("InlineShapes"))
                                .call(QStringLiteral("AddSmartArt"), t.app().call(QStringLiteral("SmartArtLayouts"), layout),
                                      t.doc().call(QStringLiteral("Range"), 0, 0))
                                .get(QStringLiteral("SmartArt"));
        // AllNodes is read again each round, so every Add works on the nodes as they stand after
        // the previous one.
        for (int i = 0; i < added; ++i) art.get(QStringLiteral("AllNodes")).call(QStringLiteral("Add"));
        // Node 0 leaves every node without text, as in Item13_NoText. The text is written exactly
        // as given, trailing blank included, which Item13_TrailingBlank needs.
        if (node > 0)
            art.get(QStringLiteral("AllNodes")).call(QStringLiteral("Item"), node).get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange"))
                .put(QStringLiteral("Text"), text);
    };
}
// The layout name is passed as it stands. Item13_AnotherLayout and Item13_AnyLayoutWith13Shapes
// give other names with the same node and text.
const QString kRadial = QStringLiteral("Ciclo radial");
// The last node of a radial cycle with two added: the seventh.
constexpr int kLastAdded = 7;

// An object of the class inserted at the start of paragraph `paragraph`.
Variant insertObject(WordItemTest& t, const QString& classType, int paragraph) {
    // The Start offset of the paragraph's range. An empty range at that offset puts the object at
    // the paragraph's start.
    const Variant start = t.doc().call(QStringLiteral("Paragraphs"), paragraph).get(QStringLiteral("Range")).get(QStringLiteral("Start"));
    // Returns the new inline shape, so addImportedChart can walk from it to its data sheet.
    return t.doc().get(QStringLiteral("InlineShapes"))
        .call(QStringLiteral("AddOLEObject"), arg(QStringLiteral("ClassType"), classType),
              arg(QStringLiteral("Range"), t.doc().call(QStringLiteral("Range"), start, start)));
}
Variant dataSheet(const Variant& chart) {
    // Follows the chain OLEFormat, Object, Application, DataSheet. documentWith in HelpersTest
    // answers this same chain.
    return chart.get(QStringLiteral("OLEFormat")).get(QStringLiteral("Object")).get(QStringLiteral("Application")).get(QStringLiteral("DataSheet"));
}
// A chart of the chart server at the start of paragraph `paragraph`, its
// data imported from the sales workbook, then cell (row, column) given
// `value` (none when row is 0).
std::function<void(WordItemTest&)> addImportedChart(int paragraph, bool imported = true, int row = 0, int column = 0, Variant value = {}) {
    // With the defaults, the chart imports the workbook and no cell is changed. With imported set
    // to false, the sheet keeps its own data (Item63_TheSampleData).
    return [=](WordItemTest& t) {
        const Variant sheet = dataSheet(insertObject(t, QStringLiteral("MSGraph.Chart.8"), paragraph));
        // The path is the test's documents folder plus the workbook name, the same file kWrongData
        // names.
        if (imported) sheet.call(QStringLiteral("Import"), t.documents() + QStringLiteral("\\Discos(Joel-Barranco).xls"));
        // A row of 0 skips the write. In the cases, (2,2) set to 2.65 still passes, while (9,2)
        // set to 4.2 fails with kWrongData.
        if (row > 0) sheet.get(QStringLiteral("Cells"), row, column).put(QStringLiteral("Value"), value);
    };
}
std::function<void(WordItemTest&)> addObjectOfClass(const QString& classType) {
    // Always inserts at paragraph 2, the same place the passing item 63 cases use. Only the class
    // string changes the grade.
    return [=](WordItemTest& t) { insertObject(t, classType, 2); };
}
// The text item 13's second row holds whenever its first row fails. The second row is then not
// graded on its own.
const QString kPreviousFailed = QStringLiteral("Al haber un error en el inciso anterior, este inciso no se evalúa.");
// The text as the row stores it, without the trailing blank MSGraphObjectBearbeiten leaves in
// MensajeGrafico.
const QString kWrongData = QStringLiteral("No importó de forma correcta los datos del archivo Discos(Joel-Barranco).xls");

// An empty part, so setPicture writes RelativeHorizontalPosition, Left, Top and Name on the shape
// itself.
const QString kPosition = QStringLiteral("");
// The part setPicture reads before writing Brightness and Contrast.
const QString kPicture = QStringLiteral("PictureFormat");

// Each entry holds the test name, the item number, the action run on the opened document (empty
// for Untouched) and a count, which in every case here equals the number of right rows. It ends
// with the rows expected in sub-item order. Item13_TextOnly expects no rows at all.
const ItemCase kCases[] = {
    // Item 11: aligned right of the margin; of the page reads the same.
    {"Item11_AlignedRight", 11, rightAnswer(11), 1, {right()}},
    {"Item11_AlignedRightOfThePage", 11, setPicture({{kPosition, "RelativeHorizontalPosition", 1}, {kPosition, "Left", -999996}}), 1, {right()}},
    {"Item11_Untouched", 11, {}, 0, {kUntouchedRow}},
    {"Item11_Dragged", 11, setPicture({{kPosition, "Left", 250}}), 0,
     {wrong("No alineó la imagen horizontalmente justo a la derecha con respecto al márgen.")}},
    {"Item11_Centred", 11, setPicture({{kPosition, "Left", -999995}}), 0,
     {wrong("No alineó la imagen horizontalmente justo a la derecha con respecto al márgen.")}},
    {"Item11_Deleted", 11, deletePicture(), 0, {wrong("No existe una imagen para evaluar este inciso.")}},
    // Item 36: a Microsoft Graph chart in the line after "Los motores de búsqueda".
    {"Item36_GraphChart", 36, rightAnswer(36), 1, {right()}},
    {"Item36_ClassWithoutItsVersion", 36,
     [](WordItemTest& t) {
         // This case goes through the Selection rather than a range. It selects paragraph 2 and
         // collapses the selection before adding.
         t.doc().call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")).call(QStringLiteral("Select"));
         t.app().get(QStringLiteral("Selection")).call(QStringLiteral("Collapse"), 1);
         // The class string has no version suffix and is the only argument, given by position. The
         // case expects it to pass like the versioned class.
         t.app().get(QStringLiteral("Selection")).call(QStringLiteral("InlineShapes")).call(QStringLiteral("AddOLEObject"), QStringLiteral("MSGraph.Chart"));
     },
     1, {right()}},
    {"Item36_Untouched", 36, {}, 0, {kUntouchedRow}},
    {"Item36_ChartOfItsOwnKind", 36, inlineCall(2, QStringLiteral("AddChart"), 51), 0,
     {wrong("El gráfico que inserto en la línea siguiente al título Los motores de búsqueda no corresponde con un Gráfico de Microsoft Graph.")}},
    {"Item36_ExcelChart", 36, addChart(2, QStringLiteral("Excel.Chart.8")), 0,
     {wrong("El objeto que insertó no corresponde a un Gráfico de Microsoft Graph")}},
    {"Item36_Picture", 36, inlineCall(2, QStringLiteral("AddPicture"), QStringLiteral("C:\\otra.png")), 0,
     {wrong("El objeto que insertó no corresponde a un Gráfico de Microsoft Graph")}},
    // One empty paragraph between the title and the chart.
    {"Item36_AfterAnEmptyLine", 36,
     [](WordItemTest& t) {
         // A new empty paragraph goes before paragraph 2. Adding at paragraph 3 then puts the
         // chart one line below where the item wants it.
         t.doc().call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")).call(QStringLiteral("InsertParagraphBefore"));
         addChart(3, QStringLiteral("MSGraph.Chart.8"))(t);
     },
     0, {wrong("No insertó un Gráfico de Microsoft Graph en la línea siguiente al título Los motores de búsqueda.")}},
    {"Item36_BelowTheText", 36, addChart(4, QStringLiteral("MSGraph.Chart.8")), 0,
     {wrong("No insertó un Gráfico de Microsoft Graph en la línea siguiente al título Los motores de búsqueda.")}},
    {"Item36_TwoCharts", 36, both(rightAnswer(36), rightAnswer(36)), 0, {wrong("Insertó (2) objetos.")}},
    // Item 64: the presentation as an icon labelled "Coloso.pps" below "Atmósfera:".
    {"Item64_PresentationAsIcon", 64, rightAnswer(64), 1, {right()}},
    {"Item64_LabelInSmallLetters", 64, embedColoso(4, true, QStringLiteral("coloso.pps")), 1, {right()}},
    {"Item64_Untouched", 64, {}, 0, {kUntouchedRow}},
    {"Item64_AsItsContent", 64, embedColoso(4, false, QStringLiteral("Coloso.pps")), 0, {wrong("No insertó el objeto como un icono.")}},
    {"Item64_TheFilesOwnLabel", 64, embedColoso(4, true, QString()), 0,
     {wrong("La leyenda (Júpiter-El coloso.pps) del objeto que insertó no es correcta.")}},
    {"Item64_AWorkbookChart", 64, addObject(4, {{QStringLiteral("ClassType"), QStringLiteral("Excel.Chart.8")}, {QStringLiteral("DisplayAsIcon"), true}}), 0,
     {wrong("El objeto que insertó no corresponde a un archivo de Microsoft Power Point.")}},
    {"Item64_BelowTheText", 64, embedColoso(5, true, QStringLiteral("Coloso.pps")), 0,
     {wrong("No insertó el la línea siguiente al título Atmósfera:")}},
    {"Item64_TwoObjects", 64, both(rightAnswer(64), embedColoso(2, true, QStringLiteral("Coloso.pps"))), 0,
     {wrong("Insertó (2) objetos en el documento.")}},
    // Item 106: the WordArt's path "Onda 1 doble".
    {"Item106_DoubleWave", 106, rightAnswer(106), 1, {right()}},
    {"Item106_Untouched", 106, {}, 0, {kUntouchedRow}},
    {"Item106_Wave", 106, wordArtPath(21), 0, {wrong("La trayectoria aplicada no corresponde a la solicitada Onda 1 doble.")}},
    {"Item106_Deleted", 106, [](WordItemTest& t) { t.doc().call(QStringLiteral("InlineShapes"), 1).call(QStringLiteral("Delete")); }, 0,
     {wrong("Elimino el texto WordArt del documento.")}},
    {"Item106_SecondWordArt", 106,
     [](WordItemTest& t) {
         // A floating text effect converted to an inline shape gives the document two inline
         // WordArt shapes.
         t.doc().call(QStringLiteral("Shapes")).call(QStringLiteral("AddTextEffect"), 0, QStringLiteral("Cuento"), QStringLiteral("Arial"), 24).call(QStringLiteral("ConvertToInlineShape"));
     },
     0, {wrong("Se encontraron 2 textos WordArt del documento.")}},
    {"Item106_AnotherObject", 106, inlineCall(1, QStringLiteral("AddPicture"), QStringLiteral("C:\\otra.png")), 0,
     {wrong("Se encontraron 2 textos WordArt del documento.")}},
    // Item 57: 2.5 cm and 11 cm from the margin.
    {"Item57_Placed", 57, rightAnswer(57), 1, {right()}},
    {"Item57_RoundedToTheCentimetre", 57, setPicture({{kPosition, "Top", 80}, {kPosition, "Left", 300}}), 1, {right()}},
    {"Item57_Untouched", 57, {}, 0, {kUntouchedRow}},
    {"Item57_TooLow", 57, setPicture({{kPosition, "Top", 83}, {kPosition, "Left", 311.85}}), 0,
     {wrong("Estableció la posición vertical absoluta en (3.53) cm.")}},
    {"Item57_BothWrong", 57, setPicture({{kPosition, "Top", 120}, {kPosition, "Left", 100}}), 0,
     {wrong("Estableció la posición vertical absoluta en (5.11) cm. Estableció la posición horizontal absoluta en (3.57) cm.")}},
    {"Item57_FromThePage", 57,
     setPicture({{kPosition, "RelativeVerticalPosition", 1}, {kPosition, "RelativeHorizontalPosition", 1},
                 {kPosition, "Top", 70.9}, {kPosition, "Left", 311.85}}),
     0,
     {wrong("No estableció la posición vertical absoluta de la imagen por debajo del margen. "
            "No estableció la posición horizontal absoluta de la imagen a la derecha del margen.")}},
    {"Item57_SecondPicture", 57, addPicture("C:\\otra.png"), 0, {wrong("No existe ningún objeto en el documento.")}},
    // Item 62: brightness and contrast of 92 %.
    {"Item62_BothSet", 62, rightAnswer(62), 1, {right()}},
    {"Item62_Untouched", 62, {}, 0, {kUntouchedRow}},
    {"Item62_ContrastAt80", 62, setPicture({{kPicture, "Brightness", 0.92}, {kPicture, "Contrast", 0.8}}), 0,
     {wrong("Establecio el contrate de la imagen a un 80%")}},
    {"Item62_BrightnessOnly", 62, setPicture({{kPicture, "Brightness", 0.7}, {kPicture, "Contrast", 0.6}}), 0,
     {wrong("Establecio el brillo de la imagen a un 70% Establecio el contrate de la imagen a un 60%")}},
    {"Item62_Renamed", 62, setPicture({{kPosition, "Name", "Foto"}}), 0, {wrong("La imagen en le documento no es la original.")}},
    {"Item62_Replaced", 62, both(deletePicture(), addPicture("C:\\otra.png")), 0, {wrong("La imagen en le documento no es la original.")}},
    {"Item62_Deleted", 62, deletePicture(), 0,
     {wrong("No hay ninguna imagen en el documento por lo que este ejercicio no se evalúa.")}},
    {"Item62_Two", 62, addPicture("C:\\otra.png"), 0,
     {wrong("Existe más de una imagen en el documento por lo que este ejercicio no se evalúa.")}},
    // Item 13: a radial cycle with two shapes added, "INICIO" in the last.
    {"Item13_RadialCycle", 13, rightAnswer(13), 2, {right(1), right(2)}},
    {"Item13_SmallLetters", 13, addSmartArt(kRadial, 2, kLastAdded, "inicio"), 2, {right(1), right(2)}},
    {"Item13_AnyLayoutWith13Shapes", 13, addSmartArt(QStringLiteral("Proceso básico"), 4, kLastAdded, "INICIO"), 2, {right(1), right(2)}},
    {"Item13_Untouched", 13, {}, 0, {wrong(1, kUntouched), wrong(2, kUntouched)}},
    {"Item13_OneShapeAdded", 13, addSmartArt(kRadial, 1, 6, "INICIO"), 0,
     {wrong(1, "No agregó dos formas al gráfico SmartArt."), wrong(2, kPreviousFailed)}},
    {"Item13_AnotherLayout", 13, addSmartArt(QStringLiteral("Ciclo básico"), 2, kLastAdded, "INICIO"), 0,
     {wrong(1, "No agregó dos formas al gráfico SmartArt."), wrong(2, kPreviousFailed)}},
    {"Item13_NotSmartArt", 13, [](WordItemTest& t) { insertObject(t, QStringLiteral("MSGraph.Chart.8"), 1); }, 0,
     {wrong(1, "El gráfico SmartArt que agregó no es de tipo CICLO RADIAL."), wrong(2, kPreviousFailed)}},
    {"Item13_NoText", 13, addSmartArt(kRadial, 2), 1, {right(1), wrong(2, "No agregó el texto INICIO o no lo hizo en el lugar indicado.")}},
    {"Item13_TextInTheCentre", 13, addSmartArt(kRadial, 2, 1, "INICIO"), 1,
     {right(1), wrong(2, "No agregó el texto INICIO o no lo hizo en el lugar indicado.")}},
    {"Item13_TrailingBlank", 13, addSmartArt(kRadial, 2, kLastAdded, "INICIO "), 1,
     {right(1), wrong(2, "El texto agregado (INICIO ) no es el solicitado.")}},
    {"Item13_OtherText", 13, addSmartArt(kRadial, 2, kLastAdded, "FIN"), 1, {right(1), wrong(2, "El texto agregado (FIN) no es el solicitado.")}},
    // Text without any graphic: the frame's unexpected error, no rows.
    {"Item13_TextOnly", 13, [](WordItemTest& t) { t.doc().get(QStringLiteral("Content")).call(QStringLiteral("InsertAfter"), QStringLiteral("INICIO")); },
     0, {}},
    // Item 63: a chart of the server after the title, with the workbook's data.
    {"Item63_ChartImported", 63, rightAnswer(63), 1, {right()}},
    {"Item63_AShareThatContainsTheExpectedOne", 63, addImportedChart(2, true, 2, 2, 2.65), 1, {right()}},
    {"Item63_Untouched", 63, {}, 0, {kUntouchedRow}},
    {"Item63_TwoCharts", 63, both(addImportedChart(2), addImportedChart(2)), 0, {wrong("Insertó más de una gráfica.")}},
    {"Item63_TheWorkbookInserted", 63, addObjectOfClass(QStringLiteral("Excel.Sheet.8")), 0,
     {wrong("En lugar de insertar un gráfico basado en los datos de la hoja de Excel, insertó la hoja de cálculo")}},
    {"Item63_AnotherWorkbookObject", 63, addObjectOfClass(QStringLiteral("Excel.Sheet.12")), 0,
     {wrong("Insertó un objeto que no corresponde a un gráfico basado en los datos de la hoja de Excel")}},
    {"Item63_TheSampleData", 63, addImportedChart(2, false), 0, {wrong(kWrongData)}},
    {"Item63_AShareChanged", 63, addImportedChart(2, true, 9, 2, 4.2), 0, {wrong(kWrongData)}},
    {"Item63_TwoLinesBelowTheTitle", 63, addImportedChart(3), 0, {wrong("No insertó el gráfico en la línea siguiente al título Su discografía.")}},
};

// Only gives the parameterised cases their own suite. All behaviour comes from ItemCaseTest.
class GraphicsItems : public ItemCaseTest {};

// One test per kCases entry, each doing its whole case through run().
TEST_P(GraphicsItems, GradedOnTheStartingDocument) { run(); }

// Test names come from each case's name field. They must be unique and use only letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, GraphicsItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
