// The inspection methods of a paragraph's font, of the stored heading and of
// the instances of a text, each over documents made for its cases: the
// answer and the reason they leave in MensajeCalificacion.
#include "WordItemFixture.h"

#include "platform/word/DocumentText.h"
#include "platform/word/Document.h"
#include "wordprocessor/inspection/TextInspection.h"

namespace word_items_test {
namespace {

using wordprocessor::TextoEncabezado;

// Runs the inspection functions on documents written from a text description, not on an item's
// starting document: openText reads no catalogue row and never calls AbreEscenario.
class TextInspection : public WordItemTest {
protected:
    // A fresh word processor with a document of this text open.
    void openText(const QString& text) {
        // Starts a new instance on every call; the heading test quits it between its cases before
        // the next text is opened.
        items->AbreWord();
        const QString path = documents() + QStringLiteral("\\Caso.docx");
        // As the cases write the description, each line is one paragraph: "p", the paragraph's
        // options, a bar and its words. A {options|words} span gives those words run options of
        // their own.
        machine.writeFile(path, word::buildDocumentFromText(text, 12));
        // Opened with Documents.Open on the running instance, as a candidate would open it, not
        // prepared by AbreEscenario.
        app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), path);
    }
    // Returns a reference, so a test can preset the reason to "de antes" and then tell whether the
    // inspection overwrote it, cleared it to empty or left it alone.
    QString& message() { return word().MensajeCalificacion; }
};

// ---- EsFormatoOriginal and EsFormatoTitulo -------------------------------------------

struct FontCase {
    // Also names the test instance, through operator<< and the suite's name generator, so it must
    // be unique and a valid test name.
    const char* name;
    const char* paragraph;  // the options and text of paragraph 1
    bool original;          // EsFormatoOriginal's answer
    const char* message;    // the reason it leaves
    bool heading;           // EsFormatoTitulo's answer (its message is always empty)
};

// Lets failure output print the case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& os, const FontCase& c) { return os << c.name; }

class ParagraphFonts : public TextInspection, public ::testing::WithParamInterface<FontCase> {};

TEST_P(ParagraphFonts, AgainstTheDefaultAndTheHeadingFormat) {
    const FontCase& c = GetParam();
    // Paragraph 1 is the case's own, and a plain second paragraph follows it, so the inspected
    // paragraph is never the document's only one.
    openText(QStringLiteral("p %1\np | Otro párrafo\n").arg(QString::fromUtf8(c.paragraph)));
    // Preset so that an expected empty reason proves the inspection cleared it rather than leaving
    // it.
    message() = QStringLiteral("de antes");
    EXPECT_EQ(wordprocessor::EsFormatoOriginal(*items, Variant(1)), c.original);
    EXPECT_EQ(message(), QString::fromUtf8(c.message));
    // Set again because EsFormatoOriginal may have written its own reason, which would hide
    // whether EsFormatoTitulo clears it.
    message() = QStringLiteral("de antes");
    EXPECT_EQ(wordprocessor::EsFormatoTitulo(*items, Variant(1)), c.heading);
    EXPECT_EQ(message(), QString()) << "the heading check never gives a reason";
}

// Only the first difference found is reported. Bold with italic gives bold's reason. In
// HeadingFormat both the name and bold differ from the default, yet the reason is the name's, so
// the name is checked first. HalfPoints quotes 10.5 as written. TwoFonts ends its reason at "La
// fuente es " with no name after it. HeadingUnderlined shows that an underline alone turns
// EsFormatoTitulo false.
const FontCase kFontCases[] = {
    {"DefaultFormat", "| Texto", true, "", false},
    {"Bold", "font.bold=true | Texto", false, "Aplicó un formato Negrita al párrafo", false},
    {"BoldAndItalicSaysTheFirstOnly", "font.bold=true font.italic=true | Texto", false, "Aplicó un formato Negrita al párrafo", false},
    {"Size", "font.size=12 | Texto", false, "El tamaño de la fuente es de12pts.", false},
    {"HalfPoints", "font.size=10.5 | Texto", false, "El tamaño de la fuente es de10.5pts.", false},
    {"TwoFonts", "| Texto {font.name=Arial|mixto}", false, "La fuente es ", false},
    {"NameCase", "font.name=calibri | Texto", false, "La fuente es calibri", false},
    {"Superscript", "font.superscript=true | Texto", false, "Aplicó formato superíndice al párrafo ", false},
    {"Colour", "font.color=255 | Texto", false, "El color de la fuente no es Automatico", false},
    {"Kerning", "font.kerning=12 | Texto", false,
     "El tamaño de fuente mínimo para el que Word ajustará el espacio de texto no es de 12 pts.", false},
    {"Hidden", "font.hidden=true | Texto", false, "El texto se encuentra oculto", false},
    {"HeadingFormat", "font.name=Arial font.size=15 font.bold=true font.allCaps=true font.color=10771740 | TEXTO", false, "La fuente es Arial",
     true},
    {"HeadingUnderlined", "font.name=Arial font.size=15 font.bold=true font.allCaps=true font.color=10771740 font.underline=1 | TEXTO", false,
     "La fuente es Arial", false},
};

