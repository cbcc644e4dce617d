// Items 1, 3, 26 and 34 (formats of cells) and item 29 (styles and number
// formats of columns), graded from their starting workbooks.
#include "ItemCases.h"

#include "spreadsheet/Branches.h"
#include "spreadsheet/ColumnStyleItems.h"

namespace {

using spreadsheet_test::ItemCase;
using spreadsheet_test::ItemCaseTest;
using vb::Variant;
using automation::arg;

// The remark expected when the starting workbook is left untouched; item 1's cases list it twice
// because each of its cases expects two remarks, in order, where the other items here expect one.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");

// Each helper acts on a range given as A1 text, so the cases below can state their edits in one
// line each.
class CellFormatItems : public ItemCaseTest {
protected:
    // The Font object is fetched afresh on every call, so each put below goes straight to the
    // cell's own font.
    Variant font(const QString& a) const { return range(a).get(QStringLiteral("Font")); }
    void merge(const QString& a) { range(a).call(QStringLiteral("Merge")); }
    // Type and fill are set by two separate puts, so a case can give the right fill with the wrong
    // type colour, as the black-type case does by passing 0.
    void colour(const QString& a, long fontColour, long fill) {
        font(a).put(QStringLiteral("Color"), fontColour);
        range(a).get(QStringLiteral("Interior")).put(QStringLiteral("Color"), fill);
    }
    // Item 26's cases call this the red and bold format; colour and bold are separate puts, so a
    // case can later undo one of them alone.
    void redBold(const QString& a) {
        font(a).put(QStringLiteral("Color"), 255);
        font(a).put(QStringLiteral("Bold"), true);
    }
    // The table is added through ListObjects over the given range and its style is then set by
    // name, so a case can pair any range with any style.
    void table(const QString& a, const QString& style) {
        sheet().get(QStringLiteral("ListObjects")).call(QStringLiteral("Add"), 1, range(a), Variant(), 1).put(QStringLiteral("TableStyle"), style);
    }
};

TEST_F(CellFormatItems, Item1MergesAndColoursTheTitle) {
    const QString noMerge = QStringLiteral("No utilizó la opción Combinar (y centrar/celdas)");
    // The trailing space lets this remark be joined directly to noBlue; when it stands alone the
    // expected remark is its trimmed form.
    const QString noYellow = QStringLiteral("No aplicó el color de fuente amarillo. ");
    const QString noBlue = QStringLiteral("No aplicó un FONDO de color azul.");
    check(1, {
        {"merged and centred, yellow type on the blue fill",
         [&] {
             merge(QStringLiteral("B1:F1"));
             // Alignment is put on the whole merged range after the merge, which the first
             // expected remark accepts.
             range(QStringLiteral("B1:F1")).put(QStringLiteral("HorizontalAlignment"), -4108);
             colour(QStringLiteral("B1:F1"), 65535, 12611584);
         },
         {QString(), QString()}},
        {"left as it started", [] {}, {kNotSolved, kNotSolved}},
        {"centred across the selection, colours untouched",
         [&] { range(QStringLiteral("B1:F1")).put(QStringLiteral("HorizontalAlignment"), 7); },
         {QStringLiteral("Utilizó la opción de alineación Centrar en la Selección, lo cual es incorrecto.") + noMerge, kNotSolved}},
        {"only B1:C1 merged, colours right",
         [&] {
             // Only two cells are merged and the colours go on B1 alone, yet both remarks are
             // still empty: the grading accepts this partial merge.
             merge(QStringLiteral("B1:C1"));
             colour(QStringLiteral("B1"), 65535, 12611584);
         },
         {QString(), QString()}},
        {"merged, yellow type, no fill",
         [&] {
             merge(QStringLiteral("B1:F1"));
             // Only the font colour is set and the fill is never touched, so the first remark is
             // empty and the second is noBlue alone.
             font(QStringLiteral("B1")).put(QStringLiteral("Color"), 65535);
         },
         {QString(), noBlue}},
        {"merged, red type, no fill",
         [&] {
             merge(QStringLiteral("B1:F1"));
             // Both colour remarks appear here, joined through noYellow's trailing space.
             font(QStringLiteral("B1")).put(QStringLiteral("Color"), 255);
         },
         {QString(), noYellow + noBlue}},
        {"left-aligned, black type on the blue fill",
         [&] {
             // Nothing is merged, so the first remark is noMerge; the fill is right, so the second
             // carries only the trimmed yellow remark.
             range(QStringLiteral("B1")).put(QStringLiteral("HorizontalAlignment"), -4131);
             colour(QStringLiteral("B1"), 0, 12611584);
         },
         {noMerge, noYellow.trimmed()}},
        {"merged, only some characters yellow, blue fill",
         [&] {
             merge(QStringLiteral("B1:F1"));
             range(QStringLiteral("B1")).get(QStringLiteral("Interior")).put(QStringLiteral("Color"), 12611584);
             // Characters(1, 6) colours only the first six characters, and the expected remark
             // shows that partly yellow text does not count as yellow type.
             range(QStringLiteral("B1")).call(QStringLiteral("Characters"), 1, 6).get(QStringLiteral("Font")).put(QStringLiteral("Color"), 65535);
         },
         {QString(), noYellow.trimmed()}},
    });
}

// Items 3 and 90 share every case and every remark, so one loop runs the same list once for each
// id.
TEST_F(CellFormatItems, Items3And90GiveTheListTheDarkStyle4) {
    // Remarks that report further changes start from this text and add their own sentences after a
    // leading space.
    const QString noStyle = QStringLiteral("No aplicó nigún estilo a la tabla.");
    for (int id : {3, 90}) {
        check(id, {
            {"a table of A2:E27 in TableStyleDark4", [&] { table(QStringLiteral("A2:E27"), QStringLiteral("TableStyleDark4")); }, {QString()}},
            {"left as it started", [] {}, {kNotSolved}},
            {"the header made bold on silver by hand",
             [&] {
                 // Bold on silver yields only noStyle, while italics and a yellow fill (the next
                 // case) are each reported as a change.
                 font(QStringLiteral("A2:E2")).put(QStringLiteral("Bold"), true);
                 range(QStringLiteral("A2:E2")).get(QStringLiteral("Interior")).put(QStringLiteral("Color"), 12632256);
             },
             {noStyle}},
            {"the header in italics on yellow",
             [&] {
                 font(QStringLiteral("A2:E2")).put(QStringLiteral("Italic"), true);
                 range(QStringLiteral("A2:E2")).get(QStringLiteral("Interior")).put(QStringLiteral("Color"), 65535);
             },
             {noStyle + QStringLiteral(" Modificó el estilo de la fuente a Cursiva. Modificó el color de relleno.")}},
            {"the header's cells in different font styles",
             [&] { font(QStringLiteral("A2")).put(QStringLiteral("Bold"), true); },
             {noStyle + QStringLiteral(" Modificó el color de relleno.")}},
            {"the data filled yellow",
             [&] { range(QStringLiteral("A3:E27")).get(QStringLiteral("Interior")).put(QStringLiteral("Color"), 65535); },
             {noStyle + QStringLiteral(" Modificó el color de relleno.")}},
            {"the data in another font",
             [&] { font(QStringLiteral("A3:E27")).put(QStringLiteral("Name"), QStringLiteral("Arial")); },
             {noStyle + QStringLiteral(" Modificó el formato de fuente a Arial")}},
            {"a table in another style", [&] { table(QStringLiteral("A2:E27"), QStringLiteral("TableStyleMedium2")); },
             {QStringLiteral("No aplicó el estilo de tabla oscuro 4")}},
            {"the style on too short a range", [&] { table(QStringLiteral("A2:E20"), QStringLiteral("TableStyleDark4")); },
             {QStringLiteral("Aplicó el estilo al rango A2:E20 en lugar del rango A2:E27")}},
            {"two tables",
             [&] {
                 // Neither table covers A2:E27, yet the only remark is the count of lists on the
                 // active sheet, not the range remark of the single short table.
                 table(QStringLiteral("A2:E20"), QStringLiteral("TableStyleDark4"));
                 table(QStringLiteral("G2:H5"), QStringLiteral("TableStyleDark4"));
             },
             {QStringLiteral("Existen 2 listas definidas en la hoja activa")}},
        });
    }
}

// The five cells that hold 500; every other cell must keep its original format.
TEST_F(CellFormatItems, Item26FormatsEvery500AndNothingElse) {
    const std::vector<QString> targets{"G4", "G6", "G13", "G18", "G22"};
    // The returned action copies the cell list by value, so it still holds its cells when check
    // runs it after the temporary list at the call site is gone.
    auto all = [&](const std::vector<QString>& cells) {
        return [this, cells] {
            for (const QString& c : cells) redBold(c);
        };
    };
    // The grading stops at the first faulty cell and names it, so each faulty case expects a
    // single remark about one cell, such as G22 when only G22 is missed.
    check(26, {
        {"every 500 red and bold", all(targets), {QString()}},
        {"left as it started", [] {}, {kNotSolved}},
        {"a replace that also caught 4500 in F10", all({"G4", "G6", "G13", "G18", "G22", "F10"}),
         {QStringLiteral("Errores en la celda (F10): Modificó una celda cuyo valor (4500) no es 500. Modificó el color de fuente original. "
                         "Modificó el estilo de fuente (Negrita) original. Se suspendió la revisión")}},
        {"G22 left as it was", all({"G4", "G6", "G13", "G18"}),
         {QStringLiteral("Errores en la celda (G22): El color de fuente no es ROJO. El estilo de fuente (Normal) no es NEGRITA. Se suspendió la revisión")}},
        {"G4 left as it was", all({"G6", "G13", "G18", "G22"}),
         {QStringLiteral("Errores en la celda (G4): El color de fuente no es ROJO. El estilo de fuente (Normal) no es NEGRITA. Se suspendió la revisión")}},
        {"G13 red but not bold",
         [&] {
             // The built action is invoked at once; un-bolding G13 afterwards leaves the colour
             // right, so only the bold remark is expected.
             all(targets)();
             font(QStringLiteral("G13")).put(QStringLiteral("Bold"), false);
         },
         {QStringLiteral("Errores en la celda (G13): El estilo de fuente (Normal) no es NEGRITA. Se suspendió la revisión")}},
        {"a target overwritten",
         [&] {
             all(targets)();
             // The cell keeps red and bold but now holds 600, so the remark is about the value
             // alone.
             range(QStringLiteral("G6")).put(QStringLiteral("Value"), 600);
         },
         {QStringLiteral("Errores en la celda (G6): El valor (600) no es 500. Se suspendió la revisión")}},
    });
    // A trap cell holding a text cannot be compared with 500: the frame's error path.
    check(26, {{"a trap cell holding a text",
                [&] { range(QStringLiteral("F15")).put(QStringLiteral("Value"), QStringLiteral("seis mil")); }, {}, 13}});
}

TEST_F(CellFormatItems, Item34ColoursB1OfAgentesRed) {
    const QString notRed = QStringLiteral("El color de fuente que aplicó no es Rojo");
    check(34, {
        {"B1 red", [&] { font(QStringLiteral("B1")).put(QStringLiteral("Color"), 255); }, {QString()}},
        {"left as it started", [] {}, {kNotSolved}},
        {"B1 blue", [&] { font(QStringLiteral("B1")).put(QStringLiteral("Color"), 12611584); }, {notRed}},
        // Characters of two colours are not a red cell.
        {"only some characters red",
         [&] { range(QStringLiteral("B1")).call(QStringLiteral("Characters"), 1, 7).get(QStringLiteral("Font")).put(QStringLiteral("Color"), 255); },
         {notRed}},
        // Every character coloured through Characters is a red cell.
        {"every character red through Characters",
         [&] { range(QStringLiteral("B1")).call(QStringLiteral("Characters")).get(QStringLiteral("Font")).put(QStringLiteral("Color"), 255); },
         {QString()}},
        {"the whole text red from its first character through Characters",
         [&] {
             // The length comes from B1's text, so Characters(1, length) covers every character;
             // the case expects no remark even though the colour is given through ColorIndex 3
             // rather than Color.
             const Variant b1 = range(QStringLiteral("B1"));
             const int length = vb::toText(b1.get(QStringLiteral("Value"))).size();
             b1.call(QStringLiteral("Characters"), 1, length).get(QStringLiteral("Font")).put(QStringLiteral("ColorIndex"), 3);
         },
         {QString()}},
        {"the sheet renamed", [&] { sheets(1).put(QStringLiteral("Name"), QStringLiteral("Ventas")); },
         {QStringLiteral("No existe una hoja con el nombre Agentes.")}},
        {"the sheet's name in capitals, B1 red",
         [&] {
             // The expected empty remark shows that the sheet name is matched without regard to
             // case, while a different name gives the missing-sheet remark.
             sheets(1).put(QStringLiteral("Name"), QStringLiteral("AGENTES"));
             font(QStringLiteral("B1")).put(QStringLiteral("Color"), 255);
         },
         {QString()}},
    });
}

TEST_F(CellFormatItems, Item29FormatsEveryColumnAndTheDate) {
    // The style name is passed as plain text, Currency, Percent or Comma, and put as the range's
    // Style.
    auto style = [&](const QString& a, const char* s) { range(a).put(QStringLiteral("Style"), QString::fromLatin1(s)); };
    auto format = [&](const QString& a, const QString& f) { range(a).put(QStringLiteral("NumberFormat"), f); };
    // Applies the right format to every column from D to J over rows 6 to 32, and to H2, except
    // the columns named in skip, so a case can format one column its own way.
    auto rightExcept = [&](const std::vector<const char*>& skip) {
        // Names are compared with qstrcmp because two equal string literals need not share one
        // address.
        auto skipped = [&](const char* what) { return std::find_if(skip.begin(), skip.end(), [&](const char* s) { return qstrcmp(s, what) == 0; }) != skip.end(); };
        if (!skipped("D")) style("D6:D32", "Currency");
        if (!skipped("E")) style("E6:E32", "Currency");
        if (!skipped("F")) {
            style("F6:F32", "Percent");
            // The Percent style alone is not enough: the two-decimal format is set as well, and
            // the case that applies the style without it gets the PORCENTAJE remark.
            format("F6:F32", QStringLiteral("0.00%"));
        }
        // Builds each range from its letter, for example G6:G32.
        for (const char* c : {"G", "H", "I"})
            if (!skipped(c)) style(QString::fromLatin1(c) + QStringLiteral("6:") + QString::fromLatin1(c) + QStringLiteral("32"), "Comma");
        if (!skipped("J")) style("J6:J32", "Currency");
        if (!skipped("H2")) format("H2", spreadsheet::kSpanishLongDate);
    };
    const QString costo = QStringLiteral("Error en el formato de la columna COSTO.");
    // When several faults are found, the remarks are joined by single spaces in column order, D to
    // J, with H2 last, as the final case spells out in full.
    check(29, {
        {"every column by its style, the long date in H2", [&] { rightExcept({}); }, {QString()}},
        {"left as it started", [] {}, {kNotSolved}},
        {"cost and price in dollars with two decimals",
         [&] {
             rightExcept({"D", "E"});
             // D and E keep the Normal style and get a dollar format directly, and the expected
             // empty remark shows this is accepted.
             format("D6:E32", QStringLiteral("$#,##0.00"));
         },
         {QString()}},
        {"cost and price in the quoted-dollar accounting format",
         [&] {
             rightExcept({"D", "E"});
             // The same quoted-dollar accounting format is accepted for D and E but gives a remark
             // for SURTIR in the next case.
             format("D6:E32", spreadsheet::kQuotedDollarAccounting);
         },
         {QString()}},
        {"the quoted-dollar accounting format for SURTIR",
         [&] {
             rightExcept({"J"});
             format("J6:J32", spreadsheet::kQuotedDollarAccounting);
         },
         {QStringLiteral("Error en el formato de la columna SURTIR.")}},
        // The Currency style or the accounting format: either is right for SURTIR.
        {"SURTIR in the accounting format on the Normal style",
         [&] {
             rightExcept({"J"});
             format("J6:J32", spreadsheet::kAccounting);
         },
         {QString()}},
        {"SURTIR in the Currency style with two-decimal dollars",
         [&] {
             rightExcept({});
             // The Currency style stays and the number format is then overwritten, which is still
             // accepted for SURTIR.
             format("J6:J32", QStringLiteral("$#,##0.00"));
         },
         {QString()}},
        {"a percentage without decimals",
         [&] {
             rightExcept({"F"});
             style("F6:F32", "Percent");
         },
         {QStringLiteral("Error en el formato de la columna PORCENTAJE.")}},
        {"cost with two decimals only, MÁXIMO left",
         [&] {
             // G is skipped and left as it started, so its MÁXIMO remark follows the COSTO remark.
             rightExcept({"D", "G"});
             format("D6:D32", QStringLiteral("0.00"));
         },
         {costo + QStringLiteral(" Error en el formato de la columna MÁXIMO.")}},
        {"MÁXIMO's cells in different formats",
         [&] {
             rightExcept({"G"});
             // Only rows 6 to 10 of G get a format and the rest keep theirs, which counts as a
             // fault of the whole column.
             format("G6:G10", QStringLiteral("#,##0.00"));
         },
         {QStringLiteral("Error en el formato de la columna MÁXIMO.")}},
        {"every column right, H2 left as it was", [&] { rightExcept({"H2"}); }, {QStringLiteral("Error en el formato de la celda H2.")}},
        // Cells of one column in different formats: a fault of that column.
        {"cost's cells in different formats",
         [&] {
             rightExcept({"D"});
             // Only D6 gets a format here; D7:D32 keep their starting format.
             format("D6", QStringLiteral("$#,##0.00"));
         },
         {costo}},
        // Not left as it started once H2 lost its centring: every remark.
        {"only H2's alignment changed",
         [&] { range(QStringLiteral("H2")).put(QStringLiteral("HorizontalAlignment"), 1); },
         {QStringLiteral("Error en el formato de la columna COSTO. Error en el formato de la columna PRECIO. Error en el formato de la columna "
                         "PORCENTAJE. Error en el formato de la columna MÁXIMO. Error en el formato de la columna EXISTENCIA. Error en el "
                         "formato de la columna REORDEN. Error en el formato de la columna SURTIR. Error en el formato de la celda H2.")}},
    });
}

// A plain test with no workbook: it only looks up the five ids among the first grader's branch
// keys.
TEST(CellFormatItemGroups, TheirBranchesAreInTheFirstGrader) {
    for (int id : {1, 3, 26, 29, 34}) EXPECT_TRUE(spreadsheet::firstGraderBranches().count(id)) << id;
}

}  // namespace
