// Build tool: makes the pictures of the windows a candidate sees first (the
// splash, the terms and the candidate screen of both programs, and the
// logo), drawn by the programs' own code as it makes those windows, and
// writes them for the programs to carry (see src/shell/Pictures.h).
//
//   verandel_make_pictures <output folder>
//
// Writes one file per picture, named as the programs look it up, and
// pictures.qrc, which lists them under ":/pictures/". The windows are made on
// Qt's offscreen platform on a machine in a temporary folder; nothing is
// shown and nothing outside that folder is touched.
#include "core/ProgramState.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "shell/Pictures.h"
#include "shell/Screens.h"
#include "shell/StartUpForms.h"
#include "shell/WizardForms.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: verandel_make_pictures <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir root;
    if (!root.isValid() || !QDir().mkpath(out)) {
        std::fprintf(stderr, "verandel_make_pictures: cannot write %s\n", argv[1]);
        return 1;
    }

    QMap<QString, QImage> pictures;
    shell::pictures::recordBuiltPictures([&](const QString& name, const QImage& picture) { pictures.insert(name, picture); });
    {
        machine::Machine m(root.path());
        m.setProgramFolder(QStringLiteral("C:\\Verandel\\Programa"));
        m.setMsgBox([](const QString&, int, const QString&) { return machine::kOk; });
        for (const core::Flavour& flavour : {core::Flavour::spreadsheet(), core::Flavour::wordProcessor()}) {
            core::ProgramState s(m, flavour);
            s.endProgram = [] {};
            shell::Screens screens(s);
            screens.show<shell::frmInicio>();
            screens.show<shell::FrmAcuerdo>();
            screens.show<shell::FrmUsuario>();
        }
    }
    shell::pictures::stopRecordingBuiltPictures();

    // Each file whole or not at all: a picture cut short by a full disk
    // would be carried as it is. Made again by the build when missing: not
    // forced to the disk.
    machine::Disk disk;
    auto write = [&](const QString& path, const QByteArray& bytes) {
        if (const int rc = disk.replace(path, bytes, machine::Sync::No)) {
            std::fprintf(stderr, "verandel_make_pictures: cannot write %s: %s\n", qPrintable(path), std::strerror(rc));
            return false;
        }
        return true;
    };
    QString qrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/pictures\">\n");
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        if (!write(out + QLatin1Char('/') + it.key(), shell::pictures::builtPictureBytes(it.value()))) return 1;
        qrc += QStringLiteral("    <file>") + it.key() + QStringLiteral("</file>\n");
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");
    if (!write(out + QStringLiteral("/pictures.qrc"), qrc.toUtf8())) return 1;
    std::printf("%d pictures\n", static_cast<int>(pictures.size()));
    return 0;
}
