// Theme colours (Workbook.Theme.ThemeColorScheme) and the built-in table
// styles whose fills follow them (Workbook.TableStyles).
#include "ExcelFixture.h"
#include "platform/excel/TableStyles.h"
#include "platform/excel/Themes.h"

#include <QDir>
#include <QFile>
#include <QSet>

using namespace excel_test;
using vb::Variant;

namespace {

// Each name in kSchemeFiles with ".xml" appended gives one colour file in this folder.
const QString kThemeFolder = QStringLiteral("C:\\Program Files\\Microsoft Office\\Document Themes 12\\Theme Colors\\");
const QStringList kSchemeFiles = {
    QStringLiteral("Grayscale"), QStringLiteral("Aspect"),  QStringLiteral("Verve"),   QStringLiteral("Civic"),
    QStringLiteral("Concourse"), QStringLiteral("Equity"),  QStringLiteral("Flow"),    QStringLiteral("Foundry"),
    QStringLiteral("Median"),    QStringLiteral("Metro"),   QStringLiteral("Oriel"),   QStringLiteral("Module"),
    QStringLiteral("Opulent"),   QStringLiteral("Origin"),  QStringLiteral("Paper"),   QStringLiteral("Solstice"),
    QStringLiteral("Technic"),   QStringLiteral("Urban"),   QStringLiteral("Apex"),    QStringLiteral("Trek")};

// The one table uses TableStyleMedium2, whose stripe fills the helpers read.
const char* kTable = R"(
sheet ALUMNOS
A1 = Alumno
B1 = Nota
A2 = Ana
B2 = 7
A3 = Luis
B3 = 8
A4 = Eva
B4 = 9
table ALUMNOS A1:B4 style=TableStyleMedium2
)";

// Medium2's first row stripe is accent 1 lightened by 60 %; Metro's accent 1
// is 7CC242 (red 124, green 194, blue 66): 203, 231, 179 as a BGR long.
constexpr long kMetroStripe1 = 203 + 231 * 256 + 179 * 65536;

// Each helper walks from ActiveWorkbook on every call, so it follows the book again after a
// reopen.
class ThemesTest : public ExcelTest {
protected:
    Variant scheme(const Variant& app) {
        return app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Theme")).get(QStringLiteral("ThemeColorScheme"));
    }
    long themeColour(const Variant& app, int index) {
        // Colors takes an index from 1 to 12, and RGB comes back as a long with red in the low
        // byte.
        return vb::toLong(scheme(app).call(QStringLiteral("Colors"), index).get(QStringLiteral("RGB")));
    }
    Variant element(const Variant& app, const QString& style, int k) {
        // Element k of the named style; Count is 13 and the indexes accepted run from 0 to 12.
        return app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("TableStyles"), style).call(QStringLiteral("TableStyleElements"), k);
    }
    long stripe(const Variant& app, int k) {
        // Reads element k of Medium2; the tests use elements 5 and 6 as its first and second row
        // stripes.
        return vb::toLong(element(app, QStringLiteral("TableStyleMedium2"), k).get(QStringLiteral("Interior")).get(QStringLiteral("Color")));
    }
};

TEST_F(ThemesTest, InstallationLaysDownTwentyDistinctColourFiles) {
    // The set starts with the standard accent 1, so a scheme file that repeated it would also
    // reduce the count.
    QSet<long> accents{excel::ThemeColours::standard().colour(excel::ThemeRole::Accent1)};
    for (const QString& name : kSchemeFiles) {
        // The engine looks them up in upper case: paths match without regard to case.
        const QString path = (kThemeFolder + name + QStringLiteral(".xml")).toUpper();
        ASSERT_TRUE(tm->fileExists(path)) << name.toStdString();
        // Parses the bytes read from the file; no value means the file was not a complete theme.
        const auto theme = excel::readThemeColourFile(tm.readFile(path));
        ASSERT_TRUE(theme.has_value()) << name.toStdString();
        EXPECT_EQ(theme->name, name);
        // With twenty files, the expected size of 21 requires every accent 1 to differ from the
        // others and from the standard one.
        accents.insert(theme->colour(excel::ThemeRole::Accent1));
    }
    // Every scheme tells itself apart from the others by its first accent.
    EXPECT_EQ(accents.size(), kSchemeFiles.size() + 1);
}

