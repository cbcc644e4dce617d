// Array constants ({1,2;3,4}: columns apart by ",", rows by ";") in every
// form of a formula, and array formulas (FormulaArray) over blocks of cells.
#include "FormulaFixture.h"

#include <functional>

namespace {

using namespace excel_test;

class FormulaArraysTest : public FormulaGridTest {
protected:
    int refusal(const char* property, const QString& formula, const char* address = "Z100") const {
        return vb::errorNumberOf([&] { cell(QString::fromLatin1(address)).put(QString::fromLatin1(property), formula); });
    }
};

QString repeated(const QString& part, int times) {
    QString out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

TEST_F(FormulaArraysTest, ArrayConstantsGiveTheDesktopsValues) {
    expectAll({
        {"=SUMPRODUCT({1,2,3},{4,5,6})", 32.0},
        {"=SUMPRODUCT({1,2,3}*{4;5;6})", 90.0},  // a row times a column is a table
        {"=SUMPRODUCT({1,2}*{1,2,3})", error(vb::kErrNA)},  // the missing element is #N/A
        {"=SUMPRODUCT(({1,2,3}>1)*{10,20,30})", 50.0},
        {"=SUM({1,2}*{3,4})", 11.0},
        {"=SUM({1,2}+{10;20})", 66.0},
        {"=SUM({1,\"2\",TRUE})", 1.0},  // texts and logical values are skipped
        {"=SUM({1,2;3,4})", 10.0},
        {"=SUM(-{1,2})", -3.0},
        {"=SUM({1.5,-2.5E1})", -23.5},
        {"=SUM({1,#N/A})", error(vb::kErrNA)},
        {"=COUNT({1,\"x\",TRUE,2})", 2.0},
        {"=COUNTA({1,\"x\",TRUE,2})", 4.0},
        {"=AVERAGE({2,4,9})", 5.0},
        {"=MAX({-1,-5;3,2})", 3.0},
        {"=LARGE({5,1,9},2)", 5.0},
        {"=INDEX({1,2;3,4},2,1)", 3.0},
        {"=INDEX({\"a\",\"b\",\"c\"},3)", text("c")},
        {"=ROWS({1,2;3,4;5,6})", 3.0},
        {"=COLUMNS({1,2,3})", 3.0},
        {"=MATCH(3,{1,3,5},0)", 2.0},
        {"=VLOOKUP(2,{1,\"uno\";2,\"dos\"},2,FALSE)", text("dos")},
        {"=HLOOKUP(\"b\",{\"a\",\"b\";10,20},2,FALSE)", 20.0},
        {"=SUM(LEN({\"a\",\"bc\"}))", 3.0},  // a function of single values, element by element
        // A cell shows the first element.
        {"={1,2,3}", 1.0},
        {"={\"a\",\"b\"}", text("a")},
        {"={1,2}+{10;20}", 11.0},
        {"={TRUE,FALSE}", true},
        {"={#DIV/0!,1}", error(vb::kErrDiv0)},
        // A range in a formula that is no array formula stands for its cell
        // in the formula's row: J1:J2 has none in row 100.
        {"=SUM(J1:J2*{1,2})", error(vb::kErrValue)},
    });
}

TEST_F(FormulaArraysTest, MalformedArrayConstantsAreRefused) {
    const char* refused[] = {"={1,,2}", "={1,2;3}", "={}", "={A1,2}", "={1+2}", "={1,2", "={(1)}", "={SUM(1)}", "=1,2}", "={1;}"};
    for (const char* f : refused) {
        EXPECT_EQ(refusal("Formula", QString::fromLatin1(f)), vb::kApplicationDefined) << f;
        EXPECT_EQ(refusal("FormulaLocal", QString::fromLatin1(f)), vb::kApplicationDefined) << f;
    }
}

TEST_F(FormulaArraysTest, EveryFormOfAFormulaReadsAndWritesArrayConstants) {
    const struct {
        const char* property;  // the property written
        const char* written;
        const char* formula;   // Formula after it
        const char* local;     // FormulaLocal after it
        const char* r1c1;      // FormulaR1C1 after it
        Variant value;
    } cases[] = {
        {"Formula", "=SUMPRODUCT({1,2,3}*{4;5;6})", "=SUMPRODUCT({1,2,3}*{4;5;6})", "=SUMAPRODUCTO({1,2,3}*{4;5;6})",
         "=SUMPRODUCT({1,2,3}*{4;5;6})", 90.0},
        {"FormulaLocal", "=SUMA({1,\"2\",VERDADERO})", "=SUM({1,\"2\",TRUE})", "=SUMA({1,\"2\",VERDADERO})",
         "=SUM({1,\"2\",TRUE})", 1.0},
        {"FormulaLocal", "=INDICE({1,2;3,4},2,1)", "=INDEX({1,2;3,4},2,1)", "=INDICE({1,2;3,4},2,1)", "=INDEX({1,2;3,4},2,1)",
         3.0},
        {"FormulaLocal", "=SUMAPRODUCTO({1,2,3};{4,5,6})", "=SUMPRODUCT({1,2,3},{4,5,6})", "=SUMAPRODUCTO({1,2,3},{4,5,6})",
         "=SUMPRODUCT({1,2,3},{4,5,6})", 32.0},
        {"FormulaR1C1", "=SUM({1,2}*R1C10:R1C11)", "=SUM({1,2}*$J$1:$K$1)", "=SUMA({1,2}*$J$1:$K$1)", "=SUM({1,2}*R1C10:R1C11)",
         error(vb::kErrValue)},
        {"FormulaR1C1", "=COUNTIF(R1C10:R5C10,{10})", "=COUNTIF($J$1:$J$5,{10})", "=CONTAR.SI($J$1:$J$5,{10})",
         "=COUNTIF(R1C10:R5C10,{10})", 1.0},
        {"Formula", "=IF({FALSE,TRUE},\"sí\",\"no\")", "=IF({FALSE,TRUE},\"sí\",\"no\")",
         "=SI({FALSO,VERDADERO},\"sí\",\"no\")", "=IF({FALSE,TRUE},\"sí\",\"no\")", text("no")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.written);
        const Variant at = cell(QStringLiteral("Z100"));
        ASSERT_EQ(refusal(c.property, QString::fromUtf8(c.written)), 0);
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromUtf8(c.formula));
        EXPECT_EQ(at.get(QStringLiteral("FormulaLocal")).string(), QString::fromUtf8(c.local));
        EXPECT_EQ(at.get(QStringLiteral("FormulaR1C1")).string(), QString::fromUtf8(c.r1c1));
        const Variant v = at.get(QStringLiteral("Value"));
        EXPECT_TRUE(sameResult(v, c.value)) << describe(v).toStdString();
        // Read back and written again, each form gives the same formula.
        for (const char* form : {"FormulaLocal", "FormulaR1C1"}) {
            at.put(QString::fromLatin1(form), at.get(QString::fromLatin1(form)));
            EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromUtf8(c.formula)) << form;
        }
    }
}

