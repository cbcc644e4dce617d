// The reference operators: the space between two references (their common
// cells), the comma inside parentheses (their union) and references through
// a span of sheets ('Hoja1:Hoja3'!A1).
#include "FormulaFixture.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

using namespace excel_test;

class FormulaIntersectionTest : public FormulaGridTest {};

TEST_F(FormulaIntersectionTest, TheSpaceGivesTheCommonCells) {
    // B2:B6 hold 100, 250, 50, "texto", 75.
    expectAll({
        {"=SUM(B2:B4 B3:B5)", 300.0},
        {"=SUM(B2:B3 B5:B6)", error(vb::kErrNull)},  // no common cell
        {"=B2:D2 C1:C5", text("EE21")},
        {"=SUM(A1:C3 B2:D4 B3:B9)", 250.0},
        {"=SUM((B2:B4 B3:B5),J1)", 310.0},
        {"=-B2:B4 B3", -250.0},  // the intersection binds tighter than the sign
        {"=B2:B4 B3*2", 500.0},
        {"=SUM(Datos!B2:B4 Datos!B4:B9)", 50.0},
        {"=ROWS(A1:D8 C3:F9)", 6.0},
        {"=ERROR.TYPE(B2:B3 B5:B6)", 1.0},
        {"=SUM(B2:B4  B3:B5)", 300.0},
        {"=SUM( B2:B4 , B3 )", 650.0},  // blanks beside separators are blanks
        {"=B2 + B3", 350.0},
    });
}

TEST_F(FormulaIntersectionTest, IntersectionsKeepTheirTextInEveryForm) {
    const Variant at = cell(QStringLiteral("Z100"));
    at.put(QStringLiteral("FormulaLocal"), QStringLiteral("=SUMA(B2:B4 B3:B5)"));
    EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QStringLiteral("=SUM(B2:B4 B3:B5)"));
    EXPECT_EQ(at.get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=SUMA(B2:B4 B3:B5)"));
    EXPECT_EQ(at.get(QStringLiteral("FormulaR1C1")).string(), QStringLiteral("=SUM(R[-98]C[-24]:R[-96]C[-24] R[-97]C[-24]:R[-95]C[-24])"));
    at.put(QStringLiteral("FormulaR1C1"), at.get(QStringLiteral("FormulaR1C1")));
    EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QStringLiteral("=SUM(B2:B4 B3:B5)"));
    EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), Variant(300.0)));
    // Still refused: a space where no reference ends or begins.
    for (const char* bad : {"=1 2", "=B2 B3 +", "=SUM(B2:B4 )+", "=\"a\" \"b\""})
        EXPECT_EQ(vb::errorNumberOf([&] { at.put(QStringLiteral("Formula"), QString::fromLatin1(bad)); }), vb::kApplicationDefined)
            << bad;
}

// A comma inside parentheses joins references: the functions that gather
// values read every area, INDEX picks one by its number, and anywhere else a
// union is #VALUE!.
TEST_F(FormulaIntersectionTest, ACommaInsideParenthesesJoinsReferences) {
    // B2:B6 hold 100, 250, 50, "texto", 75; E2:E3 dates; H1:H8 2, 4, 4, 4,
    // 5, 5, 7, 9; J1:J5 10 to 50 with their names in K; L1:L5 1, 7, 3, 4,
    // 2; M1:M5 50 down to 10; Otra!A1 holds 7.
    expectAll({
        {"=SUM((B2,B4))", 150.0},
        {"=SUM((B2:B3,J1:J2))", 380.0},
        {"=SUM((B2,B4),J1)", 160.0},
        {"=SUM((J1:J2,(M4,M5)))", 60.0},  // a union inside a union
        {"=SUM((J1:J3 J2:J5,M1))", 100.0},  // an intersection inside a union
        {"=COUNT((B2:B6,J1:J5))", 9.0},
        {"=COUNTA((B2:B6,K1:K2))", 7.0},
        {"=MAX((J1:J2,M4:M5))", 20.0},
        {"=MIN((J1:J5,H1:H8))", 2.0},
        {"=AVERAGE((J1,J5))", 30.0},
        {"=PRODUCT((J1,L2))", 70.0},
        {"=LARGE((J1:J5,H1:H8),2)", 40.0},
        {"=SMALL((J1:J2,L1:L5),1)", 1.0},
        {"=RANK(J3,(J1:J5,M1:M5))", 5.0},
        {"=SUBTOTAL(9,(J1:J2,M4:M5))", 60.0},
        // INDEX: the area number picks one; the first when left out.
        {"=INDEX((E2:E3,J2:L4),2,2,2)", text("treinta")},
        {"=INDEX((J1:J5,M1:M5),1)", 10.0},
        {"=INDEX((J1:J5,M1:M5),1,1,2)", 50.0},
        {"=INDEX((J1:J5,M1:M5),3,1,2)", 30.0},
        {"=SUM(INDEX((J1:K2,M1:M5),0,1,2))", 150.0},
        {"=INDEX((J1:J5,M1:M5),1,1,3)", error(vb::kErrRef)},
        {"=INDEX((J1:J5,M1:M5),1,1,0)", error(vb::kErrValue)},
        {"=INDEX(J1:J5,2,1,1)", 20.0},
        {"=INDEX(J1:J5,2,1,2)", error(vb::kErrRef)},
        // Anywhere else a union is no value.
        {"=(J1,J2)", error(vb::kErrValue)},
        {"=(J1,J2)+1", error(vb::kErrValue)},
        {"=COUNTIF((J1:J2,M1:M2),10)", error(vb::kErrValue)},
        {"=SUMPRODUCT((J1:J2,M1:M2))", error(vb::kErrValue)},
        {"=VLOOKUP(10,(J1:K5,M1:M5),2,FALSE)", error(vb::kErrValue)},
        {"=ROWS((J1:J2,M1:M3))", error(vb::kErrValue)},
        {"=SUM((J1,Otra!A1))", error(vb::kErrValue)},  // areas of two sheets
        {"=SUM((J1,5))", error(vb::kErrValue)},       // a value among the references
    });
}

