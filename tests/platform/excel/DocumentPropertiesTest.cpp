/*
 * Checks a workbook's document properties through the automation object model. It covers reading
 * the custom properties by position and by name, adding them and the checks on Add, deleting them,
 * reading and setting the built-in ones, removing document information, and keeping them through a
 * save and reopen. Each test gets a new fixture object, and with it a new application with kBook
 * opened through the app member's initializer. The helpers ask for the active workbook on every
 * call, so they follow whichever workbook is active after a close and reopen. vb::errorNumberOf
 * gives the error number the call it runs raises, or 0 when it raises none.
 */
#include "ExcelFixture.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

// The text form the fixture opens. It has three built-in properties and six custom ones in a fixed
// order, whose kinds (text, yesno, number, float, date) decide the types read back. Its one sheet
// has A1, which the name TOTAL points at, and a comment on B2 that only the widest removal clears.
const char* kBook = R"(
property builtin Author "Zozavurizeravez"
property builtin Company "Verandel"
property builtin Title "Nómina de agosto"
property custom Departamento text="Recursos Humanos"
property custom Revisado yesno=true
property custom Empleados number=27
property custom Presupuesto float=1250.5
property custom Cierre date=31/08/2014
property custom Oficina text=Norte
sheet Hoja1
A1 = Nómina
comment B2 "Zozavurizeravez" "Zozavurizeravez:\nRevisar"
name TOTAL =Hoja1!$A$1
)";

class DocumentPropertiesTest : public ExcelTest {
protected:
    // A default member initializer, so every test opens C:\dp.xls anew from kBook.
    Variant app = openBook(QStringLiteral("C:\\dp.xls"), QString::fromUtf8(kBook));
    Variant book() { return app.get(QStringLiteral("ActiveWorkbook")); }
    Variant custom() { return book().get(QStringLiteral("CustomDocumentProperties")); }
    Variant builtin() { return book().get(QStringLiteral("BuiltinDocumentProperties")); }
    // Read again from the current active workbook each time, so it reflects adds, deletes and
    // reopens.
    int customCount() { return vb::toLong(custom().get(QStringLiteral("Count"))); }
};

TEST_F(DocumentPropertiesTest, CustomPropertiesReadWithTheirTypesInTheirOrder) {
    EXPECT_EQ(customCount(), 6);
    // Each row pairs a property with its Type number, the VB type name of its Value and the Value
    // as text. For example, yesno=true reads as Type 2, Boolean, "True", and number=27 as Type 1,
    // Long, "27".
    const struct {
        const char* name;
        int type;
        const char* typeName;
        const char* text;
    } cases[] = {
        {"Departamento", 4, "String", "Recursos Humanos"}, {"Revisado", 2, "Boolean", "True"}, {"Empleados", 1, "Long", "27"},
        {"Presupuesto", 5, "Double", "1250.5"},           {"Cierre", 3, "Date", "31/08/2014"},     {"Oficina", 4, "String", "Norte"},
    };
    // i is pre-incremented inside the call, so Item is asked for 1 to 6, the order the properties
    // have in kBook.
    int i = 0;
    for (const auto& c : cases) {
        Variant byIndex = custom().get(QStringLiteral("Item"), ++i);
        EXPECT_EQ(byIndex.get(QStringLiteral("Name")).string(), QString::fromUtf8(c.name));
        // The empty member name looks the property up by its name, here passed upper-cased.
        Variant byName = custom().get(QString(), QString::fromUtf8(c.name).toUpper());  // names are found without regard to case
        EXPECT_EQ(vb::toLong(byName.get(QStringLiteral("Type"))), c.type) << c.name;
        EXPECT_EQ(byName.get(QStringLiteral("Value")).typeName(), QString::fromLatin1(c.typeName)) << c.name;
        EXPECT_EQ(vb::toText(byName.get(QStringLiteral("Value"))), QString::fromUtf8(c.text)) << c.name;
    }
    // Item 7 is one past the six properties and Ciudad names none; both raise 9.
    EXPECT_EQ(vb::errorNumberOf([&] { custom().get(QStringLiteral("Item"), 7); }), 9);
    EXPECT_EQ(vb::errorNumberOf([&] { custom().get(QStringLiteral("Item"), QStringLiteral("Ciudad")); }), 9);
}

