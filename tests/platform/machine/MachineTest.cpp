#include "BoxAnswerer.h"
#include "TestMachine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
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

// A component found in another letter case is looked for afresh once the
// entry it named is gone, whoever removed it; an entry named exactly as
// written is taken first.
TEST(Machine, PathsFollowFoldersAsTheyAreNow) {
    TestMachine m;
    const QString root = m->root();
    m->createFolder("C:\\Datos\\Sub");
    EXPECT_EQ(m->realPath("C:\\DATOS\\SUB\\a.txt"), root + "/C/Datos/Sub/a.txt");
    EXPECT_EQ(m->realPath("c:\\datos\\sub\\a.txt"), root + "/C/Datos/Sub/a.txt");
    // Replaced behind the machine's back by folders in another case.
    ASSERT_TRUE(QDir(root + "/C/Datos").removeRecursively());
    ASSERT_TRUE(QDir().mkpath(root + "/C/datos/sub"));
    EXPECT_EQ(m->realPath("C:\\DATOS\\SUB\\a.txt"), root + "/C/datos/sub/a.txt");
    // Gone altogether: the path is kept as written.
    ASSERT_TRUE(QDir(root + "/C/datos").removeRecursively());
    EXPECT_EQ(m->realPath("C:\\DATOS\\SUB\\a.txt"), root + "/C/DATOS/SUB/a.txt");
    // Made after a look-up that missed it.
    ASSERT_TRUE(QDir().mkpath(root + "/C/Nueva"));
    EXPECT_EQ(m->realPath("C:\\NUEVA\\x"), root + "/C/Nueva/x");
    // Two entries that differ only in case: the one written exactly.
    ASSERT_TRUE(QDir().mkpath(root + "/C/nueva"));
    EXPECT_EQ(m->realPath("C:\\nueva\\x"), root + "/C/nueva/x");
    EXPECT_EQ(m->realPath("C:\\Nueva\\x"), root + "/C/Nueva/x");
    // Files count as much as folders.
    m.writeFile("C:\\Nueva\\Libro.XLSX", "x");
    EXPECT_EQ(m->realPath("C:\\Nueva\\libro.xlsx"), root + "/C/Nueva/Libro.XLSX");
    ASSERT_TRUE(QFile::remove(root + "/C/Nueva/Libro.XLSX"));
    EXPECT_EQ(m->realPath("C:\\Nueva\\libro.xlsx"), root + "/C/Nueva/libro.xlsx");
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

// The boxes the programs show speak Spanish whatever translations the system
// has: every style's buttons, and the answer is the button clicked.
TEST(Machine, MessageBoxButtonsReadInSpanish) {
    TestMachine m;
    m->setMsgBox({});  // the real boxes
    testing_support::BoxAnswerer boxes({"Sí", "Aceptar", "No", "Cancelar", "Cancelar"});
    EXPECT_EQ(m->msgBox("¿Desea continuar?", 68, "Verandel Doverazor"), machine::kYes);
    EXPECT_EQ(m->msgBox("Aviso", 64, "Verandel Doverazor"), machine::kOk);
    EXPECT_EQ(m->msgBox("¿Seguro?", 52, ""), machine::kNo);
    EXPECT_EQ(m->msgBox("¿Seguro?", 1, "t"), machine::kCancel);
    EXPECT_EQ(m->msgBox("¿Seguro?", 3, "t"), machine::kCancel);
    const std::vector<QStringList> expected = {{"No", "Sí"}, {"Aceptar"}, {"No", "Sí"}, {"Aceptar", "Cancelar"},
                                               {"Cancelar", "No", "Sí"}};
    ASSERT_EQ(boxes.seen().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QStringList captions = boxes.seen()[i].buttons;
        captions.sort();
        EXPECT_EQ(captions, expected[i]) << i;
    }
    EXPECT_EQ(boxes.seen()[0].title, "Verandel Doverazor");
    EXPECT_EQ(boxes.seen()[0].text, "¿Desea continuar?");
}

// A long message (a file's path, a long sentence) is wrapped so that its
// box fits a screen 800 pixels wide; a CR LF gives one line break.
TEST(Machine, LongMessagesFitASmallScreen) {
    const QString path = "C:\\Verandel\\Hojalba\\Constancias\\Constancia Excel Maria de los Angeles Fernandez "
                         "Gutierrez de la Concepcion Sanchez.pdf";
    const QString prompt = "Se generó el archivo " + path + "\r\n" +
                           "En caso de no poder visualizarlo, verifique que la aplicación para leer archivos PDF este "
                           "instalada de forma adecuada\r\nSolicite la ayuda del Administrador. " +
                           "C:\\UnaCarpetaConUnNombreMuyLargoSinEspaciosNiSeparadoresQueNoCabeEnUnaLineaDeLaCaja.pdf";
    auto box = machine::makeMessageBox(prompt, 64, "Verandel Doverazor");
    box->show();
    QCoreApplication::processEvents();
    EXPECT_LE(box->width(), 800);
    const QFontMetrics fm(box->font());
    const QStringList lines = box->text().split('\n');
    EXPECT_GE(lines.size(), 6);
    for (const QString& line : lines) {
        EXPECT_LE(fm.horizontalAdvance(line), machine::kMessageWidth) << line.toStdString();
    }
    // Nothing is lost: the lines joined again give the prompt's text.
    QString joined = box->text();
    joined.remove('\n');
    QString flat = prompt;
    flat.remove("\r\n");
    flat.remove(' ');
    joined.remove(' ');
    EXPECT_EQ(joined, flat);
    box->hide();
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
