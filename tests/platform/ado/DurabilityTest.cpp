// The exam database outlasts a crash: a writer killed at any point leaves a
// file that opens whole and holds every row whose Update had returned.
#include "platform/ado/Ado.h"
#include "runtime/Convert.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/DatabaseBuilder.h"
#include "support/TestMachine.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <thread>

using namespace shell::catalogue;
using vb::Variant;

namespace {

const QByteArray kPassword = "Clave-De-Prueba1";
const QString kPath = QStringLiteral("C:\\Datos\\examen.mdb");
// A feedback text this long spans dozens of the file's pages, so a kill often
// lands while a row is being written.
constexpr int kTextSize = 40000;

const char* kCatalogue = R"([TDF]
Edición | 2 | 4

[Preg 1]
Archivo = EC07Q01
Categoria = Edición
Incisos = 1
QUEST =
1. EDITE.
)";

// What the database engine's own check says of the file ("ok" when whole).
QString integrityOf(const QString& real) {
    sqlite3* db = nullptr;
    QString out;
    if (sqlite3_open_v2(QFile::encodeName(real).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_key(db, kPassword.constData(), static_cast<int>(kPassword.size()));
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        } else {
            out = QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
    } else {
        out = QStringLiteral("cannot open");
    }
    sqlite3_close(db);
    return out;
}

class DurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ado::registerClasses(*tm);
        tm->createFolder(QStringLiteral("C:\\Datos"));
        const QString error = writeDatabase(parse(QString::fromUtf8(kCatalogue)), DatabaseFormat::Jet4, false,
                                            tm->realPath(kPath), kPassword);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    Variant connect() {
        Variant c = tm->createObject(QStringLiteral("ADODB.Connection"));
        c.put(QStringLiteral("ConnectionString"), QStringLiteral("Provider=") + ado::kProviderJet4 +
                                                      QStringLiteral(";Data Source=") + kPath +
                                                      QStringLiteral(";Jet OLEDB:Database Password=") +
                                                      QString::fromLatin1(kPassword) + QStringLiteral(";"));
        c.call(QStringLiteral("Open"));
        return c;
    }

    // The rows of table Res by round: the numbers found, each checked to
    // carry its whole feedback text.
    std::map<QString, std::set<int>> storedRows() {
        std::map<QString, std::set<int>> out;
        Variant c = connect();
        Variant rs = tm->createObject(QStringLiteral("ADODB.Recordset"));
        rs.call(QStringLiteral("Open"), QStringLiteral("SELECT IdExamen, Resultado FROM Res;"), c, 2, 3);
        while (!vb::toBool(rs.get(QStringLiteral("EOF")))) {
            const QString id = vb::toText(rs.get(QStringLiteral("Fields"), QStringLiteral("IdExamen")).get(QStringLiteral("Value")));
            const QString text = vb::toText(rs.get(QStringLiteral("Fields"), QStringLiteral("Resultado")).get(QStringLiteral("Value")));
            const int n = id.section(QLatin1Char('-'), 1).toInt();
            EXPECT_EQ(text, QString(kTextSize, QChar(u'a' + n % 26))) << id.toStdString();
            out[id.section(QLatin1Char('-'), 0, 0)].insert(n);
            rs.call(QStringLiteral("MoveNext"));
        }
        rs.call(QStringLiteral("Close"));
        c.call(QStringLiteral("Close"));
        return out;
    }

    // What Aciertos of item 1 holds.
    int mark() {
        Variant c = connect();
        Variant rs = tm->createObject(QStringLiteral("ADODB.Recordset"));
        rs.call(QStringLiteral("Open"), QStringLiteral("SELECT Aciertos FROM Preg WHERE ID=1;"), c, 2, 3);
        const int out = vb::toLong(rs.get(QStringLiteral("Fields"), QStringLiteral("Aciertos")).get(QStringLiteral("Value")));
        rs.call(QStringLiteral("Close"));
        c.call(QStringLiteral("Close"));
        return out;
    }

    // The writer is killed (as by the task manager or a crash: no clean-up
    // of any kind) after a varying number of rows and at a varying moment
    // within the next commit, again and again on the same file. After every
    // kill the file must be whole and hold every row the writer had
    // reported, from this round and every round before; at most the rows of
    // the one commit in flight may be there too, and then all of them. With
    // `group` rows per transaction, each group comes with item 1's mark
    // (Aciertos = the number of groups in), or neither does.
    void killAtManyPoints(int rounds, int group) {
        std::mt19937 random(20261212 + group);
        const int perCommit = std::max(group, 1);
        std::map<QString, int> reported;
        int groupsMarked = 0;
        for (int round = 0; round < rounds; ++round) {
            const QString name = QStringLiteral("R%1").arg(round);
            QStringList args{tm->root(), kPath, QString::fromLatin1(kPassword), name, QString::number(kTextSize)};
            if (group > 0) args << QString::number(group);
            QProcess writer;
            writer.start(QStringLiteral(VERANDEL_CRASH_WRITER), args);
            ASSERT_TRUE(writer.waitForStarted());
            // Commits to wait for: none (a kill while the file opens) up to eight.
            const int wanted = (round % 9) * perCommit;
            QByteArray out;
            while (out.count('\n') < wanted && writer.state() == QProcess::Running) {
                writer.waitForReadyRead(10000);
                out += writer.readAllStandardOutput();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % (3000 * perCommit)));
            writer.kill();
            ASSERT_TRUE(writer.waitForFinished(10000));
            out += writer.readAllStandardOutput();
            ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();
            reported[name] = static_cast<int>(out.count('\n'));

            ASSERT_EQ(integrityOf(tm->realPath(kPath)), QStringLiteral("ok")) << "round " << round;
            const auto stored = storedRows();
            for (const auto& [r, last] : reported) {
                const auto it = stored.find(r);
                const std::set<int> rows = it == stored.end() ? std::set<int>() : it->second;
                // 1 .. last, and perhaps the commit after it (made but not yet reported).
                ASSERT_TRUE(static_cast<int>(rows.size()) == last || static_cast<int>(rows.size()) == last + perCommit)
                    << r.toStdString() << ": " << rows.size() << " rows, " << last << " reported";
                int expected = 1;
                for (int n : rows) ASSERT_EQ(n, expected++) << r.toStdString();
                // A round that wrote nothing leaves the mark of the round before.
                if (group > 0 && r == name) {
                    if (!rows.empty()) groupsMarked = static_cast<int>(rows.size()) / group;
                    EXPECT_EQ(mark(), groupsMarked) << r.toStdString();
                }
            }
        }
    }

    testing_support::TestMachine tm;
};

