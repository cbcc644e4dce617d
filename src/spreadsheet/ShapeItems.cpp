// Items 55, 75, 83 and 86: objects counted first, then the one object the
// item is about.
#include "spreadsheet/ShapeItems.h"

#include "spreadsheet/DrawingReads.h"
#include "spreadsheet/engine/HelperFunctions.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

const QString kDecisionShape = "9 FLOWCHART: DECISION";
const QString kConnectorShape = "10 FLOWCHART: CONNECTOR";

namespace {

// ---- Item 55: a straight arrow connector between two flowchart shapes ----------

constexpr int kStartingObjects = 17;

// The text inside the first of the sheet's 18 objects named `name` (exactly);
// raises when no object has that name or the object holds no text.
QString textOfShapeNamed(SheetGrading& g, const QString& name) {
    const Variant sheet = g.activeSheet();
    int k = 1;
    while (k <= kStartingObjects + 1 && vb::toText(shapeOf(sheet, k).get("Name")) != name) ++k;
    return vb::toText(shapeOf(sheet, k).get("TextFrame2").get("TextRange").get("Text"));
}

void arrowConnector(SheetGrading& g) {
    const int n = shapeCount(g.activeSheet());
    if (n == 0)
        return g.fail(1, "Se eliminarón todos los objetos de la hoja de cálculo, por lo tanto este ejercicio no se evalúa.");
    if (n < kStartingObjects)
        return g.fail(1, "Se eliminarón algunos objetos de la hoja de cálculo, por lo tanto este ejercicio no se evalúa.");
    if (n == kStartingObjects) return g.notSolved();
    if (n > kStartingObjects + 1)
        return g.fail(1, "Existen más objetos de los esperados en la hoja de cálculo, por lo tanto este ejercicio no se evalúa.");

    // From here to the end of the call errors are ignored: the object added
    // last is read as a connector, and a read that fails skips its statement.
    engine::IgnoredErrors errors = g.ignoreErrors();
    const Variant c = errors.attempt([&] { return shapeOf(g.activeSheet(), kStartingObjects + 1); });
    auto format = [&] { return c.get("ConnectorFormat"); };
    if (errors.when([&] {
            const bool begin = vb::equals(format().get("BeginConnected"), 0);
            const bool end = vb::equals(format().get("EndConnected"), 0);
            return begin || end;
        })) {
        if (g.lastError() != 0) return g.fail(1, "La figura que agregó no corresponde a un conector.");
        return g.fail(1, "El conector que agregó no tiene ninguna conexión con los objetos especificados.");
    }
    const QString name = errors.attempt([&] { return vb::ucase(vb::toText(c.get("Name"))); });
    const Variant weight = errors.attempt([&] { return c.get("Line").get("Weight"); });
    const QString beginName = errors.attempt([&] { return vb::toText(format().get("BeginConnectedShape").get("Name")); });
    const QString endName = errors.attempt([&] { return vb::toText(format().get("EndConnectedShape").get("Name")); });
    // A connector named by an English or by a Spanish application.
    const bool straightArrow = name.contains("STRAIGHT ARROW CONNECTOR") || name.contains("CONECTOR RECTO DE FLECHA");
    const bool threePoints = weight.isNumeric() && vb::toDouble(weight) == 3;
    const bool rightBegin = vb::ucase(beginName) == kDecisionShape;
    const bool rightEnd = vb::ucase(endName) == kConnectorShape;
    if (straightArrow && threePoints && rightBegin && rightEnd) return g.pass();

    if (!straightArrow) g.fail(1, "El conector que agrego no corresponde a una línea de flecha recta. ");
    if (!threePoints && !weight.isEmpty())
        errors.attempt([&] { g.append(1, "Establecio un ancho para el conector de ('%1' Pts.) en lugar de 3 Pts.)", weight); });
    if (!rightBegin)
        errors.attempt([&] {
            g.append(1,
                     "El extremo izquierdo del conector esta ligado a la forma ('%1') en lugar de la forma 'Le gusta el diseño al "
                     "cliente?'. ",
                     textOfShapeNamed(g, beginName));
        });
    if (!rightEnd)
        errors.attempt([&] {
            g.append(1, "El extremo derecho del conector esta ligado a la forma ('%1') en lugar de la forma 'El diseño es aprobado'. ",
                     textOfShapeNamed(g, endName));
        });
    // Reading: an end on an object that holds no text skipped its remark;
    // said so, so that the row does not read right.
    explainUnlessPassed(g, "El conector que agregó no une las formas solicitadas. ");
}

// ---- Item 75: a circle bevel on top of the picture ---------------------------------

constexpr int kNoBevel = 1;
constexpr int kCircleBevel = 3;

void circleBevel(SheetGrading& g) {
    const int n = shapeCount(g.activeSheet());
    if (n == 0)
        return g.fail(1, "No existe ninguna imagen en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa.");
    if (n > 1)
        return g.fail(1, "Existen %1 imagenes en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa.", n);
    const Variant p = shapeOf(g.activeSheet(), 1).get("ThreeD");
    const int top = vb::toLong(p.get("BevelTopType"));
    const int bottom = vb::toLong(p.get("BevelBottomType"));
    if (top == kNoBevel && bottom == kNoBevel) return g.notSolved();
    if (top == kCircleBevel && bottom == kNoBevel) return g.pass();
    // Reading: the text names the circle (CÍRCULO) asked for and is given
    // whenever the top bevel is not the circle.
    if (top != kCircleBevel)
        g.fail(1,
               "El tipo de efecto 3D (%1) que aplicó a la parte superior de la imagen no corresponde con el solicitado denominado "
               "CÍRCULO. ",
               engine::xl::Efecto3D(static_cast<std::int16_t>(top)));
    if (bottom != kNoBevel)
        g.append(1, "Aplicó el efecto 3D (%1) a la parte inferior de la imagen y no debería tener ninguno. ",
                 engine::xl::Efecto3D(static_cast<std::int16_t>(bottom)));
}

// ---- Item 83: the picture back at its original size ---------------------------------

void originalSize(SheetGrading& g) {
    const int n = shapeCount(g.activeSheet());
    if (n == 0) return g.fail(1, "No hay imagenes en la hoja de calculo, por lo que el ejercicio no se puede evaluar. ");
    if (n > 1)
        return g.fail(1,
                      "Hay (%1) imágenes en la hoja de calculo, deberia existir solo una, por lo tanto, el ejercicio no se puede "
                      "evaluar. ",
                      n);
    // The sheet's only object under another name: the original was deleted.
    if (g.errorOf([&] { shapeOf(g.activeSheet(), "Picture 2").call("Select"); }) != 0) {
        g.clearError();
        return g.fail(1, "La imagen original fué eliminada por lo tanto el ejeccicio no se puede evaluar. ");
    }
    const Variant selected = g.selection().get("ShapeRange");
    const double h = vb::toDouble(selected.get("Height"));
    const double w = vb::toDouble(selected.get("Width"));
    if (h > 144 && h < 145 && w > 86 && w < 87) return g.pass();
    if (h == 33 && w == 42) return g.notSolved();
    g.fail(1, "El tamaño de la imagen no coincide con su tamaño original. ");
}

// ---- Item 86: the two pictures grouped ------------------------------------------------

constexpr int kGroupType = 6;

void twoPicturesGrouped(SheetGrading& g) {
    const int n = shapeCount(g.activeSheet());
    if (n == 1) {
        const Variant only = shapeOf(g.activeSheet(), 1);
        if (vb::notEquals(only.get("Type"), kGroupType)) return g.fail(1, "No agrupó las imágenes. ");
        const int members = vb::toLong(only.get("GroupItems").get("Count"));
        if (members == 2) return g.pass();
        return g.fail(1, "El objeto agrupado contiene más de 2 imágenes (%1). ", members);
    }
    if (n == 0) return g.fail(1, "No existe ninguna imagen en el libro de trabajo actual. Se suspendió el análisis. ");
    if (n == 2) return g.notSolved();
    g.fail(1, "Existen (%1) imagenes por lo tanto este inciso no se evalúa. ", n);
}

}  // namespace

SheetBranches shapeItems() {
    return {{55, arrowConnector}, {75, circleBevel}, {83, originalSize}, {86, twoPicturesGrouped}};
}

}  // namespace spreadsheet
