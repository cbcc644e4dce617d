#pragma once
// A table of answers to one item, each graded on a fresh copy of the item's
// starting workbook (written, opened and prepared by AbreEscenario) and
// checked against the rows the grader stored in Res. Answers are given
// through the object model as a candidate gives them; the drawing objects of
// the active sheet are at hand.

#include "ItemFixture.h"

#include <QImage>
#include <functional>
#include <vector>

namespace spreadsheet_test {

struct AnswerCase {
    const char* what;
    std::function<void()> answer;
    // The text stored for each sub-item ("" when right, as stored: without
    // apostrophes or outer blanks). None: the grader ends through its error
    // path, logs the error and stores no row.
    std::vector<QString> texts;
};

class ItemCasesTest : public SpreadsheetItemTest {
protected:
    void checkAnswers(int id, const std::vector<AnswerCase>& cases) {
        int n = 0;
        for (const AnswerCase& c : cases) {
            SCOPED_TRACE(c.what);
            state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++n, 4, 10, QLatin1Char('0'));
            open(id);
            c.answer();
            const qsizetype logged = log().size();
            const auto score = grade();
            ASSERT_TRUE(score.has_value());
            const std::vector<StoredRow> stored = rows();
            if (c.texts.empty()) {
                EXPECT_TRUE(stored.empty());
                EXPECT_TRUE(log().mid(logged).contains(QStringLiteral("; FrmMotordeReactivos; CalificaReactivo"))) << log().toStdString();
                continue;
            }
            int right = 0;
            for (const QString& t : c.texts) right += t.isEmpty() ? 1 : 0;
            EXPECT_EQ(*score, right);
            ASSERT_EQ(stored.size(), c.texts.size());
            for (std::size_t k = 0; k < stored.size(); ++k) {
                EXPECT_EQ(stored[k].inciso, int(k) + 1);
                EXPECT_EQ(stored[k].text.toStdString(), c.texts[k].toStdString());
                // A sub-item that scored nothing never reads right.
                EXPECT_EQ(stored[k].status, c.texts[k].isEmpty() ? QStringLiteral("Correcto") : QStringLiteral("Incorrecto"));
            }
        }
    }

    Variant sheet() const { return app().get(QStringLiteral("ActiveSheet")); }
    Variant shapes() const { return sheet().get(QStringLiteral("Shapes")); }
    Variant shape(const Variant& indexOrName) const { return sheet().get(QStringLiteral("Shapes"), indexOrName); }
    Variant links() const { return sheet().get(QStringLiteral("Hyperlinks")); }
    Variant sheets(const Variant& indexOrName) const { return app().get(QStringLiteral("Sheets"), indexOrName); }

    // A picture file of the candidate's own on the machine (40 by 30 pixels).
    QString candidatePicture() {
        const QString path = QStringLiteral("C:\\Fotos\\foto.png");
        if (!machine->fileExists(path)) {
            machine->createFolder(QStringLiteral("C:\\Fotos"));
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            EXPECT_TRUE(image.save(machine->realPath(path)));
        }
        return path;
    }
};

}  // namespace spreadsheet_test
