#include "environment/cQueryReg.h"
#include "platform/machine/Disk.h"
#include "platform/machine/SystemFacts.h"
#include "platform/registry/Registry.h"
#include "runtime/Error.h"
#include "core/ProgramState.h"
#include "support/TestMachine.h"

#include <cerrno>
#include <gtest/gtest.h>

using environment::cQueryReg;
using namespace registry;

namespace {

class CQueryRegTest : public ::testing::Test {
protected:
    testing_support::TestMachine tm;
    Registry& store = tm->service<Registry>();
    cQueryReg reg{*tm};

    void TearDown() override { EXPECT_TRUE(store.openHandles().empty()) << "a key was left open"; }

    QByteArray raw(HKEY root, const QString& path, const QString& name) {
        auto v = store.value(root, path, name);
        return v ? v->data : QByteArray("<missing>");
    }
};

struct PathCase {
    const char* path;
    HKEY defaultRoot;
    HKEY root;
    const char* sub;
    bool unknown;
};

TEST(ParseKeyPath, SplitsHiveAndSubKey) {
    const PathCase cases[] = {
        {"HKCU\\Software\\X", HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, "Software\\X", false},
        {"  HKEY_CURRENT_USER\\Software\\X  ", HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, "Software\\X", false},
        {"HKEY_CURRENT_USER\\Software\\X\\", HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, "Software\\X", false},
        {"HKEY_CURRENT_USER\\Software\\X\\\\", HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, "Software\\X\\", false},
        {"Software\\X", HKEY_CURRENT_USER, HKEY_CURRENT_USER, "Software\\X", false},
        {"hkcu\\Software\\X", HKEY_CURRENT_USER, HKEY_CURRENT_USER, "hkcu\\Software\\X", false},
        {"hkey_current_user\\Software\\X", HKEY_CURRENT_USER, HKEY_CURRENT_USER, "hkey_current_user\\Software\\X", false},
        {"HKCU", HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE, "HKCU", false},
        {"HKEY_LOCAL_MACHINE", HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, "", false},
        {"HKEY_CURRENT_USER\\", HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, "", false},
        {"HKEY_FOO\\Software", HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, "Software", true},
        {"Software\\HKEY_X\\Y", HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, "HKEY_X\\Y", true},
        {"HKU\\.Default", HKEY_CURRENT_USER, HKEY_USERS, ".Default", false},
        {"HKCC\\A", HKEY_CURRENT_USER, HKEY_CURRENT_CONFIG, "A", false},
        {"HKDD\\A", HKEY_CURRENT_USER, HKEY_DYN_DATA, "A", false},
        {"HKPD\\A", HKEY_CURRENT_USER, HKEY_PERFORMANCE_DATA, "A", false},
        {"HKLM\\A", HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, "A", false},
        {"HKCR\\A", HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, "A", false},
        {"A", 0x12345, HKEY_CLASSES_ROOT, "A", false},
    };
    for (const auto& c : cases) {
        QString sub = QString::fromLatin1(c.path);
        bool unknown = false;
        EXPECT_EQ(cQueryReg::ParseKeyPath(sub, c.defaultRoot, &unknown), c.root) << c.path;
        EXPECT_EQ(sub, QString::fromLatin1(c.sub)) << c.path;
        EXPECT_EQ(unknown, c.unknown) << c.path;
    }
}

TEST(StripRegNulls, MultiAndSingleModes) {
    const QString text = QStringLiteral("a") + QChar(0) + "b" + QChar(0) + "c";
    EXPECT_EQ(cQueryReg::StripRegNulls(text, true), "a b");
    EXPECT_EQ(cQueryReg::StripRegNulls(text, false), "a");
    EXPECT_EQ(cQueryReg::StripRegNulls("abc", true), "abc");
}

TEST_F(CQueryRegTest, BothPathFormsNameTheSameKey) {
    EXPECT_EQ(reg.SetReg("HKCU\\Software\\X", "v", vb::Variant("uno")), 0);
    EXPECT_TRUE(vb::sameValue(reg.GetReg("  HKEY_CURRENT_USER\\Software\\X\\ ", "v"), vb::Variant("uno")));
    EXPECT_TRUE(vb::sameValue(reg.GetReg("Software\\X", "v"), vb::Variant("uno")));
    // Lower-case hive names are sub-keys of the default root.
    reg.SetReg("hkcu\\Software\\X", "v", vb::Variant("dos"));
    EXPECT_EQ(store.text(HKEY_CURRENT_USER, "hkcu\\Software\\X", "v"), QString("dos"));
    // A hive alone names the root itself.
    reg.SetReg("HKEY_LOCAL_MACHINE", "EnLaRaiz", vb::Variant("x"));
    EXPECT_EQ(store.text(HKEY_LOCAL_MACHINE, "", "EnLaRaiz"), QString("x"));
    // Unknown hives go to HKEY_CLASSES_ROOT whatever the default.
    reg.SetReg("HKEY_FOO\\Software", "v", vb::Variant("y"), HKEY_CURRENT_USER);
    EXPECT_EQ(store.text(HKEY_CLASSES_ROOT, "Software", "v"), QString("y"));
}

TEST_F(CQueryRegTest, CreateKeyDefaultsToClassesRoot) {
    store.setJournalling(true);
    EXPECT_EQ(reg.CreateKey("Software\\X"), 0);
    EXPECT_TRUE(store.keyExists(HKEY_CLASSES_ROOT, "Software\\X"));
    EXPECT_EQ(reg.CreateKey("Software\\X"), 0);  // opens the existing one
    store.injectFault(Fault{.op = Op::Open, .keyPath = "HKEY_CURRENT_USER\\Software\\Y"});
    store.injectFault(Fault{.op = Op::Create, .keyPath = "HKEY_CURRENT_USER\\Software\\Y", .code = 1013});
    EXPECT_EQ(reg.CreateKey("HKEY_CURRENT_USER\\Software\\Y"), 1013);
    const auto& j = store.journal();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0].op, Op::Open);
    EXPECT_EQ(j[0].access, KEY_WRITE);
}

