// Builds a workbook document from its text form:
//   verandel_workbook <text file> <document file> [<dependency file>]
// Used at build time to turn the starting workbooks authored in resources/
// into the emulated application's document format. The save format follows
// the document's extension (".xls" 56, ".xlsx" 51 ...) unless the text gives one.
// Picture files are named relative to the text file; the dependency file,
// when asked for, lists the text file and them so that the build redoes the
// document when one changes. Files whose bytes would not change are left as
// they are.
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookText.h"
#include "platform/tools/BuildOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <text file> <document file> [<dependency file>]\n", argv[0]);
        return 2;
    }
    QStringList pictures;
    const auto bytes = build_output::buildFromText(argv[1], [&](const QString& text, const QString& folder) {
        return excel::buildWorkbookFromText(text, excel::formatForExtension(QString::fromLocal8Bit(argv[2])), folder, &pictures);
    });
    if (!bytes || !build_output::writeIfChanged(QString::fromLocal8Bit(argv[2]), *bytes)) return 1;
    if (argc == 4) {
        // "<document>: <text> <picture> <picture> ..." with blanks escaped, as
        // make reads it. The text itself is listed so that the file never
        // reads as empty to the build tool.
        auto escaped = [](QString path) { return path.replace(QStringLiteral(" "), QStringLiteral("\\ ")); };
        QString rule = escaped(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()) + QLatin1Char(':');
        rule += QLatin1Char(' ') + escaped(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
        for (const QString& p : pictures) rule += QLatin1Char(' ') + escaped(p);
        if (!build_output::writeIfChanged(QString::fromLocal8Bit(argv[3]), rule.toLocal8Bit() + '\n')) return 1;
    }
    return 0;
}
