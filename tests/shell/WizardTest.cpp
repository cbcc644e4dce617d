/*
 * Drives the candidate's start wizard with simulated button clicks and checks what each step
 * leaves behind: the names and mode in the program state `s`, the message boxes recorded by the
 * machine `m`, the close log, and which screens are loaded or visible. The fixture's helpers fill
 * the candidate screen, find whichever wizard screen is showing, and walk forward to the
 * important-notes screen. The tests then branch off with back, cancel and start clicks. State,
 * machine and `screens` persist across the clicks of a test, so the order of calls matters: a
 * screen is found only after an earlier start click has loaded it.
 */
#include "ShellFixture.h"

#include "shell/Curtain.h"
#include "core/Database.h"
#include "shell/WizardForms.h"

using namespace shell;

namespace {

// Expected log entry when a screen is left by a start or back click; %1 takes the screen's class
// name through arg, as in kCodeClose.arg("FrmUsuario").
const QString kCodeClose = QStringLiteral("10201; La descarga se invocó desde el código.; %1; RegistraSalida; 64; 1");
// Only a prefix: the cancel test matches it with startsWith, because the entry goes on after the
// trailing "; ".
const QString kUserClose = QStringLiteral("10200; El usuario Cerró el formulario.; %1; ");

// The program's own database: its category quotas sum to 20.
struct WizardTest : ShellFixture {

    // Types both names and picks a type only when type >= 0. Passing -1 leaves the combo without a
    // choice, which the blank-type test needs. The screen is returned so the caller can click
    // start.
    FrmUsuario& candidate(const QString& name, const QString& surname, int type) {
        auto& f = screens.show<FrmUsuario>();
        f.TxtNombre->setText(name);
        f.TxtApellido->setText(surname);
        if (type >= 0) f.CmbTipo->setCurrentIndex(type);
        return f;
    }
    // Checks the six wizard screens in a fixed order and returns the first one that is loaded and
    // visible. find gives null for a screen that is not loaded, hence the w && test. After a
    // cancel none is visible and nullptr comes back.
    WizardScreen* visibleWizard() {
        for (WizardScreen* w : std::initializer_list<WizardScreen*>{
                 screens.find<FrmBienvenidaST>(), screens.find<FrmBienvenida>(), screens.find<FrmInstrucciones>(),
                 screens.find<FrmControles>(), screens.find<FrmSugerencias>(), screens.find<FrmImportante>()})
            if (w && w->isVisible()) return w;
        return nullptr;
    }
    // Walks from the candidate screen to the important-notes screen.
    FrmImportante& toImportante(int type) {
        // Type 0 goes through the training welcome and any other type through the simulation
        // welcome, as the candidate screen's start click decides.
        candidate("Ana", "López", type).CmdIniciar_Click();
        if (type == 0)
            screens.find<FrmBienvenidaST>()->CmdIniciar_Click();
        else
            screens.find<FrmBienvenida>()->CmdIniciar_Click();
        screens.find<FrmInstrucciones>()->CmdIniciar_Click();
        screens.find<FrmControles>()->CmdIniciar_Click();
        screens.find<FrmSugerencias>()->CmdIniciar_Click();
        return *screens.find<FrmImportante>();
    }
};

TEST_F(WizardTest, StartShowsOnlyWithBothNamesBeyondBlanks) {
    auto& f = screens.show<FrmUsuario>();
    EXPECT_TRUE(f.CmdIniciar->isHidden());
    struct Case { QString name, surname; bool visible; };
    // The cases run in sequence on one screen, each replacing the previous text. The final empty
    // pair checks that the button hides again after "Pérez López" had shown it.
    for (const Case& c : {Case{"  Ana  ", "", false}, Case{"  Ana  ", "   ", false}, Case{"   ", "López", false},
                          Case{"  Ana  ", "L", true}, Case{"Ana", "Pérez López", true}, Case{"", "", false}}) {
        f.TxtNombre->setText(c.name);
        f.TxtApellido->setText(c.surname);
        EXPECT_EQ(!f.CmdIniciar->isHidden(), c.visible) << c.name.toStdString() << "|" << c.surname.toStdString();
    }
    EXPECT_EQ(f.LblApl->text(), QStringLiteral("Microsoft Excel 2010"));
    EXPECT_EQ(f.LblVersion->text(), QStringLiteral("Versión 2.0.15    (25-08-2014)"));
    EXPECT_EQ(f.CmbTipo->currentText(), QStringLiteral("Selecciona el tipo de prueba..."));
    // -1 means no type is chosen when the screen first appears.
    EXPECT_EQ(f.ListIndex(), -1);
}

// Start is refused, yet the names are stored trimmed: "  Ana  " becomes "Ana", and the full name
// joins the parts with one space.
TEST_F(WizardTest, StartWithoutATypeKeepsTheScreenButSetsTheNames) {
    auto& f = candidate("  Ana  ", "Pérez López", -1);
    f.CmbTipo->setEditText(QStringLiteral("Entrenamiento"));  // typed, not chosen
    f.CmdIniciar_Click();
    EXPECT_EQ(s.NombreUsuario, QStringLiteral("Ana"));
    EXPECT_EQ(s.ApellidoUsuario, QStringLiteral("Pérez López"));
    EXPECT_EQ(s.NombreCompleto, QStringLiteral("Ana Pérez López"));
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].prompt, QStringLiteral("Selecciona el tipo de prueba que quieres realizar."));
    EXPECT_EQ(m.boxes()[0].style, 64);
    EXPECT_EQ(m.boxes()[0].title, QStringLiteral("Verandel Doverazor"));
    // The same instance stays loaded, and no welcome screen is created.
    EXPECT_EQ(screens.find<FrmUsuario>(), &f);
    EXPECT_FALSE(screens.exists<FrmBienvenidaST>());
    // A choice changed by typing counts as none.
    f.CmbTipo->setCurrentIndex(1);
    f.CmbTipo->setEditText(QStringLiteral("Otra"));
    // Choosing index 1 and then typing over it brings ListIndex back to -1.
    EXPECT_EQ(f.ListIndex(), -1);
}