TEST_F(CQueryRegTest, GetRegOfEveryType) {
    const QString k = "HKEY_CURRENT_USER\\Software\\T";
    store.setValue(HKEY_CURRENT_USER, "Software\\T", "sz", REG_SZ, QByteArray("abc\0", 4));
    store.setValue(HKEY_CURRENT_USER, "Software\\T", "sinNul", REG_SZ, QByteArray("abc"));
    store.setValue(HKEY_CURRENT_USER, "Software\\T", "expand", REG_EXPAND_SZ, QByteArray("%USERPROFILE%\\x\0", 16));
    store.setValue(HKEY_CURRENT_USER, "Software\\T", "multi", REG_MULTI_SZ, QByteArray("a\0b\0\0", 5));
    store.setValue(HKEY_CURRENT_USER, "Software\\T", "vacio", REG_SZ, QByteArray());
    store.setDword(HKEY_CURRENT_USER, "Software\\T", "d26", 26);
    store.setDword(HKEY_CURRENT_USER, "Software\\T", "dneg", 0xFFFFFFFFu);
    store.setValue(HKEY_CURRENT_USER, "Software\\T", "bin", REG_BINARY, QByteArray("\x01\xA0\xFF", 3));
    store.setValue(HKEY_CURRENT_USER, "Software\\T", "bin0", REG_BINARY, QByteArray());
    store.setValue(HKEY_CURRENT_USER, "Software\\T", "raro", 11, QByteArray("12345678", 8));
    store.setValue(HKEY_CURRENT_USER, "Software\\T", "", REG_SZ, QByteArray("defecto\0", 8));

    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "sz"), vb::Variant("abc")));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "sinNul"), vb::Variant("ab")));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "expand"), vb::Variant("%USERPROFILE%\\x")));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "multi"), vb::Variant("a b")));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "vacio"), vb::Variant("")));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "d26"), vb::Variant::lng(26)));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "d26", HKEY_CURRENT_USER, true), vb::Variant("0x0000001A (26)")));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "dneg", HKEY_CURRENT_USER, true), vb::Variant("0xFFFFFFFF (-1)")));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "bin"), vb::Variant(QByteArray("\x01\xA0\xFF\0", 4))));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "bin", HKEY_CURRENT_USER, true), vb::Variant("01 A0 FF ")));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "bin0"), vb::Variant(QByteArray(1, '\0'))));
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k, "bin0", HKEY_CURRENT_USER, true), vb::Variant("")));
    EXPECT_TRUE(reg.GetReg(k, "raro").isEmpty());
    EXPECT_TRUE(reg.GetReg(k, "falta").isEmpty());
    EXPECT_TRUE(reg.GetReg(k + "\\NoHay", "sz").isEmpty());
    EXPECT_TRUE(vb::sameValue(reg.GetReg(k), vb::Variant("defecto")));

    EXPECT_EQ(reg.GetRegType(k, "bin"), 3);
    EXPECT_EQ(reg.GetRegType(k, "falta"), 0);
    EXPECT_TRUE(vb::sameValue(reg.GetRegDWord(k, "d26"), vb::Variant::lng(26)));
    EXPECT_TRUE(vb::sameValue(reg.GetRegDWord(k, "sz"), vb::Variant::lng(0)));
    EXPECT_TRUE(vb::sameValue(reg.GetRegDWord(k, "sz", HKEY_CURRENT_USER, true), vb::Variant("0x00000000 (0)")));
    EXPECT_TRUE(vb::sameValue(reg.GetRegBinary(k, "bin", HKEY_CURRENT_USER, true), vb::Variant("1 A0 FF ")));
    EXPECT_TRUE(vb::sameValue(reg.GetRegBinary(k, "sz"), vb::Variant(QByteArray(1, '\0'))));
    EXPECT_EQ(reg.GetRegString(k, "expand"), "%USERPROFILE%\\x");
    EXPECT_EQ(reg.GetRegString(k, "d26"), "");
}

