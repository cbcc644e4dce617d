// Items 6, 18, 19, 39 and 46: a picture sized, linked or inserted. Every
// read goes through the application; names and addresses are compared in
// capitals.
#include "spreadsheet/PictureItems.h"

#include "spreadsheet/DrawingReads.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

const QString kWebLinkAddress = QStringLiteral("http://www.verandel.com.mx/");

const std::vector<MailLinkItem>& mailLinkItemData() {
    static const std::vector<MailLinkItem> data = {
        {18, QStringLiteral("Nómina"), QStringLiteral("mailto:nomina@verandel.com.mx")},
        {39, QStringLiteral("Hoja1"), QStringLiteral("mailto:ventas@verandel.com.mx")},
    };
    return data;
}

namespace {

const QString kPicture2 = QStringLiteral("Picture 2");
const QString kPictureWord = QStringLiteral("PICTURE");

// ---- Item 6: the picture at 3 cm by 3 cm --------------------------------------

// 3 cm is about 85 points; the band's ends are outside it.
bool aboutThreeCentimetres(double points) { return points > 82.5 && points < 86.5; }

void pictureOfThreeCentimetres(SheetGrading& g) {
    shapeOf(g.activeSheet(), kPicture2).call(QStringLiteral("Select"));
    const Variant selected = g.selection().get(QStringLiteral("ShapeRange"));
    const double h = vb::toDouble(selected.get(QStringLiteral("Height")));
    const double w = vb::toDouble(selected.get(QStringLiteral("Width")));
    if (aboutThreeCentimetres(h) && aboutThreeCentimetres(w)) {
        g.pass(1);
        g.pass(2);
        return;
    }
    if (w == 42 && h == 61.5) {
        g.notSolved(1);
        g.notSolved(2);
        return;
    }
    // Both sub-items are graded together: every remark goes to the first,
    // and the second says why it did not count either.
    if (!aboutThreeCentimetres(h)) g.fail(1, QStringLiteral("No estableció el alto de la imagen a 3 cm. "));
    if (!aboutThreeCentimetres(w)) g.append(1, QStringLiteral("No estableció el ancho de la imagen a 3 cm. "));
    g.fail(2, QStringLiteral("El alto y el ancho de la imagen se califican juntos y no miden ambos 3 cm. "));
}

// ---- Items 18 and 39: a mail link ------------------------------------------------

void mailLink(SheetGrading& g, const MailLinkItem& item) {
    g.selectSheet(item.sheet);
    if (!(shapeCount(g.activeSheet()) > 0))
        return g.fail(1, QStringLiteral("No existe un gráfico en el libro por lo tanto esta pregunta no se evalúa"));
    shapeOf(g.activeSheet(), kPicture2).call(QStringLiteral("Select"));
    const Variant links = g.activeSheet().get(QStringLiteral("Hyperlinks"));
    const int count = vb::toLong(links.get(QStringLiteral("Count")));
    if (count == 0) return g.notSolved();
    // Any link of the sheet counts, whatever it is attached to.
    for (int i = 1; i <= count; ++i) {
        const QString address = vb::toText(links.get(QStringLiteral("Item"), i).get(QStringLiteral("Address")));
        if (vb::ucase(address) == vb::ucase(item.address)) return g.pass();
        g.fail(1, QStringLiteral("El hipervínculo agregado (") + vb::replace(address, QStringLiteral("mailto:"), QString()) +
                      QStringLiteral(") no es el solicitado. "));
    }
}

// ---- Item 19: a picture in H2 -------------------------------------------------------

const QString kWrongPicture = QStringLiteral("La imagen insertada no es la solicitada. ");
const QString kNotInH2 = QStringLiteral("No colocó la imagen en la celda H2. ");

void pictureInH2(SheetGrading& g) {
    g.selectSheet(QStringLiteral("AGENTES"));
    if (!(shapeCount(g.activeSheet()) > 0)) return g.notSolved();
    const Variant shape = shapeOf(g.activeSheet(), 1);
    shape.call(QStringLiteral("Select"));
    const QString n = vb::ucase(vb::toText(shape.get(QStringLiteral("Name"))));
    const double t = vb::toDouble(g.selection().get(QStringLiteral("Top")));
    // The size is compared as the numbers' texts.
    const bool wrongSize = vb::toText(shape.get(QStringLiteral("Width"))) != QStringLiteral("86.25") ||
                           vb::toText(shape.get(QStringLiteral("Height"))) != QStringLiteral("142.5");
    const bool isPicture = n.startsWith(kPictureWord);
    const bool inRow2 = t >= 15 && t < 40;  // row 2 of a sheet with default row heights
    if (isPicture && inRow2) return wrongSize ? g.fail(1, kWrongPicture) : g.pass();
    if (!n.contains(kPictureWord)) return g.fail(1, kWrongPicture);
    if (t < 15 || t > 40) return g.fail(1, kNotInH2);
    if (isPicture && wrongSize) return g.fail(1, kWrongPicture);
    // What is left: a picture whose top edge is exactly 40 (below row 2), or
    // a name that holds the word only after its start (not an inserted picture).
    g.fail(1, isPicture ? kNotInH2 : kWrongPicture);
}

// ---- Item 46: a web link on the picture ----------------------------------------------

int linkCount(const Variant& sheet) {
    return vb::toLong(sheet.get(QStringLiteral("Hyperlinks")).get(QStringLiteral("Count")));
}

// The picture alone on the sheet: its link is looked for among the sheet's.
void linkOnThePicture(SheetGrading& g, engine::IgnoredErrors& errors) {
    if (errors.when([&] { return !(linkCount(g.sheets(1)) > 0); })) return g.notSolved();
    bool found = false;
    const int links = errors.attempt([&] { return linkCount(g.sheets(1)); });
    for (int i = 1; i <= links; ++i) {
        QString name;
        const int e = g.errorOf([&] {
            name = vb::toText(
                shapeOf(g.activeSheet(), i).get(QStringLiteral("Hyperlink")).get(QStringLiteral("Shape")).get(QStringLiteral("Name")));
        });
        if (e == 1004) {  // the object carries no link
            found = false;
            break;
        }
        // Another error (an object past the last one) still counts as found.
        if (e != 0 || vb::ucase(name).contains(kPictureWord)) found = true;
    }
    errors.end();
    if (!found) return g.fail(1, QStringLiteral("No agregó un hipervínculo a la imagen solicitada. "));
    const QString a = vb::toText(shapeOf(g.activeSheet(), 1).get(QStringLiteral("Hyperlink")).get(QStringLiteral("Address")));
    if (vb::ucase(a) == vb::ucase(kWebLinkAddress)) return g.pass();
    // The address is quoted without its scheme and its last character (the
    // closing "/"); a link to a place in the workbook has no address to quote.
    const QString b = vb::replace(a, QStringLiteral("http://"), QString());
    if (b.isEmpty()) return g.fail(1, QStringLiteral("El hipervínculo agregado no es el solicitado"));
    g.fail(1, QStringLiteral("El hipervínculo agregado (") + vb::left(b, vb::len(b) - 1) + QStringLiteral(") no es el solicitado"));
}

void webLink(SheetGrading& g) {
    // Errors are ignored from here to the end of the look-up of the link; on
    // the paths that do not reach it they stay ignored to the end of the call.
    engine::IgnoredErrors errors = g.ignoreErrors();
    if (errors.when([&] { return shapeCount(g.sheets(1)) == 1; })) return linkOnThePicture(g, errors);
    const int k = errors.attempt([&] { return shapeCount(g.sheets(1)); });
    if (k == 0) return g.fail(1, QStringLiteral("Eliminó la imagen del archivo."));
    if (k == 2) return g.fail(1, QStringLiteral("Agregó otra imagen al archivo"));
    g.fail(1, QStringLiteral("Agregó ") + QString::number(k - 1) + QStringLiteral(" imágenes al archivo"));
}

}  // namespace

SheetBranches pictureItems() {
    SheetBranches branches;
    branches[6] = pictureOfThreeCentimetres;
    for (const MailLinkItem& item : mailLinkItemData())
        branches[item.id] = [&item](SheetGrading& g) { mailLink(g, item); };
    branches[19] = pictureInH2;
    branches[46] = webLink;
    return branches;
}

}  // namespace spreadsheet
