// The start-up on a machine with its registry and exam database: the Office
// installation check, the database the critical end closes and deletes, the
// refused second copy, and the way from the splash to the candidate screen.
#include "FakeProcesses.h"
#include "StartUpFixture.h"

#include "environment/RegistryChanges.h"
#include "environment/cQueryReg.h"
#include "platform/excel/Office.h"
#include "platform/fso/FileSystemObject.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Programs.h"
#include "platform/word/Office.h"
#include "core/Database.h"
#include "shell/Folders.h"
#include "shell/OfficeInstallation.h"
#include "shell/Program.h"
#include "core/Resources.h"
#include "shell/StartUp.h"
#include "shell/StartUpForms.h"
#include "shell/Screens.h"
#include "shell/WizardForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <cerrno>
#include <functional>

namespace {

using startup_test::ShellTest;

const QString P = "C:\\Verandel\\Programa";
const QString kFixed = "C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE";
const QString kPolicyValueKey = "HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\14.0\\Common";

class MachineTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell::prepareMachine(*tm);
        startup_test::runProcesses(*tm, {"explorer.exe"});
        // As the launch connects them.
        environment::removePoliciesOnCriticalShutdown(s);
    }
    void setInstallRoot(const QString& path) {
        environment::cQueryReg reg(*tm);
        ASSERT_EQ(reg.SetReg(shell::installRootKey("Excel"), "Path", vb::Variant(path),
                             environment::cQueryReg::HKEY_LOCAL_MACHINE, 1),
                  0);
    }
    bool policyKeyExists() { return environment::cQueryReg(*tm).ExistKey(kPolicyValueKey); }
    void writePolicyValue() {
        environment::cQueryReg reg(*tm);
        ASSERT_EQ(reg.SetReg(kPolicyValueKey, "Prueba", vb::Variant(QString("1"))), 0);
        ASSERT_TRUE(policyKeyExists());
    }
    void openDatabase() {
        shell::Charge(s);
        ASSERT_TRUE(core::AbreBasedeDatos2k7(s));
        ASSERT_TRUE(tm->fileExists(s.RutaBaseDatos));
    }
};

struct InstallCase {
    const char* installRoot;  // nullptr: no value
    const char* exeAt;        // where EXCEL.EXE is, nullptr: nowhere
    bool found;
    const char* tested;
};

TEST_F(MachineTest, ExisteAppFollowsTheInstallRoot) {
    const InstallCase cases[] = {
        {"D:\\Office\\Office14", "D:\\Office\\Office14\\EXCEL.EXE", true, "D:\\Office\\Office14\\EXCEL.EXE"},
        {"D:\\Office\\Office14\\", "D:\\Office\\Office14\\EXCEL.EXE", true, "D:\\Office\\Office14\\EXCEL.EXE"},
        // The value names a folder without the executable: the fixed
        // folders are not tried.
        {"D:\\Vacia\\", "C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE", false, "D:\\Vacia\\EXCEL.EXE"},
        // A value of blanks counts as none.
        {"   ", "C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE", true,
         "C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE"},
        {nullptr, nullptr, false, "C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE"},
    };
    for (const InstallCase& c : cases) {
        testing_support::TestMachine fresh;
        core::ProgramState st(*fresh, core::Flavour::spreadsheet());
        if (c.installRoot) {
            environment::cQueryReg reg(*fresh);
            reg.SetReg(shell::installRootKey("Excel"), "Path", vb::Variant(QString(c.installRoot)),
                       environment::cQueryReg::HKEY_LOCAL_MACHINE, 1);
        }
        if (c.exeAt) fresh.writeFile(c.exeAt, "exe");
        EXPECT_EQ(shell::ExisteApp(st), c.found) << (c.installRoot ? c.installRoot : "(none)");
        EXPECT_EQ(st.RutaEjecutableOffice, c.tested);
    }
}

TEST_F(MachineTest, TheInstallationIsWhatTheCheckLooksFor) {
    EXPECT_FALSE(shell::ExisteApp(s));
    ASSERT_TRUE(shell::installOffice2010(*tm));
    EXPECT_TRUE(shell::installOffice2010(*tm)) << "a second run changes nothing";
    EXPECT_TRUE(shell::ExisteApp(s));
    EXPECT_EQ(s.RutaEjecutableOffice, kFixed);
    core::ProgramState w(*tm, core::Flavour::wordProcessor());
    EXPECT_TRUE(shell::ExisteApp(w));
    EXPECT_EQ(vb::toText(environment::cQueryReg(*tm).GetReg(shell::installRootKey("Word"), "Path")),
              "C:\\Program Files\\Microsoft Office\\Office14\\");
    // The theme colour files beside the applications' folder.
    for (const char* scheme : {"Grayscale", "Metro", "Trek"})
        EXPECT_TRUE(tm->fileExists(QStringLiteral("C:\\PROGRAM FILES\\MICROSOFT OFFICE\\Document Themes 12\\Theme Colors\\%1.xml")
                                       .arg(QLatin1String(scheme))))
            << scheme;
}

