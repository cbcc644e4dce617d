// The database layer: connections with providers and passwords, record sets
// with keyset semantics, writing, and the saved crosstab query Cat.
#include "platform/ado/Ado.h"
#include "platform/ado/KeyCache.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/DatabaseBuilder.h"
#include "support/TestMachine.h"

#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>
#include <ctime>
#include <gtest/gtest.h>

using namespace shell::catalogue;
using vb::Variant;

namespace {

// parse() reads this catalogue and makeDatabase writes it to a file. The tests rely on its
// contents. The first numbers of the five [TDF] lines sum to 5+2+4+7+2 = 20. The four [Preg]
// sections become the rows with Id 1 to 4. The two DET lines of Preg 1 become Incisos 1 and 2, so
// IdPregunta=1 and Inciso=2 reads Tema "Celdas" and SubTema "Pegar".
const char* kCatalogue = R"([TDF]
Administración de archivos | 5 | 10
Administración de contenido | 2 | 4
Análisis de contenido | 4 | 8
Diseño de contenido | 7 | 14
Edición | 2 | 4

[Preg 1]
Archivo = EC07Q01
Categoria = Edición
Incisos = 2
DET 1 = Edición | Celdas | Copiar
DET 2 = Edición | Celdas | Pegar
QUEST =
1. COPIE.
2. PEGUE.

[Preg 2]
Archivo = EC07Q02
Categoria = Diseño de contenido
Incisos = 1
QUEST =
1. DISEÑE.

[Preg 3]
Archivo = EC07Q03
Categoria = Edición
Incisos = 1
QUEST =
1. EDITE.

[Preg 4]
Archivo = EC07Q04
Categoria = Análisis de contenido
Incisos = 1
QUEST =
1. ANALICE.
)";

// Every database is written with this password, and connect() uses it by default. Several tests
// check that error texts and connection strings do not contain it.
const QString kPassword = QStringLiteral("Clave-De-Prueba1");
// Windows-style path carried as written in connection strings. makeDatabase hands writeDatabase
// the real path that realPath gives for it.
const QString kPath = QStringLiteral("C:\\Datos\\examen.mdb");


// Each test starts with the ado classes registered and a fresh database at kPath. So a test's
// writes never reach the next test. The exception is the key cache, which lasts for the whole run.
class AdoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come first. Every helper below creates its ADODB objects by name
        // through createObject.
        ado::registerClasses(*tm);
        makeDatabase(DatabaseFormat::Jet4, kPath);
    }

    // The folder is created before writing. writeDatabase returns an error text, which is empty on
    // success. A failing ASSERT here only leaves this helper (gtest ends just the current
    // function), so SetUp and the test keep running after it.
    void makeDatabase(DatabaseFormat format, const QString& windowsPath, const QString& password = kPassword) {
        tm->createFolder(QStringLiteral("C:\\Datos"));
        const QString error = writeDatabase(parse(QString::fromUtf8(kCatalogue)), format, false,
                                            tm->realPath(windowsPath), password.toUtf8());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Persist Security Info=False makes an open connection drop the password from its
    // ConnectionString. AnOpenConnectionForgetsThePasswordUnlessAskedToKeepIt checks this against
    // a string that says True.
    static QString connectionString(const QString& provider, const QString& path, const QString& password) {
        return QStringLiteral("Provider=") + provider + QStringLiteral(";Data Source=") + path +
               QStringLiteral(";Persist Security Info=False;JET OLEDB:DATABASE PASSWORD=") + password + QStringLiteral(";");
    }

    // The defaults open the main file with the right password. A failing Open throws vb::Error,
    // and tests catch it through errorNumberOf to compare error numbers.
    Variant connect(const QString& provider = ado::kProviderJet4, const QString& password = kPassword,
                    const QString& path = kPath) {
        Variant c = tm->createObject(QStringLiteral("ADODB.Connection"));
        c.put(QStringLiteral("ConnectionString"), connectionString(provider, path, password));
        c.call(QStringLiteral("Open"));
        return c;
    }

    // Every set goes through this helper, so each one is opened with the same 2 and, by default,
    // lock type 3. Sets opened this way accept AddNew and Update. Leaving the lock type out, as
    // ReadOnlySetsRefuseWrites does, gives a set that refuses writes.
    Variant query(const Variant& connection, const QString& sql, int lockType = 3) {
        Variant rs = tm->createObject(QStringLiteral("ADODB.Recordset"));
        rs.call(QStringLiteral("Open"), sql, connection, 2, lockType);
        return rs;
    }

    static Variant field(const Variant& rs, const QString& name) {
        // Reads Fields(name).Value. The name is matched in any letter case. An unknown name raises
        // kItemNotFound, and reading at BOF, at EOF or on an empty set raises kNoCurrentRecord.
        return rs.get(QStringLiteral("Fields"), name).get(QStringLiteral("Value"));
    }
    static bool eof(const Variant& rs) { return vb::toBool(rs.get(QStringLiteral("EOF"))); }
    static bool bof(const Variant& rs) { return vb::toBool(rs.get(QStringLiteral("BOF"))); }

    // The values of one column over all rows of a query.
    std::vector<Variant> column(const Variant& connection, const QString& sql, const QString& name) {
        // The set is opened fresh, so it holds the rows of this moment. It never holds rows that a
        // later write adds.
        Variant rs = query(connection, sql);
        std::vector<Variant> out;
        while (!eof(rs)) {
            out.push_back(field(rs, name));
            rs.call(QStringLiteral("MoveNext"));
        }
        // Closing here keeps the helper from adding to Faults::openRecordsets. It also leaves no
        // set holding rows behind the test's own sets.
        rs.call(QStringLiteral("Close"));
        return out;
    }

    // Appends one Res row through its own set. Only these four columns are assigned, so Fecha,
    // IdPregunta, Inciso, App_Ide and Resultado stay Null. Cat groups the rows by IdExamen,
    // Categoria and SubCategoria and counts each Status.
    void addResult(const Variant& c, const QString& id, const QString& categoria, const QString& tema,
                   const QString& status) {
        Variant rs = query(c, QStringLiteral("SELECT * FROM Res;"));
        rs.call(QStringLiteral("AddNew"));
        rs.get(QStringLiteral("Fields"), QStringLiteral("IdExamen")).put(QStringLiteral("Value"), id);
        rs.get(QStringLiteral("Fields"), QStringLiteral("Categoria")).put(QStringLiteral("Value"), categoria);
        rs.get(QStringLiteral("Fields"), QStringLiteral("SubCategoria")).put(QStringLiteral("Value"), tema);
        rs.get(QStringLiteral("Fields"), QStringLiteral("Status")).put(QStringLiteral("Value"), status);
        // Update is what makes the added row part of the table. Inside a transaction it still
        // reaches the file only at the outermost CommitTrans.
        rs.call(QStringLiteral("Update"));
        rs.call(QStringLiteral("Close"));
    }

    testing_support::TestMachine tm;
};

// ---- Connections ---------------------------------------------------------

