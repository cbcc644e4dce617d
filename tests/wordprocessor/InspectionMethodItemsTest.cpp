// Items graded through the inspection methods: 114 (the fifth table sorted
// by its dates) and 123 (a formula field in a row added to the fourth
// table), on their starting document as AbreEscenario opens and prepares it.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

// A wrong sub-item as the frame stores its text: without apostrophes and
// without the blanks around it.
StoredRow fails(QString text) { return wrong(text.remove(u'\'').trimmed()); }

Variant table(WordItemTest& t, int n) { return t.doc().call(QStringLiteral("Tables"), n); }
void sortFifth(WordItemTest& t, int column, int type, int order) {
    table(t, 5).call(QStringLiteral("Sort"), arg(QStringLiteral("ExcludeHeader"), true), arg(QStringLiteral("FieldNumber"), column),
                     arg(QStringLiteral("SortFieldType"), type), arg(QStringLiteral("SortOrder"), order));
}
void deleteTables(WordItemTest& t, int count) {
    for (int i = 0; i < count; ++i) table(t, 1).call(QStringLiteral("Delete"));
}
void addTables(WordItemTest& t, int count) {
    for (int i = 0; i < count; ++i)
        t.doc().get(QStringLiteral("Tables")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")), 2, 2);
}
// A row added to the fourth table and a field put at the start of its first cell.
void fieldInNewRow(WordItemTest& t, int type, const QString& text) {
    table(t, 4).get(QStringLiteral("Rows")).call(QStringLiteral("Add"));
    const Variant where = table(t, 4).call(QStringLiteral("Cell"), 10, 1).get(QStringLiteral("Range"));
    where.call(QStringLiteral("Collapse"), 1);
    t.doc().get(QStringLiteral("Fields")).call(QStringLiteral("Add"), where, type, text);
}

const QString kModified = QStringLiteral("Modificó el contenido de la tabla.");

const ItemCase kCases[] = {
    // ---- Item 114: the fifth table sorted by the dates of its third column ---------------------
    {"Item114_SortedByDate", 114, rightAnswer(114), 1, {right()}},
    {"Item114_SelectionSortedByColumna3", 114,
     [](WordItemTest& t) {
         table(t, 5).call(QStringLiteral("Select"));
         t.app().get(QStringLiteral("Selection")).call(QStringLiteral("Sort"), arg(QStringLiteral("ExcludeHeader"), true),
                                                      arg(QStringLiteral("FieldNumber"), QStringLiteral("Columna 3")), arg(QStringLiteral("SortFieldType"), 2),
                                                      arg(QStringLiteral("SortOrder"), 0));
     },
     1, {right()}},
    {"Item114_Untouched", 114, {}, 0, {kUntouchedRow}},
    {"Item114_Descending", 114, [](WordItemTest& t) { sortFifth(t, 3, 2, 1); }, 0, {fails(QStringLiteral("No ordenó la tabla de acuerdo a lo solicitado."))}},
    {"Item114_ByTheCapital", 114, [](WordItemTest& t) { sortFifth(t, 2, 0, 0); }, 0, {fails(QStringLiteral("No ordenó la tabla de acuerdo a lo solicitado."))}},
    {"Item114_DatesAsText", 114, [](WordItemTest& t) { sortFifth(t, 3, 0, 0); }, 0, {fails(QStringLiteral("No ordenó la tabla de acuerdo a lo solicitado."))}},
    {"Item114_NoTables", 114, [](WordItemTest& t) { deleteTables(t, 8); }, 0, {fails(QStringLiteral("No hay ninguna tabla en el documento. "))}},
    {"Item114_TwoTablesAdded", 114, [](WordItemTest& t) { addTables(t, 2); }, 0, {fails(QStringLiteral("Agregó2 tabla(s) en el documento. "))}},
    {"Item114_OneTableDeleted", 114, [](WordItemTest& t) { deleteTables(t, 1); }, 0, {fails(QStringLiteral("Eliminó (1) tabla(s) del documento. "))}},

    // ---- Item 123: a formula field giving 8 in a new last row ---------------------------------------
    {"Item123_CountAbove", 123, rightAnswer(123), 1, {right()}},
    {"Item123_MaxAboveWrittenWhole", 123, [](WordItemTest& t) { fieldInNewRow(t, -1, QStringLiteral("=MAX(ABOVE)")); }, 1, {right()}},
    {"Item123_Untouched", 123, {}, 0, {kUntouchedRow}},
    {"Item123_SumAbove", 123, [](WordItemTest& t) { fieldInNewRow(t, 34, QStringLiteral("SUM(ABOVE)")); }, 0,
     {fails(QStringLiteral("El resutado (36) no es correcto. "))}},
    {"Item123_Seven", 123, [](WordItemTest& t) { fieldInNewRow(t, 34, QStringLiteral("7")); }, 0, {fails(QStringLiteral("El resutado (7) no es correcto. "))}},
    {"Item123_EightWithTwoDecimals", 123, [](WordItemTest& t) { fieldInNewRow(t, 34, QStringLiteral("8 \\# \"0.00\"")); }, 0,
     {fails(QStringLiteral("El resutado (8.00) no es correcto. "))}},
    {"Item123_APageField", 123, [](WordItemTest& t) { fieldInNewRow(t, 33, QString()); }, 0,
     {fails(QStringLiteral("El campo que insertó no corresponde a una 'Formula'. "))}},
    {"Item123_ACellChanged", 123,
     [](WordItemTest& t) { table(t, 4).call(QStringLiteral("Cell"), 3, 2).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("Chile")); }, 0,
     {fails(kModified)}},
    {"Item123_TwoRowsAdded", 123,
     [](WordItemTest& t) {
         fieldInNewRow(t, 34, QStringLiteral("COUNT(ABOVE)"));
         table(t, 4).get(QStringLiteral("Rows")).call(QStringLiteral("Add"));
     },
     0, {fails(kModified)}},
    // Eight typed as text, without a field: reading the cell's first field
    // fails, and the frame's error path stores no row.
    {"Item123_EightAsPlainText", 123,
     [](WordItemTest& t) {
         table(t, 4).get(QStringLiteral("Rows")).call(QStringLiteral("Add"));
         table(t, 4).call(QStringLiteral("Cell"), 10, 1).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("8"));
     },
     0, {}},
    {"Item123_OneTableDeleted", 123, [](WordItemTest& t) { deleteTables(t, 1); }, 0, {fails(QStringLiteral("Eliminó (1) tabla(s) del documento. "))}},
};

class InspectionMethodItems : public ItemCaseTest {};

TEST_P(InspectionMethodItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, InspectionMethodItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
