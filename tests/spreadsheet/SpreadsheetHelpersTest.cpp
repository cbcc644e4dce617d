// The spreadsheet graders' name functions, theme look-up and condition tables.
#include "engine/CallSettings.h"
#include "spreadsheet/engine/ConditionTables.h"
#include "spreadsheet/engine/ExcelItems.h"
#include "spreadsheet/engine/HelperFunctions.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::xl;

// Names exist for -2 and for 1 to 13; 0 and 14 give an empty string.
TEST(NameFunctions, Efecto3D) {
    EXPECT_EQ(Efecto3D(-2), QStringLiteral("Efecto 3D mezclado"));
    EXPECT_EQ(Efecto3D(1), QStringLiteral("Sin efecto 3D"));
    EXPECT_EQ(Efecto3D(6), QStringLiteral("Ángulo"));
    EXPECT_EQ(Efecto3D(13), QStringLiteral("Art Decó"));
    EXPECT_EQ(Efecto3D(0), QString());
    EXPECT_EQ(Efecto3D(14), QString());
}

// Operator names stop at 8. Validation type 6 has no name although 7 does, so the type table has a
// gap rather than a plain upper bound.
TEST(NameFunctions, ValidationOperatorsAndTypes) {
    EXPECT_EQ(TipoOperador(2), QStringLiteral("no está entre"));
    EXPECT_EQ(TipoOperador(8), QStringLiteral("menor o igual que"));
    EXPECT_EQ(TipoOperador(9), QString());
    EXPECT_EQ(TipoValidacion(1), QStringLiteral("Número entero"));
    EXPECT_EQ(TipoValidacion(7), QStringLiteral("Personalizada"));
    EXPECT_EQ(TipoValidacion(6), QString());
    EXPECT_EQ(TipoValidacion(0), QString());
}

TEST(Themes, FolderIsTheParentOfTheApplicationFolder) {
    // The result is upper-cased and cut after the folder above the last one, keeping its
    // backslash. Colour files exist for schemes 2 to 21 only.
    EXPECT_EQ(themeParentFolder(QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14")),
              QStringLiteral("C:\\PROGRAM FILES\\MICROSOFT OFFICE\\"));
    EXPECT_EQ(themeColourFile(2), QStringLiteral("Document Themes 12\\Theme Colors\\Grayscale.xml"));
    EXPECT_EQ(themeColourFile(20), QStringLiteral("Document Themes 12\\Theme Colors\\Apex.xml"));
    EXPECT_EQ(themeColourFile(1), QString());
    EXPECT_EQ(themeColourFile(22), QString());
}

TEST(Themes, NamesAreReturnedEvenWhenNothingCanBeLoaded) {
    testing_support::TestMachine machine;
    core::ProgramState s(*machine, core::Flavour::spreadsheet());
    // No application: every statement that reaches it fails and is skipped.
    EXPECT_EQ(Temas(s, 1, QStringLiteral("Original.xlsx")), QStringLiteral("Office"));
    EXPECT_EQ(Temas(s, 4, QStringLiteral("Original.xlsx")), QStringLiteral("Brío"));
    EXPECT_EQ(Temas(s, 21, QStringLiteral("Original.xlsx")), QStringLiteral("Viajes"));
    EXPECT_EQ(Temas(s, 22, QStringLiteral("Original.xlsx")), QString());
}

TEST(ConditionTables, FixedValues) {
    testing_support::TestMachine machine;
    core::ProgramState s(*machine, core::Flavour::spreadsheet());
    // Index 15 is filled beforehand to show that celdillas writes only its own entries. Entries 1
    // to 6 run from F10 to F22 and 7 to 11 from G4 to G22, while 0 and 12 stay empty.
    ConditionTables t;
    t.TablaCeldas[15] = QStringLiteral("left by an earlier item");
    t.celdillas(s);
    EXPECT_EQ(s.ProcedimientoActual, QStringLiteral("celdillas"));
    EXPECT_EQ(t.TablaCeldas[0], QString());
    EXPECT_EQ(t.TablaCeldas[1], QStringLiteral("F10"));
    EXPECT_EQ(t.TablaCeldas[6], QStringLiteral("F22"));
    EXPECT_EQ(t.TablaCeldas[7], QStringLiteral("G4"));
    EXPECT_EQ(t.TablaCeldas[11], QStringLiteral("G22"));
    EXPECT_EQ(t.TablaCeldas[12], QString());
    EXPECT_EQ(t.TablaCeldas[15], QStringLiteral("left by an earlier item"));
    // CondIni fills the amount and cell tables from index 1; index 0 of CondCeldas stays empty.
    t.CondIni();
    EXPECT_EQ(t.CondImportes[1], QStringLiteral("83.25"));
    EXPECT_EQ(t.CondImportes[4], QStringLiteral("263.25"));
    EXPECT_EQ(t.CondCeldas[2], QStringLiteral("C8"));
    EXPECT_EQ(t.CondCeldas[4], QStringLiteral("C19"));
    EXPECT_EQ(t.CondCeldas[0], QString());
}

TEST(ExcelItems, WhichItemsArePreparedAgainAndWhichAreNotSaved) {
    // Item 73 is in both lists: its pristine copy is prepared again, and its workbook is taken
    // without saving.
    for (int id : {7, 41, 67, 71, 72, 73, 76, 84}) EXPECT_TRUE(preparedOnPristineCopy(id)) << id;
    for (int id : {4, 18, 33, 82, 23, 35}) EXPECT_FALSE(preparedOnPristineCopy(id)) << id;
    for (int id : {9, 73, 85}) EXPECT_TRUE(takenWithoutSaving(id)) << id;
    EXPECT_FALSE(takenWithoutSaving(8));
    EXPECT_EQ(engine::callPendingText(QStringLiteral("Excel")), QStringLiteral("La aplicación Excel se esta cargando, espere un momento"));
}

}  // namespace
