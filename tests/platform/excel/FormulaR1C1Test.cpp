// The R1C1 text of formulas: whole columns and rows, sheet-qualified
// references, corners typed the other way round, and the round trip of
// generated formulas between A1, R1C1 and the Spanish names.
#include "FormulaFixture.h"

#include <initializer_list>
#include <random>

namespace {

using namespace excel_test;

class FormulaR1C1Test : public FormulaGridTest {
protected:
    Variant at(const char* address) const { return cell(QString::fromLatin1(address)); }
    QString read(const char* address, const char* property) const {
        return at(address).get(QString::fromLatin1(property)).string();
    }
};

TEST_F(FormulaR1C1Test, ReferencesReadAndWrittenInR1C1) {
    const struct {
        const char* cell;
        const char* writtenAs;  // the property written
        const char* text;
        const char* formula;    // Formula after it
        const char* r1c1;       // FormulaR1C1 after it
    } cases[] = {
        {"E5", "Formula", "=COUNT(C:C)", "=COUNT(C:C)", "=COUNT(C[-2])"},
        {"E5", "FormulaR1C1", "=COUNT(C[-2])", "=COUNT(C:C)", "=COUNT(C[-2])"},
        {"E5", "FormulaR1C1", "=COUNT(C3)", "=COUNT($C:$C)", "=COUNT(C3)"},
        {"E5", "FormulaR1C1", "=COUNT(C)", "=COUNT(E:E)", "=COUNT(C)"},
        {"E5", "FormulaR1C1", "=SUM(C[-2]:C[-1])", "=SUM(C:D)", "=SUM(C[-2]:C[-1])"},
        {"E5", "FormulaR1C1", "=SUM(C3:C[-1])", "=SUM($C:D)", "=SUM(C3:C[-1])"},
        {"E5", "FormulaR1C1", "=SUM(R[-2])", "=SUM(3:3)", "=SUM(R[-2])"},
        {"E5", "FormulaR1C1", "=SUM(R2:R4)", "=SUM($2:$4)", "=SUM(R2:R4)"},
        {"E5", "Formula", "=SUM(3:3)", "=SUM(3:3)", "=SUM(R[-2])"},
        {"E5", "FormulaR1C1", "=SUM(Datos!C[-2])", "=SUM(Datos!C:C)", "=SUM(Datos!C[-2])"},
        {"E5", "FormulaR1C1", "=Otra!RC[-4]*2", "=Otra!A5*2", "=Otra!RC[-4]*2"},
        {"E5", "FormulaR1C1", "='Otra'!R1C1:R2C2", "='Otra'!$A$1:$B$2", "='Otra'!R1C1:R2C2"},
        {"E5", "FormulaR1C1", "=SUM(R[5]C:R[-2]C)", "=SUM(E3:E10)", "=SUM(R[-2]C:R[5]C)"},
        {"E5", "Formula", "=SUM(A10:A1)", "=SUM(A1:A10)", "=SUM(R[-4]C[-4]:R[5]C[-4])"},
        {"E5", "Formula", "=SUM($B$10:A1)", "=SUM(A1:$B$10)", "=SUM(R[-4]C[-4]:R10C2)"},
        {"E5", "Formula", "=SUM(B1:A10)", "=SUM(A1:B10)", "=SUM(R[-4]C[-4]:R[5]C[-3])"},
        {"E5", "Formula", "=SUM(F:B)", "=SUM(B:F)", "=SUM(C[-3]:C[1])"},
        // A range whose relative end passes its absolute one where it is
        // written: its ends are swapped, each keeping how it is anchored.
        {"E10", "FormulaR1C1", "=SUM(R[-4]:R5)", "=SUM($5:6)", "=SUM(R5:R[-4])"},
        {"E10", "FormulaR1C1", "=SUM(C[-1]:C3)", "=SUM($C:D)", "=SUM(C3:C[-1])"},
        {"E5", "Formula", "=SUM(Datos!D9:c2)", "=SUM(Datos!C2:D9)", "=SUM(Datos!R[-3]C[-2]:R[4]C[-1])"},
        {"E5", "Formula", "=A1:A1", "=A1:A1", "=R[-4]C[-4]:R[-4]C[-4]"},
        {"E5", "FormulaLocal", "=SUMA(c:c)", "=SUM(C:C)", "=SUM(C[-2])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.writtenAs) + " " + c.text);
        at(c.cell).put(QString::fromLatin1(c.writtenAs), QString::fromLatin1(c.text));
        EXPECT_EQ(read(c.cell, "Formula"), QString::fromLatin1(c.formula));
        EXPECT_EQ(read(c.cell, "FormulaR1C1"), QString::fromLatin1(c.r1c1));
    }
    // A whole-column formula copied one column on reads the next column.
    at("E5").put(QStringLiteral("Formula"), QStringLiteral("=COUNT(C:C)"));
    at("E5").call(QStringLiteral("Copy"), at("F5"));
    EXPECT_EQ(read("F5", "Formula"), QStringLiteral("=COUNT(D:D)"));
    // A sheet name after a column relative reference still names the sheet.
    EXPECT_EQ(vb::errorNumberOf([&] { at("E5").put(QStringLiteral("FormulaR1C1"), QStringLiteral("=SUM(Hoja9!C[-2])")); }), 0);
    EXPECT_TRUE(at("E5").get(QStringLiteral("Value")).isError());
}

// Formulas made at random from references of every shape, function names,
// constants and operators keep their text through every form.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : rng_(seed) {}

    QString formula() { return u'=' + expression(0); }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    // The parts joined in the order written: the elements of a braced list are
    // worked out left to right, the operands of + in an order each compiler
    // chooses, and every compiler must make the same formulas from one seed.
    static QString join(std::initializer_list<QString> parts) {
        QString out;
        for (const QString& part : parts) out += part;
        return out;
    }
    QString dollar() { return pick(2) ? QStringLiteral("$") : QString(); }
    QString column() { return excel::columnLetters(5 + pick(200)); }
    QString row() { return QString::number(10 + pick(5000)); }
    QString prefix() {
        switch (pick(6)) {
        case 0: return QStringLiteral("Datos!");
        case 1: return QStringLiteral("Otra!");
        case 2: return QStringLiteral("'Otra'!");
        default: return {};
        }
    }
    // A range's two ends never share a row or a column: with one end
    // relative and the other absolute, such a range comes out reversed when
    // moved a row down, and the sheet then swaps its ends (a case of its own
    // below), so the same R1C1 text would no longer read back as it went in.
    QString range(bool columns, bool rows) {
        const QString p = prefix(), d1 = dollar(), c1 = columns ? column() : QString(), d2 = dollar(), r1 = rows ? row() : QString();
        const QString d3 = dollar(), d4 = dollar();
        QString c2 = columns ? column() : QString(), r2 = rows ? row() : QString();
        if (columns && c2 == c1) c2 = excel::columnLetters(excel::columnNumber(c1) + 1);
        if (rows && r2 == r1) r2 = QString::number(r1.toInt() + 1);
        return join({p, columns ? d1 : QString(), c1, rows ? d2 : QString(), r1, QStringLiteral(":"), columns ? d3 : QString(), c2,
                     rows ? d4 : QString(), r2});
    }
    QString reference() {
        switch (pick(5)) {
        case 0: return join({prefix(), dollar(), column(), dollar(), row()});
        case 1: return range(true, true);
        case 2: return range(true, false);
        case 3: return range(false, true);
        default: return range(true, true);
        }
    }
    QString constant() {
        switch (pick(5)) {
        case 0: return QString::number(pick(1000));
        case 1: return QString::number(pick(1000)) + QStringLiteral(".5");
        case 2: return QStringLiteral("\"a \"\"b\"\"\"");
        case 3: return pick(2) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        default: return QStringLiteral("#N/A");
        }
    }
    QString call(int depth) {
        static const struct {
            const char* name;
            int min, max;
        } functions[] = {{"SUM", 1, 4},   {"SUMIF", 2, 3},   {"COUNTIF", 2, 2}, {"VLOOKUP", 3, 4}, {"IF", 1, 3},
                         {"AND", 1, 3},   {"ROUND", 2, 2},   {"AVERAGE", 1, 3}, {"INDEX", 2, 3},   {"TODAY", 0, 0},
                         {"ROW", 0, 1},   {"CONCATENATE", 1, 3}, {"SUBTOTAL", 2, 3}, {"SUMPRODUCT", 1, 2}, {"YEAR", 1, 1}};
        const auto& f = functions[pick(static_cast<int>(std::size(functions)))];
        const int n = f.min + pick(f.max - f.min + 1);
        QString out = QString::fromLatin1(f.name) + u'(';
        for (int i = 0; i < n; ++i) out += join({i ? QStringLiteral(",") : QString(), expression(depth + 1)});
        return out + u')';
    }
    QString expression(int depth) {
        static const char* const operators[] = {"+", "-", "*", "/", "^", "&", "=", "<>", "<", ">", "<=", ">="};
        switch (depth > 3 ? pick(2) : pick(6)) {
        case 0: return reference();
        case 1: return constant();
        case 2: return call(depth);
        case 3: return join({expression(depth + 1), QString::fromLatin1(operators[pick(12)]), expression(depth + 1)});
        case 4: return u'(' + expression(depth + 1) + u')';
        default: return join({pick(2) ? QStringLiteral("-") : QString(), expression(depth + 1), pick(3) ? QString() : QStringLiteral("%")});
        }
    }

    std::mt19937 rng_;
};

TEST_F(FormulaR1C1Test, GeneratedFormulasRoundTripThroughR1C1AndSpanish) {
    FormulaGenerator generate(2024);
    std::mt19937 places(7);
    for (int i = 0; i < 1500; ++i) {
        const QString formula = generate.formula();
        const QString address = excel::cellAddress(6000 + static_cast<int>(places() % 3000), 220 + static_cast<int>(places() % 100));
        SCOPED_TRACE(formula.toStdString() + " in " + address.toStdString());
        const Variant c = cell(address);
        ASSERT_EQ(vb::errorNumberOf([&] { c.put(QStringLiteral("Formula"), formula); }), 0);
        const QString english = c.get(QStringLiteral("Formula")).string();
        // A1 -> R1C1 -> A1.
        const QString r1c1 = c.get(QStringLiteral("FormulaR1C1")).string();
        c.put(QStringLiteral("FormulaR1C1"), r1c1);
        EXPECT_EQ(c.get(QStringLiteral("Formula")).string(), english) << r1c1.toStdString();
        // The same R1C1 text in the cell below is the same formula moved down one row.
        const Variant below = c.get(QStringLiteral("Offset"), 1, 0);
        below.put(QStringLiteral("FormulaR1C1"), r1c1);
        EXPECT_EQ(below.get(QStringLiteral("FormulaR1C1")).string(), r1c1);
        // A1 -> Spanish -> A1.
        const QString local = c.get(QStringLiteral("FormulaLocal")).string();
        c.put(QStringLiteral("FormulaLocal"), local);
        EXPECT_EQ(c.get(QStringLiteral("Formula")).string(), english) << local.toStdString();
        below.put(QStringLiteral("Formula"), QString());
        c.put(QStringLiteral("Formula"), QString());
    }
}

// A word that reads as an R1C1 reference (R1C1, RC, R[1]C, R, C) is no name
// in either style: A1 text holding one is no formula, and no name is
// defined so. Words that are A1 references, or that only begin like an
// R1C1 reference, are what they were.
TEST_F(FormulaR1C1Test, NoNameReadsAsAnR1C1Reference) {
    const Variant at = cell(QStringLiteral("Z100"));
    auto typed = [&](const char* property, const char* text) {
        return vb::errorNumberOf([&] { at.put(QString::fromLatin1(property), QString::fromUtf8(text)); });
    };
    for (const char* text : {"=R1C1", "=rc", "=R[1]C", "=R3C3+1", "=SUM(R1C1:R3C3)", "=R", "=c*2", "=SUM(RC[-2])",
                             "=SUM(R1C)", "=R[-1]C[-1]:R1C1"}) {
        EXPECT_EQ(typed("Formula", text), vb::kApplicationDefined) << text;
        EXPECT_EQ(typed("FormulaLocal", text), vb::kApplicationDefined) << text;
    }
    EXPECT_EQ(typed("FormulaLocal", "=SUMA(RC;1)"), vb::kApplicationDefined);
    const struct {
        const char* text;
        const char* formula;  // Formula after it
        Variant value;
    } kept[] = {
        {"=SUM(C:C)", "=SUM(C:C)", 0.0},          // column C: texts only
        {"=SUM(R:R)", "=SUM(R:R)", 0.0},
        {"=SUM(J1:J2,R1)", "=SUM(J1:J2,R1)", 30.0},  // the cell R1
        {"=RC1+1", "=RC1+1", 1.0},                 // the cell in column RC
        {"=COLUMNS(RC:RC)", "=COLUMNS(RC:RC)", 1.0},
        {"=RX", "=RX", error(vb::kErrName)},       // names that only begin like one
        {"=CR", "=CR", error(vb::kErrName)},
        {"=R1X", "=R1X", error(vb::kErrName)},
        {"=C1R1", "=C1R1", error(vb::kErrName)},
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(typed("Formula", c.text), 0);
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromLatin1(c.formula));
        EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), c.value)) << describe(at.get(QStringLiteral("Value"))).toStdString();
    }
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    for (const char* name : {"R1C1", "rc", "R", "C", "R2C", "RC7"}) {
        EXPECT_EQ(vb::errorNumberOf([&] { names.call(QStringLiteral("Add"), QString::fromLatin1(name), QStringLiteral("=Datos!$J$1")); }),
                  vb::kApplicationDefined)
            << name;
    }
    EXPECT_EQ(vb::errorNumberOf([&] { names.call(QStringLiteral("Add"), QStringLiteral("RX"), QStringLiteral("=Datos!$J$1")); }), 0);
    EXPECT_TRUE(sameResult(valueOf(QStringLiteral("=RX*2")), Variant(20.0)));
}

