// Items 56, 71, 72, 76 and 81: tables of the candidate's workbook, graded
// from their starting workbooks (items 3 and 90 share item 3's test).
#include "ItemCases.h"

#include "spreadsheet/engine/HelperFunctions.h"
#include "spreadsheet/Branches.h"
#include "spreadsheet/TableItems.h"

namespace {

using spreadsheet_test::ItemCase;
using spreadsheet_test::ItemCaseTest;
using vb::Variant;

// Text the grader gives for a workbook left as it started; each item's unchanged case expects it.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");

class TableItems : public ItemCaseTest {
protected:
    // Looks a table up by name in the ListObjects collection of the sheet under test, so renaming
    // the table makes the same lookup fail.
    Variant table(const QString& name) const { return sheet().get(QStringLiteral("ListObjects"), name); }
    void addTable(const QString& a) {
        // Adds a table over range a; the empty Variant leaves the third argument of Add unset,
        // while the first and fourth are passed as 1.
        sheet().get(QStringLiteral("ListObjects")).call(QStringLiteral("Add"), 1, range(a), Variant(), 1);
    }
    // Loads one of the installed theme colour schemes into the active workbook.
    void loadScheme(std::int16_t scheme) {
        // The theme folder comes from the application's Path, and the loaded file is that folder
        // followed by themeColourFile(scheme).
        const QString folder = engine::xl::themeParentFolder(vb::toText(app().get(QStringLiteral("Path"))));
        app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Theme")).get(QStringLiteral("ThemeColorScheme"))
            .call(QStringLiteral("Load"), folder + engine::xl::themeColourFile(scheme));
    }
};

TEST_F(TableItems, Items56_71And72ReadOnePropertyOfATableFoundByName) {
    // Each entry names a table, the property to set, its right value and the text for a missing
    // table; one check runs per entry.
    for (const spreadsheet::TablePropertyItem& item : spreadsheet::tablePropertyItemData()) {
        // The expected missing-table text is missingText with every apostrophe removed.
        const QString missing = QString(item.missingText).remove(u'\'');
        // Renaming the table to Sueldos makes the lookup under the original name fail, so that
        // case must yield the missing-table text rather than kNotSolved.
        check(item.id, {
            {"the property as asked", [&] { table(item.table).put(item.property, item.right); }, {QString()}},
            {"left as it started", [] {}, {kNotSolved}},
            {"the table renamed", [&] { table(item.table).put(QStringLiteral("Name"), QStringLiteral("Sueldos")); }, {missing}},
        });
    }
    // Another error than a missing table: the item is not graded, and says so.
    check(56, {{"a chart sheet in front",
                      [&] {
                          // Selecting the data before Charts.Add puts a chart sheet in front, so
                          // the grader meets error 438, as the expected text records, instead of a
                          // missing table.
                          range(QStringLiteral("A3:E15")).call(QStringLiteral("Select"));
                          app().get(QStringLiteral("Charts")).call(QStringLiteral("Add"));
                      },
                      {QStringLiteral("Se provoco el error No (438) El objeto no admite esta propiedad o método . Por lo tanto este "
                                      "ejercicio no se evalúa.")}}});
}

TEST_F(TableItems, Item81MakesATableOfB5G14) {
    // Only a single table exactly over B5:G14 is solved; a table one row longer gets the
    // wrong-range text, and two tables get the count text with 2 in it.
    check(81, {
        {"a table of B5:G14", [&] { addTable(QStringLiteral("B5:G14")); }, {QString()}},
        {"left as it started", [] {}, {kNotSolved}},
        {"a table one row too long", [&] { addTable(QStringLiteral("B5:G15")); },
         {QStringLiteral("La lista no fue creada utilizando el rango correcto.")}},
        {"two tables",
         [&] {
             // Columns B:D and F:G leave column E between them, so the two tables do not overlap.
             addTable(QStringLiteral("B5:D14"));
             addTable(QStringLiteral("F5:G14"));
         },
         {QStringLiteral("Existen (2) Listas en la hoja de cálculo.")}},
    });
}

TEST_F(TableItems, Item76FindsTheThemeColoursOfTheTable) {
    // The candidate's table in the colours of one scheme, and the text that
    // names that scheme as the application names it.
    struct OtherScheme {
        const char* what;
        std::int16_t scheme;
        QString text;
    };
    // Loading any of these schemes instead of 11 must give the wrong-theme text for B1:F17, naming
    // the loaded theme.
    const std::vector<OtherScheme> others = {
        {.what = "the colours of the theme Aspecto",
         .scheme = 3,
         .text = QStringLiteral(
             "Aplicó los colores del tema Aspecto al rango de celdas B1:F17 en lugar de aplicar los colores del tema METRO.")},
        {.what = "the colours of the theme Brío",
         .scheme = 4,
         .text = QStringLiteral(
             "Aplicó los colores del tema Brío al rango de celdas B1:F17 en lugar de aplicar los colores del tema METRO.")},
        {.what = "the colours of the theme Módulo",
         .scheme = 13,
         .text = QStringLiteral(
             "Aplicó los colores del tema Módulo al rango de celdas B1:F17 en lugar de aplicar los colores del tema METRO.")},
        {.what = "the colours of the theme Técnico",
         .scheme = 18,
         .text = QStringLiteral(
             "Aplicó los colores del tema Técnico al rango de celdas B1:F17 en lugar de aplicar los colores del tema METRO.")},
        {.what = "the last theme tried",
         .scheme = 21,
         .text = QStringLiteral(
             "Aplicó los colores del tema Viajes al rango de celdas B1:F17 en lugar de aplicar los colores del tema METRO.")},
    };
    // The solved case loads scheme 11; the style case sets a table style directly, so its colours
    // match no theme.
    std::vector<ItemCase> cases = {
        {"the colours of the theme Metro", [&] { loadScheme(11); }, {QString()}},
        {"left as it started", [] {}, {kNotSolved}},
        // Stripes that no theme gives: the table was recoloured some other way.
        {"another table style", [&] { table(QStringLiteral("ALUMNOS")).put(QStringLiteral("TableStyle"), QStringLiteral("TableStyleMedium3")); },
         {QStringLiteral("Los colores de la tabla ALUMNOS no corresponden con los de ningún tema. No aplicó los colores del tema METRO.")}},
    };
    // The lambda copies the scheme number and captures this, so it holds no reference to the loop
    // variable.
    for (const OtherScheme& other : others)
        cases.push_back({other.what, [this, scheme = other.scheme] { loadScheme(scheme); }, {other.text}});
    check(76, cases);
    // The pristine copy was opened beside the candidate's workbook.
    EXPECT_EQ(vb::toLong(app().get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))), 2);
}

TEST(TableItemGroups, TheirBranchesAreInTheSecondGrader) {
    // Item 90 is checked with the five tested items; count is nonzero only for ids in the set, and
    // streaming id names the one that fails.
    for (int id : {56, 71, 72, 76, 81, 90}) EXPECT_TRUE(spreadsheet::secondGraderBranches().count(id)) << id;
}

}  // namespace