TEST_F(FormulaIntersectionTest, UnionsKeepTheirTextInEveryFormAndIncompleteOnesAreRefused) {
    const Variant at = cell(QStringLiteral("Z100"));
    at.put(QStringLiteral("FormulaLocal"), QStringLiteral("=SUMA((B2,B4))"));
    EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QStringLiteral("=SUM((B2,B4))"));
    EXPECT_EQ(at.get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=SUMA((B2,B4))"));
    EXPECT_EQ(at.get(QStringLiteral("FormulaR1C1")).string(), QStringLiteral("=SUM((R[-98]C[-24],R[-96]C[-24]))"));
    at.put(QStringLiteral("FormulaR1C1"), at.get(QStringLiteral("FormulaR1C1")));
    EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QStringLiteral("=SUM((B2,B4))"));
    EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), Variant(150.0)));
    at.put(QStringLiteral("FormulaLocal"), QStringLiteral("=INDICE((E2:E3,J2:L4),2,2,2)"));
    EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QStringLiteral("=INDEX((E2:E3,J2:L4),2,2,2)"));
    EXPECT_EQ(at.get(QStringLiteral("Value")).string(), QStringLiteral("treinta"));
    // A reference left out of a union, a comma outside parentheses, a union
    // not closed.
    for (const char* bad : {"=SUM((B2,))", "=SUM((,B2))", "=SUM((B2,,B4))", "=B2,B4", "=SUM((B2,B4)", "=(B2,B4))"})
        EXPECT_EQ(vb::errorNumberOf([&] { at.put(QStringLiteral("Formula"), QString::fromLatin1(bad)); }), vb::kApplicationDefined)
            << bad;
}

// A union met by a reference: each area meets the other reference, and the
// common cells of every area are read together; #NULL! only where no area
// meets it.
TEST_F(FormulaIntersectionTest, AnIntersectionWithAUnionMeetsEachOfItsAreas) {
    // J1:J5 10 to 50 with their names in K; L1:L5 1, 7, 3, 4, 2; M1:M5 50
    // down to 10; Otra!A1 holds 7.
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    names.call(QStringLiteral("Add"), QStringLiteral("Extremos"), QStringLiteral("=Datos!$J$1:$J$5,Datos!$M$1:$M$5"));
    expectAll({
        {"=SUM((J1:J5,M1:M5) J2:M2)", 60.0},  // J2 and M2
        {"=SUM(J2:M2 (J1:J5,M1:M5))", 60.0},  // the union on the right
        {"=COUNT((J1:M1) (J1,M1))", 2.0},
        {"=COUNTA((J1:M1) (J1,K1:L1))", 3.0},
        {"=SUM((J1:J5,M1:M5) (J2:M3,J5))", 170.0},  // J2, J3, M2, M3 and J5
        {"=SUM((J1:J2,M4:M5) J3:M3)", error(vb::kErrNull)},  // no area meets it
        {"=(J1:J5,M1:M5) J2:K2", 20.0},  // one area meets it: a single range
        {"=(J1:J5,M1:M5) J2:M2", error(vb::kErrValue)},  // two areas are no one value
        {"=INDEX((J1:J5,M1:M5) J2:M3,2,1,2)", 30.0},  // the second area, M2:M3
        {"=SUM(Extremos J2:M2)", 60.0},
        {"=SUM(J4:M4 Extremos)", 60.0},
        {"=COUNT(Extremos Datos!$1:$3)", 6.0},
        {"=SUM(Extremos K1:L5)", error(vb::kErrNull)},
        {"=SUM((J1,J2) Otra!A1)", error(vb::kErrValue)},  // two sheets
        {"=SUM(Datos:Otra!A1 A1)", error(vb::kErrValue)},  // a span of sheets has no common cells
    });
}

// ":" between references that are not one reference's text (a function's
// result, a name, a reference in parentheses) is the range operator: the
// smallest range holding both.
TEST_F(FormulaIntersectionTest, TheRangeOperatorJoinsReferencesThatFunctionsGive) {
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    names.call(QStringLiteral("Add"), QStringLiteral("Inicio"), QStringLiteral("=Datos!$J$2"));
    names.call(QStringLiteral("Add"), QStringLiteral("Tope"), QStringLiteral("=3"));
    expectAll({
        {"=SUM(J1:INDEX(J1:J5,3))", 60.0},
        {"=SUM(INDEX(J1:J5,2):J4)", 90.0},
        {"=SUM(INDEX(J1:J5,2):INDEX(J1:J5,4))", 90.0},
        {"=SUM(INDEX(J1:J5,4):J2)", 90.0},  // the ends in either order
        {"=SUM(J1:INDEX(J:J,MATCH(30,J:J,0)))", 60.0},
        {"=SUM(Datos!J1:INDEX(Datos!J1:J5,3))", 60.0},
        {"=SUM(J1:CHOOSE(2,J2,J4))", 100.0},
        {"=SUM(J1:IF(TRUE,J3,J5))", 60.0},
        {"=COUNTA(J1:INDEX(K1:K5,2))", 4.0},  // J1:K2
        {"=ROWS(J1:INDEX(J1:J5,3))", 3.0},
        {"=SUM(J1:INDEX(J1:J5,0))", 150.0},
        {"=J1:INDEX(J1:J5,1)", 10.0},
        {"=SUM(J1:INDEX(J1:J5,3):M1)", 191.0},  // J1:M3
        {"=SUM(Inicio:J4)", 90.0},
        {"=SUM((J1):(J3))", 60.0},
        {"=SUM((J1,J2):J4)", 100.0},  // a union's areas count whole
        {"=SUM(J1:INDEX((J1:J5,M1:M5),3,1,2))", 191.0},
        {"=SUMPRODUCT((J1:INDEX(J1:J5,3)>15)*1)", 2.0},
        {"=-J1:INDEX(J1:J5,1)", -10.0},  // the range binds tighter than the sign
        {"=SUM(J1:INDEX(J1:J5,2) J2:K5)", 20.0},  // and than the intersection
        // Where an operand is not a reference: #VALUE!.
        {"=SUM(J1:INDEX({1,2},1))", error(vb::kErrValue)},
        {"=SUM(J1:SUM(J1:J2))", error(vb::kErrValue)},
        {"=SUM(J1:Tope)", error(vb::kErrValue)},
        {"=SUM(INDEX(Otra!A1:A2,1):J2)", error(vb::kErrValue)},  // two sheets
        {"=SUM(J1:INDEX(J1:J5,9))", error(vb::kErrRef)},  // the operand's own error
        {"=SUM(J1:Nadie)", error(vb::kErrName)},
    });
}

