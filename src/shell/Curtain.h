#pragma once
// The curtain: a white window over the whole screen, above every other
// window, with the product logo in its middle. It goes six seconds after it
// was created, or at once when the logo is clicked; one second after it was
// created it closes the important-notes screen when that screen is visible,
// which hands the test over to the item engine. While it exists, the error
// reporter can close it through ProgramState::closeCurtain.

#include "shell/Screens.h"

#include <QTimer>

namespace shell {

class FrmSponsorScreen : public ShellForm {
public:
    explicit FrmSponsorScreen(Screens& screens);
    ~FrmSponsorScreen() override;

    PictureBox* ImgLogo;
    QTimer* Timer2;
    QTimer* TmrUnload;

    void Form_Initialize() override;
    void Form_Load() override;
    void Timer2_Timer();
    void TmrUnload_Timer();
    void ImgLogo_Click();
    void Form_Click();
    void stopTimers() override;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// What the screen shows while the item engine loads at the hand-over: the
// curtain's picture (white, the logo in the middle) over the whole screen.
// It is not one of the program's windows (it closes nothing and logs
// nothing) and not above the others: the office application's window and
// the engine's windows appear over it as they open. It goes when destroyed.
class HandOverCover : public QWidget {
public:
    explicit HandOverCover(const core::ProgramState& s);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace shell