TEST_F(FormulaArraysTest, DeepNestingAroundArraysAndIntersectionsKeepsTheStack) {
    // Thousands of parentheses, signs and intersections within the longest
    // text a formula may have are computed without growing the stack.
    const struct {
        const char* what;
        QString formula;
        Variant expected;
    } cases[] = {
        {"parentheses", u'=' + QString(4000, u'(') + QStringLiteral("{1,2}") + QString(4000, u')'), 1.0},
        {"signs", QStringLiteral("=SUM(") + QString(4000, u'-') + QStringLiteral("{1,2})"), 3.0},
        {"additions", QStringLiteral("=SUM({1,2}") + repeated(QStringLiteral("+{1,1}"), 1300) + u')', 2603.0},
        {"intersections", QStringLiteral("=SUM(J1:J5") + repeated(QStringLiteral(" J2:J4"), 1300) + u')', 90.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.formula.size(), 8192);
        ASSERT_EQ(refusal("Formula", c.formula), 0);
        const Variant v = cell(QStringLiteral("Z100")).get(QStringLiteral("Value"));
        EXPECT_TRUE(sameResult(v, c.expected)) << describe(v).toStdString();
    }
}

TEST_F(FormulaArraysTest, ArrayFormulasShowTheirElementsInTheirCells) {
    auto values = [&](const char* area) {
        QStringList out;
        const Variant range = app.call(QStringLiteral("Range"), QString::fromLatin1(area));
        for (int i = 1; i <= vb::toLong(range.get(QStringLiteral("Count"))); ++i)
            out << describe(range.call(QStringLiteral("Item"), i).get(QStringLiteral("Value")));
        return out.join(u' ');
    };
    const struct {
        const char* area;
        const char* formula;
        const char* shown;  // the values of the cells, in reading order
    } cases[] = {
        {"Z100:AB100", "={1,2,3}*2", "Double 2 Double 4 Double 6"},
        {"Z100:AB100", "={1,2}", "Double 1 Double 2 error 2042"},  // beyond the array: #N/A
        {"Z100:Z102", "=J1:J3*2", "Double 20 Double 40 Double 60"},
        {"Z100:AA101", "={1;2}", "Double 1 Double 1 Double 2 Double 2"},  // a column repeats across
        {"Z100", "=SUM(J1:J5*M1:M5)", "Double 3500"},
        {"Z100", "=SUM(IF(J1:J5>20,J1:J5))", "Double 120"},
        {"Z100", "=SUM(LEN(A1:A8))", "Double 85"},
        {"Z100:Z101", "=SUM({1,2;3,4})", "Double 10 Double 10"},
        {"Z100:AA100", "=J1:K1", "Double 10 \"diez\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " " + c.formula);
        const Variant range = app.call(QStringLiteral("Range"), QString::fromLatin1(c.area));
        range.put(QStringLiteral("FormulaArray"), QString::fromLatin1(c.formula));
        EXPECT_EQ(values(c.area), QString::fromUtf8(c.shown));
        EXPECT_EQ(range.get(QStringLiteral("FormulaArray")).string(), QString::fromLatin1(c.formula));
        EXPECT_TRUE(vb::toBool(range.get(QStringLiteral("HasArray"))));
        // Every cell holds the same formula.
        EXPECT_EQ(range.call(QStringLiteral("Item"), range.get(QStringLiteral("Count"))).get(QStringLiteral("Formula")).string(),
                  QString::fromLatin1(c.formula));
        range.call(QStringLiteral("ClearContents"));
        EXPECT_FALSE(vb::toBool(range.get(QStringLiteral("HasArray"))));
    }
}

TEST_F(FormulaArraysTest, AnArrayFormulaChangesWholeOrNotAtAll) {
    const Variant block = app.call(QStringLiteral("Range"), QStringLiteral("Z100:AB100"));
    block.put(QStringLiteral("FormulaArray"), QStringLiteral("={1,2,3}*J1"));
    // Part of it is refused, by every way of writing into cells.
    const std::vector<std::pair<const char*, std::function<void()>>> partial = {
        {"Value", [&] { cell(QStringLiteral("AA100")).put(QStringLiteral("Value"), 5); }},
        {"Formula", [&] { cell(QStringLiteral("AA100")).put(QStringLiteral("Formula"), QStringLiteral("=1")); }},
        {"ClearContents", [&] { app.call(QStringLiteral("Range"), QStringLiteral("AA100:AC100")).call(QStringLiteral("ClearContents")); }},
        {"FormulaArray", [&] { app.call(QStringLiteral("Range"), QStringLiteral("Z100:AA100")).put(QStringLiteral("FormulaArray"), QStringLiteral("=1")); }},
        {"Copy", [&] { cell(QStringLiteral("J1")).call(QStringLiteral("Copy"), cell(QStringLiteral("AB100"))); }},
        {"Delete", [&] { app.call(QStringLiteral("Columns"), 27).call(QStringLiteral("Delete")); }},
        {"Insert", [&] { app.call(QStringLiteral("Columns"), 27).call(QStringLiteral("Insert")); }},
    };
    for (const auto& [what, change] : partial) {
        EXPECT_EQ(vb::errorNumberOf(change), vb::kApplicationDefined) << what;
        EXPECT_EQ(cell(QStringLiteral("AA100")).get(QStringLiteral("FormulaArray")).string(), QStringLiteral("={1,2,3}*J1")) << what;
        EXPECT_TRUE(sameResult(cell(QStringLiteral("AB100")).get(QStringLiteral("Value")), Variant(30.0))) << what;
    }
    // Rows inserted above move it whole; it follows its cells and its data.
    app.call(QStringLiteral("Rows"), 1).call(QStringLiteral("Insert"));
    EXPECT_EQ(cell(QStringLiteral("AA101")).get(QStringLiteral("FormulaArray")).string(), QStringLiteral("={1,2,3}*J2"));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("AB101")).get(QStringLiteral("Value")), Variant(30.0)));
    // Saved and opened again, it is still one array formula.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\matrices.xlsx"), 51);
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\matrices.xlsx"));
    EXPECT_TRUE(vb::toBool(app.call(QStringLiteral("Range"), QStringLiteral("Z101:AB101")).get(QStringLiteral("HasArray"))));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Z101")).get(QStringLiteral("Value")), Variant(10.0)));
    EXPECT_EQ(vb::errorNumberOf([&] { cell(QStringLiteral("Z101")).put(QStringLiteral("Value"), 1); }), vb::kApplicationDefined);
    // The whole of it can be written: it is then an array no more.
    app.call(QStringLiteral("Range"), QStringLiteral("Z101:AB101")).put(QStringLiteral("Value"), 7);
    EXPECT_FALSE(vb::toBool(cell(QStringLiteral("AA101")).get(QStringLiteral("HasArray"))));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("AA101")).get(QStringLiteral("Value")), Variant(7.0)));
    // The application takes no more than 255 characters through FormulaArray.
    const QString longest = QStringLiteral("=1") + repeated(QStringLiteral("+1"), 126) + u'1';
    ASSERT_EQ(longest.size(), 255);
    EXPECT_EQ(refusal("FormulaArray", longest), 0);
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Z100")).get(QStringLiteral("Value")), Variant(137.0)));
    EXPECT_EQ(refusal("FormulaArray", longest + u'1'), vb::kApplicationDefined);
}

