#include "platform/machine/Programs.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestMachine;

class Dummy : public automation::AutoObject<Dummy> {
public:
    static const automation::MemberTable<Dummy>& members() {
        static const auto table = automation::MemberTable<Dummy>("cPDF");
        return table;
    }
};

class ProgramsTest : public ::testing::Test {
protected:
    TestMachine tm;
    machine::ComponentLibraries& libs() { return tm->service<machine::ComponentLibraries>(); }
    machine::Programs& programs() { return tm->service<machine::Programs>(); }
    void SetUp() override {
        libs().provide("Opdf.dll", "oPDF.cPDF", [] { return automation::make<Dummy>(); });
    }
};

TEST_F(ProgramsTest, SplitsQuotedArguments) {
    EXPECT_EQ(machine::splitCommandLine("regsvr32 \"C:\\Windows\\Opdf.dll\" /s"),
              (QStringList{"regsvr32", "C:\\Windows\\Opdf.dll", "/s"}));
    EXPECT_EQ(machine::splitCommandLine("  a  \"b c\"  "), (QStringList{"a", "b c"}));
}

TEST_F(ProgramsTest, Regsvr32RegistersAKnownLibraryThatExists) {
    EXPECT_FALSE(tm->classes().isRegistered("oPDF.cPDF"));
    programs().shell("regsvr32 \"C:\\Windows\\Opdf.dll\" /s");
    EXPECT_FALSE(tm->classes().isRegistered("oPDF.cPDF")) << "no file yet";
    tm.writeFile("C:\\Windows\\OPDF.DLL", "library");
    programs().shell("regsvr32 \"C:\\Windows\\Opdf.dll\" /s");
    EXPECT_TRUE(tm->classes().isRegistered("oPDF.cPDF"));
    EXPECT_EQ(tm->createObject("oPDF.cPDF").typeName(), "cPDF");
    EXPECT_EQ(programs().started().size(), 2);
}

TEST_F(ProgramsTest, UnknownLibraryOrProgram) {
    tm.writeFile("C:\\Windows\\otra.dll", "x");
    EXPECT_EQ(libs().registerFile("C:\\Windows\\otra.dll"), 4);
    EXPECT_EQ(libs().registerFile("C:\\Windows\\falta.dll"), 3);
    EXPECT_EQ(vb::errorNumberOf([&] { programs().shell("notepad.exe leeme.txt"); }), vb::kFileNotFound);
}

}  // namespace
