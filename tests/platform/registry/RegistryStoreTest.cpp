// The registry's store file: a write cut short anywhere (by a crash or a full
// disk) loads as if it had never begun, a whole batch included; stores of the
// first form are read and written afresh; a write that fails leaves the
// registry as it was and raises to the caller.
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "platform/registry/Registry.h"
#include "runtime/Error.h"
#include "support/TestMachine.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

using namespace registry;

namespace {

QByteArray A(const char* s) { return QByteArray(s); }

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class RegistryStoreTest : public ::testing::Test {
protected:
    testing_support::TestMachine tm;
    Registry& reg = tm->service<Registry>();

    QByteArray store() const { return readAll(reg.storeFile()); }
    machine::Disk& disk() { return tm->service<machine::Disk>(); }

    // After each step: the file as it stands and what the registry holds.
    struct Point {
        qsizetype size;
        QString dump;
    };
    std::vector<Point> points;
    void mark() { points.push_back({store().size(), reg.dump()}); }

    // The store cut at every offset loads as the last whole write before the
    // cut left it: never a part of a write.
    void expectEveryCutLoadsAWholeWrite(const QByteArray& file) {
        std::size_t p = 0;
        for (qsizetype cut = 0; cut <= file.size(); ++cut) {
            while (p + 1 < points.size() && points[p + 1].size <= cut) ++p;
            const QString loaded = Registry::dumpOfStore(file.left(cut));
            if (loaded != points[p].dump) {
                ADD_FAILURE() << "cut at " << cut << " of " << file.size() << " loads:\n"
                              << loaded.toStdString() << "\ninstead of:\n" << points[p].dump.toStdString();
                return;
            }
        }
    }
};

// Single changes of every kind, then a batch of every kind, then single
// changes again: each cut loads as the store was after the last whole write.
TEST_F(RegistryStoreTest, ACutAtEveryOffsetLoadsTheLastWholeWrite) {
    auto key = [&](HKEY root, const char* path) {
        HKEY h = 0;
        ASSERT_EQ(reg.RegCreateKeyA(root, A(path), &h), ERROR_SUCCESS);
        reg.RegCloseKey(h);
        mark();
    };
    auto set = [&](HKEY root, const char* path, const char* name, DWORD type, const QByteArray& data) {
        HKEY h = 0;
        ASSERT_EQ(reg.RegOpenKeyExA(root, A(path), 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
        EXPECT_EQ(reg.RegSetValueExA(h, A(name), 0, type, reinterpret_cast<const std::uint8_t*>(data.constData()),
                                     DWORD(data.size())),
                  ERROR_SUCCESS);
        reg.RegCloseKey(h);
        mark();
    };
    points.push_back({0, Registry::dumpOfStore(QByteArray())});
    mark();
    const char* installRoot = "Software\\Microsoft\\Office\\14.0\\Excel\\InstallRoot";
    key(HKEY_LOCAL_MACHINE, installRoot);
    set(HKEY_LOCAL_MACHINE, installRoot, "Path", REG_SZ, QByteArray("C:\\Program Files\\Microsoft Office\\Office14\\", 44));
    key(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\14.0\\Excel\\Security");
    set(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\14.0\\Excel\\Security", "VBAWarnings", REG_DWORD,
        QByteArray("\1\0\0\0", 4));
    key(HKEY_CURRENT_USER, "Software\\Bin");
    set(HKEY_CURRENT_USER, "Software\\Bin", "b", REG_BINARY, QByteArray("\0\n\t\xFF", 4));
    key(HKEY_CURRENT_USER, "Software\\Vacía\\Más");
    {
        Registry::Batch batch(reg);
        for (int i = 0; i < 40; ++i)
            reg.setDword(HKEY_CURRENT_USER, QStringLiteral("Software\\Policies\\Microsoft\\Office\\14.0\\Excel\\K%1").arg(i % 7),
                         QStringLiteral("V%1").arg(i), std::uint32_t(i));
        reg.deleteValue(HKEY_CURRENT_USER, "Software\\Bin", "b");
        reg.setText(HKEY_LOCAL_MACHINE, installRoot, "Path", "otra");
        ASSERT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\Vacía\\Más")), ERROR_SUCCESS);
    }
    mark();
    reg.deleteValue(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\14.0\\Excel\\Security", "VBAWarnings");
    mark();
    ASSERT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\Vacía")), ERROR_SUCCESS);
    mark();
    const QByteArray file = store();
    ASSERT_EQ(file.size(), points.back().size);
    EXPECT_EQ(Registry::dumpOfStore(file), reg.dump());
    expectEveryCutLoadsAWholeWrite(file);
}

// A batch cut anywhere loads as the store was before the batch: none of its
// changes, whatever their kind, and nothing of a value cut in two.
TEST_F(RegistryStoreTest, ABatchCutAtEveryOffsetLoadsAsBeforeTheBatch) {
    reg.setText(HKEY_CURRENT_USER, "Software\\Antes", "Ruta", "C:\\Program Files\\Microsoft Office\\Office14");
    reg.setDword(HKEY_CURRENT_USER, "Software\\Antes\\Borrar", "n", 5);
    const QString before = reg.dump();
    const qsizetype start = store().size();
    {
        Registry::Batch batch(reg);
        for (int i = 0; i < 120; ++i)
            reg.setText(HKEY_CURRENT_USER, QStringLiteral("Software\\Policies\\Lote\\Clave%1").arg(i / 10),
                        QStringLiteral("Valor%1").arg(i), QStringLiteral("dato número %1").arg(i));
        reg.setText(HKEY_CURRENT_USER, "Software\\Antes", "Ruta", "otra");
        reg.deleteValue(HKEY_CURRENT_USER, "Software\\Antes\\Borrar", "n");
        ASSERT_EQ(reg.RegDeleteKeyA(HKEY_CURRENT_USER, A("Software\\Antes\\Borrar")), ERROR_SUCCESS);
    }
    const QByteArray file = store();
    ASSERT_GT(file.size(), start + 5000);
    EXPECT_EQ(Registry::dumpOfStore(file), reg.dump());
    for (qsizetype cut = start; cut < file.size(); ++cut) {
        const QString loaded = Registry::dumpOfStore(file.left(cut));
        if (loaded != before) {
            ADD_FAILURE() << "cut at " << cut << " of " << file.size() << " loads:\n" << loaded.toStdString();
            break;
        }
    }
}

// What was cut short stays out also when later writes follow it: a program
// that cannot write the store afresh appends after the cut, and loading
// keeps its write and leaves the cut one out.
TEST_F(RegistryStoreTest, WritesAfterOneCutShortStillLoad) {
    reg.setText(HKEY_CURRENT_USER, "Software\\Ok", "v", "x");
    reg.setText(HKEY_CURRENT_USER, "Software\\Ok", "cortado", "nunca");
    const QByteArray torn = store().left(store().size() - 7);
    writeAll(reg.storeFile(), torn);
    {
        machine::Machine again(tm->root());
        // Its rewrite of the damaged store fails; its append does not.
        again.service<machine::Disk>().injectFault({.pathEnd = "registry.dat", .error = ENOSPC, .times = 1});
        Registry& other = again.service<Registry>();
        EXPECT_EQ(readAll(reg.storeFile()), torn);
        EXPECT_FALSE(other.value(HKEY_CURRENT_USER, "Software\\Ok", "cortado").has_value());
        other.setText(HKEY_CURRENT_USER, "Software\\Ok", "despues", "y");
        EXPECT_TRUE(readAll(reg.storeFile()).startsWith(torn));
        const QString loaded = Registry::dumpOfStore(readAll(reg.storeFile()));
        EXPECT_EQ(loaded, other.dump());
        EXPECT_TRUE(loaded.contains(QStringLiteral("despues"))) << loaded.toStdString();
        EXPECT_FALSE(loaded.contains(QStringLiteral("cortado"))) << loaded.toStdString();
    }
    // A program that can write it afresh does so, without the cut write.
    Registry third(reg.storeFile());
    EXPECT_FALSE(readAll(reg.storeFile()).contains("cortado"));
    EXPECT_EQ(third.text(HKEY_CURRENT_USER, "Software\\Ok", "despues"), QString("y"));
    EXPECT_EQ(third.text(HKEY_CURRENT_USER, "Software\\Ok", "v"), QString("x"));
}

// A store of the first form (one change per line, as machines in the field
// have it) is read, a line cut short at its end left out, and the file is
// written afresh in the checked form.
TEST_F(RegistryStoreTest, AStoreOfTheFirstFormIsReadAndWrittenAfresh) {
    const QByteArray legacy =
        "VERANDEL-REGISTRY 1\n"
        "K\tHKEY_LOCAL_MACHINE%5CSOFTWARE%5CClasses\n"
        "V\tHKEY_LOCAL_MACHINE%5CSoftware%5CMicrosoft%5COffice%5C14.0%5CExcel%5CInstallRoot\tPath\t1\t"
        "433a5c50726f6772616d2046696c65735c4d6963726f736f6674204f66666963655c4f666669636531345c00\n"
        "V\tHKEY_CURRENT_USER%5CSoftware%5CX\tn\t4\t01000000\n"
        "-V\tHKEY_CURRENT_USER%5CSoftware%5CX\tn\n"
        "V\tHKEY_CURRENT_USER%5CSoftware%5CX\tm\t4\t02000000\n";
    // Cut anywhere, the first form never yields part of a line.
    const qsizetype pathLine = legacy.indexOf("V\tHKEY_LOCAL_MACHINE");
    for (qsizetype cut = pathLine; cut < legacy.indexOf("V\tHKEY_CURRENT_USER"); ++cut) {
        const QString loaded = Registry::dumpOfStore(legacy.left(cut));
        ASSERT_FALSE(loaded.contains(QStringLiteral("InstallRoot"))) << "cut at " << cut << ":\n" << loaded.toStdString();
    }
    const QString path = tm->root() + QStringLiteral("/field/registry.dat");
    QDir().mkpath(tm->root() + QStringLiteral("/field"));
    writeAll(path, legacy + "V\tHKEY_CURRENT_USER%5CSoftware%5CX\tcut\t1\t4142");
    {
        Registry field(path);
        // Another store: the machine's own registry has none of it.
        EXPECT_FALSE(reg.value(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Office\\14.0\\Excel\\InstallRoot", "Path").has_value());
        const auto v = field.text(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Office\\14.0\\Excel\\InstallRoot", "Path");
        EXPECT_EQ(v, QString("C:\\Program Files\\Microsoft Office\\Office14\\"));
        EXPECT_FALSE(field.value(HKEY_CURRENT_USER, "Software\\X", "n").has_value());
        EXPECT_EQ(field.dword(HKEY_CURRENT_USER, "Software\\X", "m"), 2u);
        EXPECT_FALSE(field.value(HKEY_CURRENT_USER, "Software\\X", "cut").has_value());
        EXPECT_TRUE(readAll(path).startsWith("VERANDEL-REGISTRY 2\n"));
        EXPECT_EQ(Registry::dumpOfStore(readAll(path)), field.dump());
    }
}

// A first-form store that could not be written afresh (a full disk) is
// written whole by the next change, never appended to in the new form.
TEST_F(RegistryStoreTest, AFirstFormStoreKeepsItsFormUntilItCanBeWrittenAfresh) {
    const QString path = tm->root() + QStringLiteral("/field.dat");
    const QByteArray legacy = "VERANDEL-REGISTRY 1\nV\tHKEY_CURRENT_USER%5CSoftware%5CX\tm\t4\t02000000\n";
    writeAll(path, legacy);
    disk().injectFault({.pathEnd = "field.dat", .error = ENOSPC, .times = 2});
    Registry field(path, &*tm);
    EXPECT_EQ(readAll(path), legacy);
    EXPECT_THROW(field.setDword(HKEY_CURRENT_USER, "Software\\X", "n", 3), StoreError);
    EXPECT_EQ(readAll(path), legacy);
    EXPECT_FALSE(field.value(HKEY_CURRENT_USER, "Software\\X", "n").has_value());
    field.setDword(HKEY_CURRENT_USER, "Software\\X", "n", 4);
    EXPECT_TRUE(readAll(path).startsWith("VERANDEL-REGISTRY 2\n"));
    Registry again(path);
    EXPECT_EQ(again.dword(HKEY_CURRENT_USER, "Software\\X", "n"), 4u);
    EXPECT_EQ(again.dword(HKEY_CURRENT_USER, "Software\\X", "m"), 2u);
}

// An empty store file (or one of no form this program knows) is never
// appended to without its header, also when it cannot be written afresh at
// once: its first change writes the whole store.
TEST_F(RegistryStoreTest, AnEmptyStoreIsWrittenWholeBeforeAnythingIsAppended) {
    const QString path = tm->root() + QStringLiteral("/vacio.dat");
    writeAll(path, QByteArray());
    disk().injectFault({.pathEnd = "vacio.dat", .error = ENOSPC, .times = 1});
    {
        Registry empty(path, &*tm);
        EXPECT_TRUE(readAll(path).isEmpty());
        empty.setDword(HKEY_CURRENT_USER, "Software\\X", "n", 7);
    }
    EXPECT_TRUE(readAll(path).startsWith("VERANDEL-REGISTRY 2\n"));
    Registry again(path);
    EXPECT_EQ(again.dword(HKEY_CURRENT_USER, "Software\\X", "n"), 7u);
}

// A change that cannot be written raises to its caller, says what was not
// saved and why, and is not kept in memory either: the registry stays what
// its file holds. Every kind of change is undone.
TEST_F(RegistryStoreTest, AFailedWriteRaisesAndLeavesTheRegistryAsItWas) {
    reg.setText(HKEY_CURRENT_USER, "Software\\Lleno\\Hoja", "v", "x");
    reg.setText(HKEY_CURRENT_USER, "Software\\Lleno", "w", "y");
    const QString before = reg.dump();
    const QByteArray file = store();
    disk().injectFault({.pathEnd = "registry.dat", .error = ENOSPC});
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"new value", [&] { reg.setText(HKEY_CURRENT_USER, "Software\\Lleno", "nuevo", "z"); }},
        {"changed value", [&] { reg.setText(HKEY_CURRENT_USER, "Software\\Lleno", "w", "otro"); }},
        {"new keys", [&] { reg.setText(HKEY_CURRENT_USER, "Software\\Lleno\\A\\B\\C", "v", "z"); }},
        {"deleted value", [&] { reg.deleteValue(HKEY_CURRENT_USER, "Software\\Lleno", "w"); }},
        {"deleted key",
         [&] {
             HKEY h = 0;
             reg.RegOpenKeyExA(HKEY_CURRENT_USER, A("Software\\Lleno"), 0, KEY_ALL_ACCESS, &h);
             const LONG rc = [&] {
                 try {
                     return reg.RegDeleteKeyA(h, A("Hoja"));
                 } catch (...) {
                     reg.RegCloseKey(h);
                     throw;
                 }
             }();
             reg.RegCloseKey(h);
             (void)rc;
         }},
    };
    for (const Case& c : cases) {
        try {
            c.change();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.number(), 61) << c.what;
            EXPECT_EQ(e.osError(), ENOSPC);
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("No se guardó el cambio en el registro de Windows (clave "
                                                                  "HKEY_CURRENT_USER\\Software\\Lleno")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(QStringLiteral(": el disco está lleno."))) << e.description().toStdString();
        }
        EXPECT_EQ(reg.dump(), before) << c.what;
        EXPECT_EQ(store(), file) << c.what;
    }
    EXPECT_TRUE(reg.openHandles().empty());
    // Room again: the next change is kept, and nothing of the failed ones.
    disk().clearFaults();
    reg.setText(HKEY_CURRENT_USER, "Software\\Lleno", "luego", "ok");
    machine::Machine again(tm->root());
    const QString loaded = again.service<Registry>().dump();
    EXPECT_EQ(loaded, reg.dump());
    EXPECT_FALSE(loaded.contains(QStringLiteral("nuevo")));
}

// A batch whose write fails is undone whole and its end raises; a write cut
// short by the full disk leaves part of it in the file, which loading leaves
// out. When another error already ends the batch, that error goes on.
TEST_F(RegistryStoreTest, ABatchThatCannotBeWrittenIsUndoneWhole) {
    reg.setText(HKEY_CURRENT_USER, "Software\\Pol", "Antes", "1");
    const QString before = reg.dump();
    disk().injectFault({.pathEnd = "registry.dat", .error = ENOSPC, .bytesBeforeFailure = 300, .times = 1});
    auto batch = [&](bool failInside) {
        Registry::Batch b(reg);
        for (int i = 0; i < 30; ++i)
            reg.setText(HKEY_CURRENT_USER, QStringLiteral("Software\\Pol\\K%1").arg(i % 4), QStringLiteral("V%1").arg(i), "x");
        reg.deleteValue(HKEY_CURRENT_USER, "Software\\Pol", "Antes");
        if (failInside) vb::raise(13);
    };
    try {
        batch(false);
        ADD_FAILURE() << "the batch's end raised nothing";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.number(), 61);
        EXPECT_TRUE(e.description().startsWith(
            QStringLiteral("No se guardaron 35 cambios en el registro de Windows (el primero, en la clave "
                           "HKEY_CURRENT_USER\\Software\\Pol\\K0): el disco está lleno.")))
            << e.description().toStdString();
    }
    EXPECT_EQ(reg.dump(), before);
    EXPECT_EQ(Registry::dumpOfStore(store()), before) << "the 300 bytes that reached the file are left out";

    disk().injectFault({.pathEnd = "registry.dat", .error = ENOSPC, .times = 1});
    EXPECT_EQ(vb::errorNumberOf([&] { batch(true); }), 13);
    EXPECT_EQ(reg.dump(), before);

    // With room, the same batch ended by an error keeps what it made.
    EXPECT_EQ(vb::errorNumberOf([&] { batch(true); }), 13);
    EXPECT_FALSE(reg.value(HKEY_CURRENT_USER, "Software\\Pol", "Antes").has_value());
    EXPECT_EQ(Registry::dumpOfStore(store()), reg.dump());
}

}  // namespace
