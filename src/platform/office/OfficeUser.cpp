/*
 * Reads the Office user name and initials from the registry, trying the policy key before the
 * user's own Office settings and falling back to the machine's user.
 */
#include "platform/office/OfficeUser.h"

#include "platform/machine/Machine.h"
#include "platform/registry/Registry.h"

namespace office {

namespace {
QString officeUserInfo(machine::Machine& m, const QString& name) {
    for (const char* key : {"HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\Common\\UserInfo",
                            "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Common\\UserInfo"}) {
        // The first key that holds the value wins even when that value is empty; callers then
        // treat empty as unset.
        if (auto v = registry::readText(m, QString::fromLatin1(key), name)) return *v;
    }
    return {};
}
}  // namespace

QString userName(machine::Machine& m) {
    const QString name = officeUserInfo(m, QStringLiteral("UserName"));
    return name.isEmpty() ? m.userName() : name;
}

QString userInitials(machine::Machine& m) {
    const QString initials = officeUserInfo(m, QStringLiteral("UserInitials"));
    if (!initials.isEmpty()) return initials;
    const QString name = userName(m);
    // The first letter of the name, upper-cased: a name "user" gives "U"; no name gives no
    // initials.
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

}  // namespace office