TEST_F(DurabilityTest, EveryCommittedRowSurvivesTheWriterKilledAtManyPoints) { killAtManyPoints(24, 0); }

// As a Next commits its result rows and the item's mark: one commit each.
TEST_F(DurabilityTest, EveryCommittedGroupSurvivesWholeAndNoGroupHalfWritten) { killAtManyPoints(24, 4); }

// A log of changes left beside a file by a crash belongs to that file:
// removing the journal files with the file keeps it from being played into a
// new file written under the same name.
TEST_F(DurabilityTest, AStaleLogIsRemovedWithItsFile) {
    const QString real = tm->realPath(kPath);
    const QByteArray fresh = tm.readFile(kPath);
    QByteArray log;
    {
        Variant c = connect();
        Variant rs = tm->createObject(QStringLiteral("ADODB.Recordset"));
        rs.call(QStringLiteral("Open"), QStringLiteral("SELECT * FROM Res;"), c, 2, 3);
        rs.call(QStringLiteral("AddNew"));
        rs.get(QStringLiteral("Fields"), QStringLiteral("IdExamen")).put(QStringLiteral("Value"), QStringLiteral("anterior"));
        rs.call(QStringLiteral("Update"));
        rs.call(QStringLiteral("Close"));
        // The row is in the log while the connection is open.
        log = tm.readFile(kPath + QStringLiteral("-wal"));
        ASSERT_FALSE(log.isEmpty());
        c.call(QStringLiteral("Close"));
    }
    // As a crash leaves it: the file replaced by a new one, the old log beside it.
    tm.writeFile(kPath, fresh);
    tm.writeFile(kPath + QStringLiteral("-wal"), log);
    ado::removeJournalFiles(*tm, QStringLiteral("c:\\datos\\EXAMEN.MDB"));
    EXPECT_FALSE(QFile::exists(real + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(real + QStringLiteral("-shm")));
    EXPECT_TRUE(storedRows().empty());
    EXPECT_EQ(integrityOf(real), QStringLiteral("ok"));
}

}  // namespace