// Names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, ParagraphFonts, ::testing::ValuesIn(kFontCases), [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextInspection, AParagraphThatIsNotThereAnswersFalseWithAnEmptyReason) {
    // The document has only paragraph 1, so paragraph 5 asked for below is out of range.
    openText(QStringLiteral("p | Uno\n"));
    message() = QStringLiteral("de antes");
    EXPECT_FALSE(wordprocessor::EsFormatoOriginal(*items, Variant(5)));
    // Even with no paragraph to inspect, EsFormatoOriginal clears the preset reason instead of
    // leaving it.
    EXPECT_EQ(message(), QString());
    EXPECT_FALSE(wordprocessor::EsFormatoTitulo(*items, Variant(5)));
}

// ---- CuentaParrafoEncabezado ---------------------------------------------------------

TEST_F(TextInspection, TheHeadingParagraphMustStandTwiceWhole) {
    // The stored heading as a whole paragraph of its own.
    const QString heading = QStringLiteral("p | ") + TextoEncabezado + QChar(u'\n');
    // A lower-case copy. The first case shows it counts as a second occurrence, so the match
    // ignores case.
    const QString lower = QStringLiteral("p | ") + TextoEncabezado.toLower() + QChar(u'\n');
    // The heading with more words after it. The fourth and fifth cases show that such a paragraph
    // is not counted as the heading.
    const QString longer = QStringLiteral("p | ") + TextoEncabezado + QStringLiteral(" Y MÁS\n");
    // The answer is true only for exactly two whole occurrences. One or three put the count in the
    // reason, and none gives the deleted-or-modified reason.
    const std::pair<QString, const char*> cases[] = {
        {heading + QStringLiteral("p | Texto\n") + lower, ""},
        {heading + QStringLiteral("p | Texto\n"), "Se encontro 1 veces el párrafo a evaluar"},
        {heading + heading + heading, "Se encontro 3 veces el párrafo a evaluar"},
        {heading + longer, "Se encontro 1 veces el párrafo a evaluar"},
        {QStringLiteral("p | Texto\n") + longer, "El párrafo a evaluar fue eliminado o modificado"},
    };
    for (const auto& [text, reason] : cases) {
        openText(text);
        message() = QStringLiteral("de antes");
        // *reason == 0 holds for an empty reason, so the expected answer is true exactly when no
        // reason is expected.
        EXPECT_EQ(wordprocessor::CuentaParrafoEncabezado(*items), *reason == 0) << text.toStdString();
        EXPECT_EQ(message(), QString::fromUtf8(reason));
        // Leaves no instance running between cases, so each openText starts a new one.
        app().call(QStringLiteral("Quit"));
    }
    // Pins the stored heading at 35 characters, so a change to it fails here even if the cases
    // above still pass.
    EXPECT_EQ(TextoEncabezado.size(), 35);
}

// ---- BuscaTexto ------------------------------------------------------------------------

// Paragraphs in plain Arial 11, each holding the words given.
QString plainParagraphs(const QStringList& texts) {
    QString out;
    // Every paragraph gets the same explicit Arial 11, so only a span's own options differ from
    // the text around it.
    for (const QString& t : texts) out += QStringLiteral("p font.name=Arial font.size=11 | %1\n").arg(t);
    return out;
}

