// What the office base reads from and writes to the machine's registry for
// both applications: the installation's folder and the user's name.
#include "platform/office/Installation.h"
#include "platform/office/OfficeUser.h"
#include "platform/registry/Registry.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

using namespace registry;

namespace {

class InstallationTest : public ::testing::Test {
protected:
    testing_support::TestMachine tm;
    Registry& reg = tm->service<Registry>();
};

TEST_F(InstallationTest, InstallRootIsWrittenAndReadAsAnInstallationLeavesIt) {
    EXPECT_EQ(office::installRoot(*tm, "Excel"), QString());
    office::setInstallRoot(*tm, "Excel", "C:\\Program Files\\Microsoft Office\\Office14\\");
    EXPECT_EQ(office::installRoot(*tm, "Excel"), QString("C:\\Program Files\\Microsoft Office\\Office14\\"));
    EXPECT_EQ(office::installRoot(*tm, "Word"), QString());
    auto v = reg.value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Office\\14.0\\Excel\\InstallRoot", "path");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->type, REG_SZ);
    EXPECT_TRUE(v->data.endsWith('\0'));
    EXPECT_EQ(office::installRootKey("Word"), "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\14.0\\Word\\InstallRoot");
}

TEST_F(InstallationTest, UserNameTakesThePolicyFirst) {
    EXPECT_EQ(office::userName(*tm), "candidato");
    EXPECT_EQ(office::userInitials(*tm), "C");
    writeText(*tm, "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Common\\UserInfo", "UserName", "Ana Ruiz");
    writeText(*tm, "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Common\\UserInfo", "UserInitials", "AR");
    EXPECT_EQ(office::userName(*tm), "Ana Ruiz");
    EXPECT_EQ(office::userInitials(*tm), "AR");
    writeText(*tm, "HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\Common\\UserInfo", "UserName",
              "Zozavurizeravez");
    EXPECT_EQ(office::userName(*tm), "Zozavurizeravez");
    EXPECT_EQ(office::userInitials(*tm), "AR");
}

}  // namespace
