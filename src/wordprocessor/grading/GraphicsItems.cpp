#include "wordprocessor/grading/GraphicsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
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
// Points per centimetre as item 57 counts them: 23.5 downwards, 28 across.
constexpr double kPointsPerCmDown = 23.5;
constexpr double kPointsPerCmAcross = 28;

Variant shapes(WordGrading& g) { return g.activeDocument().get("Shapes"); }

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

// InlineShape.Type of a SmartArt graphic; the group items of a radial cycle
// with two shapes added to the five it starts with.
constexpr int kSmartArtShape = 15;
constexpr int kRadialCycleWithTwoAdded = 13;
// The chart server's charts, and a workbook inserted as an object.
const QString kGraphChart = "MSGraph.Chart.8";
const QString kWorkbookObject = "Excel.Sheet.8";
// Units of the selection's moves.
constexpr int kCharacter = 1;
constexpr int kLine = 5;

Variant inlineShapes(WordGrading& g) { return g.activeDocument().get("InlineShapes"); }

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
    chart.call("Select");
    g.moveSelection("MoveUp", kLine, 1);
    g.moveSelection("MoveRight", kCharacter, 14, true);
    if (vb::ucase(g.selectedText()) == vb::ucase(QString("Su discografía"))) return g.pass();
    g.fail(1, "No insertó el gráfico en la línea siguiente al título Su discografía. ");
}

}  // namespace

WordBranches graphicsItems() {
    return {{11, pictureAlignedRight},         {13, radialCycleSmartArt},       {57, pictureAtAbsolutePosition},
            {62, pictureBrightnessAndContrast}, {63, chartFromSalesWorkbook}};
}

}  // namespace wordprocessor