TEST_F(FormulaIntersectionTest, TheRangeOperatorKeepsItsTextInEveryForm) {
    const Variant at = cell(QStringLiteral("Z100"));
    const struct {
        const char* property;
        const char* typed;
        const char* english;
        const char* local;
        const char* r1c1;
        double value;
    } cases[] = {
        {"Formula", "=SUM(J1:INDEX(J1:J5,3))", "=SUM(J1:INDEX(J1:J5,3))", "=SUMA(J1:INDICE(J1:J5,3))",
         "=SUM(R[-99]C[-16]:INDEX(R[-99]C[-16]:R[-95]C[-16],3))", 60.0},
        {"FormulaLocal", "=SUMA(INDICE(J1:J5,2):J4)", "=SUM(INDEX(J1:J5,2):J4)", "=SUMA(INDICE(J1:J5,2):J4)",
         "=SUM(INDEX(R[-99]C[-16]:R[-95]C[-16],2):R[-96]C[-16])", 90.0},
        {"FormulaLocal", "=SUMA($J$1:INDICE(J:J,COINCIDIR(30,J:J,0)))", "=SUM($J$1:INDEX(J:J,MATCH(30,J:J,0)))",
         "=SUMA($J$1:INDICE(J:J,COINCIDIR(30,J:J,0)))", "=SUM(R1C10:INDEX(C[-16],MATCH(30,C[-16],0)))", 60.0},
        {"FormulaR1C1", "=SUM(R1C10:CHOOSE(2,R2C10,R4C10))", "=SUM($J$1:CHOOSE(2,$J$2,$J$4))",
         "=SUMA($J$1:ELEGIR(2,$J$2,$J$4))", "=SUM(R1C10:CHOOSE(2,R2C10,R4C10))", 100.0},
        {"FormulaArray", "=SUM(J1:INDEX(J1:J5,3)*2)", "=SUM(J1:INDEX(J1:J5,3)*2)", "=SUMA(J1:INDICE(J1:J5,3)*2)",
         "=SUM(R[-99]C[-16]:INDEX(R[-99]C[-16]:R[-95]C[-16],3)*2)", 120.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.typed);
        at.put(QString::fromLatin1(c.property), QString::fromUtf8(c.typed));
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromUtf8(c.english));
        EXPECT_EQ(at.get(QStringLiteral("FormulaLocal")).string(), QString::fromUtf8(c.local));
        EXPECT_EQ(at.get(QStringLiteral("FormulaR1C1")).string(), QString::fromUtf8(c.r1c1));
        EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), Variant(c.value))) << describe(at.get(QStringLiteral("Value"))).toStdString();
        // Read back from its R1C1 text, the formula is the same.
        at.put(QStringLiteral("FormulaR1C1"), at.get(QStringLiteral("FormulaR1C1")));
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromUtf8(c.english));
    }
    // Copied down a row, the references of both operands move.
    at.put(QStringLiteral("Formula"), QStringLiteral("=SUM(J1:INDEX(J1:J5,3))"));
    at.call(QStringLiteral("Copy"), cell(QStringLiteral("Z101")));
    EXPECT_EQ(cell(QStringLiteral("Z101")).get(QStringLiteral("Formula")).string(), QStringLiteral("=SUM(J2:INDEX(J2:J6,3))"));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Z101")).get(QStringLiteral("Value")), Variant(90.0)));
    // Still refused: an operand left out, or a constant.
    for (const char* bad : {"=J1:", "=:J1", "=SUM(J1::J3)", "=SUM(1:J1)", "=SUM(J1:\"J3\")", "=SUM(J1:TRUE)", "=SUM({1}:J1)"})
        EXPECT_EQ(vb::errorNumberOf([&] { at.put(QStringLiteral("Formula"), QString::fromLatin1(bad)); }), vb::kApplicationDefined)
            << bad;
}

// An operand of ":" or the space that is an error value gives its own error,
// the left one first, as every other operator does.
TEST_F(FormulaIntersectionTest, AReferenceOperatorGivesAnErrorOperandsOwnError) {
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    names.call(QStringLiteral("Add"), QStringLiteral("Perdido"), QStringLiteral("=#REF!"));
    names.call(QStringLiteral("Add"), QStringLiteral("Nada"), QStringLiteral("=#N/A"));
    // J1:J5 hold 10 to 50.
    expectAll({
        {"=SUM(J1:IF(TRUE,#N/A,J3))", error(vb::kErrNA)},
        {"=SUM(Perdido:J4)", error(vb::kErrRef)},
        {"=SUM(#REF! J1)", error(vb::kErrRef)},
        {"=SUM(J1:J5 #N/A)", error(vb::kErrNA)},
        {"=SUM(#N/A:#REF!)", error(vb::kErrNA)},  // the left one first
        {"=SUM(#DIV/0! Perdido)", error(vb::kErrDiv0)},
        {"=SUM(Nada:INDEX(J1:J5,9))", error(vb::kErrNA)},  // before the right one is computed
        {"=SUM(INDEX(J1:J5,9):Nada)", error(vb::kErrRef)},
        {"=SUM((J1,J2) Nada)", error(vb::kErrNA)},
        {"=ERROR.TYPE(J1:IF(TRUE,#N/A,J3))", 7.0},
        {"=ISERROR(Perdido J4)", true},
        // A value that is no error and no reference is still #VALUE!.
        {"=SUM(J1:SUM(J1:J2))", error(vb::kErrValue)},
        {"=SUM(J1:INDEX({1,2},1))", error(vb::kErrValue)},
    });
    // The row of an operand deleted: its reference becomes #REF!, which the
    // operator gives.
    cell(QStringLiteral("Z100")).put(QStringLiteral("Formula"), QStringLiteral("=SUM(J1:INDEX(J1:J5,3))"));
    ASSERT_TRUE(sameResult(cell(QStringLiteral("Z100")).get(QStringLiteral("Value")), Variant(60.0)));
    app.call(QStringLiteral("Rows"), 1).call(QStringLiteral("Delete"));
    const Variant moved = cell(QStringLiteral("Z99"));
    EXPECT_EQ(moved.get(QStringLiteral("Formula")).string(), QStringLiteral("=SUM(#REF!:INDEX(J1:J4,3))"));
    EXPECT_TRUE(sameResult(moved.get(QStringLiteral("Value")), error(vb::kErrRef))) << describe(moved.get(QStringLiteral("Value"))).toStdString();
}

