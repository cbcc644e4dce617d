/*
 * Tests the text form of worksheet references. parseReference turns cells, areas, whole columns
 * and rows, and sheet-qualified references (quoted names included) into a normalised area plus a
 * sheet name. areaAddress, columnLetters, columnNumber and quotedSheetName write them back.
 */
#include "platform/excel/Address.h"

#include <gtest/gtest.h>

using namespace excel;

TEST(Address, ParsesCellsAreasColumnsRowsAndSheets) {
    struct Case {
        const char* text;
        // An area is first row, first column, last row, last column. Reversed corners are
        // normalised, and whole columns or rows stretch to kMaxRows or kMaxColumns.
        Area area;
        const char* sheet;
    };
    const Case cases[] = {
        {"A1", {1, 1, 1, 1}, ""},
        {"k5", {5, 11, 5, 11}, ""},
        {"$B$5:F14", {5, 2, 14, 6}, ""},
        {"F14:B5", {5, 2, 14, 6}, ""},
        {"K:K", {1, 11, kMaxRows, 11}, ""},
        {"$3:$5", {3, 1, 5, kMaxColumns}, ""},
        {"Hoja1!B9", {9, 2, 9, 2}, "Hoja1"},
        {"'Estadisticas de vehículos'!B5:F14", {5, 2, 14, 6}, "Estadisticas de vehículos"},
        {"XFD1048576", {kMaxRows, kMaxColumns, kMaxRows, kMaxColumns}, ""},
    };
    for (const auto& c : cases) {
        auto ref = parseReference(QString::fromUtf8(c.text));
        ASSERT_TRUE(ref.has_value()) << c.text;
        EXPECT_EQ(ref->area, c.area) << c.text;
        EXPECT_EQ(ref->sheet, QString::fromUtf8(c.sheet)) << c.text;
    }
}

TEST(Address, RefusesWhatIsNotAnAddress) {
    // Each entry fails: row 0, a column past XFD, a row past the limit, digits first, a dangling
    // colon or dollar, a bare column, a sheet with no address, and a plain word.
    for (const char* bad : {"", "A0", "XFE1", "A1048577", "1A", "A1:", "K", "Hoja1!", "A$", "$$A1", "PRECIO"})
        EXPECT_FALSE(parseReference(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Address, WritesAbsoluteAddressesAndColumnLetters) {
    EXPECT_EQ(areaAddress({2, 1, 27, 5}), QStringLiteral("$A$2:$E$27"));
    EXPECT_EQ(areaAddress({1, 11, kMaxRows, 11}), QStringLiteral("$K:$K"));
    EXPECT_EQ(areaAddress({3, 1, 3, kMaxColumns}), QStringLiteral("$3:$3"));
    // With both flags false the dollar signs are dropped, giving the relative address C4.
    EXPECT_EQ(areaAddress({4, 3, 4, 3}, false, false), QStringLiteral("C4"));
    EXPECT_EQ(columnLetters(26), QStringLiteral("Z"));
    // Letters count in base 26 with no zero digit, so 27 comes after Z as AA, and 16384 is XFD
    // both ways.
    EXPECT_EQ(columnLetters(27), QStringLiteral("AA"));
    EXPECT_EQ(columnLetters(16384), QStringLiteral("XFD"));
    EXPECT_EQ(columnNumber(QStringLiteral("xfd")), 16384);
    EXPECT_EQ(quotedSheetName(QStringLiteral("Hoja1")), QStringLiteral("Hoja1"));
    EXPECT_EQ(quotedSheetName(QStringLiteral("Mis datos")), QStringLiteral("'Mis datos'"));
}
