// The table captures of an item's opening and EsLaTablaOriginal and
// EstaOrdenada: a table of cases on a document of the test's own, and the
// preparations of items 114 and 123 on their starting document.
#include "WordItemFixture.h"

#include "platform/word/DocumentText.h"
#include "wordprocessor/inspection/TableComparison.h"

namespace word_items_test {
namespace {

using wordprocessor::CapturaTabla;
using wordprocessor::EsLaTablaOriginal;
using wordprocessor::EstaOrdenada;

// Checks CapturaTabla, EsLaTablaOriginal and EstaOrdenada against a running Word driven through
// Variant calls. openTables writes the test's own two-table document and opens it. It captures
// table 1 into word().TablaOriginal, sorts the table and captures it into word().TablaOrdenada,
// then sorts it back. Each parameterised case therefore starts from a table equal to the original
// capture, applies its change, and then runs both checks. The other tests show the stored tables
// are indexed [column][row] from 1 and keep at most ten rows, and they read what the preparations
// of items 114 and 123 leave in them.
const char* const kTables = "p | Dos tablas\n"
                            "table\n"
                            "| Nombre | Edad | Nota\n"
                            "| Beto | 4 | \n"
                            "| Ana | 30 | x\n"
                            "| Carla | 120 | \n"
                            "end\n"
                            "p | Otra\n"
                            "table\n"
                            "| uno\n"
                            "end\n";

// Public: the cases' changes are functions of their own.
class TableInspection : public WordItemTest {
public:
    // A fresh Word with the test's document open, table 1 captured as it is
    // and as sorted by its first column.
    void openTables(const QString& text) {
        items->AbreWord();
        const QString path = documents() + QStringLiteral("\\Tablas.doc");
        machine.writeFile(path, word::buildDocumentFromText(text, 0));
        app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), path);
        // The capture must come before any sort, because it is the reference that
        // EsLaTablaOriginal compares against.
        CapturaTabla(app(), 1, word().TablaOriginal);
        // Word's Table.Sort takes ExcludeHeader first, so true keeps the Nombre row in row 1 while
        // the data rows become Ana, Beto, Carla.
        table(1).call(QStringLiteral("Sort"), true, 1);
        // This second capture is the reference for EstaOrdenada, which is why the SortedAsKept
        // case repeats exactly this sort.
        CapturaTabla(app(), 1, word().TablaOrdenada);
        // Sorting on the second column puts the ages back as 4, 30, 120, the written order, so the
        // table matches TablaOriginal again; the Untouched case's expected true and false depend
        // on this step.
        table(1).call(QStringLiteral("Sort"), true, 2, 1);
    }
    // Looks up the n-th table of doc() on every call, so it sees rows or merges added since the
    // last call.
    Variant table(int n) { return doc().call(QStringLiteral("Tables"), n); }
    // Always addresses table 1, with rows counted from the heading (row 2 is Beto, row 3 Ana).
    Variant cell(int r, int c) { return table(1).call(QStringLiteral("Cell"), r, c); }
};

// One parameter row: change runs after openTables, table is the number both checks inspect, and
// original and sorted are their expected answers.
struct ComparisonCase {
    const char* name;
    std::function<void(TableInspection&)> change;
    int table;
    bool original;
    bool sorted;
};

class Comparisons : public TableInspection, public ::testing::WithParamInterface<ComparisonCase> {};

TEST_P(Comparisons, CompareCellByCell) {
    const ComparisonCase& c = GetParam();
    openTables(QString::fromUtf8(kTables));
    // An empty std::function is skipped, so Untouched and the table-number cases compare the
    // document exactly as openTables left it.
    if (c.change) c.change(*this);
    // Both checks take the table number as a 16-bit integer, hence the casts.
    EXPECT_EQ(EsLaTablaOriginal(app(), word(), std::int16_t(c.table)), c.original);
    EXPECT_EQ(EstaOrdenada(app(), word(), std::int16_t(c.table)), c.sorted);
}

// Traced on table 1: OnlyTheCaseChanged turns Beto into BETO and still expects the original, so
// the comparison ignores letter case, while ACellChanged turns Ana's 30 into 31 and both answers
// become false.
const ComparisonCase kComparisons[] = {
    {"Untouched", {}, 1, true, false},
    {"SortedAsKept", [](TableInspection& t) { t.table(1).call(QStringLiteral("Sort"), true, 1); }, 1, false, true},
    {"ACellChanged", [](TableInspection& t) { t.cell(3, 2).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("31")); }, 1, false,
     false},
    {"OnlyTheCaseChanged", [](TableInspection& t) { t.cell(2, 1).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("BETO")); },
     1, true, false},
    {"ATableBeyondTheDocuments", {}, 3, false, false},
    {"AnotherTable", {}, 2, false, false},
    {"ARowAdded", [](TableInspection& t) { t.table(1).get(QStringLiteral("Rows")).call(QStringLiteral("Add")); }, 1, false, false},
    // A merged row ends the comparison with the answer reached: True when
    // every cell before it was equal (the last row's cell with an empty
    // neighbour), False when the row's first cell already differs.
    {"LastRowMergedWithAnEmptyCell", [](TableInspection& t) { t.cell(4, 2).call(QStringLiteral("Merge"), t.cell(4, 3)); }, 1, true, false},
    {"FirstRowMergedAndTheRestChanged",
     [](TableInspection& t) {
         t.cell(4, 1).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("Otro"));
         // Row 4's change is never reached: once row 1 is merged its first cell no longer equals
         // Nombre, and the comparison stops there with false.
         t.cell(1, 1).call(QStringLiteral("Merge"), t.cell(1, 2));
     },
     1, false, false},
    {"AMergedRowEndsItBeforeAChangedRow",
     [](TableInspection& t) {
         t.cell(4, 1).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("Otro"));
         // Merging Beto's 4 with his empty third cell ends the comparison at row 2 with true,
         // before row 4's Otro is read.
         t.cell(2, 2).call(QStringLiteral("Merge"), t.cell(2, 3));
     },
     1, true, false},
};