// "%" applies to what ":" and the space give, which bind tighter; a sign
// before them still applies last.
TEST_F(FormulaIntersectionTest, PercentAppliesToWhatAReferenceOperatorGives) {
    for (int i = 1; i <= 5; ++i) cell(QStringLiteral("E%1").arg(i + 1)).put(QStringLiteral("Value"), i);
    app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names")).call(QStringLiteral("Add"), QStringLiteral("Inicio"), QStringLiteral("=Datos!$E$2"));
    const struct {
        const char* cell;
        const char* formula;
        double value;
    } cases[] = {
        {"Z100", "=INDEX(E2:E6,2):E3%", 0.02},
        {"Z100", "=E2:E6 E4%", 0.03},
        {"Z100", "=E2:INDEX(E2:E6,1)%", 0.01},
        {"Z3", "=-Inicio:E4%", -0.02},  // in row 3: E2:E4 meets it at E3
        {"Z100", "=(E2:E6 E4)%", 0.03},
        {"Z100", "=E2:E6 E4%%", 0.0003},
        {"Z100", "=E3%*E2:E6 E5", 0.08},
        {"Z100", "=SUM(E2:E6 E4%,1)", 1.03},
        {"Z100", "=E4%", 0.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + c.formula);
        const Variant at = cell(QString::fromLatin1(c.cell));
        ASSERT_EQ(vb::errorNumberOf([&] { at.put(QStringLiteral("Formula"), QString::fromLatin1(c.formula)); }), 0);
        EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), Variant(c.value))) << describe(at.get(QStringLiteral("Value"))).toStdString();
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromLatin1(c.formula));
        at.put(QStringLiteral("FormulaR1C1"), at.get(QStringLiteral("FormulaR1C1")));
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromLatin1(c.formula));
        at.put(QStringLiteral("FormulaLocal"), at.get(QStringLiteral("FormulaLocal")));
        EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), Variant(c.value)));
    }
}

TEST_F(FormulaIntersectionTest, IndexPicksAnAreaOfAUnionANameRefersTo) {
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    names.call(QStringLiteral("Add"), QStringLiteral("Union"), QStringLiteral("=Datos!$J$1:$J$5,Datos!$M$1:$M$5"));
    expectAll({
        {"=INDEX(Union,1)", 10.0},
        {"=INDEX(Union,1,1,2)", 50.0},
        {"=INDEX(Union,5,1,1)", 50.0},
        {"=SUM(INDEX(Union,0,1,2))", 150.0},
        {"=INDEX(Union,1,1,3)", error(vb::kErrRef)},
        {"=SUM(Union,(J1,J2))", 330.0},
        {"=LARGE(Union,3)", 40.0},
    });
}

TEST_F(FormulaIntersectionTest, ANameMayReferToAnIntersectionAUnionOrASpanOfSheets) {
    // B holds 100, 250, 50 … from row 2; J1:J5 10 to 50 with their names in
    // K; M1:M5 50 down to 10; Otra!A1 holds 7 and Datos!A1 a text.
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    const struct {
        const char* name;
        const char* refersTo;
        const char* formula;
        Variant expected;
    } cases[] = {
        {"Cruce", "=Datos!$B:$B Datos!$3:$3", "=Cruce", 250.0},
        {"Cruce", "=Datos!$B:$B Datos!$3:$3", "=Cruce*2", 500.0},
        {"Centro", "=Datos!$J$1:$J$5 Datos!$J$3:$K$4", "=SUM(Centro)", 70.0},
        {"Centro", "=Datos!$J$1:$J$5 Datos!$J$3:$K$4", "=ROWS(Centro)", 2.0},
        {"Apartes", "=Datos!$A$1:$A$2 Datos!$C$1:$C$2", "=Apartes", error(vb::kErrNull)},
        {"Extremos", "=Datos!$J$1:$J$2,Datos!$M$4:$M$5", "=SUM(Extremos)", 60.0},
        {"Extremos", "=Datos!$J$1:$J$2,Datos!$M$4:$M$5", "=COUNT(Extremos)", 4.0},
        {"Extremos", "=Datos!$J$1:$J$2,Datos!$K$4:$M$4", "=COUNTA(Extremos)", 5.0},
        {"Extremos", "=Datos!$J$1:$J$2,Datos!$M$4:$M$5", "=MAX(Extremos)", 20.0},
        {"Extremos", "=Datos!$J$1:$J$2,Datos!$M$4:$M$5", "=Extremos", error(vb::kErrValue)},  // one value is none of them
        {"Hojas", "=Datos:Otra!$A$1", "=SUM(Hojas)", 7.0},
        {"Hojas", "='Datos:Otra'!$A$1", "=COUNTA(Hojas)", 2.0},
        {"Hojas", "=Datos:Otra!$A$1", "=Hojas", error(vb::kErrValue)},
        // Names that stand for constants and formulas, and for other names.
        {"Tasa", "=0.16", "=J1*Tasa", 1.6},
        {"Total", "=SUM(Datos!$J$1:$J$5)", "=Total/5", 30.0},
        {"Letras", "={\"a\",\"bc\"}", "=SUMPRODUCT(LEN(Letras))", 3.0},
        {"Doble", "=Cruce*2", "=Doble+1", 501.0},
        {"Fila", "=Datos!$4:$4", "=SUM(Datos!$J:$J Fila)", 40.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.refersTo + " " + c.formula);
        names.call(QStringLiteral("Add"), QString::fromUtf8(c.name), QString::fromUtf8(c.refersTo));
        const Variant v = valueOf(QString::fromUtf8(c.formula));
        EXPECT_TRUE(sameResult(v, c.expected)) << describe(v).toStdString();
        EXPECT_EQ(names.get(QStringLiteral("Item"), QString::fromUtf8(c.name)).get(QStringLiteral("RefersTo")).string(),
                  QString::fromUtf8(c.refersTo));
    }
}