TEST_F(AdoTest, OpensWithThePasswordAndReportsItsState) {
    Variant c = connect();
    // An open connection reports State 1 and a closed one reports 0.
    EXPECT_EQ(vb::toLong(c.get(QStringLiteral("State"))), 1);
    c.call(QStringLiteral("Close"));
    EXPECT_EQ(vb::toLong(c.get(QStringLiteral("State"))), 0);
    // A second Close on a connection that is already closed is an error, not a no-op.
    EXPECT_EQ(vb::errorNumberOf([&] { c.call(QStringLiteral("Close")); }), ado::kObjectClosed);
}

TEST_F(AdoTest, AWrongOrMissingPasswordFailsWithoutNamingThePassword) {
    // Two cases are tried: a wrong password and an empty QString, which stands for a connection
    // string whose password value is empty.
    for (const QString& password : {QStringLiteral("otra-clave"), QString()}) {
        Variant c = tm->createObject(QStringLiteral("ADODB.Connection"));
        c.put(QStringLiteral("ConnectionString"), connectionString(ado::kProviderJet4, kPath, password));
        try {
            c.call(QStringLiteral("Open"));
            // Reaching this line means Open succeeded with a bad password, so the case fails.
            FAIL() << "opened with password '" << password.toStdString() << "'";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), ado::kNotValidPassword);
            // The error text is checked against the file's real password, so a message that quotes
            // the stored password fails the test.
            EXPECT_FALSE(e.description().contains(kPassword));
        }
        // A failed Open leaves the connection closed, with State 0.
        EXPECT_EQ(vb::toLong(c.get(QStringLiteral("State"))), 0);
    }
}

// The key of a file is derived from its password and salt once per run:
// further connections to the file, and to copies of it, reuse it; a file with
// another salt gets its own. The key is the one the engine derives from the
// password: the engine opens the file with it.
TEST_F(AdoTest, TheKeyIsDerivedOncePerRunAndIsTheEnginesOwn) {
    // A second database written separately gets its own salt, so opening it must derive a new key.
    makeDatabase(DatabaseFormat::Jet4, QStringLiteral("C:\\Datos\\otro.mdb"));
    // A byte copy keeps the salt of kPath, so its key is the cached one.
    tm.writeFile(QStringLiteral("C:\\Datos\\copia.mdb"), tm.readFile(kPath));
    // keysDerived counts derivations over the whole run, so the test works with differences from
    // this starting value.
    const int before = ado::keysDerived();
    connect();
    const int first = ado::keysDerived();
    EXPECT_LE(first - before, 1);  // none when an earlier test derived it
    // The second connection to kPath and the one to its copy both find the cached key, so the
    // count stays at first.
    connect();
    connect(ado::kProviderJet4, kPassword, QStringLiteral("C:\\Datos\\copia.mdb"));
    EXPECT_EQ(ado::keysDerived(), first);
    connect(ado::kProviderJet4, kPassword, QStringLiteral("C:\\Datos\\otro.mdb"));
    EXPECT_EQ(ado::keysDerived(), first + 1);

    // Prepared ahead, on a thread of its own: the opening finds it.
    makeDatabase(DatabaseFormat::Jet4, QStringLiteral("C:\\Datos\\tercero.mdb"));
    // prepareKey derives the key for tercero.mdb ahead of time and counts it. The connection that
    // follows reuses it, so the total rises by one, not two.
    ado::prepareKey(kPassword, ado::saltOf(tm.readFile(QStringLiteral("C:\\Datos\\tercero.mdb"))));
    connect(ado::kProviderJet4, kPassword, QStringLiteral("C:\\Datos\\tercero.mdb"));
    EXPECT_EQ(ado::keysDerived(), first + 2);

    // keyFor on the password and salt of kPath finds the cached key without deriving. The x'
    // prefix is the form of a raw hex key that sqlite3_key accepts.
    const QByteArray key = ado::keyFor(kPassword, ado::saltOf(tm.readFile(kPath)));
    ASSERT_TRUE(key.startsWith("x'"));
    EXPECT_EQ(ado::keysDerived(), first + 2);
    // Each key is tried directly on the file through the engine. The cached key must open it. A
    // key made from another password must not: sqlite_master stays unreadable.
    for (const auto& [k, opens] : {std::pair{key, true}, std::pair{ado::keyFor(QStringLiteral("otra"), ado::saltOf(tm.readFile(kPath))), false}}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(tm->realPath(kPath)).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // The engine refuses the key only on the first read, so the check comes from sqlite3_exec
        // rather than from sqlite3_key.
        sqlite3_key(db, k.constData(), static_cast<int>(k.size()));
        EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK, opens);
        sqlite3_close(db);
    }
}

TEST_F(AdoTest, AnOpenConnectionForgetsThePasswordUnlessAskedToKeepIt) {
    Variant c = connect();
    // The path remains in the connection string while the password is gone. The keys below are
    // spelled in another letter case, which the parser accepts.
    EXPECT_FALSE(vb::toText(c.get(QStringLiteral("ConnectionString"))).contains(kPassword));
    EXPECT_TRUE(vb::toText(c.get(QStringLiteral("ConnectionString"))).contains(QStringLiteral("Data Source=") + kPath));
    Variant kept = tm->createObject(QStringLiteral("ADODB.Connection"));
    // Persist Security Info=True keeps the password in the ConnectionString after Open.
    kept.put(QStringLiteral("ConnectionString"), QStringLiteral("Provider=") + ado::kProviderJet4 + QStringLiteral(";Data Source=") +
                                                 kPath + QStringLiteral(";Persist Security Info=True;Jet OLEDB:Database Password=") +
                                                 kPassword);
    kept.call(QStringLiteral("Open"));
    EXPECT_TRUE(vb::toText(kept.get(QStringLiteral("ConnectionString"))).contains(kPassword));
}

TEST_F(AdoTest, ProvidersOpenOnlyWhatTheyKnow) {
    // Two more files in other formats, so each provider is tried against three formats and a
    // missing file.
    makeDatabase(DatabaseFormat::Jet3, QStringLiteral("C:\\Datos\\viejo.mdb"));
    makeDatabase(DatabaseFormat::Ace, QStringLiteral("C:\\Datos\\nuevo.accdb"));
    struct Case {
        QString provider;
        QString file;
        int error;
    } cases[] = {
        {ado::kProviderJet4, kPath, 0},
        {ado::kProviderJet4, QStringLiteral("C:\\Datos\\viejo.mdb"), 0},
        {ado::kProviderJet4, QStringLiteral("C:\\Datos\\nuevo.accdb"), ado::kUnspecified},
        {ado::kProviderJet351, kPath, ado::kUnspecified},
        {ado::kProviderJet351, QStringLiteral("C:\\Datos\\viejo.mdb"), 0},
        {ado::kProviderAce, QStringLiteral("C:\\Datos\\nuevo.accdb"), 0},
        {ado::kProviderAce, kPath, 0},
        {QStringLiteral("Microsoft.Otro.OLEDB.1.0"), kPath, ado::kProviderNotFound},
        {ado::kProviderJet4, QStringLiteral("C:\\Datos\\falta.mdb"), ado::kUnspecified},
    };
    // errorNumberOf runs the lambda and returns the number of the vb::Error it throws, or 0 when
    // none is thrown. The message names the failing pair.
    for (const Case& k : cases) {
        EXPECT_EQ(vb::errorNumberOf([&] { connect(k.provider, kPassword, k.file); }), k.error)
            << k.provider.toStdString() << " " << k.file.toStdString();
    }
    // Opening a missing file does not create it.
    EXPECT_FALSE(tm->fileExists(QStringLiteral("C:\\Datos\\falta.mdb")));
}