TEST_F(ThemesTest, LoadingColoursChangesTheTableStyleFills) {
    Variant app = openBook(QStringLiteral("C:\\t.xlsx"), QString::fromUtf8(kTable));
    // The two stripes differ before any load, so a later change to stripe 6 is not a coincidence.
    const long before1 = stripe(app, 5), before2 = stripe(app, 6);
    EXPECT_NE(before1, before2);
    // A scheme holds twelve colours.
    EXPECT_EQ(vb::toLong(scheme(app).get(QStringLiteral("Count"))), 12);
    scheme(app).call(QStringLiteral("Load"), kThemeFolder + QStringLiteral("Metro.xml"));
    EXPECT_EQ(themeColour(app, 5), 0x42C27C);  // accent 1: 7CC242 with red in the low byte
    EXPECT_EQ(themeColour(app, 2), 16777215);  // light 1: white
    // Worked through the tint: 124 + (255 − 124) × 0.6 = 202.6 → 203, 194 + 61 × 0.6 = 230.6 →
    // 231, and 66 + 189 × 0.6 = 179.4 → 179.
    EXPECT_EQ(stripe(app, 5), kMetroStripe1);
    // The second stripe follows the new theme as well.
    EXPECT_NE(stripe(app, 6), before2);
    // Loading colours marks the workbook as changed.
    EXPECT_FALSE(vb::isTrue(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))));
    // A colour set through the object model moves the fills as well.
    scheme(app).call(QStringLiteral("Colors"), 5).put(QStringLiteral("RGB"), 0);
    // Accent 1 set to black gives a stripe of black tinted by 0.6.
    EXPECT_EQ(stripe(app, 5), excel::tintedColour(0, 0.6));
    // Index 13 is past the twelve colours and fails with 9.
    EXPECT_EQ(vb::errorNumberOf([&] { scheme(app).call(QStringLiteral("Colors"), 13); }), 9);
    // A negative RGB is refused with 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { scheme(app).call(QStringLiteral("Colors"), 1).put(QStringLiteral("RGB"), -5); }), 1004);
}

TEST_F(ThemesTest, FailedLoadsKeepTheColoursTheWorkbookHad) {
    Variant app = openBook(QStringLiteral("C:\\t.xlsx"), QString::fromUtf8(kTable));
    const long before = stripe(app, 5);
    // The file has a proper root and a name but only one colour, so it is incomplete.
    tm.writeFile(QStringLiteral("C:\\bad.xml"), "<themeColors name=\"Roto\"><color role=\"accent1\" rgb=\"FF0000\"/></themeColors>");
    for (const QString& path : {kThemeFolder + QStringLiteral("Nada.xml"), QStringLiteral("C:\\bad.xml"), QString()})
        EXPECT_EQ(vb::errorNumberOf([&] { scheme(app).call(QStringLiteral("Load"), path); }), 1004) << path.toStdString();
    // After three failed loads the fill is unchanged, and the book is still unsaved-change free.
    EXPECT_EQ(stripe(app, 5), before);
    EXPECT_TRUE(vb::isTrue(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))));
}

TEST(ThemeColourFile, OnlyCompleteFilesAreThemes) {
    // Starts a complete file, to which one colour per role is added.
    QByteArray whole = "<themeColors name=\"Prueba\">";
    // Role i gets rgb "0000" followed by i as two hex digits; i = 10 is accent6 with "00000a", the
    // entry the bad cases below alter.
    for (int i = 1; i <= excel::kThemeColourCount; ++i)
        whole += QStringLiteral("<color role=\"%1\" rgb=\"0000%2\"/>").arg(excel::themeRoleName(i)).arg(i, 2, 16, QLatin1Char('0')).toUtf8();
    whole += "</themeColors>";
    const auto t = excel::readThemeColourFile(whole);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->name, QStringLiteral("Prueba"));
    // rgb 000001 puts blue 01 in the high byte: 0x010000.
    EXPECT_EQ(t->colour(excel::ThemeRole::Dark1), 0x010000);  // blue 01 in the high byte
    // Role 12 gives "00000c", read as 0x0C0000.
    EXPECT_EQ(t->colour(excel::ThemeRole::FollowedHyperlink), 0x0C0000);
    // Each bad case changes exactly one thing in the complete file.
    const struct {
        const char* why;
        QByteArray bytes;
    } bad[] = {
        {"a colour missing", QByteArray(whole).replace("<color role=\"accent6\" rgb=\"00000a\"/>", "")},
        {"a colour twice", QByteArray(whole).replace("role=\"accent6\"", "role=\"accent5\"")},
        {"an unknown role", QByteArray(whole).replace("role=\"accent6\"", "role=\"accent7\"")},
        {"not six digits", QByteArray(whole).replace("rgb=\"00000a\"", "rgb=\"0000a\"")},
        {"not hexadecimal", QByteArray(whole).replace("rgb=\"00000a\"", "rgb=\"-0000a\"")},
        {"no name", QByteArray(whole).replace("name=\"Prueba\"", "")},
        {"another root", QByteArray(whole).replace("themeColors", "colores")},
        {"not closed", whole.left(whole.size() - 5)},
        {"empty", QByteArray()},
    };
    // Every altered file is rejected, and b.why names the case that failed.
    for (const auto& b : bad) EXPECT_FALSE(excel::readThemeColourFile(b.bytes).has_value()) << b.why;
}

