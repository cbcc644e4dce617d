#include "TestImages.h"
#include "runtime/Error.h"
#include "platform/pdf/PdfWriter.h"
#include "platform/machine/Disk.h"
#include "runtime/Convert.h"
#include "support/FileSystemFaults.h"
#include "support/PdfText.h"
#include "support/TestMachine.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <cerrno>
#include <gtest/gtest.h>
#include <iostream>

using testing_support::TestMachine;
using vb::Variant;

namespace {


struct PdfWriterTest : ::testing::Test {
    TestMachine m;
    QStringList opened;
    void SetUp() override {
        m->createFolder(QStringLiteral("C:\\Docs"));
        m->service<pdf::Viewer>().open = [this](const QString& p) { opened << p; };
    }
    Variant writer() {
        pdf::registerPdfWriter(*m);
        return m->createObject(QStringLiteral("oPDF.cPDF"));
    }
};

TEST_F(PdfWriterTest, CreatableOnlyOnceTheLibraryFileIsRegistered) {
    EXPECT_EQ(vb::errorNumberOf([&] { m->createObject(QStringLiteral("oPDF.cPDF")); }), 429);
    EXPECT_FALSE(pdf::registerLibraryFile(*m, QStringLiteral("C:\\Windows\\Opdf.dll")));
    EXPECT_EQ(vb::errorNumberOf([&] { m->createObject(QStringLiteral("oPDF.cPDF")); }), 429);
    m.writeFile(QStringLiteral("C:\\Windows\\Opdf.dll"), "library");
    EXPECT_TRUE(pdf::registerLibraryFile(*m, QStringLiteral("c:\\windows\\OPDF.DLL")));
    Variant w = m->createObject(QStringLiteral("oPDF.cPDF"));
    EXPECT_EQ(w.typeName(), QStringLiteral("cPDF"));
}

TEST_F(PdfWriterTest, WritesPagesTextAndPictureThatAnIndependentReaderReads) {
    Variant w = writer();
    w.call("PDFCreate", QStringLiteral("C:\\Docs\\Prueba.pdf"));
    w.get("Fonts").call("Add", "F1", 8, 2);
    w.get("Fonts").call("Add", "F2", 1, 2);
    const Variant logo(testing_support::jpegLogo());
    w.call("LoadImage", logo, logo, false, false);
    w.call("NewPage", 0);
    const double width = vb::toDouble(w.get("PageWidth"));
    EXPECT_NEAR(width, 595.0, 1.0);
    EXPECT_EQ(vb::toInteger(w.get("PageCount")), 1);
    w.call("WImage", 130, width / 2 - 128, 98.5, 256.0, logo, 0);
    w.call("WTextBox", 140, 0, 10, width, QStringLiteral("Título de la página"), "F2", 24, 2, 2, 0, 0, 0xFFFFFF, false);
    w.call("WTextBox", 334, 120, 10, 400, QStringLiteral("Año, señal y acción"), "F2", 10, 0);
    w.call("NewPage", 0);
    EXPECT_EQ(vb::toInteger(w.get("PageCount")), 2);
    w.call("WTextBox", 780, 80, 10, width - 160, QStringLiteral("Página 2"), "f2", 10, 2, 2, 0, 0, 0xFFFFFF, false);
    w.call("PDFClose");

    const QString real = m->realPath(QStringLiteral("C:\\Docs\\Prueba.pdf"));
    ASSERT_TRUE(QFileInfo::exists(real));
    EXPECT_EQ(testing_support::pdfPageCount(real), 2);
    const QString page1 = testing_support::pdfPageText(real, 1);
    EXPECT_TRUE(page1.contains(QStringLiteral("Título de la página"))) << page1.toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("Año, señal y acción"))) << page1.toStdString();
    EXPECT_TRUE(testing_support::pdfPageText(real, 2).contains(QStringLiteral("Página 2")));

    EXPECT_TRUE(vb::toBool(w.call("Show")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), real);
}

