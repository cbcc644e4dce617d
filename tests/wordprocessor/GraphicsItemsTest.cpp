// Items 11, 57 and 62 (floating pictures: alignment, absolute position,
// brightness and contrast) on their starting documents as AbreEscenario
// opens them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

// Writes values of the document's first picture, or of one of its parts.
std::function<void(WordItemTest&)> setPicture(std::vector<std::tuple<QString, QString, Variant>> values) {
    return [values](WordItemTest& t) {
        const Variant picture = t.doc().call(QStringLiteral("Shapes"), 1);
        for (const auto& [part, member, value] : values) (part.isEmpty() ? picture : picture.get(part)).put(member, value);
    };
}
std::function<void(WordItemTest&)> deletePicture() {
    return [](WordItemTest& t) { t.doc().call(QStringLiteral("Shapes"), 1).call(QStringLiteral("Delete")); };
}
std::function<void(WordItemTest&)> addPicture(const QString& file) {
    return [file](WordItemTest& t) { t.doc().call(QStringLiteral("Shapes")).call(QStringLiteral("AddPicture"), file); };
}
std::function<void(WordItemTest&)> both(std::function<void(WordItemTest&)> a, std::function<void(WordItemTest&)> b) {
    return [a, b](WordItemTest& t) {
        a(t);
        b(t);
    };
}

const QString kPosition = QStringLiteral("");
const QString kPicture = QStringLiteral("PictureFormat");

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
};

class GraphicsItems : public ItemCaseTest {};

TEST_P(GraphicsItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, GraphicsItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
