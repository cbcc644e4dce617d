// The registry's store under the exam's own writes: a real store, written by
// the exam's registry changes, the Office policy set, the restore and the
// removal of the policies, cut at every offset, never loads a part of a
// write; and when the store cannot be written (a full disk), each of those
// procedures says in one box what was not saved and why, and the registry
// stays what its file holds.
#include "environment/ExamMark.h"
#include "environment/Policies.h"
#include "environment/RegistryChanges.h"
#include "platform/machine/Disk.h"
#include "platform/office/Installation.h"
#include "platform/registry/Registry.h"
#include "core/ErrorReporting.h"
#include "support/TestMachine.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <gtest/gtest.h>

using namespace registry;
using namespace environment;

namespace {

class RegistryStoreOfTheExamTest : public ::testing::Test {
protected:
    testing_support::TestMachine tm;
    Registry& store = tm->service<Registry>();
    core::ProgramState state{*tm, core::Flavour::spreadsheet()};

    void SetUp() override {
        state.RutaMisDocumentos = tm->programFolder() + QStringLiteral("\\Personales\\Mis Documentos");
        state.closeCurtain = [] {};
    }
    QByteArray file() const {
        QFile f(store.storeFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void fillTheDisk() { tm->service<machine::Disk>().injectFault({.pathEnd = "registry.dat", .error = ENOSPC}); }
    bool policyKeyExists() const {
        return store.keyExists(HKEY_CURRENT_USER, QStringLiteral("Software\\Policies\\Microsoft\\Office"));
    }
};

// The offsets just after each write (its commit line).
std::vector<qsizetype> writeEnds(const QByteArray& f) {
    std::vector<qsizetype> ends;
    for (qsizetype pos = f.indexOf('\n') + 1; pos < f.size();) {
        const qsizetype end = f.indexOf('\n', pos);
        if (end < 0) break;
        if (f.mid(pos, 2) == "C\t") ends.push_back(end + 1);
        pos = end + 1;
    }
    return ends;
}

TEST_F(RegistryStoreOfTheExamTest, ARealStoreCutAtEveryOffsetLoadsOnlyWholeWrites) {
    office::setInstallRoot(*tm, QStringLiteral("Excel"), QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\"));
    CambiaLlaves(state);
    MSOPolicies(state);
    RegresaLlaves(state);
    EliminaPoliticas(state);
    ASSERT_TRUE(tm.boxes().empty());
    const QByteArray f = file();
    EXPECT_EQ(Registry::dumpOfStore(f), store.dump());
    const std::vector<qsizetype> ends = writeEnds(f);
    ASSERT_GT(ends.size(), 50u);
    ASSERT_EQ(ends.back(), f.size());
    // The content after each whole write.
    std::vector<QString> states;
    states.push_back(Registry::dumpOfStore(f.left(f.indexOf('\n') + 1)));
    for (const qsizetype e : ends) states.push_back(Registry::dumpOfStore(f.left(e)));
    // The policy batch is one write: the state before it and after it.
    qsizetype largest = 0;
    for (std::size_t i = 1; i < ends.size(); ++i) largest = std::max(largest, ends[i] - ends[i - 1]);
    ASSERT_GT(largest, 40000) << "the policy set as one write";
    // Every offset, shared among a few threads.
    std::atomic<qsizetype> wrong{-1};
    auto sweep = [&](int part, int parts) {
        for (qsizetype cut = part; cut <= f.size() && wrong < 0; cut += parts) {
            const std::size_t w = std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin();
            if (Registry::dumpOfStore(f.left(cut)) != states[w]) wrong = cut;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(sweep, t, 4);
    for (std::thread& t : threads) t.join();
    if (wrong >= 0)
        ADD_FAILURE() << "cut at " << wrong << " of " << f.size() << " loads a part of a write:\n"
                      << Registry::dumpOfStore(f.left(wrong)).toStdString();
    // No state of a cut holds a value cut in two: the install root reads
    // whole in every one where it is there at all.
    for (const QString& st : states) {
        if (st.contains(QStringLiteral("InstallRoot\tPath"))) {
            EXPECT_TRUE(st.contains(QString::fromLatin1(QByteArray("C:\\Program Files\\Microsoft Office\\Office14\\", 44).toHex())))
                << st.toStdString();
        }
    }
}

// Each procedure of the exam's registry work, on a full disk: one box that
// says what was not saved and why; nothing of it in the registry or its file.
TEST_F(RegistryStoreOfTheExamTest, AFullDiskIsToldOnceByEachProcedure) {
    using Step = void (*)(core::ProgramState&);
    struct Case {
        const char* name;
        Step before;  // what runs first, with room on the disk
        Step run;
        QString text;  // empty: the policy set's own report
    };
    const std::vector<Case> cases = {
        {"CambiaLlaves", nullptr, CambiaLlaves,
         QStringLiteral("61 No se guardaron en el registro de Windows los cambios del examen (carpetas Documentos e "
                        "Imágenes, advertencias de macros, acceso a los proyectos de macros, usuario de Office): el "
                        "disco está lleno.\r\n\r\nmFuncionesGlobales: SaveValue")},
        {"MSOPolicies", nullptr, MSOPolicies, QString()},
        {"RegresaLlaves", CambiaLlaves, RegresaLlaves,
         QStringLiteral("61 No se restablecieron en el registro de Windows los valores estándar (advertencias de "
                        "macros, acceso a los proyectos de macros, lista de archivos recientes, carpetas Escritorio, "
                        "Documentos e Imágenes); se restablecerán la próxima vez que se inicie el programa. Causa: el "
                        "disco está lleno.\r\n\r\nmFuncionesGlobales: SaveValue")},
        {"EliminaPoliticas", MSOPolicies, EliminaPoliticas,
         QStringLiteral("61 No se quitaron del registro de Windows las políticas de Office del examen; se quitarán la "
                        "próxima vez que se inicie el programa. Causa: el disco está lleno.\r\n\r\nmFuncionesGlobales: "
                        "EliminaPoliticas")},
    };
    for (const Case& c : cases) {
        // Each case on a machine of its own.
        testing_support::TestMachine fresh;
        core::ProgramState st{*fresh, core::Flavour::spreadsheet()};
        st.RutaMisDocumentos = state.RutaMisDocumentos;
        st.closeCurtain = [] {};
        Registry& reg = fresh->service<Registry>();
        if (c.before) c.before(st);
        const QString before = reg.dump();
        auto read = [&] {
            QFile f(reg.storeFile());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray fileBefore = read();
        fresh->service<machine::Disk>().injectFault({.pathEnd = "registry.dat", .error = ENOSPC});
        c.run(st);
        ASSERT_EQ(fresh.boxes().size(), 1u) << c.name;
        const QString prompt = fresh.boxes()[0].prompt;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(prompt, c.text) << c.name;
        } else {
            EXPECT_TRUE(prompt.startsWith(QStringLiteral("61 No se guardaron "))) << prompt.toStdString();
            EXPECT_TRUE(prompt.contains(QStringLiteral(" cambios en el registro de Windows (el primero, en la clave ")))
                << prompt.toStdString();
            EXPECT_TRUE(prompt.endsWith(QStringLiteral("): el disco está lleno.\r\n\r\nPolicies: MSOPolicies")))
                << prompt.toStdString();
        }
        EXPECT_EQ(fresh.boxes()[0].style, 64);
        EXPECT_EQ(reg.dump(), before) << c.name;
        EXPECT_EQ(read(), fileBefore) << c.name;
        EXPECT_TRUE(reg.openHandles().empty()) << c.name;
    }
}

// The mark of a test in progress: set by the exam's changes, gone once the
// standard values are back and the policies removed; a failed restore keeps
// it for the next start.
TEST_F(RegistryStoreOfTheExamTest, TheMarkOfATestGoesOnlyWithAWholeRestore) {
    ExamMark& mark = tm->service<ExamMark>();
    EXPECT_FALSE(QFileInfo::exists(ExamMark::path(*tm)));
    CambiaLlaves(state);
    EXPECT_TRUE(mark.isSet());
    EXPECT_TRUE(QFileInfo::exists(ExamMark::path(*tm)));
    MSOPolicies(state);
    EliminaPoliticas(state);  // as the critical shutdown does: no restore
    EXPECT_TRUE(mark.isSet());
    fillTheDisk();
    RegresaLlaves(state);
    EliminaPoliticas(state);
    EXPECT_TRUE(mark.isSet()) << "the restore failed";
    tm->service<machine::Disk>().clearFaults();
    RegresaLlaves(state);
    EliminaPoliticas(state);
    EXPECT_FALSE(mark.isSet());
    EXPECT_FALSE(QFileInfo::exists(ExamMark::path(*tm)));
    EXPECT_FALSE(policyKeyExists());
}

}  // namespace