TEST_F(ThemesTest, SaveAndOpenKeepTheColours) {
    Variant app = openBook(QStringLiteral("C:\\t.xls"), QString::fromUtf8(kTable));
    scheme(app).call(QStringLiteral("Load"), kThemeFolder + QStringLiteral("Metro.xml"));
    // Colour 11 is set, not accent 1, so the Metro stripe checked after reopening is unaffected.
    scheme(app).call(QStringLiteral("Colors"), 11).put(QStringLiteral("RGB"), 255);
    std::vector<long> before;
    for (int i = 1; i <= 12; ++i) before.push_back(themeColour(app, i));
    Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    book.call(QStringLiteral("SaveAs"), QStringLiteral("C:\\t.xlsx"), 51);
    book.call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\t.xlsx"));
    // All twelve colours survive saving as .xlsx and reopening.
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(themeColour(app, i), before[std::size_t(i - 1)]) << i;
    EXPECT_EQ(stripe(app, 5), kMetroStripe1);
    // A workbook with the standard colours writes no theme at all.
    writeBook(QStringLiteral("C:\\plain.xlsx"), QString::fromUtf8(kTable));
    // The saved bytes are searched for the quoted word theme; a book with only standard colours
    // must not contain it.
    EXPECT_FALSE(tm.readFile(QStringLiteral("C:\\plain.xlsx")).contains("\"theme\""));
}

TEST_F(ThemesTest, WorkbookTextGivesTheColours) {
    // The text starts with a theme line naming two roles before the sheet text.
    Variant app = openBook(QStringLiteral("C:\\t.xls"), QStringLiteral("theme Propio accent1=7CC242 dark1=000001\n") + QString::fromUtf8(kTable));
    EXPECT_EQ(themeColour(app, 5), 0x42C27C);
    EXPECT_EQ(themeColour(app, 1), 0x010000);
    // A role the line does not name keeps its standard colour.
    EXPECT_EQ(themeColour(app, 2), excel::ThemeColours::standard().colour(excel::ThemeRole::Light1));
    EXPECT_EQ(stripe(app, 5), kMetroStripe1);
    // An unknown role (accent9) or a colour of fewer than six digits makes building the workbook
    // throw.
    EXPECT_THROW(excel::buildWorkbookFromText(QStringLiteral("theme Propio accent9=7CC242\nsheet Hoja1\n")), std::exception);
    EXPECT_THROW(excel::buildWorkbookFromText(QStringLiteral("theme Propio accent1=7CC2\nsheet Hoja1\n")), std::exception);
}

