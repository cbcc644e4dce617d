// The font program the writer embeds, read by our own reader and checked
// against an independent one (FreeType, through Qt's raw fonts): the glyph of
// every character, the advances, and the cut-down program a document embeds.
#include "platform/pdf/TrueTypeFont.h"

#include <QFile>
#include <QPainterPath>
#include <QtEndian>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

QByteArray embeddedFontBytes() {
    QFile resource(QStringLiteral(":/pdf/DejaVuSans.ttf"));
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

// The glyph FreeType finds for a character (0 for none).
quint32 freeTypeGlyph(const QRawFont& font, char32_t c) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
    return glyphs.size() == 1 ? glyphs.front() : 0;
}

QString describe(const QPainterPath& path) {
    QString out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        out += QStringLiteral("%1:%2,%3 ").arg(int(e.type)).arg(e.x, 0, 'f', 2).arg(e.y, 0, 'f', 2);
    }
    return out;
}

struct TrueTypeFontTest : ::testing::Test {
    QByteArray bytes = embeddedFontBytes();
    pdf::TrueTypeFont font{bytes};
};

TEST_F(TrueTypeFontTest, FindsTheGlyphOfEveryCharacterAsFreeTypeDoes) {
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(font.isValid());
    const QRawFont reference(bytes, 1000, QFont::PreferNoHinting);
    ASSERT_TRUE(reference.isValid());
    int checked = 0, found = 0;
    for (char32_t c = 0x20; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // no characters
        if (c == 0xFEFF) continue;  // Qt takes the byte order mark for no character at all
        const quint32 expected = freeTypeGlyph(reference, c);
        ASSERT_EQ(font.glyphOf(c), expected) << "U+" << std::hex << quint32(c);
        ++checked;
        if (expected) ++found;
    }
    // DejaVu Sans covers some thousands of characters, some outside the
    // Basic Multilingual Plane, and no CJK ideographs.
    EXPECT_GT(found, 5000);
    EXPECT_GT(checked, 1000000);
    for (const char32_t c : {U'Ñ', U'ễ', U'Ж', U'Ω', U'😀', U'𝖠', U'𝕝', char32_t(0xFEFF)})
        EXPECT_TRUE(font.hasGlyph(c)) << quint32(c);
    for (const char32_t c : {U'漢', U'字', U'🙂', U'𝐀', char32_t(0xD800), char32_t(0x110000)})
        EXPECT_FALSE(font.hasGlyph(c)) << quint32(c);
}

TEST_F(TrueTypeFontTest, AdvancesAndMetricsAreThoseOfTheFont) {
    const QRawFont reference(bytes, 1000, QFont::PreferNoHinting);
    ASSERT_TRUE(reference.isValid());
    for (const char32_t c : {U' ', U'H', U'i', U'W', U'ñ', U'ễ', U'Ж', U'😀', U'𝖠'}) {
        const quint16 glyph = font.glyphOf(c);
        ASSERT_NE(glyph, 0) << quint32(c);
        const QList<QPointF> advances = reference.advancesForGlyphIndexes(QList<quint32>{glyph});
        ASSERT_EQ(advances.size(), 1);
        EXPECT_NEAR(font.advance(glyph), advances.front().x(), 0.6) << quint32(c);
    }
    EXPECT_NEAR(font.ascent(), reference.ascent(), 1.0);
    EXPECT_NEAR(-font.descent(), reference.descent(), 1.0);
    // The capitals stand as high as "H".
    const QRectF h = reference.pathForGlyph(font.glyphOf(U'H')).boundingRect();
    EXPECT_NEAR(font.capHeight(), h.height(), 1.0);
    EXPECT_EQ(font.postScriptName(), QByteArray("DejaVuSans"));
    EXPECT_EQ(font.italicAngle(), 0);
}

