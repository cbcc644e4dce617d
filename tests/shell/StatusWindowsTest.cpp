/*
 * Tests the three status windows: the clock, the exercise counters and the results review. The
 * fixture puts result rows into the shared state `s`, and `screens` shows the windows over that
 * state. Clock and counter digits are checked through each picture box's tag, which holds the
 * digit it shows, and through the box's pixmap. The review is driven by its button handlers. Its
 * failures must add a log line and no message box, and its labels must lay out without clipping or
 * touching.
 */
#include "ShellFixture.h"

#include "shell/StatusWindows.h"
#include "support/TextFit.h"

#include <QFontMetrics>
#include <QImage>

using namespace shell;
using vb::Variant;

namespace {

// The review's row count query. Making its open fail leaves the total label with only its prefix
// and logs a TraeDatos line.
const QString kCount = QStringLiteral("SELECT count(*) as Total From Res;");

struct StatusWindowsTest : ShellFixture {
    // Appends result rows, each of the item served at position `no` (the
    // catalogue's item `no`, moved there).
    void rows(const std::vector<std::tuple<int, Variant, QString>>& r) {
        // Each tuple is (item number, result, status). The item is first served at position `no`,
        // so `{1, "", "Correcto"}` becomes question 1. The same number may appear twice, and each
        // occurrence adds its own row.
        for (const auto& [no, res, st] : r) {
            testing_support::setItemPosition(s, no, no);
            testing_support::ResultRow row;
            row.idPregunta = no;
            row.resultado = res;
            row.status = st;
            testing_support::addResult(s, row);
        }
    }
    // Tags in the order the boxes are given, so a vector compares as the digits read left to
    // right.
    static std::vector<int> tags(std::initializer_list<PictureBox*> images) {
        std::vector<int> out;
        for (auto* i : images) out.push_back(i->tag());
        return out;
    }
    // Joins number, result and status with '|' so that one comparison covers all three labels.
    static QString shown(const FrmRevision& r) {
        return r.LblNo->text() + QLatin1Char('|') + r.LblRes->text() + QLatin1Char('|') + r.LblSta->text();
    }
};

// clockText pads minutes to three digits and seconds to two. For example, (0, 1) gives "000:01",
// and (123, 7) gives tags 1, 2, 3, 0, 7 across the five boxes.
TEST_F(StatusWindowsTest, ClockShowsItsDigitsAndPlacesItself) {
    auto& c = screens.show<FrmReloj>();
    EXPECT_EQ(c.geometry(), QRect(800, 15, 240, 87));
    EXPECT_TRUE(c.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(c.windowFlags() & Qt::Tool);  // not in the taskbar
    EXPECT_EQ(tags({c.ImgMinCen, c.ImgMinDec, c.ImgMinUni, c.ImgSecDec, c.ImgSecUni}), std::vector<int>({0, 0, 0, 0, 0}));
    struct Case { int min, sec; QString text; std::vector<int> digits; };
    for (const Case& k : {Case{49, 59, "049:59", {0, 4, 9, 5, 9}}, Case{0, 1, "000:01", {0, 0, 0, 0, 1}},
                          Case{123, 7, "123:07", {1, 2, 3, 0, 7}}}) {
        EXPECT_EQ(clockText(k.min, k.sec), k.text);
        c.showText(clockText(k.min, k.sec));
        EXPECT_EQ(tags({c.ImgMinCen, c.ImgMinDec, c.ImgMinUni, c.ImgSecDec, c.ImgSecUni}), k.digits);
    }
    // A hidden clock keeps receiving digits and shows the current ones again.
    c.hide();
    // Digits sent while hidden must still land. After show(), the units box holds tag 8 and the
    // pixmap of digit 8.
    c.showText(clockText(48, 59));
    c.show();
    EXPECT_EQ(c.ImgMinUni->tag(), 8);
    EXPECT_EQ(c.ImgMinUni->pixmap().toImage(), c.ImgDigitos[8].toImage());
    EXPECT_EQ(c.ImgMinUni->geometry(), QRect(105, 19, 33, 45));
    EXPECT_EQ(c.ImgSecUni->geometry(), QRect(188, 19, 33, 45));
}

// Every pair of digit pictures differs, so a box whose pixmap equals ImgDigitos[n] is known to
// show n.
TEST_F(StatusWindowsTest, DigitPicturesDiffer) {
    auto& c = screens.show<FrmReloj>();
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) EXPECT_NE(c.ImgDigitos[a].toImage(), c.ImgDigitos[b].toImage()) << a << b;
    EXPECT_EQ(c.ImgDigitos[3].size(), QSize(33, 45));
}

// Each counter is split into tens and units. Counts 3, 17 and 0 give the tags 0,3 then 1,7 then
// 0,0.
TEST_F(StatusWindowsTest, CountersShowTwoDigitsEach) {
    m->setScreenSize({1024, 768});
    auto& e = screens.show<FrmEjercicios>();
    EXPECT_EQ(e.geometry(), QRect(800, 150, 193, 137));  // also where it passes the screen's edge
    EXPECT_EQ(tags({e.ImgResuDec, e.ImgResuUni, e.ImgRestDec, e.ImgRestUni, e.ImgOmiDec, e.ImgOmiUni}),
              std::vector<int>({1, 0, 1, 0, 1, 0}));
    e.showCounts(3, 17, 0);
    EXPECT_EQ(tags({e.ImgResuDec, e.ImgResuUni, e.ImgRestDec, e.ImgRestUni, e.ImgOmiDec, e.ImgOmiUni}),
              std::vector<int>({0, 3, 1, 7, 0, 0}));
    EXPECT_EQ(e.ImgDigitos[0].size(), QSize(20, 30));
    EXPECT_EQ(e.ImgOmiUni->geometry(), QRect(156, 92, 20, 30));
}

// With no rows, Back and Next change nothing and log nothing. Bottom tries to fill the labels,
// fails, and logs a RellenaDatos line with style 64 while still showing no box.
TEST_F(StatusWindowsTest, ReviewBeforeAnyResultShowsPrefixesOnly) {
    rows({});
    auto& r = screens.show<FrmRevision>();
    EXPECT_EQ(r.geometry(), QRect(800, 15, 385, 250));
    EXPECT_EQ(r.LblTotal->text(), QStringLiteral("Total de Preguntas Resueltas: 0"));
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: |Resultado: |Estatus: "));
    r.CmdBack_Click();
    r.CmdNext_Click();
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: |Resultado: |Estatus: "));
    EXPECT_TRUE(log().isEmpty());
    // First and Last fail to fill the labels: a log line, no box.
    r.CmdBottom_Click();
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: |Resultado: |Estatus: "));
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log()[0].endsWith(QStringLiteral("; FrmRevisión; RellenaDatos; 64; 0")));
    EXPECT_TRUE(m.boxes().empty());
}

