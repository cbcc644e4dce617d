// Times one item's round of the emulated spreadsheet application: create the
// application, open the starting workbook, save it as ".XLSX", close, reopen
// and close, as the item engine does for every item.
#include "platform/excel/Office.h"
#include "platform/excel/WorkbookText.h"
#include "platform/machine/Machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A starting workbook of the usual size: a 25-row list with totals.
QString startingWorkbook() {
    // The starting workbook is written as workbook text and turned into file bytes below; the
    // header line, formats and colour value are passed through unchanged.
    QString t = QStringLiteral("workbook format=56\nsheet Nomina\nB2 = \"Nómina de empleados\"\nmerge B2:G2\n"
                               "B3 = Apellidos\nC3 = Nombres\nD3 = Departamento\nE3 = Puesto\nF3 = Sueldo\nG3 = Bono\n"
                               "format B3:G3 font.bold=true interior.color=12611584 font.color=16777215 border.all=1\n");
    // Indexed with r % 4, so rows 4 to 28 cycle through the four departments starting at
    // Desarrollo: Gerencia falls on rows 5, 9, 13, 17, 21 and 25, six rows that the SUMIF and the
    // count on Resumen pick up.
    const char* depts[] = {"Desarrollo", "Gerencia", "Operaciones", "Recursos Humanos"};
    for (int r = 4; r <= 28; ++r) {
        // Each row's salary is 8000 + 250 r (row 4 gets 9000, row 28 gets 15000) and its bonus is
        // a formula of a tenth of it, so the workbook carries 25 formulas besides the totals.
        t += QStringLiteral("B%1 = Apellido%1\nC%1 = Nombre%1\nD%1 = %2\nE%1 = Puesto\nF%1 = %3\nG%1 = =F%1*0.1\n")
                 .arg(r).arg(QString::fromLatin1(depts[r % 4])).arg(8000 + r * 250);
    }
    t += QStringLiteral("format F4:G28 numberFormat=\"$#,##0.00\"\nF30 = =SUM(F4:F28)\nG30 = =SUMIF(D4:D28,\"Gerencia\",G4:G28)\n"
                        "sheet Resumen\nB2 = =CONTAR.SI(Nomina!D4:D28,\"Gerencia\")\nactive Nomina\n");
    // The Resumen formula is written with CONTAR.SI and swapped for COUNTIF here, so the workbook
    // holds only COUNTIF.
    return t.replace(QStringLiteral("CONTAR.SI"), QStringLiteral("COUNTIF"));
}

// The machine, the installed Office service and the registered class are set up once, so
// createObject below can make the application; only the loop is timed.
void BM_ItemRound(benchmark::State& state) {
    QTemporaryDir dir;
    machine::Machine m(dir.path() + QStringLiteral("/machine"));
    m.setProgramFolder(QStringLiteral("C:\\Verandel\\Hojalba"));
    m.setUserName(QStringLiteral("bench"));
    m.service<excel::Office>().install();
    excel::registerExcelClass(m);
    const QString folder = QStringLiteral("C:\\Verandel\\Hojalba\\Personales\\Mis Documentos");
    m.createFolder(folder);
    const QString xls = folder + QStringLiteral("\\VERANDEL.XLS");
    {
        QFile f(m.realPath(xls));
        f.open(QIODevice::WriteOnly);
        f.write(excel::buildWorkbookFromText(startingWorkbook()));
    }
    // Each iteration reopens the same .XLS and writes the .XLSX over again, so every round does
    // the same work.
    for (auto _ : state) {
        vb::Variant app = m.createObject(QStringLiteral("Excel.Application"));
        app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), xls);
        // The new name is the old path with an X appended and upper-cased as a whole, for example
        // VERANDEL.XLS becoming VERANDEL.XLSX.
        app.get(QStringLiteral("ActiveWorkbook"))
            .call(QStringLiteral("SaveAs"), automation::arg(QStringLiteral("FileName"), (xls + QStringLiteral("X")).toUpper()),
                  automation::arg(QStringLiteral("FileFormat"), 51), automation::arg(QStringLiteral("CreateBackup"), false));
        app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
        app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), xls + QStringLiteral("X"));
        // Reading G30 of the reopened workbook makes the round include getting a value out of it;
        // DoNotOptimize keeps the read from being dropped.
        benchmark::DoNotOptimize(app.call(QStringLiteral("Range"), QStringLiteral("G30")).get(QStringLiteral("Value")));
        app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"), automation::arg(QStringLiteral("SaveChanges"), false));
        // Quitting ends the application, so the next iteration creates a fresh one, as each item
        // does.
        app.call(QStringLiteral("Quit"));
    }
}
BENCHMARK(BM_ItemRound)->Unit(benchmark::kMillisecond);

