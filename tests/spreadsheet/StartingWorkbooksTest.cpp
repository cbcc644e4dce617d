// The starting and auxiliary workbooks authored as text in
// resources/hojalba/workbooks/: every file is built into the program, and
// each starting workbook opens through the engine's own procedures (written
// from the resources, opened, prepared, converted) with the sheets and the
// cells its item's grader reads. For the items whose candidate writes a
// formula, the right answer (from the one table of RightAnswers.h) is given
// and gives the value the grader expects, so that data, instruction and
// grader agree.
//
// Expectations are object-model paths read from the application, as the
// graders read them: "Sheets(Ventas).Range(E8).NumberFormat".
#include "engine/EngineServices.h"
#include "spreadsheet/engine/ExcelItems.h"
#include "platform/excel/Office.h"
#include "runtime/Convert.h"
#include "core/Resources.h"
#include "support/ItemRows.h"
#include "support/TestMachine.h"
#include "RightAnswers.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

using vb::Variant;

// Checks that every built-in starting and auxiliary workbook opens with the sheet names and cell
// contents listed on its table line, and that the folder of workbook texts and the table cover
// each other. A parameterised fixture opens each Book, either through the engine or through the
// resource writer. It then compares the active workbook's sheet names and runs the Book's Steps in
// order against the application object. Each Step's path is split into member calls that read or
// write walk from the application; same compares what was read, and describe renders values for
// failure messages. A right-answer step applies the item's answer from RightAnswers.h, so the
// steps after it see the workbook as a correct candidate would leave it; kFolder is the folder the
// folder test scans for the *.txt workbook texts.
const QString kFolder = QStringLiteral(VERANDEL_WORKBOOKS_DIR);

// One step on the open workbook: read a path and compare it with a value,
// write a value through a path (a candidate's answer), or give the item's
// right answer from the one table of right answers (RightAnswers.h).
struct Step {
    // Object-model path walked from the application; for a right-answer step it serves only as the
    // label in the failure trace.
    const char* path;
    // Expected value for a read and the value assigned for a write; a right-answer step does not
    // use it.
    Variant value;
    // When set, the test assigns value through path instead of comparing.
    bool write = false;
    // When set, path and value are ignored and the item's entry in the right-answer table is
    // applied; the test loop checks this flag before write.
    bool rightAnswer = false;
};
// Builds a read-and-compare step; the brace initialiser clears write, and rightAnswer keeps its
// default of false.
Step is(const char* path, Variant v) { return {path, std::move(v), false}; }
// Builds a write step, as a candidate would enter a formula or value; FormulaLocal writes use the
// localised function names.
Step put(const char* path, Variant v) { return {path, std::move(v), true}; }
// Builds the step that applies the item's right answer; it only makes sense for numbers above
// 1000, because the test looks the answer up by number minus 1000.
Step answered() { return {"the right answer", Variant(), false, true}; }

// One workbook to open, with what must hold once it is open.
struct Book {
    int number;                   // 1000 + item id, or an auxiliary workbook's number
    std::vector<QString> sheets;  // the active workbook's sheets, in tab order, once prepared
    // Run in order against the same open workbook, so reads before a write or answered() check the
    // untouched starting state, and reads after it check the change.
    std::vector<Step> steps;
};

// Test names and failure messages show the workbook's number.
void PrintTo(const Book& b, std::ostream* os) { *os << b.number; }

// Expected value for blank cells; same() lets this empty text match a cell whose value is Empty as
// well as one holding empty text.
const QString kEmpty;