TEST_F(PdfWriterTest, AlignsTextInItsBox) {
    Variant w = writer();
    w.call("PDFCreate", QStringLiteral("C:\\Docs\\Align.pdf"));
    w.get("Fonts").call("Add", "F2", 1, 2);
    w.call("NewPage", 0);
    w.call("WTextBox", 100, 40, 10, 200, "IZQ", "F2", 12, 0);
    w.call("WTextBox", 200, 40, 10, 200, "DER", "F2", 12, 1);
    w.call("WTextBox", 300, 40, 10, 200, "CEN", "F2", 12, 2, 2);
    w.call("PDFClose");
    const auto words = testing_support::pdfWords(m->realPath(QStringLiteral("C:\\Docs\\Align.pdf")), 1);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_NEAR(words[0].xMin, 40, 1);
    EXPECT_NEAR(words[1].xMax, 240, 1);
    EXPECT_NEAR((words[2].xMin + words[2].xMax) / 2, 140, 1);
    // Capitals hang from the top of the box; centred ones straddle its middle.
    EXPECT_GT(words[0].yMax, 100);
    EXPECT_LT(words[0].yMin, 112);
    EXPECT_LT(words[2].yMin, 305);
    EXPECT_GT(words[2].yMax, 305);
}

// A line wider than its box takes a smaller size, and below the smallest
// size loses its end to "..."; a box reaching past the page is cut at its
// edge. TextWidth measures a line as it is set.
TEST_F(PdfWriterTest, TextStaysInsideItsBoxAndThePage) {
    Variant w = writer();
    w.call("PDFCreate", QStringLiteral("C:\\Docs\\Fit.pdf"));
    w.get("Fonts").call("Add", "F2", 1, 2);
    w.call("NewPage", 0);
    const double pageWidth = vb::toDouble(w.get("PageWidth"));
    const QString name = QStringLiteral("Nombre: María José de la Concepción Fernández Gutiérrez");
    const double wide = vb::toDouble(w.call("TextWidth", name, "F2", 14));
    EXPECT_GT(wide, 300);
    EXPECT_NEAR(vb::toDouble(w.call("TextWidth", name, "F2", 7)), wide / 2, 0.01);
    w.call("WTextBox", 100, 40, 10, 300, name, "F2", 14, 0);                         // smaller
    w.call("WTextBox", 200, 40, 10, pageWidth, QString(200, QLatin1Char('W')), "F2", 14, 0);  // cut short
    w.call("WTextBox", 300, 0, 10, pageWidth - 40, QStringLiteral("Fecha: 12/12/2026"), "F2", 14, 1);
    w.call("PDFClose");
    const auto words = testing_support::pdfWords(m->realPath(QStringLiteral("C:\\Docs\\Fit.pdf")), 1);
    double nameRight = 0;
    double dateRight = 0;
    bool cut = false;
    for (const auto& word : words) {
        EXPECT_GE(word.xMin, 0) << word.text.toStdString();
        EXPECT_LE(word.xMax, pageWidth + 0.5) << word.text.toStdString();
        if (word.yMin < 150) nameRight = std::max(nameRight, word.xMax);
        if (word.yMin > 150 && word.yMin < 250) {
            cut = word.text.endsWith(QStringLiteral("..."));
            EXPECT_LE(word.xMax, pageWidth + 0.5);
        }
        if (word.yMin > 250) dateRight = std::max(dateRight, word.xMax);
    }
    EXPECT_NEAR(dateRight, pageWidth - 40, 1);
    EXPECT_GT(nameRight, 300);  // the whole name, ...
    EXPECT_LE(nameRight, 341);  // ... inside its box
    EXPECT_TRUE(cut);
    EXPECT_TRUE(testing_support::pdfText(m->realPath(QStringLiteral("C:\\Docs\\Fit.pdf")))
                    .contains(QStringLiteral("María José de la Concepción Fernández Gutiérrez")));
}

