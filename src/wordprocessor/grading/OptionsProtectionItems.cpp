#include "wordprocessor/grading/OptionsProtectionItems.h"

#include "environment/RegistryChanges.h"
#include "platform/registry/Registry.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace wordprocessor {

using vb::Variant;

namespace {

// WdProtectionType.
constexpr int kNoProtection = -1;
constexpr int kAllowOnlyRevisions = 0;
constexpr int kAllowOnlyComments = 1;
constexpr int kAllowOnlyFormFields = 2;
constexpr int kAllowOnlyReading = 3;
constexpr int kWrongPassword = 5485;
// Options.DefaultFilePath: the documents folder.
constexpr int kDocumentsPath = 0;

Variant protectionType(WordGrading& g) { return g.activeDocument().get("ProtectionType"); }

// Item 61: protected for tracked changes only, with the password "573".
void protectedForRevisions(WordGrading& g) {
    const Variant type = protectionType(g);
    if (vb::equals(type, kNoProtection)) return g.untouched();
    if (vb::notEquals(type, kAllowOnlyRevisions))
        return g.fail(1, "La restricción de edición al protejer el documento no es correcta. ");
    const int error = g.errorOf([&] { g.activeDocument().call("Unprotect", "573"); });
    if (error == 0) return g.pass();
    if (error == kWrongPassword) return g.fail(1, "La contraseña de protección no es correcta. ");
    // Reading: unprotecting failed otherwise than by a wrong password, so the
    // password could not be checked and the sub-item is not right.
    g.fail(1, kPasswordNotChecked);
}

// Item 66: readability statistics shown; the option is switched off again.
void readabilityStatistics(WordGrading& g) {
    if (!vb::isTrue(g.options().get("ShowReadabilityStatistics"))) return g.untouched();
    g.pass();
    g.options().put("ShowReadabilityStatistics", false);
}

// Item 67: sub-item 1 the default documents folder RESPALDOS, sub-item 2 the
// copy of "Visual Studio.rtf" in it opened alone.
void defaultFolderAndOpenedFile(WordGrading& g) {
    const QString backups = g.state().machine.programFolder() + "\\Personales\\Mis Documentos\\RESPALDOS";
    const QString folder = vb::toText(g.options().get("DefaultFilePath", kDocumentsPath));
    if (vb::ucase(folder) == vb::ucase(backups)) g.pass(1);
    else if (folder == g.word().RutaDocumentosOriginal) g.untouched(1);
    else
        g.fail(1,
               "Configuró la carpeta %1como la predeterminada, en lugar de la carpeta RESPALDOS (Que se encuentra dentro de la "
               "carpeta Mis documentos)",
               engine::lastFolder(vb::ucase(folder)));

    const int count = vb::toLong(g.documents().get("Count"));
    if (count == 0) return g.untouched(2);
    if (count != 1) return g.fail(2, "Hay (%1) documentos abiertos, por lo tanto este ejercicio no se evalúa", count);
    const QString name = g.documentName();
    if (vb::ucase(name) != "VISUAL STUDIO.RTF")
        return g.fail(2, "El documento que abrió (%1) no corresponde con (Visual Studio.rtf).", name);
    const QString path = g.documentPath();
    if (vb::ucase(path) == vb::ucase(backups)) return g.pass(2);
    g.fail(2,
           "El archivo (%1) que abrió se encuentra dentro de la carpeta (%2) en lugar de la carpeta RESPALDOS (Que se encuentra "
           "dentro de la carpeta Mis documentos)",
           name, engine::lastFolder(vb::ucase(path)));
}

// Item 115: the Office user name and initials of the person the instruction
// names; the ones kept at the opening are written back for the next start.
void userInformation(WordGrading& g) {
    const Variant application = g.app().get("Application");
    const QString name = vb::toText(application.get("UserName"));
    const QString initials = vb::toText(application.get("UserInitials"));
    WordState& w = g.word();
    if (name == w.UsuarioOriginal && initials == w.InicialesOriginales) return g.untouched();
    const bool rightName = vb::ucase(name) == vb::ucase(kUserName115);
    const bool rightInitials = vb::ucase(initials) == vb::ucase(kUserInitials115);
    if (rightName && rightInitials) {
        g.pass();
    } else {
        if (!rightName) g.fail(1, "El nombre de Usuario '%1'no corresponde al solicitado", name);
        if (!rightInitials) g.fail(1, "Las iniciales '%1'no corresponden a las solicitadas", initials);
    }
    const QString key = "Software\\Microsoft\\Office\\Common\\UserInfo";
    environment::SaveValue(g.state(), registry::HKEY_CURRENT_USER, key, "UserName", w.UsuarioOriginal, 1);
    environment::SaveValue(g.state(), registry::HKEY_CURRENT_USER, key, "UserInitials", w.InicialesOriginales, 1);
}

// Item 141: protected for reading only, with the password "pafrelo"; every
// failure to unprotect counts as a wrong password.
void protectedForReading(WordGrading& g) {
    const Variant type = protectionType(g);
    if (vb::equals(type, kNoProtection)) return g.untouched();
    if (vb::equals(type, kAllowOnlyComments))
        return g.fail(1, "Restringío el documento excepo para 'Comentarios', en lugar de dejarlo de 'Sólo lectura'");
    if (vb::equals(type, kAllowOnlyFormFields))
        return g.fail(1, "Restringío el documento excepo para 'Rellenado de formularios', en lugar de dejarlo de 'Sólo lectura'");
    if (vb::equals(type, kAllowOnlyRevisions))
        return g.fail(1, "Restringío el documento excepo para 'Marcas de revisión', en lugar de dejarlo de 'Sólo lectura'");
    // Reading: no other kind exists; a value that is none of them is read as
    // the untouched document rather than left without a text.
    if (vb::notEquals(type, kAllowOnlyReading)) return g.untouched();
    if (g.errorOf([&] { g.activeDocument().call("Unprotect", "pafrelo"); }) == 0) return g.pass();
    g.fail(1, "No protegió el documento con la contraseña 'pafrelo'.");
}

}  // namespace

WordBranches optionsProtectionItems() {
    return {
        {61, protectedForRevisions}, {66, readabilityStatistics}, {67, defaultFolderAndOpenedFile},
        {115, userInformation},      {141, protectedForReading},
    };
}

}  // namespace wordprocessor