TEST_F(FormulaIntersectionTest, NamesThatReferToEachOtherAreComputedToTheEnd) {
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    // A chain of names, each one more than the next.
    for (int i = 1; i < 20; ++i)
        names.call(QStringLiteral("Add"), QStringLiteral("Paso%1").arg(i), QStringLiteral("=Paso%1+1").arg(i + 1));
    names.call(QStringLiteral("Add"), QStringLiteral("Paso20"), QStringLiteral("=Datos!$J$1"));
    EXPECT_TRUE(sameResult(valueOf(QStringLiteral("=Paso1")), Variant(29.0)));
    // Names that come back to themselves make a circular reference, which
    // reads 0, however they are used.
    names.call(QStringLiteral("Add"), QStringLiteral("Ida"), QStringLiteral("=Vuelta+1"));
    names.call(QStringLiteral("Add"), QStringLiteral("Vuelta"), QStringLiteral("=Ida*2"));
    names.call(QStringLiteral("Add"), QStringLiteral("Solo"), QStringLiteral("=SUM(Datos!$J$1,Solo)"));
    for (const char* f : {"=Ida", "=Vuelta+5", "=IFERROR(Solo,-1)", "=SUM(J1:J5)+Ida"})
        EXPECT_TRUE(sameResult(valueOf(QString::fromLatin1(f)), Variant(0.0))) << f;
    // A chain longer than formulas may nest ends in an error value rather
    // than running the program out of room.
    for (int i = 1; i < 200; ++i)
        names.call(QStringLiteral("Add"), QStringLiteral("Largo%1").arg(i), QStringLiteral("=Largo%1+1").arg(i + 1));
    names.call(QStringLiteral("Add"), QStringLiteral("Largo200"), QStringLiteral("=1"));
    EXPECT_TRUE(valueOf(QStringLiteral("=Largo1")).isError());
}

// A defined name's text is one whole formula: its commas outside any call
// join references, but it is never read inside parentheses of its own, so a
// text that is no formula stands for no value.
TEST_F(FormulaIntersectionTest, ANamesTextIsReadAsTheOneWholeFormulaItIs) {
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    // The longest text a formula may have, and one character more.
    const QString longest = QStringLiteral("=1") + QStringLiteral("+1").repeated(4095);
    ASSERT_EQ(longest.size(), 8192);
    const struct {
        QString refersTo;
        Variant expected;
    } cases[] = {
        {QStringLiteral("=1)+(2"), error(vb::kErrName)},
        {QStringLiteral("=SUM(Datos!$J$1:$J$2))*(2"), error(vb::kErrName)},
        {QStringLiteral("=Datos!$J$1)"), error(vb::kErrName)},
        {QStringLiteral("=(Datos!$J$1"), error(vb::kErrName)},
        {QStringLiteral("=Datos!$J$1,"), error(vb::kErrName)},
        {QStringLiteral("=,Datos!$J$1"), error(vb::kErrName)},
        {QStringLiteral("="), error(vb::kErrName)},
        {QStringLiteral("=(1)+(2)"), 3.0},
        {QStringLiteral("=SUM(Datos!$J$1:$J$2)*2"), 60.0},
        {QStringLiteral("=SUM(Datos!$J$1,Datos!$J$2)"), 30.0},  // a call's commas part its arguments
        {QStringLiteral("=(Datos!$J$1,Datos!$J$2)"), 30.0},
        {QStringLiteral("=Datos!$J$1,Datos!$J$2"), 30.0},
        {QStringLiteral("=Datos!$J$1:$J$5,(Datos!$M$1,Datos!$M$2)"), 240.0},
        {longest, 4096.0},
        {longest + u'1', error(vb::kErrName)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refersTo.left(60).toStdString());
        names.call(QStringLiteral("Add"), QStringLiteral("Dato"), c.refersTo);
        // A name that is a union is summed; any other is read as it is.
        const Variant v = valueOf(QStringLiteral("=SUM(Dato)"));
        EXPECT_TRUE(sameResult(v, c.expected)) << describe(v).toStdString();
    }
    // The longest text computes the same in a cell.
    EXPECT_TRUE(sameResult(valueOf(longest), Variant(4096.0)));
}

namespace {

// References to J2 joined in unions nested `depth` deep, the innermost one
// ending in `last`: (J2,(J2,(J2,last))).
QString nestedUnions(int depth, const QString& last = QStringLiteral("J2")) {
    return QStringLiteral("(J2,").repeated(depth) + last + QString(u')').repeated(depth);
}

}  // namespace

