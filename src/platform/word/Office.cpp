#include "platform/word/Office.h"

#include "platform/desktop/Desktop.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "platform/registry/Registry.h"
#include "platform/word/Constants.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/Galleries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace word {

Office::Office(machine::Machine& m) : machine_(m) {
    // The desktop is made first so that it outlives the instances' links to it.
    desktop::of(machine_);
}

bool Office::installed() const { return machine_.fileExists(executablePath()); }

void Office::install() {
    const QString real = machine_.realPath(executablePath());
    QDir().mkpath(QFileInfo(real).absolutePath());
    QFile f(real);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("Verandel emulated word processor\n");
    registry::setOfficeInstallRoot(machine_, QStringLiteral("Word"), QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\"));
    installUserFiles(machine_);
}

bool Office::installUserFiles(machine::Machine& m) {
    // The profile's folders that the word processor uses.
    const Settings settings(m);
    m.createFolder(settings.documentsFolder());
    m.createFolder(settings.userTemplatesFolder());
    // The galleries of cover pages and text boxes that come with the word processor.
    const bool gallery = installBuiltInGallery(m);
    const QString path = settings.buildingBlocksPath();
    if (m.fileExists(path)) return gallery;
    // An empty building-blocks template, as a fresh profile has.
    auto app = Application::create(m);
    Document blocks(app->session());
    blocks.type = wd::TypeTemplate;
    blocks.fileFormat = wd::FormatXMLTemplate;
    blocks.name = QStringLiteral("Building Blocks.dotx");
    const QByteArray bytes = writeDocumentFile(blocks, wd::FormatXMLTemplate);
    app->end(false);
    const QString real = m.realPath(path);
    QDir().mkpath(QFileInfo(real).absolutePath());
    // A fresh profile's file, made again whenever it is missing.
    return m.service<machine::Disk>().replace(real, bytes, machine::Sync::No) == 0 && gallery;
}

std::shared_ptr<Application> Office::start() {
    if (!installed()) vb::raise(vb::kCannotCreateObject, QStringLiteral("El componente ActiveX no puede crear el objeto"));
    auto app = Application::create(machine_);
    const auto screen = machine_.screenSize();
    app->geometry = QRect(0, 0, screen.width, screen.height);
    app->installPath = executablePath().section(u'\\', 0, -2);
    app->onChange = [this](Application& a) {
        syncDesktop(a);
        auto listeners = listeners_;
        for (auto& l : listeners) l.second(a);
    };
    app->onDocumentsChanged = [this](Application& a) { writeRecoveryKey(a); };
    app->onEnd = [this](Application& a, bool killed) {
        // A clean end takes its recovery entry away; a killed process leaves it.
        if (!killed) removeRecoveryKey(a);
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

int Office::addChangeListener(std::function<void(Application&)> listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Office::removeChangeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }), listeners_.end());
}

bool Office::terminateProcess(qint64 processId) {
    for (const auto& a : apps_) {
        if (a->processId == processId) {
            auto keep = a;
            if (!desktop::of(machine_).terminateProcess(desktop::Pid(processId))) keep->end(true);
            return true;
        }
    }
    return false;
}

bool registerWordClass(machine::Machine& m) {
    Office& office = m.service<Office>();
    if (!office.installed()) return false;
    m.classes().registerClass(QString::fromLatin1(kProgId), [&m] { return m.service<Office>().start()->self(); });
    return true;
}

}  // namespace word
