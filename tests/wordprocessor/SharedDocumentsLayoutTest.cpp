// The layout of the shared starting documents 1102, 1106 and 1107 as the
// engine opens them, before and after the right answers of the items that
// use them: the pages and where each begins, and its number of lines. A
// change of the layout model that moves them fails here, not in a verdict.
#include "WordItemFixture.h"

#include "platform/word/Document.h"
#include "platform/word/Layout.h"
#include "wordprocessor/inspection/TextInspection.h"

namespace word_items_test {
namespace {

// "page 2: 10 lines from ÉPICO" for each page.
QStringList pagesOf(WordItemTest& t) {
    const word::Document* d = automation::as<word::Document>(t.doc());
    const word::TextDocument& c = d->content;
    const word::Layout& layout = c.layout();
    QStringList out;
    int lines = 0;
    QString first;
    auto close = [&](int page) {
        if (lines > 0) out << QStringLiteral("page %1: %2 lines from %3").arg(page).arg(lines).arg(first);
    };
    int page = 0;
    for (const word::LineBox& l : layout.lines) {
        if (l.page != page) {
            close(page);
            page = l.page;
            lines = 0;
            first = c.textOf(*c.main(), l.start, l.end).left(24).trimmed();
            first.remove(QChar(13));
        }
        ++lines;
    }
    close(page);
    return out;
}

struct LayoutCase {
    const char* name;
    int id;  // the item whose opening gives the document
    std::vector<std::function<void(WordItemTest&)>> answers;  // given one after another
    QStringList pages;
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.name; }

class SharedDocumentsLayout : public WordItemTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SharedDocumentsLayout, PagesAndTheirLines) {
    const LayoutCase& c = GetParam();
    open(c.id);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& answer : c.answers) answer(*this);
    EXPECT_EQ(pagesOf(*this), c.pages) << pagesOf(*this).join(u'\n').toStdString();
}

// Every "duendecillo" replaced by "hombrecillo", as item 105 asks.
void hombrecillo(WordItemTest& t) {
    t.doc().get(QStringLiteral("Content")).get(QStringLiteral("Find")).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("duendecillo")),
                                                                       arg(QStringLiteral("ReplaceWith"), QStringLiteral("hombrecillo")),
                                                                       arg(QStringLiteral("Replace"), 2));
}

// Four pages, one per genre after the first, so that the end is on page 4
// (item 125) whatever the titles' and headings' styles (items 117, 118).
const QStringList kGeneros{QStringLiteral("page 1: 7 lines from Géneros literarios"), QStringLiteral("page 2: 10 lines from ÉPICO"),
                           QStringLiteral("page 3: 6 lines from LÍRICO"), QStringLiteral("page 4: 10 lines from DRAMÁTICO")};
// One page with both headings (items 132, 133, 138, 141).
const QStringList kDerechos{QStringLiteral("page 1: 25 lines from DIRECCIÓN GENERAL DE COM")};

const LayoutCase kCases[] = {
    {"GenerosLiterarios", 117, {}, kGeneros},
    {"GenerosLiterariosTitlesInHeadingOne", 117, {rightAnswer(117)}, kGeneros},
    {"GenerosLiterariosHeadingTwoChanged", 118, {rightAnswer(118)}, kGeneros},
    {"DerechosDelConsumidor", 132, {}, kDerechos},
    {"DerechosDelConsumidorAnswered", 132, {rightAnswer(132), rightAnswer(133)}, kDerechos},
    {"ElDuendecillo", 110, {}, {QStringLiteral("page 1: 33 lines from El duendecillo")}},
    {"ElDuendecilloReplaced", 110, {hombrecillo}, {QStringLiteral("page 1: 33 lines from El hombrecillo")}},
    {"ElDuendecilloDoubleSpaced", 110, {rightAnswer(110)},
     {QStringLiteral("page 1: 24 lines from El duendecillo"), QStringLiteral("page 2: 9 lines from La noche del segundo día")}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SharedDocumentsLayout, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// What the items of document 7 count on: fifteen "duendecillo" as BuscaTexto
// reaches them, all plain Arial 11, and as many "hombrecillo" once replaced.
TEST_F(WordItemTest, ElDuendecilloHoldsFifteenPlainInstances) {
    open(110);
    word().MensajeCalificacion = QStringLiteral("de antes");
    EXPECT_EQ(wordprocessor::BuscaTexto(*items, QStringLiteral("duendecillo")), 15);
    EXPECT_EQ(word().MensajeCalificacion, QString());
    hombrecillo(*this);
    EXPECT_EQ(wordprocessor::BuscaTexto(*items, QStringLiteral("duendecillo")), 0);
    EXPECT_EQ(wordprocessor::BuscaTexto(*items, QStringLiteral("hombrecillo")), 15);
    EXPECT_EQ(word().MensajeCalificacion, QString());
}

}  // namespace
}  // namespace word_items_test
