#pragma once
// The small windows that float above the office application during a test:
// the clock, the item counters and (in training) the review of the result
// rows written so far. The item engine shows them and writes their digits.
// A close from the window system hides the clock or the counters as their
// buttons on the engine's panel do, and those buttons show them again; the
// review closes, and its button opens it anew.

#include "shell/Screens.h"

#include <array>

namespace shell {

// The exam clock's text: minutes padded with "0" to three characters, ":",
// seconds padded to two (the clock keeps it in TextoReloj).
QString clockText(int minutes, int seconds);

class FrmReloj : public ShellForm {
public:
    explicit FrmReloj(Screens& screens);

    PictureBox* ImgMinCen;
    PictureBox* ImgMinDec;
    PictureBox* ImgMinUni;
    PictureBox* ImgPuntos;
    PictureBox* ImgSecDec;
    PictureBox* ImgSecUni;
    std::array<QPixmap, 10> ImgDigitos;

    void Form_Load() override;
    // Gives each digit image the picture of its digit from a clock text
    // ("049:59"); a character that is not a digit leaves its image empty.
    void showText(const QString& texto);
};

class FrmEjercicios : public ShellForm {
public:
    explicit FrmEjercicios(Screens& screens);

    PictureBox* ImgResuDec;
    PictureBox* ImgResuUni;
    PictureBox* ImgRestDec;
    PictureBox* ImgRestUni;
    PictureBox* ImgOmiDec;
    PictureBox* ImgOmiUni;
    std::array<QPixmap, 10> ImgDigitos;

    void Form_Load() override;
    // Each count padded with "0" to two characters, one picture per digit.
    void showCounts(int resueltos, int restantes, int omitidos);
};

class FrmRevision : public ShellForm {
public:
    explicit FrmRevision(Screens& screens);
    ~FrmRevision() override;

    FormLabel* LblTotal;
    FormLabel* LblNo;
    FormLabel* LblSta;
    FormLabel* LblRes;
    ImageButton* CmdRef;
    ImageButton* CmdBottom;
    ImageButton* CmdBack;
    ImageButton* CmdNext;
    ImageButton* CmdTop;
    ImageButton* CmdCancelar;

    // The rows of the review query, with the current position; Empty until
    // a data load found result rows.
    vb::Variant RegistrosRevision;

    void Form_Load() override;
    void TraeDatos();
    void RellenaDatos();
    void CmdRef_Click();
    void CmdBottom_Click();
    void CmdBack_Click();
    void CmdNext_Click();
    void CmdTop_Click();
    void CmdCancelar_Click();

private:
    void logFailure(const vb::Error& e);
};

}  // namespace shell