TEST_F(AdoTest, ARemovedProviderIsNotFound) {
    // Removing a provider from the Providers service makes connect fail as if the name were
    // unknown. installStandard puts it back.
    tm->service<ado::Providers>().remove(ado::kProviderJet4);
    EXPECT_EQ(vb::errorNumberOf([&] { connect(); }), ado::kProviderNotFound);
    tm->service<ado::Providers>().installStandard();
    EXPECT_EQ(vb::errorNumberOf([&] { connect(); }), 0);
}

TEST_F(AdoTest, ConnectionStringKeysIgnoreLetterCase) {
    // Keys come back lowercased while values keep their case and inner spaces. A trailing
    // semicolon adds no empty key.
    const auto keys = ado::parseConnectionString(
        QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=C:\\a b\\x.accdb;Jet OLEDB:Database Password=k;"));
    EXPECT_EQ(keys.value(QStringLiteral("provider")), QStringLiteral("Microsoft.ACE.OLEDB.12.0"));
    EXPECT_EQ(keys.value(QStringLiteral("data source")), QStringLiteral("C:\\a b\\x.accdb"));
    EXPECT_EQ(keys.value(QStringLiteral("jet oledb:database password")), QStringLiteral("k"));
}

// ---- Reading -------------------------------------------------------------

TEST_F(AdoTest, FieldsByNameInAnyCaseWithTheirValues) {
    Variant c = connect();
    // SUM over Apariciones is 5+2+4+7+2 = 20 for the catalogue's five [TDF] lines. It is typed
    // Long, and it is reached under its alias in any letter case.
    Variant rs = query(c, QStringLiteral("SELECT SUM(TDF.Apariciones) AS TOTAL FROM TDF;"));
    EXPECT_EQ(field(rs, QStringLiteral("Total")).type(), vb::VarType::Long);
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("total"))), 20);
    // The default members: rs("Total") reads the field's value.
    EXPECT_EQ(vb::toLong(rs.get(QString(), QStringLiteral("TOTAL")).get(QString())), 20);
    EXPECT_EQ(vb::errorNumberOf([&] { field(rs, QStringLiteral("Totales")); }), ado::kItemNotFound);

    Variant res = query(c, QStringLiteral("SELECT * FROM Res;"));
    Variant fields = res.get(QStringLiteral("Fields"));
    QStringList names;
    // Fields are reached by position through Item, starting from 0. The expected list gives the
    // column order of Res.
    for (int i = 0; i < vb::toLong(fields.get(QStringLiteral("Count"))); ++i)
        names << vb::toText(fields.get(QStringLiteral("Item"), i).get(QStringLiteral("Name")));
    EXPECT_EQ(names.join(','), QStringLiteral("IdExamen,Fecha,IdPregunta,Inciso,App_Ide,Resultado,Categoria,SubCategoria,Status"));
}

TEST_F(AdoTest, NullAndTextValues) {
    Variant c = connect();
    // Preg 2 has no Recurso or Excluye in the catalogue, so both read as Null rather than as an
    // empty string.
    Variant rs = query(c, QStringLiteral("SELECT * From preg WHERE Id=2;"));
    EXPECT_TRUE(field(rs, QStringLiteral("Recurso")).isNull());
    EXPECT_TRUE(field(rs, QStringLiteral("Excluye")).isNull());
    EXPECT_EQ(field(rs, QStringLiteral("Archivo")).type(), vb::VarType::String);
    EXPECT_EQ(vb::toText(field(rs, QStringLiteral("Categoria"))), QStringLiteral("Diseño de contenido"));
    EXPECT_EQ(field(rs, QStringLiteral("ID")).type(), vb::VarType::Long);
}

TEST_F(AdoTest, EmptySetAndMovingPastItsEnds) {
    Variant c = connect();
    // Res starts empty, so the set opens with BOF and EOF both true. Moving and reading are then
    // refused.
    Variant empty = query(c, QStringLiteral("SELECT * FROM Res;"));
    EXPECT_TRUE(eof(empty));
    EXPECT_TRUE(bof(empty));
    EXPECT_EQ(vb::errorNumberOf([&] { empty.call(QStringLiteral("MoveFirst")); }), ado::kNoCurrentRecord);
    EXPECT_EQ(vb::errorNumberOf([&] { field(empty, QStringLiteral("Status")); }), ado::kNoCurrentRecord);

    Variant rs = query(c, QStringLiteral("SELECT Preg.* FROM Preg ORDER BY Preg.[NO];"));
    EXPECT_FALSE(bof(rs));
    // One MovePrevious from the first row reaches BOF without error. A second one raises
    // kNoCurrentRecord.
    rs.call(QStringLiteral("MovePrevious"));
    EXPECT_TRUE(bof(rs));
    EXPECT_FALSE(eof(rs));
    EXPECT_EQ(vb::errorNumberOf([&] { rs.call(QStringLiteral("MovePrevious")); }), ado::kNoCurrentRecord);
    rs.call(QStringLiteral("MoveLast"));
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("ID"))), 4);
    // The same happens at the other end: the first MoveNext past the last row sets EOF, and the
    // next one is refused.
    rs.call(QStringLiteral("MoveNext"));
    EXPECT_TRUE(eof(rs));
    EXPECT_EQ(vb::errorNumberOf([&] { rs.call(QStringLiteral("MoveNext")); }), ado::kNoCurrentRecord);
    EXPECT_EQ(vb::errorNumberOf([&] { field(rs, QStringLiteral("ID")); }), ado::kNoCurrentRecord);
    // MoveFirst recovers from EOF. After it, the set is back on Id 1.
    rs.call(QStringLiteral("MoveFirst"));
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("ID"))), 1);
}

TEST_F(AdoTest, StateAndCloseOfARecordset) {
    Variant c = connect();
    Variant rs = query(c, QStringLiteral("SELECT * FROM TDF;"));
    EXPECT_EQ(vb::toLong(rs.get(QStringLiteral("State"))), 1);
    rs.call(QStringLiteral("Close"));
    EXPECT_EQ(vb::toLong(rs.get(QStringLiteral("State"))), 0);
    // A closed set refuses even reading EOF and refuses a second Close.
    EXPECT_EQ(vb::errorNumberOf([&] { rs.get(QStringLiteral("EOF")); }), ado::kObjectClosed);
    EXPECT_EQ(vb::errorNumberOf([&] { rs.call(QStringLiteral("Close")); }), ado::kObjectClosed);
    // Closing the connection closes its record sets.
    Variant other = query(c, QStringLiteral("SELECT * FROM TDF;"));
    // Closing the connection closes every set opened on it. A new query on that closed connection
    // raises kConnectionUnusable.
    c.call(QStringLiteral("Close"));
    EXPECT_EQ(vb::toLong(other.get(QStringLiteral("State"))), 0);
    EXPECT_EQ(vb::errorNumberOf([&] { query(c, QStringLiteral("SELECT * FROM TDF;")); }), ado::kConnectionUnusable);
}

