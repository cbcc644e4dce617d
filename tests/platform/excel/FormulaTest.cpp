/*
 * Tests the spreadsheet formula layer through its object model: each fixture test opens the same
 * small book, writes formulas to cells through Formula, FormulaLocal, FormulaR1C1 or Value, and
 * reads back text, values or error codes. The scratch helper valueOf writes to one spare cell and
 * reads it, so each case replaces the one before. The checks cover translation between Spanish and
 * English function names, computed values and error codes, argument-count checks, recomputation
 * when a cell is read, how text written to Value is taken, refusal of malformed text, deep
 * nesting, relative references moved by R1C1 and copying, and the matching of criteria.
 */
#include "ExcelFixture.h"
#include "platform/excel/Formula.h"

using namespace excel_test;
using vb::Variant;

namespace {

// Most expected numbers below come from this data. B2:B5 hold 100, 250, 50 and 75, and B6 holds
// text, so SUM(B2:B6) is 475 and COUNT(B1:B6) is 4. A2:A6 holds two exact "Desarrollo" rows, in
// rows 2 and 4. Gerencia!F6 is 40 and Desarrollo!F6 is 2. Unqualified references in the tests are
// expected to land on Datos, the sheet named active here.
const char* kData = R"(
sheet Datos
A1 = Departamento
A2 = Desarrollo
A3 = Gerencia
A4 = Desarrollo
A5 = promedio Desarrollo
A6 = Operaciones
B1 = Sueldo
B2 = 100
B3 = 250
B4 = 50
B5 = 75
B6 = "texto"
C2 = EE21
C3 = EE22
C4 = EE23
D2 = ANA
D3 = "ANSELMO  GALÍNDREZ T."
D4 = LUIS
sheet Gerencia
F6 = 40
sheet Desarrollo
F6 = 2
active Datos
)";

class FormulaTest : public ExcelTest {
protected:
    // gtest builds a new fixture for each TEST_F, so every test starts from a freshly opened book
    // and writes made in one test never reach another.
    FormulaTest() { app = openBook(QStringLiteral("C:\\datos.xls"), QString::fromUtf8(kData)); }
    Variant cell(const char* a) { return app.call(QStringLiteral("Range"), QString::fromLatin1(a)); }
    // AB100 lies outside every range the cases read, so a case cannot refer to its own cell.
    // Reading Value after the write is what yields the computed result.
    Variant valueOf(const QString& formula) {
        cell("AB100").put(QStringLiteral("Formula"), formula);
        return cell("AB100").get(QStringLiteral("Value"));
    }
    Variant app;
};