TEST_F(CQueryRegTest, SetRegByteCounts) {
    const QString k = "HKEY_CURRENT_USER\\Software\\S";
    EXPECT_EQ(reg.SetReg(k, "abc", vb::Variant("abc")), 0);
    EXPECT_EQ(raw(HKEY_CURRENT_USER, "Software\\S", "abc"), QByteArray("abc\0", 4));
    reg.SetReg(k, "vacio", vb::Variant(""));
    EXPECT_EQ(raw(HKEY_CURRENT_USER, "Software\\S", "vacio"), QByteArray(1, '\0'));
    reg.SetReg(k, "acento", vb::Variant(QString::fromUtf8("imágenes")), HKEY_CURRENT_USER, 2);
    EXPECT_EQ(store.value(HKEY_CURRENT_USER, "Software\\S", "acento")->type, REG_EXPAND_SZ);
    EXPECT_EQ(raw(HKEY_CURRENT_USER, "Software\\S", "acento"), QByteArray("im\xE1genes\0", 9));
    // A byte array with its spare last element is written whole.
    reg.SetReg(k, "arr", vb::Variant(QByteArray("\x01\x02\x03\0", 4)), HKEY_CURRENT_USER, 3);
    EXPECT_EQ(raw(HKEY_CURRENT_USER, "Software\\S", "arr"), QByteArray("\x01\x02\x03", 3));
    // A text as binary: its UTF-16 code units, all but the last byte.
    const QString twoNuls(2, QChar(0));
    reg.SetReg(k, "nuls", vb::Variant(twoNuls), HKEY_CURRENT_USER, 3);
    EXPECT_EQ(raw(HKEY_CURRENT_USER, "Software\\S", "nuls"), QByteArray(3, '\0'));
    reg.SetReg(k, "uno", vb::Variant(QString(QChar(0))), HKEY_CURRENT_USER, 3);
    EXPECT_EQ(raw(HKEY_CURRENT_USER, "Software\\S", "uno"), QByteArray(1, '\0'));
    reg.SetReg(k, "dw", vb::Variant("196610"), HKEY_CURRENT_USER, 4);
    EXPECT_EQ(raw(HKEY_CURRENT_USER, "Software\\S", "dw"), QByteArray("\x02\x00\x03\x00", 4));
    EXPECT_EQ(reg.SetReg(k, "multi", vb::Variant("a"), HKEY_CURRENT_USER, 7), 0);
    EXPECT_FALSE(store.value(HKEY_CURRENT_USER, "Software\\S", "multi").has_value());
    EXPECT_EQ(reg.SetReg("HKEY_CURRENT_USER\\Software\\Nueva", "v", vb::Variant("x"), HKEY_CURRENT_USER, 1, false), 2);
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software\\Nueva"));
}