TEST_F(PdfWriterTest, ReportsMisuseWithErrorNumbers) {
    Variant w = writer();
    EXPECT_EQ(vb::errorNumberOf([&] { w.call("NewPage", 0); }), 5);
    EXPECT_EQ(vb::errorNumberOf([&] { w.call("PDFCreate", QStringLiteral("C:\\NoHay\\x.pdf")); }), 76);
    w.call("PDFCreate", QStringLiteral("C:\\Docs\\x.pdf"));
    EXPECT_EQ(vb::errorNumberOf([&] { w.get("PageWidth"); }), 5);
    EXPECT_EQ(vb::errorNumberOf([&] { w.get("Fonts").call("Add", "F9", 99, 2); }), 5);
    w.call("NewPage", 0);
    EXPECT_EQ(vb::errorNumberOf([&] { w.call("WTextBox", 10, 10, 10, 100, "x", "F2", 10, 0); }), 5);
    EXPECT_EQ(vb::errorNumberOf([&] { w.call("WImage", 10, 10, 10, 10, "nada", 0); }), 5);
    EXPECT_EQ(vb::errorNumberOf([&] { w.call("LoadImage", QByteArray("not a picture"), "p", false, false); }), 5);
    EXPECT_EQ(vb::errorNumberOf([&] { w.call("Show"); }), 53);  // not written yet
    EXPECT_EQ(vb::errorNumberOf([&] { w.call("Nada"); }), 438);
    // Nothing is left on disk before the document is closed.
    EXPECT_FALSE(m->fileExists(QStringLiteral("C:\\Docs\\x.pdf")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PdfWriterTest, ShowDoesNothingWithoutADesktop) {
    m->service<pdf::Viewer>().open = nullptr;
    EXPECT_FALSE(pdf::Viewer::desktopAvailable());  // tests run offscreen
    Variant w = writer();
    w.call("PDFCreate", QStringLiteral("C:\\Docs\\y.pdf"));
    w.call("PDFClose");
    // Nothing opened it, and the caller is told so.
    EXPECT_FALSE(vb::toBool(w.call("Show")));
    EXPECT_EQ(testing_support::pdfPageCount(m->realPath(QStringLiteral("C:\\Docs\\y.pdf"))), 1);
}

// The embedded Unicode font prints letters outside Windows-1252, which the
// standard fonts print as "?"; a control character prints as a blank and
// does not end the text.
TEST_F(PdfWriterTest, TheEmbeddedUnicodeFontPrintsEveryLetter) {
    Variant w = writer();
    w.call("PDFCreate", QStringLiteral("C:\\Docs\\Nombres.pdf"));
    w.get("Fonts").call("Add", "F2", 1, 2);
    w.get("Fonts").call("Add", "F3", int(pdf::kUnicodeSans), int(pdf::kUnicodeEncoding));
    w.call("NewPage", 0);
    const QString polish = QStringLiteral("Łukasz Żółć");
    w.call("WTextBox", 100, 40, 10, 500, QStringLiteral("Unicode: ") + polish, "F3", 14, 0);
    w.call("WTextBox", 200, 40, 10, 500, QStringLiteral("Estándar: ") + polish, "F2", 14, 0);
    w.call("WTextBox", 300, 40, 10, 500, QStringLiteral("Ana") + QChar(0) + QStringLiteral("María\tSol"), "F3", 14, 0);
    EXPECT_GT(vb::toDouble(w.call("TextWidth", polish, "F3", 14.0)), 50.0);
    w.call("PDFClose");
    const QString text = testing_support::pdfText(m->realPath(QStringLiteral("C:\\Docs\\Nombres.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Unicode: Łukasz Żółć"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Estándar: ?ukasz ?ó??"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ana María Sol"))) << text.toStdString();
    // The font goes with its encoding only.
    Variant other = writer();
    other.call("PDFCreate", QStringLiteral("C:\\Docs\\Otro.pdf"));
    EXPECT_EQ(vb::errorNumberOf([&] { other.get("Fonts").call("Add", "F3", int(pdf::kUnicodeSans), 2); }), 5);
    EXPECT_EQ(vb::errorNumberOf([&] { other.get("Fonts").call("Add", "F3", 1, int(pdf::kUnicodeEncoding)); }), 5);
}

// Text in the embedded font reads back exactly as it was given (letters of
// other alphabets, letters built of a letter and a mark, characters outside
// the Basic Multilingual Plane), the font is embedded as a subset with a map
// back to the text that poppler finds valid, and each character is drawn
// with its own glyph, not the font's mark of a missing one.
TEST_F(PdfWriterTest, TheEmbeddedFontReadsBackExactlyAndDrawsEveryGlyph) {
    const QStringList lines = {
        QStringLiteral("Nguyễn Thị Minh Khai"),
        QStringLiteral("Ωμέγα Παπαδόπουλος – Кирилл Иванов"),
        QStringLiteral("Ĳsbrand Œdipe Großmann ẞ Dvořák"),
        QStringLiteral("Rene") + QChar(0x301) + QStringLiteral(" Åström"),
        QString::fromUcs4(U"Ana 😀 𝖠𝗇𝖺 𝔹𝕖𝕝𝕝𝕠"),
        QStringLiteral("Ñandú Peña € “Güemes”"),
    };
    Variant w = writer();
    w.call("PDFCreate", QStringLiteral("C:\\Docs\\Unicode.pdf"));
    w.get("Fonts").call("Add", "F3", int(pdf::kUnicodeSans), int(pdf::kUnicodeEncoding));
    w.call("NewPage", 0);
    for (int i = 0; i < lines.size(); ++i) w.call("WTextBox", 100 + 40 * i, 40, 10, 500, lines.at(i), "F3", 14, 0);
    // One character a box, on a row of its own: the ones the font has, and
    // one it lacks (drawn as its missing glyph).
    const QStringList single = {QString::fromUcs4(U"😀"), QStringLiteral("ễ"), QStringLiteral("Ж"),
                                QStringLiteral("漢")};
    for (int i = 0; i < single.size(); ++i) w.call("WTextBox", 500, 40 + 60 * i, 10, 50, single.at(i), "F3", 24, 0);
    w.call("PDFClose");
    const QString real = m->realPath(QStringLiteral("C:\\Docs\\Unicode.pdf"));

    QStringList read;
    for (const QString& line : testing_support::pdfPageText(real, 1).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) read << line.trimmed();
    }
    ASSERT_GE(read.size(), lines.size());
    EXPECT_EQ(read.mid(0, lines.size()).join(QLatin1Char('\n')).toStdString(),
              lines.join(QLatin1Char('\n')).toStdString());

    const testing_support::PdfFontsReport fonts = testing_support::pdfFonts(real);
    EXPECT_EQ(fonts.exitCode, 0);
    EXPECT_TRUE(fonts.errors.isEmpty()) << fonts.errors.toStdString();
    EXPECT_TRUE(fonts.table.contains(QRegularExpression(
        QStringLiteral("[A-Z]{6}\\+DejaVuSans\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"))))
        << fonts.table.toStdString();
    // Far smaller than the whole font.
    EXPECT_LT(QFileInfo(real).size(), 120000);

    std::vector<QImage> pictures;
    for (int i = 0; i < single.size(); ++i) {
        const QImage picture = testing_support::pdfPicture(real, 1, QRect(38 + 60 * i, 495, 40, 40));
        ASSERT_FALSE(picture.isNull());
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) ink += qGray(picture.pixel(x, y)) < 128;
        EXPECT_GT(ink, 20) << i;
        pictures.push_back(picture);
    }
    for (std::size_t i = 0; i + 1 < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures.back()) << i;
}

