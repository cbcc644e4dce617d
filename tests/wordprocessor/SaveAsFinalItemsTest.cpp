// The save-as and final twins, items 119 and 131, on the starting documents
// their Recurso names, as AbreEscenario opens, prepares and converts them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// The row stored for a document left as it was opened; both Untouched cases expect it.
const StoredRow kUntouchedRow = wrong(kUntouched);


// The same fields as the other item tables: name, item, answer, score, rows and an optional
// after-check.
const ItemCase kCases[] = {
    {"Item119_WebPageInFolder", 119, rightAnswer(119), 1, {right()},
     [](WordItemTest& t) {
         // After the right answer the saved page is no longer in the folder.
         EXPECT_FALSE(t.fileThere(t.documents() + QStringLiteral("\\Cuentos tradicionales\\Rumpelstiltskin.htm")));
         // No document is left open either.
         EXPECT_EQ(t.openDocuments(), 0);
     }},
    {"Item119_NamesInAnyCase", 119,
     [](WordItemTest& t) {
         // The folder and file names differ from the expected ones only in case, yet the answer
         // passes.
         t.saveAs(t.documents() + QStringLiteral("\\cuentos tradicionales\\rumpelstiltskin.htm"), arg(QStringLiteral("FileFormat"), 8));
     },
     1, {right()}},
    {"Item119_InMisDocumentos", 119,
     [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\Rumpelstiltskin.htm"), arg(QStringLiteral("FileFormat"), 8)); }, 0,
     {wrong(QStringLiteral("Guardó el archivo (Rumpelstiltskin.htm) en la carpeta Mis Documentos, en lugar de la carpeta "
                           "Cuentos tradicionales."))},
     [](WordItemTest& t) { EXPECT_FALSE(t.fileThere(t.documents() + QStringLiteral("\\Rumpelstiltskin.htm"))); }},
    {"Item119_WebArchive", 119,
     [](WordItemTest& t) {
         // Format 9 with a .mht name; the stored message quotes the extension, mht, as the wrong
         // type.
         t.saveAs(t.documents() + QStringLiteral("\\Cuentos tradicionales\\Rumpelstiltskin.mht"), arg(QStringLiteral("FileFormat"), 9));
     },
     0, {wrong(QStringLiteral("Guardó el archivo como tipo (mht) el cual es distinto al solicitado."))}},
    {"Item119_AnotherName", 119,
     [](WordItemTest& t) {
         // The right folder and format but another name; the message quotes the saved file name.
         t.saveAs(t.documents() + QStringLiteral("\\Cuentos tradicionales\\Duende.htm"), arg(QStringLiteral("FileFormat"), 8));
     },
     0, {wrong(QStringLiteral("El nombre del archivo (Duende.htm) es incorrecto."))}},
    {"Item119_NeverSaved", 119,
     [](WordItemTest& t) {
         // Closing the starting document and adding a new, unsaved one leaves no saved page. The
         // stored message then quotes the type as to1.
         t.doc().call(QStringLiteral("Close"));
         t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Add"));
     },
     0, {wrong(QStringLiteral("Guardó el archivo como tipo (to1) el cual es distinto al solicitado."))}},
    {"Item119_Untouched", 119, {}, 0, {kUntouchedRow},
     [](WordItemTest& t) { EXPECT_EQ(t.openDocuments(), 1) << "an untouched document is neither closed nor deleted"; }},
    {"Item131_MarkedFinal", 131, rightAnswer(131), 1, {right()}},
    {"Item131_Untouched", 131, {}, 0, {kUntouchedRow}},
    {"Item131_UnmarkedUnderAnotherName", 131, [](WordItemTest& t) { t.saveAs(t.documents() + QStringLiteral("\\Generos.docx")); }, 0,
     {wrong(QStringLiteral("No marcó el documento como Final"))}},
};

// Adds nothing to ItemCaseTest; run() does the work.
class SaveAsFinalItems : public ItemCaseTest {};

// Each case is graded through run() on its own starting document.
TEST_P(SaveAsFinalItems, GradedOnTheStartingDocument) { run(); }

// Each case name becomes its instance name, so the names must stay unique.
INSTANTIATE_TEST_SUITE_P(Cases, SaveAsFinalItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
