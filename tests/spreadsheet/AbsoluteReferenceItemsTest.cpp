// Items 27, 35 and 43: rows of divisions by an exchange rate whose reference
// must be absolute, graded from the real starting workbooks as the engine
// opens them. Stored texts lose their apostrophes.
#include "ItemCases.h"

namespace {

using spreadsheet_test::ItemCaseTest;
using vb::Variant;

// The text stored for an unchanged or incomplete sheet, shared by the "untouched" cases.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");

// Adds step builders to ItemCaseTest. Each returns a std::function that check runs later on the
// opened workbook.
class AbsoluteReferenceItemsTest : public ItemCaseTest {
protected:
    // The same formula pattern in each cell of a row, {c} standing for the
    // cell's column.
    std::function<void()> row(const QStringList& cells, const QString& pattern) {
        std::vector<std::function<void()>> steps;
        // The pattern is copied because replace works in place. For example, "={c}4/$H$4" for "C5"
        // takes cell.left(1) = "C" and gives "=C4/$H$4"; only one-letter columns work.
        for (const QString& cell : cells) steps.push_back(formula(cell, QString(pattern).replace(QStringLiteral("{c}"), cell.left(1))));
        // Runs the per-cell steps in order as one step.
        return all(steps);
    }
    // The model cell copied over the cells to its right, as a candidate
    // copies and pastes it.
    std::function<void()> copy(const QString& from, const QString& to) {
        // Range.Copy with a destination shifts relative references: a model "=B4/H4" in B5 arrives
        // in C5 as "=C4/I4", which the copied-model cases expect.
        return [this, from, to] { range(from).call(QStringLiteral("Copy"), range(to)); };
    }
};

TEST_F(AbsoluteReferenceItemsTest, Item27DollarRow) {
    const QStringList cells{QStringLiteral("B5"), QStringLiteral("C5"), QStringLiteral("D5"), QStringLiteral("E5")};
    const QString b5 = QStringLiteral("B5");
    // Each case is a description, a step and the expected stored texts; {""} marks a pass. The
    // cases show that $H4, with only the column fixed, passes, and that a leading plus sign
    // passes. Cells are checked left to right once B5 is right: the same formula everywhere fails
    // at C5.
    check(27, {
        {"the four formulas of the instruction", row(cells, QStringLiteral("={c}4/$H$4")), {""}},
        {"the rate's row left relative", row(cells, QStringLiteral("={c}4/$H4")), {""}},
        {"typed with a leading plus sign", row(cells, QStringLiteral("=+{c}4/$H$4")), {""}},
        {"the first written and copied", all({formula(b5, QStringLiteral("=B4/$H$4")), copy(b5, QStringLiteral("C5:E5"))}), {""}},
        {"untouched", nothing(), {kNotSolved}},
        {"B5 right and C5 empty", formula(b5, QStringLiteral("=B4/$H$4")), {kNotSolved}},
        {"a number in B5", value(b5, 11670.5), {QStringLiteral("La celda B5 no contiene una formula.")}},
        {"a relative rate", formula(b5, QStringLiteral("=B4/H4")),
         {QStringLiteral("No utilizó referencia absoluta para la referencia del tipo de cambio en la formula de la celda B5 "
                         "(=B4/H4).")}},
        {"only the amount absolute", formula(b5, QStringLiteral("=$B$4/H4")),
         {QStringLiteral("No utilizó referencia absoluta para la referencia del tipo de cambio en la formula de la celda B5 "
                         "(=$B$4/H4).")}},
        {"another rate", formula(b5, QStringLiteral("=B4/$H$5")),
         {QStringLiteral("La formula en la celda B5 (=B4/$H$5) no es correcta.")}},
        {"both references absolute", formula(b5, QStringLiteral("=$B$4/$H$4")),
         {QStringLiteral("Utilizó referencia absoluta para la referencia de la ganacia en la formula de la celda B5 "
                         "(=$B$4/$H$4).")}},
        {"the first formula in every cell", row(cells, QStringLiteral("=B4/$H$4")),
         {QStringLiteral("La formula en la celda C5 (=B4/$H$4) no es correcta.")}},
        {"a product instead of a division", formula(b5, QStringLiteral("=B4*0.0766")),
         {QStringLiteral("La formula en la celda B5 (=B4*0.0766) no es correcta.")}},
    });
}

TEST_F(AbsoluteReferenceItemsTest, Item27KeepsItsCellsInTheEnginesTable) {
    open(27);
    ASSERT_TRUE(grade().has_value());
    // After grading, the engine's table holds the item's four cells at indexes 1 to 4.
    const auto& cells = items->tables().TablaCeldas;
    EXPECT_EQ(QStringList({cells[1], cells[2], cells[3], cells[4]}),
              QStringList({QStringLiteral("B5"), QStringLiteral("C5"), QStringLiteral("D5"), QStringLiteral("E5")}));
}

TEST_F(AbsoluteReferenceItemsTest, Item35CopiedDollarFormula) {
    const QString b5 = QStringLiteral("B5"), c5 = QStringLiteral("C5"), d5 = QStringLiteral("D5");
    const QStringList targets{c5, d5, QStringLiteral("E5")};
    // One step reused both alone and before the copy.
    const auto absolute = formula(b5, QStringLiteral("=B4/$H$4"));
    // The renamed-sheet case expects no texts and passes a fourth field, 9, to check.
    check(35, {
        {"made absolute and copied", all({absolute, copy(b5, QStringLiteral("C5:E5"))}), {""}},
        {"typed with extra parentheses", row(targets, QStringLiteral("=({c}4)/($H$4)")), {""}},
        {"typed with a leading plus sign", row(targets, QStringLiteral("=+{c}4/$H$4")), {""}},
        {"untouched", nothing(), {kNotSolved}},
        // The value of B5 does not change: the sheet reads as it started.
        {"only the model made absolute", absolute, {kNotSolved}},
        // The copies divide by the empty cells beside the rate (#DIV/0!):
        // a change like any other, graded by the formulas.
        {"the relative model copied", copy(b5, QStringLiteral("C5:E5")),
         {QStringLiteral("La fórmula de la celda C5 =C4/I4 no corresponde con la esperada =C4/$H$4")}},
        {"a relative rate in D5",
         all({formula(c5, QStringLiteral("=C4/$H$4")), formula(d5, QStringLiteral("=D4/H4"))}),
         {QStringLiteral("La fórmula de la celda D5 =D4/H4 no corresponde con la esperada =D4/$H$4")}},
        {"a number in C5", value(c5, 12713.21), {QStringLiteral("La celda C5 no contiene una fórmula")}},
        {"the sheet renamed",
         [this] { app().get(QStringLiteral("Sheets"), 1).put(QStringLiteral("Name"), QStringLiteral("Dólares")); }, {}, 9},
    });
}

TEST_F(AbsoluteReferenceItemsTest, Item35LeavesTheCandidatesSheetActiveBesideThePristineCopy) {
    open(35);
    for (const QString& column : {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")})
        put(column + u'5', QStringLiteral("Formula"), u'=' + column + QStringLiteral("4/$H$4"));
    ASSERT_EQ(grade(), std::int16_t(1));
    EXPECT_EQ(vb::toLong(app().get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))), 2);
    // The name is compared in upper case, so the file name's case does not matter.
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Name"))).toUpper(),
              QStringLiteral("VERANDEL.XLSX"));
    // The pristine copy stays open as a second workbook beside the active one.
    EXPECT_TRUE(app().get(QStringLiteral("Workbooks"), QStringLiteral("Original.xlsx")).isObject());
}