// FormulaArray reads its text as A1 and, where that is no A1 formula, as
// R1C1 relative to the range's first cell. A word that reads as an R1C1
// reference (R1C1, RC, R[1]C) is no name, so no A1 formula holds one.
TEST_F(FormulaArraysTest, FormulaArrayTakesR1C1TextThatIsNoA1Formula) {
    // The application's own example: over A1:C3 holding 1 to 9, E1:E3 given
    // "=Sum(R1C1:R3C3)" show 45 each and read back in A1 form.
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Add"));
    for (int i = 0; i < 9; ++i) app.get(QStringLiteral("Cells"), 1 + i / 3, 1 + i % 3).put(QStringLiteral("Value"), i + 1);
    const struct {
        const char* area;
        const char* written;
        const char* readBack;  // FormulaArray of each cell
        double shown;          // the value of each cell
    } cases[] = {
        {"E1:E3", "=Sum(R1C1:R3C3)", "=SUM($A$1:$C$3)", 45.0},
        {"E1:E3", "=SUM(RC[-4]:R[2]C[-2])", "=SUM(A1:C3)", 45.0},
        {"E1:E3", "=R3C3*2", "=$C$3*2", 18.0},
        {"E1:E3", "=SUM(R1C1,RC1)", "=SUM($A$1,$A1)", 2.0},
        {"E1:E3", "=SUM(A1:C3)", "=SUM(A1:C3)", 45.0},
        {"E1:E3", "=SUM(C:C)", "=SUM(C:C)", 18.0},
        {"G1", "=SUM(R1C1:R3C3)", "=SUM($A$1:$C$3)", 45.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " " + c.written);
        const Variant range = app.call(QStringLiteral("Range"), QString::fromLatin1(c.area));
        ASSERT_EQ(vb::errorNumberOf([&] { range.put(QStringLiteral("FormulaArray"), QString::fromLatin1(c.written)); }), 0);
        for (int i = 1; i <= vb::toLong(range.get(QStringLiteral("Count"))); ++i) {
            const Variant one = range.call(QStringLiteral("Item"), i);
            EXPECT_EQ(one.get(QStringLiteral("FormulaArray")).string(), QString::fromLatin1(c.readBack)) << "cell " << i;
            EXPECT_TRUE(sameResult(one.get(QStringLiteral("Value")), Variant(c.shown))) << "cell " << i;
        }
        EXPECT_TRUE(vb::toBool(range.get(QStringLiteral("HasArray"))));
        range.call(QStringLiteral("ClearContents"));
    }
}

}  // namespace
