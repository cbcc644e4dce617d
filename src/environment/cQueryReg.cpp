#include "environment/cQueryReg.h"

#include "platform/automation/Automation.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "core/ProgramState.h"
#include "platform/machine/SystemFacts.h"

#include <QDir>
#include <QFile>

namespace environment {

using namespace registry;
using vb::Variant;

namespace {

QByteArray ansi(const QString& s) { return vb::toAnsi(s); }
QString hex2(unsigned v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); }

// A fixed-length text buffer of `size` characters, as the original's
// String(size, 0) buffers.
QString fixedBuffer(const char* data, int size) {
    return vb::fromAnsi(QByteArray(data, size));
}

QString dwordText(std::int32_t v) {
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(static_cast<std::uint32_t>(v), 8, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral(" (") + QString::number(v) + QStringLiteral(")");
}

// "." before an extension without one.
QString withDot(const QString& ext) { return ext.startsWith(QLatin1Char('.')) ? ext : QLatin1Char('.') + ext; }
// ".exe" after a program name without a dot.
QString withExe(const QString& exe) { return exe.contains(QLatin1Char('.')) ? exe : exe + QStringLiteral(".exe"); }

const QString kClasses = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes\\");

QString rootText(cQueryReg::HKEY h) { return QStringLiteral("&H") + QString::number(h, 16).toUpper(); }

QString valueText(const std::optional<Variant>& v) {
    if (!v) return QStringLiteral("<missing>");
    if (v->isString()) {
        QString out = QStringLiteral("\"");
        for (QChar c : v->string()) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\x") + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
            else
                out += c;
        }
        return out + QLatin1Char('"');
    }
    if (v->type() == vb::VarType::ByteArray) return QStringLiteral("{") + QString::fromLatin1(v->bytes().toHex(' ')).toUpper() + QLatin1Char('}');
    if (v->isEmpty()) return QStringLiteral("<empty>");
    return vb::toText(*v);
}

// Closes a key opened by a member on every way out, a raised error included.
class KeyGuard {
public:
    KeyGuard(Registry& reg, HKEY& h) : reg_(reg), h_(h) {}
    ~KeyGuard() {
        if (h_ && !closed_) {
            try {
                reg_.RegCloseKey(h_);
            } catch (...) {
            }
        }
    }
    KeyGuard(const KeyGuard&) = delete;
    KeyGuard& operator=(const KeyGuard&) = delete;
    LONG close() {
        closed_ = true;
        return h_ ? reg_.RegCloseKey(h_) : ERROR_SUCCESS;
    }

private:
    Registry& reg_;
    HKEY& h_;
    bool closed_ = false;
};

}  // namespace

cQueryReg::cQueryReg(machine::Machine& m)
    : machine_(m), reg_(m.service<Registry>()), log_(&m.service<cQueryRegCallLog>()) {
    char buffer[255];
    DWORD size = sizeof buffer;
    if (machine::GetUserNameA(m, buffer, &size) == 1 && size > 0) userName_ = vb::fromAnsi(QByteArray(buffer, int(size) - 1));
}

cQueryReg::cQueryReg(core::ProgramState& s) : cQueryReg(s.machine) {}

// ---- Key paths ---------------------------------------------------------

cQueryReg::HKEY cQueryReg::ParseKeyPath(QString& sKey, HKEY defaultRoot, bool* unknownHive) {
    if (unknownHive) *unknownHive = false;
    QString s = vb::trim(sKey);
    if (s.endsWith(QLatin1Char('\\'))) s.chop(1);
    if (s.contains(QLatin1String("HKEY_"))) {
        const int slash = s.indexOf(QLatin1Char('\\'));
        const QString hive = slash < 0 ? s : s.left(slash);
        sKey = slash < 0 ? QString() : s.mid(slash + 1);
        const HKEY root = rootFromName(hive);
        if (!root && unknownHive) *unknownHive = true;
        return root ? root : HKEY_CLASSES_ROOT;
    }
    static const std::pair<const char*, HKEY> prefixes[] = {
        {"HKCR\\", registry::HKEY_CLASSES_ROOT},     {"HKCU\\", registry::HKEY_CURRENT_USER},
        {"HKLM\\", registry::HKEY_LOCAL_MACHINE},    {"HKU\\", registry::HKEY_USERS},
        {"HKCC\\", registry::HKEY_CURRENT_CONFIG},   {"HKDD\\", registry::HKEY_DYN_DATA},
        {"HKPD\\", registry::HKEY_PERFORMANCE_DATA},
    };
    for (const auto& [prefix, root] : prefixes) {
        if (s.startsWith(QLatin1String(prefix))) {
            sKey = s.mid(static_cast<int>(qstrlen(prefix)));
            return root;
        }
    }
    sKey = s;
    return isRootKey(defaultRoot) ? defaultRoot : HKEY_CLASSES_ROOT;
}