// Unions nest inside each other as functions do, and count with them
// against the depth a formula may nest: beyond it a typed formula is
// refused, and a name's text stands for no value, however its levels are
// spread over names, never running the program out of room.
TEST_F(FormulaIntersectionTest, UnionsNestNoDeeperThanFunctions) {
    const Variant at = cell(QStringLiteral("Z100"));
    auto typed = [&](const QString& formula) {
        return vb::errorNumberOf([&] { at.put(QStringLiteral("Formula"), formula); });
    };
    const QString sixtyThreeSums = QStringLiteral("SUM(").repeated(63);
    const struct {
        const char* what;
        QString formula;
        bool refused;
        double value;
    } cases[] = {
        {"63 unions in a call", QStringLiteral("=SUM(") + nestedUnions(63) + u')', false, 20.0 * 64},
        {"64 unions in a call", QStringLiteral("=SUM(") + nestedUnions(64) + u')', true, 0},
        {"63 unions nested on the left", QStringLiteral("=SUM(") + QString(u'(').repeated(63) + QStringLiteral("J2") + QStringLiteral(",J2)").repeated(63) + u')',
         false, 20.0 * 64},
        {"64 unions nested on the left", QStringLiteral("=SUM(") + QString(u'(').repeated(64) + QStringLiteral("J2") + QStringLiteral(",J2)").repeated(64) + u')',
         true, 0},
        {"63 calls around a union", u'=' + sixtyThreeSums + QStringLiteral("(J2,J2)") + QString(u')').repeated(63), false, 40.0},
        {"63 calls around two unions", u'=' + sixtyThreeSums + QStringLiteral("(J2,(J2,J2))") + QString(u')').repeated(63), true, 0},
        {"parentheses that join nothing", QStringLiteral("=SUM(") + QString(u'(').repeated(200) + QStringLiteral("J2") + QString(u')').repeated(200) + u')',
         false, 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(typed(c.formula), c.refused ? vb::kApplicationDefined : 0);
        if (!c.refused) {
            EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), Variant(c.value)));
        }
    }

    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    // Four names, each nested as deep as the longest text allows, each
    // ending in the next.
    const int deepest = (8192 - 20) / 5;
    for (int i = 1; i <= 4; ++i)
        names.call(QStringLiteral("Add"), QStringLiteral("Hondo%1").arg(i),
                   u'=' + nestedUnions(deepest, i < 4 ? QStringLiteral("Hondo%1").arg(i + 1) : QStringLiteral("J2")));
    EXPECT_TRUE(sameResult(valueOf(QStringLiteral("=SUM(Hondo1)")), error(vb::kErrName)));
    // As many names as may nest, each nested as deep as a formula may be.
    for (int i = 1; i <= 64; ++i)
        names.call(QStringLiteral("Add"), QStringLiteral("Capa%1").arg(i),
                   u'=' + nestedUnions(64, i < 64 ? QStringLiteral("Capa%1").arg(i + 1) : QStringLiteral("J2")));
    EXPECT_TRUE(sameResult(valueOf(QStringLiteral("=SUM(Capa1)")), Variant(20.0 * (64 * 64 + 1))));
    EXPECT_TRUE(sameResult(valueOf(QStringLiteral("=SUM(Capa2)")), Variant(20.0 * (63 * 64 + 1))));
    // A name nested one level too deep stands for no value wherever it is
    // used; the names above it too.
    names.call(QStringLiteral("Add"), QStringLiteral("Capa64"), u'=' + nestedUnions(65));
    EXPECT_TRUE(sameResult(valueOf(QStringLiteral("=SUM(Capa64)")), error(vb::kErrName)));
    EXPECT_TRUE(sameResult(valueOf(QStringLiteral("=SUM(Capa1)")), error(vb::kErrName)));
}

// A workbook whose names nest unions as deep as their texts allow opens,
// and its formulas show an error value.
TEST_F(FormulaIntersectionTest, AWorkbookOfDeeplyNestedNamesOpens) {
    const Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    const Variant names = book.get(QStringLiteral("Names"));
    const int deepest = (8192 - 20) / 5;
    for (int i = 1; i <= 32; ++i)
        names.call(QStringLiteral("Add"), QStringLiteral("Hondo%1").arg(i),
                   u'=' + nestedUnions(deepest, i < 32 ? QStringLiteral("Hondo%1").arg(i + 1) : QStringLiteral("J2")));
    cell(QStringLiteral("Z100")).put(QStringLiteral("Formula"), QStringLiteral("=SUM(Hondo1)"));
    book.call(QStringLiteral("SaveAs"), QStringLiteral("C:\\hondo.xlsx"), 51);
    book.call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\hondo.xlsx"));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Z100")).get(QStringLiteral("Value")), error(vb::kErrName)));
    EXPECT_EQ(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names")).get(QStringLiteral("Count")).number(), 32.0);
}

// A name used many times in a formula is computed once for it: names that
// each use the next twice, chained as deep as names may go, compute at once
// rather than doubling the work at every level. A name met past the depth
// names may nest is #REF! there, and is caught as such.
TEST_F(FormulaIntersectionTest, ANameUsedOverAndOverIsComputedOnce) {
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    for (int k = 1; k < 40; ++k)
        names.call(QStringLiteral("Add"), QStringLiteral("Par_%1").arg(k), QStringLiteral("=Par_%1+Par_%1").arg(k + 1));
    names.call(QStringLiteral("Add"), QStringLiteral("Par_40"), QStringLiteral("=Datos!$J$1/10"));
    // Past the 64 names that may nest, IFERROR takes #REF! as 1.
    for (int k = 1; k < 100; ++k)
        names.call(QStringLiteral("Add"), QStringLiteral("Hondo%1").arg(k), QStringLiteral("=IFERROR(Hondo%1,1)+IFERROR(Hondo%1,1)").arg(k + 1));
    names.call(QStringLiteral("Add"), QStringLiteral("Hondo100"), QStringLiteral("=1"));
    names.call(QStringLiteral("Add"), QStringLiteral("Uno"), QStringLiteral("=Hondo2"));
    names.call(QStringLiteral("Add"), QStringLiteral("Otro"), QStringLiteral("=Hondo2"));
    names.call(QStringLiteral("Add"), QStringLiteral("Lejos"), QStringLiteral("=IFERROR(Lejano,0)"));
    names.call(QStringLiteral("Add"), QStringLiteral("Lejano"), QStringLiteral("=Otro"));
    // Intersections of names of one area each, over and over.
    for (int k = 1; k < 60; ++k)
        names.call(QStringLiteral("Add"), QStringLiteral("Cruz%1").arg(k), QStringLiteral("=Cruz%1 Cruz%1").arg(k + 1));
    names.call(QStringLiteral("Add"), QStringLiteral("Cruz60"), QStringLiteral("=Datos!$J$1:$J$5 Datos!$J$3"));
    expectAll({
        {"=Par_1", std::ldexp(1.0, 39)},
        {"=Par_1+Par_2", std::ldexp(1.0, 39) + std::ldexp(1.0, 38)},
        {"=Hondo1", std::ldexp(1.0, 64)},
        // Hondo2 inside Hondo1 is one name deeper than Hondo2 in the cell.
        {"=Hondo1+Hondo2", std::ldexp(1.0, 65)},
        // Uno and Otro both meet Hondo2 one name deep; through Lejos, Otro
        // is three names deep.
        {"=Uno+Otro+Lejos", std::ldexp(1.0, 63) * 2 + std::ldexp(1.0, 61)},
        {"=SUM(Cruz1)", 30.0},
    });
}

