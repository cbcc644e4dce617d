#include "platform/word/Office.h"

#include "platform/machine/Machine.h"
#include "platform/word/Galleries.h"


namespace word {

namespace {
office::Product product() {
    return {Office::executablePath(), QStringLiteral("Word"), "Verandel emulated word processor\n", QStringLiteral("WINWORD.EXE"),
            QStringLiteral("OpusApp")};
}
}  // namespace

Office::Office(machine::Machine& m) : Installation(m, product()) {}

bool Office::install() {
    const bool executable = office::installExecutable(machine_, product_);
    return installUserFiles(machine_) && executable;
}

bool Office::installUserFiles(machine::Machine& m) {
    // The profile's folders that the word processor uses.
    const Settings settings(m);
    m.createFolder(settings.documentsFolder());
    m.createFolder(settings.userTemplatesFolder());
    // The galleries of cover pages and text boxes that come with the word processor.
    const bool gallery = installBuiltInGallery(m);
    // An empty building-blocks template, as a fresh profile has, made again
    // whenever it is missing.
    return writeBuildingBlocksTemplate(m, settings.buildingBlocksPath(), QStringLiteral("Building Blocks.dotx"), {}) && gallery;
}

std::shared_ptr<Application> Office::start() {
    auto app = create();
    app->installPath = executablePath().section(u'\\', 0, -2);
    app->onChange = [this](Application& a) { changed(a); };
    app->onDocumentsChanged = [this](Application& a) { writeRecoveryKey(a); };
    app->onEnd = [this](Application& a, bool killed) {
        // A clean end takes its recovery entry away; a killed process leaves it.
        if (!killed) removeRecoveryKey(a);
        ended(a);
    };
    started(app);
    return app;
}

bool registerWordClass(machine::Machine& m) { return office::registerApplicationClass<Office>(m, kProgId); }

}  // namespace word
