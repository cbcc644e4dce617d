// Items 21, 38, 40, 41, 36, 42 and 44 (sheets, tabs and columns), each graded
// from its own starting workbook as the engine opens and prepares it.
#include "ItemCases.h"

namespace {

using spreadsheet_test::ItemCase;
using vb::Variant;

class SheetTabColumnItemsTest : public spreadsheet_test::ItemCaseTest {
protected:
    // Each helper returns an action instead of acting, so check can run it later on a freshly
    // opened workbook. The lambdas keep the name pointer itself, so the argument must outlive the
    // action, which string literals do.
    auto rename(int sheet, const char* name) {
        return [this, sheet, name] { sheets(sheet).put(QStringLiteral("Name"), QString::fromUtf8(name)); };
    }
    // The item 38 cases below treat ColorIndex 23 as blue and 3 as red. Item 41's preparation
    // leaves 51 and 35 on the two tabs, and the untouched case must not accept those.
    auto tab(int sheet, int colour) {
        return [this, sheet, colour] { sheets(sheet).get(QStringLiteral("Tab")).put(QStringLiteral("ColorIndex"), colour); };
    }
    // Color packs a colour as red + green·256 + blue·65536. So 255 is red 255 alone, and 12611584
    // = 192·65536 + 112·256 is blue 192, green 112, red 0.
    auto tabColour(int sheet, long colour) {
        return [this, sheet, colour] { sheets(sheet).get(QStringLiteral("Tab")).put(QStringLiteral("Color"), double(colour)); };
    }
    // Always acts on the first sheet. columns is a range such as "D:F", and passing false shows
    // those columns again.
    auto hide(const char* columns, bool hidden = true) {
        return [this, columns, hidden] {
            sheets(1).get(QStringLiteral("Columns"), QString::fromLatin1(columns)).put(QStringLiteral("Hidden"), hidden);
        };
    }
    // Runs a and then b on the same workbook, so two partial changes are graded as one attempt.
    // Both functions are copied into the action, so it can run after the call returns.
    static std::function<void()> both(std::function<void()> a, std::function<void()> b) {
        return [a, b] {
            a();
            b();
        };
    }
};

TEST_F(SheetTabColumnItemsTest, Item21SheetDeleted) {
    // DisplayAlerts is set to false first so that Delete does not stop on the application's
    // confirmation prompt.
    auto remove = [this](const char* name) {
        return [this, name] {
            app().put(QStringLiteral("DisplayAlerts"), false);
            sheets(QString::fromUtf8(name)).call(QStringLiteral("Delete"));
        };
    };
    // An empty expected text marks a case graded right. Deleting the wrong sheet gets a text
    // naming Resumen, the sheet that had to go, and adding a sheet gets the text refusing to
    // evaluate the file.
    check(21, {
                  {"Resumen deleted", remove("Resumen"), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"the other sheet deleted", remove("Estadisticas de vehículos"), {QStringLiteral("No eliminó la hoja Resumen.")}},
                  {"a third sheet added",
                   [this] { app().get(QStringLiteral("Sheets")).call(QStringLiteral("Add")); },
                   {QStringLiteral("Realizó cambios en el archivo que no permiten evaluar este ejercicio.")}},
              });
}

TEST_F(SheetTabColumnItemsTest, Item38TabBlue) {
    check(38, {
                  {"blue", tab(1, 23), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"red", tab(1, 3), {QStringLiteral("El color de la etiqueta de la hoja Ventas no es azul.")}},
                  // A colour given through Color reads as the palette's nearest.
                  {"the theme's blue through Color", tabColour(1, 12611584), {QString()}},
                  {"the theme's red through Color", tabColour(1, 192), {QStringLiteral("El color de la etiqueta de la hoja Ventas no es azul.")}},
              });
}

TEST_F(SheetTabColumnItemsTest, Item40SheetsRenamed) {
    // Names are compared without regard to case. Faults come out in sheet order: the first sheet
    // (Baile at the start) is reported before the second (Respaldo).
    check(40, {
                  {"both renamed", both(rename(1, "CURSOS"), rename(2, "CALIFICACIONES")), {QString()}},
                  {"in lower case", both(rename(1, "cursos"), rename(2, "calificaciones")), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"only the first", rename(1, "CURSOS"), {QStringLiteral("No cambió el nombre de la hoja Respaldo.")}},
                  {"only the second", rename(2, "Calificaciones"), {QStringLiteral("No cambió el nombre de la hoja Baile.")}},
                  {"the first kept, the second given another name", rename(2, "Notas"),
                   {QStringLiteral("No cambió el nombre de la hoja Baile. El nombre (Notas) no es correcto.")}},
                  {"both given other names", both(rename(1, "Clases"), rename(2, "Notas")),
                   {QStringLiteral("El nombre (Clases) no es correcto. El nombre (Notas) no es correcto.")}},
              });
}

// Once the second sheet is deleted neither item is graded: grade() gives 0 and no result row is
// written.
TEST_F(SheetTabColumnItemsTest, Item40And41WithOneSheetAreNotGraded) {
    for (int id : {40, 41}) {
        SCOPED_TRACE(id);
        // The item number goes into the exam id; for example, 40 gives A1B2-C3D4-0040-E5F6.
        state.IdExamen = QStringLiteral("A1B2-C3D4-00%1-E5F6").arg(id);
        open(id);
        app().put(QStringLiteral("DisplayAlerts"), false);
        sheets(2).call(QStringLiteral("Delete"));
        EXPECT_EQ(grade(), std::int16_t(0));
        EXPECT_TRUE(rows().empty());
    }
    // Both passes write to the same log, which must hold at least one entry with 9 between its
    // separators.
    EXPECT_TRUE(log().contains(QStringLiteral("; 9; "))) << log().toStdString();
}

TEST_F(SheetTabColumnItemsTest, Item41TabsRed) {
    // A tab still at its prepared colour reads as not changed, and one changed to any other colour
    // reads as not red. Renaming a sheet does not change the names used in the texts: Baile is
    // still reported after it became Danza.
    check(41, {
                  {"both red", both(tab(1, 3), tab(2, 3)), {QString()}},
                  {"both red through Color", both(tabColour(1, 255), tabColour(2, 255)), {QString()}},
                  {"untouched: the preparation's colours", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"only the first red", tab(1, 3), {QStringLiteral("No cambió el color de la etiqueta de la hoja Respaldo.")}},
                  {"the first green, the second red", both(tab(1, 10), tab(2, 3)),
                   {QStringLiteral("El color de la etiqueta de la hoja Baile no es rojo.")}},
                  {"neither red", both(tab(1, 10), tab(2, 5)),
                   {QStringLiteral("El color de la etiqueta de la hoja Baile no es rojo. El color de la etiqueta de la hoja Respaldo no es rojo.")}},
                  {"sheets renamed, colours kept", rename(1, "Danza"),
                   {QStringLiteral("No cambió el color de la etiqueta de la hoja Baile. No cambió el color de la etiqueta de la hoja Respaldo.")}},
              });
}

TEST_F(SheetTabColumnItemsTest, Items36And42ColumnsHidden) {
    for (int id : {36, 42}) {
        SCOPED_TRACE(id);
        // Both items run the same cases. Hiding A as well as D to F still counts as right, but any
        // other extra column (C, B, G, K, AB) is named in the text, and each column of D to F left
        // shown is named too.
        check(id, {
                      {"D to F hidden", hide("D:F"), {QString()}},
                      {"A as well", both(hide("A:A"), hide("D:F")), {QString()}},
                      {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                      {"C to F", hide("C:F"), {QStringLiteral("Ocultó la columna C, en lugar de ocultar las columnas D,E y F")}},
                      {"B and D to F", both(hide("B:B"), hide("D:F")),
                       {QStringLiteral("Ocultó la columna B, en lugar de ocultar las columnas D,E y F")}},
                      {"D and E only", hide("D:E"), {QStringLiteral("No ocultó la columna F")}},
                      {"D and F only", both(hide("D:D"), hide("F:F")), {QStringLiteral("No ocultó la columna E")}},
                      {"E and F only", hide("E:F"), {QStringLiteral("No ocultó la columna D")}},
                      {"D to G", hide("D:G"), {QStringLiteral("Ocultó la columna G, en lugar de ocultar las columnas D,E y F")}},
                      {"only K", hide("K:K"), {QStringLiteral("Oculto la columna K, en lugar de ocultar las columnas D,E y F")}},
                      {"only AB", hide("AB:AB"), {QStringLiteral("Oculto la columna AB, en lugar de ocultar las columnas D,E y F")}},
                  });
    }
}

TEST_F(SheetTabColumnItemsTest, Item42LooksAtTheFirstSheetOnly) {
    // Item 42's workbook has a second sheet: hiding there does not count.
    check(42, {{"D to F of the second sheet",
                [this] { sheets(2).get(QStringLiteral("Columns"), QStringLiteral("D:F")).put(QStringLiteral("Hidden"), true); },
                {QStringLiteral("Reactivo NO resuelto")}}});
}

TEST_F(SheetTabColumnItemsTest, Item44ColumnsShown) {
    // The action finds the sheet by the name Hoja1, not by position, and sets Hidden to false on
    // the given columns.
    auto show = [this](const char* columns) {
        return [this, columns] { sheets(QStringLiteral("Hoja1")).get(QStringLiteral("Columns"), QString::fromLatin1(columns)).put(QStringLiteral("Hidden"), false); };
    };
    // The starting workbook has D to F hidden. Showing E and F is enough. Showing D alone reads as
    // not solved, and whichever of E and F stays hidden is named.
    check(44, {
                  {"E and F shown, D still hidden", show("E:F"), {QString()}},
                  {"D to F shown", show("D:F"), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"only E", show("E:E"), {QStringLiteral("La columna F no se mostró.")}},
                  {"only F", show("F:F"), {QStringLiteral("La columna E no se mostró.")}},
                  {"only D", show("D:D"), {QStringLiteral("Reactivo NO resuelto")}},
              });
}

}  // namespace
