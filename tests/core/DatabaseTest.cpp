// The exam database: the three openers and their fallback, the closer, the
// item count, and the database files the programs carry.
#include "platform/ado/Ado.h"
#include "platform/ado/KeyCache.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/Resources.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/DatabaseBuilder.h"
#include "support/TestMachine.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;
namespace catalogue = shell::catalogue;
using vb::Variant;

namespace {

const QString kAccdb = QStringLiteral("C:\\Verandel\\Programa\\MSODBExcel.accdb");
const QString kMdb = QStringLiteral("C:\\Verandel\\Programa\\MSODBExcel.mdb");

class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() : s(*tm, Flavour::spreadsheet()) {
        ado::registerClasses(*tm);
        s.endProgram = [] { throw ProgramEnded(); };
    }

    QStringList logLines() {
        return QString::fromLatin1(tm.readFile(logPath(s))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    ado::Providers& providers() { return tm->service<ado::Providers>(); }

    // The chain of the start-up routine: each opener only when all before it
    // failed.
    bool openAny() { return AbreBasedeDatos2k7(s) || AbreBasedeDatos2YK(s) || AbreBasedeDatosV97(s); }

    Variant query(const QString& sql) {
        Variant rs = tm->createObject(QStringLiteral("ADODB.Recordset"));
        rs.call(QStringLiteral("Open"), sql, s.Conexion, 2, 3);
        return rs;
    }

    testing_support::TestMachine tm;
    ProgramState s;
};

TEST_F(DatabaseTest, TheAceOpenerWritesResource101AndOpensItAndTheJetOpenersDoNotRun) {
    ASSERT_TRUE(openAny());
    EXPECT_EQ(s.RutaBaseDatos, kAccdb);
    EXPECT_EQ(tm.readFile(kAccdb), *loadResource(s.flavour, kCustom, 101));
    EXPECT_FALSE(tm->fileExists(kMdb));
    EXPECT_EQ(vb::toLong(s.Conexion.get(QStringLiteral("State"))), 1);
    EXPECT_EQ(vb::toText(s.Conexion.get(QStringLiteral("Provider"))), QStringLiteral("Microsoft.ACE.OLEDB.12.0"));
    EXPECT_TRUE(logLines().isEmpty());
}

// The key of the file the first opener writes is prepared while the program
// starts: opening the file then derives no key of its own.
TEST_F(DatabaseTest, TheKeyPreparedAtTheStartServesTheOpening) {
    const int before = ado::keysDerived();
    prepareDatabaseKey(s.flavour);
    ASSERT_TRUE(AbreBasedeDatos2k7(s));
    EXPECT_LE(ado::keysDerived() - before, 1);  // none when an earlier test derived it
    const int prepared = ado::keysDerived();
    CierraBasedeDatos(s);
    ASSERT_TRUE(AbreBasedeDatos2k7(s));
    EXPECT_EQ(ado::keysDerived(), prepared);
}

// The connection strings carry the password of the build setting (the files
// open only with it); the open connection keeps its string without it.
TEST_F(DatabaseTest, ConnectionStringsAndThePassword) {
    EXPECT_EQ(databasePassword(), QStringLiteral(VERANDEL_DB_PASSWORD_DEFAULT));
    ASSERT_TRUE(AbreBasedeDatos2k7(s));
    EXPECT_EQ(vb::toText(s.Conexion.get(QStringLiteral("ConnectionString"))),
              QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=") + kAccdb + QStringLiteral(";"));
    ASSERT_TRUE(AbreBasedeDatos2YK(s));
    EXPECT_EQ(vb::toText(s.Conexion.get(QStringLiteral("ConnectionString"))),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + kMdb +
                  QStringLiteral(";Persist Security Info=False;"));
    QFile::remove(tm->realPath(kMdb));
    ASSERT_TRUE(AbreBasedeDatosV97(s));
    EXPECT_EQ(vb::toText(s.Conexion.get(QStringLiteral("ConnectionString"))),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=") + kMdb +
                  QStringLiteral(";Persist Security Info=False;"));
}

TEST_F(DatabaseTest, ALeftoverFileIsOpenedUnchanged) {
    // A leftover database with quotas of its own.
    catalogue::Catalogue mine;
    mine.categories.push_back({QStringLiteral("Edición"), 3, 3, std::nullopt});
    tm->createFolder(QStringLiteral("C:\\Verandel\\Programa"));
    ASSERT_TRUE(catalogue::writeDatabase(mine, catalogue::DatabaseFormat::Ace, false, tm->realPath(kAccdb),
                                         databasePassword().toUtf8())
                    .isEmpty());
    const QByteArray before = tm.readFile(kAccdb);
    ASSERT_TRUE(openAny());
    EXPECT_EQ(tm.readFile(kAccdb), before);
    CuentaReactivos(s);
    EXPECT_EQ(s.TotalReactivos, 3);
}

TEST_F(DatabaseTest, WithoutTheAceProviderTheJet4OpenerRuns) {
    providers().remove(ado::kProviderAce);
    ASSERT_TRUE(openAny());
    EXPECT_EQ(s.RutaBaseDatos, kMdb);
    EXPECT_EQ(tm.readFile(kMdb), *loadResource(s.flavour, kCustom, 102));
    EXPECT_EQ(vb::toText(s.Conexion.get(QStringLiteral("Provider"))), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    // The ACE attempt wrote its file and logged its failure under the name
    // the resource writer stored.
    EXPECT_TRUE(tm->fileExists(kAccdb));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("; 3706; No se encuentra el proveedor. Es posible que no esté instalado correctamente.; "
                                                 "mFuncionesGlobales; GeneraRecursos; 64; 1")))
        << lines[0].toStdString();
    EXPECT_EQ(s.MensajeError, QStringLiteral("No se encuentra el proveedor. Es posible que no esté instalado correctamente."));
}

TEST_F(DatabaseTest, WhenJet4FailsOnItsFileTheJet351OpenerReusesThatFile) {
    providers().remove(ado::kProviderAce);
    providers().remove(ado::kProviderJet4);
    EXPECT_FALSE(AbreBasedeDatos2k7(s));
    EXPECT_FALSE(AbreBasedeDatos2YK(s));
    const QByteArray written = tm.readFile(kMdb);
    EXPECT_EQ(written, *loadResource(s.flavour, kCustom, 102));
    // The Jet 3.51 provider finds the Jet 4.0 file, does not replace it, and
    // cannot read that format.
    EXPECT_FALSE(AbreBasedeDatosV97(s));
    EXPECT_EQ(tm.readFile(kMdb), written);
    EXPECT_EQ(vb::toLong(s.Conexion.get(QStringLiteral("State"))), 0);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3);
    // The Jet openers log the message the ACE opener left.
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral("; No se encuentra el proveedor. Es posible que no esté instalado correctamente.; "
                                                 "mFuncionesGlobales; GeneraRecursos; 64; 1")))
            << line.toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("; -2147467259; ")));

    // Given a Jet 3.51 provider that reads Jet 4.0 files, the same file opens.
    providers().install(ado::kProviderJet351, {ado::kFormatJet4, ado::kFormatJet3});
    EXPECT_TRUE(AbreBasedeDatosV97(s));
    EXPECT_EQ(tm.readFile(kMdb), written);
}

