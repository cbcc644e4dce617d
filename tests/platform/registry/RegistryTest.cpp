/*
 * Exercises the emulated Win32 registry a program sees through its test machine. It covers handles
 * from create and open and the access they carry, names matched without regard to case but kept as
 * first spelt, value queries and short buffers, delete and enumeration rules, the default value,
 * the classes root, Windows-1252 text, injected faults, the journal and batches. Every test gets a
 * fresh TestMachine whose Registry service it drives. Whether a change lasted is checked by
 * building a second machine::Machine on the same root, which loads the store from disk as another
 * program would, and comparing its dump().
 */
#include "platform/registry/Registry.h"
#include "platform/machine/Machine.h"
#include "runtime/Error.h"
#include "support/TestMachine.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace registry;

namespace {

// QByteArray(const char*) stops at the first NUL, so data that must carry its terminator is built
// with an explicit length instead, as QByteArray("uno\0", 4).
QByteArray A(const char* s) { return QByteArray(s); }
// Borrows the array's storage as the unsigned byte pointer RegSetValueExA takes, so the array must
// outlive the call.
const std::uint8_t* U(const QByteArray& b) { return reinterpret_cast<const std::uint8_t*>(b.constData()); }

// Members are initialised in declaration order, so tm is built before reg's initialiser asks it
// for the Registry service.
class RegistryTest : public ::testing::Test {
protected:
    testing_support::TestMachine tm;
    Registry& reg = tm->service<Registry>();

    // Uses EXPECT rather than ASSERT so a failure still returns, with h left at 0. The caller must
    // close the handle, which carries KEY_ALL_ACCESS as openHandles shows below.
    HKEY create(HKEY root, const char* path) {
        HKEY h = 0;
        EXPECT_EQ(reg.RegCreateKeyA(root, A(path), &h), ERROR_SUCCESS) << path;
        return h;
    }
    // The size passed is the array's byte count, so a string's NUL counts only when the array
    // holds it: "uno\0" of length 4 gives a size of 4.
    void setSz(HKEY h, const char* name, const QByteArray& data, DWORD type = REG_SZ) {
        EXPECT_EQ(reg.RegSetValueExA(h, A(name), 0, type, U(data), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
    }
};

TEST_F(RegistryTest, CreateOpenCloseHandsOutRealHandlesWithTheirAccess) {
    HKEY w = create(HKEY_CURRENT_USER, "Software\\Verandel\\Pruebas");
    EXPECT_FALSE(isRootKey(w));
    HKEY r = 0;
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\Verandel"), 0, KEY_READ, &r), ERROR_SUCCESS);
    EXPECT_NE(r, w);
    // Listed in the order the handles were opened, each with its full path under the root's long
    // name. Create asked for no access yet got KEY_ALL_ACCESS.
    auto open = reg.openHandles();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].path, "HKEY_CURRENT_USER\\Software\\Verandel\\Pruebas");
    EXPECT_EQ(open[0].access, KEY_ALL_ACCESS);
    EXPECT_EQ(open[1].access, KEY_READ);
    EXPECT_EQ(reg.RegCloseKey(w), ERROR_SUCCESS);
    EXPECT_EQ(reg.RegCloseKey(r), ERROR_SUCCESS);
    EXPECT_TRUE(reg.openHandles().empty());
    // Once closed, a handle is no longer known, so closing it again fails.
    EXPECT_EQ(reg.RegCloseKey(r), ERROR_INVALID_HANDLE);
    EXPECT_EQ(reg.RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);  // a root cannot be closed: no error
}

TEST_F(RegistryTest, OpenOfAMissingKeyOrBadPathFails) {
    // Preset to a nonzero value to show that a failed open clears the out handle.
    HKEY h = 123;
    EXPECT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\NoExiste"), 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(h, 0u);
    // A leading backslash and an empty segment between two backslashes are both refused as bad
    // paths.
    EXPECT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("\\Software"), 0, KEY_READ, &h), ERROR_BAD_PATHNAME);
    EXPECT_EQ(reg.RegCreateKeyA(HKEY_CURRENT_USER, A("a\\\\b"), &h), ERROR_BAD_PATHNAME);
    // A value that is neither a root nor an open handle.
    EXPECT_EQ(reg.RegOpenKeyExA(0x1234, A("x"), 0, KEY_READ, &h), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(reg.openHandles().empty());
}