TEST_F(AdoTest, EverySqlTextOfTheProgramRunsUnchanged) {
    Variant c = connect();
    // Each text must open without error exactly as written. That covers mixed-case table names,
    // [NO] in brackets, doubled spaces and a missing semicolon. The Cat query on an IdExamen with
    // no rows still has to open.
    const char* texts[] = {
        "SELECT SUM(TDF.Apariciones) AS TOTAL FROM TDF;",
        "SELECT * FROM TDF;",
        "SELECT Preg.* FROM Preg;",
        "SELECT Preg.* FROM Preg ORDER BY Preg.[NO];",
        "SELECT Preg.* FROM Preg WHERE Ini=1 ORDER BY Preg.[NO];",
        "SELECT * From preg WHERE Cont=0 And Ini=1 ORDER BY preg.No;",
        "SELECT * From preg WHERE Cont=2 And Ini=1 ORDER BY preg.No;",
        "SELECT * From preg WHERE (Cont=0 OR Cont=2) And Ini=1;",
        "SELECT count(Cont) as Total From preg WHERE (Cont=0 or Cont=2) And Ini=1;",
        "SELECT count(Cont) as Total From preg WHERE Cont=1 And Ini=1;",
        "SELECT count(Cont) as Total From preg WHERE Cont=2 And Ini=1;",
        "SELECT * FROM Res;",
        "SELECT * From res;",
        "SELECT count(*) as Total From Res;",
        "SELECT Preg.No, Res.Resultado, Res.Status FROM Preg INNER JOIN Res ON Preg.Id = Res.IdPregunta ORDER BY Preg.No;",
        "SELECT * FROM DET  where  IdPregunta=1 and Inciso=2;",
        "SELECT * FROM Cat where IdExamen='A1B2-C3D4-0001-E5F6'",
    };
    for (const char* sql : texts) {
        EXPECT_EQ(vb::errorNumberOf([&] {
                      Variant rs = query(c, QString::fromUtf8(sql));
                      rs.call(QStringLiteral("Close"));
                  }),
                  0)
            << sql;
    }
    // IdPregunta=1, Inciso=2 is the second DET line of Preg 1, "Edición | Celdas | Pegar". This
    // checks that its later fields land in Tema and SubTema.
    Variant det = query(c, QStringLiteral("SELECT * FROM DET  where  IdPregunta=1 and Inciso=2;"));
    EXPECT_EQ(vb::toText(field(det, QStringLiteral("Tema"))), QStringLiteral("Celdas"));
    EXPECT_EQ(vb::toText(field(det, QStringLiteral("SubTema"))), QStringLiteral("Pegar"));
}

TEST_F(AdoTest, BadTextsFailWithTheEngineErrors) {
    Variant c = connect();
    // Engine failures are mapped to their own error numbers: a missing table and a misspelt
    // keyword each give a distinct one.
    EXPECT_EQ(vb::errorNumberOf([&] { query(c, QStringLiteral("SELECT * FROM Nada;")); }), ado::kNoSuchTable);
    EXPECT_EQ(vb::errorNumberOf([&] { query(c, QStringLiteral("SELEC * FROM TDF;")); }), ado::kSyntaxError);
    // A second statement after the first is refused, not run.
    EXPECT_EQ(vb::errorNumberOf([&] { query(c, QStringLiteral("SELECT * FROM TDF; DELETE FROM TDF;")); }), ado::kSyntaxError);
    EXPECT_EQ(column(c, QStringLiteral("SELECT * FROM TDF;"), QStringLiteral("Categoria")).size(), 5u);
}

// ---- Writing -------------------------------------------------------------

// The draw: walking in No order while rewriting No. The pass keeps the rows
// and the order it found; every row shows its new value.
TEST_F(AdoTest, AnOpenSetKeepsItsRowsAndOrderWhileItsSortKeyIsRewritten) {
    Variant c = connect();
    Variant rs = query(c, QStringLiteral("SELECT Preg.* FROM Preg ORDER BY Preg.[NO];"));
    std::vector<int> visited;
    // The new No values go 100, 90, 80 and 70 for Ids 1, 2, 3 and 4. Each one is above the
    // original numbers and lower than the one before it, which reverses the order.
    int n = 100;
    while (!eof(rs)) {
        visited.push_back(vb::toLong(field(rs, QStringLiteral("ID"))));
        // Update with a name and a value writes that one field at once. The set does not re-sort,
        // so MoveNext still reaches Id 2, 3 and 4 in the order first found.
        rs.call(QStringLiteral("Update"), QStringLiteral("No"), n);  // each row moves to the end of the order
        EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("No"))), n);
        n -= 10;
        rs.call(QStringLiteral("MoveNext"));
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));
    rs.call(QStringLiteral("MoveFirst"));
    // Back on the first row of the set, which is still Id 1, now showing No 100.
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("No"))), 100);
    rs.call(QStringLiteral("Close"));

    // A new pass sees the new order.
    std::vector<int> ids;
    for (const Variant& v : column(c, QStringLiteral("SELECT Preg.* FROM Preg ORDER BY Preg.[NO];"), QStringLiteral("ID")))
        ids.push_back(vb::toLong(v));
    // Sorted by the new No, ascending, the order is 70 (Id 4), 80 (Id 3), 90 (Id 2) and 100 (Id
    // 1).
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(AdoTest, AssignedValuesAreWrittenAtOnceAndRowsStayInTheSetWhenTheyNoLongerMatch) {
    Variant c = connect();
    // Every Preg row starts with Cont 0, so this set holds Ids 1 to 4.
    Variant rs = query(c, QStringLiteral("SELECT * From preg WHERE Cont=0 ORDER BY preg.No;"));
    // Assigning Value writes the field right away, with no Update call.
    rs.get(QStringLiteral("Fields"), QStringLiteral("cont")).put(QStringLiteral("Value"), 2);
    // Another record set sees it before this one moves or updates.
    EXPECT_EQ(column(c, QStringLiteral("SELECT * From preg WHERE Cont=2;"), QStringLiteral("ID")).size(), 1u);
    rs.call(QStringLiteral("MoveNext"));
    // rs("Aciertos") = 1, through the default member
    vb::invoke(rs, QString(), vb::CallKind::Put, vb::Args{Variant(QStringLiteral("Aciertos")), Variant(1.0)});
    rs.call(QStringLiteral("MovePrevious"));
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("Cont"))), 2);
    // Id 1 no longer matches Cont=0, yet the set still counts all four rows.
    EXPECT_EQ(vb::toLong(rs.get(QStringLiteral("RecordCount"))), 4);
    EXPECT_EQ(vb::toLong(column(c, QStringLiteral("SELECT * FROM Preg WHERE Id=2;"), QStringLiteral("Aciertos"))[0]), 1);
}

