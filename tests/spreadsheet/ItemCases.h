#pragma once
// A table of answers to one item, each graded from the item's real starting
// workbook: opened and prepared by AbreEscenario, answered through the object
// model as a candidate would, made ready by ValidaEscenario, graded by the
// grader of the id; the rows stored in Res are compared with what each case
// expects (one text per sub-item, empty for a right sub-item).

#include "ItemFixture.h"
#include "platform/automation/Automation.h"

#include <functional>
#include <vector>

namespace spreadsheet_test {

struct ItemCase {
    const char* what;
    std::function<void()> answer;
    std::vector<QString> texts;  // as stored, one per sub-item; empty: right
};

class ItemCaseTest : public SpreadsheetItemTest {
protected:
    // Grades every case on a fresh application and a fresh copy of the
    // starting workbook, under its own test identifier. `before` runs right
    // after the item opened (the application's state a candidate starts from).
    void check(int id, const std::vector<ItemCase>& cases, const std::function<void()>& before = {}) {
        for (const ItemCase& c : cases) {
            SCOPED_TRACE(c.what);
            state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++run_, 4, 10, QLatin1Char('0'));
            open(id);
            if (before) before();
            c.answer();
            const auto score = grade();
            ASSERT_TRUE(score.has_value());
            const auto stored = rows();
            ASSERT_EQ(stored.size(), c.texts.size()) << log().toStdString();
            int right = 0;
            for (std::size_t k = 0; k < stored.size(); ++k) {
                EXPECT_EQ(stored[k].inciso, int(k) + 1);
                EXPECT_EQ(stored[k].text, c.texts[k]) << "sub-item " << k + 1;
                // A sub-item that scored nothing never reads right.
                EXPECT_EQ(stored[k].status, c.texts[k].isEmpty() ? QStringLiteral("Correcto") : QStringLiteral("Incorrecto"));
                right += c.texts[k].isEmpty() ? 1 : 0;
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

private:
    int run_ = 0;
};

}  // namespace spreadsheet_test