// Each file the installation writes that the disk refuses (full, to the
// byte) makes it report that it did not install; with room again it does.
TEST(InstallationOnAFullDiskTest, EveryFileNotWrittenIsReported) {
    const char* const files[] = {"/Office14/EXCEL.EXE", "/Office14/WINWORD.EXE", "/Theme Colors/Metro.xml",
                                 "/3082/Building Blocks.dotx", "/Built-In Building Blocks.dotx"};
    for (const char* end : files) {
        SCOPED_TRACE(end);
        testing_support::TestMachine fresh;
        machine::Disk& disk = fresh->service<machine::Disk>();
        disk.injectFault({.pathEnd = QString::fromUtf8(end), .error = ENOSPC, .bytesBeforeFailure = 3});
        EXPECT_FALSE(shell::installOffice2010(*fresh));
        EXPECT_GE(disk.failedWrites(), 1u);
        EXPECT_TRUE(disk.lastFailedWrite().realPath.endsWith(QString::fromUtf8(end)));
        EXPECT_FALSE(QFileInfo::exists(disk.lastFailedWrite().realPath)) << "nothing half-written";
        disk.clearFaults();
        EXPECT_TRUE(shell::installOffice2010(*fresh));
    }
}

// The emulated applications' own installation says the same.
TEST(InstallationOnAFullDiskTest, TheApplicationsInstallationSaysWhetherItWroteItsFiles) {
    struct Case {
        const char* end;
        std::function<bool(machine::Machine&)> install;
    };
    const Case cases[] = {
        {"/EXCEL.EXE", [](machine::Machine& m) { return m.service<excel::Office>().install(); }},
        {"/Metro.xml", [](machine::Machine& m) { return m.service<excel::Office>().install(); }},
        {"/WINWORD.EXE", [](machine::Machine& m) { return m.service<word::Office>().install(); }},
        {"/3082/Building Blocks.dotx", [](machine::Machine& m) { return m.service<word::Office>().install(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        testing_support::TestMachine fresh;
        fresh->service<machine::Disk>().injectFault({.pathEnd = QString::fromUtf8(c.end), .error = ENOSPC});
        EXPECT_FALSE(c.install(*fresh));
        fresh->service<machine::Disk>().clearFaults();
        EXPECT_TRUE(c.install(*fresh));
    }
}

TEST(PrepareInstalledMachineTest, TheSpreadsheetApplicationIsCreatableWhereOfficeIsInstalled) {
    testing_support::TestMachine bare;
    shell::prepareMachine(*bare);
    EXPECT_FALSE(bare->classes().isRegistered("Excel.Application"));
    testing_support::TestMachine installed;
    ASSERT_TRUE(shell::installOffice2010(*installed));
    shell::prepareMachine(*installed);
    EXPECT_TRUE(installed->classes().isRegistered("Excel.Application"));
    EXPECT_TRUE(installed->service<excel::Office>().installed());
}

TEST_F(MachineTest, CriticalReportClosesAndDeletesTheDatabaseAndThePolicyKey) {
    openDatabase();
    writePolicyValue();
    EXPECT_THROW(core::ManejaError(s, 70103, "x", "mFuncionesGlobales", "Main", 16, 1, true), core::ProgramEnded);
    EXPECT_FALSE(tm->fileExists(s.RutaBaseDatos));
    EXPECT_FALSE(policyKeyExists());
}

TEST_F(MachineTest, CloseReasonsAndTheDatabase) {
    openDatabase();
    core::ReiniciaBitacora(s);
    core::RegistraSalida(s, "FrmControles", 1);
    EXPECT_TRUE(tm->fileExists(s.RutaBaseDatos)) << "a close by code keeps the database";
    core::RegistraSalida(s, "FrmControles", 0);
    EXPECT_FALSE(tm->fileExists(s.RutaBaseDatos));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("; FrmControles; RegistraSalida; 64; 1"));
    EXPECT_TRUE(lines[1].endsWith("; 10200; El usuario Cerró el formulario.; FrmControles; CierraBasedeDatos; 64; 1"));
}

TEST_F(MachineTest, ARefusedSecondCopyLeavesTheRunningCopysDatabaseAndPolicies) {
    openDatabase();
    writePolicyValue();
    s.PrevInstance = true;
    auto* splash = &screens.show<shell::frmInicio>();
    EXPECT_THROW(splash->TmrLoad_Timer(), core::ProgramEnded);
    EXPECT_TRUE(tm->fileExists(s.RutaBaseDatos));
    EXPECT_TRUE(policyKeyExists());
}

// Nor do the start's other refusals touch the machine: the other program's
// test runs with its policies, and a start that could not write its mark
// holds nothing to undo.
TEST_F(MachineTest, TheStartsOtherRefusalsLeaveTheDatabaseAndPolicies) {
    openDatabase();
    writePolicyValue();
    for (const auto& refuse : std::vector<std::function<void()>>{
             [this] { s.OtherProgramRunning = "Textalba"; },
             [this] {
                 s.OtherProgramRunning.clear();
                 s.RunningMarkError = ENOSPC;
             }}) {
        refuse();
        auto* splash = &screens.show<shell::frmInicio>();
        EXPECT_THROW(splash->TmrLoad_Timer(), core::ProgramEnded);
        EXPECT_TRUE(tm->fileExists(s.RutaBaseDatos));
        EXPECT_TRUE(policyKeyExists());
    }
    EXPECT_EQ(ends, 2);
}

TEST_F(MachineTest, InstalaLibreriasWritesAndRegistersThePdfLibrary) {
    int made = 0;
    tm->service<machine::ComponentLibraries>().provide("Opdf.dll", "oPDF.cPDF", [&made, this] {
        ++made;
        return fso::create(*tm);
    });
    shell::InstalaLibrerias(s);
    EXPECT_EQ(tm.readFile("C:\\Windows\\Opdf.dll"), *core::loadResource(s.flavour, core::kCustom, 107));
    EXPECT_EQ(tm->service<machine::ComponentLibraries>().registeredFiles(),
              QStringList{"C:\\Windows\\Opdf.dll"});
    EXPECT_TRUE(tm->classes().isRegistered("oPDF.cPDF"));
    tm->createObject("oPDF.cPDF");
    EXPECT_EQ(made, 1);
}

TEST_F(MachineTest, StartedAsANewUserTheCandidateScreenOpens) {
    ASSERT_TRUE(shell::installOffice2010(*tm));
    tm.writeFile(P + "\\MSODBExcel.accdb", "left over from a crash");
    auto* splash = &screens.show<shell::frmInicio>();
    ASSERT_TRUE(splash->isVisible());
    splash->TmrLoad_Timer();
    auto* terms = screens.find<shell::FrmAcuerdo>();
    ASSERT_NE(terms, nullptr);
    ASSERT_TRUE(terms->isVisible());
    terms->ChkAcepto->click();
    terms->CmdIniciar->click();
    EXPECT_TRUE(tm.boxes().empty()) << tm.boxes().front().prompt.toStdString();
    EXPECT_EQ(screens.loadedNames(), QStringList{"FrmUsuario"});
    EXPECT_TRUE(screens.isVisible("FrmUsuario"));
    EXPECT_TRUE(vb::isTrue(s.Conexion.get("State")));
    EXPECT_NE(tm.readFile(s.RutaBaseDatos), "left over from a crash");
    EXPECT_TRUE(tm->folderExists(s.RutaMisDocumentos + "\\Mis imágenes"));
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("; 10100; Inicio de la aplicación; FrmInicio; TmrLoad_Timer; 64; 0"));
    EXPECT_TRUE(lines[1].contains("; 10201; "));
    EXPECT_TRUE(lines[2].contains("; 10200; El usuario Cerró el formulario.; FrmAcuerdo; "));
}

}  // namespace