// The workbooks, with what the graders read of them.
const std::vector<Book>& books() {
    // Built once on the first call and returned by reference; the suite instantiation copies each
    // line as a test parameter. Numbers above 1000 are starting workbooks and lower numbers are
    // auxiliary ones; each number must be unique and have a text in kFolder, which the folder test
    // enforces. Expected numbers are worked by hand from the data: for 1024 the right answer
    // leaves E2 at 5000/90000, and the later written =(C2/B2)-1 gives 95000/90000-1, the same
    // 0.0555..., so both reads agree within the tolerance of same().
    static const std::vector<Book> table = {
        // ---- Function names, formula texts, IF, absolute references -------------
        {1004, {"Hoja1"}, {is("Range(K6).Value", 83180), is("Range(K5).Value", kEmpty)}},
        {1010, {"Hoja1"},
         {is("Range(K10).Value", kEmpty), is("Range(J10).Value", "Gerencia"),
          answered(), is("Range(K10).Value", 9),
          put("Range(K10).FormulaLocal", "=CONTARA(D4:D27)"), is("Range(K10).Value", 24)}},
        {1013, {"Ventas"},
         {is("Range(B2).Value", 90000), is("Range(D2).Value", 5000), is("Range(E2).Value", kEmpty),
          answered(), is("Range(E2).Value", 5000.0 * 100 / 90000)}},
        {1014, {"Empleados"},
         {is("Range(E26).Value", kEmpty), is("Range(F25).Value", kEmpty), answered(),
          is("Range(E26).Formula", "=MAX(F4:F24)"), is("Range(E26).Value", 31250)}},
        {1015, {"AGENTES"},
         {is("Sheets(AGENTES).Range(G3).Formula", kEmpty), is("Range(E3).Value", 27000), is("Range(F3).Value", 25000),
          answered(),
          is("Range(G3).Formula", "=IF(F3>=E3,\"CUMPLIÓ\",\"NO CUMPLIÓ\")"), is("Range(G3).Value", "NO CUMPLIÓ")}},
        {1020, {"Ventas"},
         {is("Range(E8).Errors(1).Value", true), is("Range(E8).Formula", "=D8/A9"), is("Range(E8).NumberFormat", "General"),
          answered(), is("Range(E8).Errors(1).Value", false),
          is("Range(E8).NumberFormat", "General")}},
        {1022, {"Sueldos"},
         {is("Range(G15).Formula", "=STDEV(D3:D27)"), is("Range(G12).Value", kEmpty), is("Range(G14).Value", kEmpty),
          is("Range(X1000).Value", kEmpty), answered(),
          is("Range(G12).Formula", "=AVERAGE(D3:D27)"), is("Range(G13).Value", 22040), is("Range(G14).Value", 8000),
          put("Range(X1000).Formula", "=CountA(G12:G15)"), is("Range(X1000).Value", 4)}},
        {1024, {"Precios"},
         {is("Range(B2).Value", 90000), is("Range(C2).Value", 95000), is("Range(E2).Value", kEmpty),
          answered(), is("Range(E2).Value", 5000.0 / 90000),
          put("Range(E2).Formula", "=(C2/B2)-1"), is("Range(E2).Value", 95000.0 / 90000 - 1)}},
        {1027, {"Hoja1"},
         {is("Range(H4).Value", 13.05), is("Range(B5).Formula", kEmpty), is("Range(E5).Formula", kEmpty),
          put("Range(B5).Formula", "=B4/$H$4"), put("Range(E5).Formula", "=E4/$H4"),
          is("Range(B5).Value", 152300 / 13.05), is("Range(E5).Value", 175200 / 13.05)}},
        {1030, {"Inventario"},
         {is("ActiveWorkbook.Names.Count", 5), is("Range(F6).Value", kEmpty), is("Range(J6).Value", kEmpty),
          is("ActiveWorkbook.Names(EXISTENCIA).RefersTo", "=Inventario!$H$6:$H$15"),
          is("ActiveWorkbook.Names(REORDEN).RefersTo", "=Inventario!$I$6:$I$15"),
          answered(), is("Range(F6).Formula", "=(PRECIO-COSTO)/PRECIO"),
          is("Range(F6).Value", 150.0 / 450),
                    is("Range(J6).Formula", "=IF(EXISTENCIA<=REORDEN,MAXIMO-EXISTENCIA,0)"), is("Range(J6).Value", 85)}},
        {1033, {"Agentes"},
         {is("Range(E20).Value", kEmpty), is("Range(F20).Value", kEmpty), is("Range(D20).Value", "Total"),
          is("ActiveSheet.ListObjects(Tabla1).Range.Address", "$C$2:$F$18"),
          answered(), is("Range(E20).Value", 434000),
          put("Range(E20).Formula", "=SUM(Tabla1[Alcanzado])"), is("Range(E20).Formula", "=SUM(Tabla1[Alcanzado])"),
          is("Range(E20).Value", 434000)}},
        {1035, {"Hoja1"},
         {is("Range(B5).Formula", "=B4/H4"), is("Range(C5).Value", kEmpty), is("Range(H4).Value", 13.25),
          is("Range(H5).Value", 17.6), put("Range(B5).Formula", "=B4/$H$4"), put("Range(C5).Formula", "=C4/$H$4"),
          is("Range(C5).Value", 168450 / 13.25)}},
        {1043, {"UTILIDADES"},
         {is("Range(B6).Formula", "=B4/H5"), is("Range(E5).Formula", "=E4/$H$4"), is("Range(C6).Value", kEmpty),
          put("Range(C6).Formula", "=C4/$H$5"), is("Range(C6).Value", 53700 / 17.6)}},
        {1047, {"Alumnos"},
         {is("Range(G20).Value", kEmpty), answered(), is("Range(G20).Value", 9)}},
        {1048, {"Empleados"},
         {is("Range(C8).Value", "EE22"), is("Range(B8).Value", kEmpty), is("Range(J2).Value", "Clave"),
          answered(),
          is("Range(B8).Value", "ANSELMO  GALÍNDREZ T."), put("Range(C8).Value", "EE99"),
          is("Range(B8).Errors(1).Value", true)}},
        {1052, {"Hoja1"},
         {is("Range(A4:A24).NumberFormat", "General"), is("Range(A24).Value", 2121),
          answered(), is("Range(A4).Text", "QZ2101")}},
        {1059, {"Empleados"},
         {is("ActiveWorkbook.Names.Count", 9), is("ActiveWorkbook.Names(7).Name", "NOMBRE"),
          is("ActiveWorkbook.Names(1).RefersToRange.AddressLocal", "$C$2:$C$60"),
          is("ActiveWorkbook.Names(2).RefersToRange.AddressLocal", "$E$2:$E$60"),
          is("ActiveWorkbook.Names(3).RefersToRange.AddressLocal", "$A$2:$A$60"),
          is("ActiveWorkbook.Names(4).RefersToRange.AddressLocal", "$H$2:$H$60"),
          is("ActiveWorkbook.Names(5).RefersToRange.AddressLocal", "$D$2:$D$60"),
          is("ActiveWorkbook.Names(6).RefersToRange.AddressLocal", "$G$2:$G$60"),
          is("ActiveWorkbook.Names(7).RefersToRange.AddressLocal", "$B$2:$B$30"),
          is("ActiveWorkbook.Names(8).RefersToRange.AddressLocal", "$I$2:$I$60"),
          is("ActiveWorkbook.Names(9).RefersToRange.AddressLocal", "$F$2:$F$60"), is("Range(B60).Value", "Olga"),
          answered(),
          is("ActiveWorkbook.Names(7).RefersToRange.AddressLocal", "$B$2:$B$60")}},
        {1077, {"Ventas"},
         {is("Range(E5).Errors(1).Value", true), is("Range(E5).NumberFormat", "General"),
          answered(), is("Range(E5).Errors(1).Value", false)}},
        {1080, {"Nomina", "Desarrollo", "Gerencia"},
         {is("Sheets(Nomina).Range(F6).Value", kEmpty), is("Sheets(Nomina).Range(G6).Value", kEmpty),
          is("Sheets(Desarrollo).Range(F6).Value", 64200), is("Sheets(Gerencia).Range(G6).Value", 8318),
          put("Sheets(Nomina).Range(F6).Formula", "=Desarrollo!F6+Gerencia!F6"),
          put("Sheets(Nomina).Range(G6).Formula", "=+Gerencia!G6+Desarrollo!G6"),
          is("Sheets(Nomina).Range(F6).Value", 147380), is("Sheets(Nomina).Range(G6).Value", 14738)}},
        {1089, {"Hoja1"},
         {is("Range(A4:A24).NumberFormat", "General"), is("Range(A4).Value", 301),
          answered(), is("Range(A24).Text", "GD321")}},

        // ---- Cell formats, table styles and theme colours, validation ---------------
        {1001, {"Ventas"},
         {is("Range(B1).Value", "Ventas del primer semestre"), is("Range(B1).MergeCells", false),
          is("Range(B1).HorizontalAlignment", 1), is("Range(B1).Font.Color", 0), is("Range(B1).Interior.Color", 16777215)}},
        {1003, {"Empleados"},
         {is("ActiveSheet.ListObjects.Count", 0), is("Range(A2).Value", "Clave"), is("Range(A27).Value", "E124"),
          is("Range(A2:E2).Font.FontStyle", "Normal"), is("Range(A2:E2).Interior.Color", 16777215),
          is("Range(A3:E27).Font.Name", "Calibri"), is("Range(A3:E27).Interior.Color", 16777215), is("Range(A28).Value", kEmpty)}},
        {1026, {"EMPLEADOS"},
         {is("Range(G4).Value", 500), is("Range(G6).Value", 500), is("Range(G13).Value", 500), is("Range(G18).Value", 500),
          is("Range(G22).Value", 500), is("Range(F10).Value", 4500), is("Range(F15).Value", 6500), is("Range(F22).Value", 6500),
          is("Range(F4:G22).Font.Color", 0), is("Range(F4:G22).Font.FontStyle", "Normal")}},
        {1029, {"Articulos"},
         {is("Range(D6:J32).Style.Name", "Normal"), is("Range(D6:J32).NumberFormat", "General"), is("Range(H2).MergeCells", true),
          is("Range(H2).HorizontalAlignment", -4108), is("Range(H2).Style.Name", "Normal"), is("Range(J32).HasFormula", true),
          put("Range(J6:J32).Style", "Currency"),
          is("Range(J6:J32).NumberFormat", "_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)"),
          put("Range(H2).NumberFormat", "[$-80A]d\" de \"mmmm\" de \"yyyy;@"), is("Range(H2).Text", "12 de diciembre de 2025")}},
        {1034, {"Agentes"}, {is("Range(B1).Value", "Agentes de ventas por zona"), is("Range(B1).Font.Color", 0)}},
        {1056, {"Quincena"},
         {is("ActiveSheet.ListObjects(NOMINA).ShowTotals", false), is("ActiveSheet.ListObjects(Nomina).Range.Address", "$A$3:$E$15")}},
        {1058, {"Calificaciones"},
         {is("Range(I2).FormatConditions.Count", 3), is("Range(I31).FormatConditions.Count", 3),
          is("Range(I2:I31).FormatConditions.Count", 3), is("Range(I32).FormatConditions.Count", 0), is("Range(I2).HasFormula", true)}},
        {1061, {"Sucursales"}, {is("Range(A5).Value", "Código postal"), is("Range(A18).Value", "33684")}},
        {1081, {"Ventas"},
         {is("ActiveSheet.ListObjects.Count", 0), is("Range(B5).Value", "Vendedor"), is("Range(B5).CurrentRegion.Address", "$B$5:$G$14")}},
        {1085, {"Calificaciones"},
         {is("ActiveSheet.Shapes.Count", 0), is("Range(C3:C20).Validation.Type", 1), is("Range(C7).Validation.Value", false),
          is("Range(C8).Validation.Value", false), is("Range(C14).Validation.Value", false), is("Range(C19).Validation.Value", false),
          is("Range(C3:C6).Validation.Value", true), is("Range(C9:C13).Validation.Value", true), is("Range(C15:C18).Validation.Value", true),
          is("Range(C20).Validation.Value", true), is("Range(C7).Top", 90), is("Range(C19).Top", 270)}},
        {1087, {"Metas"},
         {is("Range(J9).Value", "ALCANZADO"), is("Range(J10).Value", "NO ALCANZADO"), is("Range(G2).Value", "Estado"),
          is("Range(G3).Value", kEmpty), is("Range(G18).Value", kEmpty)}},
        {1090, {"Empleados"},
         {is("ActiveSheet.ListObjects.Count", 0), is("Range(A2:E2).Font.FontStyle", "Normal"),
          is("Range(A3:E27).Interior.Color", 16777215), is("Range(E2).Value", "Sueldo")}},

        // ---- Page setup, comments, files, views, sheets, protection, options -----
        {1002, {"Empleados"}, {is("Range(A2).Value", "Clave"), is("Range(E22).Value", 18030), is("Range(A23).Value", kEmpty)}},
        {1005, {"Sales Analysis"},
         {is("ActiveSheet.Comments.Count", 0), is("Range(E4).Value", "Precio de lista"), is("Range(E6).Value", 180)}},
        {1007, {"Estadisticas de vehículos", "Resumen", "Hoja1"}, {is("Sheets(Hoja1).Visible", 0)}},
        {1008, {"Empleados"}, {is("ActiveWorkbook.Name", "VERANDEL.XLSX"), is("ActiveWorkbook.FileFormat", 51)}},
        {1009, {"Presupuesto"}, {is("ActiveWorkbook.Final", false)}},
        {1011, {"Empleados"}, {is("Range(A3).Value", "Clave")}},
        {1017, {"AGENTES"}, {is("ActiveWorkbook.Name", "VERANDEL.XLSX")}},
        {1018, {"Nómina"},
         {is("ActiveSheet.Shapes.Count", 1), is("ActiveSheet.Shapes(Picture 2).Type", 13), is("ActiveSheet.Hyperlinks.Count", 0)}},
        {1021, {"Estadisticas de vehículos", "Resumen"}, {is("Sheets(Resumen).Range(C5).Value", 1270800)}},
        {1031, {"Hoja1"},
         {is("Range(B10).Value", "Tañol"), is("Range(B14).Value", "Pimo"), is("Range(C17).Value", "Tobe"),
          is("Range(C18).Value", "Mindar")}},
        {1032, {"Hoja1", "Hoja2", "Hoja3"},
         {is("WORKSHEETS(1).Comments.Count", 3), is("Application.DisplayCommentIndicator", -1),
          is("Range(H4).Comment.Text", "Verandel:\nActualizar usando la página del Bolven Trascal de la Monteravía"),
          is("Range(B5).Comment.Text", "Verandel:\nHacer descuento por fecha de vencimiento"),
          is("Range(H5).Comment.Text", "Verandel:\nActualizar usando como referencia el Banco Bronave")}},
        {1036, {"Nomina"},
         {is("Sheets(1).Columns(1).Hidden", false), is("Sheets(1).Columns(4).Hidden", false),
          is("Sheets(1).Columns(6).Hidden", false), is("Sheets(1).Columns(8).Hidden", false),
          is("Range(G4).HasFormula", true)}},
        {1038, {"Ventas"}, {is("Sheets(1).Tab.ColorIndex", -4142)}},
        {1040, {"Baile", "Respaldo"}, {is("Sheets(1).Tab.ColorIndex", -4142)}},
        {1041, {"Baile", "Respaldo"}, {is("Sheets(1).Tab.ColorIndex", 51), is("Sheets(2).Tab.ColorIndex", 35)}},
        {1042, {"Nomina", "Bancos"},
         {is("Sheets(1).Columns(2).Hidden", false), is("Sheets(1).Columns(4).Hidden", false),
          is("Sheets(1).Columns(5).Hidden", false), is("Sheets(1).Columns(7).Hidden", false)}},
        {1044, {"Hoja1"},
         {is("Sheets(Hoja1).Columns(4).Hidden", true), is("Sheets(Hoja1).Columns(5).Hidden", true),
          is("Sheets(Hoja1).Columns(6).Hidden", true), is("Sheets(Hoja1).Columns(7).Hidden", false)}},
        {1049, {"Presupuesto"}, {is("Application.DisplayFormulaBar", true)}},
        {1050, {"Presupuesto"}, {is("ActiveWindow.Zoom", 100)}},
        {1051, {"Registro"},
         {is("ActiveWindow.Split", false), is("Range(A7).Value", "Folio"), is("Range(A127).Value", 1120)}},
        {1053, {"Gastos"},
         {is("Range(B3).Value", "Enero"), is("Range(C3).Value", kEmpty), is("Range(G3).Value", kEmpty)}},
        {1054, {"Visitas"}, {is("ActiveWorkbook.Name", "VERANDEL.XLSX")}},
        {1057, {"Presupuesto"}, {is("ActiveWindow.DisplayFormulas", false), is("Range(E10).HasFormula", true)}},
        {1062, {"Ventas"},
         {is("WORKSHEETS(1).ProtectContents", false), is("Range(H4:H5).Locked", true), is("Range(A1:H6).Locked", true),
          is("Range(H4).Value", 13.25), is("Range(C5).Formula", "=C4/$H$4"), is("Range(E6).Formula", "=E4/$H$5")}},
        {1063, {"Inventario"}, {is("ActiveWorkbook.MultiUserEditing", false), is("ActiveSheet.ListObjects.Count", 0)}},
        {1064, {"Inventario"},
         {is("ActiveWorkbook.MultiUserEditing", false), is("ActiveWorkbook.AutoUpdateFrequency", 0),
          is("ActiveSheet.ListObjects.Count", 0)}},
        {1067, {"Baile", "Septiembre"},
         {is("Workbooks.Count", 2), is("Workbooks(1).Name", "RESPALDO.XLSX"),
          is("Workbooks(RESPALDO.XLSX).Sheets.Count", 2), is("Workbooks(RESPALDO.XLSX).Sheets(2).Name", "Agosto"),
          is("ActiveWorkbook.Name", "VERANDEL.XLSX")}},
        {1071, {"Hoja1"},
         {is("ActiveSheet.ListObjects(Tabla1).TableStyle", "TableStyleMedium2"),
          is("ActiveSheet.ListObjects(TABLA1).ShowTableStyleRowStripes", true)}},
        {1072, {"Hoja1"},
         {is("ActiveSheet.ListObjects(Tabla1).ShowTableStyleRowStripes", false),
          is("ActiveSheet.ListObjects(Tabla1).ShowTableStyleColumnStripes", false)}},
        {1073, {"EMPLEADOS"},
         {is("ActiveWorkbook.Name", "VERANDEL.XLS"), is("ActiveSheet.ListObjects(EMPLEADOS).TableStyle", "TableStyleMedium2")}},
        {1074, {"Presupuesto"},
         {is("ActiveWorkbook.CustomDocumentProperties.Count", 6),
          is("ActiveWorkbook.CustomDocumentProperties(Revisó).Value", true),
          is("ActiveWorkbook.BuiltinDocumentProperties(Author).Value", "Zozavurizeravez")}},
        {1076, {"ALUMNOS"},
         {is("ActiveSheet.ListObjects(ALUMNOS).Range.Address", "$A$1:$F$17"),
          is("ActiveSheet.ListObjects(ALUMNOS).TableStyle", "TableStyleMedium2"),
          is("ActiveSheet.ListObjects(ALUMNOS).ShowTableStyleRowStripes", true)}},
        {1082, {"Hoja1", "Hoja2", "Hoja3"}, {}},
        {1084, {"Hoja1", "Hoja2", "Hoja3"}, {}},

        // ---- Pictures, hyperlinks, shapes and charts ---------------------------------
        {1006, {"Hoja1"},
         {is("ActiveSheet.Shapes.Count", 1), is("ActiveSheet.Shapes(Picture 2).Width", 42),
          is("ActiveSheet.Shapes(Picture 2).Height", 61.5), is("ActiveSheet.Shapes(Picture 2).LockAspectRatio", -1),
          is("ActiveSheet.Hyperlinks.Count", 0)}},
        {1016, {"Ventas"},
         {is("Charts.Count", 0), is("ActiveSheet.ChartObjects.Count", 0), is("Range(A4).Value", "1997"),
          is("Range(A12).Value", "2005"), is("Range(B12).Value", 17300)}},
        {1019, {"AGENTES"}, {is("ActiveSheet.Shapes.Count", 0), is("Range(H2).Top", 15), is("Range(H3).Top", 30)}},
        {1028, {"Agentes"},
         {is("Charts.Count", 0), is("ActiveSheet.ChartObjects.Count", 0), is("Range(A4).Value", "Laura Méndez"),
          is("Range(A19).Value", "Raúl Pinto"), is("Range(A20).Value", kEmpty)}},
        {1039, {"Hoja1"},
         {is("ActiveSheet.Shapes.Count", 1), is("ActiveSheet.Shapes(Picture 2).Type", 13), is("ActiveSheet.Hyperlinks.Count", 0)}},
        {1046, {"Hoja1"},
         {is("Sheets(1).Shapes.Count", 1), is("ActiveSheet.Shapes(1).Name", "Picture 2"), is("Sheets(1).Hyperlinks.Count", 0)}},
        {1055, {"Diagrama"},
         {is("ActiveSheet.Shapes.Count", 17), is("ActiveSheet.Shapes(9 Flowchart: Decision).AutoShapeType", 63),
          is("ActiveSheet.Shapes(10 Flowchart: Connector).AutoShapeType", 73)}},
        {1060, {"Cartelera", "DRAMA"},
         {is("ActiveWorkbook.Charts.Count", 1), is("Charts(1).Name", "DRAMA"), is("Charts(1).ChartStyle", 1)}},
        {1075, {"Catálogo"},
         {is("ActiveSheet.Shapes.Count", 1), is("ActiveSheet.Shapes(1).Type", 13), is("ActiveSheet.Shapes(1).ThreeD.BevelTopType", 1),
          is("ActiveSheet.Shapes(1).ThreeD.BevelBottomType", 1)}},
        {1078, {"Estadisticas de vehículos", "Gráfico1"},
         {is("Charts.Count", 1), is("Charts(1).ChartType", 5), is("Charts(1).SeriesCollection(1).Points.Count", 5),
          is("Charts(1).SeriesCollection(1).Points(1).Explosion", 0), is("Sheets(Estadisticas de vehículos).Range(B6).Value", 1997),
          is("Sheets(Estadisticas de vehículos).Range(A201).Value", kEmpty)}},
        {1079, {"Ventas", "Gráfico1"},
         {is("ActiveWorkbook.Charts.Count", 1), is("Charts(1).Axes(1).ReversePlotOrder", false),
          is("Charts(1).Axes(2).TickLabels.NumberFormat", "#,##0.00")}},
        {1083, {"Hoja1"},
         {is("ActiveSheet.Shapes.Count", 1), is("ActiveSheet.Shapes(Picture 2).Width", 42), is("ActiveSheet.Shapes(Picture 2).Height", 33),
          is("ActiveSheet.Shapes(Picture 2).LockAspectRatio", 0)}},
        {1086, {"Hoja1"}, {is("ActiveSheet.Shapes.Count", 2), is("ActiveSheet.Shapes(1).Type", 13), is("ActiveSheet.Shapes(2).Type", 13)}},
        // ---- Copy, sort, filter, answer keys, subtotals -----------------------------
        {1012, {"EMPLEADOS"},
         {is("Sheets(EMPLEADOS).AutoFilterMode", false), is("Range(D3).Value", "Departamento"), is("Range(D16).Value", "Operaciones"),
          is("Range(D20).Value", "Operaciones"), is("Range(D15).Value", "Gerencia"), is("Range(D21).Value", "Recursos Humanos"),
          is("Range(G3).Value", "Bono"), is("Range(B25).Value", kEmpty)}},
        {1023, {"Nomina"},
         {is("Range(B2).Value", "Nómina de la quincena"), is("Range(E3).Value", "Puesto"), is("Range(D4).Value", "Desarrollo"),
          is("Range(D24).Value", "Ventas"), is("Range(B25).Value", kEmpty)}},
        {1025, {"Nomina"},
         {is("Range(D1).Value", "Departamento"), is("Range(D4).Value", "Desarrollo"), is("Range(D11).Value", "Desarrollo"),
          is("Range(D24).Value", "Desarrollo"), is("Range(D29).Value", kEmpty),
          put("Range(D29).FormulaLocal", "=CONTAR.SI(D2:D28,\"desarrollo\")"), is("Range(D29).Value", 3)}},
        {1037, {"Ventas"},
         {is("Range(E2).Formula", "=D2/B2"), is("Range(E3).Formula", kEmpty), is("Range(E14).Formula", kEmpty),
          is("Range(H10).Value", kEmpty), is("Range(A13).Value", "Locker")}},
        {1045, {"Hoja1"},
         {is("Range(B2).Value", "Sueldos del personal"), is("Range(F3).Value", "Sueldo"), is("Range(B4).Value", "Ávila"),
          is("Range(B21).Value", "Zavala"), is("Range(B22).Value", kEmpty)}},
        {1065, {"Empleados", "Notas"},
         {is("Sheets(1).AutoFilterMode", false), is("Range(A2).Font.Color", 0), is("Range(A4:E4).Font.Color", 255),
          is("Range(A6:E6).Font.Color", 16711680), is("Range(C4).Interior.Color", 65535)}},
        {1066, {"Hoja1"},
         {is("Range(B2).Value", "Tañol,Iván,Ventas,Vendedor,8500"), is("Range(B11).Value", "Lara,Emilio,Sistemas,Soporte,9900"),
          is("Range(C2).Value", kEmpty), is("Range(A11).Value", 10)}},
        {1068, {"Empleados", "Respaldo Septiembre", "SR", "CORR"},
         {is("Sheets(SR).Visible", 0), is("Sheets(CORR).Visible", 0), is("Sheets(Respaldo Septiembre).Range(B1).Font.Bold", false),
          is("Sheets(Empleados).Range(B1).Font.Bold", true), is("Sheets(CORR).Range(G6).Font.Strikethrough", true),
          is("Sheets(Respaldo Septiembre).Range(B2).Value", "E101")}},
        {1069, {"Nomina"},
         {is("Range(D1).Value", "Departamento"), is("Range(F1).Value", "Bono"), is("Range(G1).Value", "Sueldo"),
          is("Range(A1).CurrentRegion.Address", "$A$1:$G$24"), is("Range(A1:G24).EntireRow.OutlineLevel", 1),
          is("ActiveSheet.HPageBreaks.Count", 0), is("Range(A1000).Value", kEmpty)}},
        {1070, {"EMPLEADOS", "SR", "Corr"},
         {is("Range(A1).CurrentRegion.Address", "$A$1:$E$27"), is("Range(A4).Value", "Tañol"), is("Range(A9).Value", "Varoda"),
          is("Range(A15).Value", "Cúbrol"), is("Range(A22).Value", "Zaón"), is("Sheets(SR).Visible", 0),
          is("Sheets(Corr).Range(A23).Value", "Zamora"), is("Sheets(Corr).Range(A24).Value", kEmpty)}},
        {1088, {"EMPLEADOS"},
         {is("Sheets(EMPLEADOS).AutoFilterMode", true), is("Sheets(EMPLEADOS).FilterMode", false),
          is("Sheets(EMPLEADOS).AutoFilter.Range.Address", "$B$3:$G$24"), is("Range(D21).Value", "Recursos Humanos"),
          is("Range(D24).Value", "Recursos Humanos")}},

        // ---- Auxiliary workbooks, opened as they are written ----------------------
        {301, {"SR", "CORR"},
         {is("Sheets(SR).Range(B2).Value", "Tañol,Iván,Ventas,Vendedor,8500"), is("Sheets(SR).Range(C2).Value", kEmpty),
          is("Sheets(CORR).Range(B2).Value", "Tañol"), is("Sheets(CORR).Range(F11).Value", 9900), is("Sheets(CORR).Range(G2).Value", kEmpty)}},
        {302, {"Julio", "Agosto"}, {is("Range(A1).Value", "Alumno"), is("Range(B6).Value", 14)}},
    };
    // The function-local static gives both the parameterised suite and the folder test the same
    // single table.
    return table;
}

