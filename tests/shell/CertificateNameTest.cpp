// Every name the candidate screen takes prints on the certificate exactly as
// it was typed, and a name with characters the certificate cannot print is
// refused there, with the characters named. Names are typed into the real
// screen a key at a time; the certificate is read back with poppler's
// pdftotext and pdffonts.
#include "CandidateFixture.h"
#include "TestImages.h"

#include "platform/pdf/PdfWriter.h"
#include "shell/Certificate.h"
#include "shell/WizardForms.h"
#include "support/PdfText.h"


using namespace shell;

namespace {

const QString kAdvice =
    QStringLiteral("\r\n\r\nEscribe tu nombre y tus apellidos sin ellos; si se escriben en otro alfabeto, usa su forma "
                   "en letras latinas.");
const QString kLead =
    QStringLiteral("La constancia no puede imprimir estos caracteres de tu nombre o de tus apellidos: ");

QString utf16(const char32_t* text) { return QString::fromUcs4(text); }

struct CertificateNameTest : CandidateFixture {
    void SetUp() override {
        CandidateFixture::SetUp();
        s.TotalResultados = 1;
        testing_support::ResultRow row;
        row.idExamen = s.IdExamen;
        row.idPregunta = 1;
        row.categoria = QStringLiteral("Formatos");
        row.subCategoria = QStringLiteral("Formatos básicos");
        row.status = QStringLiteral("Correcto");
        testing_support::addResult(s, row);
    }

    // The candidate screen, filled in as a candidate fills it, and Start.
    FrmUsuario& start(const QString& name, const QString& surname) {
        auto& f = screens.show<FrmUsuario>();
        f.TxtNombre->clear();
        f.TxtApellido->clear();
        type(f.TxtNombre, name);
        type(f.TxtApellido, surname);
        f.CmbTipo->setCurrentIndex(1);
        EXPECT_EQ(f.TxtNombre->text(), name);
        EXPECT_EQ(f.TxtApellido->text(), surname);
        EXPECT_TRUE(f.CmdIniciar->isVisible());
        click(f.CmdIniciar);
        return f;
    }
};

// A name with characters the font of the certificate has no glyph for (CJK
// ideographs, an emoji DejaVu Sans lacks), with right-to-left letters (which
// a line set left to right would print in reverse) or with a mark that turns
// the direction of text is refused: the message names each character once,
// with its code, and nothing of the name is taken.
TEST_F(CertificateNameTest, ANameTheCertificateCannotPrintIsRefusedWithItsCharacters) {
    struct Case {
        QString name, surname, message;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("漢字"), QStringLiteral("López"), QStringLiteral("«漢» (U+6F22), «字» (U+5B57).")},
        {QStringLiteral("José"), QStringLiteral("Wang 王 王"), QStringLiteral("«王» (U+738B).")},
        {utf16(U"Ana 🙂"), QStringLiteral("Ruiz"), utf16(U"«🙂» (U+1F642).")},
        {QStringLiteral("Sara"), QStringLiteral("כהן"),
         QStringLiteral("«כ» (U+05DB), «ה» (U+05D4), «ן» (U+05DF).")},
        {QStringLiteral("Ali"), QStringLiteral("علي"), QStringLiteral("«ع» (U+0639), «ل» (U+0644), «ي» (U+064A).")},
        {QStringLiteral("Ana") + QChar(0x202E), QStringLiteral("Ruiz"), QStringLiteral("U+202E.")},
        {QStringLiteral("一二三四五六七八九十百"), QStringLiteral("千"),
         QStringLiteral("«一» (U+4E00), «二» (U+4E8C), «三» (U+4E09), «四» (U+56DB), «五» (U+4E94), «六» (U+516D), "
                        "«七» (U+4E03), «八» (U+516B), «九» (U+4E5D), «十» (U+5341) y 2 más.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + QLatin1Char('|') + c.surname).toStdString());
        const std::size_t before = m.boxes().size();
        FrmUsuario& f = start(c.name, c.surname);
        ASSERT_EQ(m.boxes().size(), before + 1);
        EXPECT_EQ(m.boxes().back().prompt, kLead + c.message + kAdvice);
        EXPECT_EQ(m.boxes().back().style, 64);
        EXPECT_EQ(m.boxes().back().title, QStringLiteral("Verandel Doverazor"));
        // The screen stays, with what was typed, and nothing was taken.
        EXPECT_EQ(screens.find<FrmUsuario>(), &f);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.TxtNombre->text(), c.name);
        EXPECT_FALSE(screens.exists<FrmBienvenida>());
        EXPECT_TRUE(s.NombreUsuario.isEmpty());
        EXPECT_TRUE(s.ApellidoUsuario.isEmpty());
        EXPECT_TRUE(s.NombreCompleto.isEmpty());
    }
}

// A lone surrogate (half of a character, pasted in from a broken text) is
// no character: it is refused, told by its code.
TEST_F(CertificateNameTest, ALoneSurrogateIsRefused) {
    auto& f = screens.show<FrmUsuario>();
    f.TxtNombre->setText(QStringLiteral("Ana") + QChar(0xD83D));
    f.TxtApellido->setText(QStringLiteral("Ruiz"));
    f.CmbTipo->setCurrentIndex(0);
    f.CmdIniciar_Click();
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes().back().prompt, kLead + QStringLiteral("U+D83D.") + kAdvice);
    EXPECT_FALSE(screens.exists<FrmBienvenidaST>());
    EXPECT_TRUE(s.NombreCompleto.isEmpty());
}

