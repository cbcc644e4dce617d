// Items 55, 75, 83 and 86: objects counted first, then the one object the
// item is about.
#include "spreadsheet/ShapeItems.h"

#include "spreadsheet/DrawingReads.h"
#include "engine/spreadsheet/HelperFunctions.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

const QString kDecisionShape = QStringLiteral("9 FLOWCHART: DECISION");
const QString kConnectorShape = QStringLiteral("10 FLOWCHART: CONNECTOR");

namespace {

// ---- Item 55: a straight arrow connector between two flowchart shapes ----------

constexpr int kStartingObjects = 17;

// The text inside the first of the sheet's 18 objects named `name` (exactly);
// raises when no object has that name or the object holds no text.
QString textOfShapeNamed(SheetGrading& g, const QString& name) {
    const Variant sheet = g.activeSheet();
    int k = 1;
    while (k <= kStartingObjects + 1 && vb::toText(shapeOf(sheet, k).get(QStringLiteral("Name"))) != name) ++k;
    return vb::toText(shapeOf(sheet, k).get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).get(QStringLiteral("Text")));
}

void arrowConnector(SheetGrading& g) {
    const int n = shapeCount(g.activeSheet());
    if (n == 0)
        return g.fail(1, QStringLiteral("Se eliminarón todos los objetos de la hoja de cálculo, por lo tanto este ejercicio no se evalúa."));
    if (n < kStartingObjects)
        return g.fail(1, QStringLiteral("Se eliminarón algunos objetos de la hoja de cálculo, por lo tanto este ejercicio no se evalúa."));
    if (n == kStartingObjects) return g.notSolved();
    if (n > kStartingObjects + 1)
        return g.fail(1, QStringLiteral(
                             "Existen más objetos de los esperados en la hoja de cálculo, por lo tanto este ejercicio no se evalúa."));

    // From here to the end of the call errors are ignored: the object added
    // last is read as a connector, and a read that fails skips its statement.
    engine::IgnoredErrors errors = g.ignoreErrors();
    const Variant c = errors.attempt([&] { return shapeOf(g.activeSheet(), kStartingObjects + 1); });
    auto format = [&] { return c.get(QStringLiteral("ConnectorFormat")); };
    if (errors.when([&] {
            const bool begin = vb::toLong(format().get(QStringLiteral("BeginConnected"))) == 0;
            const bool end = vb::toLong(format().get(QStringLiteral("EndConnected"))) == 0;
            return begin || end;
        })) {
        if (g.lastError() != 0) return g.fail(1, QStringLiteral("La figura que agregó no corresponde a un conector."));
        return g.fail(1, QStringLiteral("El conector que agregó no tiene ninguna conexión con los objetos especificados."));
    }
    const QString name = errors.attempt([&] { return vb::ucase(vb::toText(c.get(QStringLiteral("Name")))); });
    const Variant weight = errors.attempt([&] { return c.get(QStringLiteral("Line")).get(QStringLiteral("Weight")); });
    const QString beginName = errors.attempt([&] { return vb::toText(format().get(QStringLiteral("BeginConnectedShape")).get(QStringLiteral("Name"))); });
    const QString endName = errors.attempt([&] { return vb::toText(format().get(QStringLiteral("EndConnectedShape")).get(QStringLiteral("Name"))); });
    // A connector named by an English or by a Spanish application.
    const bool straightArrow =
        name.contains(QStringLiteral("STRAIGHT ARROW CONNECTOR")) || name.contains(QStringLiteral("CONECTOR RECTO DE FLECHA"));
    const bool threePoints = weight.isNumeric() && vb::toDouble(weight) == 3;
    const bool rightBegin = vb::ucase(beginName) == kDecisionShape;
    const bool rightEnd = vb::ucase(endName) == kConnectorShape;
    if (straightArrow && threePoints && rightBegin && rightEnd) return g.pass();

    if (!straightArrow) g.fail(1, QStringLiteral("El conector que agrego no corresponde a una línea de flecha recta. "));
    if (!threePoints && !weight.isEmpty())
        errors.attempt([&] {
            g.append(1, QStringLiteral("Establecio un ancho para el conector de ('") + vb::toText(weight) +
                            QStringLiteral("' Pts.) en lugar de 3 Pts.)"));
        });
    if (!rightBegin)
        errors.attempt([&] {
            g.append(1, QStringLiteral("El extremo izquierdo del conector esta ligado a la forma ('") + textOfShapeNamed(g, beginName) +
                            QStringLiteral("') en lugar de la forma 'Le gusta el diseño al cliente?'. "));
        });
    if (!rightEnd)
        errors.attempt([&] {
            g.append(1, QStringLiteral("El extremo derecho del conector esta ligado a la forma ('") + textOfShapeNamed(g, endName) +
                            QStringLiteral("') en lugar de la forma 'El diseño es aprobado'. "));
        });
    // An end on an object that holds no text skipped its remark.
    explainUnlessPassed(g, QStringLiteral("El conector que agregó no une las formas solicitadas. "));
}

