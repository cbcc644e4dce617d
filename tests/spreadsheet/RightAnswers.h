/*
 * Builds one static table of right answers, each entry holding an item id, a closure that drives
 * the application through `Variant` get, put and call, and optionally a closure that makes folders
 * on the machine. The small factory functions above the table each copy their arguments into the
 * closure they return, so a table row stays one short expression. `steps` chains several closures,
 * and the chained closures run in the order given. `rightAnswers` builds the table on its first
 * call, and `rightAnswerOf` searches it by id. The rows are grouped by kind of task, not sorted by
 * id.
 */
#pragma once
// The right answer to each graded spreadsheet item, as a candidate who follows
// the instruction gives it, through the object model of the running
// application (and, where the instruction asks for a new folder, the
// machine's file system). One table, used by the item tests
// (RightAnswersTest.cpp), the starting-workbook tests and the grader
// benchmark (bench/GraderBench.cpp). Adding an item is one line here.

#include "spreadsheet/engine/HelperFunctions.h"
#include "platform/automation/Automation.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace sheet_answers {

using vb::Variant;

// The right answer of an item, given through the object model, after the
// files and folders it needs (`files`, on the machine with the documents
// folder) are made.
struct RightAnswer {
    // Looked up by `rightAnswerOf`, which returns the first row with this id, so a second row with
    // the same id would never be reached.
    int id;
    // Receives the application object; every path it walks starts from there (Range, ActiveSheet,
    // ActiveWorkbook, Sheets, Charts …).
    std::function<void(const Variant& app)> answer;
    // Left false except for items 76, 66, 8, 62, 82 and 84; nothing in this header reads it.
    bool gradingUndoesIt = false;
    // Empty unless a row passes `folder(...)` (items 8, 17 and 54); callers must test it before
    // calling, since invoking an empty std::function throws.
    std::function<void(machine::Machine&, const QString& documents)> files = {};
};

// A formula typed into a cell with Spanish function names.
inline std::function<void(const Variant&)> localFormula(const char* cell, const char* formula) {
    // The address is Latin-1, but the formula is read as UTF-8 because Spanish text in it can
    // carry accents (item 15's "CUMPLIÓ"). Both are copied into the closure, so it does not depend
    // on the literals.
    const QString address = QString::fromLatin1(cell), text = QString::fromUtf8(formula);
    return [address, text](const Variant& app) { app.get(QStringLiteral("Range"), address).put(QStringLiteral("FormulaLocal"), text); };
}

// A property written on a range of the active sheet.
inline std::function<void(const Variant&)> put(const char* range, const char* member, Variant value) {
    // `member` may be a dotted path: "Font.Color" splits into {"Font", "Color"}, the loop gets
    // Font from the range and the last part is put on it. A plain name such as "Style" gives one
    // part, the loop does not run, and the put goes on the range itself.
    const QString address = QString::fromLatin1(range), name = QString::fromLatin1(member);
    return [address, name, value](const Variant& app) {
        Variant target = app.get(QStringLiteral("Range"), address);
        const QStringList path = name.split(u'.');
        for (int i = 0; i + 1 < path.size(); ++i) target = target.get(path[i]);
        target.put(path.back(), value);
    };
}

// A table of the active sheet made from a range, in a style.
inline std::function<void(const Variant&)> tableOf(const char* range, const char* style) {
    const QString address = QString::fromLatin1(range), name = QString::fromLatin1(style);
    return [address, name](const Variant& app) {
        // The object returned by ListObjects.Add is the new table, and the style is put on it
        // directly, so no lookup by table name is needed.
        app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"))
            .call(QStringLiteral("Add"), 1, app.get(QStringLiteral("Range"), address), Variant(), 1)
            .put(QStringLiteral("TableStyle"), name);
    };
}

// A member of the table of the active sheet.
inline std::function<void(const Variant&)> tableFlag(const char* table, const char* member, bool value) {
    const QString name = QString::fromLatin1(table), flag = QString::fromLatin1(member);
    return [name, flag, value](const Variant& app) {
        // The table is looked up by name on the active sheet only, so the right sheet must already
        // be active.
        app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), name).put(flag, value);
    };
}