// ---- Reading and writing object-model paths ---------------------------------

// "Sheets(Ventas).Range(E8).Errors(1).Value": members separated by dots, each
// with at most one argument in parentheses (a whole number is an index).
struct Segment {
    // Name of the property or method to fetch, with the parenthesised argument removed.
    QString member;
    // Absent when the segment has no parentheses. Holds an int when the whole argument parses as
    // one and the text otherwise, so Names(7) indexes while Names(EXISTENCIA) looks up by name.
    std::optional<Variant> argument;
};

// Splits a path at dots outside parentheses, so a dot inside an argument stays part of it:
// Workbooks(RESPALDO.XLSX).Sheets.Count gives three segments, Workbooks with argument
// RESPALDO.XLSX, then Sheets, then Count.
std::vector<Segment> segmentsOf(const QString& path) {
    std::vector<Segment> out;
    QString current;
    // Nesting level of the parentheses seen so far; only a dot at level zero separates segments.
    int depth = 0;
    // Turns the collected text into a segment and starts a new one; it runs at each separating dot
    // and once more after the loop for the last member.
    auto flush = [&] {
        Segment s;
        // Only the first opening parenthesis splits member from argument, so each segment carries
        // at most one argument.
        const int open = current.indexOf(u'(');
        if (open < 0) {
            s.member = current;
        } else {
            s.member = current.left(open);
            // Takes everything between the opening parenthesis and the last character, which the
            // path format expects to be the closing one: for Errors(1), open is 6 and size is 9,
            // so mid(7, 1) yields 1.
            const QString arg = current.mid(open + 1, current.size() - open - 2);
            bool whole = false;
            // toInt succeeds only when the whole text is a number, so Shapes(9 Flowchart:
            // Decision) keeps its argument as text.
            const int n = arg.toInt(&whole);
            s.argument = whole ? Variant(n) : Variant(arg);
        }
        out.push_back(s);
        current.clear();
    };
    // Parentheses are counted but still appended to the current text, which flush later splits on.
    for (QChar c : path) {
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (c == u'.' && depth == 0) flush();
        else current += c;
    }
    // The text after the last dot has no dot to trigger flush, so it is flushed here; an empty
    // path yields one segment with an empty member.
    flush();
    return out;
}