// Each case's name becomes its test name, so names must stay unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Comparisons, ::testing::ValuesIn(kComparisons), [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableInspection, TheCaptureKeepsTenRowsAndCellsAndLeavesTheRestAsItWas) {
    QString text = QStringLiteral("table\n");
    // Eleven rows, f1 to f11, each with a second cell x: one row more than the capture holds.
    for (int r = 1; r <= 11; ++r) text += QStringLiteral("| f%1 | x\n").arg(r);
    text += QStringLiteral("end\n");
    items->AbreWord();
    const QString path = documents() + QStringLiteral("\\Once.doc");
    machine.writeFile(path, word::buildDocumentFromText(text, 0));
    app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), path);
    // The table has only two columns, so this entry shows what the capture leaves alone.
    word().TablaOriginal[3][1] = QStringLiteral("de antes");
    // 9 is Visual Basic's subscript-out-of-range error number, raised when row 11 is stored.
    EXPECT_EQ(vb::errorNumberOf([&] { CapturaTabla(app(), 1, word().TablaOriginal); }), 9) << "an eleventh row has no room";
    // Rows 1 to 10 were stored before the error; QChar(13) and QChar(7) are Word's end-of-cell
    // mark, left on the captured text.
    EXPECT_EQ(word().TablaOriginal[1][10], QStringLiteral("f10") + QChar(13) + QChar(7)) << "kept with its end of cell marks";
    EXPECT_EQ(word().TablaOriginal[3][1], QStringLiteral("de antes")) << "a cell the table does not have keeps its entry";
    // The comparison stops at the eleventh row with the answer reached.
    EXPECT_TRUE(EsLaTablaOriginal(app(), word(), 1));
}

// ---- the preparations of items 114 and 123 on their document ---------------------------------

QStringList columnOf(const wordprocessor::CapturedTable& t, int c, int rows) {
    QStringList out;
    // chopped(2) drops the end-of-cell pair so the lists compare with plain names; each entry is
    // read as [column][row].
    for (int r = 1; r <= rows; ++r) out << t[std::size_t(c)][std::size_t(r)].chopped(2);
    return out;
}

TEST_F(TableInspection, Item114KeepsTheFifthTableAsItIsAndSortedByItsDates) {
    open(114);
    // An assertion that fails inside a helper returns only from that helper, so this explicit stop
    // keeps the test from reading tables that were never filled.
    ASSERT_FALSE(HasFatalFailure());
    const QStringList countries = {QStringLiteral("País"),     QStringLiteral("Argentina"), QStringLiteral("Bolivia"),
                                   QStringLiteral("Brasil"),   QStringLiteral("Chile"),     QStringLiteral("Colombia"),
                                   QStringLiteral("Ecuador"),  QStringLiteral("México"),    QStringLiteral("Perú"),
                                   QStringLiteral("Venezuela")};
    EXPECT_EQ(columnOf(word().TablaOriginal, 1, 10), countries);
    // The sorted copy keeps País in row 1 and reorders the rest, with Colombia in row 2; its
    // third-column entry is the date checked below.
    EXPECT_EQ(columnOf(word().TablaOrdenada, 1, 10),
              (QStringList{QStringLiteral("País"), QStringLiteral("Colombia"), QStringLiteral("Venezuela"), QStringLiteral("Argentina"),
                           QStringLiteral("Chile"), QStringLiteral("Perú"), QStringLiteral("México"), QStringLiteral("Ecuador"),
                           QStringLiteral("Brasil"), QStringLiteral("Bolivia")}));
    EXPECT_EQ(word().TablaOrdenada[3][2], QStringLiteral("20/07/1810") + QChar(13) + QChar(7));
    // The table is sorted back: as the document started.
    EXPECT_TRUE(EsLaTablaOriginal(app(), word(), 5));
    EXPECT_FALSE(EstaOrdenada(app(), word(), 5));
}

TEST_F(TableInspection, Item123KeepsTheFourthTableAndLeavesTheSortedCopy) {
    // Preset before open, so the check below can show that item 123's preparation leaves
    // TablaOrdenada alone.
    word().TablaOrdenada[1][1] = QStringLiteral("de un item anterior");
    open(123);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(word().TablaOriginal[1][1], QStringLiteral("PAÍS") + QChar(13) + QChar(7));
    // Column 6, row 9 of table 4, kept with its commas and end-of-cell mark exactly as the cell
    // holds them.
    EXPECT_EQ(word().TablaOriginal[6][9], QStringLiteral("17,098,242") + QChar(13) + QChar(7));
    EXPECT_EQ(word().TablaOrdenada[1][1], QStringLiteral("de un item anterior"));
    EXPECT_TRUE(EsLaTablaOriginal(app(), word(), 4));
}

}  // namespace
}  // namespace word_items_test
