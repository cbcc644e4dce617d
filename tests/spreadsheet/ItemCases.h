#pragma once
// A table of answers to one item, each graded from the item's real starting
// workbook as the engine opens it (ItemFixture.h): opened and prepared by
// AbreEscenario, answered through the object model as a candidate would, made
// ready by ValidaEscenario, graded by the grader of the id. The rows stored in
// Res are compared with the texts expected per sub-item, the status of each
// row with its text, and the grader's score with the number of right rows, so
// that no sub-item that scored nothing can be stored as right. An answer that
// ends the call through the grader's handler stores no row and logs its error.

#include "ItemFixture.h"
#include "platform/automation/Automation.h"

#include <functional>
#include <vector>

namespace spreadsheet_test {

struct ItemCase {
    const char* what;
    std::function<void()> answer;  // given through the object model on the opened workbook
    // The stored text of each sub-item, "" for right (as stored: apostrophes
    // removed, trimmed). Empty when the call ends through the handler.
    std::vector<QString> texts;
    int handlerError = 0;  // the error logged when the call ends through the handler
};

class ItemCaseTest : public SpreadsheetItemTest {
protected:
    // Grades every case on a fresh application and a fresh copy of the
    // starting workbook, under its own test identifier. `before` runs right
    // after the item opened (the application's state a candidate starts from).
    void check(int id, const std::vector<ItemCase>& cases, const std::function<void()>& before = {}) {
        for (const ItemCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "item " << id << ": " << c.what);
            state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++run_, 4, 10, QLatin1Char('0'));
            open(id);
            if (HasFatalFailure()) return;
            if (before) before();
            c.answer();
            const qsizetype logged = log().size();
            const auto score = grade();  // on the handler's path: what was reached before the error
            ASSERT_TRUE(score.has_value());
            const std::vector<StoredRow> stored = rows();
            if (c.handlerError) {
                EXPECT_TRUE(stored.empty());
                const QString line = log().mid(logged);
                EXPECT_TRUE(line.contains(QStringLiteral("; %1; ").arg(c.handlerError))) << line.toStdString();
                EXPECT_TRUE(line.contains(id <= 50 ? QStringLiteral("; CalificaReactivo; 64; 0")
                                                   : QStringLiteral("; CalificaReactivo2; 64; 0")))
                    << line.toStdString();
                after(c);
                continue;
            }
            ASSERT_EQ(stored.size(), c.texts.size()) << log().toStdString();
            int right = 0;
            for (std::size_t k = 0; k < stored.size(); ++k) {
                EXPECT_EQ(stored[k].inciso, int(k) + 1);
                EXPECT_EQ(stored[k].text, c.texts[k]) << "sub-item " << k + 1;
                // A sub-item that scored nothing never reads right.
                const bool isRight = c.texts[k].isEmpty();
                EXPECT_EQ(stored[k].status, isRight ? QStringLiteral("Correcto") : QStringLiteral("Incorrecto"));
                right += isRight ? 1 : 0;
            }
            EXPECT_EQ(*score, right);
            after(c);
        }
    }
    // What a case checks after its grading, beyond its rows.
    virtual void after(const ItemCase&) {}

    // ActiveWorkbook, ActiveSheet, ActiveWindow of the candidate's application.
    Variant book() const { return app().get(QStringLiteral("ActiveWorkbook")); }
    Variant sheet() const { return app().get(QStringLiteral("ActiveSheet")); }
    Variant window() const { return app().get(QStringLiteral("ActiveWindow")); }
    Variant sheets(const Variant& k) const { return app().get(QStringLiteral("Sheets"), k); }
    // A folder of the candidate's documents folder.
    QString documents(const QString& name = QString()) const {
        return name.isEmpty() ? state.RutaMisDocumentos : state.RutaMisDocumentos + QStringLiteral("\\") + name;
    }
    void saveAs(const QString& path, int format) const {
        book().call(QStringLiteral("SaveAs"), automation::arg(QStringLiteral("Filename"), path),
                    automation::arg(QStringLiteral("FileFormat"), format));
    }
    // Application.Worksheets(name), Application.Range on the active sheet
    // or "Hoja!A1", and a worksheet selected by name.
    Variant sheet(const QString& name) const { return app().get(QStringLiteral("Worksheets"), name); }
    Variant cells(const QString& address) const { return app().get(QStringLiteral("Range"), address); }
    void select(const QString& sheetName) const { sheet(sheetName).call(QStringLiteral("Select")); }

    // Grades the open item and expects the frame's error path: one log line
    // under the grader's name with the error's number, and no row.
    void expectNoRow(int errorNumber, const char* grader) {
        const auto score = grade();
        ASSERT_TRUE(score.has_value());
        EXPECT_EQ(*score, 0);
        EXPECT_TRUE(rows().empty());
        EXPECT_TRUE(log().contains(QStringLiteral("; %1; ").arg(errorNumber))) << log().toStdString();
        EXPECT_TRUE(log().contains(QStringLiteral("FrmMotordeReactivos; %1; 64; 0").arg(QLatin1String(grader)))) << log().toStdString();
    }

    // Shortcuts for answers: a formula written with English or Spanish
    // names, a value, a number format.
    std::function<void()> formula(const QString& cell, const QString& text) {
        return [this, cell, text] { put(cell, QStringLiteral("Formula"), text); };
    }
    std::function<void()> localFormula(const QString& cell, const QString& text) {
        return [this, cell, text] { put(cell, QStringLiteral("FormulaLocal"), text); };
    }
    std::function<void()> value(const QString& cell, const Variant& v) {
        return [this, cell, v] { put(cell, QStringLiteral("Value"), v); };
    }
    std::function<void()> numberFormat(const QString& cell, const QString& format) {
        return [this, cell, format] { put(cell, QStringLiteral("NumberFormat"), format); };
    }
    static std::function<void()> nothing() {
        return [] {};
    }
    // Several answers in order.
    static std::function<void()> all(std::vector<std::function<void()>> steps) {
        return [steps] {
            for (const auto& step : steps) step();
        };
    }

private:
    int run_ = 0;
};

}  // namespace spreadsheet_test