TEST_F(RegistryTest, NamesAreCaseInsensitiveAndKeepTheirFirstCase) {
    HKEY h = create(HKEY_CURRENT_USER, "Software\\MiClave");
    setSz(h, "Valor", QByteArray("uno\0", 4));
    // Same value under another case: the data is replaced, but the name keeps the spelling "Valor"
    // it was first given.
    setSz(h, "VALOR", QByteArray("dos\0", 4));
    reg.RegCloseKey(h);
    HKEY o = 0;
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("SOFTWARE\\miclave"), 0, KEY_READ, &o), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    ASSERT_EQ(reg.RegQueryValueExA(o, A("valor"), &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    char name[32];
    DWORD len = sizeof name;
    // Enumeration returns the stored spelling, not the one the lookup used.
    ASSERT_EQ(reg.RegEnumValueA(o, 0, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Valor");
    reg.RegCloseKey(o);
    EXPECT_EQ(reg.subKeyNames(HKEY_CURRENT_USER, "software"), QStringList{"MiClave"});
    // text() drops the terminating NUL, so the four stored bytes read as "dos".
    EXPECT_EQ(reg.text(HKEY_CURRENT_USER, "Software\\MiClave", "valor"), QString("dos"));
}

// Names are matched letter by letter in upper case, accented letters of the
// Windows code page included, by the Win32 functions (bytes) and by the
// readers of other layers (text) alike.
TEST_F(RegistryTest, AccentedNamesMatchWithoutRegardToCase) {
    // The escaped bytes are the code-page forms of the accented letters that the UTF-8 look-ups at
    // the end of the test use.
    HKEY h = create(HKEY_CURRENT_USER, "Software\\Mis im\xE1genes\\A\xF1o");
    // The name is split into two literals because a hex escape runs on over hex digits, and
    // "\xF1al" would read the 'a' as part of the escape.
    setSz(h, "Se\xF1" "al", QByteArray("s\xED\0", 3));
    reg.RegCloseKey(h);
    struct Case {
        const char* key;
        const char* value;
        LONG open;
        LONG query;
    };
    // Rows: all upper case; all lower case with a trailing backslash, which is accepted; an
    // unaccented letter, which is a different letter and misses; a found key whose value name
    // lacks the accent; an empty segment. A query code of 0 marks a row whose open fails.
    const Case cases[] = {
        {"SOFTWARE\\MIS IM\xC1GENES\\A\xD1O", "SE\xD1" "AL", ERROR_SUCCESS, ERROR_SUCCESS},
        {"software\\mis im\xE1genes\\a\xF1o\\", "se\xF1" "al", ERROR_SUCCESS, ERROR_SUCCESS},
        {"Software\\Mis imagenes\\A\xF1o", "Se\xF1" "al", ERROR_FILE_NOT_FOUND, 0},  // a different letter
        {"Software\\Mis im\xE1genes\\A\xF1o", "Senal", ERROR_SUCCESS, ERROR_FILE_NOT_FOUND},
        {"Software\\\\Mis im\xE1genes", "", ERROR_BAD_PATHNAME, 0},
    };
    for (const Case& c : cases) {
        HKEY o = 0;
        ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A(c.key), 0, KEY_READ, &o), c.open) << c.key;
        // Only rows whose open succeeds have a handle to query, so their query code is the only
        // one read.
        if (c.open != ERROR_SUCCESS) continue;
        DWORD size = 0;
        EXPECT_EQ(reg.RegQueryValueExA(o, A(c.value), nullptr, nullptr, &size), c.query) << c.key << " " << c.value;
        reg.RegCloseKey(o);
    }
    // The text readers take Unicode names and fold accented letters the same way the byte calls
    // do, returning the value without its NUL.
    EXPECT_EQ(reg.text(HKEY_CURRENT_USER, QString::fromUtf8("SOFTWARE\\MIS IMÁGENES\\AÑO"), QString::fromUtf8("SEÑAL")),
              QString::fromUtf8("sí"));
    EXPECT_EQ(reg.subKeyNames(HKEY_CURRENT_USER, "Software"), QStringList{QString::fromUtf8("Mis imágenes")});
}

// A key is found again after its tree changed: deleted, made again, or made
// after a look-up that missed it.
TEST_F(RegistryTest, KeysAreFoundAsTheTreeIsNow) {
    HKEY o = 0;
    // The miss comes first, so the later open must see a key made after a look-up that failed.
    EXPECT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\Cambia\\Hoja"), 0, KEY_READ, &o), ERROR_FILE_NOT_FOUND);
    reg.RegCloseKey(create(HKEY_CURRENT_USER, "Software\\Cambia\\Hoja"));
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\Cambia\\Hoja"), 0, KEY_READ, &o), ERROR_SUCCESS);
    reg.RegCloseKey(o);
    ASSERT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\Cambia\\Hoja")), ERROR_SUCCESS);
    EXPECT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\Cambia\\Hoja"), 0, KEY_READ, &o), ERROR_FILE_NOT_FOUND);
    // Made again under another case after the deletion, it takes the new spelling "HOJA", as the
    // listing at the end shows.
    HKEY again = create(HKEY_CURRENT_USER, "Software\\Cambia\\HOJA");
    setSz(again, "v", QByteArray("nueva\0", 6));
    reg.RegCloseKey(again);
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\Cambia\\Hoja"), 0, KEY_READ, &o), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(reg.RegQueryValueExA(o, A("V"), nullptr, nullptr, &size), ERROR_SUCCESS);
    // Six bytes: the five letters and the NUL the data carries.
    EXPECT_EQ(size, 6u);
    reg.RegCloseKey(o);
    EXPECT_EQ(reg.subKeyNames(HKEY_CURRENT_USER, "Software\\Cambia"), QStringList{"HOJA"});
}

// Writing a value again with the same type and data changes nothing and
// writes nothing to the store; any other write is stored, and another program
// on the machine reads every value back, one with no data included.
TEST_F(RegistryTest, AWriteThatChangesNothingLeavesTheStoreAloneAndEveryChangeLasts) {
    // Journalling is on so the check below can show that a write which changes nothing is still
    // recorded as a call.
    reg.setJournalling(true);
    HKEY h = create(HKEY_CURRENT_USER, "Software\\Igual");
    setSz(h, "Valor", QByteArray("uno\0", 4));
    // The store file's size serves as the measure of whether a write reached it.
    const qint64 size = QFileInfo(reg.storeFile()).size();
    setSz(h, "VALOR", QByteArray("uno\0", 4));
    EXPECT_EQ(QFileInfo(reg.storeFile()).size(), size) << "the same value again";
    EXPECT_EQ(reg.journal().back().op, Op::SetValue) << "the call itself is still journalled";
    // Same data under another type counts as a change and grows the store.
    setSz(h, "Valor", QByteArray("uno\0", 4), REG_EXPAND_SZ);
    const qint64 typed = QFileInfo(reg.storeFile()).size();
    EXPECT_GT(typed, size) << "another type";
    setSz(h, "Valor", QByteArray("dos\0", 4), REG_EXPAND_SZ);
    EXPECT_GT(QFileInfo(reg.storeFile()).size(), typed) << "other data";
    setSz(h, "Vacio", QByteArray());
    const qint64 empty = QFileInfo(reg.storeFile()).size();
    setSz(h, "Vacio", QByteArray());
    EXPECT_EQ(QFileInfo(reg.storeFile()).size(), empty) << "an empty value again";
    reg.RegCloseKey(h);

    // A second machine on the same root reads the store from disk, as a separate program would.
    machine::Machine again(tm->root());
    Registry& other = again.service<Registry>();
    const auto v = other.value(HKEY_CURRENT_USER, "Software\\Igual", "valor");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->name, "Valor");
    EXPECT_EQ(v->type, REG_EXPAND_SZ);
    EXPECT_EQ(v->data, QByteArray("dos\0", 4));
    // A value with no data comes back too.
    const auto noData = other.value(HKEY_CURRENT_USER, "Software\\Igual", "Vacio");
    ASSERT_TRUE(noData.has_value());
    EXPECT_EQ(noData->type, REG_SZ);
    EXPECT_TRUE(noData->data.isEmpty());
    EXPECT_EQ(other.dump(), reg.dump());
}

