#include "wordprocessor/grading/GraphicsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"
#include "wordprocessor/inspection/Helpers.h"

namespace wordprocessor {

namespace {

using vb::Variant;

// Shape.Left of a floating shape aligned to the right or to the left of what
// its horizontal position is measured from.
constexpr int kAlignedRight = -999996;
constexpr int kAlignedLeft = -999998;
// RelativeHorizontalPosition and RelativeVerticalPosition measured from the margin.
constexpr int kFromMargin = 0;
// AutoShapeType of the gallery's text box "Cita austera" (double brackets).
constexpr int kQuoteBetweenBrackets = 26;
// Item 125's document ends on its fourth page.
constexpr int kLastPage = 4;
// Points per centimetre as item 57 counts them: 23.5 downwards, 28 across.
constexpr double kPointsPerCmDown = 23.5;
constexpr double kPointsPerCmAcross = 28;

// InlineShape.Type of an embedded object and of a chart of the word processor's own kind.
constexpr int kEmbeddedObject = 1;
constexpr int kOwnChart = 12;
// TextEffect.PresetShape: the path of the starting WordArt ("Desinflar e
// inflar") and the one asked for ("Onda 1 doble").
constexpr int kDeflateInflate = 31;
constexpr int kDoubleWave1 = 23;

Variant shapes(WordGrading& g) { return g.activeDocument().get("Shapes"); }
Variant inlineShapes(WordGrading& g) { return g.activeDocument().get("InlineShapes"); }

// Item 11: the document's picture aligned horizontally to the right; the
// starting document has it aligned to the left.
void pictureAlignedRight(WordGrading& g) {
    if (vb::equals(shapes(g).get("Count"), 0)) return g.fail(1, "No existe una imagen para evaluar este inciso. ");
    const Variant left = shapes(g).call("Item", 1).get("Left");
    if (vb::equals(left, kAlignedRight)) return g.pass();
    if (vb::equals(left, kAlignedLeft)) return g.untouched();
    g.fail(1, "No alineó la imagen horizontalmente justo a la derecha con respecto al márgen. ");
}

// Item 57: the picture 2.5 cm below and 11 cm to the right of the margin.
void pictureAtAbsolutePosition(WordGrading& g) {
    if (vb::notEquals(shapes(g).get("Count"), 1)) return g.fail(1, "No existe ningún objeto en el documento. ");
    shapes(g).call("Item", 1).call("Select");
    const Variant range = g.selection().get("ShapeRange");
    const Variant top = range.get("Top"), left = range.get("Left");
    // Reading: Top and Left are singles; the starting picture's 0.05 and
    // -0.35 are compared as the singles they are, or a picture left where it
    // started would never read as untouched.
    if (vb::equals(top, Variant::single(0.05f)) && vb::equals(left, Variant::single(-0.35f))) return g.untouched();
    const bool verticalFromMargin = vb::equals(range.get("RelativeVerticalPosition"), kFromMargin);
    const bool horizontalFromMargin = vb::equals(range.get("RelativeHorizontalPosition"), kFromMargin);
    if (verticalFromMargin && horizontalFromMargin) {
        const double down = vb::toDouble(top) / kPointsPerCmDown, across = vb::toDouble(left) / kPointsPerCmAcross;
        if (vb::roundHalfEven(down) == 3 && vb::roundHalfEven(across) == 11) return g.pass();
        if (vb::notEquals(top, Variant::single(70.9f)))
            g.fail(1, "Estableció la posición vertical absoluta en (%1) cm. ", vb::round(Variant(down), 2));
        if (vb::notEquals(left, Variant::single(311.85f)))
            g.append(1, "Estableció la posición horizontal absoluta en (%1) cm. ", vb::round(Variant(across), 2));
        // Reading: a picture at exactly 70.9 and 311.85 points passes above;
        // any other position wrote at least one of the texts.
        return;
    }
    if (!verticalFromMargin) g.fail(1, "No estableció la posición vertical absoluta de la imagen por debajo del margen. ");
    if (!horizontalFromMargin)
        g.append(1, "No estableció la posición horizontal absoluta de la imagen a la derecha del margen. ");
}

// Item 62: the picture "Imagen 2" with brightness and contrast of 92 %.
void pictureBrightnessAndContrast(WordGrading& g) {
    const Variant count = shapes(g).get("Count");
    if (vb::equals(count, 0))
        return g.fail(1, "No hay ninguna imagen en el documento por lo que este ejercicio no se evalúa. ");
    if (vb::notEquals(count, 1))
        return g.fail(1, "Existe más de una imagen en el documento por lo que este ejercicio no se evalúa. ");
    const Variant picture = shapes(g).call("Item", 1);
    if (vb::notEquals(picture.get("Name"), "Imagen 2")) return g.fail(1, "La imagen en le documento no es la original. ");
    const Variant format = picture.get("PictureFormat");
    const double brightness = vb::roundHalfEven(vb::toDouble(format.get("Brightness")) * 100);
    const double contrast = vb::roundHalfEven(vb::toDouble(format.get("Contrast")) * 100);
    if (brightness == 92 && contrast == 92) return g.pass();
    if (brightness == 50 && contrast == 50) return g.untouched();
    if (brightness != 92) g.fail(1, "Establecio el brillo de la imagen a un %1% ", brightness);
    if (contrast != 92) g.append(1, "Establecio el contrate de la imagen a un %1% ", contrast);
}

// Item 36: a Microsoft Graph chart (class "MSGraph.Chart.8") on the line
// after the title "Los motores de búsqueda".
void graphChartAfterTitle(WordGrading& g) {
    const Variant count = inlineShapes(g).get("Count");
    if (vb::equals(count, 0)) return g.untouched();
    if (vb::notEquals(count, 1)) return g.fail(1, "Insertó (%1) objetos. ", count);
    const Variant chart = inlineShapes(g).call("Item", 1);
    const Variant type = chart.get("Type");
    if (vb::equals(type, kOwnChart))
        return g.fail(1, "El gráfico que inserto en la línea siguiente al título 'Los motores de búsqueda' no corresponde con un 'Gráfico de Microsoft Graph'. ");
    // Reading: the class is read only from an object (type 1); any other
    // shape (a picture) has no object format and gets the same text instead
    // of an error that would store no row.
    if (vb::notEquals(type, kEmbeddedObject) || !vb::toText(chart.get("OLEFormat").get("ClassType")).contains("MSGraph.Chart.8"))
        return g.fail(1, "El objeto que insertó no corresponde a un 'Gráfico de Microsoft Graph' ");
    if (vb::equals(textOfLineAbove(g, chart, 23), "Los motores de búsqueda")) return g.pass();
    g.fail(1, "No insertó un 'Gráfico de Microsoft Graph' en la línea siguiente al título 'Los motores de búsqueda'. ");
}

// Item 64: the presentation embedded as an icon labelled "Coloso.pps" on the
// line below the title "Atmósfera:".
void presentationAsIconBelowTitle(WordGrading& g) {
    const Variant count = inlineShapes(g).get("Count");
    if (vb::equals(count, 0)) return g.untouched();
    if (vb::notEquals(count, 1)) return g.fail(1, "Insertó (%1) objetos en el documento. ", count);
    const Variant object = inlineShapes(g).call("Item", 1);
    const Variant format = object.get("OLEFormat");
    if (vb::notEquals(format.get("ProgId"), "PowerPoint.Show.8"))
        return g.fail(1, "El objeto que insertó no corresponde a un archivo de Microsoft Power Point. ");
    if (!vb::isTrue(format.get("DisplayAsIcon"))) return g.fail(1, "No insertó el objeto como un icono. ");
    // Reading: the preparation writes "Júpiter-El coloso.pps" and the
    // instruction asks for the label "Coloso.pps", which this check wants.
    const Variant label = format.get("IconLabel");
    if (vb::notEquals(vb::ucase(label), vb::ucase(QStringLiteral("Coloso.pps"))))
        return g.fail(1, "La leyenda (%1) del objeto que insertó no es correcta. ", label);
    if (vb::equals(vb::ucase(textOfLineAbove(g, object, 10)), vb::ucase(QStringLiteral("Atmósfera:")))) return g.pass();
    g.fail(1, "No insertó el la línea siguiente al título 'Atmósfera:' ");
}

// Item 106: the document's WordArt given the path "Onda 1 doble".
void wordArtDoubleWave(WordGrading& g) {
    const Variant count = inlineShapes(g).get("Count");
    if (vb::equals(count, 0)) return g.fail(1, "Elimino el texto WordArt del documento. ");
    if (vb::notEquals(count, 1)) return g.fail(1, "Se encontraron '%1' textos WordArt del documento. ", count);
    const Variant path = inlineShapes(g).call("Item", 1).get("TextEffect").get("PresetShape");
    if (vb::equals(path, kDeflateInflate)) return g.untouched();
    if (vb::equals(path, kDoubleWave1)) return g.pass();
    g.fail(1, "La trayectoria aplicada no corresponde a la solicitada 'Onda 1 doble'.");
}

// InlineShape.Type of a SmartArt graphic; the group items of a radial cycle
// with two shapes added to the five it starts with.
constexpr int kSmartArtShape = 15;
constexpr int kRadialCycleWithTwoAdded = 13;
// The chart server's charts, and a workbook inserted as an object.
const QString kGraphChart = "MSGraph.Chart.8";
const QString kWorkbookObject = "Excel.Sheet.8";

// Item 13: a SmartArt graphic of the radial-cycle kind at the start of an
// empty document with two shapes added (sub-item 1), and "INICIO" typed into
// the last shape added (sub-item 2).
void radialCycleSmartArt(WordGrading& g) {
    const Variant document = g.activeDocument();
    if (vb::equals(document.get("Characters").get("Count"), 1)) {
        g.untouched(1);
        return g.untouched(2);
    }
    const QString previousFailed = "Al haber un error en el inciso anterior, este inciso no se evalúa. ";
    if (vb::notEquals(inlineShapes(g).call("Item", 1).get("Type"), kSmartArtShape)) {
        g.fail(1, "El gráfico SmartArt que agregó no es de tipo CICLO RADIAL. ");
        return g.fail(2, previousFailed);
    }
    const Variant items = document.get("Characters").call("Item", 1).get("InlineShapes").call("Item", 1).get("GroupItems");
    if (vb::notEquals(items.get("Count"), kRadialCycleWithTwoAdded)) {
        g.fail(1, "No agregó dos formas al gráfico SmartArt. ");
        return g.fail(2, previousFailed);
    }
    g.pass(1);
    const Variant frame = items.call("Item", kRadialCycleWithTwoAdded).get("TextFrame2");
    if (!vb::isTrue(frame.get("HasText"))) return g.fail(2, "No agregó el texto INICIO o no lo hizo en el lugar indicado. ");
    const Variant text = frame.get("TextRange").get("Text");
    if (vb::ucase(vb::toText(text)) == "INICIO") return g.pass(2);
    g.fail(2, "El texto agregado (%1) no es el solicitado. ", text);
}

// Item 63: a chart of the chart server holding the sales workbook's data, on
// the line after the title "Su discografía".
void chartFromSalesWorkbook(WordGrading& g) {
    const Variant count = inlineShapes(g).get("Count");
    if (vb::equals(count, 0)) return g.untouched();
    if (vb::notEquals(count, 1)) return g.fail(1, "Insertó más de una gráfica. ");
    const Variant chart = inlineShapes(g).call("Item", 1);
    const Variant progId = chart.get("OLEFormat").get("ProgId");
    if (vb::notEquals(progId, kGraphChart)) {
        if (vb::equals(progId, kWorkbookObject))
            return g.fail(1, "En lugar de insertar un gráfico basado en los datos de la hoja de Excel, insertó la hoja de cálculo");
        return g.fail(1, "Insertó un objeto que no corresponde a un gráfico basado en los datos de la hoja de Excel");
    }
    if (MSGraphObjectBearbeiten(g.state(), g.word())) {
        const QString& reason = g.word().MensajeGrafico;
        if (!vb::trim(reason).isEmpty()) return g.fail(1, reason);
        // Reading: the check failed without a reason (it cannot, with one
        // chart of the server in the document); the data could not be
        // checked, and the sub-item gets that rather than an empty text.
        return g.fail(1, "No se pudieron revisar los datos del gráfico que insertó. ");
    }
    if (vb::ucase(textOfLineAbove(g, chart, 14)) == vb::ucase(QString("Su discografía"))) return g.pass();
    g.fail(1, "No insertó el gráfico en la línea siguiente al título Su discografía. ");
}

// Item 125: one text box of the gallery's kind "Cita austera" at the end of
// the document, on its fourth page: its text's page is its anchor's.
void quoteTextBoxAtTheEnd(WordGrading& g) {
    const Variant count = shapes(g).get("Count");
    if (vb::equals(count, 0)) return g.untouched();
    if (vb::notEquals(count, 1)) return g.fail(1, "Agregó más de un cuadro de texto al documento actual.");
    const Variant box = shapes(g).call("Item", 1);
    if (vb::notEquals(box.get("AutoShapeType"), kQuoteBetweenBrackets))
        return g.fail(1, "El objeto que insertó no corresponde a un cuadro de texto 'Cita Austera'.");
    const Variant page = box.get("TextFrame").get("ContainingRange").call("Information", kAdjustedPageNumber);
    if (vb::equals(page, kLastPage)) return g.pass();
    g.fail(1, "Insertó el cuadro de texto en la página %1, en lugar de insertaló al final del documento.", page);
}

}  // namespace

QString textOfLineAbove(WordGrading& g, const Variant& shape, int characters) {
    shape.call("Select");
    g.moveSelection("MoveUp", kLine, 1);
    g.moveSelection("MoveRight", kCharacter, characters, true);
    return g.selectedText();
}

WordBranches graphicsItems() {
    return {{11, pictureAlignedRight},          {13, radialCycleSmartArt},          {36, graphChartAfterTitle},
            {57, pictureAtAbsolutePosition},    {62, pictureBrightnessAndContrast}, {63, chartFromSalesWorkbook},
            {64, presentationAsIconBelowTitle}, {106, wordArtDoubleWave},               {125, quoteTextBoxAtTheEnd}};
}

}  // namespace wordprocessor
