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

    void Form_Load() override;
    void Timer2_Timer();
    void TmrUnload_Timer();
    void ImgLogo_Click();
    void Form_Click();
    void stopTimers() override;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace shell