TEST_F(DatabaseTest, AMissingFileIsReportedWithTheOpenersText) {
    struct Case {
        bool (*opener)(ProgramState&);
        QString text;
    } cases[] = {{AbreBasedeDatos2k7, QStringLiteral("No se encontró la base de datos 2k7")},
                 {AbreBasedeDatos2YK, QStringLiteral("No se encontró la base de datos 2YK")},
                 {AbreBasedeDatosV97, QStringLiteral("No se encontró la base de datos v97")}};
    // The program folder does not exist, so no resource can be written.
    tm->setProgramFolder(QStringLiteral("C:\\NoExiste"));
    QDir(tm->realPath(QStringLiteral("C:\\NoExiste"))).removeRecursively();
    for (const Case& c : cases) {
        EXPECT_FALSE(c.opener(s));
        EXPECT_EQ(s.MensajeError, c.text);
        EXPECT_TRUE(logLines().isEmpty());  // the log lives in the missing folder too
    }
    EXPECT_TRUE(s.Conexion.isEmpty());
}

TEST_F(DatabaseTest, AMissingFileIsLoggedWithNumberZero) {
    // A folder where the database file should be: the resource writer cannot
    // write it and the opener finds no file.
    tm->createFolder(kAccdb);
    EXPECT_FALSE(AbreBasedeDatos2k7(s));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("; 75; ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("; 0; No se encontró la base de datos 2k7; mFuncionesGlobales; GeneraRecursos; 64; 1")))
        << lines[1].toStdString();
}

TEST_F(DatabaseTest, ADriveRootProgramFolderGivesASingleBackslash) {
    tm->setProgramFolder(QStringLiteral("C:\\"));
    tm->createFolder(QStringLiteral("C:\\"));
    ASSERT_TRUE(AbreBasedeDatos2k7(s));
    EXPECT_EQ(s.RutaBaseDatos, QStringLiteral("C:\\MSODBExcel.accdb"));
    EXPECT_TRUE(tm->fileExists(QStringLiteral("C:\\MSODBExcel.accdb")));
}

TEST_F(DatabaseTest, ClosingBeforeAnyOpenerDoesNothing) {
    CierraBasedeDatos(s);
    EXPECT_TRUE(tm.boxes().empty());
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_EQ(s.ProcedimientoActual, QStringLiteral("CierraBasedeDatos"));
}

TEST_F(DatabaseTest, ClosingTwiceDeletesTheFileThenReportsItGone) {
    ASSERT_TRUE(openAny());
    CierraBasedeDatos(s);
    EXPECT_FALSE(tm->fileExists(kAccdb));
    EXPECT_EQ(vb::toLong(s.Conexion.get(QStringLiteral("State"))), 0);
    EXPECT_TRUE(tm.boxes().empty());

    CierraBasedeDatos(s);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].style, 64);
    EXPECT_EQ(tm.boxes()[0].prompt, QStringLiteral("53 No se ha encontrado el archivo\r\n\r\nmFuncionesGlobales: CierraBasedeDatos"));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("; 53; No se ha encontrado el archivo; mFuncionesGlobales; CierraBasedeDatos; 64; 0")));
}

