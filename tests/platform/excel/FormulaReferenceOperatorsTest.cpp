// The reference operators: the space between two references (their common
// cells) and references through a span of sheets ('Hoja1:Hoja3'!A1).
#include "FormulaFixture.h"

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