// Every commit waits for the disk: a value the row already holds writes
// nothing (the log does not grow), any other value is written, letter case
// included, also when this set read the row before another set changed it.
TEST_F(AdoTest, AValueTheRowAlreadyHoldsWritesNothing) {
    Variant c = connect();
    // The engine's write-ahead log next to the file. Its size shows whether a commit wrote
    // anything.
    const QString log = kPath + QStringLiteral("-wal");
    Variant rs = query(c, QStringLiteral("SELECT * FROM Preg WHERE Id=1;"));
    // A second set on the same row. Its field is read now, while Cont is still 0.
    Variant other = query(c, QStringLiteral("SELECT * FROM Preg WHERE Id=1;"));
    (void)field(other, QStringLiteral("Cont"));  // read now, before the change below
    auto logSize = [&] { return QFileInfo(tm->realPath(log)).size(); };
    auto put = [&](const Variant& set, const QString& name, const Variant& v) {
        set.get(QStringLiteral("Fields"), name).put(QStringLiteral("Value"), v);
    };

    // 0 to 1 is a real change, so the log grows from nothing.
    put(rs, QStringLiteral("Cont"), 1);
    const qint64 written = logSize();
    EXPECT_GT(written, 0);
    // Cont already holds 1 and Categoria already holds "Edición" for Preg 1. Neither put writes,
    // so the log size is unchanged.
    put(rs, QStringLiteral("Cont"), 1);
    put(rs, QStringLiteral("Categoria"), QStringLiteral("Edición"));
    EXPECT_EQ(logSize(), written);

    // A value that differs only in letter case counts as different and is written.
    put(rs, QStringLiteral("Categoria"), QStringLiteral("EDICIÓN"));
    EXPECT_EQ(vb::toText(column(c, QStringLiteral("SELECT * FROM Preg WHERE Id=1;"), QStringLiteral("Categoria"))[0]),
              QStringLiteral("EDICIÓN"));
    // The other set still shows Cont 0, the file holds 1: its 0 is written.
    put(other, QStringLiteral("Cont"), 0);
    EXPECT_EQ(vb::toLong(column(c, QStringLiteral("SELECT * FROM Preg WHERE Id=1;"), QStringLiteral("Cont"))[0]), 0);
    EXPECT_EQ(vb::toLong(field(other, QStringLiteral("Cont"))), 0);
}

TEST_F(AdoTest, AddNewAssignUpdate) {
    Variant c = connect();
    // This set is opened on the still-empty Res table, before the row below is added.
    Variant before = query(c, QStringLiteral("SELECT * FROM Res;"));  // opened before the row exists

    Variant rs = query(c, QStringLiteral("SELECT * FROM Res;"));
    rs.call(QStringLiteral("AddNew"));
    // A row being added starts with Null fields.
    EXPECT_TRUE(field(rs, QStringLiteral("Status")).isNull());
    rs.get(QStringLiteral("Fields"), QStringLiteral("IdExamen")).put(QStringLiteral("Value"), QStringLiteral("A1B2"));
    rs.get(QStringLiteral("Fields"), QStringLiteral("IdPregunta")).put(QStringLiteral("Value"), 7);
    rs.get(QStringLiteral("Fields"), QStringLiteral("Fecha")).put(QStringLiteral("Value"), QStringLiteral("12/12/2026 10:11:12"));
    rs.get(QStringLiteral("Fields"), QStringLiteral("App_Ide")).put(QStringLiteral("Value"), QStringLiteral("002"));
    // An empty QString is assigned to Resultado. The test does not read Resultado back.
    rs.get(QStringLiteral("Fields"), QStringLiteral("Resultado")).put(QStringLiteral("Value"), QString());
    rs.get(QStringLiteral("Fields"), QStringLiteral("Status")).put(QStringLiteral("Value"), QStringLiteral("Correcto"));
    // Assigned values of a row being added stay unwritten until Update, unlike assignments to
    // existing rows.
    EXPECT_TRUE(column(c, QStringLiteral("SELECT * FROM Res;"), QStringLiteral("IdExamen")).empty());
    rs.call(QStringLiteral("Update"));
    // After Update the set stands on the added row rather than at EOF.
    EXPECT_FALSE(eof(rs));
    EXPECT_EQ(vb::toText(field(rs, QStringLiteral("IdExamen"))), QStringLiteral("A1B2"));
    rs.call(QStringLiteral("Close"));

    Variant after = query(c, QStringLiteral("SELECT * FROM Res;"));
    ASSERT_FALSE(eof(after));
    EXPECT_EQ(vb::toLong(field(after, QStringLiteral("IdPregunta"))), 7);
    EXPECT_EQ(vb::toText(field(after, QStringLiteral("App_Ide"))), QStringLiteral("002"));
    const Variant fecha = field(after, QStringLiteral("Fecha"));
    EXPECT_EQ(fecha.type(), vb::VarType::Date);
    EXPECT_EQ(vb::toDate(fecha), QDateTime(QDate(2026, 12, 12), QTime(10, 11, 12)));
    // Categoria was never assigned, so it reads Null.
    EXPECT_TRUE(field(after, QStringLiteral("Categoria")).isNull());
    // The set opened before the row was added does not have it.
    EXPECT_TRUE(eof(before));
}

// A set's rows are those of the moment it was opened, even when it first
// looks at them after other sets (on this connection or another) have
// changed, moved and added rows.
TEST_F(AdoTest, ASetHasTheRowsOfTheMomentItWasOpenedWhateverIsWrittenBeforeItLooks) {
    Variant c = connect();
    // A second connection, so some of the writes below come from outside the connection of the
    // pending set.
    Variant other = connect();
    // Opened before any write. It holds Ids 1 to 4 in No order and has not read them yet.
    Variant pending = query(c, QStringLiteral("SELECT * From preg WHERE Cont=0 ORDER BY preg.No;"));

    Variant w = query(c, QStringLiteral("SELECT * FROM Preg WHERE Id=1;"));
    // Cont becomes 1, so Id 1 no longer matches Cont=0.
    w.call(QStringLiteral("Update"), QStringLiteral("Cont"), 1);  // leaves the selection
    w.call(QStringLiteral("Close"));
    w = query(other, QStringLiteral("SELECT * FROM Preg WHERE Id=4;"));
    // No 0 would put Id 4 first in a fresh query.
    w.call(QStringLiteral("Update"), QStringLiteral("No"), 0);  // would come first now
    w.call(QStringLiteral("Close"));
    w = query(other, QStringLiteral("SELECT * FROM Preg;"));
    // A new Preg row with Id 5 and Cont 0 that matches the pending query.
    w.call(QStringLiteral("AddNew"));
    w.get(QStringLiteral("Fields"), QStringLiteral("Id")).put(QStringLiteral("Value"), 5);
    w.get(QStringLiteral("Fields"), QStringLiteral("No")).put(QStringLiteral("Value"), 3);
    w.get(QStringLiteral("Fields"), QStringLiteral("Cont")).put(QStringLiteral("Value"), 0);
    w.call(QStringLiteral("Update"));
    w.call(QStringLiteral("Close"));

    std::vector<int> ids;
    while (!eof(pending)) {
        ids.push_back(vb::toLong(field(pending, QStringLiteral("ID"))));
        pending.call(QStringLiteral("MoveNext"));
    }
    // The set keeps its first four rows in their first order. It has none of the rows added later.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    // The rows' values are read afresh when the set moves onto them.
    pending.call(QStringLiteral("MoveFirst"));
    // Id 1 reads its current Cont of 1, even though the row no longer matches the WHERE.
    EXPECT_EQ(vb::toLong(field(pending, QStringLiteral("Cont"))), 1);
    EXPECT_EQ(vb::toLong(pending.get(QStringLiteral("RecordCount"))), 4);
}