// A batch keeps its changes out of the store until it ends, then writes them
// all; an error that ends the batch early still leaves the changes made
// before it in the store. Batches nest.
TEST_F(RegistryTest, ABatchReachesTheStoreWhenItEnds) {
    reg.setText(HKEY_CURRENT_USER, "Software\\Lote\\Vieja", "x", "1");
    const QString before = reg.dump();
    const qint64 size = QFileInfo(reg.storeFile()).size();
    // Builds a fresh machine on each call, so it sees the file as it stands at that moment.
    auto seenByAnotherProgram = [&] {
        machine::Machine again(tm->root());
        return again.service<Registry>().dump();
    };
    {
        // Batches nest: the inner one's end writes nothing, as the unchanged size after it shows;
        // only the outermost end writes.
        Registry::Batch outer(reg);
        {
            Registry::Batch inner(reg);
            reg.setText(HKEY_CURRENT_USER, "Software\\Lote\\Nueva", "a", "1");
            reg.setDword(HKEY_CURRENT_USER, "Software\\Lote\\Nueva", "b", 2);
        }
        EXPECT_TRUE(reg.deleteValue(HKEY_CURRENT_USER, "Software\\Lote\\Vieja", "x"));
        EXPECT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\Lote\\Vieja")), ERROR_SUCCESS);
        EXPECT_EQ(QFileInfo(reg.storeFile()).size(), size);
        EXPECT_EQ(seenByAnotherProgram(), before);
    }
    EXPECT_GT(QFileInfo(reg.storeFile()).size(), size);
    EXPECT_EQ(seenByAnotherProgram(), reg.dump());
    EXPECT_FALSE(reg.keyExists(HKEY_CURRENT_USER, "Software\\Lote\\Vieja"));

    // With subtree set, the fault hits a set of value "c" anywhere under Software\Lote, and raises
    // error 453 rather than returning a code.
    reg.injectFault(Fault{.op = Op::SetValue, .keyPath = "HKEY_CURRENT_USER\\Software\\Lote", .valueName = QString("c"),
                          .subtree = true, .raiseError = 453});
    // The raise ends the batch early: the change to "a" made before it reaches the store, while
    // "c" and the later "d" never do.
    EXPECT_EQ(vb::errorNumberOf([&] {
                  Registry::Batch batch(reg);
                  reg.setText(HKEY_CURRENT_USER, "Software\\Lote\\Nueva", "a", "otro");
                  reg.setText(HKEY_CURRENT_USER, "Software\\Lote\\Nueva", "c", "nunca");
                  reg.setText(HKEY_CURRENT_USER, "Software\\Lote\\Nueva", "d", "nunca");
              }),
              453);
    machine::Machine again(tm->root());
    Registry& other = again.service<Registry>();
    EXPECT_EQ(other.text(HKEY_CURRENT_USER, "Software\\Lote\\Nueva", "a"), QString("otro"));
    EXPECT_FALSE(other.value(HKEY_CURRENT_USER, "Software\\Lote\\Nueva", "c").has_value());
    EXPECT_FALSE(other.value(HKEY_CURRENT_USER, "Software\\Lote\\Nueva", "d").has_value());
    // The raised error left none of the handles the convenience calls open behind.
    EXPECT_TRUE(reg.openHandles().empty());
}

