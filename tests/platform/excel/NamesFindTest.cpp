#include "ExcelFixture.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

const char* kBook = R"(
sheet Hoja1
A1 = Departamento
A2 = Desarrollo
A3 = Desarrollo Promedio
A4 = Ventas
A5 = Ventas Promedio
B2 = 10
B3 = =SUBTOTAL(1,B2:B2)
B4 = 30
B5 = =SUBTOTAL(1,B4:B4)
C1 = Precio
C2 = 100
D2 = 60
name PRECIO =Hoja1!$C$2
name COSTO =Hoja1!$D$2
name Nombre =Hoja1!$B$3:$B$27
)";

class NamesFindTest : public ExcelTest {
protected:
    NamesFindTest() { app = openBook(QStringLiteral("C:\\n.xls"), QString::fromUtf8(kBook)); }
    Variant range(const QString& a) { return app.call(QStringLiteral("Range"), a); }
    Variant app;
};

TEST_F(NamesFindTest, NamesAreListedAlphabeticallyAndWorkInFormulasAndRanges) {
    Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    EXPECT_EQ(vb::toLong(names.get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(names.get(QString(), 1).get(QStringLiteral("Name")).string(), QStringLiteral("COSTO"));
    EXPECT_EQ(names.get(QString(), 2).get(QStringLiteral("Name")).string(), QStringLiteral("Nombre"));
    EXPECT_EQ(names.get(QString(), 2).get(QStringLiteral("RefersToRange")).get(QStringLiteral("AddressLocal")).string(), QStringLiteral("$B$3:$B$27"));
    EXPECT_EQ(names.get(QString(), QStringLiteral("precio")).get(QStringLiteral("RefersTo")).string(), QStringLiteral("=Hoja1!$C$2"));
    EXPECT_EQ(vb::errorNumberOf([&] { names.get(QString(), QStringLiteral("MAXIMO")); }), 9);
    range(QStringLiteral("F6")).put(QStringLiteral("Formula"), QStringLiteral("=(PRECIO-COSTO)/PRECIO"));
    EXPECT_EQ(range(QStringLiteral("F6")).get(QStringLiteral("Formula")).string(), QStringLiteral("=(PRECIO-COSTO)/PRECIO"));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("F6")).get(QStringLiteral("Value")), 0.4));
    EXPECT_EQ(range(QStringLiteral("precio")).get(QStringLiteral("Address")).string(), QStringLiteral("$C$2"));
    names.call(QStringLiteral("Add"), arg(QStringLiteral("Name"), QStringLiteral("MAXIMO")), arg(QStringLiteral("RefersTo"), range(QStringLiteral("B4"))));
    range(QStringLiteral("G6")).put(QStringLiteral("Formula"), QStringLiteral("=MAXIMO-1"));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("G6")).get(QStringLiteral("Value")), 29));
    EXPECT_EQ(vb::errorNumberOf([&] { names.call(QStringLiteral("Add"), QStringLiteral("A1"), QStringLiteral("=Hoja1!$A$1")); }), 1004);
    // Names are kept in the file.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\n.xlsx"), 51);
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\n.xlsx"));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names")).get(QStringLiteral("Count"))), 4);
    EXPECT_TRUE(vb::equals(range(QStringLiteral("G6")).get(QStringLiteral("Value")), 29));
}

TEST_F(NamesFindTest, FindSearchesLocalFormulasOrValuesAfterACellAndWraps) {
    range(QStringLiteral("A1")).call(QStringLiteral("Select"));
    Variant found = app.get(QStringLiteral("Selection")).call(QStringLiteral("Find"), arg(QStringLiteral("What"), QStringLiteral("SUBTOTALES")),
                                                               arg(QStringLiteral("After"), app.get(QStringLiteral("ActiveCell"))),
                                                               arg(QStringLiteral("LookIn"), -4123), arg(QStringLiteral("LookAt"), 2),
                                                               arg(QStringLiteral("SearchOrder"), 1), arg(QStringLiteral("SearchDirection"), 1),
                                                               arg(QStringLiteral("MatchCase"), false), arg(QStringLiteral("SearchFormat"), false));
    EXPECT_EQ(found.get(QStringLiteral("Address")).string(), QStringLiteral("$B$3"));
    found.call(QStringLiteral("Activate"));
    Variant next = app.get(QStringLiteral("Selection")).call(QStringLiteral("Find"), arg(QStringLiteral("What"), QStringLiteral("promedio")),
                                                              arg(QStringLiteral("After"), app.get(QStringLiteral("ActiveCell"))));
    EXPECT_EQ(next.get(QStringLiteral("Address")).string(), QStringLiteral("$A$5"));
    Variant wrapped = range(QStringLiteral("A1:B5")).call(QStringLiteral("Find"), QStringLiteral("promedio"), range(QStringLiteral("A5")));
    EXPECT_EQ(wrapped.get(QStringLiteral("Address")).string(), QStringLiteral("$A$3"));
    EXPECT_TRUE(range(QStringLiteral("A1")).call(QStringLiteral("Find"), QStringLiteral("inexistente")).isNothing());
    // Nothing found, then activated: the object-required error the graders meet.
    EXPECT_EQ(vb::errorNumberOf([&] { range(QStringLiteral("A1")).call(QStringLiteral("Find"), QStringLiteral("inexistente")).call(QStringLiteral("Activate")); }),
              vb::kObjectNotSet);
    // The helper formula counts the subtotal labels.
    range(QStringLiteral("A1000")).put(QStringLiteral("FormulaLocal"), QStringLiteral("=CONTAR.SI(A1:G24,\"PROMEDIO*\")"));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("A1000")).get(QStringLiteral("Value")), 0));
    range(QStringLiteral("A1001")).put(QStringLiteral("FormulaLocal"), QStringLiteral("=CONTAR.SI(A1:G24,\"*PROMEDIO\")"));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("A1001")).get(QStringLiteral("Value")), 2));
    EXPECT_EQ(range(QStringLiteral("A1:A5")).get(QStringLiteral("CurrentRegion")).get(QStringLiteral("Address")).string(), QStringLiteral("$A$1:$D$5"));
}

}  // namespace