// `n` paragraphs with one "duendecillo" each; the `twice`-th (1-based, 0
// none) holds a second one further on; `format` gives the `formatted`-th
// instance a run format.
QString tale(int n, int twice = 0, int formatted = 0, const QString& format = {}) {
    QStringList texts;
    int instance = 0;
    // Numbers instances in the order they are written across the whole document, so `formatted`
    // counts past paragraph ends. In tale(14, 11), paragraphs 1 to 10 hold instances 1 to 10,
    // paragraph 11 holds 11 and 12, and paragraph 14 holds 15.
    auto word = [&] {
        ++instance;
        return instance == formatted ? QStringLiteral("{%1|duendecillo}").arg(format) : QStringLiteral("duendecillo");
    };
    for (int i = 1; i <= n; ++i) {
        // The paragraph's first instance is numbered here, before any second one appended to it.
        QString t = QStringLiteral("Párrafo %1: el %2 bailaba").arg(i).arg(word());
        if (i == twice) t += QStringLiteral(" y otro %1 cantaba").arg(word());
        texts << t + QStringLiteral(".");
    }
    return plainParagraphs(texts);
}

struct SearchCase {
    const char* name;
    // Built by tale or plainParagraphs and passed to openText as its description.
    QString document;
    int count;
    const char* message;  // "{before}" when the earlier text is left
};

std::ostream& operator<<(std::ostream& os, const SearchCase& c) { return os << c.name; }

class BuscaTextoCases : public TextInspection, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(BuscaTextoCases, CountsAndChecksEachInstance) {
    const SearchCase& c = GetParam();
    openText(c.document);
    message() = QStringLiteral("de antes");
    EXPECT_EQ(wordprocessor::BuscaTexto(*items, QStringLiteral("duendecillo")), c.count);
    // Swaps the marker for the preset text, so those cases check that the reason was left
    // untouched.
    EXPECT_EQ(message(), QString::fromUtf8(c.message).replace(QStringLiteral("{before}"), QStringLiteral("de antes")));
}

// Exactly 15 laid out as tale(14, 11) leave no reason, 16 give the too-many reason and 14 the
// not-all reason. Outside paragraph 11 only a paragraph's first instance counts: tale(5, 3) holds
// six instances but counts five, and its fourth, paragraph 3's second, may be bold unreported. A
// format stops the count at the offending instance, which is itself counted, as TheFourthInBold's
// 4 shows. Capitals match.
const SearchCase kSearchCases[] = {
    {"FifteenAsLaidOut", tale(14, 11), 15, ""},
    {"SixteenOnePerParagraph", tale(16), 16, "Se encontraron más de 15 instancias del texto 'DUENDECILLO'."},
    {"FourteenLeaveTheLastReason", tale(13, 11), 14, "No cambió todas las palabras del texto solicitado. "},
    {"TheFourthInBold", tale(14, 11, 4, QStringLiteral("bold=true")), 4,
     "Aplicó un formato de negrita a una de las instancias del texto 'DUENDECILLO'."},
    {"TheFifteenthInBoldStillCounts", tale(14, 11, 15, QStringLiteral("bold=true")), 15,
     "Aplicó un formato de negrita a una de las instancias del texto 'DUENDECILLO'."},
    {"ASize", tale(3, 0, 2, QStringLiteral("size=12")), 2,
     "Cambió el tamaño de fuente '12 puntos' de una instancia del texto 'DUENDECILLO'."},
    {"Italic", tale(3, 0, 1, QStringLiteral("italic=true")), 1, "Aplicó formato de fuente cursiva a una de las instancias del texto 'DUENDECILLO'."},
    {"AFont", tale(3, 0, 3, QStringLiteral("font.name=Verdana")), 3,
     "Cambió la fuente 'Arial' por 'Verdana' a una de las instancias del texto 'DUENDECILLO'."},
    {"Underline", tale(3, 0, 2, QStringLiteral("underline=1")), 2,
     "Aplicó un formato de subrayado a una de las instancias del texto 'DUENDECILLO'."},
    {"OnlyTheFirstOfAParagraphOtherThanTheEleventh", tale(5, 3), 5, "No cambió todas las palabras del texto solicitado. "},
    {"TheSecondOfAParagraphIsNotCheckedOutsideTheEleventh", tale(5, 3, 4, QStringLiteral("bold=true")), 5,
     "No cambió todas las palabras del texto solicitado. "},
    {"NoInstanceLeavesTheEarlierReason", plainParagraphs({QStringLiteral("Nada que ver.")}), 0, "{before}"},
    {"CapitalsCount", plainParagraphs({QStringLiteral("El DUENDECILLO gritó.")}), 1, "No cambió todas las palabras del texto solicitado. "},
};