namespace {

// A union of `count` references, as a defined name's text: the same cell
// over and over, or the cells of column J one after another.
QString unionText(int count, bool sameCell) {
    QStringList parts;
    for (int i = 1; i <= count; ++i) parts << QStringLiteral("Datos!$J$%1").arg(sameCell ? 1 : i);
    return u'=' + parts.join(u',');
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

}  // namespace

// A reference holds at most 8,192 areas: unions given by names and
// intersections of unions multiply their areas, and past that the result is
// #NUM!, so that any formula computes in bounded time and memory. Up to it,
// every area counts.
TEST_F(FormulaIntersectionTest, UnionsAndIntersectionsHoldABoundedNumberOfAreas) {
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    names.call(QStringLiteral("Add"), QStringLiteral("Un"), unionText(255, true));
    names.call(QStringLiteral("Add"), QStringLiteral("Filas"), unionText(255, false));
    // Names each doubling the one before: Doble12 holds 2^13 = 8,192 areas.
    names.call(QStringLiteral("Add"), QStringLiteral("Doble0"), QStringLiteral("=Datos!$J$1,Datos!$J$2"));
    for (int k = 1; k <= 13; ++k)
        names.call(QStringLiteral("Add"), QStringLiteral("Doble%1").arg(k), QStringLiteral("=Doble%1,Doble%1").arg(k - 1));
    // J1:J5 hold 10 to 50.
    expectAll({
        {"=SUM(Un)", 2550.0},
        {"=SUM(Un J1:J5)", 2550.0},
        {"=SUM(Un Un)", error(vb::kErrNum)},  // 65,025 areas
        {"=SUM(Un Un Un Un)", error(vb::kErrNum)},
        {"=ISERROR(Un Un Un)", true},
        {"=SUM(Filas Filas Filas Filas)", 150.0},  // 255 areas each time
        {"=COUNT(Doble12)", 8192.0},
        {"=SUM(Doble12)", 4096.0 * 30},
        {"=SUM(Doble12 J1:J2)", 4096.0 * 30},  // exactly as many areas as a reference holds
        {"=SUM(Doble12 J1)", 4096.0 * 10},
        {"=SUM((Doble12,J1))", error(vb::kErrNum)},  // one more
        {"=SUM(Doble13)", error(vb::kErrNum)},
        {"=SUM(Doble12:J5)", 150.0},  // the range around every area
    });
}

// Four intersections of 255-reference unions, the formula in a workbook
// opened again: computed in a process whose memory is bounded (below 1 GB
// more than it holds when it begins, where no address sanitizer reserves
// memory of its own), the formula reads #NUM! within a minute.
TEST_F(FormulaIntersectionTest, IntersectionsOfLargeUnionsComputeInBoundedMemory) {
    const Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    book.get(QStringLiteral("Names")).call(QStringLiteral("Add"), QStringLiteral("Un"), unionText(255, true));
    cell(QStringLiteral("Z100")).put(QStringLiteral("FormulaLocal"), QStringLiteral("=SUMA(Un Un Un Un)"));
    book.call(QStringLiteral("SaveAs"), QStringLiteral("C:\\uniones.xlsx"), 51);
    book.call(QStringLiteral("Close"));
    auto computeUnderALimit = [&]() -> int {
        alarm(60);
        if (!kAddressSanitizer) {
            long pages = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
                std::fclose(statm);
            }
            if (pages <= 0) return 3;
            const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
            const rlimit bound{limit, limit};
            if (setrlimit(RLIMIT_AS, &bound) != 0) return 4;
        }
        app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\uniones.xlsx"));
        if (!sameResult(cell(QStringLiteral("Z100")).get(QStringLiteral("Value")), error(vb::kErrNum))) return 1;
        if (!sameResult(valueOf(QStringLiteral("=SUM(Un Un Un Un)+1")), error(vb::kErrNum))) return 2;
        return 0;
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(computeUnderALimit()), testing::ExitedWithCode(0), "");
}

// Four sheets holding 1, 2, 4 and 8 in A1 (and 10, 20, 40, 80 in B2), a
// chart sheet among them, and the sheet of the formulas first.
const char* kSpan = R"(
sheet Resumen
sheet Hoja1
A1 = 1
B2 = 10
sheet Hoja2
A1 = 2
B2 = 20
A5 = x
chart Gráfico1 source=Hoja1!A1:B2
sheet Hoja3
A1 = 4
B2 = 40
sheet Hoja4
A1 = 8
B2 = 80
active Resumen
)";

class FormulaSheetSpanTest : public ExcelTest {
protected:
    FormulaSheetSpanTest() { app = openBook(QStringLiteral("C:\\hojas.xlsx"), QString::fromUtf8(kSpan)); }
    Variant sheet(const char* name) const { return app.get(QStringLiteral("Sheets"), QString::fromUtf8(name)); }
    Variant valueOf(const char* property, const char* formula) const {
        const Variant at = sheet("Resumen").get(QStringLiteral("Range"), QStringLiteral("B2"));
        at.put(QString::fromLatin1(property), QString::fromUtf8(formula));
        return at.get(QStringLiteral("Value"));
    }
    Variant app;
};

