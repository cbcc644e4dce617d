// Items 7 and 37, graded from their starting workbooks as the engine opens
// and prepares them.
#include "ItemCases.h"

#include "platform/automation/Automation.h"

namespace {

using automation::arg;
using spreadsheet_test::ItemCaseTest;
using vb::Variant;

// Cases select sheets by name and address cells with A1 text, sheet-qualified where needed.
class CopyItemsTest : public ItemCaseTest {
protected:
    // Copies a block of one sheet and pastes it transposed from a cell of another.
    void pasteTransposed(const QString& from, const QString& block, const QString& to, const QString& at) {
        // The source sheet must be active before its block is copied, and the target sheet before
        // the paste.
        select(from);
        cells(block).call(QStringLiteral("Copy"));
        select(to);
        // The named Transpose argument turns the copied block, so rows become columns from the
        // target cell.
        cells(at).call(QStringLiteral("PasteSpecial"), arg(QStringLiteral("Transpose"), true));
    }
};

TEST_F(CopyItemsTest, Item7TransposedBlock) {
    const QString statistics = QStringLiteral("Estadisticas de vehículos"), summary = QStringLiteral("Resumen");
    check(7, {
        {"the years pasted transposed from C9", [&] { pasteTransposed(statistics, QStringLiteral("B6:F14"), summary, QStringLiteral("C9")); },
         {QString()}},
        {"untouched: the titles alone are there", [] {}, {QStringLiteral("No transpuso correctamente el rango de celdas.")}},
        {"the block of Resumen emptied, titles included",
         [&] { cells(QStringLiteral("Resumen!B6:F14")).call(QStringLiteral("ClearContents")); }, {QStringLiteral("Reactivo NO resuelto")}},
        {"pasted one column too far to the right",
         [&] { pasteTransposed(statistics, QStringLiteral("B6:F14"), summary, QStringLiteral("D9")); },
         {QStringLiteral("No transpuso correctamente el rango de celdas.")}},
        {"pasted without turning it", [&] {
             // The same copy as pasteTransposed, but PasteSpecial gets no Transpose argument, so
             // the block keeps its shape.
             select(statistics);
             cells(QStringLiteral("B6:F14")).call(QStringLiteral("Copy"));
             select(summary);
             cells(QStringLiteral("C9")).call(QStringLiteral("PasteSpecial"));
         },
         {QStringLiteral("No transpuso correctamente el rango de celdas.")}},
    });
}

TEST_F(CopyItemsTest, Item7PreparedKeyIsHiddenUntilGraded) {
    // Opening the item prepares the workbook: the answer key sits on a hidden sheet, Hoja1.
    open(7);
    EXPECT_EQ(vb::toLong(sheet(QStringLiteral("Hoja1")).get(QStringLiteral("Visible"))), 0);
    // The key holds the transposed block, with 1997 at C9 and Automóviles at B10.
    EXPECT_TRUE(vb::equals(cells(QStringLiteral("Hoja1!C9")).get(QStringLiteral("Value")), 1997));
    EXPECT_TRUE(vb::equals(cells(QStringLiteral("Hoja1!B10")).get(QStringLiteral("Value")), QStringLiteral("Automóviles")));
    // The comparison stops the item when the sheet it reads is gone.
    sheet(QStringLiteral("Resumen")).put(QStringLiteral("Name"), QStringLiteral("Sumario"));
    expectNoRow(9, "CalificaReactivo");
}

TEST_F(CopyItemsTest, Item37FormulaCopiedDown) {
    // The action holds only the pointer to a string literal, which outlives every case.
    auto fill = [&](const char* block) {
        return [this, block] {
            select(QStringLiteral("Ventas"));
            cells(QString::fromLatin1(block)).call(QStringLiteral("FillDown"));
        };
    };
    check(37, {
        {"filled down to E13", fill("E2:E13"), {QString()}},
        {"copied and pasted, typed with a leading plus", [&] {
             select(QStringLiteral("Ventas"));
             // Each row gets its own formula with a leading plus, which is accepted like a filled
             // copy.
             for (int r = 3; r <= 13; ++r) cells(QStringLiteral("E%1").arg(r)).put(QStringLiteral("Formula"), QStringLiteral("=+D%1/B%1").arg(r));
         },
         {QString()}},
        {"untouched: only the model in E2", [] {}, {QStringLiteral("No realizó correctamente el copiado de la formula a la celda E3")}},
        {"filled down to E14", fill("E2:E14"), {QStringLiteral("Copió la formula fuera del rango E2:E13")}},
        {"absolute references", [&] {
             // Absolute references give the copied-formula remark for E3, the first copied cell.
             for (int r = 3; r <= 13; ++r) cells(QStringLiteral("Ventas!E%1").arg(r)).put(QStringLiteral("Formula"), QStringLiteral("=$D$%1/$B$%1").arg(r));
         },
         {QStringLiteral("No realizó correctamente el copiado de la formula a la celda E3")}},
        {"stopped at E9", fill("E2:E9"), {QStringLiteral("No realizó correctamente el copiado de la formula a la celda E10")}},
        {"E2:E13 emptied, the model included", [&] { cells(QStringLiteral("Ventas!E2:E13")).call(QStringLiteral("ClearContents")); },
         {QStringLiteral("Reactivo NO resuelto")}},
    });
}

}  // namespace