TEST_F(DocumentPropertiesTest, AddingChecksNameArgumentsAndValue) {
    // Named arguments may come in any order. Type 4 keeps the value a String.
    Variant added = custom().call(QStringLiteral("Add"), arg(QStringLiteral("Name"), QStringLiteral("Ciudad")), arg(QStringLiteral("LinkToContent"), false),
                                  arg(QStringLiteral("Type"), 4), arg(QStringLiteral("Value"), QStringLiteral("Monterrey")));
    EXPECT_EQ(added.get(QStringLiteral("Value")).string(), QStringLiteral("Monterrey"));
    EXPECT_EQ(customCount(), 7);
    // A property linked to the content reads the cell that the name refers to.
    Variant linked = custom().call(QStringLiteral("Add"), QStringLiteral("Titulo"), true, Variant(), Variant(), QStringLiteral("TOTAL"));
    // Passed by position, the arguments are Name, LinkToContent, Type, Value and LinkSource. Type
    // and Value stay empty because the value comes from the source name.
    EXPECT_TRUE(linked.get(QStringLiteral("LinkToContent")).boolValue());
    // TOTAL refers to Hoja1!$A$1, which holds "Nómina", so the linked property reads that cell's
    // text.
    EXPECT_EQ(linked.get(QStringLiteral("Value")).string(), QStringLiteral("Nómina"));
    // The value of a linked property comes from its source, so writing it raises 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { linked.put(QStringLiteral("Value"), QStringLiteral("x")); }), 1004);
    // Every case must fail and leave the count at 8 (six from kBook plus Ciudad and Titulo).
    // "oficina" clashes with Oficina despite the case, a single space counts as an empty name,
    // Type 9 is none of the five types read earlier, text given for a Long raises 13, and NADA
    // names nothing in the workbook.
    const struct {
        const char* what;
        std::function<void()> call;
        int error;
    } cases[] = {
        {"name taken", [&] { custom().call(QStringLiteral("Add"), QStringLiteral("oficina"), false, 4, QStringLiteral("Sur")); }, 1004},
        {"empty name", [&] { custom().call(QStringLiteral("Add"), QStringLiteral(" "), false, 4, QStringLiteral("Sur")); }, 1004},
        {"no type", [&] { custom().call(QStringLiteral("Add"), QStringLiteral("Sin tipo"), false); }, 1004},
        {"bad type", [&] { custom().call(QStringLiteral("Add"), QStringLiteral("Tipo"), false, 9, 1); }, 1004},
        {"not a number", [&] { custom().call(QStringLiteral("Add"), QStringLiteral("Cantidad"), false, 1, QStringLiteral("muchos")); }, 13},
        {"no link source", [&] { custom().call(QStringLiteral("Add"), QStringLiteral("Enlace"), true, 4, Variant(), QStringLiteral("NADA")); }, 1004},
        {"arguments missing", [&] { custom().call(QStringLiteral("Add"), QStringLiteral("Solo")); }, 450},
        {"built-in", [&] { builtin().call(QStringLiteral("Add"), QStringLiteral("Otra"), false, 4, QStringLiteral("x")); }, 1004},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::errorNumberOf(c.call), c.error) << c.what;
    EXPECT_EQ(customCount(), 8);
}

TEST_F(DocumentPropertiesTest, DeletingOneByOneEmptiesTheCollection) {
    // Item 3 is Empleados in kBook order. The reference is kept so it can be read after the
    // deletion.
    Variant third = custom().get(QStringLiteral("Item"), 3);
    third.call(QStringLiteral("Delete"));
    EXPECT_EQ(customCount(), 5);
    EXPECT_EQ(vb::errorNumberOf([&] { third.get(QStringLiteral("Value")); }), 424);  // the object is gone with it
    while (customCount() > 0) custom().get(QStringLiteral("Item"), 1).call(QStringLiteral("Delete"));
    // The loop deletes Item 1 each time because the remaining properties move up one place after
    // each deletion.
    EXPECT_EQ(customCount(), 0);
    // Deleting properties marks the workbook as changed.
    EXPECT_FALSE(book().get(QStringLiteral("Saved")).boolValue());
    // Built-in properties cannot be deleted, unlike custom ones.
    EXPECT_EQ(vb::errorNumberOf([&] { builtin().get(QStringLiteral("Item"), QStringLiteral("Author")).call(QStringLiteral("Delete")); }), 1004);
}

