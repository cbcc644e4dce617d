// Texts of a column split into columns at their delimiters.
#include "ExcelFixture.h"
#include "platform/excel/TextToColumns.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

// splitFields is tested directly on strings, without a workbook.
TEST(TextSplit, FieldsAtDelimitersWithQualifiersAndRunsOfDelimiters) {
    excel::TextSplit comma;
    comma.delimiters = QStringLiteral(",");
    // Two commas in a row yield an empty field, kept in its place.
    EXPECT_EQ(excel::splitFields(QStringLiteral("Tañol,Iván,,8500"), comma),
              (QStringList{QStringLiteral("Tañol"), QStringLiteral("Iván"), QString(), QStringLiteral("8500")}));
    // A quoted field keeps its comma, and a doubled quote inside quotes stands for one quote.
    EXPECT_EQ(excel::splitFields(QStringLiteral("\"Ruiz, Ana\",\"dijo \"\"sí\"\"\""), comma),
              (QStringList{QStringLiteral("Ruiz, Ana"), QStringLiteral("dijo \"sí\"")}));
    excel::TextSplit spaces;
    // Each character of delimiters counts as a delimiter; with consecutiveAsOne, "a  b; c " gives
    // three fields, and the trailing space adds none.
    spaces.delimiters = QStringLiteral(" ;");
    spaces.consecutiveAsOne = true;
    EXPECT_EQ(excel::splitFields(QStringLiteral("a  b; c "), spaces), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    spaces.consecutiveAsOne = false;
    // Without it, the two spaces leave an empty field between a and b.
    EXPECT_EQ(excel::splitFields(QStringLiteral("a  b"), spaces), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

// The sheet has comma texts in B2, B3 and B5, an empty B4, and "viejo" in F2, past the end of any
// text's fields.
class TextToColumnsTest : public ExcelTest {
protected:
    Variant app = openBook(QStringLiteral("C:\\t.xlsx"), QStringLiteral(
        "sheet Hoja1\nB1 = Datos\nB2 = \"Tañol,Iván,Ventas,8500\"\nB3 = \"Ruiz,Ana\"\nB5 = \"Soto,Luis,Compras,0012\"\nF2 = viejo\n"));
    // Reads one cell's value as text.
    QString at(const char* a) const { return vb::toText(app.get(QStringLiteral("Range"), QString::fromLatin1(a)).get(QStringLiteral("Value"))); }
};

TEST_F(TextToColumnsTest, CommaTextBecomesValuesInTheColumnsFromTheFirstCell) {
    app.get(QStringLiteral("Range"), QStringLiteral("B2:B5"))
        .call(QStringLiteral("TextToColumns"), arg(QStringLiteral("Destination"), app.get(QStringLiteral("Range"), QStringLiteral("B2"))),
              arg(QStringLiteral("DataType"), 1), arg(QStringLiteral("TextQualifier"), 1), arg(QStringLiteral("ConsecutiveDelimiter"), false),
              arg(QStringLiteral("Tab"), false), arg(QStringLiteral("Semicolon"), false), arg(QStringLiteral("Comma"), true),
              arg(QStringLiteral("Space"), false), arg(QStringLiteral("Other"), false));
    // B2's four fields fill B2 to E2.
    EXPECT_EQ(at("B2") + u'|' + at("C2") + u'|' + at("D2") + u'|' + at("E2"), QStringLiteral("Tañol|Iván|Ventas|8500"));
    // The last field is stored as a number, not as text.
    EXPECT_TRUE(app.get(QStringLiteral("Range"), QStringLiteral("E2")).get(QStringLiteral("Value")).isNumeric());
    // "Ruiz,Ana" has two fields, so D3 stays empty.
    EXPECT_EQ(at("B3") + u'|' + at("C3") + u'|' + at("D3"), QStringLiteral("Ruiz|Ana|"));
    // "0012" becomes the number 12, losing its leading zeros.
    EXPECT_EQ(at("E5"), QStringLiteral("12"));
    // Cells beyond a text's fields and empty rows are left alone.
    EXPECT_EQ(at("F2"), QStringLiteral("viejo"));
    EXPECT_EQ(at("B4"), QString());
    // The split marks the workbook as changed.
    EXPECT_FALSE(vb::toBool(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))));
}

TEST_F(TextToColumnsTest, ColumnsCanBeTextOrSkippedAndTheDestinationElsewhere) {
    // FieldInfo pairs field 1 with 9 and field 4 with 2; the results below show field 1 (Soto)
    // dropped and field 4 kept as the text "0012".
    const Variant info = vb::Array({vb::Array({1, 9}), vb::Array({4, 2})});
    app.get(QStringLiteral("Range"), QStringLiteral("B5"))
        .call(QStringLiteral("TextToColumns"), app.get(QStringLiteral("Range"), QStringLiteral("H10")), 1, 1, false, false, false, true,
              false, false, Variant(), info);
    // With Soto skipped, the first field written is Luis, in H10.
    EXPECT_EQ(at("H10") + u'|' + at("I10") + u'|' + at("J10"), QStringLiteral("Luis|Compras|0012"));
    // The field kept as text gets the "@" number format.
    EXPECT_EQ(app.get(QStringLiteral("Range"), QStringLiteral("J10")).get(QStringLiteral("NumberFormat")).string(), QStringLiteral("@"));
    // The destination lies elsewhere, so the source text is not overwritten.
    EXPECT_EQ(at("B5"), QStringLiteral("Soto,Luis,Compras,0012"));
}

TEST_F(TextToColumnsTest, OneColumnOfDelimitedTextAtATime) {
    // A range two columns wide is refused.
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Range"), QStringLiteral("B2:C3")).call(QStringLiteral("TextToColumns")); }), 1004);
    // DataType 2 is refused; only delimited splitting is accepted.
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Range"), QStringLiteral("B2")).call(QStringLiteral("TextToColumns"), Variant(), 2); }), 1004);
    // The refused calls left the source text untouched.
    EXPECT_EQ(at("B2"), QStringLiteral("Tañol,Iván,Ventas,8500"));
}

}  // namespace