TEST_F(RegistryTest, QueryValueReportsSizeTypeAndShortBuffers) {
    HKEY h = create(HKEY_CURRENT_USER, "Software\\Q");
    const QByteArray bin("\x01\xA0\xFF", 3);
    setSz(h, "Bin", bin, REG_BINARY);
    DWORD type = 0, size = 0;
    // A null data pointer asks only for the size and the type.
    EXPECT_EQ(reg.RegQueryValueExA(h, A("Bin"), &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 3u);
    std::uint8_t buf[8] = {};
    // A two-byte buffer for three bytes fails with ERROR_MORE_DATA and sets size to the three
    // bytes needed.
    size = 2;
    EXPECT_EQ(reg.RegQueryValueExA(h, A("Bin"), &type, buf, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 3u);
    size = sizeof buf;
    EXPECT_EQ(reg.RegQueryValueExA(h, A("Bin"), &type, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), 3), bin);
    type = 0;
    // A missing value leaves the type untouched.
    EXPECT_EQ(reg.RegQueryValueExA(h, A("Falta"), &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(type, 0u);
    reg.RegCloseKey(h);
}

TEST_F(RegistryTest, AccessIsCheckedAgainstWhatTheHandleAskedFor) {
    reg.setText(HKEY_CURRENT_USER, "Software\\A", "v", "x");
    HKEY r = 0, w = 0;
    // These checks compare with 0, the value of ERROR_SUCCESS.
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\A"), 0, KEY_READ, &r), 0);
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\A"), 0, KEY_WRITE, &w), 0);
    const QByteArray d("y\0", 2);
    EXPECT_EQ(reg.RegSetValueExA(r, A("v"), 0, REG_SZ, U(d), 2), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg.RegDeleteValueA(r, A("v")), ERROR_ACCESS_DENIED);
    DWORD size = 0;
    // KEY_WRITE does not grant reading, just as KEY_READ does not grant setting or deleting.
    EXPECT_EQ(reg.RegQueryValueExA(w, A("v"), nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg.RegSetValueExA(w, A("v"), 0, REG_SZ, U(d), 2), ERROR_SUCCESS);
    EXPECT_EQ(reg.RegDeleteValueA(w, A("v")), ERROR_SUCCESS);
    EXPECT_EQ(reg.RegDeleteValueA(w, A("v")), ERROR_FILE_NOT_FOUND);
    reg.RegCloseKey(r);
    reg.RegCloseKey(w);
}

TEST_F(RegistryTest, DeleteKeyRefusesRootsAndKeysWithSubKeys) {
    // setText makes the missing keys along the path, so P gets the child Hijo.
    reg.setText(HKEY_CURRENT_USER, "Software\\P\\Hijo", "v", "x");
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\P")), ERROR_ACCESS_DENIED);
    // An empty path names the root itself, which cannot be deleted.
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("")), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\Nada")), ERROR_FILE_NOT_FOUND);
    HKEY open = 0;
    // This handle is kept open across the deletion of its key.
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\P\\Hijo"), 0, KEY_READ, &open), 0);
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("software\\p\\hijo")), ERROR_SUCCESS);
    // A handle to the deleted key answers "key deleted".
    DWORD size = 0;
    EXPECT_EQ(reg.RegQueryValueExA(open, A("v"), nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(reg.RegCloseKey(open), ERROR_SUCCESS);
    // With its only child gone, P has no subkeys and may be deleted.
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\P")), ERROR_SUCCESS);
    EXPECT_FALSE(reg.keyExists(HKEY_CURRENT_USER, "Software\\P"));
}

TEST_F(RegistryTest, EnumerationAndKeyInformation) {
    // These default values sit on the subkeys, so the key E itself holds just the two values set
    // next.
    for (const char* k : {"Software\\E\\beta", "Software\\E\\Alfa", "Software\\E\\Gamma-largo"})
        reg.setText(HKEY_CURRENT_USER, k, "", "x");
    reg.setText(HKEY_CURRENT_USER, "Software\\E", "zeta", "1234567");
    reg.setDword(HKEY_CURRENT_USER, "Software\\E", "a", 7);
    HKEY h = 0;
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\E"), 0, KEY_READ, &h), 0);
    DWORD subs = 0, maxSub = 0, vals = 0, maxName = 0, maxData = 0;
    // maxSub is 11, the length of "Gamma-largo" without NUL; maxName is 4, for "zeta"; maxData is
    // 8, for "1234567" plus the NUL setText stores, which is larger than the four-byte dword.
    ASSERT_EQ(reg.RegQueryInfoKeyA(h, &subs, &maxSub, &vals, &maxName, &maxData), 0);
    EXPECT_EQ(subs, 3u);
    EXPECT_EQ(maxSub, 11u);
    EXPECT_EQ(vals, 2u);
    EXPECT_EQ(maxName, 4u);
    EXPECT_EQ(maxData, 8u);
    QStringList names;
    char buf[64];
    // n is reset each turn because every call overwrites it with the returned name's length.
    for (DWORD i = 0;; ++i) {
        DWORD n = sizeof buf;
        const LONG rc = reg.RegEnumKeyExA(h, i, buf, &n);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(rc, 0);
        // The returned length excludes the NUL, as the short-buffer case below confirms.
        names << QString::fromLatin1(buf, static_cast<int>(n));
    }
    // Subkeys come sorted without regard to case, whereas values come in the order they were
    // written.
    EXPECT_EQ(names, (QStringList{"Alfa", "beta", "Gamma-largo"}));
    DWORD small = 4;
    EXPECT_EQ(reg.RegEnumKeyExA(h, 0, buf, &small), ERROR_MORE_DATA);  // "Alfa" needs 5 with its NUL
    // Values in the order written.
    DWORD n = sizeof buf, type = 0, cb = 0;
    // Index 1 is "a" because "zeta" was written first.
    ASSERT_EQ(reg.RegEnumValueA(h, 1, buf, &n, nullptr, &type, nullptr, &cb), 0);
    EXPECT_STREQ(buf, "a");
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(cb, 4u);
    n = sizeof buf;
    EXPECT_EQ(reg.RegEnumValueA(h, 2, buf, &n, nullptr, &type, nullptr, &cb), ERROR_NO_MORE_ITEMS);
    reg.RegCloseKey(h);
}

TEST_F(RegistryTest, QueryValueAAndSetValueAWorkOnTheDefaultValue) {
    // RegSetValueA writes the key's default value, creating ".xyz"; with a length of 0 the whole
    // string is stored.
    ASSERT_EQ(reg.RegSetValueA(HKEY_CLASSES_ROOT, A(".xyz"), REG_SZ, A("progID.xyz"), 0), ERROR_SUCCESS);
    char buf[300];
    LONG size = sizeof buf;
    ASSERT_EQ(reg.RegQueryValueA(HKEY_CLASSES_ROOT, A(".xyz"), buf, &size), ERROR_SUCCESS);
    // 11 is the ten letters of "progID.xyz" plus the NUL.
    EXPECT_EQ(size, 11);
    EXPECT_STREQ(buf, "progID.xyz");
    reg.setText(HKEY_CLASSES_ROOT, "SinDefecto", "otro", "x");
    size = sizeof buf;
    ASSERT_EQ(reg.RegQueryValueA(HKEY_CLASSES_ROOT, A("SinDefecto"), buf, &size), ERROR_SUCCESS);
    // A key with no default value still answers, with size 1: an empty string and its NUL.
    EXPECT_EQ(size, 1);
    EXPECT_EQ(reg.RegQueryValueA(HKEY_CLASSES_ROOT, A("Nada"), buf, &size), ERROR_FILE_NOT_FOUND);
    // RegSetValueA accepts only REG_SZ.
    EXPECT_EQ(reg.RegSetValueA(HKEY_CLASSES_ROOT, A(".xyz"), REG_DWORD, A("1"), 0), ERROR_INVALID_PARAMETER);
    // The calls on a root and a path open and close their own handles internally.
    EXPECT_TRUE(reg.openHandles().empty());
}

TEST_F(RegistryTest, ClassesRootIsTheClassesKeyOfTheLocalMachine) {
    reg.setText(HKEY_CLASSES_ROOT, "oPDF.cPDF\\CLSID", "", "{1234}");
    // A write through the classes root shows up under the local machine's Software\Classes.
    EXPECT_EQ(reg.text(HKEY_LOCAL_MACHINE, "Software\\Classes\\oPDF.cPDF\\CLSID", ""), QString("{1234}"));
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_LOCAL_MACHINE, A("SOFTWARE\\Classes\\oPDF.cPDF\\CLSID")), 0);
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_LOCAL_MACHINE, A("SOFTWARE\\Classes\\oPDF.cPDF")), 0);
    // Deleting the Classes key itself is refused.
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_LOCAL_MACHINE, A("SOFTWARE\\Classes")), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, TextCrossesAsWindows1252Bytes) {
    const QString folder = QString::fromUtf8("C:\\Personales\\Mis imágenes");
    reg.setText(HKEY_CURRENT_USER, QString::fromUtf8("Software\\Año"), QString::fromUtf8("Señal"), folder);
    HKEY h = 0;
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, QByteArray("Software\\A\xF1o"), 0, KEY_READ, &h), 0);
    std::uint8_t buf[64];
    DWORD size = sizeof buf;
    ASSERT_EQ(reg.RegQueryValueExA(h, QByteArray("Se\xF1" "al"), nullptr, buf, &size), 0);
    // The 26 characters of the folder become 26 bytes, with á as a single byte, followed by the
    // NUL.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), static_cast<int>(size)),
              QByteArray("C:\\Personales\\Mis im\xE1genes", 26) + QByteArray(1, '\0'));
    reg.RegCloseKey(h);
}