// The cut-down program draws the chosen glyphs (and the parts accented
// letters are built of) exactly as the whole font does, keeps every advance,
// and leaves the other glyphs empty.
TEST_F(TrueTypeFontTest, ASubsetDrawsTheChosenGlyphsAsTheWholeFontDoes) {
    const QString chosen = QStringLiteral("Nguyễn Łukasz Ǻngström Жук 😀 𝖠𝗇𝖺");
    std::set<quint16> glyphs;
    for (const char32_t c : pdf::codePoints(chosen)) glyphs.insert(font.glyphOf(c));
    const QByteArray cut = font.subset(glyphs);
    EXPECT_LT(cut.size(), bytes.size() / 4);  // far smaller than the font

    const QRawFont whole(bytes, 1000, QFont::PreferNoHinting);
    const QRawFont part(cut, 1000, QFont::PreferNoHinting);
    ASSERT_TRUE(part.isValid());
    // Its tables' checksums and the whole file's, as the format sets them.
    const auto word = [&](qsizetype at) { return qFromBigEndian<quint32>(cut.constData() + at); };
    ASSERT_EQ(cut.size() % 4, 0);
    quint32 total = 0;
    for (qsizetype at = 0; at < cut.size(); at += 4) total += word(at);
    EXPECT_EQ(total, 0xB1B0AFBAu);
    const int tables = qFromBigEndian<quint16>(cut.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + i * 16;
        const QByteArray tag = cut.mid(record, 4);
        quint32 sum = 0;
        for (quint32 at = word(record + 8); at < word(record + 8) + word(record + 12); at += 4) sum += word(at);
        if (tag != "head") {
            EXPECT_EQ(sum, word(record + 4)) << tag.toStdString();
        }
    }
    for (const quint16 g : glyphs) {
        const QPainterPath expected = whole.pathForGlyph(g);
        EXPECT_FALSE(expected.isEmpty() && g != font.glyphOf(U' ')) << g;
        EXPECT_EQ(describe(part.pathForGlyph(g)), describe(expected)) << "glyph " << g;
    }
    for (const char32_t c : {U'Z', U'ж', U'Ω'}) {
        const quint16 g = font.glyphOf(c);
        ASSERT_EQ(glyphs.count(g), 0u);
        EXPECT_FALSE(whole.pathForGlyph(g).isEmpty());
        EXPECT_TRUE(part.pathForGlyph(g).isEmpty()) << quint32(c);
    }
    QList<quint32> all;
    for (quint32 g = 0; g < 6000; g += 7) all << g;
    EXPECT_EQ(part.advancesForGlyphIndexes(all), whole.advancesForGlyphIndexes(all));
}

// A font with a map of the Basic Multilingual Plane only (its full map
// taken out) finds the same glyphs there, and none beyond.
TEST_F(TrueTypeFontTest, AMapOfTheBasicPlaneOnlyFindsTheSameGlyphsThere) {
    QByteArray planeOnly = bytes;
    const auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(planeOnly.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromBigEndian<quint32>(planeOnly.constData() + at); };
    qsizetype cmap = -1;
    for (int i = 0; i < u16(4); ++i)
        if (planeOnly.mid(12 + i * 16, 4) == "cmap") cmap = u32(12 + i * 16 + 8);
    ASSERT_GT(cmap, 0);
    int hidden = 0;
    for (int i = 0; i < u16(cmap + 2); ++i) {
        const qsizetype record = cmap + 4 + i * 8;
        if (u16(cmap + u32(record + 4)) != 12) continue;
        qToBigEndian<quint16>(0x7777, planeOnly.data() + record);  // a platform no reader knows
        ++hidden;
    }
    ASSERT_GT(hidden, 0);
    const pdf::TrueTypeFont basic(planeOnly);
    ASSERT_TRUE(basic.isValid());
    for (char32_t c = 0; c <= 0xFFFF; ++c) ASSERT_EQ(basic.glyphOf(c), font.glyphOf(c)) << std::hex << quint32(c);
    EXPECT_NE(font.glyphOf(U'😀'), 0);
    EXPECT_EQ(basic.glyphOf(U'😀'), 0);
}

// A text's characters: a surrogate pair is one, a lone surrogate stays.
TEST(CodePointsTest, JoinsSurrogatePairsAndKeepsLoneOnes) {
    struct Case {
        QString text;
        std::vector<char32_t> expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Añ"), {U'A', U'ñ'}},
        {QStringLiteral("a😀b"), {U'a', char32_t(0x1F600), U'b'}},
        {QString(QChar(0xD83D)) + QLatin1Char('x'), {char32_t(0xD83D), U'x'}},
        {QLatin1Char('x') + QString(QChar(0xDE00)), {U'x', char32_t(0xDE00)}},
        {QString(), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(pdf::codePoints(c.text), c.expected) << c.text.toStdString();
}

TEST(TrueTypeFontParsing, BytesThatAreNoFontAreRefused) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a font at all"), embeddedFontBytes().left(4000)}) {
        const pdf::TrueTypeFont font(bytes);
        EXPECT_FALSE(font.isValid()) << bytes.size();
        EXPECT_EQ(font.glyphOf(U'A'), 0);
    }
}

}  // namespace
