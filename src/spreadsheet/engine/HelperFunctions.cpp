/*
 * Supplies helpers that several spreadsheet graders share, each driving the running application
 * through s.AppOffice. Three lookups turn object-model numbers into Spanish names by scanning a
 * small number-to-name list. The stripe colour and the sort activate a workbook and select a cell
 * before reading or changing anything, so they move the user's selection. Theme names and colour
 * files share one table indexed by number minus one, and only its first row has no file.
 */
#include "spreadsheet/engine/HelperFunctions.h"

#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace engine::xl {

using automation::arg;
using vb::Variant;

namespace {

// Linear scan that returns the first matching name; a number missing from the list gives empty
// text. For example, TipoValidacion(6) is empty because 6 is skipped in its list.
QString lookup(std::int16_t value, std::initializer_list<std::pair<int, const char*>> table) {
    for (const auto& [number, name] : table)
        if (number == value) return QString::fromUtf8(name);
    return {};
}

// One row per theme colour scheme: the Spanish name reported to the candidate, and the colour file
// loaded for it. A null file means there is nothing to load.
struct Theme {
    const char* name;
    const char* file;
};
// Indexed by scheme number minus one, so scheme 1 is row 0, the one without a file. The 21 rows
// match the 1 to 21 range checked by Temas and themeColourFile.
const Theme kThemes[] = {
    {"Office", nullptr},          {"Escala de grises", "Grayscale.xml"}, {"Aspecto", "Aspect.xml"},
    {"Brío", "Verve.xml"},        {"Civil", "Civic.xml"},               {"Concurrencia", "Concourse.xml"},
    {"Equidad", "Equity.xml"},    {"Flujo", "Flow.xml"},                {"Fundición", "Foundry.xml"},
    {"Intermedio", "Median.xml"}, {"Metro", "Metro.xml"},               {"Mirador", "Oriel.xml"},
    {"Módulo", "Module.xml"},     {"Opulento", "Opulent.xml"},          {"Origen", "Origin.xml"},
    {"Papel", "Paper.xml"},       {"Solsticio", "Solstice.xml"},        {"Técnico", "Technic.xml"},
    {"Urbano", "Urban.xml"},      {"Vértice", "Apex.xml"},              {"Viajes", "Trek.xml"},
};

}  // namespace

QString Efecto3D(std::int16_t v) {
    return lookup(v, {{1, "Sin efecto 3D"},
                      {2, "Bajorrelieve medio"},
                      {3, "Círculo"},
                      {4, "Pendiente"},
                      {5, "Cruz"},
                      {6, "Ángulo"},
                      {7, "Redondo suave"},
                      {8, "Convexo"},
                      {9, "Inclinación especial"},
                      {10, "Ángulos"},
                      {11, "Microsurco"},
                      {12, "Borde grueso"},
                      {13, "Art Decó"},
                      {-2, "Efecto 3D mezclado"}});
}

QString TipoOperador(std::int16_t v) {
    return lookup(v, {{1, "entre"},
                      {2, "no está entre"},
                      {3, "igual a"},
                      {4, "no igual a"},
                      {5, "mayor que"},
                      {6, "menor que"},
                      {7, "mayor o igual que"},
                      {8, "menor o igual que"}});
}

QString TipoValidacion(std::int16_t v) {
    return lookup(v, {{1, "Número entero"}, {2, "Decimal"}, {3, "Lista"}, {4, "Fecha"}, {5, "Hora"}, {7, "Personalizada"}});
}

Variant GetTableRowStripeColour(core::ProgramState& s, const QString& sFile, const QString& sCelda) {
    const Variant none = Variant::integer(-1);
    const Variant& app = s.AppOffice;
    app.get(QStringLiteral("Workbooks"), sFile).call(QStringLiteral("Activate"));
    app.get(QStringLiteral("Range"), sCelda).call(QStringLiteral("Select"));
    const Variant c = app.get(QStringLiteral("Selection"));
    const Variant table = c.get(QStringLiteral("ListObject"));
    // A cell outside any table has no ListObject, so the -1 result covers cells in no table.
    if (!table.isObject() || table.isNothing()) return none;
    if (!vb::isTrue(table.get(QStringLiteral("ShowTableStyleRowStripes")))) return none;
    const Variant body = table.get(QStringLiteral("DataBodyRange"));
    // The intersection is empty for header and total cells, which lie outside the data body.
    const Variant inBody = app.call(QStringLiteral("Intersect"), c, body);
    if (!inBody.isObject() || inBody.isNothing()) return none;
    // Parity of the cell's row offset from the body's first row picks the stripe element. For
    // example, a body starting at row 4 and a cell in row 7 give (7-4)%2 = 1, so element 6; row 8
    // gives 0, so element 5.
    const long k = (vb::toLong(c.get(QStringLiteral("Row"))) - vb::toLong(body.get(QStringLiteral("Row")))) % 2;
    const int element = k != 0 ? 6 : 5;
    const Variant e = app.get(QStringLiteral("ActiveWorkbook"))
                          .get(QStringLiteral("TableStyles"), table.get(QStringLiteral("TableStyle")))
                          .get(QStringLiteral("TableStyleElements"), element);
    if (vb::isTrue(e.get(QStringLiteral("HasFormat"))))
        return e.get(QStringLiteral("Interior")).get(QStringLiteral("Color"));
    return none;
}