TEST_F(RegistryTest, InjectedFaultsFailTheChosenCalls) {
    reg.setText(HKEY_CURRENT_USER, "Software\\F\\G", "v", "x");
    // Paths in faults are matched without regard to case, as the lower-case open shows; times = 1
    // makes the fault fire once, and with no code given it answers ERROR_ACCESS_DENIED.
    Fault open{.op = Op::Open, .keyPath = "HKEY_CURRENT_USER\\Software\\F", .times = 1};
    reg.injectFault(open);
    HKEY h = 0;
    EXPECT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("software\\f"), 0, KEY_READ, &h), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("software\\f"), 0, KEY_READ, &h), ERROR_SUCCESS);  // once only
    reg.RegCloseKey(h);

    // Only value "v" below Software\F fails: setText reports false, "w" is still written, and the
    // old "v" stays.
    reg.injectFault(Fault{.op = Op::SetValue, .keyPath = "HKEY_CURRENT_USER\\Software\\F", .valueName = QString("v"), .subtree = true});
    EXPECT_FALSE(reg.setText(HKEY_CURRENT_USER, "Software\\F\\G", "v", "y"));
    EXPECT_TRUE(reg.setText(HKEY_CURRENT_USER, "Software\\F\\G", "w", "y"));
    EXPECT_EQ(reg.text(HKEY_CURRENT_USER, "Software\\F\\G", "v"), QString("x"));

    // A fault's code is returned exactly as given.
    reg.injectFault(Fault{.op = Op::Create, .keyPath = "HKEY_CURRENT_USER\\Software\\Nuevo", .code = 1013});
    EXPECT_EQ(reg.RegCreateKeyA(HKEY_CURRENT_USER, A("Software\\Nuevo"), &h), 1013);
    reg.injectFault(Fault{.op = Op::DeleteKey, .keyPath = "HKEY_CURRENT_USER\\Software\\F\\G"});
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\F\\G")), ERROR_ACCESS_DENIED);
    // With no path, this fault hits any close; the handle is still released, as the empty list of
    // open handles shows.
    reg.injectFault(Fault{.op = Op::Close, .code = 6});
    HKEY c = 0;
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\F"), 0, KEY_READ, &c), 0);
    EXPECT_EQ(reg.RegCloseKey(c), 6);
    EXPECT_TRUE(reg.openHandles().empty());
    // Removes the DeleteKey fault still pending, so the deletion that follows goes through.
    reg.clearFaults();
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\F\\G")), ERROR_SUCCESS);

    // A call that raises instead of answering.
    reg.injectFault(Fault{.op = Op::SetValue, .keyPath = "HKEY_CURRENT_USER\\Software\\F", .raiseError = 453});
    // The raised error reaches the caller and the value is not written.
    EXPECT_EQ(vb::errorNumberOf([&] { reg.setText(HKEY_CURRENT_USER, "Software\\F", "r", "x"); }), 453);
    EXPECT_FALSE(reg.value(HKEY_CURRENT_USER, "Software\\F", "r").has_value());
    EXPECT_TRUE(reg.openHandles().empty());
}