// Rows a set adds come after the rows it found, in the order added, whether
// or not it had looked at its rows before adding.
TEST_F(AdoTest, RowsASetAddsComeAfterTheRowsItFound) {
    Variant c = connect();
    // Run twice: once without reading a row before AddNew, once with a read first.
    for (bool lookedFirst : {false, true}) {
        // Descending by No gives Ids 4, 3, 2 and 1.
        Variant rs = query(c, QStringLiteral("SELECT * FROM Preg WHERE Id BETWEEN 1 AND 4 ORDER BY Preg.[NO] DESC;"));
        if (lookedFirst) {
            EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("ID"))), 4);
        }
        for (int id : {9, 8}) {
            rs.call(QStringLiteral("AddNew"));
            rs.get(QStringLiteral("Fields"), QStringLiteral("Id")).put(QStringLiteral("Value"), id);
            // No 59 for Id 9 and 58 for Id 8. The added rows stay in the order added, not in their
            // No order.
            rs.get(QStringLiteral("Fields"), QStringLiteral("No")).put(QStringLiteral("Value"), 50 + id);
            rs.call(QStringLiteral("Update"));
        }
        // The current row is the one added last.
        EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("ID"))), 8) << lookedFirst;
        EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("No"))), 58) << lookedFirst;
        rs.call(QStringLiteral("MoveFirst"));
        std::vector<int> ids;
        while (!eof(rs)) {
            ids.push_back(vb::toLong(field(rs, QStringLiteral("ID"))));
            rs.call(QStringLiteral("MoveNext"));
        }
        EXPECT_EQ(ids, (std::vector<int>{4, 3, 2, 1, 9, 8})) << lookedFirst;
        rs.call(QStringLiteral("Close"));
        // They are in the table, once each (and then out of the way).
        EXPECT_EQ(column(c, QStringLiteral("SELECT * FROM Preg WHERE Id BETWEEN 5 AND 99;"), QStringLiteral("ID")).size(), 2u);
        Variant clean = query(c, QStringLiteral("SELECT * FROM Preg WHERE Id BETWEEN 5 AND 99;"));
        while (!eof(clean)) {
            // Rewriting Id to 100 takes the rows out of the 5 to 99 range. The second pass then
            // counts only its own two rows.
            clean.call(QStringLiteral("Update"), QStringLiteral("Id"), 100);
            clean.call(QStringLiteral("MoveNext"));
        }
        clean.call(QStringLiteral("Close"));
    }
}

// Dates are plain dates and times of day: they are stored and read back as
// written, also at an hour that the local clock skips when summer time
// begins.
TEST_F(AdoTest, DatesAreStoredAndReadBackAsWrittenWhateverTheTimeZone) {
    // The earlier TZ value is saved so it can be put back. qgetenv gives a null array when TZ was
    // unset.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Madrid");
    tzset();
    Variant c = connect();
    // A time of day that the Europe/Madrid clock skips. It has to come back unchanged.
    const double skipped = vb::toOleDate(QDate(2026, 3, 29), QTime(2, 30, 15));
    const double plain = vb::toOleDate(QDate(2026, 12, 12), QTime(23, 59, 59));
    // The skipped time is written twice, as a Date and as text, then a plain time is written once.
    for (const Variant& written : {Variant::date(skipped), Variant(QStringLiteral("29/03/2026 02:30:15")), Variant::date(plain)}) {
        Variant rs = query(c, QStringLiteral("SELECT * FROM Res;"));
        rs.call(QStringLiteral("AddNew"));
        rs.get(QStringLiteral("Fields"), QStringLiteral("Fecha")).put(QStringLiteral("Value"), written);
        rs.call(QStringLiteral("Update"));
        rs.call(QStringLiteral("Close"));
    }
    const std::vector<Variant> read = column(c, QStringLiteral("SELECT * FROM Res;"), QStringLiteral("Fecha"));
    // TZ is restored before any ASSERT. A failing ASSERT would return from the test and leave the
    // zone changed for the tests that follow.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].type(), vb::VarType::Date) << i;
    // read[0] and read[1] must equal the same serial number, which shows the text form was parsed
    // to the same time.
    EXPECT_EQ(read[0].number(), skipped);
    EXPECT_EQ(read[1].number(), skipped);
    EXPECT_EQ(read[2].number(), plain);
    EXPECT_EQ(vb::toText(read[0]), QStringLiteral("29/03/2026 02:30:15"));
}

TEST_F(AdoTest, SelectedColumnsAliasesAndOrdinalSortsStayUpdatable) {
    Variant c = connect();
    // ORDER BY 2 sorts on the second selected column, No. Only two fields are exposed, and the
    // first is named by its alias.
    Variant rs = query(c, QStringLiteral("SELECT Categoria AS Cual, [No] FROM Preg WHERE Id > 1 ORDER BY 2 DESC"));
    EXPECT_EQ(vb::toLong(rs.get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 2);
    // Collect reads a field value by name in any letter case. The first row after the descending
    // sort is Id 4, with No 4.
    EXPECT_EQ(vb::toLong(rs.get(QStringLiteral("Collect"), QStringLiteral("no"))), 4);
    // Writing through the alias Cual changes the Categoria of that row, Id 4.
    rs.call(QStringLiteral("Update"), QStringLiteral("Cual"), QStringLiteral("Edición"));
    EXPECT_EQ(vb::toText(column(c, QStringLiteral("SELECT * FROM Preg WHERE Id=4;"), QStringLiteral("Categoria"))[0]),
              QStringLiteral("Edición"));
}

TEST_F(AdoTest, AValueTheColumnCannotHoldIsRefused) {
    Variant c = connect();
    Variant rs = query(c, QStringLiteral("SELECT * FROM Preg;"));
    // Text that is not a number, written to the number column Cont, is refused with kMultipleStep.
    EXPECT_EQ(vb::errorNumberOf([&] { rs.call(QStringLiteral("Update"), QStringLiteral("Cont"), QStringLiteral("dos")); }),
              ado::kMultipleStep);
    // The refused write leaves the field at its old value.
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("Cont"))), 0);
}

TEST_F(AdoTest, AnArrayIsRefusedWhateverTheColumn) {
    Variant c = connect();
    Variant rs = query(c, QStringLiteral("SELECT * FROM Preg;"));
    const Variant array = vb::Array({1, 2});
    // A number column, a text column, and a row being added.
    EXPECT_EQ(vb::errorNumberOf([&] { rs.call(QStringLiteral("Update"), QStringLiteral("Cont"), array); }), ado::kWrongType);
    EXPECT_EQ(vb::errorNumberOf([&] { rs.get(QStringLiteral("Fields"), QStringLiteral("Archivo")).put(QStringLiteral("Value"), array); }),
              ado::kWrongType);
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("Cont"))), 0);
    EXPECT_EQ(vb::toText(field(rs, QStringLiteral("Archivo"))), QStringLiteral("EC07Q01"));
    // A refused array is also refused on a row being added.
    rs.call(QStringLiteral("AddNew"));
    EXPECT_EQ(vb::errorNumberOf([&] { rs.get(QStringLiteral("Fields"), QStringLiteral("QUEST")).put(QStringLiteral("Value"), array); }),
              ado::kWrongType);
}