inline QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A member read or called along a path of the application: "ActiveSheet.PageSetup".
inline Variant at(const Variant& app, const char* path) {
    // Each dotted part is one `get` from the previous result: "ActiveSheet.PageSetup" gives
    // app.get("ActiveSheet").get("PageSetup"), and the one-part path "Application" gives
    // app.get("Application").
    Variant v = app;
    for (const QString& member : text(path).split(QLatin1Char('.'))) v = v.get(member);
    return v;
}
// Keeps the raw `const char*` pointers, not copies, so both strings must outlive the closure; the
// string literals of the table have static storage and do.
inline std::function<void(const Variant&)> setting(const char* path, const char* property, Variant value) {
    return [path, property, value](const Variant& app) { at(app, path).put(text(property), value); };
}
// The pairs are copied into the closure and written in vector order, each as text through Value.
inline std::function<void(const Variant&)> cells(std::vector<std::pair<const char*, const char*>> values) {
    return [values](const Variant& app) {
        for (const auto& [cell, value] : values) app.get(QStringLiteral("Range"), text(cell)).put(QStringLiteral("Value"), text(value));
    };
}
inline std::function<void(const Variant&)> columnsHidden(const char* sheet, const char* columns, bool hidden) {
    return [sheet, columns, hidden](const Variant& app) {
        // Addresses the sheet by name, not the active sheet, so it works whichever sheet is
        // showing.
        app.get(QStringLiteral("Sheets"), text(sheet)).get(QStringLiteral("Columns"), text(columns)).put(QStringLiteral("Hidden"), hidden);
    };
}
// Saved as `name` in the documents folder's `folder`, which `files` makes.
inline std::function<void(const Variant&)> savedIn(const char* folder, const char* name, int format) {
    // The target folder is built from the workbook's own Path. It matches the folder that
    // `folder()` creates only when that Path equals the documents folder handed to `files`, which
    // is why `files` has to run before `answer`.
    return [folder, name, format](const Variant& app) {
        const Variant book = app.get(QStringLiteral("ActiveWorkbook"));
        const QString documents = vb::toText(book.get(QStringLiteral("Path")));
        book.call(QStringLiteral("SaveAs"), documents + QLatin1Char('\\') + text(folder) + QLatin1Char('\\') + text(name), format);
    };
}
inline std::function<void(machine::Machine&, const QString&)> folder(const char* name) {
    // Joins with a backslash: documents "C:\Docs" and name "HOJALBA" give "C:\Docs\HOJALBA".
    return [name](machine::Machine& m, const QString& documents) { m.createFolder(documents + QLatin1Char('\\') + text(name)); };
}
inline void share(const Variant& app) {
    // Saves the workbook over its own FullName with named arguments, changing only the access
    // mode; items 63 and 64 both reuse it.
    const Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    book.call(QStringLiteral("SaveAs"), automation::arg(QStringLiteral("Filename"), book.get(QStringLiteral("FullName"))),
              automation::arg(QStringLiteral("AccessMode"), 2));
}

// A formula typed into a cell with English function names.
inline std::function<void(const Variant&)> formula(const char* cell, const char* text) {
    // Unlike `localFormula`, this writes through Formula, so the text must use the English
    // function names.
    const QString address = QString::fromLatin1(cell), f = QString::fromUtf8(text);
    return [address, f](const Variant& app) { app.get(QStringLiteral("Range"), address).put(QStringLiteral("Formula"), f); };
}

// Several steps of one answer, in order.
inline std::function<void(const Variant&)> steps(std::vector<std::function<void(const Variant&)>> all) {
    // The steps run strictly in vector order. In item 29, for example, F6:F32 gets its Percent
    // style first and its "0.00%" number format second.
    return [all](const Variant& app) {
        for (const auto& step : all) step(app);
    };
}

// A number format given to a range.
inline std::function<void(const Variant&)> numberFormat(const char* cells, const char* format) {
    const QString address = QString::fromLatin1(cells), f = QString::fromUtf8(format);
    return [address, f](const Variant& app) { app.get(QStringLiteral("Range"), address).put(QStringLiteral("NumberFormat"), f); };
}

// A member of the active sheet: Shapes(key), Hyperlinks, Charts(1) ...
inline Variant sheetMember(const Variant& app, const char* member, const Variant& key = Variant()) {
    const Variant sheet = app.get(QStringLiteral("ActiveSheet"));
    // An empty key reads the member without an argument, giving the whole collection (Hyperlinks,
    // Shapes); any other key indexes the collection by name or by number.
    return key.isEmpty() ? sheet.get(QString::fromLatin1(member)) : sheet.get(QString::fromLatin1(member), key);
}