TEST_F(CQueryRegTest, SetRegConversionFailuresAreRaisedWithTheKeyClosed) {
    const QString k = "HKEY_CURRENT_USER\\Software\\E";
    auto number = [&](auto fn) { return vb::errorNumberOf(fn); };
    EXPECT_EQ(number([&] { reg.SetReg(k, "d", vb::Variant("abc"), HKEY_CURRENT_USER, 4); }), 13);
    EXPECT_EQ(number([&] { reg.SetReg(k, "b", vb::Variant(QByteArray()), HKEY_CURRENT_USER, 3); }), 9);
    EXPECT_EQ(number([&] { reg.SetReg(k, "o", std::nullopt); }), 449);
    EXPECT_TRUE(store.valueNames(HKEY_CURRENT_USER, "Software\\E").isEmpty());
    // TearDown checks that no handle stayed open.
}

TEST_F(CQueryRegTest, ARefusedWriteStillAnswersZeroAndAFailedCloseIsReported) {
    store.injectFault(Fault{.op = Op::SetValue, .keyPath = "HKEY_CURRENT_USER\\Software\\R"});
    EXPECT_EQ(reg.SetReg("HKEY_CURRENT_USER\\Software\\R", "v", vb::Variant("x")), 0);
    EXPECT_FALSE(store.value(HKEY_CURRENT_USER, "Software\\R", "v").has_value());
    store.clearFaults();
    store.injectFault(Fault{.op = Op::Close, .keyPath = "HKEY_CURRENT_USER\\Software\\R", .code = 6});
    EXPECT_EQ(reg.SetReg("HKEY_CURRENT_USER\\Software\\R", "v", vb::Variant("x")), 6);
    store.clearFaults();
    store.injectFault(Fault{.op = Op::Open, .keyPath = "HKEY_CURRENT_USER\\Software\\R"});
    store.injectFault(Fault{.op = Op::Create, .keyPath = "HKEY_CURRENT_USER\\Software\\R"});
    EXPECT_EQ(reg.SetReg("HKEY_CURRENT_USER\\Software\\R", "v", vb::Variant("y")), 5);
}

TEST_F(CQueryRegTest, ACallThatRaisesLeavesNoKeyOpen) {
    store.setText(HKEY_CURRENT_USER, "Software\\Q\\hijo", "v", "1");
    store.injectFault(Fault{.op = Op::QueryValue, .keyPath = "HKEY_CURRENT_USER\\Software\\Q\\hijo", .raiseError = 453});
    store.injectFault(Fault{.op = Op::DeleteValue, .keyPath = "HKEY_CURRENT_USER\\Software\\Q\\hijo", .raiseError = 453});
    store.injectFault(Fault{.op = Op::EnumKey, .keyPath = "HKEY_CURRENT_USER\\Software\\Q\\hijo", .raiseError = 453});
    EXPECT_EQ(vb::errorNumberOf([&] { reg.GetReg("HKEY_CURRENT_USER\\Software\\Q\\hijo", "v"); }), 453);
    EXPECT_EQ(vb::errorNumberOf([&] { reg.DeleteValue("HKEY_CURRENT_USER\\Software\\Q\\hijo", "v"); }), 453);
    EXPECT_EQ(vb::errorNumberOf([&] { reg.DeleteKey("HKEY_CURRENT_USER\\Software\\Q"); }), 453);
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, "Software\\Q\\hijo"));
    // TearDown checks that no handle stayed open.
}