TEST_F(AdoTest, ReadOnlySetsRefuseWrites) {
    Variant c = connect();
    Variant readOnly = tm->createObject(QStringLiteral("ADODB.Recordset"));
    // Only the text and the connection are passed, and this set refuses Update.
    readOnly.call(QStringLiteral("Open"), QStringLiteral("SELECT * FROM Preg;"), c);  // lock type left out
    EXPECT_EQ(vb::errorNumberOf([&] { readOnly.call(QStringLiteral("Update"), QStringLiteral("No"), 9); }), ado::kNotUpdatable);
    // Sets from an aggregate or a join refuse AddNew even when opened through query with lock type
    // 3.
    Variant counted = query(c, QStringLiteral("SELECT count(*) as Total From Res;"));
    EXPECT_EQ(vb::errorNumberOf([&] { counted.call(QStringLiteral("AddNew")); }), ado::kNotUpdatable);
    Variant joined = query(c, QStringLiteral("SELECT Preg.No, Res.Resultado, Res.Status FROM Preg INNER JOIN Res ON Preg.Id = Res.IdPregunta ORDER BY Preg.No;"));
    EXPECT_EQ(vb::errorNumberOf([&] { joined.call(QStringLiteral("AddNew")); }), ado::kNotUpdatable);
}

TEST_F(AdoTest, TheJet3FileStoresTheProductNumberAsANumber) {
    makeDatabase(DatabaseFormat::Jet3, QStringLiteral("C:\\Datos\\viejo.mdb"));
    Variant c = connect(ado::kProviderJet351, kPassword, QStringLiteral("C:\\Datos\\viejo.mdb"));
    Variant rs = query(c, QStringLiteral("SELECT * FROM Res;"));
    rs.call(QStringLiteral("AddNew"));
    // In the Jet3 file App_Ide is a number column, so the text "002" is stored as 2 and read back
    // as a Long.
    rs.get(QStringLiteral("Fields"), QStringLiteral("App_Ide")).put(QStringLiteral("Value"), QStringLiteral("002"));
    rs.call(QStringLiteral("Update"));
    EXPECT_EQ(field(rs, QStringLiteral("App_Ide")).type(), vb::VarType::Long);
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("App_Ide"))), 2);
    Variant preg = query(c, QStringLiteral("SELECT * FROM Preg;"));
    // Item 1 of Preg in this format is named "NO" in capitals. It is still found as "No", since
    // names match in any letter case.
    EXPECT_EQ(vb::toText(preg.get(QStringLiteral("Fields")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Name"))),
              QStringLiteral("NO"));
    EXPECT_EQ(vb::toLong(field(preg, QStringLiteral("No"))), 1);
}

// ---- The crosstab query Cat ------------------------------------------------

TEST_F(AdoTest, CatWithoutIncorrectRowsHasNoIncorrectColumn) {
    Variant c = connect();
    // Two Correcto rows for X1 in one group. There are no Incorrecto rows.
    addResult(c, QStringLiteral("X1"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    addResult(c, QStringLiteral("X1"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    Variant rs = query(c, QStringLiteral("SELECT * FROM Cat where IdExamen='X1'"));
    Variant fields = rs.get(QStringLiteral("Fields"));
    QStringList names;
    for (int i = 0; i < vb::toLong(fields.get(QStringLiteral("Count"))); ++i)
        names << vb::toText(fields.get(QStringLiteral("Item"), i).get(QStringLiteral("Name")));
    // Cat has one column per Status present in the rows, after the three grouping columns. With
    // only Correcto rows there is no Incorrecto column at all.
    EXPECT_EQ(names.join(','), QStringLiteral("IdExamen,SubCategoria,Categoria,Correcto"));
    // Both rows fall in the one group Edición / Celdas, so the count is 2.
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("Correcto"))), 2);
    EXPECT_EQ(vb::errorNumberOf([&] { field(rs, QStringLiteral("Incorrecto")); }), ado::kItemNotFound);
}

TEST_F(AdoTest, CatCountsPerGroupAndStatusSortedByCategory) {
    Variant c = connect();
    // X1 gets Edición / Celdas twice Incorrecto and once Correcto, and Análisis de contenido /
    // Fórmulas twice Correcto. The OTRO row is left out by the WHERE.
    addResult(c, QStringLiteral("X1"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Incorrecto"));
    addResult(c, QStringLiteral("X1"), QStringLiteral("Análisis de contenido"), QStringLiteral("Fórmulas"), QStringLiteral("Correcto"));
    addResult(c, QStringLiteral("X1"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    addResult(c, QStringLiteral("X1"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Incorrecto"));
    addResult(c, QStringLiteral("X1"), QStringLiteral("Análisis de contenido"), QStringLiteral("Fórmulas"), QStringLiteral("Correcto"));
    addResult(c, QStringLiteral("OTRO"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));

    Variant rs = query(c, QStringLiteral("SELECT * FROM Cat where IdExamen='X1'"));
    // Status columns come after the three fixed ones, Correcto at index 3 and Incorrecto at index
    // 4.
    EXPECT_EQ(vb::toText(rs.get(QStringLiteral("Fields")).get(QStringLiteral("Item"), 3).get(QStringLiteral("Name"))),
              QStringLiteral("Correcto"));
    EXPECT_EQ(vb::toText(rs.get(QStringLiteral("Fields")).get(QStringLiteral("Item"), 4).get(QStringLiteral("Name"))),
              QStringLiteral("Incorrecto"));
    ASSERT_FALSE(eof(rs));
    // Rows are sorted by Categoria, so Análisis de contenido comes before Edición.
    EXPECT_EQ(vb::toText(field(rs, QStringLiteral("Categoria"))), QStringLiteral("Análisis de contenido"));
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("Correcto"))), 2);
    // A status with no rows in the group reads Null rather than 0.
    EXPECT_TRUE(field(rs, QStringLiteral("Incorrecto")).isNull());
    rs.call(QStringLiteral("MoveNext"));
    EXPECT_EQ(vb::toText(field(rs, QStringLiteral("Categoria"))), QStringLiteral("Edición"));
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("Correcto"))), 1);
    EXPECT_EQ(vb::toLong(field(rs, QStringLiteral("Incorrecto"))), 2);
    rs.call(QStringLiteral("MoveNext"));
    EXPECT_TRUE(eof(rs));
}

TEST_F(AdoTest, CatOnAnEmptyResultTableHasNoRows) {
    Variant c = connect();
    Variant rs = query(c, QStringLiteral("SELECT * FROM Cat where IdExamen='X1'"));
    EXPECT_TRUE(eof(rs));
    EXPECT_TRUE(bof(rs));
    // With no rows there is no status column, only the three grouping fields.
    EXPECT_EQ(vb::toLong(rs.get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 3);
}

TEST_F(AdoTest, InjectedFailuresAndTheRecordSetsOpen) {
    // The Faults service injects failures and counts the record sets that are open.
    ado::Faults& faults = tm->service<ado::Faults>();
    const Variant c = connect();
    const int before = faults.openRecordsets();
    // A failure injected for one text, blanks at its ends aside.
    faults.failOpen(QStringLiteral(" SELECT * FROM TDF; "), 3709);
    Variant rs = tm->createObject(QStringLiteral("ADODB.Recordset"));
    EXPECT_EQ(vb::errorNumberOf([&] { rs.call(QStringLiteral("Open"), QStringLiteral("SELECT * FROM TDF;"), c, 2, 3); }),
              3709);
    // A failed Open does not count as open.
    EXPECT_EQ(faults.openRecordsets(), before);
    // Other texts open; closed or released, a record set no longer counts.
    Variant preg = query(c, QStringLiteral("SELECT * FROM Preg;"));
    {
        Variant det = query(c, QStringLiteral("SELECT * FROM DET;"));
        // Both sets are open here, so the count is two above the start.
        EXPECT_EQ(faults.openRecordsets(), before + 2);
    }
    // det left its scope and was released, which removes it from the count without Close.
    EXPECT_EQ(faults.openRecordsets(), before + 1);
    preg.call(QStringLiteral("Close"));
    EXPECT_EQ(faults.openRecordsets(), before);
    faults.clear();
    // After clear() the same text opens normally and counts.
    rs.call(QStringLiteral("Open"), QStringLiteral("SELECT * FROM TDF;"), c, 2, 3);
    EXPECT_EQ(faults.openRecordsets(), before + 1);
}

// ---- Transactions ----------------------------------------------------------

// Rows written inside a transaction reach the file together at the outermost
// commit: another connection sees none of them before it and all of them
// after. An inner level can be undone alone; undoing the outermost level
// leaves nothing of it.
TEST_F(AdoTest, ATransactionCommitsItsChangesTogetherAndRollbackUndoesThem) {
    const Variant c = connect();
    const Variant other = connect();
    // Ordered by IdExamen so the lists compare in a fixed order whatever order the rows were
    // inserted in.
    const QString ids = QStringLiteral("SELECT * FROM Res ORDER BY IdExamen;");
    // Reads through the other connection, so the result holds only what has reached the file.
    auto committed = [&] {
        QStringList out;
        for (const Variant& v : column(other, ids, QStringLiteral("IdExamen"))) out << vb::toText(v);
        return out;
    };
    // BeginTrans returns the new nesting level: 1, then 2 inside it.
    EXPECT_EQ(vb::toLong(c.call(QStringLiteral("BeginTrans"))), 1);
    addResult(c, QStringLiteral("a"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    EXPECT_EQ(vb::toLong(c.call(QStringLiteral("BeginTrans"))), 2);
    addResult(c, QStringLiteral("b"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    // This undoes only level 2, so row b goes and row a stays.
    c.call(QStringLiteral("RollbackTrans"));  // b only
    addResult(c, QStringLiteral("c"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    Variant preg = query(c, QStringLiteral("SELECT * FROM Preg WHERE ID=1;"));
    // The Cont write happens inside level 1 too, so it waits for the commit like the added rows.
    preg.get(QStringLiteral("Fields"), QStringLiteral("Cont")).put(QStringLiteral("Value"), 1);
    preg.call(QStringLiteral("Close"));
    // The connection itself sees its own changes at once.
    EXPECT_EQ(column(c, ids, QStringLiteral("IdExamen")).size(), 2u);
    // Nothing reaches the other connection before the outermost commit.
    EXPECT_TRUE(committed().isEmpty());
    EXPECT_EQ(vb::toLong(column(other, QStringLiteral("SELECT * FROM Preg WHERE ID=1;"), QStringLiteral("Cont"))[0]), 0);
    c.call(QStringLiteral("CommitTrans"));
    EXPECT_EQ(committed(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(vb::toLong(column(other, QStringLiteral("SELECT * FROM Preg WHERE ID=1;"), QStringLiteral("Cont"))[0]), 1);

    // Undone whole; after it, changes commit one by one again.
    EXPECT_EQ(vb::toLong(c.call(QStringLiteral("BeginTrans"))), 1);
    addResult(c, QStringLiteral("d"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    // A rollback at level 1 discards d entirely. e is then written outside any transaction and
    // shows at once.
    c.call(QStringLiteral("RollbackTrans"));
    addResult(c, QStringLiteral("e"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    EXPECT_EQ(committed(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e")}));

    // Closing the connection with a transaction open keeps nothing of it.
    c.call(QStringLiteral("BeginTrans"));
    addResult(c, QStringLiteral("f"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    // Close with a transaction still open rolls it back, so f never appears.
    c.call(QStringLiteral("Close"));
    EXPECT_EQ(committed(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e")}));
}

TEST_F(AdoTest, CommitOrRollbackWithoutATransactionFails) {
    Variant c = connect();
    // Without a transaction, both commit and rollback raise kNoTransaction, as does a commit after
    // the only level has been committed.
    EXPECT_EQ(vb::errorNumberOf([&] { c.call(QStringLiteral("CommitTrans")); }), ado::kNoTransaction);
    EXPECT_EQ(vb::errorNumberOf([&] { c.call(QStringLiteral("RollbackTrans")); }), ado::kNoTransaction);
    c.call(QStringLiteral("BeginTrans"));
    c.call(QStringLiteral("CommitTrans"));
    EXPECT_EQ(vb::errorNumberOf([&] { c.call(QStringLiteral("CommitTrans")); }), ado::kNoTransaction);
    c.call(QStringLiteral("Close"));
    // A closed connection refuses BeginTrans with kObjectClosed, not kNoTransaction.
    EXPECT_EQ(vb::errorNumberOf([&] { c.call(QStringLiteral("BeginTrans")); }), ado::kObjectClosed);
}

// A commit the disk refuses raises its error and leaves nothing of the
// transaction, inner levels included, and no transaction open; what was
// committed before stays, and the connection goes on working.
TEST_F(AdoTest, AFailedCommitLeavesNothingOfItsTransaction) {
    Variant c = connect();
    // Committed outside any transaction, so it must survive the failed commit below.
    addResult(c, QStringLiteral("antes"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    c.call(QStringLiteral("BeginTrans"));
    addResult(c, QStringLiteral("x"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    c.call(QStringLiteral("BeginTrans"));
    addResult(c, QStringLiteral("y"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    // This commit closes level 2 and leaves level 1 open.
    c.call(QStringLiteral("CommitTrans"));  // the inner level: nothing reaches the file yet
    // Only the next commit fails, with the given error.
    tm->service<ado::Faults>().failNextCommit(ado::kUnspecified);
    EXPECT_EQ(vb::errorNumberOf([&] { c.call(QStringLiteral("CommitTrans")); }), ado::kUnspecified);
    // The failed commit also ended the transaction, so a retry finds none open.
    EXPECT_EQ(vb::errorNumberOf([&] { c.call(QStringLiteral("CommitTrans")); }), ado::kNoTransaction);
    const Variant other = connect();
    auto ids = [&](const Variant& conn) {
        QStringList out;
        for (const Variant& v : column(conn, QStringLiteral("SELECT * FROM Res ORDER BY IdExamen;"), QStringLiteral("IdExamen")))
            out << vb::toText(v);
        return out;
    };
    EXPECT_EQ(ids(other), QStringList{QStringLiteral("antes")});
    // Rows x and y are gone on the connection that wrote them too, not only on the other one.
    EXPECT_EQ(ids(c), QStringList{QStringLiteral("antes")});
    c.call(QStringLiteral("BeginTrans"));
    addResult(c, QStringLiteral("z"), QStringLiteral("Edición"), QStringLiteral("Celdas"), QStringLiteral("Correcto"));
    // A new transaction on the same connection commits normally after the failure.
    c.call(QStringLiteral("CommitTrans"));
    EXPECT_EQ(ids(other), (QStringList{QStringLiteral("antes"), QStringLiteral("z")}));
}

}  // namespace