namespace {

TEST(ProgramLaunchTest, TheLaunchedProgramReachesTheRealCandidateScreen) {
    testing_support::TestMachine tm;
    shell::prepareMachine(*tm);
    ASSERT_TRUE(shell::installOffice2010(*tm));
    startup_test::runProcesses(*tm, {"explorer.exe"});
    core::ProgramState s(*tm, core::Flavour::spreadsheet());
    s.endProgram = [] { throw core::ProgramEnded(); };
    auto screens = shell::launch(*static_cast<QApplication*>(QCoreApplication::instance()), s);
    EXPECT_TRUE(s.removeOfficePolicies) << "a critical report removes the Office policies";
    EXPECT_EQ(screens->loadedNames(), QStringList{"frmInicio"});
    auto* splash = screens->find<shell::frmInicio>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    splash->TmrLoad_Timer();
    auto* terms = screens->find<shell::FrmAcuerdo>();
    ASSERT_NE(terms, nullptr);
    terms->ChkAcepto->click();
    terms->CmdIniciar->click();
    EXPECT_TRUE(tm.boxes().empty()) << tm.boxes().front().prompt.toStdString();
    shell::FrmUsuario* candidate = screens->template find<shell::FrmUsuario>();
    ASSERT_NE(candidate, nullptr);
    EXPECT_TRUE(candidate->isVisible());
    EXPECT_EQ(screens->loadedNames(), QStringList{"FrmUsuario"});
    // Installing the PDF library makes the PDF writer creatable.
    shell::InstalaLibrerias(s);
    EXPECT_EQ(tm->createObject("oPDF.cPDF").typeName(), "cPDF");
    screens.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
