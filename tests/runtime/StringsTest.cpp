#include "runtime/Error.h"
#include "runtime/Strings.h"

#include <gtest/gtest.h>

TEST(Strings, PositionsAreOneBased) {
    EXPECT_EQ(vb::instr(QStringLiteral("=SUMA(A1:A5)"), QStringLiteral("SUMA")), 2);
    EXPECT_EQ(vb::instr(QStringLiteral("abc"), QStringLiteral("B")), 0);  // binary
    EXPECT_EQ(vb::instr(3, QStringLiteral("abcabc"), QStringLiteral("a")), 4);
    EXPECT_EQ(vb::instr(QStringLiteral("abc"), QString()), 1);
    EXPECT_EQ(vb::instr(QString(), QString()), 0);
    EXPECT_EQ(vb::instr(10, QStringLiteral("abc"), QStringLiteral("a")), 0);
    EXPECT_THROW(vb::instr(0, QStringLiteral("abc"), QStringLiteral("a")), vb::Error);
    EXPECT_EQ(vb::instrRev(QStringLiteral("a\\b\\c"), QStringLiteral("\\")), 4);

    EXPECT_EQ(vb::mid(QStringLiteral("Hojalba"), 2, 3), QStringLiteral("oja"));
    EXPECT_EQ(vb::mid(QStringLiteral("Hojalba"), 5), QStringLiteral("lba"));
    EXPECT_EQ(vb::mid(QStringLiteral("abc"), 9, 2), QString());
    EXPECT_THROW(vb::mid(QStringLiteral("abc"), 0, 1), vb::Error);
    EXPECT_EQ(vb::left(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(vb::right(QStringLiteral("abc"), 2), QStringLiteral("bc"));
    EXPECT_THROW(vb::left(QStringLiteral("abc"), -1), vb::Error);
}

TEST(Strings, TrimRemovesBlanksOnly) {
    EXPECT_EQ(vb::trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(vb::trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(vb::ltrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(vb::rtrim(QStringLiteral("  a ")), QStringLiteral("  a"));
}

TEST(Strings, ReplaceSplitReversePad) {
    EXPECT_EQ(vb::replace(QStringLiteral("=+A1+=+B1"), QStringLiteral("=+"), QStringLiteral("=")), QStringLiteral("=A1+=B1"));
    EXPECT_EQ(vb::replace(QStringLiteral("aAa"), QStringLiteral("a"), QString()), QStringLiteral("A"));
    EXPECT_TRUE(vb::split(QString(), QStringLiteral(",")).isEmpty());
    EXPECT_EQ(vb::split(QStringLiteral("a,,b"), QStringLiteral(",")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(vb::strReverse(QStringLiteral("abc")), QStringLiteral("cba"));
    EXPECT_EQ(vb::padLeft(QStringLiteral("7"), 3), QStringLiteral("007"));
    EXPECT_EQ(vb::padLeft(QStringLiteral("1234"), 3), QStringLiteral("234"));
    EXPECT_EQ(vb::len(QStringLiteral("ñandú")), 5);
}

TEST(Strings, AnsiCodePage) {
    struct Case {
        int code;
        char16_t ch;
    } cases[] = {{65, u'A'}, {128, u'€'}, {150, u'–'}, {209, u'Ñ'}, {225, u'á'}, {255, u'ÿ'}, {7, 7}, {0x81, 0x81}};
    for (const auto& c : cases) {
        EXPECT_EQ(vb::chr(c.code), QString(QChar(c.ch))) << c.code;
        EXPECT_EQ(vb::asc(QString(QChar(c.ch))), c.code) << c.code;
    }
    EXPECT_THROW(vb::chr(256), vb::Error);
    EXPECT_THROW(vb::asc(QString()), vb::Error);
    EXPECT_EQ(vb::asc(QStringLiteral("漢")), 63);  // outside the code page

    const QString text = QStringLiteral("Administración – 5€");
    const QByteArray bytes = vb::toAnsi(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(12)), 0xF3);  // ó
    EXPECT_EQ(vb::fromAnsi(bytes), text);
    // A character outside the code page becomes "?", as the system converts it.
    EXPECT_EQ(vb::toAnsi(QStringLiteral("a漢b")), QByteArray("a?b"));
    EXPECT_TRUE(vb::toAnsi(QString()).isEmpty());
}

TEST(Strings, CaseOfAccentedLetters) {
    EXPECT_EQ(vb::ucase(QStringLiteral("análisis de diseño")), QStringLiteral("ANÁLISIS DE DISEÑO"));
    EXPECT_EQ(vb::lcase(QStringLiteral("ÉXITO")), QStringLiteral("éxito"));
}