TEST_F(RegistryTest, TheStoreSurvivesARestartOfTheProgram) {
    reg.setText(HKEY_CURRENT_USER, "Software\\Persist\\Uno", "Texto", QString::fromUtf8("Mis imágenes"));
    // 0xFFFFFFFF, the top of the dword range, must come back whole.
    reg.setDword(HKEY_CURRENT_USER, "Software\\Persist", "Numero", 0xFFFFFFFFu);
    reg.setValue(HKEY_CURRENT_USER, "Software\\Persist", "Bin", REG_BINARY, QByteArray("\0\x01\n\t", 4));
    reg.setText(HKEY_CURRENT_USER, "Software\\Persist\\Borrada", "x", "y");
    HKEY empty = 0;
    // An empty key must survive the restart just as keys holding values do.
    reg.RegCreateKeyA(HKEY_CURRENT_USER, A("Software\\Persist\\Vacia"), &empty);
    reg.RegCloseKey(empty);
    EXPECT_TRUE(reg.deleteValue(HKEY_CURRENT_USER, "Software\\Persist\\Borrada", "x"));
    EXPECT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\Persist\\Borrada")), 0);
    const QString before = reg.dump();

    // A second program on the same machine root reads what the first left,
    // although the first never shut down cleanly.
    machine::Machine again(tm->root());
    Registry& other = again.service<Registry>();
    EXPECT_EQ(other.dump(), before);
    EXPECT_EQ(other.text(HKEY_CURRENT_USER, "software\\persist\\uno", "texto"), QString::fromUtf8("Mis imágenes"));
    EXPECT_EQ(other.dword(HKEY_CURRENT_USER, "Software\\Persist", "Numero"), 0xFFFFFFFFu);
    EXPECT_TRUE(other.keyExists(HKEY_CURRENT_USER, "Software\\Persist\\Vacia"));
    EXPECT_FALSE(other.keyExists(HKEY_CURRENT_USER, "Software\\Persist\\Borrada"));
    // The empty key is listed, while the deleted one is gone.
    EXPECT_EQ(other.subKeyNames(HKEY_CURRENT_USER, "Software\\Persist"), (QStringList{"Uno", "Vacia"}));
}