TEST_F(DatabaseTest, ClosingAfterAFailedOpenDeletesTheFile) {
    providers().remove(ado::kProviderAce);
    EXPECT_FALSE(AbreBasedeDatos2k7(s));
    ASSERT_TRUE(tm->fileExists(kAccdb));
    CierraBasedeDatos(s);
    EXPECT_FALSE(tm->fileExists(kAccdb));
    EXPECT_TRUE(tm.boxes().empty());
}

TEST_F(DatabaseTest, ClosingDeletesAReadOnlyFile) {
    ASSERT_TRUE(openAny());
    QFile(tm->realPath(kAccdb)).setPermissions(QFileDevice::ReadOwner);
    CierraBasedeDatos(s);
    EXPECT_FALSE(tm->fileExists(kAccdb));
    EXPECT_TRUE(tm.boxes().empty());
}

// Result rows are committed through a log beside the file. Closing deletes
// the log with the file; a log left by a crash without its file is not
// played into the fresh file of the next opening.
TEST_F(DatabaseTest, TheLogGoesWithTheFileAndAStaleLogNeverReachesAFreshFile) {
    ASSERT_TRUE(openAny());
    Variant rs = query(QStringLiteral("SELECT * FROM Res;"));
    rs.call(QStringLiteral("AddNew"));
    rs.get(QStringLiteral("Fields"), QStringLiteral("IdExamen")).put(QStringLiteral("Value"), QStringLiteral("anterior"));
    rs.call(QStringLiteral("Update"));
    rs.call(QStringLiteral("Close"));
    const QByteArray log = tm.readFile(kAccdb + QStringLiteral("-wal"));
    ASSERT_FALSE(log.isEmpty());

    CierraBasedeDatos(s);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_FALSE(QFile::exists(tm->realPath(kAccdb) + QLatin1String(suffix))) << suffix;

    tm.writeFile(kAccdb + QStringLiteral("-wal"), log);
    ASSERT_TRUE(openAny());
    rs = query(QStringLiteral("SELECT count(*) AS Total FROM Res;"));
    EXPECT_EQ(vb::toLong(rs.get(QStringLiteral("Fields"), QStringLiteral("Total")).get(QStringLiteral("Value"))), 0);
    rs.call(QStringLiteral("Close"));
}

TEST_F(DatabaseTest, AWrongPasswordFailsEveryOpenerAndIsNeverLogged) {
    // Leftover files protected with another password.
    catalogue::Catalogue mine;
    mine.categories.push_back({QStringLiteral("Edición"), 3, 3, std::nullopt});
    tm->createFolder(QStringLiteral("C:\\Verandel\\Programa"));
    for (const QString& path : {kAccdb, kMdb})
        ASSERT_TRUE(catalogue::writeDatabase(mine, catalogue::DatabaseFormat::Jet3, false, tm->realPath(path), "otra")
                        .isEmpty());
    EXPECT_FALSE(openAny());
    const QString log = QString::fromLatin1(tm.readFile(logPath(s)));
    EXPECT_TRUE(log.contains(QStringLiteral("; -2147217843; No es una contraseña válida.; mFuncionesGlobales; GeneraRecursos; 64; 1")));
    EXPECT_FALSE(log.contains(databasePassword()));
}

