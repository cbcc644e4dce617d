#pragma once
// cQueryReg: the one class through which the programs read, write and delete
// registry keys and values. A key is named by a text path that begins with a
// hive, long ("HKEY_CURRENT_USER\Software\X") or short ("HKCU\Software\X");
// a path without one falls to a root that each member fixes. Every member
// that takes a path opens the key it needs, does one job and closes the key
// again, handing back the system's result code; a registry failure is never
// raised as an error. Text crosses to the registry in Windows-1252.
//
//   environment::cQueryReg reg(state.machine);
//   QString path = vb::toText(reg.GetReg("HKEY_LOCAL_MACHINE\\Software\\...\\InstallRoot", "Path"));

#include "platform/registry/Registry.h"
#include "runtime/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace machine {
class Machine;
}
namespace core {
struct ProgramState;
}

namespace environment {

// Tests: while `on`, every call of CreateKey, SetReg, DeleteKey and
// DeleteValue is noted as one line (member and arguments, tab-separated)
// before it runs. Texts are quoted, with control characters as \xHH.
struct cQueryRegCallLog {
    explicit cQueryRegCallLog(machine::Machine&) {}
    bool on = false;
    QStringList lines;
};

class cQueryReg {
public:
    using HKEY = registry::HKEY;
    static constexpr HKEY HKEY_CLASSES_ROOT = registry::HKEY_CLASSES_ROOT;
    static constexpr HKEY HKEY_CURRENT_USER = registry::HKEY_CURRENT_USER;
    static constexpr HKEY HKEY_LOCAL_MACHINE = registry::HKEY_LOCAL_MACHINE;
    static constexpr HKEY HKEY_USERS = registry::HKEY_USERS;

    // The code with which a tree deletion refuses a path that names a whole
    // root or an unknown hive (ERROR_BADKEY).
    static constexpr std::int32_t kRefusedRoot = 1010;

    // Makes the empty folder collection and reads the Windows user name.
    explicit cQueryReg(machine::Machine& m);
    explicit cQueryReg(core::ProgramState& s);

    // ---- The members the programs call --------------------------------
    // Opens the key (default root HKEY_CLASSES_ROOT) or creates it; 0 when
    // it opened, else the create's code.
    std::int32_t CreateKey(const QString& sKey);
    // A value of any type: text (REG_SZ, REG_EXPAND_SZ unexpanded, REG_MULTI_SZ
    // joined by blanks), a 32-bit integer (REG_DWORD), a byte array of count + 1
    // bytes (REG_BINARY); Empty when the key or value is missing. With
    // bAsString, REG_DWORD reads "0x0000001A (26)" and REG_BINARY "01 A0 FF ".
    vb::Variant GetReg(const QString& sKey, const QString& sValue = {}, HKEY hKey = HKEY_CURRENT_USER,
                       bool bAsString = false);
    // Writes a value (type 1, 2, 3 or 4; other types write nothing) and
    // returns the close's code, or the open/create failure's code. A text is
    // stored with its NUL; a byte array writes as many bytes as its upper
    // bound (a text taken as bytes is its UTF-16 code units). An omitted
    // value (449), a text that is no number for type 4 (13) and an empty
    // byte array for type 3 (9) are raised as errors.
    std::int32_t SetReg(const QString& sKey, const QString& sName, const std::optional<vb::Variant>& vValue,
                        HKEY hKey = HKEY_CURRENT_USER, std::int32_t RegDataType = 1, bool bCreateKey = true);
    // With a value name, deletes that value; with none, deletes the key with
    // its whole tree (never a whole root, nor below an unknown hive: those
    // answer kRefusedRoot).
    std::int32_t DeleteKey(const QString& sKey, const QString& sValue = {}, HKEY hKey = HKEY_CURRENT_USER);
    // Deletes one value; 0 without touching anything for an empty name.
    std::int32_t DeleteValue(const QString& sKey, const QString& sValue, HKEY hKey = HKEY_CURRENT_USER);

