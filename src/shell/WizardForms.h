#pragma once
// The screens between the terms and the test: the candidate screen, the two
// welcome screens (training and simulation), the three information screens
// and the important-notes screen whose confirmation starts the hand-over to
// the item engine.

#include "shell/Screens.h"

#include <QComboBox>
#include <QLineEdit>

namespace shell {

inline constexpr QSize kWizardSize{743, 479};
inline const QString kWizardLabel = QStringLiteral("FrmIniciodeSesion");

// Whether a name holds a control character (a tab, a line break, a NUL ...),
// which the candidate screen refuses with this message.
bool hasControlCharacter(const QString& text);
inline const QString kNameControlCharacterMessage = QStringLiteral(
    "El nombre y los apellidos solo pueden llevar letras, espacios y signos visibles: se encontró un carácter de "
    "control (un tabulador, un salto de línea u otro carácter invisible). Escríbalos de nuevo, por favor.");

class FrmUsuario : public ShellForm {
public:
    explicit FrmUsuario(Screens& screens);

    QLineEdit* TxtNombre;
    QLineEdit* TxtApellido;
    QComboBox* CmbTipo;
    FormLabel* Label1;
    FormLabel* Label2;
    ImageButton* CmdIniciar;
    ImageButton* CmdCancelar;
    FormLabel* LblApl;
    FormLabel* LblVersion;
    FormLabel* LblDR;

    void Form_Load() override;
    // Start is visible exactly when both names hold more than blanks.
    void TxtChange();
    void CmdIniciar_Click();
    void CmdCancelar_Click();
    // The chosen item of CmbTipo, -1 when none is chosen (also when a text
    // was typed into the box).
    int ListIndex() const;
};

// The layout the six screens after the candidate screen share.
class WizardScreen : public ShellForm {
public:
    ImageButton* CmdIniciar;
    ImageButton* CmdRegresar;
    ImageButton* CmdCancelar;
    FormLabel* LblVersion;
    FormLabel* LblApp;

    void Form_Load() override;
    virtual void CmdIniciar_Click() = 0;
    virtual void CmdRegresar_Click() = 0;
    void CmdCancelar_Click();

protected:
    WizardScreen(Screens& screens, const QString& name, const QString& label, long key, const QString& title,
                 const QStringList& paragraphs, bool welcome);
};

class WelcomeScreen : public WizardScreen {
public:
    ElidedLabel* LblNombre;
    FormLabel* LblPreguntas;
    FormLabel* LblTiempo = nullptr;  // simulation only

    void Form_Load() override;
    void CmdIniciar_Click() override;
    void CmdRegresar_Click() override;

protected:
    WelcomeScreen(Screens& screens, const QString& name, bool training);
    bool training_;
};

class FrmBienvenidaST : public WelcomeScreen {
public:
    explicit FrmBienvenidaST(Screens& screens);
};

class FrmBienvenida : public WelcomeScreen {
public:
    explicit FrmBienvenida(Screens& screens);
};

class FrmInstrucciones : public WizardScreen {
public:
    explicit FrmInstrucciones(Screens& screens);
    void CmdIniciar_Click() override;
    void CmdRegresar_Click() override;
};

class FrmControles : public WizardScreen {
public:
    explicit FrmControles(Screens& screens);
    void CmdIniciar_Click() override;
    void CmdRegresar_Click() override;
};

class FrmSugerencias : public WizardScreen {
public:
    explicit FrmSugerencias(Screens& screens);
    void CmdIniciar_Click() override;
    void CmdRegresar_Click() override;
};

class FrmImportante : public WizardScreen {
public:
    explicit FrmImportante(Screens& screens);
    void CmdIniciar_Click() override;
    void CmdRegresar_Click() override;
    // Closed by the program's own code (the curtain), it first hands over to
    // the item engine.
    void Form_QueryUnload(int UnloadMode) override;
};

// The last question before the test.
QString startQuestion(bool training);

}  // namespace shell
