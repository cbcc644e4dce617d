#include "TestMachine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testing_support::TestMachine;

TEST(Machine, PathsResolveWithoutRegardToCase) {
    TestMachine m;
    const QString docs = m->programFolder() + "\\Personales\\Mis Documentos";
    ASSERT_TRUE(m->createFolder(docs));
    // Saved through the upper-case spelling ...
    m.writeFile(m->programFolder() + "\\PERSONALES\\MIS DOCUMENTOS\\VERANDEL.XLSX", "libro");
    // ... it lands in the folder created as "Personales\Mis Documentos".
    const QString real = m->realPath(docs + "\\Verandel.xlsx");
    EXPECT_TRUE(real.endsWith("/Personales/Mis Documentos/VERANDEL.XLSX")) << real.toStdString();
    EXPECT_TRUE(QFileInfo::exists(real));
    EXPECT_TRUE(m->fileExists(docs + "\\verandel.xlsx"));
    EXPECT_EQ(m.readFile(docs + "\\VERANDEL.xlsx"), QByteArray("libro"));
    EXPECT_EQ(QDir(m->realPath(m->programFolder() + "\\Personales")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"Mis Documentos"});
}

TEST(Machine, PathForms) {
    TestMachine m;
    const QString root = m->root();
    EXPECT_EQ(m->realPath("C:\\RespaldosVRN"), root + "/C/RespaldosVRN");
    EXPECT_EQ(m->realPath("c:/RespaldosVRN/"), root + "/C/RespaldosVRN");
    EXPECT_EQ(m->realPath("D:\\x"), root + "/D/x");
    EXPECT_EQ(m->realPath("\\Windows"), root + "/C/Windows");
    // A relative path starts at the program folder.
    EXPECT_EQ(m->realPath("Resultados\\a.txt"), m->realPath(m->programFolder()) + "/Resultados/a.txt");
    // ".." never climbs out of the machine.
    EXPECT_EQ(m->realPath("C:\\..\\..\\etc\\passwd"), root + "/C/etc/passwd");
    EXPECT_EQ(m->windowsPath(root + "/C/Windows/system32"), QStringLiteral("C:\\Windows\\system32"));
    EXPECT_EQ(m->windowsPath("/tmp/elsewhere"), QString());
}

TEST(Machine, FilePatternsIgnoreCase) {
    TestMachine m;
    m.writeFile("C:\\w\\Carta.RTF", "x");
    m.writeFile("C:\\w\\nota.rtf", "x");
    m.writeFile("C:\\w\\libro.xlsx", "x");
    EXPECT_EQ(m->listFiles("C:\\w", "*.rtf"), (QStringList{"Carta.RTF", "nota.rtf"}));
    EXPECT_EQ(m->listFiles("c:\\W", "?ibro.*"), QStringList{"libro.xlsx"});
    EXPECT_TRUE(machine::Machine::matchesPattern("MSODBExcel.mdb", "*.MDB"));
    EXPECT_FALSE(machine::Machine::matchesPattern("a.mdbx", "*.mdb"));
    EXPECT_TRUE(m->listFiles("C:\\missing", "*").isEmpty());
}

TEST(Machine, ServicesAreReplacedInTests) {
    TestMachine m;
    m->sleep(500);
    m->sleep(1000);
    EXPECT_EQ(m->sleptMs(), 1500);
    m.answerBoxes({machine::kNo});
    EXPECT_EQ(m->msgBox("¿Continuar?", 68, "Verandel Doverazor"), machine::kNo);
    EXPECT_EQ(m->msgBox("Aviso", 64, "t"), machine::kOk);
    ASSERT_EQ(m.boxes().size(), 2u);
    EXPECT_EQ(m.boxes()[0].style, 68);
    EXPECT_EQ(m->screenSize().width, 1366);
}

namespace {
struct Counter {
    explicit Counter(machine::Machine&) { ++made; }
    static inline int made = 0;
    int value = 0;
};
}  // namespace

TEST(Machine, OneServiceInstancePerMachine) {
    TestMachine a, b;
    Counter::made = 0;
    a->service<Counter>().value = 5;
    EXPECT_EQ(a->service<Counter>().value, 5);
    EXPECT_EQ(b->service<Counter>().value, 0);
    EXPECT_EQ(Counter::made, 2);
}