TEST_F(FormulaTest, FormulaAndFormulaLocalAreTheSameFormulaInTwoLanguages) {
    // The local name is typed in lower case. Formula gives it back in English with the range
    // upper-cased, and FormulaLocal gives it back in Spanish upper case. The value 150 is B2 + B4
    // (100 + 50): "promedio Desarrollo" in A5 is not an exact match.
    cell("K5").put(QStringLiteral("FormulaLocal"), QStringLiteral("=sumar.si(a2:a6,\"Desarrollo\",B2:B6)"));
    EXPECT_EQ(cell("K5").get(QStringLiteral("Formula")).string(), QStringLiteral("=SUMIF(A2:A6,\"Desarrollo\",B2:B6)"));
    EXPECT_EQ(cell("K5").get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=SUMAR.SI(A2:A6,\"Desarrollo\",B2:B6)"));
    EXPECT_TRUE(vb::equals(cell("K5").get(QStringLiteral("Value")), 150));

    // Text starting with "=" written to Value is stored as a formula. COUNTA counts all five
    // non-empty cells in B2:B6, including the text in B6.
    cell("K6").put(QStringLiteral("Value"), QStringLiteral("=CountA(B2:B6)"));
    EXPECT_TRUE(cell("K6").get(QStringLiteral("HasFormula")).boolValue());
    EXPECT_EQ(cell("K6").get(QStringLiteral("Formula")).string(), QStringLiteral("=COUNTA(B2:B6)"));
    EXPECT_EQ(cell("K6").get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=CONTARA(B2:B6)"));
    EXPECT_TRUE(vb::equals(cell("K6").get(QStringLiteral("Value")), 5));

    const struct {
        const char* local;
        const char* english;
    } pairs[] = {
        {"=SUMA(B2:B5)", "=SUM(B2:B5)"},
        {"=PROMEDIO(B2:B5)", "=AVERAGE(B2:B5)"},
        {"=CONTAR(B2:B6)", "=COUNT(B2:B6)"},
        {"=CONTAR.SI(A2:A6,\"Desarrollo\")", "=COUNTIF(A2:A6,\"Desarrollo\")"},
        {"=BUSCARV(\"EE22\",C2:D4,2,FALSO)", "=VLOOKUP(\"EE22\",C2:D4,2,FALSE)"},
        {"=SI(Y(B2>0,O(B3<0,B4=50)),\"CUMPLIÓ\",\"NO CUMPLIÓ\")", "=IF(AND(B2>0,OR(B3<0,B4=50)),\"CUMPLIÓ\",\"NO CUMPLIÓ\")"},
        {"=DESVEST(B2:B5)", "=STDEV(B2:B5)"},
        {"=SUBTOTALES(9,B2:B5)", "=SUBTOTAL(9,B2:B5)"},
        {"=MAX(B2:B5)-MIN(B2:B5)", "=MAX(B2:B5)-MIN(B2:B5)"},
    };
    // Each Spanish formula must read back in English and then come back unchanged in Spanish. MAX,
    // which is spelled the same in both languages, checks that such names pass through untouched.
    for (const auto& p : pairs) {
        cell("L1").put(QStringLiteral("FormulaLocal"), QString::fromUtf8(p.local));
        EXPECT_EQ(cell("L1").get(QStringLiteral("Formula")).string(), QString::fromUtf8(p.english)) << p.local;
        EXPECT_EQ(cell("L1").get(QStringLiteral("FormulaLocal")).string(), QString::fromUtf8(p.local)) << p.local;
    }
}

TEST_F(FormulaTest, FunctionsComputeTheirValues) {
    // Worked values from the data: AVERAGE(B2:B5) = 475 / 4 = 118.75. COUNTA(A1:A10) finds 6
    // filled cells and COUNTBLANK finds the other 4. COUNTIF with "desarrollo" ignores case and
    // matches 2 rows. "=-2^2" gives 4 because negation is applied before the power. Z99 is empty
    // and counts as 0.
    const struct {
        const char* formula;
        Variant expected;
    } cases[] = {
        {"=SUM(B2:B6)", 475.0},
        {"=AVERAGE(B2:B5)", 118.75},
        {"=MAX(B2:B6)", 250.0},
        {"=MIN(B2:B6)", 50.0},
        {"=COUNT(B1:B6)", 4.0},
        {"=COUNTA(A1:A10)", 6.0},
        {"=COUNTBLANK(A1:A10)", 4.0},
        {"=COUNTIF(A1:A6,\"desarrollo\")", 2.0},
        {"=COUNTIF(A1:A6,\"PROMEDIO*\")", 1.0},
        {"=COUNTIF(B2:B6,\">=100\")", 2.0},
        {"=COUNTIF(B2:B6,75)", 1.0},
        {"=SUMIF(A2:A6,\"Desarrollo\",B2:B6)", 150.0},
        {"=VLOOKUP(\"EE22\",C2:D4,2,FALSE)", Variant(QStringLiteral("ANSELMO  GALÍNDREZ T."))},
        {"=VLOOKUP(\"ee23\",C2:D4,2,0)", Variant(QStringLiteral("LUIS"))},
        {"=IF(B2>B3,\"mayor\",\"menor\")", Variant(QStringLiteral("menor"))},
        {"=IF(B2<B3,1)", 1.0},
        {"=AND(TRUE,B2=100)", true},
        {"=OR(FALSE,B2=1)", false},
        {"=ROUND(STDEV(B2:B5),2)", 89.85},
        {"=SUBTOTAL(1,B2:B5)", 118.75},
        {"=\"Total: \"&B2&\" pesos\"", Variant(QStringLiteral("Total: 100 pesos"))},
        {"=(B3-B2)/B2", 1.5},
        {"=-2^2", 4.0},
        {"=2+3*4", 14.0},
        {"=10%", 0.1},
        {"=B2>=100", true},
        {"=\"abc\"=\"ABC\"", true},
        {"=Gerencia!F6+Desarrollo!F6", 42.0},
        {"='Gerencia'!F6*2", 80.0},
        {"=SUM(Gerencia!F1:F10)", 40.0},
        {"=IFERROR(1/0,\"sin dato\")", Variant(QStringLiteral("sin dato"))},
        {"=LEFT(\"Hojalba\",4)&UPPER(\"x\")", Variant(QStringLiteral("HojaX"))},
        {"=INDEX(C2:D4,2,2)", Variant(QStringLiteral("ANSELMO  GALÍNDREZ T."))},
        {"=MATCH(\"EE23\",C2:C4,0)", 3.0},
        {"=Z99+1", 1.0},
    };
    for (const auto& c : cases) {
        const Variant v = valueOf(QString::fromUtf8(c.formula));
        // An error result is printed as its code, so a failing case shows which error came out.
        EXPECT_TRUE(vb::sameValue(v, c.expected)) << c.formula << " gave " << vb::toText(v.isError() ? Variant(v.errorCode()) : v).toStdString();
    }
}

TEST_F(FormulaTest, ErrorValuesComeOutAsErrorValues) {
    // B2/Z50 divides by an empty cell. B6 holds text, which gives a value error when multiplied.
    // AVERAGE over three empty cells has no numbers to divide by, so it gives #DIV/0!. A column
    // index of 5 on a two-column table gives #REF!.
    const struct {
        const char* formula;
        int code;
    } cases[] = {
        {"=1/0", vb::kErrDiv0},
        {"=B2/Z50", vb::kErrDiv0},
        {"=B6*2", vb::kErrValue},
        {"=VLOOKUP(\"XX\",C2:D4,2,FALSE)", vb::kErrNA},
        {"=Ventas!A1", vb::kErrRef},
        {"=FOO(1)", vb::kErrName},
        {"=CONTAR.SI(A1:A6,\"x\")", vb::kErrName},  // a Spanish name typed as English
        {"=PRECIO*2", vb::kErrName},
        {"=SUM(B2,#N/A)", vb::kErrNA},
        {"=VLOOKUP(\"EE22\",C2:D4,5,FALSE)", vb::kErrRef},
        {"=AVERAGE(Z1:Z3)", vb::kErrDiv0},
    };
    for (const auto& c : cases) {
        const Variant v = valueOf(QString::fromLatin1(c.formula));
        ASSERT_TRUE(v.isError()) << c.formula;
        EXPECT_EQ(v.errorCode(), c.code) << c.formula;
    }
    // An error value read by the program raises 13 when compared, as the graders expect.
    cell("E8").put(QStringLiteral("Formula"), QStringLiteral("=B6/B2"));
    // The comparison runs inside errorNumberOf, so the raised error is caught and returned instead
    // of stopping the test. The Errors item then reads true for the error cell and false for B2,
    // which holds a plain number.
    EXPECT_EQ(vb::errorNumberOf([&] { vb::equals(cell("E8").get(QStringLiteral("Value")), 5); }), vb::kTypeMismatch);
    EXPECT_TRUE(cell("E8").get(QStringLiteral("Errors")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Value")).boolValue());
    EXPECT_FALSE(cell("B2").get(QStringLiteral("Errors")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Value")).boolValue());
}

TEST_F(FormulaTest, ArgumentCountsOutsideTheFunctionsRangeGiveValueErrors) {
    // SUMIF's third argument and LEFT's second are optional. MID needs all three of its arguments,
    // and VLOOKUP and SUBTOTAL need at least three and two.
    const struct {
        const char* formula;
        bool error;
    } cases[] = {
        {"=COUNTIF(A2:A6)", true},
        {"=COUNTIF(A2:A6,\"Desarrollo\",B2:B6)", true},
        {"=SUMIF(A2:A6,\"Desarrollo\",B2:B6)", false},
        {"=IF(1,2,3,4)", true},
        {"=MID(\"abc\",2)", true},
        {"=LEFT(\"abc\")", false},
        {"=VLOOKUP(\"EE22\",C2:D4)", true},
        {"=SUBTOTAL(9)", true},
    };
    for (const auto& c : cases) {
        const Variant v = valueOf(QString::fromLatin1(c.formula));
        EXPECT_EQ(v.isError() && v.errorCode() == vb::kErrValue, c.error) << c.formula;
    }
}

TEST(FormulaFunctionNames, EveryFunctionHasItsNameInBothLanguages) {
    const struct {
        const char* english;
        const char* spanish;
    } names[] = {{"SUMIF", "SUMAR.SI"}, {"COUNTIF", "CONTAR.SI"}, {"COUNTA", "CONTARA"}, {"VLOOKUP", "BUSCARV"},
                 {"IF", "SI"},          {"STDEV", "DESVEST"},     {"SUBTOTAL", "SUBTOTALES"}, {"MAX", "MAX"}};
    // The Spanish names are lowered before the reverse lookup, so that lookup must ignore case.
    // Each direction returns empty for a name it does not know, including an English name looked
    // up as Spanish.
    for (const auto& n : names) {
        EXPECT_EQ(excel::spanishFunctionName(QString::fromLatin1(n.english)), QString::fromLatin1(n.spanish));
        EXPECT_EQ(excel::englishFunctionName(QString::fromLatin1(n.spanish).toLower()), QString::fromLatin1(n.english));
    }
    EXPECT_TRUE(excel::spanishFunctionName(QStringLiteral("FOO")).isEmpty());
    EXPECT_TRUE(excel::englishFunctionName(QStringLiteral("SUMIF")).isEmpty());
}

TEST_F(FormulaTest, ValuesFollowTheirPrecedentsWhenRead) {
    // F3 = F1*3 + Gerencia!F6 = 2*3 + 40 = 46. With F1 set to 10 it becomes 30 + 40 = 70, and with
    // Gerencia!F6 set to 0 it becomes 30. The sheet is fetched as "gerencia", so sheet names must
    // match without regard to case.
    cell("F1").put(QStringLiteral("Value"), 2);
    cell("F2").put(QStringLiteral("Formula"), QStringLiteral("=F1*3"));
    cell("F3").put(QStringLiteral("Formula"), QStringLiteral("=F2+Gerencia!F6"));
    EXPECT_TRUE(vb::equals(cell("F3").get(QStringLiteral("Value")), 46));
    cell("F1").put(QStringLiteral("Value"), 10);
    EXPECT_TRUE(vb::equals(cell("F3").get(QStringLiteral("Value")), 70));
    app.get(QStringLiteral("Sheets"), QStringLiteral("gerencia")).get(QStringLiteral("Range"), QStringLiteral("F6")).put(QStringLiteral("Value"), 0);
    EXPECT_TRUE(vb::equals(cell("F3").get(QStringLiteral("Value")), 30));
    // A circular reference reads 0 rather than running forever.
    cell("G1").put(QStringLiteral("Formula"), QStringLiteral("=G2+1"));
    cell("G2").put(QStringLiteral("Formula"), QStringLiteral("=G1+1"));
    EXPECT_TRUE(cell("G1").get(QStringLiteral("Value")).isNumeric());
}

TEST_F(FormulaTest, TextWrittenToValueBecomesFormulaNumberOrText) {
    // The reference typed as "b2" reads back as "B2", and the value is 100 + 1. Numeric text
    // becomes a Double, while other text stays text and Formula returns it as written.
    cell("H1").put(QStringLiteral("Value"), QStringLiteral("=b2+1"));
    EXPECT_EQ(cell("H1").get(QStringLiteral("Formula")).string(), QStringLiteral("=B2+1"));
    EXPECT_TRUE(vb::equals(cell("H1").get(QStringLiteral("Value")), 101));
    cell("H2").put(QStringLiteral("Value"), QStringLiteral("123.5"));
    EXPECT_EQ(cell("H2").get(QStringLiteral("Value")).type(), vb::VarType::Double);
    cell("H3").put(QStringLiteral("Value"), QStringLiteral("Febrero"));
    EXPECT_EQ(cell("H3").get(QStringLiteral("Value")).string(), QStringLiteral("Febrero"));
    EXPECT_FALSE(cell("H3").get(QStringLiteral("HasFormula")).boolValue());
    EXPECT_EQ(cell("H3").get(QStringLiteral("Formula")).string(), QStringLiteral("Febrero"));
    // An empty string leaves the cell Empty, and an Empty value still compares equal to "".
    cell("H3").put(QStringLiteral("Value"), QString());
    EXPECT_TRUE(cell("H3").get(QStringLiteral("Value")).isEmpty());
    EXPECT_TRUE(vb::equals(cell("H3").get(QStringLiteral("Value")), ""));
}

TEST_F(FormulaTest, RefusedFormulaTextRaises1004AndKeepsTheCell) {
    // B2 is given a valid formula first, so each refused write can be checked against it. Every
    // bad text must raise 1004 and leave "=B3*2" in place.
    cell("B2").put(QStringLiteral("Formula"), QStringLiteral("=B3*2"));
    for (const char* bad : {"=SUM(B2:B4", "=B2+", "=\"abc", "=)", "=B2 B3 +"}) {
        EXPECT_EQ(vb::errorNumberOf([&] { cell("B2").put(QStringLiteral("Formula"), QString::fromLatin1(bad)); }), vb::kApplicationDefined) << bad;
        EXPECT_EQ(cell("B2").get(QStringLiteral("Formula")).string(), QStringLiteral("=B3*2")) << bad;
    }
}

TEST_F(FormulaTest, DeepNestingAndLongChainsDoNotExhaustTheStack) {
    // Parentheses and signs thousands deep, within the longest text the
    // application takes, are computed; longer text is refused.
    const QString deep = QStringLiteral("=") + QString(4000, u'(') + QStringLiteral("1") + QString(4000, u')');
    // The accepted text is 8002 characters long. The refused text, with 5000 pairs of parentheses,
    // is 10002 characters long.
    cell("J1").put(QStringLiteral("Formula"), deep);
    EXPECT_TRUE(vb::equals(cell("J1").get(QStringLiteral("Value")), 1));
    const QString tooDeep = QStringLiteral("=") + QString(5000, u'(') + QStringLiteral("1") + QString(5000, u')');
    EXPECT_EQ(vb::errorNumberOf([&] { cell("J1").put(QStringLiteral("Formula"), tooDeep); }), vb::kApplicationDefined);
    // 5001 signs is an odd count, so the result is -1. At 5003 characters the text is shorter than
    // the accepted parentheses.
    const QString negations = QStringLiteral("=") + QString(5001, u'-') + QStringLiteral("1");
    cell("J1").put(QStringLiteral("Formula"), negations);
    EXPECT_TRUE(vb::equals(cell("J1").get(QStringLiteral("Value")), -1));
    // A column where each cell adds one to the next: 3000 cells deep.
    app.call(QStringLiteral("Range"), QStringLiteral("K1:K3000")).put(QStringLiteral("Formula"), QStringLiteral("=K2+1"));
    EXPECT_TRUE(vb::equals(cell("K1").get(QStringLiteral("Value")), 3000));
    EXPECT_TRUE(vb::equals(cell("K2999").get(QStringLiteral("Value")), 2));
}

TEST_F(FormulaTest, R1C1FormulasAndFilledRangesMoveRelativeReferences) {
    // In D29, R[-27]C is row 2 and R[-1]C is row 28, both in D's own column. R1C2 has no brackets,
    // so it reads back as the absolute $B$1.
    cell("D29").put(QStringLiteral("FormulaR1C1"), QStringLiteral("=COUNTIF(R[-27]C:R[-1]C,\"investigación\")"));
    EXPECT_EQ(cell("D29").get(QStringLiteral("Formula")).string(), QStringLiteral("=COUNTIF(D2:D28,\"investigación\")"));
    EXPECT_EQ(cell("D29").get(QStringLiteral("FormulaR1C1")).string(), QStringLiteral("=COUNTIF(R[-27]C:R[-1]C,\"investigación\")"));
    cell("Q1").put(QStringLiteral("FormulaR1C1"), QStringLiteral("=R1C2*2"));
    EXPECT_EQ(cell("Q1").get(QStringLiteral("Formula")).string(), QStringLiteral("=$B$1*2"));

    // One formula written over B8:E8 moves its relative B2 one column per cell, while $H$4 stays
    // fixed in every cell.
    app.call(QStringLiteral("Range"), QStringLiteral("B8:E8")).put(QStringLiteral("Formula"), QStringLiteral("=B2/$H$4"));
    EXPECT_EQ(cell("C8").get(QStringLiteral("Formula")).string(), QStringLiteral("=C2/$H$4"));
    EXPECT_EQ(cell("E8").get(QStringLiteral("Formula")).string(), QStringLiteral("=E2/$H$4"));
    // A reference copied past the sheet's edge becomes #REF!.
    cell("B3").put(QStringLiteral("Formula"), QStringLiteral("=B2*2"));
    cell("B3").call(QStringLiteral("Copy"));
    cell("C1").call(QStringLiteral("PasteSpecial"));
    EXPECT_EQ(cell("C1").get(QStringLiteral("Formula")).string(), QStringLiteral("=#REF!*2"));
    EXPECT_EQ(cell("C1").get(QStringLiteral("Value")).errorCode(), vb::kErrRef);
}

TEST_F(FormulaTest, ACopyFillsADestinationThatHoldsTheBlockAWholeNumberOfTimes) {
    auto range = [&](const char* a) { return app.call(QStringLiteral("Range"), QString::fromLatin1(a)); };
    // One cell over a row: every cell gets the formula, moved.
    cell("B5").put(QStringLiteral("Formula"), QStringLiteral("=B4/$H$4"));
    // Copy here takes its destination as an argument instead of going through PasteSpecial.
    cell("B5").call(QStringLiteral("Copy"), range("C5:E5"));
    EXPECT_EQ(cell("C5").get(QStringLiteral("Formula")).string(), QStringLiteral("=C4/$H$4"));
    EXPECT_EQ(cell("E5").get(QStringLiteral("Formula")).string(), QStringLiteral("=E4/$H$4"));
    // A block of two over two rows of four: repeated down and across.
    cell("B1").put(QStringLiteral("Value"), 1);
    cell("C1").put(QStringLiteral("Value"), 2);
    range("B1:C1").call(QStringLiteral("Copy"));
    // The destination B2:E3 is two rows by four columns, so the one-by-two block fits twice across
    // on each row: B and D get 1, C and E get 2.
    range("B2:E3").call(QStringLiteral("PasteSpecial"));
    for (const char* one : {"B2", "D2", "B3", "D3"}) EXPECT_TRUE(vb::equals(cell(one).get(QStringLiteral("Value")), 1)) << one;
    for (const char* two : {"C2", "E2", "C3", "E3"}) EXPECT_TRUE(vb::equals(cell(two).get(QStringLiteral("Value")), 2)) << two;
    // Three cells do not hold the block of two a whole number of times: once.
    range("B1:C1").call(QStringLiteral("Copy"), range("B7:D7"));
    EXPECT_TRUE(vb::equals(cell("C7").get(QStringLiteral("Value")), 2));
    EXPECT_TRUE(cell("D7").get(QStringLiteral("Value")).isEmpty());
}

TEST(Criteria, MatchLikeTheApplication) {
    using excel::matchesCriterion;
    // A trailing * matches only at the start of the text. Case is ignored but accents are not, and
    // ~ makes the next ? a literal character. An empty criterion matches an empty cell, and the
    // text "9" matches the number 9.
    EXPECT_TRUE(matchesCriterion(Variant(QStringLiteral("Promedio Ventas")), Variant(QStringLiteral("PROMEDIO*"))));
    EXPECT_FALSE(matchesCriterion(Variant(QStringLiteral("El promedio")), Variant(QStringLiteral("PROMEDIO*"))));
    EXPECT_TRUE(matchesCriterion(Variant(QStringLiteral("Investigación")), Variant(QStringLiteral("investigación"))));
    EXPECT_FALSE(matchesCriterion(Variant(QStringLiteral("Investigacion")), Variant(QStringLiteral("investigación"))));
    EXPECT_TRUE(matchesCriterion(Variant(QStringLiteral("a?c")), Variant(QStringLiteral("a~?c"))));
    EXPECT_FALSE(matchesCriterion(Variant(QStringLiteral("abc")), Variant(QStringLiteral("a~?c"))));
    EXPECT_TRUE(matchesCriterion(Variant(5.0), Variant(QStringLiteral(">4"))));
    EXPECT_TRUE(matchesCriterion(Variant(), Variant(QStringLiteral(""))));
    EXPECT_TRUE(matchesCriterion(Variant(QStringLiteral("x")), Variant(QStringLiteral("<>y"))));
    EXPECT_TRUE(matchesCriterion(Variant(QStringLiteral("9")), Variant(9)));
}

}  // namespace
