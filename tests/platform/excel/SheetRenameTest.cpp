// A renamed sheet is renamed in every reference the workbook holds to it:
// formulas and names, the lists and formulas of validation rules, the
// formulas of conditional formats, and the series of charts, so that each
// still reads the same cells.
#include "ExcelFixture.h"

#include "runtime/Convert.h"

#include <functional>

namespace {

using namespace excel_test;
using automation::arg;

// Datos holds a list (A1:A3) and numbers (B1:B3); the rules, names and
// charts that read them stand on Hoja2 and on a chart sheet.
const char* kBook = R"(
sheet Datos
A1 = Sí
A2 = No
A3 = "Tal vez"
B1 = 10
B2 = 20
B3 = 30
sheet Hoja2
D1 = 1
D2 = 2
)";

class SheetRenameTest : public ExcelTest {
protected:
    SheetRenameTest() {
        app = openBook(QStringLiteral("C:\\r.xlsx"), QString::fromUtf8(kBook));
        const Variant hoja2 = sheet("Hoja2");
        auto cells = [&](const char* address) { return hoja2.call("Range", address); };
        cells("A1").get("Validation").call("Add", arg("Type", 3), arg("Formula1", "=Datos!$A$1:$A$3"));
        cells("A2").get("Validation").call("Add", arg("Type", 3), arg("Formula1", "=$D$1:$D$2"));
        // Written in lower case, as a user may type it.
        cells("A3").get("Validation").call("Add", arg("Type", 1), arg("Operator", 1), arg("Formula1", "=datos!$B$1"),
                                           arg("Formula2", "=Datos!$B$3"));
        cells("B1").get("FormatConditions").call("Add", arg("Type", 2), arg("Formula1", "=Datos!$B$1>15"));
        cells("B2").get("FormatConditions").call("Add", arg("Type", 1), arg("Operator", 1), arg("Formula1", "=Datos!$B$1"),
                                                 arg("Formula2", "=SUMA(Datos!$B$1:$B$3)"));
        cells("C1").put("Formula", "=SUM(Datos!B1:B3)");
        app.get("ActiveWorkbook").get("Names").call("Add", "Cifras", "=Datos!$B$1:$B$3");
        // A chart sheet of Datos!A1:B3 (A1:A3 its categories, B1:B3 its
        // values), and a chart on Hoja2 of B1:B3.
        sheet("Datos").call("Select");
        app.call("Range", "A1:B3").call("Select");
        app.get("Charts").call("Add");
        app.get("ActiveChart").put("Name", "Gráfico de datos");
        const Variant embedded = hoja2.get("ChartObjects").call("Add", 10, 10, 200, 150).get("Chart");
        embedded.call("SetSourceData", sheet("Datos").call("Range", "B1:B3"));
    }
    Variant sheet(const char* name) const { return app.get("Sheets", name); }
    Variant cell(const char* address) const { return sheet("Hoja2").call("Range", address); }
    static QString joined(const Variant& list) {
        QStringList out;
        if (vb::IsArray(list))
            for (const Variant& v : list.array().elements()) out << vb::toText(v);
        return out.join(u' ');
    }
    Variant chartSheetSeries() const { return app.get("Charts", 1).call("SeriesCollection", 1); }
    Variant embeddedSeries() const { return sheet("Hoja2").get("ChartObjects", 1).get("Chart").call("SeriesCollection", 1); }
    // Whether a value keeps the list rule of Hoja2!A1.
    bool listTakes(const char* value) const {
        cell("A1").put("Value", value);
        return vb::toBool(cell("A1").get("Validation").get("Value"));
    }

    Variant app;
};

TEST_F(SheetRenameTest, EveryReferenceFollowsTheSheetsNewName) {
    // Renamed to a name that must be quoted, then to a plain one.
    const struct {
        const char* name;
        const char* written;  // the name as references write it
    } renames[] = {{"Listas de datos", "'Listas de datos'"}, {"Listas2", "Listas2"}};
    QString current = QStringLiteral("Datos");
    for (const auto& r : renames) {
        SCOPED_TRACE(r.name);
        app.get("Sheets", current).put("Name", r.name);
        current = QString::fromUtf8(r.name);
        const QString w = QString::fromUtf8(r.written);
        const struct {
            const char* what;
            std::function<Variant()> read;
            QString expected;
        } cases[] = {
            {"validation list", [&] { return cell("A1").get("Validation").get("Formula1"); }, u'=' + w + QStringLiteral("!$A$1:$A$3")},
            {"validation bound", [&] { return cell("A3").get("Validation").get("Formula1"); }, u'=' + w + QStringLiteral("!$B$1")},
            {"validation second bound", [&] { return cell("A3").get("Validation").get("Formula2"); }, u'=' + w + QStringLiteral("!$B$3")},
            {"list of the rule's own sheet", [&] { return cell("A2").get("Validation").get("Formula1"); }, QStringLiteral("=$D$1:$D$2")},
            {"conditional format", [&] { return cell("B1").get("FormatConditions", 1).get("Formula1"); }, u'=' + w + QStringLiteral("!$B$1>15")},
            {"conditional format bound", [&] { return cell("B2").get("FormatConditions", 1).get("Formula2"); },
             QStringLiteral("=SUMA(") + w + QStringLiteral("!$B$1:$B$3)")},
            {"formula", [&] { return cell("C1").get("Formula"); }, QStringLiteral("=SUM(") + w + QStringLiteral("!B1:B3)")},
            {"name", [&] { return app.get("ActiveWorkbook").get("Names", "Cifras").get("RefersTo"); }, u'=' + w + QStringLiteral("!$B$1:$B$3")},
            // The charts read the same cells.
            {"chart sheet's values", [&] { return Variant(joined(chartSheetSeries().get("Values"))); }, QStringLiteral("10 20 30")},
            {"chart sheet's categories", [&] { return Variant(joined(chartSheetSeries().get("XValues"))); }, QStringLiteral("Sí No Tal vez")},
            {"embedded chart's values", [&] { return Variant(joined(embeddedSeries().get("Values"))); }, QStringLiteral("10 20 30")},
            {"formula's value", [&] { return cell("C1").get("Value"); }, QStringLiteral("60")},
        };
        for (const auto& c : cases) EXPECT_EQ(vb::toText(c.read()), c.expected) << c.what;
        // The list rule still offers the list's values.
        EXPECT_TRUE(listTakes("Tal vez"));
        EXPECT_FALSE(listTakes("Nunca"));
    }
}

}  // namespace