// Fetches one segment from an object, passing the argument only when the segment has one, as an
// int index or as a name.
Variant member(const Variant& object, const Segment& s) {
    return s.argument ? object.get(s.member, *s.argument) : object.get(s.member);
}

// Walks the whole path from the application, applying each segment to the result of the previous
// one; an exception from any member call is left to the caller.
Variant read(const Variant& app, const QString& path) {
    Variant v = app;
    for (const Segment& s : segmentsOf(path)) v = member(v, s);
    return v;
}

// Walks every segment but the last as a read, then assigns the value to the last member:
// Range(E2).Formula resolves Range(E2) and sets its Formula.
void write(const Variant& app, const QString& path, const Variant& value) {
    const std::vector<Segment> segments = segmentsOf(path);
    Variant v = app;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) v = member(v, segments[i]);
    // Any argument on the last segment is ignored, so the final member must be a plain property
    // name.
    v.put(segments.back().member, value);
}

// Renders a value for failure messages only. Errors and objects are checked first, so they are
// reported as such instead of being converted to text, and Nothing is told apart from a live
// object.
QString describe(const Variant& v) {
    if (v.isError()) return QStringLiteral("<error %1>").arg(v.errorCode());
    if (v.isObject()) return v.isNothing() ? QStringLiteral("<Nothing>") : QStringLiteral("<object>");
    if (v.isNull()) return QStringLiteral("<Null>");
    if (v.isEmpty()) return QStringLiteral("<Empty>");
    if (v.isBoolean()) return v.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    return vb::toText(v);
}

