#include "engine/ShellWindows.h"

#include "shell/Curtain.h"
#include "shell/Results.h"
#include "shell/StatusWindows.h"

#include <QMap>

namespace engine {

namespace {

// FrmReloj or FrmEjercicios seen as a window of digit pictures.
template <class Form>
class ShellDigitWindow : public DigitWindow {
public:
    using Pictures = QMap<QString, shell::PictureBox* Form::*>;
    ShellDigitWindow(shell::Screens& screens, Pictures pictures) : screens_(screens), pictures_(std::move(pictures)) {}

    void show() override { screens_.show<Form>(); }
    bool isVisible() const override {
        const Form* f = screens_.find<Form>();
        return f && f->isVisible();
    }
    void setVisible(bool visible) override {
        if (Form* f = screens_.find<Form>()) f->setVisible(visible);
    }
    void setDigit(const QString& image, int digit) override {
        Form* f = screens_.find<Form>();
        if (!f || digit < 0 || digit > 9 || !pictures_.contains(image)) return;
        (f->*pictures_.value(image))->setPicture(f->ImgDigitos[static_cast<std::size_t>(digit)], digit);
    }
    void unload() override { screens_.unload<Form>(1); }

private:
    shell::Screens& screens_;
    Pictures pictures_;
};

}  // namespace

void useShellWindows(EngineServices& services, shell::Screens& screens) {
    shell::Screens* sc = &screens;
    services.showCurtain = [sc] { sc->show<shell::FrmSponsorScreen>(); };
    services.unloadCurtain = [sc] { sc->unload<shell::FrmSponsorScreen>(1); };
    services.clock = std::make_shared<ShellDigitWindow<shell::FrmReloj>>(
        screens, ShellDigitWindow<shell::FrmReloj>::Pictures{{QStringLiteral("ImgMinCen"), &shell::FrmReloj::ImgMinCen},
                                                            {QStringLiteral("ImgMinDec"), &shell::FrmReloj::ImgMinDec},
                                                            {QStringLiteral("ImgMinUni"), &shell::FrmReloj::ImgMinUni},
                                                            {QStringLiteral("ImgSecDec"), &shell::FrmReloj::ImgSecDec},
                                                            {QStringLiteral("ImgSecUni"), &shell::FrmReloj::ImgSecUni}});
    services.counters = std::make_shared<ShellDigitWindow<shell::FrmEjercicios>>(
        screens,
        ShellDigitWindow<shell::FrmEjercicios>::Pictures{{QStringLiteral("ImgResuDec"), &shell::FrmEjercicios::ImgResuDec},
                                                         {QStringLiteral("ImgResuUni"), &shell::FrmEjercicios::ImgResuUni},
                                                         {QStringLiteral("ImgRestDec"), &shell::FrmEjercicios::ImgRestDec},
                                                         {QStringLiteral("ImgRestUni"), &shell::FrmEjercicios::ImgRestUni},
                                                         {QStringLiteral("ImgOmiDec"), &shell::FrmEjercicios::ImgOmiDec},
                                                         {QStringLiteral("ImgOmiUni"), &shell::FrmEjercicios::ImgOmiUni}});
    services.showReview = [sc] { sc->show<shell::FrmRevision>(); };
    services.unloadFloatingWindows = [sc] { sc->unloadFloatingWindows(); };
    services.showResults = [sc] { sc->show<shell::FrmResultados>(); };
}

}  // namespace engine
