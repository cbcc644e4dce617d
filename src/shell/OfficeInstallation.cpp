#include "shell/OfficeInstallation.h"

#include "environment/cQueryReg.h"
#include "platform/excel/Office.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "platform/word/Office.h"
#include "shell/StartUp.h"

namespace shell {

namespace {

const char* const kApplications[] = {"Excel", "Word"};

}  // namespace

bool installOffice2010(machine::Machine& m) {
    bool ok = m.createFolder(kOffice14Folder);
    environment::cQueryReg reg(m);
    for (const char* word : kApplications) {
        const QString app = QString::fromLatin1(word);
        const QString exe = kOffice14Folder + officeExecutable(app);
        if (!m.fileExists(exe)) {
            const QByteArray text = QByteArray("Emulated Microsoft Office 2010 ") + app.toLatin1() + "\r\n";
            ok = m.service<machine::Disk>().replace(m.realPath(exe), text, machine::Sync::No) == 0 && ok;
        }
        ok = reg.SetReg(installRootKey(app), QStringLiteral("Path"), vb::Variant(kOffice14Folder),
                        environment::cQueryReg::HKEY_LOCAL_MACHINE, 1) == 0 &&
             ok;
    }
    // The files shared beside the applications' folder (theme colours), and
    // the word processor's files in the user's profile (Building Blocks.dotx).
    ok = excel::Office::installSharedFiles(m) && ok;
    ok = word::Office::installUserFiles(m) && ok;
    return ok;
}

}  // namespace shell
