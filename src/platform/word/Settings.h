#pragma once
// What the user's word processor keeps between instances, read and written
// through at once (nothing waits for the instance to end, so a process that
// is killed loses none of it):
// - options and view settings: DWORD and text values under
//   "HKEY_CURRENT_USER\Software\Microsoft\Office\14.0\Word\Options"
//   (value names of this emulation: the option's member name);
// - the user name and initials: read live as Office reads them
//   (office::userName/userInitials: the policy value, else the user's
//   own under "...\Office\Common\UserInfo", else the Windows user) and
//   written to "...\Office\Common\UserInfo";
// - the AutoCorrect list: a file in the user profile (autoCorrectPath).
// Files of the user profile live under "C:\Documents and Settings\<user>"
// with the Spanish folder names of the exam computers.

#include <QString>
#include <optional>
#include <vector>

namespace machine {
class Machine;
}

namespace word {

struct AutoCorrectEntry {
    QString name;
    QString value;
};

class Settings {
public:
    explicit Settings(machine::Machine& m) : machine_(m) {}

    // ---- profile folders ------------------------------------------------------------
    QString profileFolder() const;         // C:\Documents and Settings\<user>
    QString documentsFolder() const;       // ...\Mis documentos
    QString picturesFolder() const;        // ...\Mis documentos\Mis imágenes
    QString userTemplatesFolder() const;   // ...\Datos de programa\Microsoft\Plantillas
    QString normalTemplatePath() const;    // ...\Plantillas\Normal.dotm
    QString buildingBlocksPath() const;    // ...\Document Building Blocks\3082\Building Blocks.dotx
    QString autoCorrectPath() const;       // ...\Datos de programa\Microsoft\Office\MSO3082.acl
    QString autoRecoverFolder() const;     // ...\Datos de programa\Microsoft\Word

    // ---- options and view settings ---------------------------------------------------
    static QString optionsKey();  // HKEY_CURRENT_USER\Software\Microsoft\Office\14.0\Word\Options
    std::optional<std::uint32_t> number(const QString& name) const;
    void setNumber(const QString& name, std::uint32_t v);
    std::optional<QString> text(const QString& name) const;
    void setText(const QString& name, const QString& v);
    bool flag(const QString& name, bool fallback) const;
    void setFlag(const QString& name, bool v);

    // ---- user information ----------------------------------------------------------------
    QString userName() const;
    QString userInitials() const;
    void setUserName(const QString& name);
    void setUserInitials(const QString& initials);

    // ---- AutoCorrect -------------------------------------------------------------------------
    // The entries in Word's order (by name); the standard list until the user changed it.
    std::vector<AutoCorrectEntry> autoCorrectEntries() const;
    // Stores the list; raises 4198 with the reason when its file cannot be
    // written (a full disk ...), and the stored list stays as it was.
    void setAutoCorrectEntries(std::vector<AutoCorrectEntry> entries);
    static std::vector<AutoCorrectEntry> standardAutoCorrect();

    // The document-recovery key of Word 2010 that a running instance leaves
    // and a clean end removes.
    static QString recoveryKey();  // HKEY_CURRENT_USER\Software\Microsoft\Office\14.0\Word\Resiliency\DocumentRecovery

private:
    machine::Machine& machine_;
};

}  // namespace word
