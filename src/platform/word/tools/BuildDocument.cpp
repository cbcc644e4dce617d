// Builds a document from its text form, or shows how one is laid out:
//   verandel_document <text file> <document file>
//   verandel_document --layout <document file>
// Used at build time to turn the starting documents authored in resources/
// into the emulated word processor's document format. The save format
// follows the document's extension (".doc" 0, ".docx" 12 ...) unless the
// text gives one. The layout lists every line with its page, so an author
// sees where lines and pages break. A document whose bytes would not change
// is left as it is, so that the build does not redo what embeds it.
#include "platform/tools/BuildOutput.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentText.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--layout")) {
        // The layout measures text in the machine's faces, which the window
        // system's font database gives: no window is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QFile in(QString::fromLocal8Bit(argv[2]));
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read\n", argv[2]);
            return 1;
        }
        try {
            std::fputs(word::describeLayout(in.readAll()).toUtf8().constData(), stdout);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <text file> <document file>\n       %s --layout <document file>\n", argv[0], argv[0]);
        return 2;
    }
    const auto bytes = build_output::buildFromText(argv[1], [&](const QString& text, const QString&) {
        return word::buildDocumentFromText(text, word::formatForExtension(QString::fromLocal8Bit(argv[2])));
    });
    return bytes && build_output::writeIfChanged(QString::fromLocal8Bit(argv[2]), *bytes) ? 0 : 1;
}