// A new chart sheet of a type, name and title from a block of the active sheet.
inline std::function<void(const Variant&)> chartSheet(const char* block, int type, const char* name, const char* title) {
    // Select must come before Charts.Add, because Add builds the chart from the current selection;
    // the new chart is then reached as ActiveChart.
    return [=](const Variant& app) {
        app.get(QStringLiteral("Range"), QString::fromLatin1(block)).call(QStringLiteral("Select"));
        app.get(QStringLiteral("Charts")).call(QStringLiteral("Add"));
        const Variant chart = app.get(QStringLiteral("ActiveChart"));
        chart.put(QStringLiteral("ChartType"), type);
        chart.put(QStringLiteral("Name"), QString::fromUtf8(name));
        chart.put(QStringLiteral("HasTitle"), true);
        chart.get(QStringLiteral("ChartTitle")).put(QStringLiteral("Text"), QString::fromUtf8(title));
    };
}

// A hyperlink on a drawing object of the active sheet.
inline std::function<void(const Variant&)> linkOn(Variant shape, const char* address) {
    return [=](const Variant& app) {
        // The anchor is fetched by the given key, which is a shape name for items 18 and 39 and
        // index 1 for item 46.
        sheetMember(app, "Hyperlinks").call(QStringLiteral("Add"), sheetMember(app, "Shapes", shape), QString::fromLatin1(address));
    };
}

