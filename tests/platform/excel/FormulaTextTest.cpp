// Texts: TEXT under number formats, VALUE and the reading of texts as
// numbers by operators, FIND, SEARCH, SUBSTITUTE, PROPER, REPT, EXACT,
// CHAR, CODE and TRIM.
#include "FormulaFixture.h"

namespace {

using namespace excel_test;

// Adds nothing to FormulaGridTest, so every test below runs on that fixture's grid and its
// helpers.
class FormulaTextTest : public FormulaGridTest {};

// Operators read a text as a number only in the spreadsheet's own forms: day-first dates, times, a
// comma thousands separator with a point for decimals, a currency sign, parentheses for negatives,
// a percent sign and E exponents. Macro-language forms such as &H hex, &O octal and D exponents
// give #VALUE!. For example "15/01/2020"+1 reads the date as serial 43845 and gives 43846, and
// "12:30"*24 reads 12.5/24 of a day and gives 12.5. "1,00" fails because the comma can only group
// thousands. "31/02/2020" fails because it is not a real date.
TEST_F(FormulaTextTest, TextsReadAsNumbersByTheSpreadsheetsRulesNotTheMacroLanguages) {
    expectAll({
        {"=\"&H10\"+1", error(vb::kErrValue)},
        {"=\"1d2\"+0", error(vb::kErrValue)},
        {"=\"&O17\"*1", error(vb::kErrValue)},
        {"=\"1,000\"+1", 1001.0},
        {"=\" 12 \"*2", 24.0},
        {"=\"$1,234.50\"+0", 1234.5},
        {"=\"-$5\"+0", -5.0},
        {"=\"(7)\"+0", -7.0},
        {"=\"10%\"*2", 0.2},
        {"=\"1.5E3\"+0", 1500.0},
        {"=\"15/01/2020\"+1", 43846.0},
        {"=\"12:30\"*24", 12.5},
        {"=\"3\"*\"4\"", 12.0},
        {"=\"1,00\"+0", error(vb::kErrValue)},
        {"=\"abc\"+1", error(vb::kErrValue)},
        {"=\"\"+1", error(vb::kErrValue)},
        {"=\"31/02/2020\"+0", error(vb::kErrValue)},
        {"=COUNT(\"1\",\"&H1\",\"x\",2)", 2.0},
        {"=VALUE(\"1,234.5\")", 1234.5},
        {"=VALUE(\"$1,000\")", 1000.0},
        {"=VALUE(\"15%\")", 0.15},
        {"=VALUE(\"15/01/2020\")", 43845.0},
        {"=VALUE(\"15-ene-2020\")", 43845.0},
        {"=VALUE(\"2020-01-15\")", 43845.0},
        {"=VALUE(\"15/01/2020 18:00\")", 43845.75},
        {"=VALUE(\"3:30 PM\")", 15.5 / 24},
        {"=VALUE(\"&H10\")", error(vb::kErrValue)},
        {"=VALUE(\"1d2\")", error(vb::kErrValue)},
        {"=VALUE(\"texto\")", error(vb::kErrValue)},
        {"=VALUE(TRUE)", error(vb::kErrValue)},
        {"=VALUE(B2)", 100.0},
        {"=VALUE(Z1)", 0.0},
    });
}

// Day and month names come out in Spanish, as in miércoles and ene, unless a [$-409] prefix
// selects English. aaaa is read as yyyy. AM/PM is shown as a.m./p.m. Rounding is half up on the
// shown digits, so 1.005 gives 1.01. With "E-" a positive exponent loses its sign. "##0" before E
// uses exponents in multiples of three, so 12345 gives 12.3E+3. 9.99 rounds to 10.0 and is shown
// again as 1.0E+01. A text that reads as a number is formatted; any other text passes through or
// fills @.
TEST_F(FormulaTextTest, TextShowsANumberUnderAFormatAsACellWould) {
    expectAll({
        {"=TEXT(1234.567,\"$#,##0.00\")", text("$1,234.57")},
        {"=TEXT(0.285,\"0.0%\")", text("28.5%")},
        {"=TEXT(1.005,\"0.00\")", text("1.01")},
        {"=TEXT(-1234.5,\"#,##0\")", text("-1,235")},
        {"=TEXT(7,\"000\")", text("007")},
        {"=TEXT(43845,\"dd/mm/yyyy\")", text("15/01/2020")},
        {"=TEXT(43845,\"dd/mm/aaaa\")", text("15/01/2020")},
        {"=TEXT(43845,\"d/m/yy\")", text("15/1/20")},
        {"=TEXT(43845,\"dddd\")", text("miércoles")},
        {"=TEXT(43845,\"ddd d mmm\")", text("mié 15 ene")},
        {"=TEXT(43845,\"mmmm\")", text("enero")},
        {"=TEXT(43845,\"d \"\"de\"\" mmmm \"\"de\"\" yyyy\")", text("15 de enero de 2020")},
        {"=TEXT(43845,\"mmm-yy\")", text("ene-20")},
        {"=TEXT(43845,\"[$-409]mmmm d, yyyy\")", text("January 15, 2020")},
        {"=TEXT(0.75,\"hh:mm\")", text("18:00")},
        {"=TEXT(0.5,\"h:mm AM/PM\")", text("12:00 p.m.")},
        {"=TEXT(0.5,\"h:mm a.m./p.m.\")", text("12:00 p.m.")},
        {"=TEXT(0.25,\"hh:mm A.M./P.M.\")", text("06:00 a.m.")},
        {"=TEXT(1.5,\"0.0E+00\")", text("1.5E+00")},
        {"=TEXT(12345.678,\"0.00E+00\")", text("1.23E+04")},
        {"=TEXT(0.00012,\"0.0E+0\")", text("1.2E-4")},
        {"=TEXT(0.00012,\"0.0E-0\")", text("1.2E-4")},
        {"=TEXT(12345,\"0.0E-00\")", text("1.2E04")},
        {"=TEXT(9.99,\"0.0E+00\")", text("1.0E+01")},
        {"=TEXT(-12345,\"0.00E+00\")", text("-1.23E+04")},
        {"=TEXT(0,\"0.00E+00\")", text("0.00E+00")},
        {"=TEXT(12345,\"##0.0E+0\")", text("12.3E+3")},
        {"=TEXT(2^60,\"0\")", text("1152921504606850000")},  // 15 significant digits, then zeros
        {"=TEXT(1E+20,\"#,##0.0\")", text("100,000,000,000,000,000,000.0")},
        {"=TEXT(1.5,\"[h]:mm\")", text("36:00")},
        {"=TEXT(43845.5,\"dd/mm/yy hh:mm:ss\")", text("15/01/20 12:00:00")},
        {"=TEXT(\"15/01/2020\",\"yyyy\")", text("2020")},
        {"=TEXT(\"12\",\"0.00\")", text("12.00")},
        {"=TEXT(\"abc\",\"0\")", text("abc")},
        {"=TEXT(\"abc\",\"\"\"Sr. \"\"@\")", text("Sr. abc")},
        {"=TEXT(25,\"General\")", text("25")},
        {"=TEXT(5,\"\")", text("")},
        {"=TEXT(-1,\"dd/mm/yyyy\")", error(vb::kErrValue)},
    });
}

TEST_F(FormulaTextTest, CommasAfterTheLastDigitScaleByThousands) {
    // Each comma after the last digit placeholder (or just before the
    // decimal point) divides by 1,000; a comma between placeholders groups
    // the thousands.
    const struct {
        // Every case holds a whole number, so printing it with no decimals below puts the exact
        // value into the formula.
        double number;
        const char* format;
        const char* shown;
    } cases[] = {
        {1234567, "#,##0,", "1,235"},
        {1234567, "0.0,,", "1.2"},
        {1234567, "#,##0.00,,", "1.23"},
        {12345678, "#,##0,,", "12"},
        {1234567890, "#,##0,,", "1,235"},
        {999, "#,##0,", "1"},
        {499, "0,", "0"},
        {-1500000, "#,##0.0,, \"M\"", "-1.5 M"},
        {2500, "0,\"K\"", "3K"},
        {123456, "0,.00", "123.46"},
        {1234567, "#,##0", "1,234,567"},
        {1234567, "$#,##0,;($#,##0,)", "$1,235"},
        {-1234567, "$#,##0,;($#,##0,)", "($1,235)"},
    };
    // One cell is reused by all cases; each case sets its Value and then its NumberFormat over the
    // previous case's.
    const Variant target = cell(QStringLiteral("Z100"));
    for (const auto& c : cases) {
        // Failures are labelled with the format and number, such as "0,\"K\" 2500.000000", since
        // every case shares one test.
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.number));
        // TEXT, and a cell's Text under the same NumberFormat.
        const QString format = QString::fromUtf8(c.format);
        // Quotes in the format are doubled to sit inside the formula's string literal. For example
        // #,##0.0,, "M" becomes #,##0.0,, ""M"". Then -1500000 is divided twice by 1,000 and shown
        // as -1.5 M.
        const Variant v = valueOf(QStringLiteral("=TEXT(%1,\"%2\")").arg(c.number, 0, 'f', 0).arg(QString(format).replace(u'"', QStringLiteral("\"\""))));
        EXPECT_TRUE(sameResult(v, text(c.shown))) << describe(v).toStdString();
        target.put(QStringLiteral("Value"), c.number);
        target.put(QStringLiteral("NumberFormat"), format);
        EXPECT_EQ(target.get(QStringLiteral("NumberFormat")).string(), format);
        // The cell's Text must equal what TEXT gave above. For example 2500 under 0,"K" becomes
        // 2.5 and rounds to 3K.
        EXPECT_EQ(target.get(QStringLiteral("Text")).string(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(sameResult(target.get(QStringLiteral("Value")), Variant(c.number)));  // the value stays whole
    }
}

// FIND is case-sensitive and literal. In "Miriam McGovern", "m" is first found at position 6, and
// "M" searched from position 3 is found at 8. A start of 0, or one past the text's length, gives
// #VALUE!. SEARCH ignores case and reads ? and * as wildcards, with ~ making them literal. "b"
// searched from position 3 in "abc" is not found, since the only b is at position 2.
TEST_F(FormulaTextTest, FindAndSearch) {
    expectAll({
        {"=FIND(\"M\",\"Miriam McGovern\")", 1.0},
        {"=FIND(\"m\",\"Miriam McGovern\")", 6.0},
        {"=FIND(\"M\",\"Miriam McGovern\",3)", 8.0},
        {"=FIND(\"?\",\"a?b\")", 2.0},  // no wildcards in FIND
        {"=FIND(\"\",\"abc\")", 1.0},
        {"=FIND(\"z\",\"abc\")", error(vb::kErrValue)},
        {"=FIND(\"a\",\"abc\",0)", error(vb::kErrValue)},
        {"=FIND(\"a\",\"abc\",4)", error(vb::kErrValue)},
        {"=SEARCH(\"e\",\"Statements\",6)", 7.0},
        {"=SEARCH(\"margin\",\"Profit Margin\")", 8.0},
        {"=SEARCH(\"p?o\",\"Profit\")", 1.0},
        {"=SEARCH(\"m*n\",\"Profit Margin\")", 8.0},
        {"=SEARCH(\"~?\",\"a?b\")", 2.0},
        {"=SEARCH(\"~*\",\"a*b\")", 2.0},
        {"=SEARCH(\"x\",\"abc\")", error(vb::kErrValue)},
        {"=SEARCH(\"b\",\"abc\",3)", error(vb::kErrValue)},
    });
}

TEST_F(FormulaTextTest, SubstituteProperReptExact) {
    expectAll({
        {"=SUBSTITUTE(\"Sales Data\",\"Sales\",\"Cost\")", text("Cost Data")},
        {"=SUBSTITUTE(\"Quarter 1, 2008\",\"1\",\"2\",1)", text("Quarter 2, 2008")},
        {"=SUBSTITUTE(\"Quarter 1, 2011\",\"1\",\"2\",3)", text("Quarter 1, 2012")},
        {"=SUBSTITUTE(\"aaa\",\"a\",\"b\",4)", text("aaa")},
        {"=SUBSTITUTE(\"aaa\",\"a\",\"b\",0)", error(vb::kErrValue)},
        {"=SUBSTITUTE(\"abc\",\"\",\"x\")", text("abc")},
        {"=SUBSTITUTE(\"ABC\",\"b\",\"x\")", text("ABC")},
        {"=SUBSTITUTE(\"a-b-c\",\"-\",\"\")", text("abc")},
        {"=PROPER(\"this is a TITLE\")", text("This Is A Title")},
        {"=PROPER(\"2-way street\")", text("2-Way Street")},
        {"=PROPER(\"76BudGet\")", text("76Budget")},
        {"=PROPER(\"josé pérez\")", text("José Pérez")},
        {"=REPT(\"*-\",3)", text("*-*-*-")},
        {"=REPT(\"a\",2.9)", text("aa")},
        {"=REPT(\"a\",0)", text("")},
        {"=REPT(\"a\",-1)", error(vb::kErrValue)},
        {"=REPT(\"ab\",20000)", error(vb::kErrValue)},
        // No text result passes what a cell holds (32767 characters).
        {"=LEN(REPT(\"a\",32767))", 32767.0},
        {"=REPT(\"a\",32767)&\"b\"", error(vb::kErrValue)},
        {"=CONCATENATE(REPT(\"a\",20000),REPT(\"b\",20000))", error(vb::kErrValue)},
        {"=SUBSTITUTE(REPT(\"a\",30000),\"a\",\"bb\")", error(vb::kErrValue)},
        {"=LEN(SUBSTITUTE(REPT(\"a\",30000),\"a\",\"\"))", 0.0},
        {"=LEN(SUBSTITUTE(REPT(\"a\",30000),\"a\",\"bb\",2))", 30001.0},
        {"=SUBSTITUTE(REPT(\"a\",30000),\"a\",REPT(\"b\",5000),2)", error(vb::kErrValue)},
        {"=SUBSTITUTE(REPT(\"a\",32767),\"a\",REPT(\"b\",32767))", error(vb::kErrValue)},
        {"=EXACT(\"word\",\"word\")", true},
        {"=EXACT(\"Word\",\"word\")", false},
        {"=EXACT(\"w ord\",\"word\")", false},
        {"=EXACT(1,\"1\")", true},
    });
}

// Codes follow a single-byte code page where 128 is € and 241 is ñ. CHAR truncates 65.7 to 65 and
// rejects codes outside 1 to 255. CODE takes only the first character and gives #VALUE! on an
// empty text.
TEST_F(FormulaTextTest, CharacterCodesOfTheAnsiCodePage) {
    expectAll({
        {"=CHAR(65)", text("A")},
        {"=CHAR(241)", text("ñ")},
        {"=CHAR(128)", text("€")},
        {"=CHAR(65.7)", text("A")},
        {"=CHAR(0)", error(vb::kErrValue)},
        {"=CHAR(256)", error(vb::kErrValue)},
        {"=CODE(\"A\")", 65.0},
        {"=CODE(\"Alfa\")", 65.0},
        {"=CODE(\"ñ\")", 241.0},
        {"=CODE(\"€\")", 128.0},
        {"=CODE(CHAR(200))", 200.0},
        {"=CODE(\"\")", error(vb::kErrValue)},
    });
}

// Only the ordinary space is removed: runs inside the text shrink to one space and the ends are
// cut. Tabs, line feeds and CHAR(160) stay, so "a", two CHAR(160) and "b" keep a length of 4.
TEST_F(FormulaTextTest, TrimRemovesOnlyBlanks) {
    expectAll({
        {"=TRIM(\"  a   b  \")", text("a b")},
        {"=TRIM(CHAR(9)&\"a\"&CHAR(9))", text("\ta\t")},
        {"=LEN(TRIM(\"a\"&CHAR(160)&CHAR(160)&\"b\"))", 4.0},
        {"=TRIM(\"a\"&CHAR(10)&\" b\")", text("a\n b")},
        {"=TRIM(\"   \")", text("")},
    });
}

}  // namespace
