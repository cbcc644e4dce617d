#pragma once
// The windows of the start: the splash frmInicio, which the program opens
// first and whose timer runs the start-up step two seconds later, and the
// terms screen FrmAcuerdo, whose Start runs Main.

#include "shell/Screens.h"

#include <QTimer>

class QCheckBox;
class QLabel;

namespace shell {

class frmInicio : public ShellForm {
public:
    explicit frmInicio(Screens& screens);

    void Form_Load() override;
    // The start-up step: once, two seconds after the splash is shown.
    void TmrLoad_Timer();

    QTimer TmrLoad;
    QLabel* LblApl = nullptr;
    QLabel* LblVersion = nullptr;
    QLabel* LblDR = nullptr;
};

class FrmAcuerdo : public ShellForm {
public:
    explicit FrmAcuerdo(Screens& screens);

    void Form_Load() override;
    void Arriba_Click();
    void Abajo_Click();
    void ChkAcepto_Click();
    void CmdIniciar_Click();
    void CmdCancelar_Click();

    // The top edge of the terms picture, in twips (0 when the screen opens).
    int image1Top() const { return image1Top_; }
    // Scrolls the terms by `steps` of the scroll buttons (down when
    // positive), each within the buttons' limits: the wheel takes three
    // steps a notch, Page Down and Page Up a screenful, the arrow keys one,
    // End to the end and Home back to where the terms opened.
    void scrollTerms(int steps);

    QLabel* Image1 = nullptr;
    QLabel* LblSoft = nullptr;
    ImageButton* Arriba = nullptr;
    ImageButton* Abajo = nullptr;
    QLabel* Barrita = nullptr;
    QLabel* ImgHeader = nullptr;
    QLabel* ImgFooter = nullptr;
    QCheckBox* ChkAcepto = nullptr;
    ImageButton* CmdIniciar = nullptr;
    ImageButton* CmdCancelar = nullptr;

protected:
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Scrolls for a reader's key; false for other keys.
    bool scrollKey(int key);
    void placeTerms();
    int wheelRest_ = 0;  // a wheel turn not yet worth a step
    int image1Top_ = 0;
    int lblSoftTop_ = 0;
};

// The splash's notice line.
inline const QString kNotice = QStringLiteral("Simulador de práctica. Todos los derechos reservados.");
// The two seconds between the splash and the start-up step.
inline constexpr int kStartUpDelayMs = 2000;

}  // namespace shell