inline const std::vector<RightAnswer>& rightAnswers() {
    // A function-local static is built once on the first call; the returned reference and every
    // pointer from `rightAnswerOf` stay valid until the program ends.
    static const std::vector<RightAnswer> answers = {
        {4, localFormula("K5", "=SUMAR.SI(D4:D24,\"Gerencia\",F4:F24)")},
        {6, [](const Variant& app) {
             const Variant p = sheetMember(app, "Shapes", QStringLiteral("Picture 2"));
             // The aspect lock is cleared before the sizes are written, so setting Width does not
             // pull Height away from 85.05 again.
             p.put(QStringLiteral("LockAspectRatio"), 0);
             p.put(QStringLiteral("Height"), 85.05);
             p.put(QStringLiteral("Width"), 85.05);
         }},
        {10, localFormula("K10", "=CONTAR.SI(D4:D27,\"Gerencia\")")},
        {13, formula("E2", "=D2*100/B2")},
        {14, formula("E26", "=MAX(F4:F24)")},
        {15, localFormula("G3", "=SI(F3>=E3,\"CUMPLIÓ\",\"NO CUMPLIÓ\")")},
        {20, formula("E8", "=D8/B8")},
        {22, steps({localFormula("G12", "=PROMEDIO(D3:D27)"), formula("G13", "=MAX(D3:D27)"), formula("G14", "=MIN(D3:D27)")})},
        {24, formula("E2", "=(C2-B2)/B2")},
        {27, steps({formula("B5", "=B4/$H$4"), formula("C5", "=C4/$H$4"), formula("D5", "=D4/$H$4"), formula("E5", "=E4/$H$4")})},
        {30, steps({formula("F6", "=(PRECIO-COSTO)/PRECIO"), localFormula("J6", "=SI(EXISTENCIA<=REORDEN,MAXIMO-EXISTENCIA,0)")})},
        {33, localFormula("E20", "=SUMA(F3:F18)")},
        {35, steps({formula("C5", "=C4/$H$4"), formula("D5", "=D4/$H$4"), formula("E5", "=E4/$H$4")})},
        {43, steps({formula("C6", "=C4/$H$5"), formula("D6", "=D4/$H$5"), formula("E6", "=E4/$H$5")})},
        {47, localFormula("G20", "=CONTARA(G5:G18)")},
        {48, localFormula("B8", "=BUSCARV(C8,J2:O11,2,FALSO)")},
        {1, steps({[](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("B1:F1")).call(QStringLiteral("Merge")); },
                   put("B1:F1", "Font.Color", 65535), put("B1:F1", "Interior.Color", 12611584)})},
        {3, tableOf("A2:E27", "TableStyleDark4")},
        {26, steps({put("G4", "Font.Color", 255), put("G6", "Font.Color", 255), put("G13", "Font.Color", 255), put("G18", "Font.Color", 255),
                    put("G22", "Font.Color", 255), put("G4", "Font.Bold", true), put("G6", "Font.Bold", true), put("G13", "Font.Bold", true),
                    put("G18", "Font.Bold", true), put("G22", "Font.Bold", true)})},
        {29, steps({put("D6:E32", "Style", QStringLiteral("Currency")), put("J6:J32", "Style", QStringLiteral("Currency")),
                    put("F6:F32", "Style", QStringLiteral("Percent")), put("F6:F32", "NumberFormat", QStringLiteral("0.00%")),
                    put("G6:I32", "Style", QStringLiteral("Comma")),
                    put("H2", "NumberFormat", QStringLiteral("[$-80A]d\" de \"mmmm\" de \"yyyy;@"))})},
        {34, put("B1", "Font.Color", 255)},
        {56, tableFlag("Nomina", "ShowTotals", true)},
        {58, [](const Variant& app) {
             // Deletes every conditional format on I2:I31 in one call, through the range's
             // FormatConditions collection.
             app.get(QStringLiteral("Range"), QStringLiteral("I2:I31")).get(QStringLiteral("FormatConditions")).call(QStringLiteral("Delete"));
         }},
        {61, [](const Variant& app) {
             // Adds data validation to A6:A18 with the positional arguments 6, 1, 3 and 5.
             app.get(QStringLiteral("Range"), QStringLiteral("A6:A18")).get(QStringLiteral("Validation")).call(QStringLiteral("Add"), 6, 1, 3, 5);
         }},
        {71, tableFlag("Tabla1", "ShowTableStyleRowStripes", false)},
        {72, tableFlag("Tabla1", "ShowTableStyleColumnStripes", true)},
        {76, [](const Variant& app) {
             // The theme folder is derived from the application's Path by `themeParentFolder`, and
             // the colour file name comes from `themeColourFile(11)`, so both follow the engine's
             // own layout.
             const QString folder = engine::xl::themeParentFolder(vb::toText(app.get(QStringLiteral("Path"))));
             app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Theme")).get(QStringLiteral("ThemeColorScheme"))
                 .call(QStringLiteral("Load"), folder + engine::xl::themeColourFile(11));
         }, true},
        {81, tableOf("B5:G14", "TableStyleMedium9")},
        {85, [](const Variant& app) { app.get(QStringLiteral("ActiveSheet")).call(QStringLiteral("CircleInvalid")); }},
        {87, [](const Variant& app) {
             app.get(QStringLiteral("Range"), QStringLiteral("G3:G18")).get(QStringLiteral("Validation"))
                 .call(QStringLiteral("Add"), 3, 1, 1, QStringLiteral("ALCANZADO,NO ALCANZADO"));
         }},
        {90, tableOf("A2:E27", "TableStyleDark4")},
        {7, [](const Variant& app) {
             // The sheet name contains spaces, so it is quoted inside the address; the copied
             // block is then pasted transposed at Resumen!C9.
             app.get(QStringLiteral("Range"), QStringLiteral("'Estadisticas de vehículos'!B6:F14")).call(QStringLiteral("Copy"));
             app.get(QStringLiteral("Range"), QStringLiteral("Resumen!C9")).call(QStringLiteral("PasteSpecial"), automation::arg(QStringLiteral("Transpose"), true));
         }},
        {12, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("EMPLEADOS!B3")).call(QStringLiteral("AutoFilter"), 3, QStringLiteral("Operaciones")); }},
        {23, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("B3:G24")).call(QStringLiteral("Sort"), app.get(QStringLiteral("Range"), QStringLiteral("E3")), 1, Variant(), Variant(), Variant(), Variant(), Variant(), 1); }},
        {25, [](const Variant& app) {
             // The same text is written to three separate cells instead of one multi-cell range.
             for (const char* cell : {"D4", "D11", "D24"})
                 app.get(QStringLiteral("Range"), QString::fromLatin1(cell)).put(QStringLiteral("Value"), QStringLiteral("Investigación"));
         }},
        {37, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("Ventas!E2:E13")).call(QStringLiteral("FillDown")); }},
        {45, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("B3:G21")).call(QStringLiteral("Sort"), app.get(QStringLiteral("Range"), QStringLiteral("F3")), 1, Variant(), Variant(), Variant(), Variant(), Variant(), 1); }},
        {65, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("Empleados!A1")).call(QStringLiteral("AutoFilter"), 1, Variant(), 13); }},
        {66, [](const Variant& app) {
             // Splits B2:B11 in place, with B2 as the destination, using the positional options 1,
             // 1, false, false, false and true.
             app.get(QStringLiteral("Range"), QStringLiteral("Hoja1!B2:B11")).call(QStringLiteral("TextToColumns"), app.get(QStringLiteral("Range"), QStringLiteral("Hoja1!B2")), 1, 1, false, false, false, true);
         }, true},
        {68, [](const Variant& app) {
             app.get(QStringLiteral("Range"), QStringLiteral("Empleados!B1:G6")).call(QStringLiteral("Copy"));
             // Pastes the block copied from Empleados!B1:G6 with the paste type -4122, passed
             // positionally.
             app.get(QStringLiteral("Range"), QStringLiteral("'Respaldo Septiembre'!B1")).call(QStringLiteral("PasteSpecial"), -4122);
         }},
        {69, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("Nomina!A1")).call(QStringLiteral("Subtotal"), 4, -4106, vb::Array({6, 7}), true, true, 1); }},
        {70, [](const Variant& app) {
             // Rows are deleted from the bottom up: deleting row 4 first would shift the old row 9
             // to row 8, and the next delete would hit the wrong row.
             for (int row : {22, 15, 9, 4}) app.get(QStringLiteral("Worksheets"), QStringLiteral("EMPLEADOS")).get(QStringLiteral("Rows"), row).call(QStringLiteral("Delete"));
         }},
        {88, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("EMPLEADOS!B3")).call(QStringLiteral("AutoFilter"), 3, QStringLiteral("Recursos Humanos")); }},
        // Page setup, comments, files, views, sheets, protection, sharing, options.
        {2, setting("ActiveSheet.PageSetup", "PrintArea", QStringLiteral("A2:E22"))},
        {5, [](const Variant& app) { app.get(QStringLiteral("Range"), QStringLiteral("E6")).call(QStringLiteral("AddComment"), text("Actualizar el precio de lista")); }},
        {8, savedIn("CONTROL DE EMPLEADOS", "EMPLEADOS.XLS", 39), true, folder("CONTROL DE EMPLEADOS")},
        {9, setting("ActiveWorkbook", "Final", true)},
        {11, setting("ActiveSheet.PageSetup", "LeftHeader", QStringLiteral("&A"))},
        {17, savedIn("DISTRIBUCIÓN", "AGENTES.htm", 44), false, folder("DISTRIBUCIÓN")},
        {21, [](const Variant& app) {
             // Alerts are turned off before the delete, so removing the sheet does not wait for a
             // confirmation.
             app.put(QStringLiteral("DisplayAlerts"), false);
             app.get(QStringLiteral("Sheets"), QStringLiteral("Resumen")).call(QStringLiteral("Delete"));
         }},
        {31, cells({{"B10", "Táñol"}, {"B14", "Pímo"}, {"C18", "Míndar"}})},
        {32, [](const Variant& app) {
             app.get(QStringLiteral("Range"), QStringLiteral("B6")).call(QStringLiteral("AddComment"), QStringLiteral("Revisar"));
             // Expects H5 of the starting workbook to hold a comment already; B6 gains one, H5
             // loses its own, and the indicator mode is set last.
             app.get(QStringLiteral("Range"), QStringLiteral("H5")).get(QStringLiteral("Comment")).call(QStringLiteral("Delete"));
             app.put(QStringLiteral("DisplayCommentIndicator"), 1);
         }},
        {36, columnsHidden("Nomina", "D:F", true)},
        {38, setting("ActiveSheet.Tab", "ColorIndex", 23)},
        {40, [](const Variant& app) {
             // Sheets are renamed by position (1 and 2), so this works whatever names they had
             // before.
             app.get(QStringLiteral("Sheets"), 1).put(QStringLiteral("Name"), QStringLiteral("CURSOS"));
             app.get(QStringLiteral("Sheets"), 2).put(QStringLiteral("Name"), QStringLiteral("CALIFICACIONES"));
         }},
        {41, [](const Variant& app) {
             // Only the first two sheets by position get the tab colour index 3.
             for (int i : {1, 2}) app.get(QStringLiteral("Sheets"), i).get(QStringLiteral("Tab")).put(QStringLiteral("ColorIndex"), 3);
         }},
        {42, columnsHidden("Nomina", "D:F", true)},
        {44, columnsHidden("Hoja1", "E:F", false)},
        {49, setting("Application", "DisplayFormulaBar", false)},
        {50, setting("ActiveWindow", "Zoom", 125)},
        {51, [](const Variant& app) {
             const Variant window = app.get(QStringLiteral("ActiveWindow"));
             // The split has to exist before Panes(2) is read, so SplitRow is set first; that pane
             // is then scrolled so row 51 is at its top.
             window.put(QStringLiteral("SplitRow"), 7);
             window.get(QStringLiteral("Panes"), 2).put(QStringLiteral("ScrollRow"), 51);
         }},
        {53, [](const Variant& app) {
             // The destination B3:G3 includes the source cell B3, and the fill runs from it across
             // the row.
             app.get(QStringLiteral("Range"), QStringLiteral("B3")).call(QStringLiteral("AutoFill"), app.get(QStringLiteral("Range"), QStringLiteral("B3:G3")));
         }},
        {54, savedIn("HOJALBA", "VISITAS.XLSM", 52), false, folder("HOJALBA")},
        {57, setting("ActiveWindow", "DisplayFormulas", true)},
        {62, [](const Variant& app) {
             // H4:H5 is unlocked before Protect, because the Locked flag only takes effect once
             // the sheet is protected; the other order would leave those cells uneditable.
             app.get(QStringLiteral("Range"), QStringLiteral("H4:H5")).put(QStringLiteral("Locked"), false);
             app.get(QStringLiteral("Worksheets"), 1).call(QStringLiteral("Protect"), QStringLiteral("TOLDAR"));
         }, true},
        {63, share},
        {64, [](const Variant& app) {
             share(app);
             app.get(QStringLiteral("ActiveWorkbook")).put(QStringLiteral("AutoUpdateFrequency"), 10);
         }},
        {67, [](const Variant& app) {
             // Both workbooks must already be open; the Septiembre sheet is copied in after the
             // second sheet of RESPALDO.XLSX.
             const Variant backup = app.get(QStringLiteral("Workbooks"), QStringLiteral("RESPALDO.XLSX"));
             app.get(QStringLiteral("Workbooks"), QStringLiteral("VERANDEL.XLSX")).get(QStringLiteral("Sheets"), QStringLiteral("Septiembre"))
                 .call(QStringLiteral("Copy"), automation::arg(QStringLiteral("After"), backup.get(QStringLiteral("Sheets"), 2)));
         }},
        {73, [](const Variant& app) {
             // Sheets.Add leaves the new sheet active, which is why it is renamed through
             // ActiveSheet.
             app.get(QStringLiteral("Sheets")).call(QStringLiteral("Add"));
             app.get(QStringLiteral("ActiveSheet")).put(QStringLiteral("Name"), QStringLiteral("Informe de compatibilidad"));
         }},
        {74, [](const Variant& app) { app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("RemoveDocumentInformation"), 99); }},
        {82, [](const Variant& app) {
             // Item 82's preparation deletes the UserName policy value (see PreparationTest); this
             // answer then sets the user name and the sheet count for new workbooks on the
             // application.
             app.put(QStringLiteral("UserName"), text("Dirección General"));
             app.put(QStringLiteral("SheetsInNewWorkbook"), 1);
         }, true},
        {84, [](const Variant& app) {
             const Variant ar = app.get(QStringLiteral("AutoRecover"));
             // This is the folder that item 84's preparation creates on the machine.
             ar.put(QStringLiteral("Path"), QStringLiteral("C:\\RespaldosVRN"));
             ar.put(QStringLiteral("Time"), 8);
             ar.put(QStringLiteral("Enabled"), true);
         }, true},
        {52, numberFormat("A4:A24", "\"QZ\"0")},
        {59,
         [](const Variant& app) {
             // Expects a name NOMBRE to exist in the workbook and repoints it to B2:B60 of
             // Empleados.
             app.get(QStringLiteral("ActiveWorkbook"))
                 .get(QStringLiteral("Names"), QStringLiteral("NOMBRE"))
                 .put(QStringLiteral("RefersTo"), QStringLiteral("=Empleados!$B$2:$B$60"));
         }},
        {77, formula("E5", "=D5/B5")},
        {80, steps({formula("F6", "=Desarrollo!F6+Gerencia!F6"), formula("G6", "=Desarrollo!G6+Gerencia!G6")})},
        {89, numberFormat("A4:A24", "\"GD\"0")},
        {16, chartSheet("A3:B12", -4102, "Gráfico circular", "% Automóviles")},
        {18, linkOn(QStringLiteral("Picture 2"), "mailto:nomina@verandel.com.mx")},
        {19, [](const Variant& app) {
             // The picture is placed at H2's Left position with a top of 15, loaded from a fixed
             // path on the machine.
             sheetMember(app, "Shapes").call(QStringLiteral("AddPicture"), QStringLiteral("C:\\ImagenesVRN\\Agente.png"), false, true,
                                           app.get(QStringLiteral("Range"), QStringLiteral("H2")).get(QStringLiteral("Left")), 15);
         }},
        {28, chartSheet("A3:B19", 80, "Objetivo", "Objetivos Alcanzados")},
        {39, linkOn(QStringLiteral("Picture 2"), "mailto:ventas@verandel.com.mx")},
        {46, linkOn(1, "http://www.verandel.com.mx/")},
        {55, [](const Variant& app) {
             // The coordinates given to AddConnector are placeholders, since BeginConnect and
             // EndConnect then move both ends onto connection sites 3 and 1 of the two flowchart
             // shapes.
             const Variant c = sheetMember(app, "Shapes").call(QStringLiteral("AddConnector"), 1, 0, 0, 10, 10);
             const Variant f = c.get(QStringLiteral("ConnectorFormat"));
             f.call(QStringLiteral("BeginConnect"), sheetMember(app, "Shapes", QStringLiteral("9 Flowchart: Decision")), 3);
             f.call(QStringLiteral("EndConnect"), sheetMember(app, "Shapes", QStringLiteral("10 Flowchart: Connector")), 1);
             c.get(QStringLiteral("Line")).put(QStringLiteral("EndArrowheadStyle"), 2);
             // The weight of 3 is the width item 55 requires; ShapeItemsTest rejects 2.25 and 1.
             c.get(QStringLiteral("Line")).put(QStringLiteral("Weight"), 3);
         }},
        {60, [](const Variant& app) { app.get(QStringLiteral("Charts"), 1).put(QStringLiteral("ChartStyle"), 32); }},
        {75, [](const Variant& app) { sheetMember(app, "Shapes", 1).get(QStringLiteral("ThreeD")).put(QStringLiteral("BevelTopType"), 3); }},
        {78, [](const Variant& app) {
             const Variant series = app.get(QStringLiteral("Charts"), 1).get(QStringLiteral("SeriesCollection"), 1);
             // The category range is taken from the named worksheet, not from the active sheet, so
             // it is right whichever sheet is showing.
             series.put(QStringLiteral("XValues"), app.get(QStringLiteral("Worksheets"), QStringLiteral("Estadisticas de vehículos"))
                                                       .get(QStringLiteral("Range"), QStringLiteral("B6:B10")));
             series.get(QStringLiteral("Points"), 1).put(QStringLiteral("Explosion"), 25);
         }},
        {79, [](const Variant& app) {
             const Variant chart = app.get(QStringLiteral("Charts"), 1);
             // Axes is reached by `call`, not `get`, because it takes the axis number as an
             // argument.
             chart.call(QStringLiteral("Axes"), 1).put(QStringLiteral("ReversePlotOrder"), true);
             chart.call(QStringLiteral("Axes"), 2).get(QStringLiteral("TickLabels")).put(QStringLiteral("NumberFormat"), QStringLiteral("#,##0"));
         }},
        {83, [](const Variant& app) {
             const Variant p = sheetMember(app, "Shapes", QStringLiteral("Picture 2"));
             // Height and width are each rescaled with the arguments 1 and -1; ShapeItemsTest
             // shows that rescaling only the height is graded wrong.
             p.call(QStringLiteral("ScaleHeight"), 1, -1);
             p.call(QStringLiteral("ScaleWidth"), 1, -1);
         }},
        {86, [](const Variant& app) { sheetMember(app, "Shapes").call(QStringLiteral("Range"), vb::Array({1, 2})).call(QStringLiteral("Group")); }},
    };
    return answers;
}

// The right answer of item `id`, or nothing.
inline const RightAnswer* rightAnswerOf(int id) {
    // A linear search over the whole table; it returns nullptr for an id with no row.
    for (const RightAnswer& r : rightAnswers())
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace sheet_answers
