#pragma once
// The results screen, the last window of every test: its load finishes the
// test's housekeeping (candidate folders, results backup, registry values,
// date, count of result rows); a tenth of a second after it appears it
// computes the score, shows it with a pass or fail message and appends the
// history line; its buttons write the certificate and end the program.

#include "shell/Screens.h"

#include <QTimer>

namespace shell {

inline constexpr int kPassScore = 700;

// The score of `right` right rows out of `all`: Int(right / all × 1000),
// 0 when there is no row.
std::int16_t scoreOf(int right, int all);
// The message under the score.
QString scoreMessage(int score);
// The history line's clock part: minutes and seconds without leading zeros.
QString historyClock(int minutes, int seconds);

// The report (with a box) after the score when some result rows of the test
// could not be written: the score counts only the rows that were.
inline constexpr int kResultsNotSavedEvent = 10106;
QString resultsNotSavedText(int notSaved, int saved);

class FrmResultados : public ShellForm {
public:
    explicit FrmResultados(Screens& screens);

    FormLabel* Label1;
    FormLabel* LblTema;
    FormLabel* LblPun;
    FormLabel* Lblmsg;
    ImageButton* CmdGen;
    ImageButton* CmdEnd;
    FormLabel* LblVersion;
    FormLabel* LblConstancia;  // the path of the last certificate written
    PictureBox* LOGO;
    QTimer* Tmr1;

    void Form_Load() override;
    void Tmr1_Timer();
    void CmdEnd_Click();
    void CmdGen_Click();
    void stopTimers() override { Tmr1->stop(); }
};

}  // namespace shell
