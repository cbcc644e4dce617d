#include "platform/excel/Office.h"

#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace excel {

namespace {
office::Product product() {
    return {Office::executablePath(), QStringLiteral("Excel"), "Verandel emulated spreadsheet application\n",
            QStringLiteral("EXCEL.EXE"), QStringLiteral("XLMAIN")};
}
}  // namespace

Office::Office(machine::Machine& m) : Installation(m, product()) {}

bool Office::install() {
    const bool executable = office::installExecutable(machine_, product_);
    return installSharedFiles(machine_) && executable;
}

bool Office::installSharedFiles(machine::Machine& m) {
    // "C:\Program Files\Microsoft Office\" receives the tree of ":/office".
    const QString officeFolder = m.realPath(executablePath().section(u'\\', 0, -3));
    const QString source = QStringLiteral(":/office");
    bool ok = true;
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = officeFolder + from.mid(source.size());
        // A file of an earlier installation goes first, whatever its
        // permissions; the new one is written as the user's own.
        QFile::remove(to);
        ok = QDir().mkpath(QFileInfo(to).absolutePath()) && m.service<machine::Disk>().copy(from, to, machine::Sync::No) == 0 && ok;
    }
    return ok;
}

std::shared_ptr<Application> Office::start() {
    auto app = create();
    loadSettings(*app);
    app->onChange = [this](Application& a) { changed(a); };
    app->onEnd = [this](Application& a) {
        storeSettings(a);
        ended(a);
    };
    started(app);
    return app;
}

bool registerExcelClass(machine::Machine& m) { return office::registerApplicationClass<Office>(m, kProgId); }

}  // namespace excel
