// Every function's Spanish name in `FormulaLocal`, and formulas that keep
// their text and value through `Formula`, `FormulaLocal` and `FormulaR1C1`.
#include "FormulaFixture.h"

#include "platform/excel/Formula.h"

namespace {

using namespace excel_test;

// Adds nothing to FormulaGridTest; every test here writes into cells of the grid it sets up and
// reads the forms and the value back.
class FormulaNamesTest : public FormulaGridTest {};

// One formula written two ways: as FormulaLocal shows it and as Formula shows it. Both start with
// '=' and the function name runs to the first '(', because the last check of the round-trip test
// cuts the name out that way.
struct Pair {
    const char* local;
    const char* english;
};

// Each pair differs only in its function names (and FALSO against FALSE in the last). VAR and VARP
// are spelled the same in both. The last entry nests three Spanish names in one formula.
const Pair kPairs[] = {
    {"=SUMAR.SI.CONJUNTO(B2:B8,A2:A8,\"Gerencia\")", "=SUMIFS(B2:B8,A2:A8,\"Gerencia\")"},
    {"=CONTAR.SI.CONJUNTO(A2:A8,\"Desarrollo\",B2:B8,\">60\")", "=COUNTIFS(A2:A8,\"Desarrollo\",B2:B8,\">60\")"},
    {"=PROMEDIO.SI.CONJUNTO(B2:B8,A2:A8,\"Gerencia\")", "=AVERAGEIFS(B2:B8,A2:A8,\"Gerencia\")"},
    {"=SUMAPRODUCTO(J1:J5,M1:M5)", "=SUMPRODUCT(J1:J5,M1:M5)"},
    {"=REDONDEAR.MAS(3.14159,3)", "=ROUNDUP(3.14159,3)"},
    {"=REDONDEAR.MENOS(3.14159,3)", "=ROUNDDOWN(3.14159,3)"},
    {"=TRUNCAR(8.9)", "=TRUNC(8.9)"},
    {"=MULTIPLO.SUPERIOR(4.42,0.05)", "=CEILING(4.42,0.05)"},
    {"=MULTIPLO.INFERIOR(3.7,2)", "=FLOOR(3.7,2)"},
    {"=ELEGIR(2,\"a\",\"b\")", "=CHOOSE(2,\"a\",\"b\")"},
    {"=BUSCAR(35,J1:J5,K1:K5)", "=LOOKUP(35,J1:J5,K1:K5)"},
    {"=SI.ND(N1,\"x\")", "=IFNA(N1,\"x\")"},
    {"=ESNOD(N1)", "=ISNA(N1)"},
    {"=ESERR(N2)", "=ISERR(N2)"},
    {"=ESLOGICO(F2)", "=ISLOGICAL(F2)"},
    {"=FILA(C5)", "=ROW(C5)"},
    {"=FILAS(A2:D8)", "=ROWS(A2:D8)"},
    {"=COLUMNA(D1)", "=COLUMN(D1)"},
    {"=COLUMNAS(A2:D8)", "=COLUMNS(A2:D8)"},
    {"=K.ESIMO.MAYOR(H1:H8,2)", "=LARGE(H1:H8,2)"},
    {"=K.ESIMO.MENOR(H1:H8,2)", "=SMALL(H1:H8,2)"},
    {"=JERARQUIA(7,H1:H8)", "=RANK(7,H1:H8)"},
    {"=MODA(H1:H8)", "=MODE(H1:H8)"},
    {"=DESVESTP(H1:H8)", "=STDEVP(H1:H8)"},
    {"=VAR(H1:H8)", "=VAR(H1:H8)"},
    {"=VARP(H1:H8)", "=VARP(H1:H8)"},
    {"=TEXTO(E2,\"dd/mm/aaaa\")", "=TEXT(E2,\"dd/mm/aaaa\")"},
    {"=VALOR(\"12\")", "=VALUE(\"12\")"},
    {"=ENCONTRAR(\"A\",D2)", "=FIND(\"A\",D2)"},
    {"=HALLAR(\"a\",D2)", "=SEARCH(\"a\",D2)"},
    {"=SUSTITUIR(D3,\" \",\"-\")", "=SUBSTITUTE(D3,\" \",\"-\")"},
    {"=NOMPROPIO(D3)", "=PROPER(D3)"},
    {"=REPETIR(\"-\",3)", "=REPT(\"-\",3)"},
    {"=IGUAL(D2,\"ANA\")", "=EXACT(D2,\"ANA\")"},
    {"=CARACTER(65)", "=CHAR(65)"},
    {"=CODIGO(\"A\")", "=CODE(\"A\")"},
    {"=FECHA(2020,1,15)", "=DATE(2020,1,15)"},
    {"=NSHORA(12,30,0)", "=TIME(12,30,0)"},
    {"=AÑO(E2)", "=YEAR(E2)"},
    {"=MES(E2)", "=MONTH(E2)"},
    {"=DIA(E2)", "=DAY(E2)"},
    {"=HORA(0.75)", "=HOUR(0.75)"},
    {"=MINUTO(0.75)", "=MINUTE(0.75)"},
    {"=SEGUNDO(0.75)", "=SECOND(0.75)"},
    {"=DIASEM(E2,2)", "=WEEKDAY(E2,2)"},
    {"=SIFECHA(E2,E4,\"m\")", "=DATEDIF(E2,E4,\"m\")"},
    {"=TIPO.DE.ERROR(N1)", "=ERROR.TYPE(N1)"},
    {"=HOY()", "=TODAY()"},
    {"=AHORA()", "=NOW()"},
    {"=SI(ESERROR(BUSCARV(C2,C2:D8,2,FALSO)),0,1)", "=IF(ISERROR(VLOOKUP(C2,C2:D8,2,FALSE)),0,1)"},
};

// For each pair the same cell is written in Spanish, then written back from its own R1C1 text,
// then written in English, and both text forms must come out unchanged each time.
TEST_F(FormulaNamesTest, EveryFunctionIsNamedInSpanishAndRoundTrips) {
    // Every pair goes into this one cell, and each put replaces the formula before it; no formula
    // in the table reads column Y.
    const QString at = QStringLiteral("Y50");
    for (const Pair& p : kPairs) {
        // Read as UTF-8 because of the Ñ in AÑO.
        const QString local = QString::fromUtf8(p.local), english = QString::fromUtf8(p.english);
        SCOPED_TRACE(p.english);
        // Typed in Spanish, as a candidate types it.
        cell(at).put(QStringLiteral("FormulaLocal"), local);
        EXPECT_EQ(cell(at).get(QStringLiteral("Formula")).string(), english);
        EXPECT_EQ(cell(at).get(QStringLiteral("FormulaLocal")).string(), local);
        const Variant value = cell(at).get(QStringLiteral("Value"));
        // Any other error value is accepted here; the check is only that every name in the text
        // was recognised as a function.
        EXPECT_FALSE(value.isError() && value.errorCode() == vb::kErrName);
        // The R1C1 text written back gives the same formula and value.
        const Variant r1c1 = cell(at).get(QStringLiteral("FormulaR1C1"));
        // Writing the R1C1 text back must not move or change anything, so the next checks expect
        // the same A1 and Spanish text as before.
        cell(at).put(QStringLiteral("FormulaR1C1"), r1c1);
        EXPECT_EQ(cell(at).get(QStringLiteral("Formula")).string(), english);
        EXPECT_EQ(cell(at).get(QStringLiteral("FormulaLocal")).string(), local);
        const Variant again = cell(at).get(QStringLiteral("Value"));
        // NOW() can change between the two reads, so its values are not compared; TODAY() is.
        if (p.english != std::string("=NOW()")) {
            EXPECT_TRUE(vb::sameValue(value, again)) << describe(again).toStdString();
        }
        // English text typed into the English form stays as it is.
        cell(at).put(QStringLiteral("Formula"), english);
        EXPECT_EQ(cell(at).get(QStringLiteral("FormulaLocal")).string(), local);
        // The name is cut from the English text: for "=SUMIFS(B2:B8,...", mid(1) drops the '=' and
        // section keeps "SUMIFS". Mapping it to Spanish and back must return it. For the nested
        // last pair only the outer IF is checked this way.
        EXPECT_EQ(excel::englishFunctionName(excel::spanishFunctionName(english.mid(1).section(u'(', 0, 0))),
                  english.mid(1).section(u'(', 0, 0));
    }
}

// Lower-case Spanish names and references are taken and stored in upper case, Ñ included. 325 is
// 250 + 75, the B values of the two Gerencia rows.
TEST_F(FormulaNamesTest, SpanishNamesAreReadWithoutRegardToCase) {
    cell(QStringLiteral("Y50")).put(QStringLiteral("FormulaLocal"), QStringLiteral("=sumar.si.conjunto(b2:b8,a2:a8,\"Gerencia\")"));
    EXPECT_EQ(cell(QStringLiteral("Y50")).get(QStringLiteral("Formula")).string(), QStringLiteral("=SUMIFS(B2:B8,A2:A8,\"Gerencia\")"));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Y50")).get(QStringLiteral("Value")), Variant(325.0)));
    cell(QStringLiteral("Y50")).put(QStringLiteral("FormulaLocal"), QString::fromUtf8("=año(e2)"));
    EXPECT_EQ(cell(QStringLiteral("Y50")).get(QStringLiteral("FormulaLocal")).string(), QString::fromUtf8("=AÑO(E2)"));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Y50")).get(QStringLiteral("Value")), Variant(2020.0)));
}

TEST_F(FormulaNamesTest, TheSpanishFormKnowsOnlyTheSpanishNames) {
    // An English name typed through FormulaLocal is a function the Spanish
    // application does not have: the cell shows #NAME?, and every form
    // shows the name as it was typed. Formula takes the English names.
    const struct {
        // Which property the text is written through: FormulaLocal or Formula.
        const char* property;
        const char* written;
        const char* local;    // FormulaLocal after it
        const char* formula;  // Formula after it
        // The expected Value, compared with sameResult so that an expected error value matches the
        // cell's error.
        Variant value;
    } cases[] = {
        {"FormulaLocal", "=SUM(1,2)", "=SUM(1,2)", "=SUM(1,2)", error(vb::kErrName)},
        {"FormulaLocal", "=sum(J1:J5)", "=SUM(J1:J5)", "=SUM(J1:J5)", error(vb::kErrName)},
        {"FormulaLocal", "=SUMA(1,2)", "=SUMA(1,2)", "=SUM(1,2)", 3.0},
        {"FormulaLocal", "=SUMA(SUM(1),2)", "=SUMA(SUM(1),2)", "=SUM(SUM(1),2)", error(vb::kErrName)},
        {"FormulaLocal", "=SI(IF(1,2,3)=2,1,0)", "=SI(IF(1,2,3)=2,1,0)", "=IF(IF(1,2,3)=2,1,0)", error(vb::kErrName)},
        {"FormulaLocal", "=MAX(1,2)", "=MAX(1,2)", "=MAX(1,2)", 2.0},  // the same name in both
        {"FormulaLocal", "=VLOOKUP(\"EE22\",C2:D8,2,FALSO)", "=VLOOKUP(\"EE22\",C2:D8,2,FALSO)",
         "=VLOOKUP(\"EE22\",C2:D8,2,FALSE)", error(vb::kErrName)},
        {"FormulaLocal", "=SUM()", "=SUM()", "=SUM()", error(vb::kErrName)},  // no function, so no argument is missing
        {"FormulaLocal", "=FOO(1)", "=FOO(1)", "=FOO(1)", error(vb::kErrName)},
        {"Formula", "=SUM(1,2)", "=SUMA(1,2)", "=SUM(1,2)", 3.0},
        {"Formula", "=SUMA(1,2)", "=SUMA(1,2)", "=SUMA(1,2)", error(vb::kErrName)},
    };
    // One handle on Y50 serves every case; each put replaces the previous formula.
    const Variant at = cell(QStringLiteral("Y50"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.written);
        // Property names are plain ASCII, so they are read as Latin-1; formula text is read as
        // UTF-8.
        at.put(QString::fromLatin1(c.property), QString::fromUtf8(c.written));
        EXPECT_EQ(at.get(QStringLiteral("FormulaLocal")).string(), QString::fromUtf8(c.local));
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromUtf8(c.formula));
        const Variant v = at.get(QStringLiteral("Value"));
        // describe prints the value actually shown when the comparison fails.
        EXPECT_TRUE(sameResult(v, c.value)) << describe(v).toStdString();
    }
    // Copied, saved and opened again, the unknown name stays unknown; read
    // through Formula and written back, it is the English function.
    at.put(QStringLiteral("FormulaLocal"), QStringLiteral("=SUM(J1,J2)"));
    // The copy moves the relative references one row down: J1,J2 becomes J2,J3 in Y51.
    at.call(QStringLiteral("Copy"), cell(QStringLiteral("Y51")));
    EXPECT_EQ(cell(QStringLiteral("Y51")).get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=SUM(J2,J3)"));
    // From Y51 (row 51, column 25), R[-49]C[-15] is row 2, column 10, which is J2; the unknown
    // name is kept as it is.
    EXPECT_EQ(cell(QStringLiteral("Y51")).get(QStringLiteral("FormulaR1C1")).string(), QStringLiteral("=SUM(R[-49]C[-15],R[-48]C[-15])"));
    // The copy keeps the name unknown, so the cell still shows #NAME?.
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Y51")).get(QStringLiteral("Value")), error(vb::kErrName)));
    // The workbook is saved, closed and opened again from the same path; the next checks expect
    // the unknown name to survive that.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\nombres.xlsx"), 51);
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\nombres.xlsx"));
    EXPECT_EQ(cell(QStringLiteral("Y51")).get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=SUM(J2,J3)"));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Y51")).get(QStringLiteral("Value")), error(vb::kErrName)));
    // Formula reads "=SUM(J2,J3)", and writing that text through Formula takes SUM as the English
    // function. The value then becomes J2 + J3 = 20 + 30 = 50, and the Spanish form shows SUMA.
    cell(QStringLiteral("Y51")).put(QStringLiteral("Formula"), cell(QStringLiteral("Y51")).get(QStringLiteral("Formula")));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Y51")).get(QStringLiteral("Value")), Variant(50.0)));
    EXPECT_EQ(cell(QStringLiteral("Y51")).get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=SUMA(J2,J3)"));
}

}  // namespace