QString cQueryReg::StripRegNulls(const QString& text, bool multi) {
    if (multi) {
        QString s = text;
        const int last = s.lastIndexOf(QChar(0));
        if (last >= 0) s.truncate(last);
        s.replace(QChar(0), QLatin1Char(' '));
        return s;
    }
    const int first = text.indexOf(QChar(0));
    return first >= 0 ? text.left(first) : text;
}

// ---- The members the programs call --------------------------------------

std::int32_t cQueryReg::CreateKey(const QString& sKey) {
    note([&] { return QStringList{QStringLiteral("CreateKey"), sKey}; });
    QString sub = sKey;
    const HKEY root = ParseKeyPath(sub, HKEY_CLASSES_ROOT);
    HKEY h = 0;
    KeyGuard guard(reg_, h);
    const LONG opened = reg_.RegOpenKeyExA(root, ansi(sub), 0, KEY_WRITE, &h);
    LONG created = ERROR_SUCCESS;
    if (opened != ERROR_SUCCESS) created = reg_.RegCreateKeyA(root, ansi(sub), &h);
    guard.close();
    return opened == ERROR_SUCCESS ? 0 : created;
}

Variant cQueryReg::GetReg(const QString& sKey, const QString& sValue, HKEY hKey, bool bAsString) {
    QString sub = sKey;
    const HKEY root = ParseKeyPath(sub, hKey);
    HKEY h = 0;
    KeyGuard guard(reg_, h);
    if (reg_.RegOpenKeyExA(root, ansi(sub), 0, KEY_READ, &h) != ERROR_SUCCESS) return Variant();
    const QByteArray name = ansi(sValue);
    DWORD type = 0, n = 0;
    reg_.RegQueryValueExA(h, name, &type, nullptr, &n);

    QString text;
    std::int32_t number = 0;
    QByteArray bytes;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
        if (n > 0) {
            QByteArray buf(static_cast<qsizetype>(n), '\0');
            DWORD cb = n;
            reg_.RegQueryValueExA(h, name, &type, reinterpret_cast<std::uint8_t*>(buf.data()), &cb);
            text = vb::fromAnsi(buf.left(static_cast<qsizetype>(n) - 1));
        }
        break;
    case REG_DWORD: {
        std::uint8_t buf[4] = {};
        DWORD cb = 4;
        reg_.RegQueryValueExA(h, name, &type, buf, &cb);
        number = static_cast<std::int32_t>(std::uint32_t(buf[0]) | std::uint32_t(buf[1]) << 8 |
                                           std::uint32_t(buf[2]) << 16 | std::uint32_t(buf[3]) << 24);
        break;
    }
    default:
        // The data fill indexes 0 to n - 1; index n is the spare element.
        bytes = QByteArray(static_cast<qsizetype>(n) + 1, '\0');
        if (n > 0) {
            DWORD cb = n;
            reg_.RegQueryValueExA(h, name, &type, reinterpret_cast<std::uint8_t*>(bytes.data()), &cb);
        }
        break;
    }
    guard.close();

    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return Variant(text);
    case REG_MULTI_SZ: return Variant(StripRegNulls(text, true));
    case REG_DWORD: return bAsString ? Variant(dwordText(number)) : Variant::lng(number);
    case REG_BINARY: {
        if (!bAsString) return Variant(bytes);
        QString out;
        for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
            out += hex2(static_cast<unsigned char>(bytes[i])) + QLatin1Char(' ');
        return Variant(out);
    }
    default: return Variant();
    }
}

