// Stored feedback texts, end reasons, the clock and the panel's layout.
#include "engine/ExamClock.h"
#include "engine/ItemEngine.h"
#include "engine/PanelLayout.h"
#include "engine/ResultRows.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// cleanFeedback removes BEL characters and apostrophes, turns each CR LF pair into {ENTER} and
// trims spaces at both ends. A lone CR or LF and any tabs are kept.
TEST(CleanFeedback, RemovesBelAndApostrophesJoinsLinesAndTrims) {
    struct Case {
        QString in;
        QString out;
    };
    // BEL has no readable literal, so it is built from its code, 7.
    const QString bel = QString(QChar(7));
    const Case cases[] = {
        {QStringLiteral("La celda 'G20' no tiene\r\nformula "), QStringLiteral("La celda G20 no tiene{ENTER}formula")},
        {QStringLiteral("   "), QString()},
        {bel, QString()},
        {QStringLiteral(" ' ") + bel + QStringLiteral(" '"), QString()},
        {QStringLiteral("a\rb\nc"), QStringLiteral("a\rb\nc")},        // a lone CR or LF stays
        {QStringLiteral("a\r") + bel + QStringLiteral("\nb"), QStringLiteral("a{ENTER}b")},  // BEL goes first
        {QStringLiteral("\ttab\t"), QStringLiteral("\ttab\t")},         // only blanks are trimmed
        {QStringLiteral("Se provoco el error No ('9') x . Por lo tanto"), QStringLiteral("Se provoco el error No (9) x . Por lo tanto")},
    };
    // The input is printed on failure so the failing case can be found.
    for (const Case& c : cases) EXPECT_EQ(cleanFeedback(c.in), c.out) << c.in.toStdString();
}

TEST(EndReasons, TextsByCode) {
    EXPECT_EQ(endReasonText(EndReason::TimeOut), QStringLiteral("Reactivo NO resuelto. Tiempo de prueba agotado"));
    EXPECT_EQ(endReasonText(EndReason::Cancelled), QStringLiteral("Reactivo NO resuelto. El usuario canceló la prueba"));
    EXPECT_EQ(endReasonText(EndReason::TaskManager),
              QStringLiteral("Reactivo NO resuelto. El Administrador de tareas finalizó la aplicación."));
}

// In simulation the first tick after startClock already shows 049:59. Fifty-nine more ticks reach
// 049:00, and the next one shows 048:59.
TEST(ExamClock, SimulationCountsDownFrom4959) {
    std::int16_t m = 0, s = 0;
    startClock(false, m, s);
    ClockTick t = tickClock(false, m, s);
    EXPECT_EQ(t.text, QStringLiteral("049:59"));
    EXPECT_FALSE(t.timeOut);
    for (int i = 0; i < 59; ++i) t = tickClock(false, m, s);
    EXPECT_EQ(t.text, QStringLiteral("049:00"));
    t = tickClock(false, m, s);
    EXPECT_EQ(t.text, QStringLiteral("048:59"));
}

// Fifty minutes are 3000 seconds, and tick n shows 3000 - n. Tick 2999 would show 000:01, and it
// is the one flagged timeOut, with m and s both left at zero.
TEST(ExamClock, SimulationRunsOutOnTheTickThatWouldShow0001) {
    std::int16_t m = 0, s = 0;
    startClock(false, m, s);
    int ticks = 0;
    ClockTick t;
    QString before;
    do {
        before = t.text;
        t = tickClock(false, m, s);
        ++ticks;
    } while (!t.timeOut && ticks < 5000);
    EXPECT_EQ(ticks, 2999);
    EXPECT_EQ(before, QStringLiteral("000:02"));
    EXPECT_EQ(t.text, QStringLiteral("000:01"));
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0);
}

// In training the first tick shows 000:00 and 60 ticks make a minute. After 001:00, a further 99 *
// 60 ticks reach 100:00, and timeOut stays false.
TEST(ExamClock, TrainingCountsUpWithoutLimit) {
    std::int16_t m = 0, s = 0;
    startClock(true, m, s);
    ClockTick t = tickClock(true, m, s);
    EXPECT_EQ(t.text, QStringLiteral("000:00"));
    for (int i = 0; i < 59; ++i) t = tickClock(true, m, s);
    EXPECT_EQ(t.text, QStringLiteral("000:59"));
    t = tickClock(true, m, s);
    EXPECT_EQ(t.text, QStringLiteral("001:00"));
    for (int i = 0; i < 99 * 60; ++i) t = tickClock(true, m, s);
    EXPECT_EQ(t.text, QStringLiteral("100:00"));
    EXPECT_FALSE(t.timeOut);
}

