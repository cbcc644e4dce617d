/*
 * Checks cell comments of a workbook described as text: counting them, reading their text and
 * author, refusing a second comment on one cell, deleting one, their order in the sheet's
 * collection, and keeping them through a save and reopen.
 */
#include "ExcelFixture.h"

using namespace excel_test;
using vb::Variant;

namespace {

class CommentsTest : public ExcelTest {};

TEST_F(CommentsTest, CommentsAreReadAddedDeletedAndKept) {
    Variant app = openBook(QStringLiteral("C:\\c.xls"), QStringLiteral(R"(
sheet Hoja1
comment H4 "Zozavurizeravez" "Zozavurizeravez:\nRevisar el total"
comment B5 "Zozavurizeravez" "Zozavurizeravez:\nFalta el dato"
)"));
    Variant sheet = app.get(QStringLiteral("Worksheets"), 1);
    EXPECT_EQ(vb::toLong(sheet.get(QStringLiteral("Comments")).get(QStringLiteral("Count"))), 2);
    // Property names are matched without regard to case, so "comment" reads the same property as
    // "Comment".
    Variant h4 = app.call(QStringLiteral("Range"), QStringLiteral("H4")).get(QStringLiteral("comment"));
    EXPECT_EQ(h4.call(QStringLiteral("Text")).string(), QStringLiteral("Zozavurizeravez:\nRevisar el total"));
    EXPECT_EQ(h4.get(QStringLiteral("Author")).string(), QStringLiteral("Zozavurizeravez"));
    // A cell without a comment gives Nothing rather than an error.
    EXPECT_TRUE(app.call(QStringLiteral("Range"), QStringLiteral("B6")).get(QStringLiteral("Comment")).isNothing());
    app.call(QStringLiteral("Range"), QStringLiteral("B6")).call(QStringLiteral("AddComment"), QStringLiteral("Nuevo"));
    // A cell that already has a comment refuses another with 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { app.call(QStringLiteral("Range"), QStringLiteral("B6")).call(QStringLiteral("AddComment"), QStringLiteral("otra")); }), 1004);
    app.call(QStringLiteral("Range"), QStringLiteral("B5")).get(QStringLiteral("Comment")).call(QStringLiteral("Delete"));
    // One comment deleted and one added leaves the count at 2.
    EXPECT_EQ(vb::toLong(sheet.get(QStringLiteral("Comments")).get(QStringLiteral("Count"))), 2);
    // The first comment in reading order is H4 (row 4), then B6.
    EXPECT_EQ(sheet.get(QStringLiteral("Comments")).get(QString(), 2).call(QStringLiteral("Text")).string(), QStringLiteral("Nuevo"));
    // A new comment's author is the application's user name, not the author of the comments
    // already in the file.
    EXPECT_EQ(sheet.get(QStringLiteral("Comments")).get(QString(), 2).get(QStringLiteral("Author")).string(), QStringLiteral("candidato"));
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\c.xlsx"), 51);
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\c.xlsx"));
    // The deletion of B5 and the new comment on B6 both survive the save and reopen.
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Worksheets"), 1).get(QStringLiteral("Comments")).get(QStringLiteral("Count"))), 2);
    EXPECT_TRUE(app.call(QStringLiteral("Range"), QStringLiteral("B5")).get(QStringLiteral("Comment")).isNothing());
    EXPECT_EQ(app.call(QStringLiteral("Range"), QStringLiteral("B6")).get(QStringLiteral("Comment")).call(QStringLiteral("Text")).string(), QStringLiteral("Nuevo"));
}

}  // namespace