TEST_F(StatusWindowsTest, ReviewNavigatesAndStopsAtBothEnds) {
    // The rows, in order, are 1 Correcto, then 1 Incorrecto, then 4. Bottom goes to the first of
    // them and Top to the last. Back on the first row and Next on the last row leave the labels as
    // they are.
    rows({{1, Variant(""), "Correcto"}, {1, Variant("Falta{ENTER}la suma"), "Incorrecto"}, {4, Variant::null(), "Correcto"}});
    auto& r = screens.show<FrmRevision>();
    EXPECT_EQ(r.LblTotal->text(), QStringLiteral("Total de Preguntas Resueltas: 3"));
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 1|Resultado: |Estatus: Correcto"));
    r.CmdBack_Click();  // on the first row
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 1|Resultado: |Estatus: Correcto"));
    r.CmdNext_Click();  // moves at once
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 1|Resultado: Falta{ENTER}la suma|Estatus: Incorrecto"));
    r.CmdTop_Click();
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 4|Resultado: |Estatus: Correcto"));
    r.CmdNext_Click();  // on the last row
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 4|Resultado: |Estatus: Correcto"));
    r.CmdBack_Click();
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 1|Resultado: Falta{ENTER}la suma|Estatus: Incorrecto"));
    r.CmdBottom_Click();
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 1|Resultado: |Estatus: Correcto"));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(StatusWindowsTest, WithOneRowEveryButtonShowsIt) {
    // With a single row, the first and last positions coincide, so all four buttons show the same
    // row.
    rows({{7, Variant("x"), "Incorrecto"}});
    auto& r = screens.show<FrmRevision>();
    const QString only = QStringLiteral("Pregunta No: 7|Resultado: x|Estatus: Incorrecto");
    for (auto click : {&FrmRevision::CmdBottom_Click, &FrmRevision::CmdBack_Click, &FrmRevision::CmdNext_Click,
                       &FrmRevision::CmdTop_Click}) {
        (r.*click)();
        EXPECT_EQ(shown(r), only);
    }
}