// A whole-column formula on a sheet of `rows` rows, computed again after a
// cell changes (the goal is under 50 ms each on 1,000 rows; its time grows
// with the rows, no faster).
void wholeColumnFormula(benchmark::State& state, const char* formula, int rows = 1000) {
    QTemporaryDir dir;
    machine::Machine m(dir.path() + QStringLiteral("/machine"));
    m.setProgramFolder(QStringLiteral("C:\\Verandel\\Hojalba"));
    m.setUserName(QStringLiteral("bench"));
    m.service<excel::Office>().install();
    excel::registerExcelClass(m);
    QString text = QStringLiteral("sheet Hoja1\n");
    for (int r = 1; r <= rows; ++r) {
        // Every third row gets a negative A value (row 3 holds -3, row 4 holds 4) and B is ten
        // times the row, so the criteria below exclude some rows.
        text += QStringLiteral("A%1 = %2\nB%1 = %3\n").arg(r).arg(r % 3 ? r : -r).arg(r * 10);
        // Only odd rows get an x in column C; with A > 500 and C = x on 1,000 rows, SUMIFS and
        // COUNTIFS match rows such as 501 and 503 but not 507, whose A is -507.
        if (r % 2) text += QStringLiteral("C%1 = x\n").arg(r);
    }
    const QString path = QStringLiteral("C:\\Verandel\\columnas.xlsx");
    {
        QFile f(m.realPath(path));
        f.open(QIODevice::WriteOnly);
        f.write(excel::buildWorkbookFromText(text, 51));
    }
    vb::Variant app = m.createObject(QStringLiteral("Excel.Application"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
    // E1 holds the formula and D1 is the cell that changes; D1 lies outside columns A to C, so the
    // result stays the same while the time is that of computing it again.
    const vb::Variant target = app.call(QStringLiteral("Range"), QStringLiteral("E1"));
    const vb::Variant changed = app.call(QStringLiteral("Range"), QStringLiteral("D1"));
    target.put(QStringLiteral("Formula"), QString::fromLatin1(formula));
    int i = 0;
    for (auto _ : state) {
        // A new value on every iteration (1, 2, 3, ...) makes each write a change.
        changed.put(QStringLiteral("Value"), ++i);
        benchmark::DoNotOptimize(target.get(QStringLiteral("Value")));
    }
    app.call(QStringLiteral("Quit"));
}
// These three use the default 1,000 rows; the ones below take their row count from the benchmark
// argument.
void BM_NumericCriterion(benchmark::State& state) { wholeColumnFormula(state, "=SUMIF(A:A,\">500\",B:B)"); }
void BM_WholeColumnLookup(benchmark::State& state) { wholeColumnFormula(state, "=LOOKUP(2,1/(A:A<>\"\"),A:A)"); }
void BM_WholeColumnSumProduct(benchmark::State& state) { wholeColumnFormula(state, "=SUMPRODUCT((A:A>0)*(C:C<>\"\"))"); }
// The same formulas over 10,000 and 100,000 rows.
void BM_WholeColumnSumIfs(benchmark::State& state) {
    wholeColumnFormula(state, "=SUMIFS(B:B,A:A,\">500\",C:C,\"x\")", static_cast<int>(state.range(0)));
}
void BM_WholeColumnCountIfs(benchmark::State& state) {
    wholeColumnFormula(state, "=COUNTIFS(A:A,\">500\",C:C,\"x\")", static_cast<int>(state.range(0)));
}
void BM_WholeColumnSumProductRows(benchmark::State& state) {
    wholeColumnFormula(state, "=SUMPRODUCT((A:A>0)*(C:C<>\"\"))", static_cast<int>(state.range(0)));
}
void BM_WholeColumnSum(benchmark::State& state) { wholeColumnFormula(state, "=SUM(A:A)", static_cast<int>(state.range(0))); }
BENCHMARK(BM_WholeColumnSum)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericCriterion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeColumnSumIfs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeColumnCountIfs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeColumnSumProductRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeColumnLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeColumnSumProduct)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
