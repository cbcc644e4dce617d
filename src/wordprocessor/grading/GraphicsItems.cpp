#include "wordprocessor/grading/GraphicsItems.h"

#include "runtime/Convert.h"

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
// Information(1): the page, as numbered, of a range's active end.
constexpr int kAdjustedPageNumber = 1;
// Item 125's document ends on its fourth page.
constexpr int kLastPage = 4;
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

WordBranches graphicsItems() {
    return {{11, pictureAlignedRight}, {57, pictureAtAbsolutePosition}, {62, pictureBrightnessAndContrast}, {125, quoteTextBoxAtTheEnd}};
}

}  // namespace wordprocessor
