#include "ShellFixture.h"

#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "shell/Backup.h"
#include "platform/machine/Disk.h"

#include <QDir>
#include <QFile>
#include <cerrno>

using testing_support::ResultRow;
using vb::Variant;

namespace {

struct BackupTest : ShellFixture {
    void SetUp() override {
        ShellFixture::SetUp();
        m->createFolder(m->programFolder() + QStringLiteral("\\Resultados"));
        m->createFolder(m->programFolder() + QStringLiteral("\\Historial"));
    }
    // A row of item 47, sub-item 2, with no subcategory, in table Res.
    void row(const QString& resultado, const QString& status, const Variant& app = "002") {
        ResultRow r;
        r.fecha = QDateTime(QDate(2026, 12, 12), QTime(10, 5, 7));
        r.idPregunta = 47;
        r.inciso = 2;
        r.appIde = app;
        r.resultado = resultado;
        r.categoria = QStringLiteral("Fórmulas");
        r.subCategoria = Variant::null();
        r.status = status;
        testing_support::addResult(s, r);
    }
    QStringList backupLines() {
        const QByteArray bytes = m.readFile(shell::backupPath(s));
        QStringList lines = vb::fromAnsi(bytes).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }
    // Undoes the scrambling and the reversal, to read a line back.
    static QString unscramble(const QString& line) {
        QString out;
        for (QChar c : line) out += vb::chr(vb::ansiCode(c) - 1);
        return vb::strReverse(out);
    }
};

TEST_F(BackupTest, ScramblingShiftsEachAnsiCodeByOne) {
    struct Case { QString in, out; };
    for (const Case& c : {Case{QStringLiteral("abc"), QStringLiteral("bcd")}, Case{QStringLiteral("é;Z"), QStringLiteral("ê<[")},
                          Case{QStringLiteral(""), QStringLiteral("")}, Case{QStringLiteral("€"), vb::chr(0x81)},
                          Case{QStringLiteral("\u4E2D"), QStringLiteral("@")}})  // not in the code page: "?" + 1
        EXPECT_EQ(shell::sEncriptador(s, c.in), c.out) << c.in.toStdString();
    EXPECT_TRUE(m.boxes().empty());
}

TEST_F(BackupTest, Code255ReportsError5AndCutsTheText) {
    EXPECT_EQ(shell::sEncriptador(s, QStringLiteral("abÿcd")), QStringLiteral("bc"));
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 64);
    const QStringList entries = log();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("5; ")));
    EXPECT_TRUE(entries[0].endsWith(QStringLiteral("; frmresultados; sEncriptador; 64; 0")));
}

TEST_F(BackupTest, WritesOneScrambledReversedLinePerRow) {
    row(QStringLiteral(""), QStringLiteral("Correcto"));
    row(QStringLiteral("Falta ; la suma"), QStringLiteral("Incorrecto"), Variant::lng(2));
    m.writeFile(shell::backupPath(s), "old content that must go");
    QFile(m->realPath(shell::backupPath(s))).setPermissions(QFileDevice::ReadOwner);
    shell::GeneraRespaldo(s);
    const QStringList lines = backupLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(unscramble(lines[0]),
              QStringLiteral("B3K7-Q1Z9-0042-M5A2;12/12/2026 10:05:07;47;2;002;;Fórmulas;;Correcto"));
    // A ";" in a feedback text is not escaped; a numeric App_Ide reads 2.
    EXPECT_EQ(unscramble(lines[1]),
              QStringLiteral("B3K7-Q1Z9-0042-M5A2;12/12/2026 10:05:07;47;2;2;Falta ; la suma;Fórmulas;;Incorrecto"));
    EXPECT_EQ(lines[1].count(QLatin1Char('<')), 9);  // ";" scrambled
    EXPECT_EQ(m->sleptMs(), 500);
    EXPECT_TRUE(m.boxes().empty());
    EXPECT_EQ(databaseFaults().openRecordsets(), 0);
}

TEST_F(BackupTest, NoRowsLeaveAnEmptyFile) {
    shell::GeneraRespaldo(s);
    EXPECT_TRUE(m->fileExists(shell::backupPath(s)));
    EXPECT_TRUE(m.readFile(shell::backupPath(s)).isEmpty());
}

TEST_F(BackupTest, ACode255RowIsShortenedAndTheOthersAreWhole) {
    row(QStringLiteral("uno"), QStringLiteral("Incorrecto"));
    row(QStringLiteral("dosÿfin"), QStringLiteral("Incorrecto"));
    row(QStringLiteral("tres"), QStringLiteral("Correcto"));
    shell::GeneraRespaldo(s);
    const QStringList lines = backupLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(unscramble(lines[0]).endsWith(QStringLiteral(";uno;Fórmulas;;Incorrecto")));
    // Reversed, the line reaches "ÿ" after the fields that follow it.
    EXPECT_EQ(unscramble(lines[1]), QStringLiteral("fin;Fórmulas;;Incorrecto"));
    EXPECT_TRUE(unscramble(lines[2]).endsWith(QStringLiteral(";tres;Fórmulas;;Correcto")));
    EXPECT_EQ(m.boxes().size(), 1u);
}

TEST_F(BackupTest, MissingResultsFolderIsReportedWithABox) {
    m.writeFile(m->programFolder() + QStringLiteral("\\x"), "");
    QDir(m->realPath(m->programFolder() + QStringLiteral("\\Resultados"))).removeRecursively();
    row(QStringLiteral("uno"), QStringLiteral("Correcto"));
    shell::GeneraRespaldo(s);
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 64);
    const QStringList entries = log();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("76; ")));
    EXPECT_TRUE(entries[0].endsWith(QStringLiteral("; mFuncionesGlobales; GeneraRespaldo; 64; 0")));
    EXPECT_EQ(databaseFaults().openRecordsets(), 0);
}