TEST_F(RegistryTest, ALineCutShortAtTheEndOfTheStoreIsSkipped) {
    reg.setText(HKEY_CURRENT_USER, "Software\\Ok", "v", "x");
    {
        QFile f(reg.storeFile());
        ASSERT_TRUE(f.open(QIODevice::Append));
        // A first-form line with no newline, as a write cut short would leave it.
        f.write("V\tHKEY_CURRENT_USER%5CSoftware%5COk\tw\t1");  // cut short
    }
    machine::Machine again(tm->root());
    Registry& other = again.service<Registry>();
    EXPECT_EQ(other.text(HKEY_CURRENT_USER, "Software\\Ok", "v"), QString("x"));
    EXPECT_FALSE(other.value(HKEY_CURRENT_USER, "Software\\Ok", "w").has_value());
    // The store was written afresh, so what both programs write next is kept.
    other.setText(HKEY_CURRENT_USER, "Software\\Ok", "deB", "b");
    // reg writes after the other program has rewritten the file, and the third machine still sees
    // both programs' changes.
    reg.setText(HKEY_CURRENT_USER, "Software\\Ok", "deA", "a");
    machine::Machine third(tm->root());
    Registry& last = third.service<Registry>();
    EXPECT_EQ(last.text(HKEY_CURRENT_USER, "Software\\Ok", "deA"), QString("a"));
    EXPECT_EQ(last.text(HKEY_CURRENT_USER, "Software\\Ok", "deB"), QString("b"));
    EXPECT_EQ(last.text(HKEY_CURRENT_USER, "Software\\Ok", "v"), QString("x"));
}

