#include "ExcelFixture.h"

using namespace excel_test;
using vb::Variant;

namespace {

class ProtectionTest : public ExcelTest {};

TEST_F(ProtectionTest, LockedCellsOfAProtectedSheetRefuseChanges) {
    Variant app = openBook(QStringLiteral("C:\\p.xls"), QStringLiteral("sheet Hoja1\nA1 = 1\nH4 = 5\nformat H4:H5 locked=false\n"));
    Variant sheet = app.get(QStringLiteral("Worksheets"), 1);
    EXPECT_FALSE(sheet.get(QStringLiteral("ProtectContents")).boolValue());
    EXPECT_EQ(vb::errorNumberOf([&] { sheet.call(QStringLiteral("Unprotect"), QStringLiteral("TOLDAR")); }), 0);  // not protected: nothing to do
    sheet.call(QStringLiteral("Protect"), QStringLiteral("TOLDAR"));
    EXPECT_TRUE(sheet.get(QStringLiteral("ProtectContents")).boolValue());
    EXPECT_FALSE(vb::isTrue(app.call(QStringLiteral("Range"), QStringLiteral("H4:H5")).get(QStringLiteral("Locked"))));
    app.call(QStringLiteral("Range"), QStringLiteral("H5")).put(QStringLiteral("Value"), 7);  // unlocked: allowed
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { app.call(QStringLiteral("Range"), QStringLiteral("A1:H6")).call(QStringLiteral("Clear")); },
             [&] { app.call(QStringLiteral("Range"), QStringLiteral("A1")).put(QStringLiteral("Value"), 2); },
             [&] { app.call(QStringLiteral("Range"), QStringLiteral("B2")).put(QStringLiteral("Formula"), QStringLiteral("=A1")); },
             [&] { app.call(QStringLiteral("Range"), QStringLiteral("H4")).get(QStringLiteral("Font")).put(QStringLiteral("Bold"), true); },
         })
        EXPECT_EQ(vb::errorNumberOf(call), 1004);
    EXPECT_TRUE(vb::equals(app.call(QStringLiteral("Range"), QStringLiteral("A1")).get(QStringLiteral("Value")), 1));
    // The password survives the file, and only it unprotects.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\p.xlsx"), 51);
    EXPECT_FALSE(tm.readFile(QStringLiteral("C:\\p.xlsx")).contains("TOLDAR"));
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\p.xlsx"));
    sheet = app.get(QStringLiteral("Worksheets"), 1);
    EXPECT_TRUE(sheet.get(QStringLiteral("ProtectContents")).boolValue());
    EXPECT_EQ(vb::errorNumberOf([&] { sheet.call(QStringLiteral("Unprotect"), QStringLiteral("toldar")); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { sheet.call(QStringLiteral("Unprotect")); }), 1004);
    sheet.call(QStringLiteral("Unprotect"), QStringLiteral("TOLDAR"));
    app.call(QStringLiteral("Range"), QStringLiteral("A1:H6")).call(QStringLiteral("Clear"));
    EXPECT_TRUE(vb::equals(app.call(QStringLiteral("Range"), QStringLiteral("H5")).get(QStringLiteral("Value")), ""));
}

TEST_F(ProtectionTest, WorkbookTextKeepsOnlyTheDigest) {
    const QByteArray doc = excel::buildWorkbookFromText(QStringLiteral("sheet Hoja1 protect=TOLDAR\n"));
    EXPECT_FALSE(doc.contains("TOLDAR"));
    tm.writeFile(QStringLiteral("C:\\q.xls"), doc);
    Variant app = create();
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\q.xls"));
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Worksheets"), 1).call(QStringLiteral("Unprotect"), QStringLiteral("otra")); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Worksheets"), 1).call(QStringLiteral("Unprotect"), QStringLiteral("TOLDAR")); }), 0);
}

}  // namespace
