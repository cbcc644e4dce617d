// Items 6, 18, 19, 39 and 46: a picture sized, linked or inserted. Every
// read goes through the application; names and addresses are compared in
// capitals.
#include "spreadsheet/PictureItems.h"

#include "spreadsheet/DrawingReads.h"
#include "spreadsheet/SheetConstants.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

const QString kWebLinkAddress = "http://www.verandel.com.mx/";

const std::vector<MailLinkItem>& mailLinkItemData() {
    static const std::vector<MailLinkItem> data = {
        {.id = 18, .sheet = "Nómina", .address = "mailto:nomina@verandel.com.mx"},
        {.id = 39, .sheet = "Hoja1", .address = "mailto:ventas@verandel.com.mx"},
    };
    return data;
}

namespace {

const QString kPicture2 = "Picture 2";
const QString kPictureWord = "PICTURE";

// ---- Item 6: the picture at 3 cm by 3 cm --------------------------------------

// 3 cm is about 85 points; the band's ends are outside it.
bool aboutThreeCentimetres(double points) { return points > 82.5 && points < 86.5; }

// The picture's size in the starting workbook.
constexpr double kStartingWidth = 42;
constexpr double kStartingHeight = 61.5;

void pictureOfThreeCentimetres(SheetGrading& g) {
    shapeOf(g.activeSheet(), kPicture2).call("Select");
    const Variant selected = g.selection().get("ShapeRange");
    const double h = vb::toDouble(selected.get("Height"));
    const double w = vb::toDouble(selected.get("Width"));
    if (aboutThreeCentimetres(h) && aboutThreeCentimetres(w)) {
        g.pass(1);
        g.pass(2);
        return;
    }
    if (w == kStartingWidth && h == kStartingHeight) {
        g.notSolved(1);
        g.notSolved(2);
        return;
    }
    // Reading: both sub-items are graded together; every remark goes to the
    // first, and the second says why it did not count either.
    if (!aboutThreeCentimetres(h)) g.fail(1, "No estableció el alto de la imagen a 3 cm. ");
    if (!aboutThreeCentimetres(w)) g.append(1, "No estableció el ancho de la imagen a 3 cm. ");
    g.fail(2, "El alto y el ancho de la imagen se califican juntos y no miden ambos 3 cm. ");
}

// ---- Items 18 and 39: a mail link ------------------------------------------------

void mailLink(SheetGrading& g, const MailLinkItem& item) {
    g.selectSheet(item.sheet);
    if (!(shapeCount(g.activeSheet()) > 0))
        return g.fail(1, "No existe un gráfico en el libro por lo tanto esta pregunta no se evalúa");
    shapeOf(g.activeSheet(), kPicture2).call("Select");
    const Variant links = g.activeSheet().get("Hyperlinks");
    const int count = vb::toLong(links.get("Count"));
    if (count == 0) return g.notSolved();
    // Any link of the sheet counts, whatever it is attached to.
    for (int i = 1; i <= count; ++i) {
        const QString address = vb::toText(links.get("Item", i).get("Address"));
        if (vb::ucase(address) == vb::ucase(item.address)) return g.pass();
        g.fail(1, "El hipervínculo agregado (%1) no es el solicitado. ", vb::replace(address, "mailto:", QString()));
    }
}

// ---- Item 19: a picture in H2 -------------------------------------------------------

void failWrongPicture(SheetGrading& g) { g.fail(1, "La imagen insertada no es la solicitada. "); }
void failNotInH2(SheetGrading& g) { g.fail(1, "No colocó la imagen en la celda H2. "); }

void pictureInH2(SheetGrading& g) {
    g.selectSheet("AGENTES");
    if (!(shapeCount(g.activeSheet()) > 0)) return g.notSolved();
    const Variant shape = shapeOf(g.activeSheet(), 1);
    shape.call("Select");
    const QString n = vb::ucase(vb::toText(shape.get("Name")));
    const double t = vb::toDouble(g.selection().get("Top"));
    // The size is compared as the numbers' texts.
    const bool wrongSize = vb::toText(shape.get("Width")) != "86.25" || vb::toText(shape.get("Height")) != "142.5";
    const bool isPicture = n.startsWith(kPictureWord);
    const bool inRow2 = t >= 15 && t < 40;  // row 2 of a sheet with default row heights
    if (isPicture && inRow2) return wrongSize ? failWrongPicture(g) : g.pass();
    if (!n.contains(kPictureWord)) return failWrongPicture(g);
    if (t < 15 || t > 40) return failNotInH2(g);
    if (isPicture && wrongSize) return failWrongPicture(g);
    // Reading: what is left, a picture whose top edge is exactly 40 (below
    // row 2) or a name that holds the word only after its start (not an
    // inserted picture), gets a text so that it does not read right.
    if (isPicture) return failNotInH2(g);
    failWrongPicture(g);
}

// ---- Item 46: a web link on the picture ----------------------------------------------

int linkCount(const Variant& sheet) { return vb::toLong(sheet.get("Hyperlinks").get("Count")); }

// The picture alone on the sheet: its link is looked for among the sheet's.
void linkOnThePicture(SheetGrading& g, engine::IgnoredErrors& errors) {
    if (errors.when([&] { return !(linkCount(g.sheets(1)) > 0); })) return g.notSolved();
    bool found = false;
    const int links = errors.attempt([&] { return linkCount(g.sheets(1)); });
    for (int i = 1; i <= links; ++i) {
        QString name;
        const int e = g.errorOf([&] { name = vb::toText(shapeOf(g.activeSheet(), i).get("Hyperlink").get("Shape").get("Name")); });
        if (e == kRefused) {  // the object has no link
            found = false;
            break;
        }
        // Another error (an object past the last one) still counts as found.
        if (e != 0 || vb::ucase(name).contains(kPictureWord)) found = true;
    }
    errors.end();
    if (!found) return g.fail(1, "No agregó un hipervínculo a la imagen solicitada. ");
    const QString a = vb::toText(shapeOf(g.activeSheet(), 1).get("Hyperlink").get("Address"));
    if (vb::ucase(a) == vb::ucase(kWebLinkAddress)) return g.pass();
    // The address is quoted without its scheme and its last character (the
    // closing "/"). Reading: a link to a place in the workbook has no address
    // to quote.
    const QString b = vb::replace(a, "http://", QString());
    if (b.isEmpty()) return g.fail(1, "El hipervínculo agregado no es el solicitado");
    g.fail(1, "El hipervínculo agregado (%1) no es el solicitado", vb::left(b, vb::len(b) - 1));
}

void webLink(SheetGrading& g) {
    // Errors are ignored from here to the end of the look-up of the link; on
    // the paths that do not reach it they stay ignored to the end of the call.
    engine::IgnoredErrors errors = g.ignoreErrors();
    if (errors.when([&] { return shapeCount(g.sheets(1)) == 1; })) return linkOnThePicture(g, errors);
    const int k = errors.attempt([&] { return shapeCount(g.sheets(1)); });
    if (k == 0) return g.fail(1, "Eliminó la imagen del archivo.");
    if (k == 2) return g.fail(1, "Agregó otra imagen al archivo");
    g.fail(1, "Agregó %1 imágenes al archivo", k - 1);
}

}  // namespace

SheetBranches pictureItems() {
    SheetBranches branches;
    branches[6] = pictureOfThreeCentimetres;
    for (const MailLinkItem& item : mailLinkItemData()) branches[item.id] = [&item](SheetGrading& g) { mailLink(g, item); };
    branches[19] = pictureInH2;
    branches[46] = webLink;
    return branches;
}

}  // namespace spreadsheet