TEST_F(CQueryRegTest, DeleteKeyRemovesTheWholeTree) {
    for (const char* p : {"Software\\D\\a\\b\\c", "Software\\D\\a\\x", "Software\\D\\z"})
        store.setText(HKEY_CURRENT_USER, p, "v", "1");
    store.setText(HKEY_CURRENT_USER, "Software\\Dhermano", "v", "1");
    store.setJournalling(true);
    EXPECT_EQ(reg.DeleteKey("HKEY_CURRENT_USER\\Software\\D"), 0);
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software\\D"));
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, "Software\\Dhermano"));
    bool allAccess = false;
    for (const auto& e : store.journal())
        if (e.op == Op::Open) allAccess = e.access == KEY_ALL_ACCESS;
    EXPECT_TRUE(allAccess);
    EXPECT_EQ(reg.DeleteKey("HKEY_CURRENT_USER\\Software\\D"), 2);
}

TEST_F(CQueryRegTest, DeleteKeyReportsAChildLeftInPlace) {
    store.setText(HKEY_CURRENT_USER, "Software\\K\\hijo", "v", "1");
    store.injectFault(Fault{.op = Op::DeleteKey, .keyPath = "HKEY_CURRENT_USER\\Software\\K\\hijo"});
    EXPECT_EQ(reg.DeleteKey("HKEY_CURRENT_USER\\Software\\K"), 5);
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, "Software\\K\\hijo"));
}

TEST_F(CQueryRegTest, AHiveAloneOrAnUnknownHiveIsNeverDeleted) {
    store.setText(HKEY_CURRENT_USER, "Software\\Keep", "v", "1");
    store.setText(HKEY_CLASSES_ROOT, "Software\\Keep", "v", "1");
    store.setText(HKEY_CLASSES_ROOT, ".txt", "", "txtfile");
    for (const char* path : {"HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\", " HKEY_CURRENT_USER\\ ", "HKEY_FOO",
                             "HKEY_FOO\\", "HKEY_FOO\\Software", "", "HKEY_CLASSES_ROOT"}) {
        EXPECT_EQ(reg.DeleteKey(path), cQueryReg::kRefusedRoot) << path;
    }
    // "HKCU\" loses its backslash and names the sub-key HKCU, which is missing.
    EXPECT_EQ(reg.DeleteKey("HKCU\\"), 2);
    EXPECT_EQ(store.text(HKEY_CURRENT_USER, "Software\\Keep", "v"), QString("1"));
    EXPECT_EQ(store.text(HKEY_CLASSES_ROOT, "Software\\Keep", "v"), QString("1"));
    EXPECT_TRUE(store.keyExists(HKEY_CLASSES_ROOT, ".txt"));
    // An extension without a ProgID does not take the whole classes root with it.
    reg.DesasociarExt(".nada");
    EXPECT_TRUE(store.keyExists(HKEY_CLASSES_ROOT, ".txt"));
}

TEST_F(CQueryRegTest, DeleteKeyAndDeleteValueWithAValueName) {
    store.setText(HKEY_CURRENT_USER, "Software\\V", "a", "1");
    store.setText(HKEY_CURRENT_USER, "Software\\V", "", "def");
    EXPECT_EQ(reg.DeleteValue("HKEY_CURRENT_USER\\Software\\V", ""), 0);
    EXPECT_TRUE(store.value(HKEY_CURRENT_USER, "Software\\V", "").has_value());
    EXPECT_EQ(reg.DeleteValue("HKEY_CURRENT_USER\\Software\\V", "A"), 0);
    EXPECT_EQ(reg.DeleteValue("HKEY_CURRENT_USER\\Software\\V", "a"), 2);
    EXPECT_EQ(reg.DeleteKey("HKEY_CURRENT_USER\\Software\\NoHay", "a"), 2);
    store.setText(HKEY_CURRENT_USER, "Software\\V", "b", "1");
    EXPECT_EQ(reg.DeleteKey("HKEY_CURRENT_USER\\Software\\V", "b"), 0);
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, "Software\\V"));
}

