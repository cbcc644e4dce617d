// Build tool: turns a catalogue text file into one encrypted exam database
// file.
//
//   make_database --program hojalba|textalba --format ace|jet4|jet3
//                 --catalogue FILE --out FILE
//
// The database password comes from the environment variable
// VERANDEL_DB_PASSWORD, so that it does not show in the tool's command line.
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/DatabaseBuilder.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

using namespace shell::catalogue;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char* name) {
        const int i = args.indexOf(QString::fromLatin1(name));
        return (i >= 0 && i + 1 < args.size()) ? args[i + 1] : QString();
    };
    const QString program = option("--program"), formatName = option("--format"), input = option("--catalogue"),
                  output = option("--out");
    if (program.isEmpty() || formatName.isEmpty() || input.isEmpty() || output.isEmpty()) {
        std::fprintf(stderr, "usage: make_database --program NAME --format ace|jet4|jet3 --catalogue FILE --out FILE\n");
        return 2;
    }
    DatabaseFormat format;
    if (formatName == QLatin1String("ace")) format = DatabaseFormat::Ace;
    else if (formatName == QLatin1String("jet4")) format = DatabaseFormat::Jet4;
    else if (formatName == QLatin1String("jet3")) format = DatabaseFormat::Jet3;
    else {
        std::fprintf(stderr, "make_database: unknown format %s\n", qPrintable(formatName));
        return 2;
    }
    const QByteArray password = qgetenv("VERANDEL_DB_PASSWORD");
    if (password.isEmpty()) {
        std::fprintf(stderr, "make_database: VERANDEL_DB_PASSWORD is not set\n");
        return 2;
    }
    try {
        const Catalogue catalogue = load(input);
        const QString error =
            writeDatabase(catalogue, format, program.compare(QLatin1String("textalba"), Qt::CaseInsensitive) == 0,
                          output, password);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "make_database: %s\n", qPrintable(error));
            return 1;
        }
    } catch (const ParseError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(input), e.what());
        return 1;
    }
    return 0;
}