TEST_F(BackupTest, AFailureAfterAScrambledLineIsReportedUnderTheBackup) {
    row(QStringLiteral("unoÿ"), QStringLiteral("Incorrecto"));
    row(QStringLiteral("dos"), QStringLiteral("Correcto"));
    // While the box of the scrambling is up, the connection goes: the backup
    // then fails on its way to the next row.
    int boxes = 0;
    m->setMsgBox([&](const QString&, int, const QString&) {
        if (++boxes == 1) s.Conexion.call(QStringLiteral("Close"));
        return 1;
    });
    shell::GeneraRespaldo(s);
    EXPECT_EQ(boxes, 2);
    const QStringList entries = log();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0].endsWith(QStringLiteral("; frmresultados; sEncriptador; 64; 0")));
    EXPECT_TRUE(entries[1].endsWith(QStringLiteral("; mFuncionesGlobales; GeneraRespaldo; 64; 0")))
        << entries[1].toStdString();
    EXPECT_EQ(backupLines().size(), 1);
}

TEST_F(BackupTest, HistoryLineHasSixFields) {
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(shell::historyLine("ID-1", "", 2, 850, "5:3", when), QStringLiteral("ID-1; ; 2; 850; 5:3; 2026-03-04 05:06:07"));
    vb::rt().setClock([when] { return when; });
    shell::RegistraHistorial(s, "ID-1", "", 2, 850, "12:5");
    shell::RegistraHistorial(s, "ID-2", "", 5, 0, "-1:59");
    vb::rt().setClock({});
    EXPECT_EQ(m.readFile(shell::historyPath(s)),
              QByteArray("ID-1; ; 2; 850; 12:5; 2026-03-04 05:06:07\r\nID-2; ; 5; 0; -1:59; 2026-03-04 05:06:07\r\n"));
}

TEST_F(BackupTest, MissingHistoryFolderLosesTheLineSilently) {
    QDir(m->realPath(m->programFolder() + QStringLiteral("\\Historial"))).removeRecursively();
    shell::RegistraHistorial(s, "ID-1", "", 2, 850, "1:2");
    EXPECT_FALSE(m->folderExists(m->programFolder() + QStringLiteral("\\Historial")));
    EXPECT_TRUE(m.boxes().empty());
    EXPECT_TRUE(log().isEmpty());
}

// The backup is written in one piece and forced to the disk; on a full disk
// one box says what was not saved, where and why, and no part of a backup is
// left behind (a write cut short included).
TEST_F(BackupTest, AFullDiskIsToldAndLeavesNoPartOfTheBackup) {
    row(QStringLiteral("uno"), QStringLiteral("Incorrecto"));
    row(QStringLiteral("dos"), QStringLiteral("Correcto"));
    machine::Disk& disk = m->service<machine::Disk>();
    shell::GeneraRespaldo(s);
    EXPECT_EQ(backupLines().size(), 2);
    EXPECT_GE(disk.syncs(), 1) << "the backup is forced to the disk";
    ASSERT_TRUE(m.boxes().empty());

    disk.injectFault({.pathEnd = "B3K7-Q1Z9-0042-M5A2.TXT", .error = ENOSPC, .bytesBeforeFailure = 20});
    shell::GeneraRespaldo(s);
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 64);
    EXPECT_EQ(m.boxes()[0].prompt,
              QStringLiteral("61 No se guardó el respaldo de los resultados de la prueba (") + shell::backupPath(s) +
                  QStringLiteral("): el disco está lleno.\r\n\r\nmFuncionesGlobales: GeneraRespaldo"));
    EXPECT_FALSE(m->fileExists(shell::backupPath(s)));
    EXPECT_EQ(m->listFiles(m->programFolder() + QStringLiteral("\\Resultados")), QStringList());
    const QStringList entries = log();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("61; No se guardó el respaldo"))) << entries[0].toStdString();
    EXPECT_EQ(databaseFaults().openRecordsets(), 0);
}

// The history is written anew with its old lines and the new one, forced to
// the disk; on a full disk one box says so and the old lines stay whole.
TEST_F(BackupTest, AFullDiskIsToldAndLeavesTheHistoryAsItWas) {
    machine::Disk& disk = m->service<machine::Disk>();
    shell::RegistraHistorial(s, "ID-1", "", 2, 850, "12:5");
    const QByteArray before = m.readFile(shell::historyPath(s));
    ASSERT_TRUE(before.startsWith("ID-1; ; 2; 850; 12:5; "));
    EXPECT_GE(disk.syncs(), 1) << "the history is forced to the disk";

    disk.injectFault({.pathEnd = "Historial.txt", .error = ENOSPC, .bytesBeforeFailure = 5});
    shell::RegistraHistorial(s, "ID-2", "", 2, 700, "1:2");
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 64);
    EXPECT_EQ(m.boxes()[0].prompt,
              QStringLiteral("61 No se guardó la línea de esta prueba en el historial (") + shell::historyPath(s) +
                  QStringLiteral("): el disco está lleno.\r\n\r\nmFuncionesGlobales: RegistraHistorial"));
    EXPECT_EQ(m.readFile(shell::historyPath(s)), before);
    EXPECT_EQ(m->listFiles(m->programFolder() + QStringLiteral("\\Historial")), QStringList{"Historial.txt"});

    disk.clearFaults();
    shell::RegistraHistorial(s, "ID-3", "", 2, 0, "0:0");
    const QByteArray after = m.readFile(shell::historyPath(s));
    EXPECT_TRUE(after.startsWith(before));
    EXPECT_EQ(after.count('\n'), 2);
}

}  // namespace