TEST_F(DatabaseTest, CountingWithoutAConnectionKeepsTheTotals) {
    s.TotalReactivos = 7;
    s.ReactivosRestantes = 7;
    CuentaReactivos(s);
    EXPECT_EQ(s.TotalReactivos, 7);
    EXPECT_EQ(s.ReactivosRestantes, 7);
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(DatabaseTest, CountingAnEmptyQuotaTableKeepsTheTotals) {
    // A leftover database without categories: the sum is Null.
    tm->createFolder(QStringLiteral("C:\\Verandel\\Programa"));
    ASSERT_TRUE(catalogue::writeDatabase({}, catalogue::DatabaseFormat::Ace, false, tm->realPath(kAccdb),
                                         databasePassword().toUtf8())
                    .isEmpty());
    ASSERT_TRUE(openAny());
    s.TotalReactivos = 4;
    s.ReactivosRestantes = 4;
    CuentaReactivos(s);
    EXPECT_EQ(s.TotalReactivos, 4);
    EXPECT_EQ(s.ReactivosRestantes, 4);
}

// ---- Per program ------------------------------------------------------------

class ProgramDatabaseTest : public ::testing::TestWithParam<bool> {
protected:
    ProgramDatabaseTest() : s(*tm, GetParam() ? Flavour::spreadsheet() : Flavour::wordProcessor()) {
        ado::registerClasses(*tm);
    }
    testing_support::TestMachine tm;
    ProgramState s;
};

TEST_P(ProgramDatabaseTest, CountingGives20InTheSimulationAnd40InTraining) {
    ASSERT_TRUE(AbreBasedeDatos2k7(s));
    EXPECT_EQ(s.RutaBaseDatos, QStringLiteral("C:\\Verandel\\Programa\\MSODB") + s.flavour.appWord + ".accdb");
    CuentaReactivos(s);
    EXPECT_EQ(s.ReactivosRestantes, 20);
    EXPECT_EQ(s.TotalReactivos, 20);
    s.ModoEntrenamiento = true;
    CuentaReactivos(s);
    EXPECT_EQ(s.ReactivosRestantes, 40);
    EXPECT_EQ(s.TotalReactivos, 40);
}

TEST_P(ProgramDatabaseTest, EachFormatOpensWithItsProviderAndHoldsTheQuotas) {
    const int expected[][5] = {{3, 3, 4, 5, 5}, {5, 2, 4, 7, 2}};
    const QStringList names = {QStringLiteral("Administración de archivos"), QStringLiteral("Administración de contenido"),
                               QStringLiteral("Análisis de contenido"), QStringLiteral("Diseño de contenido"),
                               QStringLiteral("Edición")};
    for (auto opener : {AbreBasedeDatos2k7, AbreBasedeDatos2YK, AbreBasedeDatosV97}) {
        QFile::remove(tm->realPath(QStringLiteral("C:\\Verandel\\Programa\\MSODB") + s.flavour.appWord + ".mdb"));
        ASSERT_TRUE(opener(s));
        Variant rs = tm->createObject(QStringLiteral("ADODB.Recordset"));
        rs.call(QStringLiteral("Open"), QStringLiteral("SELECT * FROM TDF;"), s.Conexion, 2, 3);
        for (int i = 0; i < 5; ++i) {
            ASSERT_FALSE(vb::toBool(rs.get(QStringLiteral("EOF"))));
            EXPECT_EQ(vb::toText(rs.get(QStringLiteral("Fields"), QStringLiteral("Categoria")).get(QStringLiteral("Value"))),
                      names[i]);
            EXPECT_EQ(vb::toLong(rs.get(QStringLiteral("Fields"), QStringLiteral("Apariciones")).get(QStringLiteral("Value"))),
                      expected[GetParam() ? 1 : 0][i]);
            rs.call(QStringLiteral("MoveNext"));
        }
        EXPECT_TRUE(vb::toBool(rs.get(QStringLiteral("EOF"))));
        const int columns = vb::toLong(rs.get(QStringLiteral("Fields")).get(QStringLiteral("Count")));
        EXPECT_EQ(columns, GetParam() ? 3 : 4);  // TOTALREAL in the word-processor files
        rs.call(QStringLiteral("Close"));
        s.Conexion.call(QStringLiteral("Close"));
    }
}

// The files carry the program's catalogue text: every item and DET row, and
// the per-test columns of every item at 0.
TEST_P(ProgramDatabaseTest, TheFilesHoldTheCatalogue) {
    const auto cat = catalogue::load(QStringLiteral(VERANDEL_CATALOGUE_DIR "/") + s.flavour.exeName.toLower() +
                                     QStringLiteral(".txt"));
    auto count = [&](const QString& sql) {
        Variant rs = tm->createObject(QStringLiteral("ADODB.Recordset"));
        rs.call(QStringLiteral("Open"), sql, s.Conexion, 2, 3);
        return vb::toLong(rs.get(QStringLiteral("Fields"), 0).get(QStringLiteral("Value")));
    };
    for (auto opener : {AbreBasedeDatos2k7, AbreBasedeDatos2YK, AbreBasedeDatosV97}) {
        QFile::remove(tm->realPath(QStringLiteral("C:\\Verandel\\Programa\\MSODB") + s.flavour.appWord + ".mdb"));
        ASSERT_TRUE(opener(s));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Preg;")), static_cast<int>(cat.items.size()));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DET;")), static_cast<int>(cat.details.size()));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Preg WHERE Aciertos<>0 OR Cont<>0 OR Ini<>0;")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Res;")), 0);
        const auto& first = cat.items.front();
        Variant rs = tm->createObject(QStringLiteral("ADODB.Recordset"));
        rs.call(QStringLiteral("Open"), QStringLiteral("SELECT * FROM Preg WHERE Id=%1;").arg(first.id), s.Conexion, 2, 3);
        EXPECT_EQ(vb::toText(rs.get(QStringLiteral("Fields"), QStringLiteral("QUEST")).get(QStringLiteral("Value"))), first.quest);
        EXPECT_EQ(vb::toText(rs.get(QStringLiteral("Fields"), QStringLiteral("Archivo")).get(QStringLiteral("Value"))), first.archivo);
        s.Conexion.call(QStringLiteral("Close"));
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramDatabaseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Spreadsheet" : "WordProcessor"; });