TEST_F(CQueryRegTest, UserNameAndExistKey) {
    EXPECT_EQ(reg.UserName(), "candidato");
    tm->service<machine::SystemFacts>().userNameFails = true;
    cQueryReg failed(*tm);
    EXPECT_EQ(failed.UserName(), "");
    store.setText(HKEY_LOCAL_MACHINE, "Software\\Existe", "v", "1");
    EXPECT_TRUE(reg.ExistKey("Software\\Existe"));
    EXPECT_FALSE(reg.ExistKey("Software\\NoExiste"));
}

TEST_F(CQueryRegTest, EnumKeysAndValues) {
    store.setText(HKEY_CLASSES_ROOT, "Cosa\\b", "", "x");
    store.setText(HKEY_CLASSES_ROOT, "Cosa\\A", "", "x");
    store.setText(HKEY_CLASSES_ROOT, "Cosa", "", "principal");
    store.setText(HKEY_CLASSES_ROOT, "Cosa", "texto", "hola");
    store.setDword(HKEY_CLASSES_ROOT, "Cosa", "num", static_cast<std::uint32_t>(-5));
    store.setValue(HKEY_CLASSES_ROOT, "Cosa", "multi", REG_MULTI_SZ, QByteArray("a\0b\0\0", 5));
    store.setValue(HKEY_CLASSES_ROOT, "Cosa", "bin", REG_BINARY, QByteArray("\x0A\xFF", 2));
    QStringList keys;
    ASSERT_TRUE(reg.EnumKeys(keys, "Cosa"));
    EXPECT_EQ(keys, (QStringList{"", "A", "b"}));
    EXPECT_FALSE(reg.EnumKeys(keys, "NoHay"));
    QStringList values;
    ASSERT_TRUE(reg.EnumValues(values, "Cosa"));
    EXPECT_EQ(values, (QStringList{"", "(Default)", "principal", "", "principal", "texto", "hola", "num", "-5", "multi",
                                   "a b", "bin", "0A FF "}));
    ASSERT_TRUE(reg.EnumValuesByType(values, "Cosa", 4));
    EXPECT_EQ(values, (QStringList{"", "(Default)", "principal", "num", "-5"}));
    ASSERT_TRUE(reg.EnumValuesByType(values, "Cosa", 1));
    EXPECT_EQ(values.size(), 9);
}

TEST_F(CQueryRegTest, RawHandleMembers) {
    store.setText(HKEY_CURRENT_USER, "Software\\H\\sub", "nombreLargo", "dato");
    HKEY h = 0;
    ASSERT_EQ(reg.OpenKeyQuery(HKEY_CURRENT_USER, "Software\\H\\sub", 0, KEY_ALL_ACCESS, h), 0);
    EXPECT_EQ(store.openHandles().at(0).access, KEY_QUERY_VALUE);
    std::int32_t maxName = 0;
    EXPECT_EQ(reg.QueryInfoKey(h, maxName), 0);
    EXPECT_EQ(maxName, 11);
    QString name(20, QChar(0)), data(20, QChar(0));
    std::int32_t cbName = 20, reserved = 0, type = 0, cbData = 20;
    EXPECT_EQ(reg.EnumValueString(h, 0, name, cbName, reserved, type, data, cbData), 0);
    EXPECT_EQ(cQueryReg::StripRegNulls(name, false), "nombreLargo");
    EXPECT_EQ(cbName, 11);
    EXPECT_EQ(cbData, 5);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(reg.CloseKey(h), 0);
    ASSERT_EQ(reg.OpenKeyEx(HKEY_CURRENT_USER, "Software\\H", 0, KEY_READ, h), 0);
    QString key(10, QChar(0));
    std::int32_t cb = 10;
    EXPECT_EQ(reg.EnumKeyEx(h, 0, key, cb), 0);
    EXPECT_EQ(key.left(cb), "sub");
    EXPECT_EQ(reg.EnumKeyEx(h, 1, key, cb), ERROR_NO_MORE_ITEMS);
    reg.CloseKey(h);
    ASSERT_EQ(reg.OpenKeyEx(HKEY_CURRENT_USER, "Software\\H", 0, KEY_WRITE, h), 0);
    QString text = "abc";
    EXPECT_EQ(reg.RegSetValue2(h, "sinNul", 1, text, 99), 0);
    reg.CloseKey(h);
    EXPECT_EQ(store.value(HKEY_CURRENT_USER, "Software\\H", "sinNul")->data, QByteArray("abc"));
    EXPECT_EQ(reg.DeleteKeyWin95(HKEY_CURRENT_USER, "Software\\H"), ERROR_ACCESS_DENIED);
}