INSTANTIATE_TEST_SUITE_P(Cases, BuscaTextoCases, ::testing::ValuesIn(kSearchCases), [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextInspection, BuscaTextoMovesTheSelectionAndLetsErrorsThrough) {
    openText(tale(2));
    // The count is not looked at; only where the selection is left matters here.
    wordprocessor::BuscaTexto(*items, QStringLiteral("duendecillo"));
    const Variant sel = app().get(QStringLiteral("Selection"));
    EXPECT_EQ(vb::toLong(sel.get(QStringLiteral("Type"))), 1) << "an insertion point after the last instance";
    // Closing the only document leaves nothing to search in.
    app().get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Close"));
    // errorNumberOf catches the number of the error raised inside, so BuscaTexto raises it to its
    // caller rather than trapping it.
    EXPECT_EQ(vb::errorNumberOf([&] { wordprocessor::BuscaTexto(*items, QStringLiteral("duendecillo")); }), 4248);
}

// ---- BuscaTextoFormato ------------------------------------------------------------------

struct WordCase {
    const char* name;
    QStringList paragraphs;  // in plain Arial 11
    // The formats each instance must carry. A format that was not asked for is reported too, as
    // ItalicIsChecked shows.
    bool bold, italic;
    // Compared with the run's underline value. The cases ask for 2 on runs written with
    // underline=2.
    int underline;
    int count;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const WordCase& c) { return os << c.name; }

class BuscaTextoFormatoCases : public TextInspection, public ::testing::WithParamInterface<WordCase> {};

TEST_P(BuscaTextoFormatoCases, CountsWholeWordsAndChecksTheirFormat) {
    const WordCase& c = GetParam();
    openText(plainParagraphs(c.paragraphs));
    message() = QStringLiteral("de antes");
    EXPECT_EQ(wordprocessor::BuscaTextoFormato(*items, QStringLiteral("consumidor"), c.bold, c.italic, c.underline), c.count);
    EXPECT_EQ(message(), QString::fromUtf8(c.message).replace(QStringLiteral("{before}"), QStringLiteral("de antes")));
}

// Six paragraphs, each ending in "consumidor.". A non-empty format puts the word in a span with
// those options.
QStringList sixWords(const QString& format = {}) {
    QStringList out;
    for (int i = 1; i <= 6; ++i)
        out << (format.isEmpty() ? QStringLiteral("Derecho %1 del consumidor.").arg(i)
                                 : QStringLiteral("Derecho %1 del {%2|consumidor}.").arg(i).arg(format));
    return out;
}

// A failing instance is counted and ends the search, so PlainWhenBoldIsWanted returns 1. Only
// whole words count: "consumidor" followed by a blank is passed over. A paragraph whose first
// match lies inside "consumidores" yields nothing, even with the whole word later. A word that
// ends its paragraph with no stop still counts.
const WordCase kWordCases[] = {
    {"SixPlain", sixWords(), false, false, 0, 6, ""},
    {"SixBoldUnderlinedAsWanted", sixWords(QStringLiteral("bold=true underline=2")), true, false, 2, 6, ""},
    {"PlainWhenBoldIsWanted", sixWords(), true, false, 2, 1, "No aplicó un formato de negrita a una de las instancias del texto 'CONSUMIDOR'."},
    {"BoldWithoutTheUnderline", sixWords(QStringLiteral("bold=true")), true, false, 2, 1,
     "No aplicó un formato de subrayado a una de las instancias del texto 'CONSUMIDOR'."},
    {"ItalicIsChecked", sixWords(QStringLiteral("italic=true")), false, false, 0, 1,
     "Aplicó formato de fuente cursiva a una de las instancias del texto 'CONSUMIDOR'."},
    {"AWordWithItsBlankIsNoInstance", {QStringLiteral("El consumidor compra."), QStringLiteral("Derecho del consumidor.")}, false, false, 0, 1,
     "No cambió todas las palabras del texto solicitado. "},
    {"ALongerWordFirstHidesTheParagraph", {QStringLiteral("Los consumidores y el consumidor."), QStringLiteral("Nada.")}, false, false, 0, 0,
     "{before}"},
    {"AtAParagraphsEnd", {QStringLiteral("Derechos del consumidor")}, false, false, 0, 1, "No cambió todas las palabras del texto solicitado. "},
};

// Names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, BuscaTextoFormatoCases, ::testing::ValuesIn(kWordCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