TEST_F(FormulaSheetSpanTest, FunctionsThatGatherValuesReadEverySheetOfTheSpan) {
    const struct {
        const char* property;
        const char* formula;
        Variant expected;
    } cases[] = {
        {"Formula", "=SUM('Hoja1:Hoja3'!A1)", 7.0},
        {"Formula", "=SUM(Hoja1:Hoja3!A1)", 7.0},
        {"Formula", "=SUM(Hoja3:Hoja1!A1)", 7.0},  // the ends in either order
        {"Formula", "=SUM(Hoja1:Hoja3!A1:B2)", 77.0},
        {"Formula", "=SUM(Hoja2:Hoja2!A1)", 2.0},
        {"Formula", "=COUNT(Hoja1:Hoja4!A1)", 4.0},
        {"Formula", "=COUNTA(Hoja1:Hoja4!A5)", 1.0},
        {"Formula", "=AVERAGE(Hoja1:Hoja3!A1)", 7.0 / 3},
        {"Formula", "=MAX(Hoja1:Hoja4!B2)", 80.0},
        {"Formula", "=MIN(Hoja2:Hoja4!B2)", 20.0},
        {"Formula", "=PRODUCT(Hoja1:Hoja4!A1)", 64.0},
        {"Formula", "=SUM(Hoja1:Hoja3!A1)*2+Hoja4!A1", 22.0},
        {"Formula", "=Hoja1:Hoja3!A1", Variant::error(vb::kErrValue)},  // one value is none of them
        {"Formula", "=COUNTIF(Hoja1:Hoja3!A1,1)", Variant::error(vb::kErrValue)},
        {"Formula", "=SUM(Hoja1:Nada!A1)", Variant::error(vb::kErrRef)},
        {"FormulaLocal", "=SUMA('Hoja1:Hoja3'!A1)", 7.0},
        {"FormulaLocal", "=PROMEDIO(Hoja1:Hoja4!B2)", 37.5},
        {"FormulaR1C1", "=SUM('Hoja1:Hoja3'!R1C1)", 7.0},
        {"FormulaR1C1", "=SUM(Hoja1:Hoja3!R[-1]C[-1])", 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.formula);
        const Variant v = valueOf(c.property, c.formula);
        EXPECT_TRUE(sameResult(v, c.expected)) << describe(v).toStdString();
    }
    const Variant at = sheet("Resumen").get(QStringLiteral("Range"), QStringLiteral("B2"));
    at.put(QStringLiteral("FormulaLocal"), QStringLiteral("=SUMA(Hoja1:Hoja3!A1)"));
    EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QStringLiteral("=SUM(Hoja1:Hoja3!A1)"));
    EXPECT_EQ(at.get(QStringLiteral("FormulaR1C1")).string(), QStringLiteral("=SUM(Hoja1:Hoja3!R[-1]C[-1])"));
    // Copied one row down, the span reads the next row.
    at.call(QStringLiteral("Copy"), sheet("Resumen").get(QStringLiteral("Range"), QStringLiteral("B3")));
    EXPECT_EQ(sheet("Resumen").get(QStringLiteral("Range"), QStringLiteral("B3")).get(QStringLiteral("Formula")).string(),
              QStringLiteral("=SUM(Hoja1:Hoja3!A2)"));
}

TEST_F(FormulaSheetSpanTest, TheSpanFollowsTheSheetsBetweenItsEnds) {
    // Sheets inserted, moved or deleted between the ends count or no longer
    // count; an end renamed is renamed in the formula; an end deleted moves
    // the end one sheet inward; with no worksheet left the span is #REF!.
    const Variant at = sheet("Resumen").get(QStringLiteral("Range"), QStringLiteral("B2"));
    at.put(QStringLiteral("Formula"), QStringLiteral("=SUM(Hoja1:Hoja3!A1)"));
    auto moveAfter = [&](const char* moved, const char* after) {
        sheet(moved).call(QStringLiteral("Move"), automation::arg(QStringLiteral("After"), sheet(after)));
    };
    const struct {
        const char* what;
        std::function<void()> change;
        Variant expected;
        const char* formula;
    } steps[] = {
        {"a sheet inside renamed", [&] { sheet("Hoja2").put(QStringLiteral("Name"), QStringLiteral("Medio")); }, 7.0,
         "=SUM(Hoja1:Hoja3!A1)"},
        {"a sheet moved inside", [&] { moveAfter("Hoja4", "Hoja1"); }, 15.0, "=SUM(Hoja1:Hoja3!A1)"},
        {"a sheet inside deleted", [&] { sheet("Medio").call(QStringLiteral("Delete")); }, 13.0, "=SUM(Hoja1:Hoja3!A1)"},
        {"a sheet added inside", [&] { app.get(QStringLiteral("Worksheets")).call(QStringLiteral("Add"), automation::arg(QStringLiteral("After"), sheet("Hoja4"))); },
         13.0, "=SUM(Hoja1:Hoja3!A1)"},
        {"a sheet moved out", [&] { sheet("Hoja4").call(QStringLiteral("Move"), automation::arg(QStringLiteral("Before"), sheet("Resumen"))); },
         5.0, "=SUM(Hoja1:Hoja3!A1)"},
        {"an end renamed", [&] { sheet("Hoja3").put(QStringLiteral("Name"), QStringLiteral("Final")); }, 5.0, "=SUM(Hoja1:Final!A1)"},
        {"the ends moved past each other", [&] { moveAfter("Hoja1", "Final"); }, 5.0, "=SUM(Hoja1:Final!A1)"},
        {"an end deleted", [&] { sheet("Hoja1").call(QStringLiteral("Delete")); }, 4.0, "=SUM(Final:Final!A1)"},
        {"the last sheet deleted", [&] { sheet("Final").call(QStringLiteral("Delete")); }, Variant::error(vb::kErrRef),
         "=SUM(Final:Final!A1)"},
    };
    EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), Variant(7.0)));
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_EQ(vb::errorNumberOf(s.change), 0);
        const Variant v = at.get(QStringLiteral("Value"));
        EXPECT_TRUE(sameResult(v, s.expected)) << describe(v).toStdString();
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromLatin1(s.formula));
    }
    // A sheet renamed is renamed in the references that name it alone too.
    at.put(QStringLiteral("Formula"), QStringLiteral("=Hoja4!A1+'Hoja4'!B2"));
    sheet("Hoja4").put(QStringLiteral("Name"), QStringLiteral("Otra hoja"));
    EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QStringLiteral("='Otra hoja'!A1+'Otra hoja'!B2"));
    EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), Variant(88.0)));
}

}  // namespace
