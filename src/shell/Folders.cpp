#include "shell/Folders.h"

#include "platform/ado/Ado.h"
#include "platform/fso/FileSystemObject.h"
#include "platform/machine/Programs.h"
#include "runtime/Error.h"
#include "core/ErrorReporting.h"
#include "core/Resources.h"

namespace shell {

using namespace core;

namespace {

const QString kModule = QStringLiteral("mFuncionesGlobales");

fso::FileSystemObject& fsoOf(ProgramState& s) {
    if (!automation::as<fso::FileSystemObject>(s.Fso)) s.Fso = fso::create(s.machine);
    return *automation::as<fso::FileSystemObject>(s.Fso);
}

QString personales(const ProgramState& s) { return s.machine.programFolder() + QStringLiteral("\\Personales"); }

// Empties the subfolders of `folder` and removes those not named in `keep`
// (compared without regard to case). Stops early after a permission error
// (70) or an invalid call (5), as the walk always has.
void emptySubfolders(ProgramState& s, const QString& folder, const QStringList& keep) {
    auto& f = fsoOf(s);
    for (const QString& name : s.machine.listFolders(folder)) {
        const QString path = folder + QLatin1Char('\\') + name;
        vb::resumeNext([&] { f.DeleteFile(path + QStringLiteral("\\*.*"), true); });
        if (!keep.contains(name, Qt::CaseInsensitive))
            vb::resumeNext([&] { f.DeleteFolder(path, true); });
        const int last = vb::err().number();
        if (last == vb::kPermissionDenied || last == vb::kInvalidCall) break;
    }
}

}  // namespace

void BorraArchivosTrabajo(ProgramState& s) {
    const QString program = s.machine.programFolder();
    const QString pers = personales(s);
    const QString docs = s.RutaMisDocumentos;
    const QString pics = docs + QStringLiteral("\\Mis imágenes");
    s.Fso = fso::create(s.machine);
    auto& f = fsoOf(s);
    vb::resumeNext([&] {
        if (f.FolderExists(pers)) f.DeleteFile(pers + QStringLiteral("\\*.*"), true);
    });
    vb::resumeNext([&] {
        if (f.FolderExists(docs)) f.DeleteFile(docs + QStringLiteral("\\*.*"), true);
    });
    vb::resumeNext([&] {
        if (f.FolderExists(pics)) f.DeleteFile(pics + QStringLiteral("\\*.*"));
    });
    vb::resumeNext([&] {
        if (f.FolderExists(pics)) f.DeleteFolder(pics, true);
    });
    vb::resumeNext([&] {
        if (f.FolderExists(docs)) f.DeleteFolder(docs, true);
    });
    vb::resumeNext([&] {
        if (f.FolderExists(pers)) f.DeleteFolder(pers, true);
    });
    const QString word = s.flavour.appWord;
    vb::resumeNext([&] { f.DeleteFile(program + QStringLiteral("\\MSODB") + word + QStringLiteral(".MDB"), true); });
    vb::resumeNext([&] { f.DeleteFile(program + QStringLiteral("\\MSODB") + word + QStringLiteral(".accdb"), true); });
    // With each database file, the log of its changes.
    for (const QString& extension : {QStringLiteral(".mdb"), QStringLiteral(".accdb")})
        ado::removeJournalFiles(s.machine, program + QStringLiteral("\\MSODB") + word + extension);
    vb::resumeNext([&] { f.DeleteFile(program + QStringLiteral("\\*.rtf"), true); });
    vb::resumeNext([&] { f.DeleteFile(program + QStringLiteral("\\*.jpg"), true); });
    s.Fso = vb::Variant::nothing();
}

void Charge(ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("Charge");
    try {
        s.Fso = fso::create(s.machine);
        auto& f = fsoOf(s);
        const QString program = s.machine.programFolder();
        const QStringList folders = {
            program + QStringLiteral("\\Personales"),  program + QStringLiteral("\\Resultados"),
            program + QStringLiteral("\\Constancias"), program + QStringLiteral("\\Historial"),
            s.RutaMisDocumentos,                       s.RutaMisDocumentos + QStringLiteral("\\Mis imágenes"),
        };
        for (const QString& folder : folders)
            if (!f.FolderExists(folder)) f.CreateFolder(folder);
    } catch (const vb::Error& e) {
        ManejaError(s, e, kModule, 64, 0, true);
    }
    s.Fso = vb::Variant::nothing();
}

void LimpiaSubcarpetas(ProgramState& s) {
    vb::err().clear();
    emptySubfolders(s, personales(s), {QStringLiteral("Escritorio"), QStringLiteral("Mis Documentos")});
    vb::err().clear();
    emptySubfolders(s, s.RutaMisDocumentos, {QStringLiteral("Mis imágenes")});
}

void GetOSDirs(ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("GetOSDirs");
    try {
        s.DirWindows = s.machine.windowsFolder();
        s.DirSistema = s.machine.systemFolder();
    } catch (const vb::Error& e) {
        ManejaError(s, e, kModule, 64, 0, true);
    }
}

void InstalaLibrerias(ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("InstalaLibrerias");
    try {
        GetOSDirs(s);
        const QString library = s.DirWindows + QStringLiteral("\\Opdf.dll");
        auto& f = fsoOf(s);
        for (int attempt = 0; attempt < 10; ++attempt) {
            s.machine.sleep(500);
            if (f.FileExists(library)) {
                f.DeleteFile(library, true);
                continue;
            }
            GeneraRecursos(s, kPdfLibraryResource, library);
            s.machine.sleep(500);
            s.machine.service<machine::Programs>().shell(QStringLiteral("regsvr32 \"") + library +
                                                             QStringLiteral("\" /s"),
                                                         machine::kNormalFocus);
            s.machine.sleep(500);
            return;
        }
        s.machine.sleep(500);
    } catch (const vb::Error& e) {
        ManejaError(s, e, kModule, 64, 0, false);
    }
}

}  // namespace shell