TEST_F(ThemesTest, BuiltInTableStylesAndTheirElements) {
    Variant app = openBook(QStringLiteral("C:\\t.xlsx"), QString::fromUtf8(kTable));
    Variant styles = app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("TableStyles"));
    // The workbook offers 60 built-in table styles.
    EXPECT_EQ(vb::toLong(styles.get(QStringLiteral("Count"))), 60);
    // Style names are matched without regard to case.
    EXPECT_EQ(styles.get(QStringLiteral("Item"), QStringLiteral("tablestylemedium2")).get(QStringLiteral("Name")).string(),
              QStringLiteral("TableStyleMedium2"));
    EXPECT_EQ(styles.get(QStringLiteral("Item"), 1).get(QStringLiteral("Name")).string(), QStringLiteral("TableStyleLight1"));
    EXPECT_EQ(styles.get(QStringLiteral("Item"), 60).get(QStringLiteral("Name")).string(), QStringLiteral("TableStyleDark11"));
    // A number past the range, a zero-padded number, number zero, a name without a number and an
    // unknown name all fail with 9.
    for (const char* missing : {"TableStyleMedium29", "TableStyleMedium02", "TableStyleDark0", "Estilo", "TableStyleLight"})
        EXPECT_EQ(vb::errorNumberOf([&] { styles.get(QStringLiteral("Item"), QString::fromLatin1(missing)); }), 9) << missing;
    // The style a table names is found by that name.
    const QString name = app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), 1).get(QStringLiteral("TableStyle")).string();
    // The name is read from the table, so the lookup uses exactly what the table stores.
    EXPECT_TRUE(vb::isTrue(element(app, name, 5).get(QStringLiteral("HasFormat"))));
    // Light styles have no second stripe: no format, and no fill to read.
    Variant none = element(app, QStringLiteral("TableStyleLight9"), 6);
    EXPECT_FALSE(vb::isTrue(none.get(QStringLiteral("HasFormat"))));
    // Even with no format, the element reports a white colour and pattern -4142.
    EXPECT_EQ(vb::toLong(none.get(QStringLiteral("Interior")).get(QStringLiteral("Color"))), 16777215);
    EXPECT_EQ(vb::toLong(none.get(QStringLiteral("Interior")).get(QStringLiteral("Pattern"))), -4142);
    // Element 0 of Medium2 has no format of its own.
    EXPECT_FALSE(vb::isTrue(element(app, QStringLiteral("TableStyleMedium2"), 0).get(QStringLiteral("HasFormat"))));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("TableStyles"), QStringLiteral("TableStyleMedium2"))
                             .call(QStringLiteral("TableStyleElements")).get(QStringLiteral("Count"))), 13);
    EXPECT_EQ(vb::errorNumberOf([&] { element(app, QStringLiteral("TableStyleMedium2"), 13); }), 9);
    EXPECT_EQ(vb::errorNumberOf([&] { element(app, QStringLiteral("TableStyleMedium2"), -1); }), 9);
    // Built-in styles cannot be changed.
    EXPECT_EQ(vb::errorNumberOf([&] { element(app, QStringLiteral("TableStyleMedium2"), 5).get(QStringLiteral("Interior")).put(QStringLiteral("Color"), 255); }), 1004);
    // Clearing a built-in element is refused as well.
    EXPECT_EQ(vb::errorNumberOf([&] { element(app, QStringLiteral("TableStyleMedium2"), 5).call(QStringLiteral("Clear")); }), 1004);
    // New styles cannot be added.
    EXPECT_EQ(vb::errorNumberOf([&] { styles.call(QStringLiteral("Add"), QStringLiteral("Mio")); }), 1004);
    // The refused writes left the stripe at the standard accent 1 tinted by 0.6.
    EXPECT_EQ(stripe(app, 5), excel::tintedColour(excel::ThemeColours::standard().colour(excel::ThemeRole::Accent1), 0.6));
}

TEST(TableStyleFills, EveryStyleHasAStripeThatFollowsTheTheme) {
    // A second theme is built by darkening every standard colour by half.
    excel::ThemeColours other = excel::ThemeColours::standard();
    for (long& c : other.colours) c = excel::tintedColour(c, -0.5);
    const QStringList names = excel::builtInTableStyles();
    EXPECT_EQ(names.size(), 60);
    for (const QString& s : names) {
        // For each style, element 5 is filled under both themes; no value would mean the style or
        // element has no fill.
        const auto a = excel::tableStyleElementFill(s, 5, excel::ThemeColours::standard());
        const auto b = excel::tableStyleElementFill(s, 5, other);
        ASSERT_TRUE(a && b) << s.toStdString();
        // Different themes must give different fills for element 5 of every built-in style.
        EXPECT_NE(*a, *b) << s.toStdString();
    }
    // An unknown style name gives no fill.
    EXPECT_FALSE(excel::tableStyleElementFill(QStringLiteral("Otro"), 5, other).has_value());
}

TEST(TintedColour, LightensTowardsWhiteAndDarkensTowardsBlack) {
    // Each channel goes 0 + 255 × 0.5 = 127.5, rounded to 0x80.
    EXPECT_EQ(excel::tintedColour(0x000000, 0.5), 0x808080);
    // Each channel goes 255 − 255 × 0.5 = 127.5, again 0x80.
    EXPECT_EQ(excel::tintedColour(0xFFFFFF, -0.5), 0x808080);
    // A tint of 0 leaves the colour unchanged.
    EXPECT_EQ(excel::tintedColour(0x123456, 0), 0x123456);
    // A full tint of 1 reaches white whatever the start.
    EXPECT_EQ(excel::tintedColour(0x0000FF, 1), 0xFFFFFF);
    // A tint of −1 reaches black.
    EXPECT_EQ(excel::tintedColour(0x0000FF, -1), 0);
}

}  // namespace