// The window reads its rows when it opens. A second show returns the same window, and rows added
// after opening stay unseen until Refresh. Refresh returns to the first row and closes the
// previous row set.
TEST_F(StatusWindowsTest, ReviewKeepsItsSnapshotUntilRefreshed) {
    rows({{1, Variant(""), "Correcto"}});
    auto& r = screens.show<FrmRevision>();
    rows({{2, Variant("mal"), "Incorrecto"}});
    auto& again = screens.show<FrmRevision>();  // the review button pressed again
    EXPECT_EQ(&again, &r);
    EXPECT_EQ(r.LblTotal->text(), QStringLiteral("Total de Preguntas Resueltas: 1"));
    r.CmdTop_Click();
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 1|Resultado: |Estatus: Correcto"));
    r.CmdRef_Click();
    EXPECT_EQ(r.LblTotal->text(), QStringLiteral("Total de Preguntas Resueltas: 2"));
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 1|Resultado: |Estatus: Correcto"));  // back to the first row
    r.CmdTop_Click();
    EXPECT_EQ(shown(r), QStringLiteral("Pregunta No: 2|Resultado: mal|Estatus: Incorrecto"));
    EXPECT_EQ(databaseFaults().openRecordsets(), 1);  // the earlier row set was closed
    r.CmdCancelar_Click();
    EXPECT_FALSE(screens.exists<FrmRevision>());
    EXPECT_TRUE(log().isEmpty());  // the review window's close is not logged
    // The window's last row set is closed only once deferred deletions are processed, so the count
    // is checked after sending them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(databaseFaults().openRecordsets(), 0);
}

TEST_F(StatusWindowsTest, FailedLoadIsLoggedWithoutABox) {
    // Error 3704 on the count query goes to the log as a TraeDatos line with style 64 and no box.
    // A later click adds no further line.
    databaseFaults().failOpen(kCount, 3704);
    auto& r = screens.show<FrmRevision>();
    EXPECT_EQ(r.LblTotal->text(), QStringLiteral("Total de Preguntas Resueltas: "));
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log()[0].startsWith(QStringLiteral("3704; ")));
    EXPECT_TRUE(log()[0].endsWith(QStringLiteral("; FrmRevisión; TraeDatos; 64; 0")));
    EXPECT_TRUE(m.boxes().empty());
    r.CmdNext_Click();
    EXPECT_EQ(log().size(), 1);
}

// The review's lines stand apart, as its picture shows them: the status
// and the feedback under it do not touch, and a long feedback wraps whole
// above the buttons.
TEST_F(StatusWindowsTest, ReviewLinesStandApart) {
    // The feedback is long enough that it must wrap. The test needs its wrapped text to stay above
    // the Refresh button and unclipped.
    rows({{3, Variant(QStringLiteral("La celda 'G20' no contiene ninguna función o fórmula; se esperaba CONTARA con el "
                                     "resultado 9 y la hoja muestra otro valor en su lugar.")),
           "Incorrecto"}});
    auto& r = screens.show<FrmRevision>();
    QCoreApplication::processEvents();
    const QList<QLabel*> lines = {r.LblTotal, r.LblNo, r.LblSta, r.LblRes};
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_GE(lines[i]->height(), QFontMetrics(lines[i]->font()).height()) << i;
        if (i > 0) {
            EXPECT_GT(lines[i]->y(), lines[i - 1]->geometry().bottom() + 1) << i;
        }
    }
    EXPECT_LT(r.LblRes->geometry().bottom(), r.CmdRef->y());
    EXPECT_TRUE(testing_support::clippedTexts(&r).isEmpty()) << testing_support::clippedTexts(&r).join("; ").toStdString();
    // The rows of the picture that hold ink, from the status's top to the
    // feedback's first line: two runs with a blank row between them.
    const QImage picture = r.grab().toImage();
    // This is a strip 120 pixels wide at the status label's left edge. It runs from the status's
    // top to the bottom of the feedback's first line.
    const int left = r.LblSta->x(), right = r.LblSta->x() + 120;
    const int top = r.LblSta->y(), bottom = r.LblRes->y() + QFontMetrics(r.LblRes->font()).height();
    int runs = 0;
    bool inRun = false;
    for (int y = top; y < bottom; ++y) {
        bool ink = false;
        // A row counts as ink once any pixel in it is darker than mid-gray, and the scan of that
        // row stops there. A run is counted on each change from blank to ink, so the status and
        // the feedback's first line give exactly 2 only when a blank row lies between them.
        for (int x = left; x < right && !ink; ++x) ink = qGray(picture.pixel(x, y)) < 128;
        if (ink && !inRun) ++runs;
        inRun = ink;
    }
    EXPECT_EQ(runs, 2) << "the status and the feedback's first line run together";
}

}  // namespace