// Numbers compare within rounding, texts exactly, an expected "" also
// matches an empty cell.
bool same(const Variant& actual, const Variant& expected) {
    // A Boolean expectation needs a Boolean actual, so True never matches a plain numeric -1 or 1.
    if (expected.isBoolean()) return actual.isBoolean() && actual.boolValue() == expected.boolValue();
    if (expected.isNumeric()) {
        // A Boolean actual is refused for a numeric expectation even if the Variant reports it as
        // numeric, so an expected -1 must come back as a number.
        if (!actual.isNumeric() || actual.isBoolean()) return false;
        // Relative tolerance of 1e-9 with a floor of 1: an expected 90000 allows a difference up
        // to 9e-5, and an expected 0.0556 allows 1e-9, enough for division results like
        // 5000.0/90000.
        return std::fabs(actual.number() - expected.number()) <= 1e-9 * std::max(1.0, std::fabs(expected.number()));
    }
    // An expected empty text also accepts an Empty actual, which is how blank cells are checked
    // with kEmpty.
    if (expected.isString() && expected.string().isEmpty() && actual.isEmpty()) return true;
    // Otherwise the comparison is exact text equality, case and accents included, and any actual
    // that is not text fails.
    return actual.isString() && actual.string() == expected.string();
}

// ---- The tests -----------------------------------------------------------------

