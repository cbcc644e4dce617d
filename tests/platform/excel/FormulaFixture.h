#pragma once
// One data grid to compute formulas on, and tables of formulas with the
// values the desktop application gives for them.

#include "ExcelFixture.h"
#include "runtime/Convert.h"

#include <cmath>
#include <vector>

namespace excel_test {

// The grid: a staff list (A:F), numbers for statistics (H), a sorted column
// with its names (J:K), an unsorted one (L), a descending one (M) and error
// values (N).
inline const char* kFormulaGrid = R"(
sheet Datos
A1 = Departamento
B1 = Sueldo
C1 = Clave
D1 = Nombre
E1 = Ingreso
F1 = Activo
A2 = Desarrollo
B2 = 100
C2 = EE21
D2 = ANA
E2 = 43845
F2 = TRUE
A3 = Gerencia
B3 = 250
C3 = EE22
D3 = "LUIS PÉREZ"
E3 = 43890
F3 = FALSE
A4 = Desarrollo
B4 = 50
C4 = EE23
D4 = MARÍA
E4 = 44000
F4 = TRUE
A5 = Operaciones
B5 = "texto"
C5 = EE24
D5 = "a*b"
E5 = 36526
A6 = Gerencia
B6 = 75
C6 = EE25
D6 = JOSÉ
E6 = 61
A7 = Desarrollo
C7 = EE26
D7 = "?"
A8 = "Recursos Humanos"
B8 = 0
C8 = EE27
H1 = 2
H2 = 4
H3 = 4
H4 = 4
H5 = 5
H6 = 5
H7 = 7
H8 = 9
H9 = x
H10 = TRUE
J1 = 10
J2 = 20
J3 = 30
J4 = 40
J5 = 50
K1 = diez
K2 = veinte
K3 = treinta
K4 = cuarenta
K5 = cincuenta
L1 = 1
L2 = 7
L3 = 3
L4 = 4
L5 = 2
M1 = 50
M2 = 40
M3 = 30
M4 = 20
M5 = 10
N1 = #N/A
N2 = =1/0
N3 = 5
sheet Otra
A1 = 7
active Datos
)";

// What a formula gives: a number (Double), a text, a logical value or an
// error value.
struct FormulaCase {
    const char* formula;  // English, as `Formula` takes it
    Variant expected;
};

inline Variant text(const char* utf8) { return Variant(QString::fromUtf8(utf8)); }
inline Variant error(int code) { return Variant::error(code); }

inline QString describe(const Variant& v) {
    if (v.isError()) return QStringLiteral("error ") + QString::number(v.errorCode());
    if (v.isString()) return u'"' + v.string() + u'"';
    return v.typeName() + u' ' + vb::toText(v);
}

// Whether a value is the one expected: numbers within a relative 1e-9.
inline bool sameResult(const Variant& actual, const Variant& expected) {
    if (expected.type() == vb::VarType::Double) {
        if (actual.type() != vb::VarType::Double) return false;
        const double a = actual.number(), e = expected.number();
        return std::fabs(a - e) <= 1e-9 * std::max(1.0, std::fabs(e));
    }
    return vb::sameValue(actual, expected);
}

class FormulaGridTest : public ExcelTest {
protected:
    FormulaGridTest() { app = openBook(QStringLiteral("C:\\grid.xlsx"), QString::fromUtf8(kFormulaGrid)); }

    Variant cell(const QString& address) const { return app.call(QStringLiteral("Range"), address); }
    // The value of a formula written into Z100 (row 100, column 26).
    Variant valueOf(const QString& formula) const {
        cell(QStringLiteral("Z100")).put(QStringLiteral("Formula"), formula);
        return cell(QStringLiteral("Z100")).get(QStringLiteral("Value"));
    }
    void expectAll(const std::vector<FormulaCase>& cases) const {
        for (const FormulaCase& c : cases) {
            const Variant v = valueOf(QString::fromUtf8(c.formula));
            EXPECT_TRUE(sameResult(v, c.expected))
                << c.formula << " gave " << describe(v).toStdString() << ", expected " << describe(c.expected).toStdString();
        }
    }

    Variant app;
};

}  // namespace excel_test