TEST_F(CQueryRegTest, FileAssociations) {
    reg.AsociarExt("vdz", "C:\\Verandel\\visor", "&Abrir");
    EXPECT_EQ(reg.QueryRegBase(".vdz"), "progID.vdz");
    EXPECT_EQ(store.text(HKEY_CLASSES_ROOT, "progID.vdz", ""), QString::fromUtf8("Descripción de progID.vdz"));
    EXPECT_EQ(store.text(HKEY_LOCAL_MACHINE, "Software\\Classes\\progID.vdz\\shell\\Abrir", ""), QString("&Abrir"));
    EXPECT_EQ(store.text(HKEY_LOCAL_MACHINE, "Software\\Classes\\progID.vdz\\shell\\Abrir\\command", ""),
              QString("C:\\Verandel\\visor.exe \"%1\""));
    EXPECT_EQ(store.text(HKEY_LOCAL_MACHINE, "Software\\Classes\\progID.vdz\\shell", ""), QString("Abrir"));
    reg.AsociarIcono(".vdz", "C:\\x", 3);
    EXPECT_EQ(store.text(HKEY_CLASSES_ROOT, "progID.vdz\\DefaultIcon", ""), QString("C:\\x.exe,3"));
    reg.AsociarIcono(".vdz");
    EXPECT_FALSE(store.keyExists(HKEY_CLASSES_ROOT, "progID.vdz\\DefaultIcon"));
    reg.DesasociarExt("vdz");
    EXPECT_FALSE(store.keyExists(HKEY_CLASSES_ROOT, ".vdz"));
    EXPECT_FALSE(store.keyExists(HKEY_CLASSES_ROOT, "progID.vdz"));
}

TEST_F(CQueryRegTest, ClassRegistrationMembers) {
    store.setText(HKEY_CLASSES_ROOT, "oPDF.cPDF\\CLSID", "", "{AB}");
    store.setText(HKEY_CLASSES_ROOT, "CLSID\\{AB}\\TypeLib", "", "{LIB}");
    store.setText(HKEY_CLASSES_ROOT, "TypeLib\\{LIB}\\1.0", "", "oPDF");
    EXPECT_EQ(reg.ClassCLSID("oPDF.cPDF"), "{AB}");
    EXPECT_EQ(reg.ClassTypeLib("oPDF.cPDF"), "{LIB}");
    EXPECT_EQ(reg.ClassTypeLib("Nada.Nada"), "");
    EXPECT_EQ(reg.UnRegister("oPDF.cPDF"), 0);
    EXPECT_FALSE(store.keyExists(HKEY_CLASSES_ROOT, "oPDF.cPDF"));
    EXPECT_FALSE(store.keyExists(HKEY_CLASSES_ROOT, "CLSID\\{AB}"));
    EXPECT_FALSE(store.keyExists(HKEY_CLASSES_ROOT, "TypeLib\\{LIB}"));
    store.setText(HKEY_CLASSES_ROOT, "Sin.Clsid", "", "x");
    EXPECT_EQ(reg.UnRegister("Sin.Clsid"), 2);
    EXPECT_FALSE(store.keyExists(HKEY_CLASSES_ROOT, "Sin.Clsid"));
}

