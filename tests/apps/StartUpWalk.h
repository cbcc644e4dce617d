#pragma once
// The walk the test harnesses play from the candidate screen to the engine's
// first item: the candidate's name, a test of the second kind (or, asked
// for, a training test: the first kind), then Iniciar on every start-up
// screen and the curtain's end.

#include "engine/ItemEngine.h"
#include "shell/Curtain.h"
#include "shell/StartUpForms.h"
#include "shell/WizardForms.h"

#include <QComboBox>
#include <QLineEdit>

namespace testing_support {

// The engine's window, or null with `missing` naming the first screen that
// was not there.
inline engine::FrmMotordeReactivos* playToEngine(shell::Screens& screens, const QString& name, const QString& surname,
                                                 const char*& missing, bool training = false) {
    auto* candidate = screens.find<shell::FrmUsuario>();
    if (!candidate) return missing = "no candidate screen", nullptr;
    candidate->TxtNombre->setText(name);
    candidate->TxtApellido->setText(surname);
    candidate->CmbTipo->setCurrentIndex(training ? 0 : 1);
    candidate->CmdIniciar->click();
    const auto next = [&](auto* screen, const char* what) {
        if (!screen) missing = what;
        else screen->CmdIniciar->click();
        return screen != nullptr;
    };
    shell::WelcomeScreen* welcome = training ? static_cast<shell::WelcomeScreen*>(screens.find<shell::FrmBienvenidaST>())
                                             : screens.find<shell::FrmBienvenida>();
    if (!next(welcome, "no welcome screen") ||
        !next(screens.find<shell::FrmInstrucciones>(), "no instructions") ||
        !next(screens.find<shell::FrmControles>(), "no controls screen") ||
        !next(screens.find<shell::FrmSugerencias>(), "no suggestions") ||
        !next(screens.find<shell::FrmImportante>(), "no important notes"))
        return nullptr;
    auto* curtain = screens.find<shell::FrmSponsorScreen>();
    if (!curtain) return missing = "no curtain", nullptr;
    curtain->Timer2_Timer();
    auto* engine = screens.find<engine::FrmMotordeReactivos>();
    if (!engine) missing = "no engine";
    return engine;
}

}  // namespace testing_support