// The R1C1 text given for a formula reads back as the same formula: names
// beside the range operator stay names, and R1C1 text holds no A1 parts.
TEST_F(FormulaR1C1Test, TheR1C1TextOfAFormulaReadsBackAsTheSameFormula) {
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    names.call(QStringLiteral("Add"), QStringLiteral("J0"), QStringLiteral("=Datos!$J$1"));
    names.call(QStringLiteral("Add"), QStringLiteral("J"), QStringLiteral("=Datos!$J$3"));
    const struct {
        const char* cell;
        const char* property;
        const char* text;
        const char* formula;  // Formula after it
        const char* r1c1;     // FormulaR1C1 after it
        Variant value;
    } cases[] = {
        {"H5", "FormulaLocal", "=SUMAPRODUCTO(REDONDEAR(J0:J:G2;0))", "=SUMPRODUCT(ROUND(J0:J:G2,0))",
         "=SUMPRODUCT(ROUND(J0:J:R[-3]C[-1],0))", 70.0},
        {"L5", "FormulaR1C1", "=ROWS(J:RC)*10+COLUMNS(J:RC)", "=ROWS(J:L5)*10+COLUMNS(J:L5)", "=ROWS(J:RC)*10+COLUMNS(J:RC)", 33.0},
        {"L5", "Formula", "=SUM(J0:J)", "=SUM(J0:J)", "=SUM(J0:J)", 60.0},
        {"L5", "Formula", "=SUM(J:J)", "=SUM(J:J)", "=SUM(C[-2])", 150.0},
        {"P20", "Formula", "=SUM(j01:J02)+ROWS(03:5)", "=SUM(J1:J2)+ROWS(3:5)", "=SUM(R[-19]C[-6]:R[-18]C[-6])+ROWS(R[-17]:R[-15])", 33.0},
        {"L5", "Formula", "=SUM(RC:R1C1Otra!A1)", "=SUM('RC:R1C1Otra'!A1)", "=SUM('RC:R1C1Otra'!R[-4]C[-11])", error(vb::kErrRef)},
        // Sheets whose names read as R1C1 references are quoted, so that a
        // span after the range operator stays a span.
        {"L5", "Formula", "=ROWS(Otra!A1:R1C:Otra!A3)", "=ROWS(Otra!A1:'R1C:Otra'!A3)", "=ROWS(Otra!R[-4]C[-11]:'R1C:Otra'!R[-2]C[-11])",
         error(vb::kErrRef)},
        {"L5", "Formula", "=ROWS(J1:J2:c3!A1)", "=ROWS(J1:J2:'c3'!A1)", "=ROWS(R[-4]C[-2]:R[-3]C[-2]:'c3'!R[-4]C[-11])", error(vb::kErrRef)},
        {"L5", "Formula", "=SUM(J0:J J2:J9)", "=SUM(J0:J J2:J9)", "=SUM(J0:J R[-3]C[-2]:R[4]C[-2])", 50.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.text);
        const Variant at = cell(QString::fromLatin1(c.cell));
        ASSERT_EQ(vb::errorNumberOf([&] { at.put(QString::fromLatin1(c.property), QString::fromUtf8(c.text)); }), 0);
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromLatin1(c.formula));
        EXPECT_EQ(at.get(QStringLiteral("FormulaR1C1")).string(), QString::fromLatin1(c.r1c1));
        EXPECT_TRUE(sameResult(at.get(QStringLiteral("Value")), c.value)) << describe(at.get(QStringLiteral("Value"))).toStdString();
        ASSERT_EQ(vb::errorNumberOf([&] { at.put(QStringLiteral("FormulaR1C1"), at.get(QStringLiteral("FormulaR1C1"))); }), 0);
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string(), QString::fromLatin1(c.formula));
    }
    // R1C1 text holding A1 parts is no formula.
    for (const char* text : {"=SUM(Datos!A1:B2)", "=SUM(3:5)", "=Otra!A1"}) {
        EXPECT_EQ(vb::errorNumberOf([&] { cell(QStringLiteral("L5")).put(QStringLiteral("FormulaR1C1"), QString::fromLatin1(text)); }),
                  vb::kApplicationDefined)
            << text;
    }
}