    // ---- The rest of the class's interface -----------------------------
    bool ExistKey(const QString& sKey);
    QString ClassCLSID(const QString& sClass);
    QString ClassTypeLib(const QString& sClass);
    vb::Variant GetRegDWord(const QString& sKey, const QString& sValue = {}, HKEY hKey = HKEY_CURRENT_USER,
                            bool bAsString = false);
    std::int32_t GetRegType(const QString& sKey, const QString& sValue, HKEY hKey = HKEY_CURRENT_USER);
    vb::Variant GetRegBinary(const QString& sKey, const QString& sValue = {}, HKEY hKey = HKEY_CURRENT_USER,
                             bool bAsString = false);
    QString GetRegString(const QString& sKey, const QString& sValue = {}, HKEY hKey = HKEY_CURRENT_USER);
    QString QueryRegBase(const QString& sValue, HKEY hKey = HKEY_CLASSES_ROOT);
    // Raw calls on open handles. Text buffers work as fixed-length buffers:
    // the caller sizes them (the count arguments), they come back with the
    // same length, holding the result and NUL padding.
    std::int32_t OpenKeyEx(HKEY hKey, const QString& lpSubKey, std::int32_t ulOptions, std::int32_t samDesired,
                           HKEY& phkResult);
    std::int32_t OpenKeyQuery(HKEY hKey, const QString& lpSubKey, std::int32_t ulOptions, std::int32_t samDesired,
                              HKEY& phkResult);
    std::int32_t EnumValueString(HKEY hKey, std::int32_t dwIndex, QString& lpValueName, std::int32_t& lpcbValueName,
                                 std::int32_t& lpReserved, std::int32_t& lpType, QString& lpData,
                                 std::int32_t& lpcbData);
    std::int32_t EnumValue(HKEY hKey, std::int32_t dwIndex, QString& lpValueName, std::int32_t& lpcbValueName,
                           std::int32_t& lpReserved, std::int32_t& lpType, QByteArray& lpData,
                           std::int32_t& lpcbData);
    std::int32_t CloseKey(HKEY hKey);
    std::int32_t QueryInfoKey(HKEY hKey, std::int32_t& lpcbMaxValueNameLen);
    std::int32_t EnumKeyEx(HKEY hKey, std::int32_t dwIndex, QString& lpName, std::int32_t& lpcbName);
    // Refills the folder collection (see the source); returns the value names
    // when bSoloClaves, else the folders in the same order.
    QStringList ShellFolders(bool& bSoloClaves, bool& Usuario);
    // A folder by name (without regard to case) or 1-based position; "" when
    // there is none. Fills the collection first when it is empty.
    QString GetFolder(const vb::Variant& vIndex);
    std::int32_t RegSetValue2(HKEY hKey, const QString& lpSubKey, std::int32_t dwType, QString& lpData,
                              std::int32_t cbData);
    void AsociarExt(QString sExt, QString sExe = {}, const QString& sCommand = QStringLiteral("open"),
                    bool bDefault = true, QString sProgId = {}, QString sDescription = {});
    void AsociarIcono(QString sExt, QString sExe = {}, std::int32_t Icono = 0);
    std::int32_t DeleteKeyWin95(HKEY hKey, const QString& szKey);
    void DesasociarExt(QString sExt);
    // colKeys gets the sub-key names from index 1 (index 0 stays empty).
    bool EnumKeys(QStringList& colKeys, const QString& sKey);
    // colKeys gets name and data pairs from index 1, "(Default)" first.
    bool EnumValues(QStringList& colKeys, const QString& sKey);
    bool EnumValuesByType(QStringList& colKeys, const QString& sKey, std::int32_t tDT = 1);
    // Saves the key to "\tmp.reg" and copies that to lpFile: 0, the save's
    // code, or 1013 when the copy could not be written (a full disk ...).
    std::int32_t RegSaveKey(const QString& sKey, const QString& lpFile);
    std::int32_t UnRegister(const QString& sClass);
    QString UserName() const { return userName_; }

    // The folder collection as (key, folder) pairs.
    const std::vector<std::pair<QString, QString>>& folders() const { return folders_; }

    // Splits a key path into its root and sub-key path (the latter left in
    // sKey). `unknownHive` tells whether a long-form hive name was not one of
    // the seven.
    static HKEY ParseKeyPath(QString& sKey, HKEY defaultRoot, bool* unknownHive = nullptr);
    // Multi mode: cut at the last NUL, the other NULs become blanks. Single
    // mode: cut at the first NUL.
    static QString StripRegNulls(const QString& text, bool multi);

private:
    // Notes a call when the call log is on; `fields` makes its line (only
    // then: most calls are not noted).
    template <typename Fields>
    void note(Fields fields) {
        if (log_->on) log_->lines << fields().join(QLatin1Char('\t'));
    }
    std::int32_t deleteKey(const QString& sKey, const QString& sValue, HKEY hKey);
    std::int32_t DeleteKeyTree(HKEY& parent, QString& subKey);
    bool enumValuesInto(QStringList& colKeys, const QString& sKey, std::optional<std::int32_t> type);

    machine::Machine& machine_;
    registry::Registry& reg_;
    cQueryRegCallLog* log_;
    std::vector<std::pair<QString, QString>> folders_;
    QString userName_;
};

// A cQueryReg held by a Variant (the process-wide `Registro`), with the
// members GetReg, SetReg, CreateKey, DeleteKey, DeleteValue, ExistKey,
// GetRegString and UserName reached by name.
vb::Variant NewRegistro(machine::Machine& m);

// Reads one registry value the way the programs do (cQueryReg.GetReg).
vb::Variant readRegistryValue(machine::Machine& m, const QString& key, const QString& valueName);

}  // namespace environment
