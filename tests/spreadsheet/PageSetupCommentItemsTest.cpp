// Items 2, 11, 5 and 32 (page setup and comments), each graded from its own
// starting workbook as the engine opens and prepares it.
#include "ItemCases.h"

namespace {

using spreadsheet_test::ItemCase;
using vb::Variant;

// Adds helpers for the active sheet's page setup and for cell comments to ItemCaseTest. Each
// helper acts on the application that open(id) started, so it can only run inside a case's answer
// or after open.
class PageSetupCommentItemsTest : public spreadsheet_test::ItemCaseTest {
protected:
    Variant pageSetup() const { return sheet().get(QStringLiteral("PageSetup")); }
    Variant cell(const QString& a) const { return range(a); }
    // A comment as the application writes it: its author's name, ":" and a
    // line feed before the text.
    void addComment(const QString& address, const QString& text) const {
        // UserName is read each time a comment is added, so the prefix is whatever name the
        // application holds at that moment, followed by ":" and a line feed, as the application
        // itself writes it.
        const QString author = vb::toText(app().get(QStringLiteral("UserName")));
        range(address).call(QStringLiteral("AddComment"), author + QStringLiteral(":\n") + text);
    }
    // Reads the cell's Comment and calls Delete on it. The cases below use it on H5, H4 and B5,
    // whose comments in item 32's starting workbook are named by the expected texts.
    void deleteComment(const QString& address) const { range(address).get(QStringLiteral("Comment")).call(QStringLiteral("Delete")); }
    // A value of 1 is what item 32's grader takes as all comments shown. That test's setup puts -1
    // (indicators only) before each answer, and the case that skips this call gets the "No mostró"
    // text.
    void showAllComments() const { app().put(QStringLiteral("DisplayCommentIndicator"), 1); }
};

// Each answer writes one PrintArea string, and a wrong one is quoted back. For example, A1:E22
// stores the text with "(A1:E22)". The dollar-sign form of A2:E22 also reads right, while a second
// area after a comma does not.
TEST_F(PageSetupCommentItemsTest, Item2PrintArea) {
    // Returns a factory: area("A2:E22") builds the answer closure, which captures the literal's
    // pointer. The literal has static storage, so the pointer stays valid until check runs the
    // closure.
    auto area = [this](const char* a) { return [this, a] { pageSetup().put(QStringLiteral("PrintArea"), QString::fromLatin1(a)); }; };
    check(2, {
                 {"A2:E22, as the instruction asks", area("A2:E22"), {QString()}},
                 {"written with the dollar signs", area("$A$2:$E$22"), {QString()}},
                 {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                 {"from A1", area("A1:E22"), {QStringLiteral("El área de impresión (A1:E22) no es la solicitada.")}},
                 {"two areas", area("A2:E22,G2:G5"),
                  {QStringLiteral("El área de impresión (A2:E22,G2:G5) no es la solicitada.")}},
             });
}

TEST_F(PageSetupCommentItemsTest, Item11SheetNameInTheLeftHeader) {
    // Each pair names a PageSetup property and the header code written into it, applied in the
    // listed order. &A is the header code for the sheet's name and &F for the file's name.
    auto header = [this](std::vector<std::pair<const char*, const char*>> sections) {
        return [this, sections] {
            for (const auto& [section, text] : sections) pageSetup().put(QString::fromLatin1(section), QString::fromLatin1(text));
        };
    };
    // One message serves every wrong case. Neither &A in the centre section nor &A with text
    // around it in the left section passes.
    const QString wrong = QStringLiteral("La sección izquierda del encabezado en ambas hojas no contiene el nombre de la hoja.");
    check(11, {
                  {"the sheet's name in the left section", header({{"LeftHeader", "&A"}}), {QString()}},
                  {"and the file's name on the right", header({{"LeftHeader", "&A"}, {"RightHeader", "&F"}}), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"in the centre section only", header({{"CenterHeader", "&A"}}), {wrong}},
                  {"with other text in the left section", header({{"LeftHeader", "Hoja &A"}}), {wrong}},
              });
}

// Renaming the first sheet away from the name the test's title gives makes the grader stop. The
// score is 0, no row is stored, and the log holds error number 9 between its "; " separators.
TEST_F(PageSetupCommentItemsTest, Item11WithoutTheSheetEmpleadosIsNotGraded) {
    open(11);
    sheets(1).put(QStringLiteral("Name"), QStringLiteral("Personal"));
    EXPECT_EQ(grade(), std::int16_t(0));
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(log().contains(QStringLiteral("; 9; "))) << log().toStdString();
}

// Lowercase "actualizar" after the author and capitalised text alone both read right. A comment
// only in E7 counts as no answer. A wrong text is quoted back without the author's prefix, for
// example "(Revisar precio)" or "(Precio)".
TEST_F(PageSetupCommentItemsTest, Item5CommentInE6) {
    check(5, {
                 {"the text asked for, after the author", [this] { addComment(QStringLiteral("E6"), QStringLiteral("actualizar el precio de lista")); },
                  {QString()}},
                 {"the text alone", [this] { range(QStringLiteral("E6")).call(QStringLiteral("AddComment"), QStringLiteral("Actualizar el precio de lista")); },
                  {QString()}},
                 {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                 {"in another cell", [this] { addComment(QStringLiteral("E7"), QStringLiteral("Actualizar el precio de lista")); },
                  {QStringLiteral("Reactivo NO resuelto")}},
                 {"another text", [this] { addComment(QStringLiteral("E6"), QStringLiteral("Revisar precio")); },
                  {QStringLiteral("El comentario agregado (Revisar precio) es diferente al solicitado.")}},
                 {"another short text without an author",
                  [this] { range(QStringLiteral("E6")).call(QStringLiteral("AddComment"), QStringLiteral("Precio")); },
                  {QStringLiteral("El comentario agregado (Precio) es diferente al solicitado.")}},
             });
}

// Even after every comment was shown, grading item 5 leaves DisplayCommentIndicator at -1, the
// indicators-only display.
TEST_F(PageSetupCommentItemsTest, Item5ShowsOnlyTheIndicatorsAfterGrading) {
    open(5);
    showAllComments();
    grade();
    EXPECT_TRUE(vb::equals(app().get(QStringLiteral("DisplayCommentIndicator")), -1));
}

TEST_F(PageSetupCommentItemsTest, Item32CommentsOfTheFirstSheet) {
    // The full answer has three steps: B6 commented, H5's comment deleted and all comments shown.
    // Each wrong case below either redoes this and then changes one thing, or leaves out one of
    // the three steps.
    auto right = [this] {
        addComment(QStringLiteral("B6"), QStringLiteral("Revisar"));
        deleteComment(QStringLiteral("H5"));
        showAllComments();
    };
    check(32,
          {
              {"B6 added, H5 deleted, all shown", right, {QString()}},
              {"text added before H4's comment",
               [&] {
                   right();
                   // Text with Start 1 and Overwrite false puts "Nota: " in front of H4's existing
                   // text, and this still reads right. Replacing the whole text, as in the
                   // "rewritten" case, does not.
                   range(QStringLiteral("H4")).get(QStringLiteral("Comment")).call(QStringLiteral("Text"), QStringLiteral("Nota: "), 1, false);
               },
               {QString()}},
              {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
              {"untouched but two comments more elsewhere",
               [this] {
                   // Two comments elsewhere and none in B6 give the count 2 in the stored message.
                   addComment(QStringLiteral("A1"), QStringLiteral("Uno"));
                   addComment(QStringLiteral("C9"), QStringLiteral("Dos"));
               },
               {QStringLiteral("Agregó 2 comentarios a la hoja de calculo, pero no en la celda B6.")}},
              {"right, with one comment more in A1",
               [&] {
                   right();
                   // One extra comment on top of a right answer gives the count 1 in the message.
                   addComment(QStringLiteral("A1"), QStringLiteral("Otro"));
               },
               {QStringLiteral("Agregó 1 comentarios a la hoja de calculo, además de la celda B6.")}},
              {"H4's comment rewritten",
               [&] {
                   right();
                   range(QStringLiteral("H4")).get(QStringLiteral("Comment")).call(QStringLiteral("Text"), QStringLiteral("Cambiado"));
               },
               {QStringLiteral("Modificó el comentario de la celda H4.")}},
              {"H4's comment deleted",
               [&] {
                   right();
                   deleteComment(QStringLiteral("H4"));
               },
               {QStringLiteral("Eliminó el comentario de la celda H4.")}},
              {"B5's comment deleted",
               [&] {
                   right();
                   deleteComment(QStringLiteral("B5"));
               },
               {QStringLiteral("Eliminó el comentario de la celda B5.")}},
              {"H5's comment kept",
               [this] {
                   // Leaves out deleting H5's comment; B6 and the display are as in the right
                   // answer.
                   addComment(QStringLiteral("B6"), QStringLiteral("Revisar"));
                   showAllComments();
               },
               {QStringLiteral("No eliminó el comentario de la celda H5.")}},
              {"no comment in B6",
               [this] {
                   // Leaves out the B6 comment, so this message is stored instead.
                   deleteComment(QStringLiteral("H5"));
                   showAllComments();
               },
               {QStringLiteral("No agregó un comentario de la celda B6.")}},
              // Everything done but the comments left hidden: a text, so
              // that the row does not read right.
              {"comments not shown",
               [this] {
                   addComment(QStringLiteral("B6"), QStringLiteral("Revisar"));
                   deleteComment(QStringLiteral("H5"));
               },
               {QStringLiteral("No mostró todos los comentarios de la hoja de calculo.")}},
          },
          // The application's default: comment indicators only.
          [this] { app().put(QStringLiteral("DisplayCommentIndicator"), -1); });
}

// A chart sheet added before the first sheet makes item 32's grader end through its handler. The
// score is 0, no row is stored, and the log line carries CalificaReactivo, 64 and 0.
TEST_F(PageSetupCommentItemsTest, Item32OnAChartSheetIsNotGraded) {
    open(32);
    app().get(QStringLiteral("Charts")).call(QStringLiteral("Add"), automation::arg(QStringLiteral("Before"), sheets(1)));
    EXPECT_EQ(grade(), std::int16_t(0));
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(log().contains(QStringLiteral("CalificaReactivo; 64; 0"))) << log().toStdString();
}

}  // namespace
