// A test helper (not a shipped program): writes result rows into an exam
// database through the database layer, as the program's result writer does,
// one row per record set, and reports each row on its standard output once
// its Update has returned. The durability test kills it at some point and
// then checks that every reported row is in the file and that the file is
// whole.
//
//   verandel_crash_writer <machine root> <database path> <password> <round> <text size>
//
// The rows carry IdExamen "<round>-<n>" for n = 1, 2, 3 ... and a feedback
// text of <text size> characters, so that one row spans many pages of the
// file and a kill can land in the middle of writing it.
#include "platform/ado/Ado.h"
#include "platform/machine/Machine.h"
#include "runtime/Error.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: verandel_crash_writer <root> <database> <password> <round> <text size>\n");
        return 2;
    }
    machine::Machine m(args[1]);
    ado::registerClasses(m);
    const QString round = args[4];
    const int size = args[5].toInt();
    try {
        vb::Variant c = m.createObject(QStringLiteral("ADODB.Connection"));
        c.put(QStringLiteral("ConnectionString"), QStringLiteral("Provider=") + ado::kProviderJet4 +
                                                      QStringLiteral(";Data Source=") + args[2] +
                                                      QStringLiteral(";Jet OLEDB:Database Password=") + args[3] +
                                                      QStringLiteral(";"));
        c.call(QStringLiteral("Open"));
        for (int n = 1; n < 1000000; ++n) {
            vb::Variant rs = m.createObject(QStringLiteral("ADODB.Recordset"));
            rs.call(QStringLiteral("Open"), QStringLiteral("SELECT * FROM Res;"), c, 2, 3);
            rs.call(QStringLiteral("AddNew"));
            auto set = [&](const char* name, const vb::Variant& v) {
                rs.get(QStringLiteral("Fields"), QString::fromLatin1(name)).put(QStringLiteral("Value"), v);
            };
            set("IdExamen", round + QLatin1Char('-') + QString::number(n));
            set("IdPregunta", n);
            set("Inciso", 1);
            set("Resultado", QString(size, QChar(u'a' + n % 26)));
            set("Status", QStringLiteral("Incorrecto"));
            rs.call(QStringLiteral("Update"));
            rs.call(QStringLiteral("Close"));
            std::printf("%d\n", n);
            std::fflush(stdout);
        }
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "%d %s\n", e.number(), e.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
