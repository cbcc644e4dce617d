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

int protectionType(WordGrading& g) { return vb::toLong(g.activeDocument().get(QStringLiteral("ProtectionType"))); }

// Item 61: protected for tracked changes only, with the password "573".
void protectedForRevisions(WordGrading& g) {
    const int type = protectionType(g);
    if (type == kNoProtection) return g.untouched();
    if (type != kAllowOnlyRevisions)
        return g.fail(1, QStringLiteral("La restricción de edición al protejer el documento no es correcta. "));
    const int error = g.errorOf([&] { g.activeDocument().call(QStringLiteral("Unprotect"), QStringLiteral("573")); });
    g.clearError();
    if (error == 0) return g.pass();
    g.fail(1, error == kWrongPassword ? QStringLiteral("La contraseña de protección no es correcta. ") : kPasswordNotChecked);
}

// Item 66: readability statistics shown; the option is switched off again.
void readabilityStatistics(WordGrading& g) {
    if (!vb::isTrue(g.options().get(QStringLiteral("ShowReadabilityStatistics")))) return g.untouched();
    g.pass();
    g.options().put(QStringLiteral("ShowReadabilityStatistics"), false);
}

// Item 67: sub-item 1 the default documents folder RESPALDOS, sub-item 2 the
// copy of "Visual Studio.rtf" in it opened alone.
void defaultFolderAndOpenedFile(WordGrading& g) {
    const QString backups = g.state().machine.programFolder() + QStringLiteral("\\Personales\\Mis Documentos\\RESPALDOS");
    const QString folder = vb::toText(g.options().get(QStringLiteral("DefaultFilePath"), 0));
    if (vb::ucase(folder) == vb::ucase(backups)) g.pass(1);
    else if (folder == g.word().RutaDocumentosOriginal) g.untouched(1);
    else
        g.fail(1, QStringLiteral("Configuró la carpeta ") + lastFolder(vb::ucase(folder)) +
                      QStringLiteral("como la predeterminada, en lugar de la carpeta RESPALDOS (Que se encuentra dentro de la carpeta "
                                     "Mis documentos)"));

    const int count = vb::toLong(g.documents().get(QStringLiteral("Count")));
    if (count == 0) return g.untouched(2);
    if (count != 1)
        return g.fail(2, QStringLiteral("Hay (") + QString::number(count) +
                             QStringLiteral(") documentos abiertos, por lo tanto este ejercicio no se evalúa"));
    const QString name = g.documentName();
    if (vb::ucase(name) != QStringLiteral("VISUAL STUDIO.RTF"))
        return g.fail(2, QStringLiteral("El documento que abrió (") + name + QStringLiteral(") no corresponde con (Visual Studio.rtf)."));
    const QString path = g.documentPath();
    if (vb::ucase(path) == vb::ucase(backups)) return g.pass(2);
    g.fail(2, QStringLiteral("El archivo (") + name + QStringLiteral(") que abrió se encuentra dentro de la carpeta (") +
                  lastFolder(vb::ucase(path)) +
                  QStringLiteral(") en lugar de la carpeta RESPALDOS (Que se encuentra dentro de la carpeta Mis documentos)"));
}

// Item 115: the Office user name and initials of the person the instruction
// names; the ones kept at the opening are written back for the next start.
void userInformation(WordGrading& g) {
    const Variant application = g.app().get(QStringLiteral("Application"));
    const QString name = vb::toText(application.get(QStringLiteral("UserName")));
    const QString initials = vb::toText(application.get(QStringLiteral("UserInitials")));
    WordState& w = g.word();
    if (name == w.UsuarioOriginal && initials == w.InicialesOriginales) return g.untouched();
    const bool rightName = vb::ucase(name) == vb::ucase(kUserName115);
    const bool rightInitials = vb::ucase(initials) == vb::ucase(kUserInitials115);
    if (rightName && rightInitials) {
        g.pass();
    } else {
        if (!rightName) g.fail(1, QStringLiteral("El nombre de Usuario '") + name + QStringLiteral("'no corresponde al solicitado"));
        if (!rightInitials)
            g.fail(1, QStringLiteral("Las iniciales '") + initials + QStringLiteral("'no corresponden a las solicitadas"));
    }
    const QString key = QStringLiteral("Software\\Microsoft\\Office\\Common\\UserInfo");
    environment::SaveValue(g.state(), registry::HKEY_CURRENT_USER, key, QStringLiteral("UserName"), w.UsuarioOriginal, 1);
    environment::SaveValue(g.state(), registry::HKEY_CURRENT_USER, key, QStringLiteral("UserInitials"), w.InicialesOriginales, 1);
}

// Item 141: protected for reading only, with the password "pafrelo"; every
// failure to unprotect counts as a wrong password.
void protectedForReading(WordGrading& g) {
    const QString instead = QStringLiteral("', en lugar de dejarlo de 'Sólo lectura'");
    switch (protectionType(g)) {
    case kNoProtection:
        return g.untouched();
    case kAllowOnlyComments:
        return g.fail(1, QStringLiteral("Restringío el documento excepo para 'Comentarios") + instead);
    case kAllowOnlyFormFields:
        return g.fail(1, QStringLiteral("Restringío el documento excepo para 'Rellenado de formularios") + instead);
    case kAllowOnlyRevisions:
        return g.fail(1, QStringLiteral("Restringío el documento excepo para 'Marcas de revisión") + instead);
    case kAllowOnlyReading:
        g.ignoreErrors();
        g.attempt([&] { g.activeDocument().call(QStringLiteral("Unprotect"), QStringLiteral("pafrelo")); });
        if (g.lastError() == 0) g.pass();
        else g.fail(1, QStringLiteral("No protegió el documento con la contraseña 'pafrelo'."));
        g.clearError();
        g.armHandler();
        return;
    default:
        return;
    }
}

}  // namespace

WordBranches optionsProtectionItems() {
    return {
        {61, protectedForRevisions}, {66, readabilityStatistics}, {67, defaultFolderAndOpenedFile},
        {115, userInformation},      {141, protectedForReading},
    };
}

}  // namespace wordprocessor