TEST_F(CQueryRegTest, ShellFoldersAndGetFolder) {
    store.setText(HKEY_USERS, ".Default\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                  "Personal", "C:\\Documents");
    store.setText(HKEY_USERS, "candidato\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                  "Personal", "C:\\Users\\candidato\\Documents");
    store.setText(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                  "C:\\Program Files");
    store.setText(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProductId", "123");
    EXPECT_EQ(reg.GetFolder(vb::Variant("personal")), "C:\\Users\\candidato\\Documents");
    EXPECT_EQ(reg.GetFolder(vb::Variant("WindowsDir")), "C:\\Windows");
    EXPECT_EQ(reg.GetFolder(vb::Variant(2)), "C:\\Program Files");
    EXPECT_EQ(reg.GetFolder(vb::Variant("ProductId")), "");
    bool names = true, user = false;
    EXPECT_EQ(reg.ShellFolders(names, user), (QStringList{"Personal", "ProgramFilesDir", "WindowsDir", "SystemDir"}));
    EXPECT_EQ(reg.GetFolder(vb::Variant("Personal")), "C:\\Documents");
}

TEST_F(CQueryRegTest, RegSaveKeyCopiesTheSavedKey) {
    store.setText(HKEY_CURRENT_USER, "Software\\G", "v", "1");
    EXPECT_EQ(reg.RegSaveKey("Software\\G", "C:\\copia.reg"), 0);
    EXPECT_FALSE(tm.readFile("C:\\copia.reg").isEmpty());
    EXPECT_FALSE(tm->fileExists("C:\\tmp.reg"));
    EXPECT_EQ(reg.RegSaveKey("Software\\NoHay", "C:\\otra.reg"), 2);
}

// A copy that the disk refuses (full, to the byte: part of it reaches the
// disk) is not reported as saved: the code of a save that could not write
// (ERROR_CANTWRITE), the earlier copy left whole and nothing beside it.
TEST_F(CQueryRegTest, RegSaveKeyOnAFullDiskSaysTheCopyWasNotWritten) {
    store.setText(HKEY_CURRENT_USER, "Software\\G", "v", "1");
    ASSERT_EQ(reg.RegSaveKey("Software\\G", "C:\\copia.reg"), 0);
    const QByteArray earlier = tm.readFile("C:\\copia.reg");
    store.setText(HKEY_CURRENT_USER, "Software\\G", "w", "2");
    tm->service<machine::Disk>().injectFault({.pathEnd = "copia.reg", .error = ENOSPC, .bytesBeforeFailure = 5});
    EXPECT_EQ(reg.RegSaveKey("Software\\G", "C:\\copia.reg"), ERROR_CANTWRITE);
    EXPECT_EQ(tm.readFile("C:\\copia.reg"), earlier);
    EXPECT_FALSE(tm->fileExists("C:\\tmp.reg"));
    tm->service<machine::Disk>().clearFaults();
    EXPECT_EQ(reg.RegSaveKey("Software\\G", "C:\\copia.reg"), 0);
    EXPECT_NE(tm.readFile("C:\\copia.reg"), earlier);
}

TEST_F(CQueryRegTest, LateBoundRegistro) {
    core::ProgramState state(*tm, core::Flavour::spreadsheet());
    state.Registro = environment::NewRegistro(state.machine);
    EXPECT_TRUE(vb::equals(state.Registro.call("SetReg", "HKEY_CURRENT_USER\\Software\\L", "v", 7, static_cast<int>(cQueryReg::HKEY_CURRENT_USER), 4), 0));
    EXPECT_TRUE(vb::equals(state.Registro.call("GetReg", "HKEY_CURRENT_USER\\Software\\L", "v"), 7));
    EXPECT_TRUE(vb::equals(state.Registro.call("DeleteKey", "HKEY_CURRENT_USER\\Software\\L", "v", static_cast<int>(cQueryReg::HKEY_CURRENT_USER)), 0));
    EXPECT_TRUE(state.Registro.call("GetReg", "HKEY_CURRENT_USER\\Software\\L", "v").isEmpty());
    EXPECT_TRUE(vb::equals(state.Registro.get("UserName"), "candidato"));
    state.Registro = vb::Variant::nothing();
    EXPECT_TRUE(vb::sameValue(environment::readRegistryValue(*tm, "HKEY_CURRENT_USER\\Software\\L", "v"), vb::Variant()));
}

}  // namespace