TEST_F(RegistryTest, SaveKeyWritesTheTreeToANewFileOnly) {
    reg.setText(HKEY_CURRENT_USER, "Software\\S\\T", "v", "x");
    HKEY h = 0;
    ASSERT_EQ(reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\S"), 0, KEY_READ, &h), 0);
    // The Windows-style path is resolved through the test machine's file system, which tm.readFile
    // reads back.
    ASSERT_EQ(reg.RegSaveKeyA(h, A("C:\\tmp.reg")), ERROR_SUCCESS);
    const QByteArray saved = tm.readFile("C:\\tmp.reg");
    // The saved file writes backslashes in key paths as %5C.
    EXPECT_TRUE(saved.contains("HKEY_CURRENT_USER%5CSoftware%5CS%5CT"));
    // An existing file is never overwritten.
    EXPECT_EQ(reg.RegSaveKeyA(h, A("C:\\tmp.reg")), ERROR_ALREADY_EXISTS);
    reg.RegCloseKey(h);
}

TEST_F(RegistryTest, JournalRecordsOpensWritesAndDeletes) {
    reg.setJournalling(true);
    reg.setText(HKEY_CURRENT_USER, "Software\\J", "v", "x");
    reg.deleteValue(HKEY_CURRENT_USER, "Software\\J", "v");
    const auto& j = reg.journal();
    // setText accounts for the first three entries and deleteValue for the next three; the second
    // and fifth entries go unchecked.
    ASSERT_EQ(j.size(), 6u);
    EXPECT_EQ(j[0].op, Op::Create);
    // created is set because the key did not exist before.
    EXPECT_TRUE(j[0].created);
    EXPECT_EQ(j[1].op, Op::SetValue);
    // The recorded data includes the NUL that setText stores.
    EXPECT_EQ(j[1].data, QByteArray("x\0", 2));
    EXPECT_EQ(j[3].op, Op::Open);
    // deleteValue opens its key with write access only.
    EXPECT_EQ(j[3].access, KEY_WRITE);
    EXPECT_EQ(j[4].op, Op::DeleteValue);
    EXPECT_EQ(j[4].path, "HKEY_CURRENT_USER\\Software\\J");
}

}  // namespace

namespace {

// The fixture is reused in a second anonymous namespace. These free functions take the machine and
// a full path that begins with a root's long name.
TEST_F(RegistryTest, ReadingAndWritingByFullPath) {
    EXPECT_TRUE(writeText(*tm, "HKEY_CURRENT_USER\\Software\\Full", "t", "hola"));
    EXPECT_TRUE(writeDword(*tm, "HKEY_CURRENT_USER\\Software\\Full", "d", 5));
    // The short form of a root is not accepted.
    EXPECT_FALSE(writeText(*tm, "HKCU\\Software\\Full", "t", "x"));  // not a root's long name
    EXPECT_EQ(readText(*tm, "HKEY_CURRENT_USER\\software\\full", "T"), QString("hola"));
    EXPECT_EQ(readDword(*tm, "HKEY_CURRENT_USER\\Software\\Full", "d"), 5u);
    // readDword yields nothing for a value of another type.
    EXPECT_FALSE(readDword(*tm, "HKEY_CURRENT_USER\\Software\\Full", "t").has_value());
    // A path under an unknown root reads as no value.
    EXPECT_FALSE(readValue(*tm, "HKEY_NADA\\Software\\Full", "t").has_value());
    // A text written without its NUL reads whole.
    reg.setValue(HKEY_CURRENT_USER, "Software\\Full", "sinNul", REG_SZ, "abc");
    EXPECT_EQ(readText(*tm, "HKEY_CURRENT_USER\\Software\\Full", "sinNul"), QString("abc"));
}

}  // namespace