// A name with a control character (a NUL, a tab, a line break pasted in) is
// refused with a clear message and the screen stays; the names are not taken.
TEST_F(WizardTest, StartRefusesANameWithAControlCharacter) {
    struct Case {
        QString name, surname;
    };
    // Covers a NUL, a tab, U+2028 inside the surname and U+0085 at the end of the name, so
    // characters outside the ASCII control range are refused too.
    for (const Case& c : {Case{QStringLiteral("Ana") + QChar(0) + QStringLiteral("María"), QStringLiteral("Pérez")},
                          Case{QStringLiteral("Ana"), QStringLiteral("Pérez\tLópez")},
                          Case{QStringLiteral("Ana"), QStringLiteral("Pérez") + QChar(0x2028) + QStringLiteral("López")},
                          Case{QStringLiteral("Ana") + QChar(0x85), QStringLiteral("Pérez")}}) {
        // Cleared before each case, so the check at the end of the loop proves this case stored no
        // names.
        s.NombreCompleto.clear();
        // m keeps its boxes across iterations, so only the growth by one is checked.
        const std::size_t before = m.boxes().size();
        auto& f = candidate(c.name, c.surname, 1);
        f.CmdIniciar_Click();
        ASSERT_EQ(m.boxes().size(), before + 1);
        EXPECT_EQ(m.boxes().back().prompt, kNameControlCharacterMessage);
        EXPECT_EQ(m.boxes().back().style, 64);
        EXPECT_EQ(m.boxes().back().title, QStringLiteral("Verandel Doverazor"));
        EXPECT_EQ(screens.find<FrmUsuario>(), &f);
        EXPECT_FALSE(screens.exists<FrmBienvenida>());
        EXPECT_TRUE(s.NombreCompleto.isEmpty());
    }
    // Letters of any alphabet are names like any other.
    candidate(QStringLiteral("Łukasz"), QStringLiteral("Żółć"), 1).CmdIniciar_Click();
    EXPECT_EQ(s.NombreCompleto, QStringLiteral("Łukasz Żółć"));
    EXPECT_TRUE(screens.exists<FrmBienvenida>());
}