TEST_F(DocumentPropertiesTest, BuiltInPropertiesAreTextsFoundByName) {
    // Built-in names are matched without regard to case. Subject, which kBook does not set, reads
    // as an empty text rather than raising.
    EXPECT_EQ(builtin().get(QString(), QStringLiteral("author")).get(QStringLiteral("Value")).string(), QStringLiteral("Zozavurizeravez"));
    EXPECT_EQ(builtin().get(QString(), QStringLiteral("Subject")).get(QStringLiteral("Value")).string(), QString());
    // A built-in property is a text: Title's Type is 4, the same number a custom text property
    // has.
    EXPECT_EQ(vb::toLong(builtin().get(QString(), QStringLiteral("Title")).get(QStringLiteral("Type"))), 4);
    builtin().get(QString(), QStringLiteral("Subject")).put(QStringLiteral("Value"), QStringLiteral("Sueldos"));
    EXPECT_EQ(builtin().get(QString(), QStringLiteral("Subject")).get(QStringLiteral("Value")).string(), QStringLiteral("Sueldos"));
    // Item 1 is Title although kBook lists Author first, so the built-in collection keeps its own
    // order, not the file's.
    EXPECT_EQ(builtin().get(QStringLiteral("Item"), 1).get(QStringLiteral("Name")).string(), QStringLiteral("Title"));
    EXPECT_EQ(vb::errorNumberOf([&] { builtin().get(QString(), QStringLiteral("Color favorito")); }), 9);
    // Built-in names are fixed: renaming one raises 1004, and an unknown built-in name raises 9
    // just as an unknown custom one does.
    EXPECT_EQ(vb::errorNumberOf([&] { builtin().get(QString(), QStringLiteral("Title")).put(QStringLiteral("Name"), QStringLiteral("Titulo")); }), 1004);
}

TEST_F(DocumentPropertiesTest, RemovingDocumentInformationTakesWhatTheKindSays) {
    // Comments on the first worksheet; kBook puts one on B2.
    auto comments = [&] { return vb::toLong(app.get(QStringLiteral("Worksheets"), 1).get(QStringLiteral("Comments")).get(QStringLiteral("Count"))); };
    auto value = [&](const char* name) { return builtin().get(QString(), QString::fromLatin1(name)).get(QStringLiteral("Value")).string(); };
    book().call(QStringLiteral("RemoveDocumentInformation"), 4);  // personal information: the names of people and the company
    EXPECT_EQ(value("Author"), QString());
    EXPECT_EQ(value("Company"), QString());
    EXPECT_EQ(value("Title"), QStringLiteral("Nómina de agosto"));
    // Kind 4 leaves the custom properties alone: all six remain.
    EXPECT_EQ(customCount(), 6);
    book().call(QStringLiteral("RemoveDocumentInformation"), 8);  // document properties
    EXPECT_EQ(value("Title"), QString());
    EXPECT_EQ(customCount(), 0);
    // Kind 8 cleared Title and every custom property but kept the comment on B2.
    EXPECT_EQ(comments(), 1);
    book().call(QStringLiteral("RemoveDocumentInformation"), arg(QStringLiteral("RemoveDocInfoType"), 99));  // everything, comments too
    EXPECT_EQ(comments(), 0);
    // Even with everything already removed, kind 2 raises 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { book().call(QStringLiteral("RemoveDocumentInformation"), 2); }), 1004);
}

TEST_F(DocumentPropertiesTest, PropertiesSurviveTheFile) {
    // One deletion and one change made after opening must both reach the saved file.
    custom().get(QString(), QStringLiteral("Oficina")).call(QStringLiteral("Delete"));
    custom().get(QString(), QStringLiteral("Empleados")).put(QStringLiteral("Value"), 30);
    // After the close, custom(), builtin() and book() reach the reopened workbook, because each
    // asks for ActiveWorkbook anew.
    book().call(QStringLiteral("SaveAs"), QStringLiteral("C:\\dp.xlsx"), 51);
    book().call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\dp.xlsx"));
    // Five remain: the six from kBook less Oficina. Cierre and Revisado keep their Date and
    // Boolean types through the file.
    EXPECT_EQ(customCount(), 5);
    EXPECT_TRUE(vb::equals(custom().get(QString(), QStringLiteral("Empleados")).get(QStringLiteral("Value")), 30));
    EXPECT_EQ(custom().get(QString(), QStringLiteral("Cierre")).get(QStringLiteral("Value")).typeName(), QStringLiteral("Date"));
    EXPECT_TRUE(custom().get(QString(), QStringLiteral("Revisado")).get(QStringLiteral("Value")).boolValue());
    EXPECT_EQ(builtin().get(QString(), QStringLiteral("Company")).get(QStringLiteral("Value")).string(), QStringLiteral("Verandel"));
}

