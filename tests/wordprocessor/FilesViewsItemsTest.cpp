// Files, views and options (items 6, 19, 20, 22, 24, 27, 28, 29, 42, 44, 45) on
// their starting documents as AbreEscenario opens and prepares them: the
// right answer, the untouched document and the wrong answers with their
// stored texts.
#include "WordItemFixture.h"

#include "wordprocessor/grading/WordGrading.h"

namespace word_items_test {
namespace {

using wordprocessor::kNoValidDocument;
using wordprocessor::kUntouched;

// The same stored row is shared by every case whose single sub-item is judged as untouched.
const StoredRow kUntouchedRow = wrong(kUntouched);

// Personales sits under the machine's program folder, and Calendario.dot and Triptico.dot are
// taken from there for items 6 and 44.
QString personales(WordItemTest& t) { return t.machine->programFolder() + QStringLiteral("\\Personales\\"); }

// NewTemplate true makes Word create a template and false a document. An empty template path bases
// the new file on Normal, which is why the FromNormal cases expect Normal.dotm in the stored text.
void addFromTemplate(WordItemTest& t, const QString& templatePath, bool asTemplate) {
    t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Add"), arg(QStringLiteral("Template"), templatePath),
                                                   arg(QStringLiteral("NewTemplate"), asTemplate));
}

// Item 24's hands: print preview, shrinking one page, the zoom.
void printPreview(WordItemTest& t) { t.doc().call(QStringLiteral("PrintPreview")); }
// FitToPages is the document's "shrink one page" command, which is what sub-item 1 of item 24
// checks.
void shrinkOnePage(WordItemTest& t) { t.doc().call(QStringLiteral("FitToPages")); }
// The zoom is set on the active pane's view, and item 24's second sub-item reads it back: 75 gives
// the stored text "(75%)".
void zoom(WordItemTest& t, int percentage) {
    t.window().get(QStringLiteral("ActivePane")).get(QStringLiteral("View")).get(QStringLiteral("Zoom")).put(QStringLiteral("Percentage"), percentage);
}
// This is the text stored for sub-item 2 of item 24 when sub-item 1 is wrong; item 29 stores a
// different wording, so this constant does not serve it.
const QString kPreviousSubItemWrong = QStringLiteral("Al haber un error en el inciso anterior, este inciso no se evalúa.");

// This check follows cases where the grader is expected to delete the saved file and close the
// judged document, leaving no document open. Item 29 is the exception and keeps both.
void expectDeleted(WordItemTest& t, const QString& path) {
    EXPECT_FALSE(t.fileThere(path)) << path.toStdString();
    EXPECT_EQ(t.openDocuments(), 0) << "the judged document is closed";
}

// Cases are grouped by item, and each group's first case uses the shared right answer for that
// item.
const ItemCase kCases[] = {
    // ---- Item 6: a document based on the template Calendario --------------------------
    {"Item6_DocumentFromCalendario", 6, rightAnswer(6), 1, {right()}},
    {"Item6_OnlyTheStartingDocument", 6, {}, 0,
     {wrong(QStringLiteral("El documento activo corresponde a un documento basado en la plantilla Normal.dotm"))}},
    {"Item6_NoDocumentOpen", 6,
     [](WordItemTest& t) { t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Close")); }, 0, {kUntouchedRow}},
    {"Item6_TemplateFromCalendario", 6,
     [](WordItemTest& t) { addFromTemplate(t, personales(t) + QStringLiteral("Calendario.dot"), true); }, 0,
     {wrong(QStringLiteral("Creó una plantilla en lugar de crear un documento."))}},
    {"Item6_TemplateFromNormal", 6, [](WordItemTest& t) { addFromTemplate(t, QString(), true); }, 0,
     {wrong(QStringLiteral("El documento activo corresponde a un documento basado en la plantilla Normal.dotm"))}},
    {"Item6_DocumentFromAnotherTemplate", 6,
     [](WordItemTest& t) {
         // Saving the starting document as Agenda.dotx in Documents yields a template outside
         // Personales; a document based on it gets the "plantilla seleccionada" text.
         t.saveAs(t.documents() + QStringLiteral("\\Agenda.dotx"));
         addFromTemplate(t, t.documents() + QStringLiteral("\\Agenda.dotx"), false);
     },
     0, {wrong(QStringLiteral("La plantilla seleccionada (Agenda.dotx) no es la solicitada o no creó un Documento sino una Plantilla."))}},
    {"Item6_TemplateFromAnotherTemplate", 6,
     [](WordItemTest& t) {
         // The same template with NewTemplate true gets the same text as TemplateFromCalendario,
         // so being a template is reported ahead of which template was used.
         t.saveAs(t.documents() + QStringLiteral("\\Agenda.dotx"));
         addFromTemplate(t, t.documents() + QStringLiteral("\\Agenda.dotx"), true);
     },
     0, {wrong(QStringLiteral("Creó una plantilla en lugar de crear un documento."))}},

    // ---- Item 19: the reading layout ----------------------------------------------------
    {"Item19_ReadingLayout", 19, rightAnswer(19), 1, {right()}},
    {"Item19_Untouched", 19, {}, 0, {kUntouchedRow}},
    {"Item19_DraftView", 19, [](WordItemTest& t) { t.window().get(QStringLiteral("View")).put(QStringLiteral("Type"), 1); }, 0,
     {wrong(QStringLiteral("No dejó el archivo en la vista Diseño de Lectura"))}},

    // ---- Item 20: ARCHIVO CON CAMBIOS.DOCX in RESPALDOS with a password --------------------
    {"Item20_SavedWithPassword", 20, rightAnswer(20), 1, {right()},
     [](WordItemTest& t) { expectDeleted(t, t.documents() + QStringLiteral("\\RESPALDOS\\Archivo con cambios.docx")); }},
    {"Item20_NamesInAnyCase", 20,
     [](WordItemTest& t) {
         // Lower-case folder and file names still score 1, so the grader compares the path without
         // regard to case; the Password argument sets the opening password that Item20_NoPassword
         // finds missing.
         t.saveAs(t.documents() + QStringLiteral("\\respaldos\\archivo con cambios.docx"), arg(QStringLiteral("Password"), QStringLiteral("573")));
     },
     1, {right()}},
    {"Item20_NoPassword", 20,
     [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\RESPALDOS\\Archivo con cambios.docx")); }, 0,
     {wrong(QStringLiteral("No guardó el documento con una contraseña de apertura."))},
     [](WordItemTest& t) { expectDeleted(t, t.documents() + QStringLiteral("\\RESPALDOS\\Archivo con cambios.docx")); }},
    {"Item20_AnotherFolder", 20,
     [](WordItemTest& t) {
         // This is the right name and password but outside RESPALDOS. The folder in the stored
         // text appears as {docs}, the Documents folder the file went to, and the file is still
         // deleted afterwards.
         t.saveAs(t.documents() + QStringLiteral("\\Archivo con cambios.docx"), arg(QStringLiteral("Password"), QStringLiteral("573")));
     },
     0, {wrong(QStringLiteral("La ubicación en la cual guardó el archivo ({docs}) no es correcta."))},
     [](WordItemTest& t) { expectDeleted(t, t.documents() + QStringLiteral("\\Archivo con cambios.docx")); }},
    {"Item20_AnotherName", 20,
     [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\RESPALDOS\\Cambios.docx")); }, 0,
     {wrong(QStringLiteral("El nombre con el cual guardó el archivo (Cambios.docx) no es correcto."))}},
    {"Item20_Untouched", 20, {}, 0, {kUntouchedRow}, [](WordItemTest& t) { EXPECT_EQ(t.openDocuments(), 1); }},
    {"Item20_SavedAgainUnderItsOwnName", 20, [](WordItemTest& t) { t.doc().call(QStringLiteral("Save")); }, 0, {kUntouchedRow},
     [](WordItemTest& t) {
         // Saving under its own name counts as untouched, and an untouched document is neither
         // closed nor deleted from RutaDocumento.
         EXPECT_EQ(t.openDocuments(), 1) << "an untouched document is not closed";
         EXPECT_TRUE(t.fileThere(t.word().RutaDocumento));
     }},
    {"Item20_NewDocumentInFront", 20,
     [](WordItemTest& t) {
         // The starting document is replaced by a new blank one, which the grader does not accept.
         // The stored row is compared with kNoValidDocument after trimmed(), so the constant
         // carries blanks that the stored text lacks.
         t.doc().call(QStringLiteral("Close"));
         t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Add"));
     },
     0, {wrong(kNoValidDocument.trimmed())}},

    // ---- Item 22: the single-file web page PLANTILLA1.MHT ---------------------------------
    {"Item22_WebArchive", 22, rightAnswer(22), 1, {right()}, [](WordItemTest& t) { expectDeleted(t, t.documents() + QStringLiteral("\\Plantilla1.mht")); }},
    {"Item22_WebPageOfManyFiles", 22,
     [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\Plantilla1.htm"), arg(QStringLiteral("FileFormat"), 8)); }, 0,
     {wrong(QStringLiteral("Guardó el archivo como tipo (htm) el cual es distinto al solicitado."))},
     [](WordItemTest& t) { expectDeleted(t, t.documents() + QStringLiteral("\\Plantilla1.htm")); }},
    {"Item22_AnotherName", 22,
     [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\Boletin.mht"), arg(QStringLiteral("FileFormat"), 9)); }, 0,
     {wrong(QStringLiteral("El nombre del archivo (Boletin.mht) es incorrecto."))}},
    {"Item22_Untouched", 22, {}, 0, {kUntouchedRow}},

    // ---- Item 24: print preview of one page at 88 % ------------------------------------------
    {"Item24_ShrunkInPreviewAt88", 24, rightAnswer(24), 2, {right(1), right(2)},
     [](WordItemTest& t) { EXPECT_EQ(vb::toLong(t.window().get(QStringLiteral("View")).get(QStringLiteral("Type"))), 4); }},
    {"Item24_PreviewThroughTheBarShrunkAt88", 24,
     [](WordItemTest& t) {
         // The order here is shrink, then open the preview through the Print Preview command bar
         // instead of PrintPreview, then zoom. Both sub-items are still right, so either route
         // into the preview counts.
         shrinkOnePage(t);
         t.doc().call(QStringLiteral("CommandBars"), QStringLiteral("Print Preview")).put(QStringLiteral("Visible"), true);
         zoom(t, 88);
     },
     2, {right(1), right(2)}},
    {"Item24_Untouched", 24, {}, 0, {kUntouchedRow, wrong(2, kUntouched)}},
    {"Item24_ShrunkInPreviewAt75", 24,
     [](WordItemTest& t) {
         // In preview and shrunk, sub-item 1 is right; only the zoom of 75 fails sub-item 2,
         // giving 1.
         printPreview(t);
         shrinkOnePage(t);
         zoom(t, 75);
     },
     1, {right(1), wrong(2, QStringLiteral("El valor del Zoom (75%) no es el solicitado."))}},
    {"Item24_ShrunkButNotInPreview", 24,
     [](WordItemTest& t) {
         // Outside the preview, sub-item 1 fails and sub-item 2 is not judged even though the zoom
         // is the right 88.
         shrinkOnePage(t);
         zoom(t, 88);
     },
     0, {wrong(QStringLiteral("No dejó el documento en la vista preliminar.")), wrong(2, kPreviousSubItemWrong)}},
    {"Item24_PreviewNotShrunk", 24,
     [](WordItemTest& t) {
         // A preview at 88 without shrinking also fails sub-item 1, and the stored text names the
         // missing shrink.
         printPreview(t);
         zoom(t, 88);
     },
     0, {wrong(QStringLiteral("No redujo el documento para que ocupe sólo una página.")), wrong(2, kPreviousSubItemWrong)}},
    {"Item24_OnlyTheZoom", 24, [](WordItemTest& t) { zoom(t, 88); }, 0,
     {wrong(QStringLiteral("No redujo el documento para que ocupe sólo una página.")), wrong(2, kPreviousSubItemWrong)}},

    // ---- Item 27: CUIDADOS ANTES DE NACER.DOCX in MI EMBARAZO -----------------------------
    {"Item27_SavedInNewFolder", 27, rightAnswer(27), 1, {right()},
     [](WordItemTest& t) { expectDeleted(t, t.documents() + QStringLiteral("\\Mi embarazo\\Cuidados antes de nacer.docx")); }},
    {"Item27_RightNameInDocuments", 27,
     [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\Cuidados antes de nacer.docx")); }, 0,
     {wrong(QStringLiteral("La ubicación en la cual guardó el archivo ({docs}) no es correcta."))}},
    {"Item27_AnotherName", 27,
     [](WordItemTest& t) {
         // The folder is created first so that the file lands in MI EMBARAZO and only the name is
         // wrong.
         t.makeFolder(t.documents() + QStringLiteral("\\Mi embarazo"));
         t.saveAs(t.documents() + QStringLiteral("\\Mi embarazo\\Cuidados.docx"));
     },
     0, {wrong(QStringLiteral("El nombre con el cual guardó el archivo (Cuidados.docx) no es correcto."))}},
    {"Item27_Untouched", 27, {}, 0, {kUntouchedRow}},

    // ---- Item 28: marked as final --------------------------------------------------------
    {"Item28_MarkedFinal", 28, rightAnswer(28), 1, {right()}},
    {"Item28_FinalUnderAnotherName", 28,
     [](WordItemTest& t) {
         // Marking the document final after saving it under another name still scores 1, so item
         // 28 judges only the Final flag and not the file name.
         t.saveAs(t.documents() + QStringLiteral("\\Acta.docx"));
         t.doc().put(QStringLiteral("Final"), true);
     },
     1, {right()}},
    {"Item28_Untouched", 28, {}, 0, {kUntouchedRow}},
    {"Item28_UnmarkedUnderAnotherName", 28, [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\Acta.docx")); }, 0,
     {wrong(QStringLiteral("No marcó el documento como Final"))}},

    // ---- Item 29: the folder MIS FOTOS and the name TABLA DE PRECIOS.DOCX ------------------
    {"Item29_SavedInFolderUnderName", 29, rightAnswer(29), 2, {right(1), right(2)},
     [](WordItemTest& t) {
         // Unlike items 20, 22, 27 and 45, item 29's right answer leaves the file on disk and the
         // document open.
         EXPECT_TRUE(t.fileThere(t.documents() + QStringLiteral("\\Mis fotos\\Tabla de precios.docx"))) << "item 29 keeps the file";
         EXPECT_EQ(t.openDocuments(), 1);
     }},
    {"Item29_RightNameInAnotherFolder", 29,
     [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\Tabla de precios.docx")); }, 0,
     {wrong(1, QStringLiteral("La ubicación en la cual guardó el archivo ({docs}) no es correcta.")),
      wrong(2, QStringLiteral("Debido a un error en el inciso anterior, este inciso no se evalúa."))}},
    {"Item29_RightFolderAnotherName", 29,
     [](WordItemTest& t) {
         // The right folder with the wrong name makes sub-item 1 right and sub-item 2 wrong, so
         // this case scores 1.
         t.makeFolder(t.documents() + QStringLiteral("\\Mis fotos"));
         t.saveAs(t.documents() + QStringLiteral("\\Mis fotos\\Precios.docx"));
     },
     1, {right(1), wrong(2, QStringLiteral("El nombre con el cual guardó el archivo (Precios.docx) no es correcto."))}},
    {"Item29_Untouched", 29, {}, 0, {wrong(1, kUntouched), wrong(2, kUntouched)}},

    // ---- Item 42: the document map -------------------------------------------------------
    {"Item42_DocumentMapShown", 42, rightAnswer(42), 1, {right()},
     [](WordItemTest& t) { EXPECT_FALSE(vb::isTrue(t.window().get(QStringLiteral("DocumentMap")))) << "switched off again"; }},
    {"Item42_Untouched", 42, {}, 0, {kUntouchedRow}},

    // ---- Item 44: a template based on the template Triptico --------------------------------
    {"Item44_TemplateFromTriptico", 44, rightAnswer(44), 1, {right()}},
    {"Item44_DocumentFromTriptico", 44,
     [](WordItemTest& t) { addFromTemplate(t, personales(t) + QStringLiteral("Triptico.dot"), false); }, 0,
     {wrong(QStringLiteral("Generó un documento nuevo de tipo .DOCX y no de tipo Plantilla (.DOTX)"))}},
    {"Item44_TemplateFromNormal", 44, [](WordItemTest& t) { addFromTemplate(t, QString(), true); }, 0,
     {wrong(QStringLiteral("No creó un nuevo documento de plantilla basado en la Plantilla Triptico.dotx"))}},
    {"Item44_OnlyTheStartingDocument", 44, {}, 0, {wrong(QStringLiteral("El documento que abrió no es una Plantilla de documento."))}},
    {"Item44_NoDocumentOpen", 44,
     [](WordItemTest& t) { t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Close")); }, 0, {kUntouchedRow}},

    // ---- Item 45: the template CONTRATO.DOTX in Mis Documentos ----------------------------
    {"Item45_SavedAsTemplate", 45, rightAnswer(45), 1, {right()}, [](WordItemTest& t) { expectDeleted(t, t.documents() + QStringLiteral("\\Contrato.dotx")); }},
    {"Item45_TemplateUnderAnotherName", 45,
     [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\OTRO.DOTX"), arg(QStringLiteral("FileFormat"), 14)); }, 0,
     {wrong(QStringLiteral("El nombre con el cual guardó el archivo (OTRO.DOTX) no es correcto."))}},
    {"Item45_DocumentUnderTheName", 45, [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\CONTRATO.DOCX")); }, 0,
     {wrong(QStringLiteral("No guardó el archivo como PLANTILLA DE DOCUMENTO."))}},
    {"Item45_TemplateInAnotherFolder", 45,
     [](WordItemTest& t) {
         // The template goes to a Plantillas folder made under Documents, and the stored text
         // names that folder as {docs}\Plantillas.
         t.makeFolder(t.documents() + QStringLiteral("\\Plantillas"));
         t.saveAs(t.documents() + QStringLiteral("\\Plantillas\\Contrato.dotx"), arg(QStringLiteral("FileFormat"), 14));
     },
     0, {wrong(QStringLiteral("La ubicación en la cual guardó el archivo ({docs}\\Plantillas) no es correcta."))}},
    {"Item45_Untouched", 45, {}, 0, {kUntouchedRow}},
};

// The empty subclass names the parameterised suite, and run() from ItemCaseTest grades each case.
class FilesViewsItems : public ItemCaseTest {};

// One test body serves every case, since all the differences live in kCases.
TEST_P(FilesViewsItems, GradedOnTheStartingDocument) { run(); }

// Test names come from each case's name, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FilesViewsItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