class StartingWorkbooks : public ::testing::TestWithParam<Book> {
protected:
    // state is built from the machine, so machine must stay declared before state for the
    // initialiser to see a constructed object. The body installs the Office service, registers the
    // Excel class on the machine, fills the item state and completes the service defaults, and
    // only then builds ExcelItems over state and services.
    StartingWorkbooks() : state(*machine, core::Flavour::spreadsheet()) {
        machine->service<excel::Office>().install();
        excel::registerExcelClass(*machine);
        testing_support::prepareItemState(machine, state);
        services.completeDefaults(state);
        items = std::make_unique<engine::xl::ExcelItems>(state, services);
    }
    // Closes the scenario only when ExcelItems exists and AppOffice holds a live object, so a test
    // that never got an application skips the close.
    ~StartingWorkbooks() override {
        if (items && !state.AppOffice.isEmpty() && !state.AppOffice.isNothing()) items->CierraEscenario();
    }

    // Opens the workbook as the program does: a starting workbook through the
    // engine (written, opened, prepared, converted), an auxiliary one written
    // from its resource and opened as it is.
    void open(int number) {
        // Starts the application first; both kinds of workbook then depend on state.AppOffice and
        // the documents folder.
        items->AbreExcel();
        if (number > 1000) {
            // Item id from the workbook number, e.g. 1013 gives 13. The scenario name pads it to
            // two digits, so 1004 gives EC07Q04 and 1013 gives EC07Q13.
            const auto id = static_cast<std::int16_t>(number - 1000);
            items->AbreEscenario(id, 1, QStringLiteral("EC07Q%1").arg(id, 2, 10, QLatin1Char('0')));
        } else {
            // An auxiliary workbook is written to the documents folder under its number, e.g. 301
            // becomes AUX301.XLS there. It is then opened with Workbooks.Open, without the
            // engine's preparation.
            const QString path = state.RutaMisDocumentos + QStringLiteral("\\AUX%1.XLS").arg(number);
            core::GeneraRecursos(state, number, path);
            state.AppOffice.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
        }
    }