// ---- The database files the programs carry --------------------------------------

struct RawDatabase {
    sqlite3* db = nullptr;
    ~RawDatabase() { sqlite3_close(db); }
};

// Opens a file with SQLCipher itself; true when its schema can be read.
bool readableWith(const QString& path, const QByteArray& key, QStringList* tables = nullptr) {
    RawDatabase raw;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    if (!key.isEmpty()) sqlite3_key(raw.db, key.constData(), key.size());
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw.db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (tables) *tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

TEST(BuiltDatabaseFiles, CannotBeReadWithoutThePassword) {
    QTemporaryDir dir;
    for (const Flavour& flavour : {Flavour::spreadsheet(), Flavour::wordProcessor()}) {
        for (int number : {101, 102, 103}) {
            const auto bytes = loadResource(flavour, kCustom, number);
            ASSERT_TRUE(bytes.has_value()) << number;
            EXPECT_FALSE(bytes->startsWith("SQLite format 3"));
            const QString path = dir.filePath(flavour.exeName + QString::number(number));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*bytes);
            f.close();
            EXPECT_FALSE(readableWith(path, {})) << path.toStdString();
            EXPECT_FALSE(readableWith(path, "QTRV8203114K8")) << path.toStdString();
            QStringList tables;
            EXPECT_TRUE(readableWith(path, databasePassword().toUtf8(), &tables)) << path.toStdString();
            EXPECT_EQ(tables.join(','), QStringLiteral("Det,Preg,Res,TDF"));
        }
    }
}

TEST(BuiltDatabaseFiles, TheJet3SchemaDiffers) {
    const QStringList jet4 = catalogue::schemaStatements(catalogue::DatabaseFormat::Jet4, false);
    const QStringList jet3 = catalogue::schemaStatements(catalogue::DatabaseFormat::Jet3, false);
    EXPECT_TRUE(jet4[2].contains(QStringLiteral("\"App_Ide\" VARCHAR(100)")));
    EXPECT_TRUE(jet3[2].contains(QStringLiteral("\"App_Ide\" INTEGER")));
    EXPECT_TRUE(jet4[2].contains(QStringLiteral("\"Resultado\" LONGTEXT")));
    EXPECT_TRUE(jet3[2].contains(QStringLiteral("\"Resultado\" VARCHAR(255)")));
    EXPECT_TRUE(jet4[1].contains(QStringLiteral("\"Id\" INTEGER")));
    EXPECT_TRUE(jet3[1].contains(QStringLiteral("\"ID\" INTEGER, \"NO\" INTEGER, \"ARCHIVO\" VARCHAR(255)")));
    EXPECT_FALSE(jet3.join(' ').contains(QStringLiteral("VARCHAR(50)")));
    EXPECT_TRUE(catalogue::schemaStatements(catalogue::DatabaseFormat::Ace, true)[0].contains(QStringLiteral("TOTALREAL")));
}

}  // namespace
