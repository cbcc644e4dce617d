// Items 55, 75, 83 and 86: the drawing objects of the active sheet, each item
// graded from its own starting workbook.
#include "DrawingCases.h"

namespace {

using spreadsheet_test::ItemCase;
using vb::Variant;

// The message the grader gives for a workbook left as it opened; items 55, 75, 83 and 86 all share
// it.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");
const QString kDecision = QStringLiteral("9 Flowchart: Decision");
const QString kApproved = QStringLiteral("10 Flowchart: Connector");

// Helpers acting on the drawing objects of the item's starting workbook; each case in `check`
// starts again from that workbook.
class ShapeItemsTest : public spreadsheet_test::DrawingCaseTest {
protected:
    // A connector drawn from one shape's connection site to another's.
    Variant connect(int type, const QString& from, int fromSite, const QString& to, int toSite, double weight, bool arrow = true) {
        // The end points given to AddConnector are placeholders that the connect calls override.
        // An empty `to` leaves the far end free, and `arrow` false skips the arrowhead. The
        // connector is returned so that a case can rename it.
        const Variant c = shapes().call(QStringLiteral("AddConnector"), type, 0, 0, 10, 10);
        const Variant f = c.get(QStringLiteral("ConnectorFormat"));
        f.call(QStringLiteral("BeginConnect"), shape(from), fromSite);
        if (!to.isEmpty()) f.call(QStringLiteral("EndConnect"), shape(to), toSite);
        if (arrow) c.get(QStringLiteral("Line")).put(QStringLiteral("EndArrowheadStyle"), 2);
        c.get(QStringLiteral("Line")).put(QStringLiteral("Weight"), weight);
        return c;
    }
    void bevels(int top, int bottom) {
        // Acts on shape 1, the only picture of item 75's workbook; the right answer is top 3 with
        // bottom 1.
        const Variant d = shape(1).get(QStringLiteral("ThreeD"));
        d.put(QStringLiteral("BevelTopType"), top);
        d.put(QStringLiteral("BevelBottomType"), bottom);
    }
    Variant insertPicture(const QString& cell = QStringLiteral("H3")) {
        const Variant r = range(cell);
        // Places a new picture at the cell's Left and Top, by default H3.
        return shapes().call(QStringLiteral("AddPicture"), candidatePicture(), false, true, r.get(QStringLiteral("Left")),
                             r.get(QStringLiteral("Top")));
    }
    void deleteAll() {
        while (vb::toLong(shapes().get(QStringLiteral("Count"))) > 0) shape(1).call(QStringLiteral("Delete"));
    }
};

TEST_F(ShapeItemsTest, Item55StartsWithTheFlowchartTheGraderReads) {
    open(55);
    // The starting workbook holds 17 objects; the grader's "objects deleted" and "more objects"
    // messages depend on comparing against that count.
    EXPECT_EQ(vb::toLong(shapes().get(QStringLiteral("Count"))), 17);
    EXPECT_EQ(vb::ucase(shape(kDecision).get(QStringLiteral("Name")).string()), QStringLiteral("9 FLOWCHART: DECISION"));
    EXPECT_EQ(vb::ucase(shape(kApproved).get(QStringLiteral("Name")).string()), QStringLiteral("10 FLOWCHART: CONNECTOR"));
    const auto text = [&](const QString& name) {
        return shape(name).get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange")).get(QStringLiteral("Text")).string();
    };
    EXPECT_EQ(text(kDecision), QStringLiteral("Le gusta el diseño al cliente?"));
    EXPECT_EQ(text(kApproved), QStringLiteral("El diseño es aprobado"));
    // Nothing joins the two yet.
    for (int i = 1; i <= 17; ++i) {
        const Variant s = shape(i);
        // Shapes whose Connector property is 0 are skipped, since only connectors have ends to
        // compare.
        if (!vb::toLong(s.get(QStringLiteral("Connector")))) continue;
        const Variant f = s.get(QStringLiteral("ConnectorFormat"));
        const QString from = f.get(QStringLiteral("BeginConnectedShape")).get(QStringLiteral("Name")).string();
        const QString to = f.get(QStringLiteral("EndConnectedShape")).get(QStringLiteral("Name")).string();
        EXPECT_FALSE(from == kDecision && to == kApproved) << i;
    }
}

TEST_F(ShapeItemsTest, Item55JoinsTheDecisionToTheApprovalWithAStraightArrow) {
    const QString notConnector = QStringLiteral("La figura que agregó no corresponde a un conector.");
    const QString notStraightArrow = QStringLiteral("El conector que agrego no corresponde a una línea de flecha recta.");
    check(55, {
        {"a straight arrow connector of 3 points", [&] { connect(1, kDecision, 3, kApproved, 1, 3); }, {QString()}},
        {"the same named by a Spanish application", [&] {
             // The name is changed after connecting to show that the grader judges the connector
             // by its properties, not by its name.
             connect(1, kDecision, 3, kApproved, 1, 3).put(QStringLiteral("Name"), QStringLiteral("Conector recto de flecha 18"));
         }, {QString()}},
        {"untouched", [] {}, {kNotSolved}},
        {"a rectangle as the eighteenth object", [&] { shapes().call(QStringLiteral("AddShape"), 1, 10, 10, 40, 40); }, {notConnector}},
        {"a connector with a free end", [&] { connect(1, kDecision, 3, QString(), 0, 3); },
         {QStringLiteral("El conector que agregó no tiene ninguna conexión con los objetos especificados.")}},
        {"the right connector 2.25 points wide", [&] { connect(1, kDecision, 3, kApproved, 1, 2.25); },
         {QStringLiteral("Establecio un ancho para el conector de (2.25 Pts.) en lugar de 3 Pts.)")}},
        {"an elbow connector between the right shapes", [&] { connect(2, kDecision, 3, kApproved, 1, 3); }, {notStraightArrow}},
        {"a straight connector without an arrowhead", [&] { connect(1, kDecision, 3, kApproved, 1, 3, false); }, {notStraightArrow}},
        {"the end on another shape", [&] { connect(1, kDecision, 3, QStringLiteral("6 Flowchart: Terminator"), 1, 3); },
         {QStringLiteral("El extremo derecho del conector esta ligado a la forma (Fin) en lugar de la forma El diseño es aprobado.")}},
        {"both ends elsewhere and too thin", [&] {
             // Both wrong ends and the wrong width are reported in one message: the width first,
             // then the left end, then the right end.
             connect(1, QStringLiteral("3 Flowchart: Process"), 3, QStringLiteral("6 Flowchart: Terminator"), 1, 1);
         }, {QStringLiteral("Establecio un ancho para el conector de (1 Pts.) en lugar de 3 Pts.)El extremo izquierdo del conector esta "
                            "ligado a la forma (Elaborar el diseño) en lugar de la forma Le gusta el diseño al cliente?. El extremo derecho "
                            "del conector esta ligado a la forma (Fin) en lugar de la forma El diseño es aprobado.")}},
        {"the begin on a picture, which holds no text to quote", [&] {
             // Deleting one object before adding the picture and the connector keeps the total at
             // 18, as with the right answer. The grader then reaches the end-shape check instead
             // of reporting too many objects, as it does with the 19 objects of "two connectors
             // added".
             shape(QStringLiteral("7 Etiqueta")).call(QStringLiteral("Delete"));
             connect(1, insertPicture().get(QStringLiteral("Name")).string(), 3, kApproved, 1, 3);
         }, {QStringLiteral("El conector que agregó no une las formas solicitadas.")}},
        {"an object deleted", [&] { shape(QStringLiteral("7 Etiqueta")).call(QStringLiteral("Delete")); },
         {QStringLiteral("Se eliminarón algunos objetos de la hoja de cálculo, por lo tanto este ejercicio no se evalúa.")}},
        {"every object deleted", [&] { deleteAll(); },
         {QStringLiteral("Se eliminarón todos los objetos de la hoja de cálculo, por lo tanto este ejercicio no se evalúa.")}},
        {"two connectors added", [&] {
             connect(1, kDecision, 3, kApproved, 1, 3);
             connect(1, kDecision, 3, kApproved, 1, 3);
         }, {QStringLiteral("Existen más objetos de los esperados en la hoja de cálculo, por lo tanto este ejercicio no se evalúa.")}},
    });
}

TEST_F(ShapeItemsTest, Item75AsksForACircleBevelOnTop) {
    const QString topText = QStringLiteral(
        ") que aplicó a la parte superior de la imagen no corresponde con el solicitado denominado CÍRCULO.");
    // The top and bottom faces are reported separately, and when both are wrong the two messages
    // are joined in that order.
    check(75, {
        {"a circle bevel on top and none below", [&] { bevels(3, 1); }, {QString()}},
        {"no bevel on either face", [] {}, {kNotSolved}},
        {"an angle bevel on top", [&] { bevels(6, 1); }, {QStringLiteral("El tipo de efecto 3D (Ángulo") + topText}},
        // The cross bevel that the original message named is just another wrong bevel.
        {"a cross bevel on top", [&] { bevels(5, 1); }, {QStringLiteral("El tipo de efecto 3D (Cruz") + topText}},
        {"a circle on top and a bevel below", [&] { bevels(3, 2); },
         {QStringLiteral("Aplicó el efecto 3D (Bajorrelieve medio) a la parte inferior de la imagen y no debería tener ninguno.")}},
        {"the circle below instead of on top", [&] { bevels(1, 3); },
         {QStringLiteral("El tipo de efecto 3D (Sin efecto 3D") + topText +
          QStringLiteral(" Aplicó el efecto 3D (Círculo) a la parte inferior de la imagen y no debería tener ninguno.")}},
        {"the picture deleted", [&] { shape(1).call(QStringLiteral("Delete")); },
         {QStringLiteral("No existe ninguna imagen en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa.")}},
        {"a second picture", [&] { insertPicture(); },
         {QStringLiteral("Existen 2 imagenes en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa.")}},
    });
}

TEST_F(ShapeItemsTest, Item83BringsThePictureBackToItsOriginalSize) {
    const QString wrongSize = QStringLiteral("El tamaño de la imagen no coincide con su tamaño original.");
    // Height is written before Width; the case of 86.25 by 144.75 is accepted, while the same
    // width with a height of 145 is not.
    auto size = [&](double width, double height) {
        const Variant picture = shape(QStringLiteral("Picture 2"));
        picture.put(QStringLiteral("Height"), height);
        picture.put(QStringLiteral("Width"), width);
    };
    check(83, {
        {"scaled back to the original size", [&] {
             const Variant picture = shape(QStringLiteral("Picture 2"));
             picture.call(QStringLiteral("ScaleHeight"), 1, -1);
             picture.call(QStringLiteral("ScaleWidth"), 1, -1);
         }, {QString()}},
        {"the original size typed in", [&] { size(86.25, 144.75); }, {QString()}},
        {"exactly 145 points high", [&] { size(86.25, 145); }, {wrongSize}},
        {"only the height restored", [&] { shape(QStringLiteral("Picture 2")).call(QStringLiteral("ScaleHeight"), 1, -1); }, {wrongSize}},
        {"untouched", [] {}, {kNotSolved}},
        {"the picture renamed", [&] { shape(1).put(QStringLiteral("Name"), QStringLiteral("Torre")); },
         {QStringLiteral("La imagen original fué eliminada por lo tanto el ejeccicio no se puede evaluar.")}},
        {"the picture deleted and another inserted", [&] {
             shape(1).call(QStringLiteral("Delete"));
             insertPicture();
         }, {QStringLiteral("La imagen original fué eliminada por lo tanto el ejeccicio no se puede evaluar.")}},
        {"the picture deleted", [&] { shape(1).call(QStringLiteral("Delete")); },
         {QStringLiteral("No hay imagenes en la hoja de calculo, por lo que el ejercicio no se puede evaluar.")}},
        {"another picture inserted", [&] { insertPicture(); },
         {QStringLiteral("Hay (2) imágenes en la hoja de calculo, deberia existir solo una, por lo tanto, el ejercicio no se puede evaluar.")}},
    });
}

TEST_F(ShapeItemsTest, Item86GroupsTheTwoPictures) {
    // The members can be given as indexes or as names; both ways of grouping are accepted.
    auto group = [&](std::vector<Variant> members) {
        shapes().call(QStringLiteral("Range"), vb::Array(std::move(members))).call(QStringLiteral("Group"));
    };
    check(86, {
        {"the two pictures grouped", [&] { group({1, 2}); }, {QString()}},
        {"grouped by their names", [&] { group({QStringLiteral("Picture 1"), QStringLiteral("Picture 2")}); }, {QString()}},
        {"the pictures left apart", [] {}, {kNotSolved}},
        {"a third picture inserted and not grouped", [&] { insertPicture(); },
         {QStringLiteral("Existen (3) imagenes por lo tanto este inciso no se evalúa.")}},
        {"three pictures grouped", [&] {
             // The third picture must exist before the group is formed, so that index 3 in the
             // group refers to it.
             insertPicture();
             group({1, 2, 3});
         }, {QStringLiteral("El objeto agrupado contiene más de 2 imágenes (3).")}},
        {"one picture deleted", [&] { shape(1).call(QStringLiteral("Delete")); }, {QStringLiteral("No agrupó las imágenes.")}},
        {"both pictures deleted", [&] { deleteAll(); },
         {QStringLiteral("No existe ninguna imagen en el libro de trabajo actual. Se suspendió el análisis.")}},
    });
}

}  // namespace