QString themeColourFile(std::int16_t v) {
    // Values below 2 include scheme 1, whose row has no file, so reading that null file is never
    // reached.
    if (v < 2 || v > 21) return {};
    return QStringLiteral("Document Themes 12\\Theme Colors\\") + QString::fromLatin1(kThemes[v - 1].file);
}

QString themeParentFolder(const QString& applicationPath) {
    const QString p = vb::ucase(applicationPath);
    const QString reversed = vb::strReverse(p);
    // Position of the last backslash of the path, counted from the end.
    const int pos = vb::instr(reversed, QStringLiteral("\\"));
    // The last component, found in the reversed text (a path without "\"
    // raises 5 here, as taking a negative length does).
    const QString last = vb::strReverse(vb::replace(vb::left(reversed, pos), QStringLiteral("\\"), QString()));
    // Removes the last component from the whole path, keeping its trailing backslash. For example,
    // C:\APPS\SUITE\BIN reverses to NIB\ETIUS\SPPA\:C, where pos is 4 and the component is BIN, so
    // the result is C:\APPS\SUITE\.
    return vb::replace(p, last, QString());
}

QString Temas(core::ProgramState& s, std::int16_t v, const QString& sFile) {
    const Variant& app = s.AppOffice;
    // Each step runs under resumeNext, so a failing step is skipped and the name is still
    // returned. If the path lookup fails, folder stays empty and the load uses the bare relative
    // file name.
    vb::resumeNext([&] { app.get(QStringLiteral("Workbooks"), sFile).call(QStringLiteral("Activate")); });
    QString folder;
    vb::resumeNext([&] { folder = themeParentFolder(vb::toText(app.get(QStringLiteral("Path")))); });
    QString name;
    // Schemes 1 to 21 get a name, but only 2 to 21 load a colour file, since scheme 1 has none.
    if (v >= 1 && v <= 21) name = QString::fromUtf8(kThemes[v - 1].name);
    if (v >= 2 && v <= 21) {
        vb::resumeNext([&] {
            app.get(QStringLiteral("ActiveWorkbook"))
                .get(QStringLiteral("Theme"))
                .get(QStringLiteral("ThemeColorScheme"))
                .call(QStringLiteral("Load"), folder + themeColourFile(v));
        });
    }
    return name;
}

void OrdenaRango(core::ProgramState& s, const QString& book, const QString& sheet, const QString& cell,
                 const QString& key, const QString& range, std::int16_t order) {
    const Variant& app = s.AppOffice;
    const Variant wb = app.get(QStringLiteral("Workbooks"), book);
    const Variant ws = wb.get(QStringLiteral("Worksheets"), sheet);
    wb.call(QStringLiteral("Activate"));
    ws.get(QStringLiteral("Range"), cell).call(QStringLiteral("Select"));
    const Variant sort = ws.get(QStringLiteral("Sort"));
    const Variant fields = sort.get(QStringLiteral("SortFields"));
    // Earlier sort fields on the sheet are cleared first; otherwise they would stay in front of
    // these two keys.
    fields.call(QStringLiteral("Clear"));
    fields.call(QStringLiteral("Add"), arg(QStringLiteral("Key"), ws.get(QStringLiteral("Range"), key)),
                arg(QStringLiteral("SortOn"), 0), arg(QStringLiteral("Order"), Variant::integer(order)),
                arg(QStringLiteral("DataOption"), 0));
    // The second key is always B4:B24 ascending. It breaks ties of the first key whatever range is
    // sorted.
    fields.call(QStringLiteral("Add"), arg(QStringLiteral("Key"), ws.get(QStringLiteral("Range"), QStringLiteral("B4:B24"))),
                arg(QStringLiteral("SortOn"), 0), arg(QStringLiteral("Order"), 1), arg(QStringLiteral("DataOption"), 0));
    sort.call(QStringLiteral("SetRange"), ws.get(QStringLiteral("Range"), range));
    sort.put(QStringLiteral("Header"), 1);
    sort.put(QStringLiteral("MatchCase"), false);
    sort.put(QStringLiteral("Orientation"), 1);
    sort.put(QStringLiteral("SortMethod"), 1);
    sort.call(QStringLiteral("Apply"));
}

}  // namespace engine::xl
