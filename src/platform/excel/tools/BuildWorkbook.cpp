// Builds a workbook document from its text form:
//   verandel_workbook <text file> <document file>
// Used at build time to turn the starting workbooks authored in resources/
// into the emulated application's document format. The save format follows
// the document's extension (".xls" 56, ".xlsx" 51 ...) unless the text gives one.
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookText.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <text file> <document file>\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    QByteArray bytes;
    try {
        bytes = excel::buildWorkbookFromText(QString::fromUtf8(in.readAll()), excel::formatForExtension(QString::fromLocal8Bit(argv[2])));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