    // Lists the active workbook's sheet names in collection order, indexing Item from 1 to Count
    // as the object model does.
    std::vector<QString> sheetNames() const {
        const Variant sheets = state.AppOffice.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Sheets"));
        std::vector<QString> names;
        const int count = vb::toLong(sheets.get(QStringLiteral("Count")));
        for (int i = 1; i <= count; ++i)
            names.push_back(vb::toText(sheets.get(QStringLiteral("Item"), i).get(QStringLiteral("Name"))));
        return names;
    }

    // Test machine whose recorded message boxes show whether opening raised any dialog.
    testing_support::TestMachine machine;
    core::ProgramState state;
    engine::EngineServices services;
    // Created last in the constructor, after state and services are ready; the destructor checks
    // it before closing the scenario.
    std::unique_ptr<engine::xl::ExcelItems> items;
};

// For each workbook: open it, require no message box and an active workbook, check the sheet
// names, then run the steps in order.
TEST_P(StartingWorkbooks, OpensWithWhatItsGraderReads) {
    const Book& book = GetParam();
    open(book.number);
    // A message box raised while opening fails the test and prints its prompt; front() is only
    // reached on failure, when the list is known to be non-empty.
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes().front().prompt.toStdString();
    ASSERT_FALSE(state.AppOffice.get(QStringLiteral("ActiveWorkbook")).isNothing());
    // Uses EXPECT rather than ASSERT, so the steps still run and report their cells even when the
    // sheet names differ.
    EXPECT_EQ(sheetNames(), book.sheets);
    for (const Step& step : book.steps) {
        const QString path = QString::fromUtf8(step.path);
        // Each failure inside this iteration is tagged with the step's path, or with the
        // right-answer label.
        SCOPED_TRACE(path.toStdString());
        try {
            if (step.rightAnswer) {
                // The right-answer table is keyed by item id, the workbook number minus 1000.
                const sheet_answers::RightAnswer* right = sheet_answers::rightAnswerOf(book.number - 1000);
                ASSERT_NE(right, nullptr) << "no right answer for item " << book.number - 1000;
                // Some answers need extra files in the documents folder; the optional hook writes
                // them before the answer is applied.
                if (right->files) right->files(*machine, state.RutaMisDocumentos);
                // Applies the answer to the live application; the following steps then read its
                // effects, e.g. for 1014, E26 holding =MAX(F4:F24) with the value 31250.
                right->answer(state.AppOffice);
                continue;
            }
            if (step.write) {
                write(state.AppOffice, path, step.value);
                continue;
            }
            const Variant actual = read(state.AppOffice, path);
            // The failure message shows both values through describe, so an error, Empty or
            // Nothing is visible instead of empty text.
            EXPECT_TRUE(same(actual, step.value))
                << "read " << describe(actual).toStdString() << ", expected " << describe(step.value).toStdString();
        } catch (const vb::Error& e) {
            // A member call that raises is recorded as one failure for this step, and the loop
            // goes on with the next step.
            ADD_FAILURE() << (step.write ? "writing" : "reading") << " raised " << e.number() << " "
                          << e.description().toStdString();
        }
    }
}

