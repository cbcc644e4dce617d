// Items 6, 18, 19, 39 and 46: a picture sized, linked to an e-mail address or
// a web page, or inserted into H2; each graded from its own starting workbook.
#include "DrawingCases.h"

#include "spreadsheet/engine/ExcelItems.h"
#include "spreadsheet/PictureItems.h"

#include <QImageReader>

namespace {

using spreadsheet_test::ItemCase;
using vb::Variant;

// Adds helpers that size, link or insert pictures through DrawingCaseTest's shape(), shapes() and
// links(). They run inside a case's answer, after open(id).
class PictureItemsTest : public spreadsheet_test::DrawingCaseTest {
protected:
    // The aspect ratio is unlocked first, so setting Height does not also change Width. The
    // arguments come width first, but height is applied first.
    void resize(const Variant& width, const Variant& height) {
        const Variant picture = shape(QStringLiteral("Picture 2"));
        picture.put(QStringLiteral("LockAspectRatio"), 0);
        picture.put(QStringLiteral("Height"), height);
        picture.put(QStringLiteral("Width"), width);
    }
    // Passes anchor, address and sub-address to Hyperlinks.Add in that order. An empty address
    // with a sub-address links to a place in the workbook, as one item 46 case does.
    void linkTo(const Variant& anchor, const QString& address, const QString& subAddress = QString()) {
        links().call(QStringLiteral("Add"), anchor, address, subAddress);
    }
    // Places the file's top-left corner at the cell's Left and Top. false and true are LinkToFile
    // and SaveWithDocument, and -1 for width and height keeps the picture's own size.
    Variant insertAt(const QString& cell, const QString& file = engine::xl::kPictureOfItem19) {
        const Variant r = range(cell);
        return shapes().call(QStringLiteral("AddPicture"), file, false, true, r.get(QStringLiteral("Left")), r.get(QStringLiteral("Top")), -1, -1);
    }
};

// The text each item below stores when the answer leaves the workbook as it started.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");

// The first sub-item names each dimension that is off, joined by a space when both are. The second
// grades height and width together, so it fails whenever either one does. 85.05 points is about 3
// cm (28.35 pt per cm), and a height of 82.5 fails on its own.
TEST_F(PictureItemsTest, Item6SizesThePictureToThreeCentimetres) {
    const QString height = QStringLiteral("No estableció el alto de la imagen a 3 cm.");
    const QString width = QStringLiteral("No estableció el ancho de la imagen a 3 cm.");
    const QString together = QStringLiteral("El alto y el ancho de la imagen se califican juntos y no miden ambos 3 cm.");
    check(6, {
        {"3 cm by 3 cm, the ratio unlocked as the instruction says", [&] {
             const Variant picture = shape(QStringLiteral("Picture 2"));
             // Height is set while the ratio is still locked, so the width follows it. Width is
             // then written again after unlocking, ending at 85.05 by 85.05.
             picture.put(QStringLiteral("Height"), 85.05);
             picture.put(QStringLiteral("LockAspectRatio"), 0);
             picture.put(QStringLiteral("Width"), 85.05);
         }, {QString(), QString()}},
        {"left at its starting size", [] {}, {kNotSolved, kNotSolved}},
        {"100 high and 50 wide", [&] { resize(50, 100); }, {height + QStringLiteral(" ") + width, together}},
        {"the height set with the ratio locked: the width follows", [&] {
             // With the ratio locked, the width scales along with the height and misses 3 cm, so
             // only the width's message is stored.
             shape(QStringLiteral("Picture 2")).put(QStringLiteral("Height"), 85.05);
         }, {width, together}},
        {"a height of exactly 82.5 is outside the band", [&] { resize(85, 82.5); }, {height, together}},
        {"the picture deleted: no row", [&] { shape(QStringLiteral("Picture 2")).call(QStringLiteral("Delete")); }, {}, -2147024809},
    });
}

// The same table runs for every entry of mailLinkItemData. The run counter in check carries across
// calls, so each grading has its own identifier. Capitals in the address still read right.
TEST_F(PictureItemsTest, Items18And39LinkThePictureToTheirAddress) {
    for (const spreadsheet::MailLinkItem& item : spreadsheet::mailLinkItemData()) {
        SCOPED_TRACE(item.id);
        // mid(7) drops the seven characters of "mailto:", because the messages quote the address
        // without it.
        const QString mail = item.address.mid(7);  // without "mailto:"
        check(item.id, {
            {"the link on the picture", [&] { linkTo(shape(QStringLiteral("Picture 2")), item.address); }, {QString()}},
            {"the address typed in capitals", [&] { linkTo(shape(QStringLiteral("Picture 2")), item.address.toUpper()); }, {QString()}},
            {"left without a link", [] {}, {kNotSolved}},
            {"another address", [&] { linkTo(shape(QStringLiteral("Picture 2")), QStringLiteral("mailto:otro@verandel.com.mx")); },
             {QStringLiteral("El hipervínculo agregado (otro@verandel.com.mx) no es el solicitado.")}},
            {"two links, the second the expected one", [&] {
                 linkTo(range(QStringLiteral("A1")), QStringLiteral("mailto:otro@verandel.com.mx"));
                 // In both two-link cases the link on the picture is added last, and it decides
                 // the row.
                 linkTo(shape(QStringLiteral("Picture 2")), item.address);
             }, {QString()}},
            {"the expected link, then another one: the last visited speaks", [&] {
                 linkTo(range(QStringLiteral("A1")), QStringLiteral("http://www.verandel.com.mx/"));
                 linkTo(shape(QStringLiteral("Picture 2")), QStringLiteral("mailto:") + mail + QStringLiteral(".net"));
             }, {QStringLiteral("El hipervínculo agregado (") + mail + QStringLiteral(".net) no es el solicitado.")}},
            {"the picture deleted", [&] { shape(QStringLiteral("Picture 2")).call(QStringLiteral("Delete")); },
             {QStringLiteral("No existe un gráfico en el libro por lo tanto esta pregunta no se evalúa")}},
            {"the picture renamed: no row", [&] { shape(QStringLiteral("Picture 2")).put(QStringLiteral("Name"), QStringLiteral("Logo")); }, {}, -2147024809},
        });
    }
}

TEST_F(PictureItemsTest, Item19FindsItsPictureWhereTheInstructionNamesIt) {
    open(19);
    // The file the instruction names must exist once item 19 is open, and it must be 115 by 190
    // pixels.
    ASSERT_TRUE(machine->fileExists(engine::xl::kPictureOfItem19));
    QImageReader reader(machine->realPath(engine::xl::kPictureOfItem19));
    EXPECT_EQ(reader.size(), QSize(115, 190));
    // The folders emptied at every item are elsewhere.
    EXPECT_FALSE(engine::xl::kPictureOfItem19.startsWith(state.RutaMisDocumentos, Qt::CaseInsensitive));
}

// Only the named file, at its own size and with its top-left at H2, reads right. A changed width,
// a drawn shape, or a name holding "picture" only after its start is the wrong picture. A top of
// 40 or a row-5 cell is not in H2.
TEST_F(PictureItemsTest, Item19InsertsThePictureIntoH2) {
    const QString wrongPicture = QStringLiteral("La imagen insertada no es la solicitada.");
    const QString notInH2 = QStringLiteral("No colocó la imagen en la celda H2.");
    check(19, {
        {"the picture at H2 at its own size", [&] { insertAt(QStringLiteral("H2")); }, {QString()}},
        {"no picture inserted", [] {}, {kNotSolved}},
        {"the picture at H2 but of another size", [&] { insertAt(QStringLiteral("H2")).put(QStringLiteral("Width"), 60); }, {wrongPicture}},
        {"the picture in row 5", [&] { insertAt(QStringLiteral("H5")); }, {notInH2}},
        {"the picture just below row 2 (top 40)", [&] { insertAt(QStringLiteral("H2")).put(QStringLiteral("Top"), 40); }, {notInH2}},
        {"a drawn rectangle at H2", [&] {
             const Variant r = range(QStringLiteral("H2"));
             // Shape type 1 is a rectangle of 86.25 by 142.5 points, which is the picture's 115 by
             // 190 pixels times 0.75. Only its kind tells it apart from the picture.
             shapes().call(QStringLiteral("AddShape"), 1, r.get(QStringLiteral("Left")), r.get(QStringLiteral("Top")), 86.25, 142.5);
         }, {wrongPicture}},
        {"a picture named in another language", [&] { insertAt(QStringLiteral("H2")).put(QStringLiteral("Name"), QStringLiteral("Imagen 1")); },
         {wrongPicture}},
        {"a name holding the word after its start", [&] { insertAt(QStringLiteral("H2")).put(QStringLiteral("Name"), QStringLiteral("Mi picture")); },
         {wrongPicture}},
    });
}

TEST_F(PictureItemsTest, Item46LinksThePictureToTheWebPage) {
    const QString address = spreadsheet::kWebLinkAddress;
    check(46, {
        {"the link on the picture", [&] { linkTo(shape(1), address); }, {QString()}},
        {"a link on a cell first, then the one on the picture", [&] {
             linkTo(range(QStringLiteral("A1")), address);
             linkTo(shape(1), address);
         }, {QString()}},
        {"left without a link", [] {}, {kNotSolved}},
        {"a link on a cell only", [&] { linkTo(range(QStringLiteral("A1")), address); },
         {QStringLiteral("No agregó un hipervínculo a la imagen solicitada.")}},
        {"another web site", [&] { linkTo(shape(1), QStringLiteral("http://www.otro.com.mx/")); },
         {QStringLiteral("El hipervínculo agregado (www.otro.com.mx) no es el solicitado")}},
        {"a place in the workbook", [&] { linkTo(shape(1), QString(), QStringLiteral("Hoja1!A1")); },
         {QStringLiteral("El hipervínculo agregado no es el solicitado")}},
        {"the picture deleted", [&] { shape(1).call(QStringLiteral("Delete")); }, {QStringLiteral("Eliminó la imagen del archivo.")}},
        {"one more picture", [&] { insertAt(QStringLiteral("F2"), candidatePicture()); },
         {QStringLiteral("Agregó otra imagen al archivo")}},
        {"three more pictures", [&] {
             // Three pictures, in F2, F12 and F22, give the count 3 in the message.
             for (const char* cell : {"F2", "F12", "F22"})
                 insertAt(QString::fromLatin1(cell), candidatePicture());
         }, {QStringLiteral("Agregó 3 imágenes al archivo")}},
    });
}

}  // namespace
