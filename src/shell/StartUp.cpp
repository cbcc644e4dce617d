/*
 * Runs a program's start: Main checks that the application's Office 2010 executable exists
 * (ExisteApp), the screen size (VerificaResolucion) and that no Office application runs
 * (ValidaMSOffice), then reads the folders, clears work files, opens the exam database and shows
 * the candidate screen. The checks keep what they find in ProgramState (RutaEjecutableOffice,
 * AnchoPantalla, AltoPantalla) and report failures through ManejaError under kModule.
 * GeneraVoucher builds the test identifier, and the kOfficeApps table links each application word
 * to its executable and product name.
 */
#include "shell/StartUp.h"

#include "environment/cQueryReg.h"
#include "platform/office/Installation.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "shell/Folders.h"
#include "shell/StartUpForms.h"
#include "shell/WizardForms.h"

#include <cmath>

namespace shell {

using namespace core;

namespace {

const QString kModule = QStringLiteral("mFuncionesGlobales");
const QString kCrLf = QStringLiteral("\r\n");

// One row per Office application: officeExecutable looks rows up by word, and ValidaMSOffice uses
// them to turn executable names into product names.
struct OfficeApp {
    const char* word;
    const char* exe;
    const char* product;
};

const OfficeApp kOfficeApps[] = {
    {"Access", "MSACCESS.EXE", "Microsoft Office Access"},
    {"Excel", "EXCEL.EXE", "Microsoft Office Excel"},
    {"Outlook", "OUTLOOK.EXE", "Microsoft Office Outlook"},
    {"PowerPoint", "POWERPNT.EXE", "Microsoft Office Power Point"},
    {"Word", "WINWORD.EXE", "Microsoft Office Word"},
};

}  // namespace

// The version text is read as a number and truncated, so "14.0" gives 14 and " 2010". The leading
// space lets the result be appended directly.
QString officeYear(const QString& version) {
    switch (static_cast<int>(vb::val(version))) {
    case 12: return QStringLiteral(" 2007");
    case 14: return QStringLiteral(" 2010");
    case 15: return QStringLiteral(" 2013");
    default: return {};
    }
}

// The float result lies in [65, 90) and is rounded half to even, giving 'A' to 'Z'. For u = 0.5:
// 12.5 + 65 = 77.5, which rounds to 78, 'N'. 'A' needs u < 0.02 and 'Z' needs u ≥ 0.98, so each is
// half as likely as the other letters.
QChar voucherLetter(double u) {
    // Single precision, rounded half to even.
    const float f = static_cast<float>(u) * 25.0f + 65.0f;
    return QChar(static_cast<int>(vb::roundHalfEven(static_cast<double>(f))));
}

// floor(u*9 + 1) lies in 1..9; u = 0.5 gives floor(5.5) = 5, '5'.
QChar voucherDigit(double u) { return QChar('0' + static_cast<int>(std::floor(u * 9.0 + 1.0))); }

QString GeneraVoucher() {
    vb::rt().randomize();
    auto rnd = [] { return vb::rt().rnd(); };
    // Each group takes four draws in order: the first two make its letters, the last two its
    // digits, interleaved as letter(u1) digit(u3) letter(u2) digit(u4).
    auto pairGroup = [&] {
        const double u1 = rnd(), u2 = rnd(), u3 = rnd(), u4 = rnd();
        return QString() + voucherLetter(u1) + voucherDigit(u3) + voucherLetter(u2) + voucherDigit(u4);
    };
    const QString g1 = pairGroup();
    const QString g2 = pairGroup();
    // n lies in 1..9999 and is padded to four characters.
    const int n = static_cast<int>(std::floor(rnd() * 9999.0 + 1.0));
    const QString g3 = vb::padLeft(QString::number(n), 4);
    const QString g4 = pairGroup();
    return g1 + QLatin1Char('-') + g2 + QLatin1Char('-') + g3 + QLatin1Char('-') + g4;
}

// The word must match a row exactly, including case.
QString officeExecutable(const QString& appWord) {
    for (const auto& a : kOfficeApps)
        if (appWord == QLatin1String(a.word)) return QString::fromLatin1(a.exe);
    return {};
}

QString installRootKey(const QString& appWord) { return office::installRootKey(appWord); }

// A missing value comes back Empty or Null; both read as "".
QString readInstallRoot(ProgramState& s) {
    environment::cQueryReg reg(s);
    const vb::Variant path = reg.GetReg(installRootKey(s.flavour.appWord), QStringLiteral("Path"));
    return path.isEmpty() || path.isNull() ? QString() : vb::toText(path);
}

bool ExisteApp(ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("ExisteApp");
    try {
        const QString exe = officeExecutable(s.flavour.appWord);
        const QString root = readInstallRoot(s);
        // Collapses doubled backslashes, so a registry path ending in "\" joined with "\" + exe
        // gives one separator.
        auto single = [](const QString& p) { return vb::replace(p, QStringLiteral("\\\\"), QStringLiteral("\\")); };
        // A non-blank registry folder decides the answer alone: the fixed Office14 folders are
        // tried only when the registry names none.
        if (!vb::trim(root).isEmpty()) {
            s.RutaEjecutableOffice = single(root + QLatin1Char('\\') + exe);
            return s.machine.fileExists(s.RutaEjecutableOffice);
        }
        s.RutaEjecutableOffice = single(QStringLiteral("C:\\Program Files (x86)\\Microsoft Office\\Office14\\") + exe);
        if (s.machine.fileExists(s.RutaEjecutableOffice)) return true;
        s.RutaEjecutableOffice = single(QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\") + exe);
        return s.machine.fileExists(s.RutaEjecutableOffice);
    } catch (const vb::Error& e) {
        ManejaError(s, e, kModule, 64, 0, false);
        return false;
    }
}

QString VerificaResolucion(ProgramState& s) {
    try {
        const machine::ScreenSize screen = s.machine.screenSize();
        s.AnchoPantalla = vb::toInteger(vb::Variant(screen.width));
        s.AltoPantalla = vb::toInteger(vb::Variant(screen.height));
        if (s.AnchoPantalla < 1024 || s.AltoPantalla < 768) {
            return QStringLiteral("La resolución de su pantalla es de ") + QString::number(s.AnchoPantalla) +
                   QStringLiteral(" por ") + QString::number(s.AltoPantalla) + QStringLiteral(" pixeles") + kCrLf +
                   QStringLiteral("Esto puede ocasionar que la aplicación no se visualice de forma correcta ") +
                   kCrLf + QStringLiteral("Si requiere ayuda, acuda con el Administrador del Centro de Certificación.");
        }
        return {};
    } catch (const vb::Error& e) {
        ManejaError(s, e, kModule, 64, 0, true);
        return {};
    }
}

QString ValidaMSOffice(ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("ValidaMSOffice");
    try {
        const vb::Variant service = s.machine.getObject(QStringLiteral("winmgmts:"));
        const vb::Variant processes = service.call(QStringLiteral("InstancesOf"), QStringLiteral("win32_process"));
        // Every process is looked at, however many run.
        QStringList names;
        // Names are upper-cased, so a process's name matches an executable name whatever its case.
        for (const vb::Variant& p : automation::items(processes)) names.append(vb::ucase(vb::toText(p.get("Name"))));
        QString result;
        for (const QString& name : names) {
            for (const char* exe : {"OUTLOOK.EXE", "EXCEL.EXE", "POWERPNT.EXE", "MSACCESS.EXE", "WINWORD.EXE"}) {
                if (name == QLatin1String(exe)) {
                    result += name + kCrLf;
                    break;
                }
            }
        }
        // Only executable names can be in the result, so each line becomes its product name.
        for (const auto& a : kOfficeApps)
            result = vb::replace(result, QString::fromLatin1(a.exe), QString::fromUtf8(a.product));
        return result;
    } catch (const vb::Error& e) {
        ManejaError(s, e.number(), kProcessListUnreadable, kModule, s.ProcedimientoActual, 64, 1, true);
        return {};
    }
}

QString otherProgramRunningText(const QString& otherProgram) {
    return otherProgram + QStringLiteral(" se está ejecutando en este equipo: no se pueden realizar dos pruebas al "
                                         "mismo tiempo.") +
           kCrLf + kCrLf + QStringLiteral("Cierre ") + otherProgram + QStringLiteral(" antes de continuar.");
}

void Main(Screens& screens) {
    ProgramState& s = screens.state;
    s.ProcedimientoActual = QStringLiteral("Main");
    try {
        // This return and the two below skip the splash unload at the end.
        if (!ExisteApp(s)) {
            s.MensajeError = QStringLiteral("No se encontró la versión 2010 del programa ") + s.flavour.appWord +
                             QStringLiteral(" instalado en su computadora.");
            ManejaError(s, 90456, s.MensajeError, kModule, s.ProcedimientoActual, 16, 1, true);
            return;
        }
        s.MensajeError = vb::trim(VerificaResolucion(s));
        // The folders are read before the resolution warning is logged and offered.
        GetOSDirs(s);
        if (!s.MensajeError.isEmpty()) {
            ManejaError(s, 10103, s.MensajeError, kModule, s.ProcedimientoActual, 64, 1, false);
            const int answer = s.machine.msgBox(s.MensajeError + kCrLf + kCrLf +
                                                    QStringLiteral("¿Desea continuar con el examen?"),
                                                68, kProductTitle);
            // A No answer ends the program at once, without unloading the splash.
            if (answer == machine::kNo) {
                screens.endProgram();
                return;
            }
        }
        if (!ValidaMSOffice(s).isEmpty()) {
            // The process list is queried a second time for the message text. The raise lands in
            // the catch below, and the splash is then unloaded.
            const QString list = ValidaMSOffice(s);
            vb::raise(10104, QStringLiteral("Las siguientes Aplicaciones se están ejecutando") + kCrLf +
                                 QStringLiteral("Debe cerrarlas antes de usar esté programa") + kCrLf + kCrLf +
                                 kCrLf + list);
        }
        BorraArchivosTrabajo(s);
        Charge(s);
        // The three database openers are tried in order; the first that succeeds stops the chain.
        if (!AbreBasedeDatos2k7(s) && !AbreBasedeDatos2YK(s) && !AbreBasedeDatosV97(s)) {
            s.MensajeError =
                QStringLiteral("Ocurrió un error al intentar de conectarse a la Base de Datos del programa.");
            ManejaError(s, 70103, s.MensajeError, kModule, s.ProcedimientoActual, 16, 1, true);
            return;
        }
        screens.show<FrmUsuario>();
    } catch (const vb::Error& e) {
        ManejaError(s, e, kModule, 64, 0, true);
    }
    // Reached after the candidate screen is shown or after a caught error.
    screens.unload<frmInicio>();
}

}  // namespace shell