// A custom Long property's number in the file is a whole number a Long
// holds, and a Date property's one a Date holds (1/1/100 to 31/12/9999).
// Any other number makes the property damaged: the open is refused as for
// any damaged property, and opens nothing. Every number they hold opens with
// its value. (JSON has no way to write NaN or an infinity.)
TEST_F(DocumentPropertiesTest, ANumberItsTypeCannotHoldIsADamagedProperty) {
    // Both are set to numbers that each case looks for as c.saved in the saved text, to replace
    // them with c.number.
    custom().get(QString(), QStringLiteral("Empleados")).put(QStringLiteral("Value"), 7654321);
    custom().get(QString(), QStringLiteral("Cierre")).put(QStringLiteral("Value"), Variant::date(41882.625));
    // saved is const, so every case edits the same saved bytes.
    const QByteArray saved = savedFile(app);
    const struct {
        const char* name;
        const char* saved;   // its number in the saved file
        const char* number;  // the number written in its place
        const char* text;    // the value read back; none: the file is damaged
    } cases[] = {
        {"Empleados", "7654321", "1e300", nullptr},
        {"Empleados", "7654321", "-1e300", nullptr},
        {"Empleados", "7654321", "1e10", nullptr},
        {"Empleados", "7654321", "-1e10", nullptr},
        {"Empleados", "7654321", "2147483648", nullptr},
        {"Empleados", "7654321", "-2147483649", nullptr},
        {"Empleados", "7654321", "27.5", nullptr},
        {"Empleados", "7654321", "-0.25", nullptr},
        {"Empleados", "7654321", "2147483647", "2147483647"},
        {"Empleados", "7654321", "-2147483648", "-2147483648"},
        {"Empleados", "7654321", "0", "0"},
        {"Empleados", "7654321", "27", "27"},
        {"Empleados", "7654321", "1.5e3", "1500"},
        {"Cierre", "41882.625", "1e300", nullptr},
        {"Cierre", "41882.625", "-1e300", nullptr},
        {"Cierre", "41882.625", "1e10", nullptr},
        {"Cierre", "41882.625", "2958466", nullptr},
        {"Cierre", "41882.625", "-657435", nullptr},
        {"Cierre", "41882.625", "2958465.99998843", "31/12/9999 23:59:59"},
        {"Cierre", "41882.625", "-657434", "01/01/0100"},
        {"Cierre", "41882.625", "41882", "31/08/2014"},
    };
    // For Empleados, 2147483647 and -2147483648 are the ends of a Long and open, while one past
    // either end, 1e10, 1e300 and fractions are refused; 1.5e3 is whole and opens as 1500. For
    // Cierre, 2958466 and -657435 are each one day past the last and first dates.
    for (const auto& c : cases) {
        const int error = openEdited(app, saved, c.saved, c.number);
        // A case with no text must be refused outright: error 1004, the not-a-workbook
        // description, and no workbook left open.
        if (!c.text) {
            EXPECT_EQ(error, 1004) << c.name << " " << c.number;
            EXPECT_EQ(vb::err().description(),
                      QStringLiteral("El formato o la extensión del archivo no son válidos: no es un libro de esta aplicación."))
                << c.name << " " << c.number;
            EXPECT_EQ(openBooks(app), 0) << c.name << " " << c.number;
        } else {
            EXPECT_EQ(error, 0) << c.name << " " << c.number << ": " << vb::err().description().toStdString();
            // Guarded so that a refused open yields an empty Variant and the checks fail instead
            // of raising.
            const Variant value = openBooks(app) > 0 ? custom().get(QString(), QString::fromLatin1(c.name)).get(QStringLiteral("Value")) : Variant();
            EXPECT_EQ(value.typeName(), QString::fromLatin1(QByteArray(c.name) == "Cierre" ? "Date" : "Long")) << c.name << " " << c.number;
            EXPECT_EQ(vb::toText(value), QString::fromLatin1(c.text)) << c.name << " " << c.number;
        }
        // Closes any workbook that opened, without saving, so each case starts with none open.
        if (openBooks(app) > 0) book().call(QStringLiteral("Close"), false);
    }
}

}  // namespace