// Which characters print as themselves: Windows-1252 in a standard font;
// in the embedded font what it has a glyph for (DejaVu Sans has no CJK
// ideographs and only some emoji), but not right-to-left letters or the
// marks that set the direction of text; never a control character or half
// of a surrogate pair.
TEST(PrintsCharacterTest, FollowsTheFontAndTheDirectionOfText) {
    struct Case {
        char32_t c;
        bool standard, unicode;
    };
    const std::vector<Case> cases = {
        {U'A', true, true},           {U'ñ', true, true},           {U'€', true, true},
        {U'“', true, true},           {U'Ł', false, true},          {U'Ж', false, true},
        {U'ễ', false, true},          {char32_t(0x301), false, true}, {U'😀', false, true},
        {U'𝖠', false, true},          {U'🙂', false, false},         {U'漢', false, false},
        {U'𝐀', false, false},         {U'ש', false, false},          {U'ع', false, false},
        {char32_t(0x200F), false, false}, {char32_t(0x202E), false, false}, {char32_t(0x2066), false, false},
        {U'\t', false, false},        {char32_t(0x85), false, false}, {char32_t(0x2028), false, false},
        {char32_t(0xD800), false, false}, {char32_t(0xDFFF), false, false}, {char32_t(0x110000), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pdf::printsCharacter(pdf::kHelvetica, c.c), c.standard) << std::hex << quint32(c.c);
        EXPECT_EQ(pdf::printsCharacter(pdf::kTimesItalic, c.c), c.standard) << std::hex << quint32(c.c);
        EXPECT_EQ(pdf::printsCharacter(pdf::kUnicodeSans, c.c), c.unicode) << std::hex << quint32(c.c);
    }
}