std::int32_t cQueryReg::SetReg(const QString& sKey, const QString& sName, const std::optional<Variant>& vValue,
                               HKEY hKey, std::int32_t RegDataType, bool bCreateKey) {
    note([&] {
        return QStringList{QStringLiteral("SetReg"), sKey, sName, QString::number(RegDataType), valueText(vValue),
                           rootText(hKey), bCreateKey ? QStringLiteral("True") : QStringLiteral("False")};
    });
    QString sub = sKey;
    const HKEY root = ParseKeyPath(sub, hKey);
    HKEY h = 0;
    KeyGuard guard(reg_, h);
    LONG rc = reg_.RegOpenKeyExA(root, ansi(sub), 0, KEY_WRITE, &h);
    if (rc != ERROR_SUCCESS && bCreateKey) rc = reg_.RegCreateKeyA(root, ansi(sub), &h);
    if (rc != ERROR_SUCCESS) return rc;

    const QByteArray name = ansi(sName);
    // A conversion error goes to the caller; the guard closes the key.
    {
        if (!vValue) vb::raise(449);
        const Variant& v = *vValue;
        switch (RegDataType) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            const QByteArray data = ansi(vb::toText(v)) + QByteArray(1, '\0');
            reg_.RegSetValueExA(h, name, 0, static_cast<DWORD>(RegDataType),
                                reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<DWORD>(data.size()));
            break;
        }
        case REG_BINARY: {
            QByteArray data;
            if (v.type() == vb::VarType::ByteArray) {
                data = v.bytes();
            } else if (v.isString()) {
                const QString& s = v.string();
                for (QChar c : s) {
                    data.append(static_cast<char>(c.unicode() & 0xFF));
                    data.append(static_cast<char>(c.unicode() >> 8));
                }
            } else {
                vb::raise(vb::kTypeMismatch);
            }
            if (data.isEmpty()) vb::raise(vb::kSubscriptOutOfRange);
            // As many bytes as the array's upper bound.
            reg_.RegSetValueExA(h, name, 0, REG_BINARY, reinterpret_cast<const std::uint8_t*>(data.constData()),
                                static_cast<DWORD>(data.size() - 1));
            break;
        }
        case REG_DWORD: {
            const auto value = static_cast<std::uint32_t>(vb::toLong(v));
            std::uint8_t data[4];
            for (int i = 0; i < 4; ++i) data[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
            reg_.RegSetValueExA(h, name, 0, REG_DWORD, data, 4);
            break;
        }
        default: break;
        }
    }
    return guard.close();
}

std::int32_t cQueryReg::DeleteKey(const QString& sKey, const QString& sValue, HKEY hKey) {
    note([&] { return QStringList{QStringLiteral("DeleteKey"), sKey, sValue, rootText(hKey)}; });
    return deleteKey(sKey, sValue, hKey);
}

std::int32_t cQueryReg::deleteKey(const QString& sKey, const QString& sValue, HKEY hKey) {
    QString sub = sKey;
    bool unknownHive = false;
    HKEY root = ParseKeyPath(sub, hKey, &unknownHive);
    if (!sValue.isEmpty()) {
        HKEY h = 0;
    KeyGuard guard(reg_, h);
        LONG rc = reg_.RegOpenKeyExA(root, ansi(sub), 0, KEY_WRITE, &h);
        if (rc != ERROR_SUCCESS) return rc;
        rc = reg_.RegDeleteValueA(h, ansi(sValue));
        guard.close();
        return rc;
    }
    // A path that names only a hive, or a hive that does not exist, would
    // delete everything below a root: refused.
    if (unknownHive || sub.isEmpty()) return kRefusedRoot;
    return DeleteKeyTree(root, sub);
}

std::int32_t cQueryReg::DeleteValue(const QString& sKey, const QString& sValue, HKEY hKey) {
    note([&] { return QStringList{QStringLiteral("DeleteValue"), sKey, sValue, rootText(hKey)}; });
    if (sValue.isEmpty()) return 0;
    return deleteKey(sKey, sValue, hKey);
}

std::int32_t cQueryReg::DeleteKeyTree(HKEY& parent, QString& subKey) {
    if (subKey.isEmpty()) return kRefusedRoot;
    HKEY h = 0;
    KeyGuard guard(reg_, h);
    LONG rc = reg_.RegOpenKeyExA(parent, ansi(subKey), 0, KEY_ALL_ACCESS, &h);
    if (rc != ERROR_SUCCESS) return rc;
    DWORD count = 0, maxLen = 0;
    rc = reg_.RegQueryInfoKeyA(h, &count, &maxLen, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS) {
        guard.close();
        return rc;
    }
    // From the last child down, so deleting one does not move the others.
    for (std::int64_t i = static_cast<std::int64_t>(count) - 1; i >= 0; --i) {
        QByteArray buf(static_cast<qsizetype>(maxLen) + 1, '\0');
        DWORD len = maxLen + 1;
        if (reg_.RegEnumKeyExA(h, static_cast<DWORD>(i), buf.data(), &len) == ERROR_SUCCESS) {
            QString child = vb::fromAnsi(buf.left(static_cast<qsizetype>(len)));
            DeleteKeyTree(h, child);
        }
    }
    guard.close();
    return reg_.RegDeleteKeyA(parent, ansi(subKey));
}