TEST_F(WizardTest, WelcomeScreensSetModeAndCountAndBackKeepsNamesNotType) {
    // Only the ends are trimmed: "Pérez  López " becomes "Pérez  López", and its inner double
    // space stays.
    candidate("  Ana ", "Pérez  López ", 1).CmdIniciar_Click();
    EXPECT_FALSE(screens.exists<FrmUsuario>());
    auto* sim = screens.find<FrmBienvenida>();
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->isVisible());
    EXPECT_FALSE(s.ModoEntrenamiento);
    EXPECT_EQ(sim->LblNombre->text(), QStringLiteral("Ana Pérez  López"));
    EXPECT_EQ(sim->LblTiempo->text(), QStringLiteral("50"));
    // Version text, then 28 spaces, then the voucher text.
    EXPECT_EQ(sim->LblVersion->text(), QStringLiteral("Versión 2.0.15    (25-08-2014)") + QString(28, ' ') +
                                           QStringLiteral("Voucher: B3K7-Q1Z9-0042-M5A2"));
    EXPECT_EQ(sim->LblApp->text(), QStringLiteral("Microsoft Excel 2010"));

    // Back reloads the candidate screen with the stored names, so start is visible again, but no
    // type is selected.
    sim->CmdRegresar_Click();
    auto* again = screens.find<FrmUsuario>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->TxtNombre->text(), QStringLiteral("Ana"));
    EXPECT_EQ(again->TxtApellido->text(), QStringLiteral("Pérez  López"));
    EXPECT_FALSE(again->CmdIniciar->isHidden());
    EXPECT_EQ(again->ListIndex(), -1);
    EXPECT_FALSE(screens.exists<FrmBienvenida>());

    again->CmbTipo->setCurrentIndex(0);
    again->CmdIniciar_Click();
    auto* training = screens.find<FrmBienvenidaST>();
    ASSERT_NE(training, nullptr);
    EXPECT_TRUE(s.ModoEntrenamiento);
    // The training welcome has no time label at all.
    EXPECT_EQ(training->LblTiempo, nullptr);

    // Three closes made by code and no user close; ends stays 0 because the program kept running.
    EXPECT_EQ(log(), QStringList({kCodeClose.arg("FrmUsuario"), kCodeClose.arg("FrmBienvenida"),
                                  kCodeClose.arg("FrmUsuario")}));
    EXPECT_EQ(ends, 0);
}

TEST_F(WizardTest, WelcomeCountsTheItemsDoubledInTraining) {
    // The count comes from the program's database, before any mode is chosen:
    // a count that cannot be read stays 0 and fails here.
    CuentaReactivos(s);
    ASSERT_EQ(s.ReactivosRestantes, 20);
    candidate("Ana", "López", 1).CmdIniciar_Click();
    EXPECT_EQ(screens.find<FrmBienvenida>()->LblPreguntas->text(), QStringLiteral("20"));
    EXPECT_EQ(s.TotalReactivos, 20);
    screens.find<FrmBienvenida>()->CmdRegresar_Click();
    screens.find<FrmUsuario>()->CmbTipo->setCurrentIndex(0);
    screens.find<FrmUsuario>()->CmdIniciar_Click();
    // Doubling starts from the database count and does not build on the earlier start: simulation
    // gave 20 and training gives 40, not 80, for both the total and the remaining count.
    EXPECT_EQ(screens.find<FrmBienvenidaST>()->LblPreguntas->text(), QStringLiteral("40"));
    EXPECT_EQ(s.TotalReactivos, 40);
    EXPECT_EQ(s.ReactivosRestantes, 40);
}

TEST_F(WizardTest, EachStepLogsOneCloseOfTheScreenLeft) {
    auto& imp = toImportante(0);
    EXPECT_TRUE(imp.isVisible());
    // Five entries, one per screen left, in order. The important-notes screen is still open, so it
    // logs nothing.
    EXPECT_EQ(log(), QStringList({kCodeClose.arg("FrmUsuario"), kCodeClose.arg("FrmBienvenidaST"),
                                  kCodeClose.arg("FrmInstrucciones"), kCodeClose.arg("FrmControles"),
                                  kCodeClose.arg("FrmSugerencias")}));
    // The voucher text is exactly 28 characters long, so right(28) isolates it.
    EXPECT_EQ(imp.LblVersion->text().right(28), QStringLiteral("Voucher: B3K7-Q1Z9-0042-M5A2"));
}

TEST_F(WizardTest, BackFollowsTheModeAndTheChainOfScreens) {
    toImportante(1);
    auto* imp = screens.find<FrmImportante>();
    // Back from this screen hides it and does not unload it, unlike the forward steps.
    imp->CmdRegresar_Click();
    EXPECT_TRUE(screens.exists<FrmImportante>());  // hidden, still loaded
    EXPECT_FALSE(imp->isVisible());
    screens.find<FrmSugerencias>()->CmdRegresar_Click();
    screens.find<FrmControles>()->CmdRegresar_Click();
    // Type 1 was chosen, so the chain leads back to the simulation welcome and the training one is
    // never loaded.
    screens.find<FrmInstrucciones>()->CmdRegresar_Click();
    EXPECT_TRUE(screens.exists<FrmBienvenida>());
    EXPECT_FALSE(screens.exists<FrmBienvenidaST>());
    screens.find<FrmBienvenida>()->CmdIniciar_Click();
    screens.find<FrmInstrucciones>()->CmdIniciar_Click();
    screens.find<FrmControles>()->CmdIniciar_Click();
    screens.find<FrmSugerencias>()->CmdIniciar_Click();
    EXPECT_EQ(screens.find<FrmImportante>(), imp);  // the very same window
    EXPECT_TRUE(imp->isVisible());
}