// Texts made at random from words, references, names beside reference
// operators, constants and separators: every one the application takes as
// a formula reads back from its own R1C1 text as the same formula.
TEST_F(FormulaR1C1Test, EveryFormulaTakenReadsBackFromItsR1C1Text) {
    static const char* const pieces[] = {
        "J", "J0", "K", "RX", "CR", "R1X", "Inicio", "A", "G2", "$A$1", "J:J", "R:R", "C:C", "3:5", "$2:$4", "A1:B2",
        "Otra!A1", "'Otra'!B2:C3", "Datos!J:J", "Hoja1:Hoja3!A1", "RC1", "R1", "C1", "R1C1", "RC", "R", "C",
        "SUM(", "INDEX(", "ROUND(", "IF(", "ROWS(", "1", "2.5", "\"x\"", "TRUE", "#REF!", "#N/A", "{1,2}", "Tabla1[Col]",
        ":", ":", ":", " ", " ", ",", "+", "-", "*", "&", "=", "%", "(", ")", ")", "0", "[1]", "!", "$", ".", "_",
    };
    std::mt19937 rng(69);
    int taken = 0;
    for (int i = 0; i < 40000; ++i) {
        QString text = QStringLiteral("=");
        for (int n = 1 + static_cast<int>(rng() % 9); n > 0; --n) text += QString::fromLatin1(pieces[rng() % std::size(pieces)]);
        const Variant at = cell(QStringLiteral("AB300"));
        if (vb::errorNumberOf([&] { at.put(QStringLiteral("Formula"), text); }) != 0) continue;
        ++taken;
        SCOPED_TRACE(text.toStdString());
        const std::string english = at.get(QStringLiteral("Formula")).string().toStdString();
        const QString r1c1 = at.get(QStringLiteral("FormulaR1C1")).string();
        ASSERT_EQ(vb::errorNumberOf([&] { at.put(QStringLiteral("FormulaR1C1"), r1c1); }), 0) << r1c1.toStdString();
        EXPECT_EQ(at.get(QStringLiteral("Formula")).string().toStdString(), english) << r1c1.toStdString();
    }
    // Enough of them are formulas for the round trip to mean something.
    EXPECT_GT(taken, 2000);
}

}  // namespace
