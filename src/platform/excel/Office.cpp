#include "platform/excel/Office.h"

#include "platform/desktop/Desktop.h"
#include "platform/registry/Registry.h"
#include "platform/machine/Machine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace excel {

Office::Office(machine::Machine& m) : machine_(m) {
    // The desktop is made first so that it outlives the instances' links to it.
    desktop::of(machine_);
}

bool Office::installed() const { return machine_.fileExists(executablePath()); }

void Office::install() {
    const QString real = machine_.realPath(executablePath());
    QDir().mkpath(QFileInfo(real).absolutePath());
    QFile f(real);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("Verandel emulated spreadsheet application\n");
    registry::setOfficeInstallRoot(machine_, QStringLiteral("Excel"), QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\"));
    installSharedFiles(machine_);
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
        QFile::remove(to);
        ok = QDir().mkpath(QFileInfo(to).absolutePath()) && QFile::copy(from, to) &&
             QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser) && ok;
    }
    return ok;
}

std::shared_ptr<Application> Office::start() {
    if (!installed()) vb::raise(vb::kCannotCreateObject, QStringLiteral("El componente ActiveX no puede crear el objeto"));
    auto app = Application::create(machine_);
    const auto screen = machine_.screenSize();
    app->geometry = QRect(0, 0, screen.width, screen.height);
    loadSettings(*app);
    app->onChange = [this](Application& a) {
        syncDesktop(a);
        auto listeners = listeners_;
        for (auto& l : listeners) l.second(a);
    };
    app->onEnd = [this](Application& a) {
        storeSettings(a);
        auto keep = a.shared();
        apps_.erase(std::remove_if(apps_.begin(), apps_.end(), [&](const auto& p) { return p.get() == &a; }), apps_.end());
        unlinkFromDesktop(a);
        if (onEnd) onEnd(a);
        auto listeners = listeners_;
        for (auto& l : listeners) l.second(a);
    };
    apps_.push_back(app);
    linkToDesktop(*app);
    if (onStart) onStart(*app);
    return app;
}

std::vector<std::shared_ptr<Application>> Office::running() const { return apps_; }

int Office::addChangeListener(std::function<void(Application&)> listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Office::removeChangeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

bool Office::terminateProcess(qint64 processId) {
    for (const auto& a : apps_) {
        if (a->processId == processId) {
            auto keep = a;
            if (!desktop::of(machine_).terminateProcess(desktop::Pid(processId))) keep->end();
            return true;
        }
    }
    return false;
}

bool registerExcelClass(machine::Machine& m) {
    Office& office = m.service<Office>();
    if (!office.installed()) return false;
    m.classes().registerClass(QString::fromLatin1(kProgId), [&m] { return m.service<Office>().start()->self(); });
    return true;
}

}  // namespace excel