TEST_F(WizardTest, StartQuestionFollowsTheModeAndNoDoesNothing) {
    auto& imp = toImportante(0);
    // Answers are queued before the click that shows the box.
    m.answerBoxes({machine::kNo});
    imp.CmdIniciar_Click();
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 52);
    EXPECT_EQ(m.boxes()[0].title, QString());
    EXPECT_EQ(m.boxes()[0].prompt,
              QStringLiteral("A partir de éste momento iniciará la prueba de entrenamiento, si estás seguro da clic en "
                             "el botón Sí, en caso contrario da clic en el botón No.\r\n\r\nSi continúas e interrumpes tu "
                             "prueba, se calificarán sólo los ejercicios que hayas resuelto."));
    EXPECT_FALSE(screens.exists<FrmSponsorScreen>());
    EXPECT_TRUE(imp.isVisible());
    // The mode is changed on the state directly, so the prompt shows it is read when the click
    // happens.
    s.ModoEntrenamiento = false;
    m.answerBoxes({machine::kYes});
    imp.CmdIniciar_Click();
    EXPECT_TRUE(m.boxes()[1].prompt.contains(QStringLiteral("la prueba de simulación, si")));
    EXPECT_TRUE(screens.exists<FrmSponsorScreen>());
    EXPECT_TRUE(imp.isVisible());  // stays beneath the curtain
}

TEST_F(WizardTest, CancelLogsReasonZeroAndEndsTheProgram) {
    const QStringList names = {"FrmUsuario", "FrmBienvenidaST", "FrmInstrucciones", "FrmControles", "FrmSugerencias",
                               "FrmImportante"};
    // forward is how many start clicks come before the cancel. For example, forward 3 logs code
    // closes for FrmUsuario, FrmBienvenidaST and FrmInstrucciones, then a user close for
    // FrmControles: four entries.
    for (int forward = 0; forward < names.size(); ++forward) {
        // Each cancel closed and deleted the database: a new start.
        ASSERT_TRUE(testing_support::freshExamDatabase(s));
        // Removed so that log() holds only this iteration's entries.
        QFile::remove(m->realPath(logPath(s)));
        // Type 0, so the path runs through the training welcome, as names lists it.
        auto& u = candidate("Ana", "López", 0);
        bool endsNow = false;
        if (forward == 0) {
            endsNow = endsProgram([&] { u.CmdCancelar_Click(); });
        } else {
            u.CmdIniciar_Click();
            // The first start was already clicked above, so forward - 1 more clicks reach
            // names[forward].
            for (int i = 1; i < forward; ++i) visibleWizard()->CmdIniciar_Click();
            WizardScreen* current = visibleWizard();
            ASSERT_NE(current, nullptr);
            ASSERT_EQ(current->Name(), names[forward]);
            endsNow = endsProgram([&] { current->CmdCancelar_Click(); });
        }
        EXPECT_TRUE(endsNow) << forward;
        const QStringList entries = log();
        ASSERT_EQ(entries.size(), forward + 1);
        EXPECT_TRUE(entries.back().startsWith(kUserClose.arg(names[forward]))) << entries.back().toStdString();
        EXPECT_EQ(visibleWizard(), nullptr);  // every window went, without close handling
    }
}

TEST_F(WizardTest, ScreensAreShapedByTheirKeyColour) {
    toImportante(0);
    // Back makes the suggestions screen visible again while the important screen stays loaded, so
    // both can be inspected.
    screens.find<FrmImportante>()->CmdRegresar_Click();
    auto* sug = screens.find<FrmSugerencias>();
    auto* imp = screens.find<FrmImportante>();
    EXPECT_EQ(sug->background().toImage().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(imp->background().toImage().pixelColor(0, 0), QColor(0, 255, 255));
    for (ShellForm* f : std::initializer_list<ShellForm*>{sug, imp}) {
        // The corner pixel has the key colour and is masked out; the centre point stays inside the
        // shape.
        EXPECT_FALSE(f->mask().contains(QPoint(0, 0)));
        EXPECT_TRUE(f->mask().contains(QPoint(370, 240)));
        EXPECT_EQ(f->size(), QSize(743, 479));
        EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
    }
}

}  // namespace

namespace {

TEST(WordProcessorScreens, TheCandidateScreenNamesWord) {
    testing_support::TestMachine m;
    // A separate machine and state with the word-processor flavour, built without the fixture, so
    // the candidate screen's application label follows the flavour.
    core::ProgramState s(*m, core::Flavour::wordProcessor());
    Screens screens(s);
    auto& u = screens.show<FrmUsuario>();
    EXPECT_EQ(u.LblApl->text(), QStringLiteral("Microsoft Word 2010"));
    EXPECT_TRUE(u.isVisible());
}

}  // namespace