// Every name the screen takes prints whole and exactly: accents and ñ (in
// the standard font), the letters of other alphabets, letters built of a
// letter and a mark, and characters outside the Basic Multilingual Plane
// that the font draws; pdftotext reads the name back as it was typed, and
// pdffonts finds every font whole, with a valid map back to the text.
TEST_F(CertificateNameTest, EveryNameTheScreenTakesPrintsExactly) {
    struct Case {
        QString name, surname;
        bool unicodeFont;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("María José"), QStringLiteral("Núñez Güemes"), false},
        {QStringLiteral("Łukasz"), QStringLiteral("Żółć Dvořák"), true},
        {QStringLiteral("Ωμέγα"), QStringLiteral("Παπαδόπουλος"), true},
        {QStringLiteral("Кирилл"), QStringLiteral("Иванов-Щукин"), true},
        {QStringLiteral("Nguyễn"), QStringLiteral("Thị Minh Khai"), true},
        {QStringLiteral("Ĳsbrand Œdipe"), QStringLiteral("Großmann ẞ"), true},
        {QStringLiteral("Rene") + QChar(0x301), QStringLiteral("Åström"), true},
        {utf16(U"Ana 😀"), QStringLiteral("Ruiz"), true},
        {utf16(U"𝖠𝗇𝖺"), utf16(U"𝔹𝕖𝕝𝕝𝕠 Ŀl"), true},
    };
    for (const Case& c : cases) {
        const QString full = c.name + QLatin1Char(' ') + c.surname;
        SCOPED_TRACE(full.toStdString());
        start(c.name, c.surname);
        ASSERT_TRUE(screens.exists<FrmBienvenida>());
        EXPECT_EQ(s.NombreCompleto, full);
        EXPECT_TRUE(unprintableNameCharacters(full).isEmpty());

        pdf::registerPdfWriter(*m);
        const CertificateRun run = GeneraConstancia(s, testing_support::jpegLogo());
        ASSERT_TRUE(run.written);
        const QString path = m->realPath(run.RutaConstancia);
        // The name's line, read back: the name as typed, then the date.
        const QString text = testing_support::pdfText(path).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Nombre: ") + full + QStringLiteral(" Fecha: 12/12/2026")))
            << text.toStdString();
        const testing_support::PdfFontsReport fonts = testing_support::pdfFonts(path);
        EXPECT_EQ(fonts.exitCode, 0);
        EXPECT_TRUE(fonts.errors.isEmpty()) << fonts.errors.toStdString();
        const QStringList rows = fonts.table.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        int embedded = 0;
        for (const QString& row : rows) {
            if (!row.contains(QStringLiteral("CID TrueType"))) continue;
            ++embedded;
            // Embedded, as a subset, with its map back to the text.
            EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s+yes\\s+yes"))))
                << row.toStdString();
        }
        EXPECT_EQ(embedded, c.unicodeFont ? 1 : 0) << fonts.table.toStdString();

        screens.unloadForm(screens.find<FrmBienvenida>(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The certificate's own check: the standard font takes a name Windows-1252
// carries whole; any other name goes to the embedded font, which is asked
// for each character, once each, in the order met.
TEST(UnprintableNameCharacters, AreThoseTheNamesFontCannotPrint) {
    struct Case {
        QString name;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Ana Pérez ñ € “Ü”"), {}},
        {QStringLiteral("Łukasz Ωμέγα Жук Nguyễn"), {}},
        {utf16(U"Ana 😀 𝖠𝗇𝖺 𝔹𝕖𝕝𝕝𝕠"), {}},
        {utf16(U"𝐀na"), {utf16(U"𝐀")}},
        {QStringLiteral("王 Ana 王 Pérez 李"), {QStringLiteral("王"), QStringLiteral("李")}},
        {utf16(U"🙂 José 🙂"), {utf16(U"🙂")}},
        {QStringLiteral("Ana") + QChar(0xDE00), {QString(QChar(0xDE00))}},
        {QStringLiteral("Dana דנה"), {QStringLiteral("ד"), QStringLiteral("נ"), QStringLiteral("ה")}},
        {QStringLiteral("Ana") + QChar(0x2067) + QStringLiteral("x"), {QString(QChar(0x2067))}},
    };
    for (const Case& c : cases) EXPECT_EQ(unprintableNameCharacters(c.name), c.expected) << c.name.toStdString();
}

}  // namespace