// One test per table line, named from its number, e.g. Workbook1013.
INSTANTIATE_TEST_SUITE_P(Shipped, StartingWorkbooks, ::testing::ValuesIn(books()),
                         [](const ::testing::TestParamInfo<Book>& info) {
                             return "Workbook" + std::to_string(info.param.number);
                         });

// Every text in the folder is built into the program under its number and
// has its line in the table above, and every line has its text.
TEST(StartingWorkbooksFolder, EveryTextIsBuiltInAndChecked) {
    // Only *.txt files directly in the folder are considered.
    const QStringList texts = QDir(kFolder).entryList({QStringLiteral("*.txt")}, QDir::Files);
    std::set<int> inFolder;
    for (const QString& name : texts) {
        bool number = false;
        // Only file names whose base is a whole number count, e.g. 1013.txt gives 1013; all others
        // are skipped.
        const int n = QFileInfo(name).completeBaseName().toInt(&number);
        if (!number) continue;
        inFolder.insert(n);
        // Numbers above 1000 are looked up among scenarios and the rest among auxiliaries, the
        // same split that open() uses.
        const QString type = n > 1000 ? core::kScenarios : core::kAuxiliaries;
        EXPECT_TRUE(core::loadResource(core::Flavour::spreadsheet(), type, n).has_value()) << name.toStdString();
    }
    // Guards against a folder path that yields few or no texts, where the loops below would
    // otherwise pass with little checked.
    EXPECT_GE(inFolder.size(), 40u);
    std::set<int> listed;
    for (const Book& b : books()) {
        // insert returns false for a number already seen, which would mean two test cases for one
        // workbook.
        EXPECT_TRUE(listed.insert(b.number).second) << b.number << " listed twice";
        // Each table line needs its text in the folder.
        EXPECT_TRUE(inFolder.count(b.number)) << b.number << " has no text in the folder";
    }
    // Each numbered text in the folder needs a table line, so no built-in workbook goes unchecked.
    for (int n : inFolder) EXPECT_TRUE(listed.count(n)) << n << " is not checked";
}

}  // namespace
