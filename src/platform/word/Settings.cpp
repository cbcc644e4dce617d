/*
 * Keeps the user's word-processor state on the simulated machine, with no caching: each call goes
 * through machine_. Profile paths are built from the machine's Windows folder and user name.
 * Option values are read and written through the registry helpers under one options key. The user
 * name and initials are read through the office helpers and written to the UserInfo key. The
 * AutoCorrect list is stored as a JSON file tagged with a format name.
 */
#include "platform/word/Settings.h"

#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "platform/office/OfficeUser.h"
#include "platform/registry/Registry.h"
#include "platform/word/WordObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace word {

namespace {
// setUserName and setUserInitials write here, but the getters read through office:: instead.
const QString kUserInfo = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Common\\UserInfo");
// A file carrying any other tag is ignored and the standard list is used.
constexpr const char* kAutoCorrectFormat = "verandel-autocorrect";
}  // namespace

// The first character of windowsFolder is used as the drive letter, so a Windows folder of
// C:\WINDOWS yields C:\Documents and Settings\<user>. An empty user name falls back to Usuario.
QString Settings::profileFolder() const {
    const QString user = machine_.userName().isEmpty() ? QStringLiteral("Usuario") : machine_.userName();
    // The drive of the Windows folder, as the profile's own.
    return machine_.windowsFolder().left(1) + QStringLiteral(":\\Documents and Settings\\") + user;
}

// Every folder and path below is derived from profileFolder, so each one follows the current user
// name.
QString Settings::documentsFolder() const { return profileFolder() + QStringLiteral("\\Mis documentos"); }
QString Settings::picturesFolder() const { return documentsFolder() + QStringLiteral("\\Mis imágenes"); }
QString Settings::userTemplatesFolder() const { return profileFolder() + QStringLiteral("\\Datos de programa\\Microsoft\\Plantillas"); }
QString Settings::normalTemplatePath() const { return userTemplatesFolder() + QStringLiteral("\\Normal.dotm"); }
QString Settings::autoCorrectPath() const { return profileFolder() + QStringLiteral("\\Datos de programa\\Microsoft\\Office\\MSO3082.acl"); }
QString Settings::autoRecoverFolder() const { return profileFolder() + QStringLiteral("\\Datos de programa\\Microsoft\\Word"); }

QString Settings::buildingBlocksPath() const {
    return profileFolder() + QStringLiteral("\\Datos de programa\\Microsoft\\Document Building Blocks\\3082\\Building Blocks.dotx");
}

QString Settings::optionsKey() { return QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\14.0\\Word\\Options"); }

QString Settings::recoveryKey() {
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\14.0\\Word\\Resiliency\\DocumentRecovery");
}

// Returns an empty optional when readDword finds no value.
std::optional<std::uint32_t> Settings::number(const QString& name) const { return registry::readDword(machine_, optionsKey(), name); }
void Settings::setNumber(const QString& name, std::uint32_t v) { registry::writeDword(machine_, optionsKey(), name, v); }
std::optional<QString> Settings::text(const QString& name) const { return registry::readText(machine_, optionsKey(), name); }
void Settings::setText(const QString& name, const QString& v) { registry::writeText(machine_, optionsKey(), name, v); }

// Any nonzero DWORD counts as true; a missing value gives fallback.
bool Settings::flag(const QString& name, bool fallback) const {
    const auto v = number(name);
    return v ? *v != 0 : fallback;
}

// Stores flags as DWORD 1 or 0, which flag reads back.
void Settings::setFlag(const QString& name, bool v) { setNumber(name, v ? 1 : 0); }

QString Settings::userName() const { return office::userName(machine_); }
QString Settings::userInitials() const { return office::userInitials(machine_); }
void Settings::setUserName(const QString& name) { registry::writeText(machine_, kUserInfo, QStringLiteral("UserName"), name); }
void Settings::setUserInitials(const QString& initials) {
    registry::writeText(machine_, kUserInfo, QStringLiteral("UserInitials"), initials);
}

// Rebuilds the default list on each call from a fixed table of UTF-8 pairs, sorted by name without
// regard to case.
std::vector<AutoCorrectEntry> Settings::standardAutoCorrect() {
    static const char* const pairs[][2] = {
        {"(c)", "©"},           {"(r)", "®"},          {"(tm)", "™"},          {"...", "…"},
        {":)", "☺"},            {":(", "☹"},           {"-->", "→"},           {"<--", "←"},
        {"==>", "⇒"},           {"<=>", "⇔"},          {"ademas", "además"},   {"apartir", "a partir"},
        {"asi", "así"},         {"atravez", "a través"}, {"aveces", "a veces"}, {"despues", "después"},
        {"dijistes", "dijiste"}, {"iva", "iba"},       {"nisiquiera", "ni siquiera"}, {"porfavor", "por favor"},
        {"sinembargo", "sin embargo"}, {"tambien", "también"}, {"tmb", "también"}, {"xq", "porque"},
    };
    std::vector<AutoCorrectEntry> out;
    for (const auto& p : pairs) out.push_back({QString::fromUtf8(p[0]), QString::fromUtf8(p[1])});
    std::sort(out.begin(), out.end(), [](const AutoCorrectEntry& a, const AutoCorrectEntry& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return out;
}

std::vector<AutoCorrectEntry> Settings::autoCorrectEntries() const {
    QFile f(machine_.realPath(autoCorrectPath()));
    // A file that is missing or cannot be opened means the stored list was never set, so the
    // standard list is returned.
    if (!f.open(QIODevice::ReadOnly)) return standardAutoCorrect();
    const QJsonDocument json = QJsonDocument::fromJson(f.readAll());
    // A file that is not valid JSON gives an empty object, so its format tag does not match and
    // the standard list is used.
    if (json.object().value(QStringLiteral("format")).toString() != QLatin1String(kAutoCorrectFormat)) return standardAutoCorrect();
    std::vector<AutoCorrectEntry> out;
    // Entries are read in file order, which setAutoCorrectEntries has already sorted. An item that
    // is not an object gives empty strings.
    for (const QJsonValue& v : json.object().value(QStringLiteral("entries")).toArray()) {
        const QJsonObject o = v.toObject();
        out.push_back({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("value")).toString()});
    }
    return out;
}

void Settings::setAutoCorrectEntries(std::vector<AutoCorrectEntry> entries) {
    // stable_sort keeps the given order among names that are equal when case is ignored.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const AutoCorrectEntry& a, const AutoCorrectEntry& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    QJsonArray list;
    for (const AutoCorrectEntry& e : entries) list.append(QJsonObject{{QStringLiteral("name"), e.name}, {QStringLiteral("value"), e.value}});
    const QJsonObject root{{QStringLiteral("format"), QString::fromLatin1(kAutoCorrectFormat)}, {QStringLiteral("entries"), list}};
    // The profile path is mapped to its real location before any file work.
    const QString real = machine_.realPath(autoCorrectPath());
    // Creates any missing parent folders first, so a new profile can still store its list.
    QDir().mkpath(QFileInfo(real).absolutePath());
    // The list is the user's own: written whole and forced to the disk. When
    // it cannot be written the change is refused, as Word refuses it, and
    // the list stays as it was.
    if (const int rc = machine_.service<machine::Disk>().replace(real, QJsonDocument(root).toJson(QJsonDocument::Indented)))
        fail(kCommandFailed, QStringLiteral("Word no puede guardar la lista de Autocorrección: %1.").arg(machine::writeErrorText(rc)));
}

}  // namespace word