// The document is written whole or not at all, and read back before PDFClose
// returns: a full disk, or a file that does not read back as the PDF made
// (a write the disk cut short without a word), raises a SaveError that says
// why, and no file is left.
TEST_F(PdfWriterTest, ADocumentThatCannotBeWrittenWholeRaisesAndLeavesNoFile) {
    struct Case {
        machine::DiskFault fault;
        int number;
        QString cause;
    };
    const std::vector<Case> cases = {
        {{.pathEnd = "Roto.pdf", .error = ENOSPC, .bytesBeforeFailure = 500, .times = 1}, 61,
         QStringLiteral("el disco está lleno")},
        {{.pathEnd = "Roto.pdf", .error = 0, .bytesBeforeFailure = 500, .times = 1}, 75,
         QStringLiteral("el archivo guardado no se puede abrir como PDF")},
    };
    for (const Case& c : cases) {
        m->service<machine::Disk>().injectFault(c.fault);
        Variant w = writer();
        w.call("PDFCreate", QStringLiteral("C:\\Docs\\Roto.pdf"));
        w.get("Fonts").call("Add", "F2", 1, 2);
        w.call("NewPage", 0);
        w.call("WTextBox", 100, 40, 10, 500, QStringLiteral("Texto"), "F2", 14, 0);
        try {
            w.call("PDFClose");
            ADD_FAILURE() << c.cause.toStdString() << ": no error";
        } catch (const pdf::SaveError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.cause(), c.cause);
            EXPECT_EQ(e.description(), QStringLiteral("No se pudo guardar el documento PDF: ") + c.cause);
        }
        EXPECT_FALSE(m->fileExists(QStringLiteral("C:\\Docs\\Roto.pdf"))) << c.cause.toStdString();
        EXPECT_EQ(m->listFiles(QStringLiteral("C:\\Docs")), QStringList()) << c.cause.toStdString();
        EXPECT_EQ(vb::errorNumberOf([&] { w.call("Show"); }), 53);
    }
    // With room, the same document is written and forced to the disk.
    const int syncs = m->service<machine::Disk>().syncs();
    Variant w = writer();
    w.call("PDFCreate", QStringLiteral("C:\\Docs\\Roto.pdf"));
    w.call("PDFClose");
    EXPECT_EQ(testing_support::pdfPageCount(m->realPath(QStringLiteral("C:\\Docs\\Roto.pdf"))), 1);
    EXPECT_GT(m->service<machine::Disk>().syncs(), syncs);
}