TEST_F(AbsoluteReferenceItemsTest, Item43CopiedEuroFormula) {
    const QString b6 = QStringLiteral("B6"), c6 = QStringLiteral("C6");
    // Item 43 divides row 4 by the rate in H5 and writes into row 6. The dollar's rate in H4 is
    // reported at C6, the first copied cell.
    check(43, {
        {"made absolute and copied", all({formula(b6, QStringLiteral("=B4/$H$5")), copy(b6, QStringLiteral("C6:E6"))}), {""}},
        {"untouched", nothing(), {kNotSolved}},
        {"a relative rate typed in C6", formula(c6, QStringLiteral("=C4/H5")),
         {QStringLiteral("La fórmula de la celda C6 =C4/H5 no corresponde con la esperada =C4/$H$5")}},
        {"the dollar's rate", all({formula(b6, QStringLiteral("=B4/$H$4")), copy(b6, QStringLiteral("C6:E6"))}),
         {QStringLiteral("La fórmula de la celda C6 =C4/$H$4 no corresponde con la esperada =C4/$H$5")}},
        {"the relative model copied", copy(b6, QStringLiteral("C6:E6")),
         {QStringLiteral("La fórmula de la celda C6 =C4/I5 no corresponde con la esperada =C4/$H$5")}},
    });
}

}  // namespace
