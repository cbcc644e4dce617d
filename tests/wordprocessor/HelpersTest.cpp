// The module helpers: border widths named as the dialog names them, the
// Windows user name and the month list.
#include "runtime/Convert.h"
#include "support/TestMachine.h"
#include "wordprocessor/inspection/Helpers.h"

#include <gtest/gtest.h>

namespace {

using wordprocessor::AnchoDeBorde;

TEST(AnchoDeBorde, NamesTheDialogsWidthsAndNothingElse) {
    const std::pair<int, const char*> cases[] = {
        {2, "1/4 pto"},   {4, "1/2 pto"},   {6, "3/4 pto"},         {8, "1 pto"},           {12, "1 1/2 pto"},
        {18, "2 1/4 pto"}, {24, "3 pto"},   {36, "4 1/2 pto"},      {48, "6 pto"},          {0, "No especificado"},
        {3, "No especificado"}, {96, "No especificado"}, {-8, "No especificado"}, {9999999, "No especificado"},
    };
    for (const auto& [width, name] : cases) EXPECT_EQ(AnchoDeBorde(width), QString::fromUtf8(name)) << width;
}

TEST(SUsername, IsTheWindowsUserWithoutPaddingOrNul) {
    testing_support::TestMachine tm;
    core::ProgramState s(*tm, core::Flavour::wordProcessor());
    tm->setUserName(QStringLiteral("ventas.maria.lopez.2"));
    EXPECT_EQ(wordprocessor::sUsername(s), QStringLiteral("ventas.maria.lopez.2"));
    EXPECT_EQ(s.ProcedimientoActual, QStringLiteral("sUsername"));
    tm->setUserName(QStringLiteral("ana") + QChar(0) + QStringLiteral("basura"));
    EXPECT_EQ(wordprocessor::sUsername(s), QStringLiteral("ana"));
    tm->setUserName(QString());
    EXPECT_EQ(wordprocessor::sUsername(s), QString());
}

TEST(CargaListasZonasMeses, FillsTheSixMonthsInTheirOrder) {
    wordprocessor::WordState w;
    wordprocessor::CargaListasZonasMeses(w);
    EXPECT_EQ(w.CondMeses, (std::array<QString, 6>{QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"),
                                                   QStringLiteral("JULIO"), QStringLiteral("DICIEMBRE"), QStringLiteral("AGOSTO")}));
}

}  // namespace