// A folder where the document cannot be written is told at PDFCreate, with
// its reason, as PDFClose tells a document it could not write.
TEST_F(PdfWriterTest, AFolderThatCannotBeWrittenRaisesASaveErrorAtCreate) {
    m->createFolder(QStringLiteral("C:\\Bloqueada"));
    testing_support::Unwritable locked(m->realPath(QStringLiteral("C:\\Bloqueada")));
    m.writeFile(QStringLiteral("C:\\Archivo"), "no es carpeta");
    struct Case {
        QString path;
        int number;
        QString cause;
    };
    std::vector<Case> cases = {
        {QStringLiteral("C:\\NoHay\\x.pdf"), 76, QStringLiteral("no existe la carpeta donde se guarda")},
        {QStringLiteral("C:\\Archivo\\x.pdf"), 76, QStringLiteral("no existe la carpeta donde se guarda")},
    };
    if (locked.ok())
        cases.push_back({QStringLiteral("C:\\Bloqueada\\x.pdf"), 70,
                         QStringLiteral("no hay permiso para escribir en la carpeta o el archivo")});
    else
        testing_support::skipCase(QStringLiteral("a folder that cannot be written"), locked.skipReason());
    // The same refusals made by the disk layer's fault injection, which runs
    // everywhere: no permission, a read-only disk.
    m->createFolder(QStringLiteral("C:\\Negada"));
    m->createFolder(QStringLiteral("C:\\SoloLectura"));
    m->service<machine::Disk>().injectFault({.pathEnd = QStringLiteral("/Negada/x.pdf"), .error = EACCES});
    m->service<machine::Disk>().injectFault({.pathEnd = QStringLiteral("/SoloLectura/x.pdf"), .error = EROFS});
    cases.push_back({QStringLiteral("C:\\Negada\\x.pdf"), 70, QStringLiteral("no hay permiso para escribir en la carpeta o el archivo")});
    cases.push_back({QStringLiteral("C:\\SoloLectura\\x.pdf"), 70, QStringLiteral("el disco es de solo lectura")});
    for (const Case& c : cases) {
        Variant w = writer();
        try {
            w.call("PDFCreate", c.path);
            ADD_FAILURE() << c.path.toStdString() << ": no error";
        } catch (const pdf::SaveError& e) {
            EXPECT_EQ(e.number(), c.number) << c.path.toStdString();
            EXPECT_EQ(e.cause(), c.cause) << c.path.toStdString();
        }
        EXPECT_EQ(vb::errorNumberOf([&] { w.call("NewPage", 0); }), 5) << "no document was begun";
    }
}

TEST(PdfWholeFileTest, OnlyAWholeFileCounts) {
    TestMachine m;
    m->createFolder(QStringLiteral("C:\\Docs"));
    pdf::registerPdfWriter(*m);
    Variant w = m->createObject(QStringLiteral("oPDF.cPDF"));
    w.call("PDFCreate", QStringLiteral("C:\\Docs\\Entero.pdf"));
    w.call("PDFClose");
    const QByteArray whole = m.readFile(QStringLiteral("C:\\Docs\\Entero.pdf"));
    ASSERT_TRUE(pdf::isWholePdf(whole));
    for (qsizetype cut = 0; cut < whole.size() - 1; cut += 7)
        EXPECT_FALSE(pdf::isWholePdf(whole.left(cut))) << "cut at " << cut;
    EXPECT_FALSE(pdf::isWholePdf(QByteArray("%PDF-1.3\nstartxref\n9\n%%EOF\n")));
}

}  // namespace