// ---- Item 75: a circle bevel on top of the picture ---------------------------------

constexpr int kNoBevel = 1;
constexpr int kCircleBevel = 3;

void circleBevel(SheetGrading& g) {
    const int n = shapeCount(g.activeSheet());
    if (n == 0)
        return g.fail(1, QStringLiteral("No existe ninguna imagen en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa."));
    if (n > 1)
        return g.fail(1, QStringLiteral("Existen ") + QString::number(n) +
                             QStringLiteral(" imagenes en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa."));
    const Variant p = shapeOf(g.activeSheet(), 1).get(QStringLiteral("ThreeD"));
    const int top = vb::toLong(p.get(QStringLiteral("BevelTopType")));
    const int bottom = vb::toLong(p.get(QStringLiteral("BevelBottomType")));
    if (top == kNoBevel && bottom == kNoBevel) return g.notSolved();
    if (top == kCircleBevel && bottom == kNoBevel) return g.pass();
    if (top != kCircleBevel)
        g.fail(1, QStringLiteral("El tipo de efecto 3D (") + engine::xl::Efecto3D(static_cast<std::int16_t>(top)) +
                      QStringLiteral(") que aplicó a la parte superior de la imagen no corresponde con el solicitado denominado CÍRCULO. "));
    if (bottom != kNoBevel)
        g.append(1, QStringLiteral("Aplicó el efecto 3D (") + engine::xl::Efecto3D(static_cast<std::int16_t>(bottom)) +
                        QStringLiteral(") a la parte inferior de la imagen y no debería tener ninguno. "));
}

// ---- Item 83: the picture back at its original size ---------------------------------

void originalSize(SheetGrading& g) {
    const int n = shapeCount(g.activeSheet());
    if (n == 0) return g.fail(1, QStringLiteral("No hay imagenes en la hoja de calculo, por lo que el ejercicio no se puede evaluar. "));
    if (n > 1)
        return g.fail(1, QStringLiteral("Hay (") + QString::number(n) +
                             QStringLiteral(") imágenes en la hoja de calculo, deberia existir solo una, por lo tanto, el ejercicio no se "
                                            "puede evaluar. "));
    // The sheet's only object under another name: the original was deleted.
    if (g.errorOf([&] { shapeOf(g.activeSheet(), QStringLiteral("Picture 2")).call(QStringLiteral("Select")); }) != 0) {
        g.clearError();
        return g.fail(1, QStringLiteral("La imagen original fué eliminada por lo tanto el ejeccicio no se puede evaluar. "));
    }
    const Variant selected = g.selection().get(QStringLiteral("ShapeRange"));
    const double h = vb::toDouble(selected.get(QStringLiteral("Height")));
    const double w = vb::toDouble(selected.get(QStringLiteral("Width")));
    if (h > 144 && h < 145 && w > 86 && w < 87) return g.pass();
    if (h == 33 && w == 42) return g.notSolved();
    g.fail(1, QStringLiteral("El tamaño de la imagen no coincide con su tamaño original. "));
}

// ---- Item 86: the two pictures grouped ------------------------------------------------

constexpr int kGroupType = 6;

void twoPicturesGrouped(SheetGrading& g) {
    const int n = shapeCount(g.activeSheet());
    if (n == 1) {
        const Variant only = shapeOf(g.activeSheet(), 1);
        if (vb::toLong(only.get(QStringLiteral("Type"))) != kGroupType) return g.fail(1, QStringLiteral("No agrupó las imágenes. "));
        const int members = vb::toLong(only.get(QStringLiteral("GroupItems")).get(QStringLiteral("Count")));
        if (members == 2) return g.pass();
        return g.fail(1, QStringLiteral("El objeto agrupado contiene más de 2 imágenes (") + QString::number(members) + QStringLiteral("). "));
    }
    if (n == 0) return g.fail(1, QStringLiteral("No existe ninguna imagen en el libro de trabajo actual. Se suspendió el análisis. "));
    if (n == 2) return g.notSolved();
    g.fail(1, QStringLiteral("Existen (") + QString::number(n) + QStringLiteral(") imagenes por lo tanto este inciso no se evalúa. "));
}

}  // namespace

SheetBranches shapeItems() {
    return {{55, arrowConnector}, {75, circleBevel}, {83, originalSize}, {86, twoPicturesGrouped}};
}

}  // namespace spreadsheet