// Minutes are padded to at least three digits and seconds to two; wider values are not cut, so
// 1000 minutes show as 1000:00. counterText pads to two digits in the same way.
TEST(ExamClock, TextsAndCounters) {
    EXPECT_EQ(clockText(5, 7), QStringLiteral("005:07"));
    EXPECT_EQ(clockText(1000, 0), QStringLiteral("1000:00"));
    EXPECT_EQ(counterText(0), QStringLiteral("00"));
    EXPECT_EQ(counterText(10), QStringLiteral("10"));
    EXPECT_EQ(counterText(123), QStringLiteral("123"));
}

// At 768 high the margin is 360. The second row (end, skip, counters) sits 615 below the margin,
// and each of its controls lines up under reset, next and clock. The band is the last 120 pixels:
// 768 - 120 = 648.
TEST(PanelLayout, TrainingOnA1024Screen) {
    const PanelLayout p = layoutPanel(1024, 768, 15360, true);
    EXPECT_EQ(p.margin, 360);
    EXPECT_TRUE(p.reviewVisible);
    EXPECT_EQ(p.review.left(), 14240);
    EXPECT_EQ(p.clock.left(), 13400);
    EXPECT_EQ(p.reset.left(), 12665);
    EXPECT_EQ(p.next.left(), 11945);
    EXPECT_EQ(p.inst.width(), 11585);
    EXPECT_EQ(p.inst.height(), 1080);
    EXPECT_EQ(p.inst.left(), 240);
    EXPECT_EQ(p.end.top(), 360 + 615);
    EXPECT_EQ(p.skip.top(), 360 + 615);
    EXPECT_EQ(p.counters.top(), 360 + 615);
    EXPECT_EQ(p.end.left(), p.reset.left());
    EXPECT_EQ(p.skip.left(), p.next.left());
    EXPECT_EQ(p.counters.left(), p.clock.left());
    EXPECT_EQ(p.sizeLabel, QPoint(11945, 60));
    EXPECT_EQ(p.band, QRect(0, 648, 1024, 120));
}

// With review hidden, the clock takes the review's place and reset and next move 900 to the right
// of the training positions (13400 to 14300, 12665 to 13565, 11945 to 12845). At 800 high the
// margin is 480.
TEST(PanelLayout, SimulationMovesTheClockToTheReviewPlace) {
    const PanelLayout p = layoutPanel(1024, 800, 15360, false);
    EXPECT_EQ(p.margin, 480);
    EXPECT_FALSE(p.reviewVisible);
    EXPECT_EQ(p.clock.left(), 14300);
    EXPECT_EQ(p.reset.left(), 13565);
    EXPECT_EQ(p.next.left(), 12845);
}

TEST(PanelLayout, BandPlacesAndDockedApplication) {
    // Without the flag the band starts 120 above the bottom, and with it 84 above (768 to 684, 800
    // to 712). The docked application fills the screen above the unflagged band.
    EXPECT_EQ(bandTop(768, false), 648);
    EXPECT_EQ(bandTop(768, true), 684);
    EXPECT_EQ(bandTop(800, true), 712);
    EXPECT_EQ(dockedApplication(1024, 768), QRect(0, 0, 1024, 648));
}

TEST(EngineTexts, VersionCaptionAndQuestions) {
    EXPECT_EQ(versionCaption(QStringLiteral("A1B2-C3D4-0042-E5F6")),
              QStringLiteral("Versión 2.0.15    (25-08-2014)    Voucher: A1B2-C3D4-0042-E5F6"));
    EXPECT_EQ(endQuestion(),
              QStringLiteral("Esta a punto de cancelar este examen.\r\nSi continua con esta operación, su resultado se "
                             "calculará en base a los aciertos obtenidos del total de preguntas.\r\n\r\n¿Desea "
                             "cancelar esta prueba?"));
}

}  // namespace
