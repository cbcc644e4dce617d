// Where the emulated word processor meets the registry (the desktop side is
// the office base's, platform/office/Installation.cpp).
//
// Registry: an instance with documents keeps an entry under Word 2010's
// document-recovery key (one value per process); a clean end removes it, a
// killed process leaves it, as Word leaves what it could recover.
#include "platform/machine/Machine.h"
#include "platform/registry/Registry.h"
#include "platform/word/Office.h"

namespace word {

namespace {
QString recoveryValue(const Application& a) { return QStringLiteral("%1").arg(a.processId, 8, 16, QLatin1Char('0')).toUpper(); }
}  // namespace

void Office::writeRecoveryKey(Application& app) {
    QStringList names;
    for (const DocumentPtr& d : app.documents) names << d->fullName();
    registry::writeText(machine_, Settings::recoveryKey() + QStringLiteral("\\") + recoveryValue(app), QStringLiteral("Documents"),
                        names.join(u';'));
}

void Office::removeRecoveryKey(Application& app) {
    auto& reg = machine_.service<registry::Registry>();
    const QString sub = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Word\\Resiliency\\DocumentRecovery\\") + recoveryValue(app);
    if (!reg.keyExists(registry::HKEY_CURRENT_USER, sub)) return;
    reg.deleteValue(registry::HKEY_CURRENT_USER, sub, QStringLiteral("Documents"));
    registry::HKEY parent = 0;
    if (reg.RegOpenKeyExA(registry::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\14.0\\Word\\Resiliency\\DocumentRecovery", 0,
                          0xF003F, &parent) == 0) {
        reg.RegDeleteKeyA(parent, recoveryValue(app).toLatin1());
        reg.RegCloseKey(parent);
    }
}

}  // namespace word