// ---- The rest of the interface -------------------------------------------

bool cQueryReg::ExistKey(const QString& sKey) {
    QString sub = sKey;
    const HKEY root = ParseKeyPath(sub, HKEY_LOCAL_MACHINE);
    HKEY h = 0;
    KeyGuard guard(reg_, h);
    if (reg_.RegOpenKeyExA(root, ansi(sub), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    guard.close();
    return true;
}

QString cQueryReg::ClassCLSID(const QString& sClass) {
    return GetRegString(kClasses + sClass + QStringLiteral("\\clsid"));
}

QString cQueryReg::ClassTypeLib(const QString& sClass) {
    const QString clsid = ClassCLSID(sClass);
    if (clsid.isEmpty()) return {};
    return GetRegString(kClasses + QStringLiteral("CLSID\\") + clsid + QStringLiteral("\\TypeLib"));
}

Variant cQueryReg::GetRegDWord(const QString& sKey, const QString& sValue, HKEY hKey, bool bAsString) {
    if (GetRegType(sKey, sValue, hKey) == REG_DWORD) return GetReg(sKey, sValue, hKey, bAsString);
    return bAsString ? Variant(dwordText(0)) : Variant::lng(0);
}

std::int32_t cQueryReg::GetRegType(const QString& sKey, const QString& sValue, HKEY hKey) {
    QString sub = sKey;
    const HKEY root = ParseKeyPath(sub, hKey);
    HKEY h = 0;
    KeyGuard guard(reg_, h);
    if (reg_.RegOpenKeyExA(root, ansi(sub), 0, KEY_READ, &h) != ERROR_SUCCESS) return 0;
    DWORD type = 0, n = 0;
    if (reg_.RegQueryValueExA(h, ansi(sValue), &type, nullptr, &n) != ERROR_SUCCESS) type = 0;
    guard.close();
    return static_cast<std::int32_t>(type);
}

Variant cQueryReg::GetRegBinary(const QString& sKey, const QString& sValue, HKEY hKey, bool bAsString) {
    if (GetRegType(sKey, sValue, hKey) != REG_BINARY) return bAsString ? Variant(QString()) : Variant(QByteArray(1, '\0'));
    const Variant v = GetReg(sKey, sValue, hKey, false);
    if (!bAsString) return v;
    const QByteArray& bytes = v.bytes();
    QString out;
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
        out += QString::number(static_cast<unsigned char>(bytes[i]), 16).toUpper() + QLatin1Char(' ');
    return Variant(out);
}

QString cQueryReg::GetRegString(const QString& sKey, const QString& sValue, HKEY hKey) {
    const std::int32_t type = GetRegType(sKey, sValue, hKey);
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    return vb::toText(GetReg(sKey, sValue, hKey));
}

QString cQueryReg::QueryRegBase(const QString& sValue, HKEY hKey) {
    const HKEY root = isRootKey(hKey) ? hKey : HKEY_CLASSES_ROOT;
    char buf[300] = {};
    LONG size = sizeof buf;
    if (reg_.RegQueryValueA(root, ansi(sValue), buf, &size) != ERROR_SUCCESS || size < 2) return {};
    return vb::fromAnsi(QByteArray(buf, size - 1));
}

std::int32_t cQueryReg::OpenKeyEx(HKEY hKey, const QString& lpSubKey, std::int32_t, std::int32_t samDesired,
                                  HKEY& phkResult) {
    return reg_.RegOpenKeyExA(hKey, ansi(lpSubKey), 0, static_cast<REGSAM>(samDesired), &phkResult);
}

std::int32_t cQueryReg::OpenKeyQuery(HKEY hKey, const QString& lpSubKey, std::int32_t, std::int32_t,
                                     HKEY& phkResult) {
    return reg_.RegOpenKeyExA(hKey, ansi(lpSubKey), 0, KEY_QUERY_VALUE, &phkResult);
}

std::int32_t cQueryReg::EnumValueString(HKEY hKey, std::int32_t dwIndex, QString& lpValueName,
                                        std::int32_t& lpcbValueName, std::int32_t& lpReserved, std::int32_t& lpType,
                                        QString& lpData, std::int32_t& lpcbData) {
    QByteArray data;
    const std::int32_t rc = EnumValue(hKey, dwIndex, lpValueName, lpcbValueName, lpReserved, lpType, data, lpcbData);
    lpData = vb::fromAnsi(data);
    return rc;
}

std::int32_t cQueryReg::EnumValue(HKEY hKey, std::int32_t dwIndex, QString& lpValueName, std::int32_t& lpcbValueName,
                                  std::int32_t&, std::int32_t& lpType, QByteArray& lpData, std::int32_t& lpcbData) {
    const int nameSize = std::max(0, lpcbValueName);
    const int dataSize = std::max(0, lpcbData);
    QByteArray name(nameSize, '\0');
    QByteArray data(dataSize, '\0');
    DWORD cchName = static_cast<DWORD>(nameSize), cbData = static_cast<DWORD>(dataSize), type = 0;
    const LONG rc = reg_.RegEnumValueA(hKey, static_cast<DWORD>(std::max(0, dwIndex)), name.data(), &cchName,
                                       nullptr, &type, reinterpret_cast<std::uint8_t*>(data.data()), &cbData);
    lpValueName = fixedBuffer(name.constData(), nameSize);
    lpData = data;
    if (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
        lpcbValueName = static_cast<std::int32_t>(cchName);
        lpcbData = static_cast<std::int32_t>(cbData);
        lpType = static_cast<std::int32_t>(type);
    }
    return rc;
}

std::int32_t cQueryReg::CloseKey(HKEY hKey) { return reg_.RegCloseKey(hKey); }

std::int32_t cQueryReg::QueryInfoKey(HKEY hKey, std::int32_t& lpcbMaxValueNameLen) {
    DWORD maxName = 0;
    const LONG rc = reg_.RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, &maxName, nullptr);
    if (rc == ERROR_SUCCESS) lpcbMaxValueNameLen = static_cast<std::int32_t>(maxName);
    return rc;
}

std::int32_t cQueryReg::EnumKeyEx(HKEY hKey, std::int32_t dwIndex, QString& lpName, std::int32_t& lpcbName) {
    const int size = std::max(0, lpcbName);
    QByteArray name(size, '\0');
    DWORD cch = static_cast<DWORD>(size);
    const LONG rc = reg_.RegEnumKeyExA(hKey, static_cast<DWORD>(std::max(0, dwIndex)), name.data(), &cch);
    lpName = fixedBuffer(name.constData(), size);
    if (rc == ERROR_SUCCESS) lpcbName = static_cast<std::int32_t>(cch);
    return rc;
}

// The folder collection: the user's shell folders (those of the default user
// when asked, or when no user name is known), then the folders that the
// Windows CurrentVersion key names (data holding ":\"), then the Windows and
// system folders. A name already in the collection keeps its first folder.
QStringList cQueryReg::ShellFolders(bool& bSoloClaves, bool& Usuario) {
    folders_.clear();
    auto add = [this](const QString& key, const QString& folder) {
        for (const auto& f : folders_)
            if (f.first.compare(key, Qt::CaseInsensitive) == 0) return;
        folders_.emplace_back(key, folder);
    };
    auto addValues = [&](const QString& path, bool onlyPaths) {
        QStringList pairs;
        if (!EnumValues(pairs, path)) return;
        // Skip the "(Default)" pair.
        for (int i = 3; i + 1 < pairs.size(); i += 2) {
            if (onlyPaths && !pairs[i + 1].contains(QLatin1String(":\\"))) continue;
            add(pairs[i], pairs[i + 1]);
        }
    };
    const QString shell = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
    if (Usuario && !userName_.isEmpty())
        addValues(QStringLiteral("HKEY_USERS\\") + userName_ + shell, false);
    else
        addValues(QStringLiteral("HKEY_USERS\\.Default") + shell, false);
    addValues(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion"), true);
    char buf[255];
    DWORD n = machine::GetWindowsDirectoryA(machine_, buf, sizeof buf);
    add(QStringLiteral("WindowsDir"), vb::fromAnsi(QByteArray(buf, static_cast<int>(std::min<DWORD>(n, 254)))));
    n = machine::GetSystemDirectoryA(machine_, buf, sizeof buf);
    add(QStringLiteral("SystemDir"), vb::fromAnsi(QByteArray(buf, static_cast<int>(std::min<DWORD>(n, 254)))));

    QStringList out;
    for (const auto& f : folders_) out << (bSoloClaves ? f.first : f.second);
    return out;
}

QString cQueryReg::GetFolder(const Variant& vIndex) {
    try {
        if (folders_.empty()) {
            bool names = false, user = true;
            ShellFolders(names, user);
        }
        if (vIndex.isString()) {
            for (const auto& f : folders_)
                if (f.first.compare(vIndex.string(), Qt::CaseInsensitive) == 0) return f.second;
            return {};
        }
        const std::int32_t i = vb::toLong(vIndex);
        if (i >= 1 && i <= static_cast<std::int32_t>(folders_.size())) return folders_[static_cast<size_t>(i - 1)].second;
    } catch (const vb::Error&) {
    }
    return {};
}

std::int32_t cQueryReg::RegSetValue2(HKEY hKey, const QString& lpSubKey, std::int32_t, QString& lpData,
                                     std::int32_t) {
    const QByteArray data = ansi(lpData);
    return reg_.RegSetValueExA(hKey, ansi(lpSubKey), 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(data.constData()),
                               static_cast<DWORD>(data.size()));
}

void cQueryReg::AsociarExt(QString sExt, QString sExe, const QString& sCommand, bool bDefault, QString sProgId,
                           QString sDescription) {
    sExt = withDot(sExt);
    sExe = withExe(sExe);
    QString progId = QueryRegBase(sExt);
    if (progId.isEmpty()) {
        progId = sProgId.isEmpty() ? QStringLiteral("progID") + sExt : sProgId;
        SetReg(QStringLiteral("HKEY_CLASSES_ROOT\\") + sExt, QString(), Variant(progId));
        if (sDescription.isEmpty()) sDescription = QString::fromUtf8("Descripción de ") + progId;
        SetReg(QStringLiteral("HKEY_CLASSES_ROOT\\") + progId, QString(), Variant(sDescription));
    }
    const QString shell = kClasses + progId + QStringLiteral("\\shell");
    QString verb = sCommand;
    const int amp = verb.indexOf(QLatin1Char('&'));
    if (amp >= 0) verb.remove(amp, 1);
    SetReg(shell + QLatin1Char('\\') + verb, QString(), Variant(sCommand));
    SetReg(shell + QLatin1Char('\\') + verb + QStringLiteral("\\command"), QString(),
           Variant(sExe + QStringLiteral(" \"%1\"")));
    if (bDefault) SetReg(shell, QString(), Variant(verb));
}

void cQueryReg::AsociarIcono(QString sExt, QString sExe, std::int32_t Icono) {
    const QString progId = QueryRegBase(withDot(sExt));
    const QString key = kClasses + progId + QStringLiteral("\\DefaultIcon");
    if (sExe.isEmpty()) {
        DeleteKey(key);
        return;
    }
    SetReg(key, QString(), Variant(withExe(sExe) + QLatin1Char(',') + QString::number(Icono)));
}

std::int32_t cQueryReg::DeleteKeyWin95(HKEY hKey, const QString& szKey) { return reg_.RegDeleteKeyA(hKey, ansi(szKey)); }

void cQueryReg::DesasociarExt(QString sExt) {
    sExt = withDot(sExt);
    QString progId = QueryRegBase(sExt);
    HKEY root = HKEY_CLASSES_ROOT;
    DeleteKeyTree(root, sExt);
    // An extension without a ProgID leaves an empty path, which names no key.
    DeleteKeyTree(root, progId);
}

bool cQueryReg::EnumKeys(QStringList& colKeys, const QString& sKey) {
    QString sub = sKey;
    const HKEY root = ParseKeyPath(sub, HKEY_CLASSES_ROOT);
    HKEY h = 0;
    KeyGuard guard(reg_, h);
    if (reg_.RegOpenKeyExA(root, ansi(sub), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    colKeys = QStringList{QString()};
    for (DWORD i = 0;; ++i) {
        char buf[256];
        DWORD len = sizeof buf;
        if (reg_.RegEnumKeyExA(h, i, buf, &len) != ERROR_SUCCESS) break;
        colKeys << vb::fromAnsi(QByteArray(buf, static_cast<int>(len)));
    }
    guard.close();
    return true;
}

bool cQueryReg::enumValuesInto(QStringList& colKeys, const QString& sKey, std::optional<std::int32_t> type) {
    QString sub = sKey;
    const HKEY root = ParseKeyPath(sub, HKEY_CLASSES_ROOT);
    HKEY h = 0;
    KeyGuard guard(reg_, h);
    if (reg_.RegOpenKeyExA(root, ansi(sub), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    colKeys = QStringList{QString()};
    {
        char buf[300] = {};
        LONG size = sizeof buf;
        QString def;
        if (reg_.RegQueryValueA(h, QByteArray(), buf, &size) == ERROR_SUCCESS && size >= 2)
            def = vb::fromAnsi(QByteArray(buf, size - 1));
        colKeys << QStringLiteral("(Default)") << def;
    }
    DWORD maxName = 0, maxData = 0;
    reg_.RegQueryInfoKeyA(h, nullptr, nullptr, nullptr, &maxName, &maxData);
    for (DWORD i = 0;; ++i) {
        QByteArray name(static_cast<qsizetype>(maxName) + 1, '\0');
        QByteArray data(static_cast<qsizetype>(maxData) + 1, '\0');
        DWORD cchName = maxName + 1, cbData = maxData + 1, t = 0;
        if (reg_.RegEnumValueA(h, i, name.data(), &cchName, nullptr, &t, reinterpret_cast<std::uint8_t*>(data.data()),
                               &cbData) != ERROR_SUCCESS)
            break;
        if (type) {
            const bool keep = *type == REG_SZ ? (t == REG_SZ || t == REG_EXPAND_SZ || t == REG_MULTI_SZ)
                                              : static_cast<DWORD>(*type) == t;
            if (!keep) continue;
        }
        const QString valueName = StripRegNulls(vb::fromAnsi(name), false);
        const QByteArray bytes = data.left(static_cast<qsizetype>(cbData));
        QString text;
        if (t == REG_SZ || t == REG_EXPAND_SZ) {
            text = StripRegNulls(vb::fromAnsi(bytes), false);
        } else if (t == REG_MULTI_SZ) {
            QString s = vb::fromAnsi(bytes);
            while (s.endsWith(QChar(0))) s.chop(1);
            text = s.replace(QChar(0), QLatin1Char(' '));
        } else if (t == REG_DWORD && bytes.size() >= 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
            text = QString::number(static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                                             std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24));
        } else {
            for (char c : bytes) text += hex2(static_cast<unsigned char>(c)) + QLatin1Char(' ');
        }
        colKeys << valueName << text;
    }
    guard.close();
    return true;
}

bool cQueryReg::EnumValues(QStringList& colKeys, const QString& sKey) { return enumValuesInto(colKeys, sKey, std::nullopt); }

bool cQueryReg::EnumValuesByType(QStringList& colKeys, const QString& sKey, std::int32_t tDT) {
    return enumValuesInto(colKeys, sKey, tDT);
}

std::int32_t cQueryReg::RegSaveKey(const QString& sKey, const QString& lpFile) {
    QString sub = sKey;
    const HKEY root = ParseKeyPath(sub, HKEY_CURRENT_USER);
    HKEY h = 0;
    KeyGuard guard(reg_, h);
    LONG rc = reg_.RegOpenKeyExA(root, ansi(sub), 0, KEY_READ, &h);
    if (rc != ERROR_SUCCESS) return rc;
    const QString tmp = QStringLiteral("\\tmp.reg");
    QFile::remove(machine_.realPath(tmp));
    rc = reg_.RegSaveKeyA(h, ansi(tmp));
    guard.close();
    if (rc == ERROR_SUCCESS) {
        // The copy replaces an existing file whole; one that cannot be
        // written is told with the code of a save that could not write.
        if (machine_.service<machine::Disk>().copy(machine_.realPath(tmp), machine_.realPath(lpFile), machine::Sync::No) != 0)
            rc = ERROR_CANTWRITE;
        QFile::remove(machine_.realPath(tmp));
    }
    return rc;
}

std::int32_t cQueryReg::UnRegister(const QString& sClass) {
    const QString clsid = ClassCLSID(sClass);
    const QString typeLib = ClassTypeLib(sClass);
    std::int32_t rc = DeleteKey(kClasses + sClass);
    if (clsid.isEmpty() || typeLib.isEmpty()) return ERROR_FILE_NOT_FOUND;
    const std::int32_t rcClsid = DeleteKey(kClasses + QStringLiteral("CLSID\\") + clsid);
    const std::int32_t rcLib = DeleteKey(kClasses + QStringLiteral("TypeLib\\") + typeLib);
    if (rc == ERROR_SUCCESS) rc = rcClsid;
    if (rc == ERROR_SUCCESS) rc = rcLib;
    return rc;
}

// ---- Late-bound form --------------------------------------------------

namespace {

class RegistroObject : public automation::AutoObject<RegistroObject> {
public:
    explicit RegistroObject(machine::Machine& m) : reg(m) {}
    cQueryReg reg;

    static cQueryReg::HKEY root(const vb::Args& a, std::size_t i) {
        return a.has(i, QStringLiteral("hKey")) ? static_cast<cQueryReg::HKEY>(vb::toLong(a.at(i, QStringLiteral("hKey"))))
                                                : cQueryReg::HKEY_CURRENT_USER;
    }
    static QString text(const vb::Args& a, std::size_t i, const QString& name) {
        return a.has(i, name) ? vb::toText(a.at(i, name)) : QString();
    }

    static const automation::MemberTable<RegistroObject>& members() {
        using automation::MemberTable;
        static const auto table =
            MemberTable<RegistroObject>(QStringLiteral("cQueryReg"))
                .method(QStringLiteral("CreateKey"),
                        [](RegistroObject& o, const vb::Args& a) {
                            return Variant::lng(o.reg.CreateKey(text(a, 0, QStringLiteral("sKey"))));
                        })
                .method(QStringLiteral("ExistKey"),
                        [](RegistroObject& o, const vb::Args& a) {
                            return Variant(o.reg.ExistKey(text(a, 0, QStringLiteral("sKey"))));
                        })
                .method(QStringLiteral("GetReg"),
                        [](RegistroObject& o, const vb::Args& a) {
                            const bool asString = a.has(3, QStringLiteral("bAsString")) &&
                                                  vb::toBool(a.at(3, QStringLiteral("bAsString")));
                            return o.reg.GetReg(text(a, 0, QStringLiteral("sKey")), text(a, 1, QStringLiteral("sValue")),
                                                root(a, 2), asString);
                        })
                .method(QStringLiteral("GetRegString"),
                        [](RegistroObject& o, const vb::Args& a) {
                            return Variant(o.reg.GetRegString(text(a, 0, QStringLiteral("sKey")),
                                                              text(a, 1, QStringLiteral("sValue")), root(a, 2)));
                        })
                .method(QStringLiteral("SetReg"),
                        [](RegistroObject& o, const vb::Args& a) {
                            std::optional<Variant> value;
                            if (a.has(2, QStringLiteral("vValue"))) value = a.at(2, QStringLiteral("vValue"));
                            const std::int32_t type = a.has(4, QStringLiteral("RegDataType"))
                                                          ? vb::toLong(a.at(4, QStringLiteral("RegDataType")))
                                                          : 1;
                            const bool create = !a.has(5, QStringLiteral("bCreateKey")) ||
                                                vb::toBool(a.at(5, QStringLiteral("bCreateKey")));
                            return Variant::lng(o.reg.SetReg(text(a, 0, QStringLiteral("sKey")),
                                                             text(a, 1, QStringLiteral("sName")), value, root(a, 3), type,
                                                             create));
                        })
                .method(QStringLiteral("DeleteKey"),
                        [](RegistroObject& o, const vb::Args& a) {
                            return Variant::lng(o.reg.DeleteKey(text(a, 0, QStringLiteral("sKey")),
                                                                text(a, 1, QStringLiteral("sValue")), root(a, 2)));
                        })
                .method(QStringLiteral("DeleteValue"),
                        [](RegistroObject& o, const vb::Args& a) {
                            return Variant::lng(o.reg.DeleteValue(text(a, 0, QStringLiteral("sKey")),
                                                                  text(a, 1, QStringLiteral("sValue")), root(a, 2)));
                        })
                .prop(QStringLiteral("UserName"),
                      [](RegistroObject& o, const vb::Args&) { return Variant(o.reg.UserName()); });
        return table;
    }
};

}  // namespace

Variant NewRegistro(machine::Machine& m) { return automation::make<RegistroObject>(m); }

Variant readRegistryValue(machine::Machine& m, const QString& key, const QString& valueName) {
    cQueryReg reg(m);
    return reg.GetReg(key, valueName);
}

}  // namespace environment
