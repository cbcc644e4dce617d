// A test helper (not a shipped program): writes result rows into an exam
// database through the database layer, as the program's result writer does,
// one row per record set, and reports each row on its standard output once
// it is committed. The durability test kills it at some point and then
// checks that every reported row is in the file and that the file is whole.
//
//   verandel_crash_writer <machine root> <database path> <password> <round> <text size> [<group>]
//
// Without <group> each row is committed by its own Update; with it, rows are
// written <group> at a time in one transaction (as a Next writes its result
// rows and the item's mark: here Aciertos of item 1 becomes the number of
// groups written), and reported after its CommitTrans.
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
    if (args.size() != 6 && args.size() != 7) {
        std::fprintf(stderr, "usage: verandel_crash_writer <root> <database> <password> <round> <text size> [<group>]\n");
        return 2;
    }
    machine::Machine m(args[1]);
    ado::registerClasses(m);
    const QString round = args[4];
    const int size = args[5].toInt();
    const int group = args.size() == 7 ? args[6].toInt() : 0;
    try {
        vb::Variant c = m.createObject(QStringLiteral("ADODB.Connection"));
        c.put(QStringLiteral("ConnectionString"), QStringLiteral("Provider=") + ado::kProviderJet4 +
                                                      QStringLiteral(";Data Source=") + args[2] +
                                                      QStringLiteral(";Jet OLEDB:Database Password=") + args[3] +
                                                      QStringLiteral(";"));
        c.call(QStringLiteral("Open"));
        for (int n = 1; n < 1000000; ++n) {
            if (group > 0 && n % group == 1 % group) c.call(QStringLiteral("BeginTrans"));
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
            if (group == 0) {
                std::printf("%d\n", n);
            } else if (n % group == 0) {
                // The item's mark: how many groups are in.
                vb::Variant preg = m.createObject(QStringLiteral("ADODB.Recordset"));
                preg.call(QStringLiteral("Open"), QStringLiteral("SELECT * FROM Preg WHERE ID=1;"), c, 2, 3);
                preg.get(QStringLiteral("Fields"), QStringLiteral("Aciertos")).put(QStringLiteral("Value"), n / group);
                preg.call(QStringLiteral("Close"));
                c.call(QStringLiteral("CommitTrans"));
                for (int k = n - group + 1; k <= n; ++k) std::printf("%d\n", k);
            }
            std::fflush(stdout);
        }
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "%d %s\n", e.number(), e.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
