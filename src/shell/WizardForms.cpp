/*
 * The wizard screens that come before a test: the candidate's sign-in, the welcome for a training
 * or a timed test, then instructions, controls, suggestions and the important notes. Each screen
 * is built in its constructor at fixed positions over a drawn background, and its Form_Load fills
 * its labels from the program state. A Continue or Back click shows the neighbouring screen first
 * and then unloads the current one, except on the important-notes screen. FrmUsuario stores the
 * names in ProgramState and picks the welcome screen by the chosen test type. The welcome screen
 * sets ModoEntrenamiento and counts the items, and later screens read that mode.
 */
#include "shell/WizardForms.h"

#include "runtime/Strings.h"
#include "shell/Certificate.h"
#include "shell/Curtain.h"
#include "core/Database.h"
#include "shell/Pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace shell {

using namespace core;

namespace {

// Button colours as red, green, blue; 0, 84, 166 is #0054a6, the blue also painted behind the name
// on the welcome screen.
const QColor kBlueButton(0, 84, 166);
const QColor kGreenButton(46, 160, 67);

QFont berlin(double points, bool bold = false) { return designFont(QStringLiteral("Berlin Sans FB"), points, bold); }

void colour(QLabel* label, QColor c) { label->setStyleSheet(QStringLiteral("color: %1;").arg(c.name())); }

// A Windows colour value &H00BBGGRR: the low byte is red and bits 16-23 are blue, so 0xE0E0E0 is a
// grey of 224 in each channel and 0x404040 a grey of 64.
QColor fromVb(unsigned rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// A text box as high as its font needs, centred on its row of the design.
// A face with a wide line gap (the metric twin of the design's face, where
// it is installed) asks more for its smallest height than for its hint.
void fitHeight(QLineEdit* box) {
    // The box only grows, never shrinks, and keeps its centre. For example, a box at y 263 of
    // height 18 has its centre at (263 + 280) / 2 = 271; if 22 pixels are needed, it moves to y
    // 271 − 11 = 260.
    const int needed = std::max(box->sizeHint().height(), box->minimumSizeHint().height());
    if (needed <= box->height()) return;
    const QRect g = box->geometry();
    box->setGeometry(g.x(), g.center().y() - needed / 2, g.width(), needed);
}

// A text longer than its box (which scrolls it) shows whole in the box's
// tooltip.
void tipWhenLong(QLineEdit* box) {
    // setText also emits textChanged, so names written back by a Back click get their tooltip too.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        // The box's frame and margins take a few pixels on each side.
        const bool cut = QFontMetrics(box->font()).horizontalAdvance(text) > box->width() - 10;
        box->setToolTip(cut ? text : QString());
    });
}

// The width the text of an editable drop-down box has to show itself.
int editFieldWidth(const QComboBox* box) {
    // The option is built from the box's own state so that the style computes the same edit field
    // the box draws.
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    // The line edit keeps a small margin on each side of its text.
    return field.width() - 6;
}

// Makes the text of an editable drop-down box seen whole and from its
// start: the box widens up to `maxRight`, then its font steps down.
void fitEditText(QComboBox* box, int maxRight) {
    // The first loop widens the box by one pixel at a time, to the right because resize keeps x,
    // until the text fits or the right edge reaches maxRight. The second loop lowers the font by
    // 0.25 point while the text still overflows and the size is above 6.5; from 9 points it goes
    // down to 6.5 at most after ten steps. The height then follows the new font, and the cursor
    // goes back to 0 so that the start of the text shows.
    auto fits = [box] { return QFontMetrics(box->font()).horizontalAdvance(box->currentText()) <= editFieldWidth(box); };
    while (!fits() && box->geometry().right() < maxRight) box->resize(box->width() + 1, box->height());
    QFont f = box->font();
    while (!fits() && f.pointSizeF() > 6.5) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        box->setFont(f);
    }
    const int needed = box->sizeHint().height();
    if (needed > box->height()) box->resize(box->width(), needed);
    if (QLineEdit* edit = box->lineEdit()) edit->setCursorPosition(0);
}

}  // namespace

// ---- Candidate screen ----------------------------------------------------

FrmUsuario::FrmUsuario(Screens& screens)
    : ShellForm(screens,
                {.name = QStringLiteral("FrmUsuario"),
                 .label = kWizardLabel,
                 .size = kWizardSize,
                 .keyColour = kKeyCyan,
                 .centred = true}) {
    // The background is drawn in the key colour, so every pixel of that colour is cut out of the
    // window when it is shaped.
    setBackground(pictures::screenBackground(
        kWizardSize, windowsColour(kKeyCyan), QStringLiteral("Inicio de sesión"),
        {QStringLiteral("Escribe tus datos correctamente: se usarán en las constancias y diplomas que obtengas.")},
        120, QRect(240, 215, 430, 195)));
    TxtNombre = new QLineEdit(this);
    TxtNombre->setGeometry(480, 263, 161, 18);
    TxtNombre->setFont(berlin(12));
    TxtApellido = new QLineEdit(this);
    TxtApellido->setGeometry(480, 304, 161, 18);
    TxtApellido->setFont(berlin(12));
    CmbTipo = new QComboBox(this);
    CmbTipo->setGeometry(480, 336, 161, 21);
    // Editable, but with NoInsert, so the prompt can stand as edit text without becoming an item,
    // and typing never adds one.
    CmbTipo->setEditable(true);
    CmbTipo->setInsertPolicy(QComboBox::NoInsert);
    // The order of these items matters: index 0 leads to FrmBienvenidaST (training) and index 1
    // leads to FrmBienvenida.
    CmbTipo->addItems({QStringLiteral("Entrenamiento"), QStringLiteral("Reduvuriv")});
    CmbTipo->setCurrentIndex(-1);
    CmbTipo->setFont(berlin(9));
    // The prompt and the 9-point font are set before fitEditText, because it measures that text in
    // that font.
    CmbTipo->setEditText(QStringLiteral("Selecciona el tipo de prueba..."));
    // Seen whole inside the dark field of the picture.
    fitEditText(CmbTipo, 668);
    // Done after the fonts are set, since the needed height depends on the font.
    fitHeight(TxtNombre);
    fitHeight(TxtApellido);
    tipWhenLong(TxtNombre);
    tipWhenLong(TxtApellido);
    setTabOrder(TxtNombre, TxtApellido);
    setTabOrder(TxtApellido, CmbTipo);

    Label1 = new FormLabel(this, {392, 265, 75, 18}, QStringLiteral("Nombre(s):"));
    Label2 = new FormLabel(this, {392, 306, 63, 18}, QStringLiteral("Apellidos:"));
    for (auto* l : {Label1, Label2}) {
        l->setFont(berlin(12));
        colour(l, fromVb(0xE0E0E0));
    }
    CmdIniciar = new ImageButton(this, {560, 368, 86, 30},
                                 pictures::button({86, 30}, kBlueButton, pictures::Symbol::Word, QStringLiteral("ENTRAR")),
                                 QStringLiteral("Continuar"));
    // Stays hidden until both names hold text other than blanks (see TxtChange).
    CmdIniciar->setVisible(false);
    CmdCancelar = new ImageButton(this, {696, 32, 13, 13}, pictures::button({13, 13}, kBlueButton, pictures::Symbol::Cross),
                                  QStringLiteral("Cerrar"));
    LblApl = new FormLabel(this, {252, 224, 390, 26});
    LblApl->setFont(berlin(18));
    colour(LblApl, Qt::white);
    LblVersion = new FormLabel(this, {321, 440, 64, 15});
    LblDR = new FormLabel(this, {64, 440, 179, 15});
    for (auto* l : {LblVersion, LblDR}) {
        l->setFont(berlin(9.75));
        colour(l, fromVb(0x404040));
    }

    // Both boxes call the same check, so editing either one can show or hide the button.
    connect(TxtNombre, &QLineEdit::textChanged, this, [this] { TxtChange(); });
    connect(TxtApellido, &QLineEdit::textChanged, this, [this] { TxtChange(); });
    connect(CmdIniciar, &QPushButton::clicked, this, [this] { CmdIniciar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

void FrmUsuario::Form_Load() {
    handler(QStringLiteral("Form_Load"), [this] {
        LblApl->setText(applicationLabel(state()));
        LblVersion->setText(versionLabel(state(), false));
        LblDR->setText(QStringLiteral("Todos los derechos reservados"));
    });
}

void FrmUsuario::TxtChange() {
    // Trimmed, so a name made only of spaces counts as empty.
    CmdIniciar->setVisible(!vb::trim(TxtNombre->text()).isEmpty() && !vb::trim(TxtApellido->text()).isEmpty());
}

// The box is editable, so its index can stay set while the candidate types other text. A typed
// text that differs from the item's text counts as no choice: choosing "Entrenamiento" and then
// deleting part of it gives −1.
int FrmUsuario::ListIndex() const {
    const int index = CmbTipo->currentIndex();
    if (index < 0 || CmbTipo->currentText() != CmbTipo->itemText(index)) return -1;
    return index;
}

// Besides the Cc category, this checks the Unicode line and paragraph separators, which are not in
// that category. An empty text has none.
bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// Checked in this order: control characters on the untrimmed text, then unprintable characters,
// then the names are stored, and only then the test type. A missing type therefore still leaves
// the new names in the state, and the click returns without leaving the screen.
void FrmUsuario::CmdIniciar_Click() {
    handler(QStringLiteral("CmdIniciar_Click"), [this] {
        ProgramState& s = state();
        // Names go on the certificate and into its file name: a control
        // character (a tab, a line break, a NUL pasted in) is refused, and
        // the candidate writes the name again.
        if (hasControlCharacter(TxtNombre->text()) || hasControlCharacter(TxtApellido->text())) {
            s.machine.msgBox(kNameControlCharacterMessage, 64, kProductTitle);
            return;
        }
        // Nor is a name with characters the certificate cannot print (letters
        // its font lacks, right-to-left letters): the candidate is told which,
        // and writes the name again.
        const QString nombre = vb::trim(TxtNombre->text());
        const QString apellido = vb::trim(TxtApellido->text());
        // The same full name that NombreCompleto holds, checked as a whole before it is stored.
        const QStringList unprintable = unprintableNameCharacters(nombre + QLatin1Char(' ') + apellido);
        if (!unprintable.isEmpty()) {
            s.machine.msgBox(unprintableNameMessage(unprintable), 64, kProductTitle);
            return;
        }
        s.NombreUsuario = nombre;
        s.ApellidoUsuario = apellido;
        // NombreCompleto is what the welcome screen shows in its name label.
        s.NombreCompleto = s.NombreUsuario + QLatin1Char(' ') + s.ApellidoUsuario;
        const int index = ListIndex();
        if (index < 0) {
            s.machine.msgBox(QStringLiteral("Selecciona el tipo de prueba que quieres realizar."), 64, kProductTitle);
            return;
        }
        if (index == 0)
            screens().show<FrmBienvenidaST>();
        else
            screens().show<FrmBienvenida>();
        // Shown before unloading, so there is always a wizard screen on view.
        screens().unload<FrmUsuario>(1);
    });
}

void FrmUsuario::CmdCancelar_Click() {
    handler(QStringLiteral("CmdCancelar_Click"), [this] {
        // The exit is recorded under this form's name before the program ends.
        RegistraSalida(state(), Name(), 0);
        screens().endProgram();
    });
}

// ---- The shared layout ---------------------------------------------------

WizardScreen::WizardScreen(Screens& screens, const QString& name, const QString& label, long key,
                           const QString& title, const QStringList& paragraphs, bool welcome)
    : ShellForm(screens, {.name = name, .label = label, .size = kWizardSize, .keyColour = key, .centred = true}) {
    // Welcome screens put their paragraphs lower (at 250 rather than 120) and reserve a box in the
    // picture; the other screens pass an empty rectangle.
    setBackground(pictures::screenBackground(kWizardSize, windowsColour(key), title, paragraphs, welcome ? 250 : 120,
                                             welcome ? QRect(170, 112, 420, 125) : QRect()));
    CmdIniciar = new ImageButton(this, {600, 428, 44, 45},
                                 pictures::button({44, 45}, kGreenButton, pictures::Symbol::ArrowRight),
                                 QStringLiteral("Continuar..."));
    CmdRegresar = new ImageButton(this, {112, 428, 45, 45},
                                  pictures::button({45, 45}, kGreenButton, pictures::Symbol::ArrowLeft),
                                  QStringLiteral("Regresar..."));
    CmdCancelar = new ImageButton(this, {640, 56, 13, 13}, pictures::button({13, 13}, kBlueButton, pictures::Symbol::Cross),
                                  QStringLiteral("Cerrar"));
    LblVersion = new FormLabel(this, {72, 8, 608, 15});
    LblVersion->setFont(berlin(9.75));
    // On a welcome screen the version text is a darker grey (0xC0C0C0) than elsewhere (0xE0E0E0).
    colour(LblVersion, fromVb(welcome ? 0xC0C0C0 : 0xE0E0E0));
    LblApp = new FormLabel(this, {160, 439, 438, 23});
    LblApp->setFont(berlin(15.75));
    LblApp->setAlignment(Qt::AlignCenter);
    colour(LblApp, Qt::white);
    connect(CmdIniciar, &QPushButton::clicked, this, [this] { CmdIniciar_Click(); });
    connect(CmdRegresar, &QPushButton::clicked, this, [this] { CmdRegresar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

void WizardScreen::Form_Load() {
    handler(QStringLiteral("Form_Load"), [this] {
        LblApp->setText(applicationLabel(state()));
        LblVersion->setText(versionLabel(state(), true));
    });
}

void WizardScreen::CmdCancelar_Click() {
    handler(QStringLiteral("CmdCancelar_Click"), [this] {
        RegistraSalida(state(), Name(), 0);
        screens().endProgram();
    });
}

// ---- Welcome screens -------------------------------------------------------

WelcomeScreen::WelcomeScreen(Screens& screens, const QString& name, bool training)
    : WizardScreen(screens, name, kWizardLabel, kKeyCyan, QStringLiteral("¡Bienvenido!"),
                   {training ? QStringLiteral("Estás por iniciar una prueba de entrenamiento: resolverás los reactivos "
                                              "indicados, sin límite de tiempo.")
                             : QStringLiteral("Estás por iniciar una prueba: resolverás los reactivos indicados en el "
                                              "número de minutos indicado como máximo."),
                    QStringLiteral("Al terminar, un reporte te dirá si estás preparado para el examen de certificación. "
                                   "Continuar inicia la prueba y Cerrar la detiene. ¡Mucha suerte!")},
                   true),
      training_(training) {
    {
        // The fixed captions are painted onto a copy of the background rather than placed as
        // labels, so they belong to the picture. The painter is ended before the copy is set back.
        QPixmap bg = background();
        QPainter p(&bg);
        p.setPen(Qt::white);
        p.setFont(berlin(12));
        p.drawText(QRect(184, 165, 390, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Tu prueba tiene:"));
        p.drawText(QRect(184, 200, 84, 25), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Reactivos: "));
        p.drawText(QRect(330, 200, 155, 25), Qt::AlignRight | Qt::AlignVCenter,
                   training ? QStringLiteral("Sin límite de tiempo") : QStringLiteral("Minutos: "));
        p.end();
        setBackground(bg);
    }
    // A name longer than its blue field ends in "…" there, whole in the tooltip.
    LblNombre = new ElidedLabel(this, {184, 127, 390, 26});
    LblNombre->setFont(berlin(12));
    colour(LblNombre, Qt::white);
    // This style sheet sets the text colour itself, together with the blue field behind the name.
    LblNombre->setStyleSheet(QStringLiteral("color: white; background: #0054a6;"));
    LblPreguntas = new FormLabel(this, {272, 200, 41, 25});
    LblPreguntas->setFont(designFont(QStringLiteral("Berlin Sans FB Demi"), 15.75, true));
    LblPreguntas->setAlignment(Qt::AlignCenter);
    LblPreguntas->setStyleSheet(QStringLiteral("color: white; background: #2e8b57;"));
    // LblTiempo is created only for a timed test, so it does not exist in training. Its value is
    // the fixed text "50".
    if (!training) {
        LblTiempo = new FormLabel(this, {488, 200, 41, 25}, QStringLiteral("50"));
        LblTiempo->setFont(LblPreguntas->font());
        LblTiempo->setAlignment(Qt::AlignCenter);
        LblTiempo->setStyleSheet(LblPreguntas->styleSheet());
    }
}

void WelcomeScreen::Form_Load() {
    handler(QStringLiteral("Form_Load"), [this] {
        ProgramState& s = state();
        LblNombre->setFullText(s.NombreCompleto);
        LblApp->setText(applicationLabel(s));
        LblVersion->setText(versionLabel(s, true));
        // The mode is set before CuentaReactivos, which may depend on it, and FrmInstrucciones'
        // Back click reads it later to choose the welcome screen.
        s.ModoEntrenamiento = training_;
        CuentaReactivos(s);
        // ReactivosRestantes is read after CuentaReactivos has filled it.
        LblPreguntas->setText(QString::number(s.ReactivosRestantes));
    });
}

void WelcomeScreen::CmdIniciar_Click() {
    handler(QStringLiteral("CmdIniciar_Click"), [this] {
        screens().show<FrmInstrucciones>();
        screens().unloadForm(this, 1);
    });
}

void WelcomeScreen::CmdRegresar_Click() {
    handler(QStringLiteral("CmdRegresar_Click"), [this] {
        ProgramState& s = state();
        // Setting the stored names emits textChanged, so TxtChange shows Entrar again if both
        // names are filled. The test type is not restored here.
        FrmUsuario& usuario = screens().load<FrmUsuario>();
        usuario.TxtNombre->setText(s.NombreUsuario);
        usuario.TxtApellido->setText(s.ApellidoUsuario);
        screens().show<FrmUsuario>();
        screens().unloadForm(this, 1);
    });
}

FrmBienvenidaST::FrmBienvenidaST(Screens& screens) : WelcomeScreen(screens, QStringLiteral("FrmBienvenidaST"), true) {}
FrmBienvenida::FrmBienvenida(Screens& screens) : WelcomeScreen(screens, QStringLiteral("FrmBienvenida"), false) {}

// ---- Information screens -------------------------------------------------

FrmInstrucciones::FrmInstrucciones(Screens& screens)
    : WizardScreen(screens, QStringLiteral("FrmInstrucciones"), kWizardLabel, kKeyRed, QStringLiteral("Instrucciones"),
                   {QStringLiteral("Evaluar: califica el reactivo y pasa al siguiente; no hay regreso."),
                    QStringLiteral("Reiniciar: vuelve a empezar sólo el reactivo actual, no la prueba ni el tiempo."),
                    QStringLiteral("Cancelar: sólo para emergencias; se califican los reactivos resueltos."),
                    QStringLiteral("Dejar para después: pasa el reactivo al final; el tiempo no se extiende.")},
                   false) {}

void FrmInstrucciones::CmdIniciar_Click() {
    handler(QStringLiteral("CmdIniciar_Click"), [this] {
        screens().show<FrmControles>();
        screens().unloadForm(this, 1);
    });
}

void FrmInstrucciones::CmdRegresar_Click() {
    handler(QStringLiteral("CmdRegresar_Click"), [this] {
        // Back returns to the welcome screen of the mode chosen earlier.
        if (state().ModoEntrenamiento)
            screens().show<FrmBienvenidaST>();
        else
            screens().show<FrmBienvenida>();
        screens().unloadForm(this, 1);
    });
}

// This screen reports its errors under its own name, not under kWizardLabel.
FrmControles::FrmControles(Screens& screens)
    : WizardScreen(screens, QStringLiteral("FrmControles"), QStringLiteral("FrmControles"), kKeyCyan,
                   QStringLiteral("Controles"),
                   {QStringLiteral("Reloj: muestra el tiempo restante; puedes mostrarlo u ocultarlo."),
                    QStringLiteral("Ventana de estado: reactivos resueltos, restantes y omitidos."),
                    QStringLiteral("Un icono de la barra de instrucciones muestra u oculta cada uno.")},
                   false) {}

void FrmControles::CmdIniciar_Click() {
    handler(QStringLiteral("CmdIniciar_Click"), [this] {
        screens().show<FrmSugerencias>();
        screens().unloadForm(this, 1);
    });
}

void FrmControles::CmdRegresar_Click() {
    handler(QStringLiteral("CmdRegresar_Click"), [this] {
        screens().show<FrmInstrucciones>();
        screens().unloadForm(this, 1);
    });
}

FrmSugerencias::FrmSugerencias(Screens& screens)
    : WizardScreen(screens, QStringLiteral("FrmSugerencias"), kWizardLabel, kKeyRed, QStringLiteral("Sugerencias"),
                   {QStringLiteral("1. Haz sólo lo que se te pide."),
                    QStringLiteral("2. Se califica el resultado, no el método ni el tiempo empleado."),
                    QStringLiteral("3. Cada inciso cuenta."),
                    QStringLiteral("4. Cierra todo cuadro de diálogo y panel antes de evaluar, salvo que se indique otra cosa."),
                    QStringLiteral("5. Se califica la ortografía, no las mayúsculas y minúsculas.")},
                   false) {}

void FrmSugerencias::CmdIniciar_Click() {
    handler(QStringLiteral("CmdIniciar_Click"), [this] {
        screens().show<FrmImportante>();
        screens().unloadForm(this, 1);
    });
}

void FrmSugerencias::CmdRegresar_Click() {
    handler(QStringLiteral("CmdRegresar_Click"), [this] {
        screens().show<FrmControles>();
        screens().unloadForm(this, 1);
    });
}

// ---- Important notes -----------------------------------------------------

FrmImportante::FrmImportante(Screens& screens)
    : WizardScreen(screens, QStringLiteral("FrmImportante"), kWizardLabel, kKeyCyan, QStringLiteral("Importante"),
                   {QStringLiteral("Si la computadora se bloquea o falla durante la prueba, termina la aplicación con el "
                                   "Administrador de tareas de Windows y vuelve a iniciar la prueba."),
                    QStringLiteral("Si las fallas continúan, comunícate con el Administrador del Centro de Certificación.")},
                   false) {}

// The question, then a blank line (\r\n\r\n), then the warning about an interrupted test; only the
// kind of test changes between the two modes.
QString startQuestion(bool training) {
    return QStringLiteral("A partir de éste momento iniciará la prueba de ") +
           (training ? QStringLiteral("entrenamiento") : QStringLiteral("simulación")) +
           QStringLiteral(", si estás seguro da clic en el botón Sí, en caso contrario da clic en el botón No.") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("Si continúas e interrumpes tu prueba, se calificarán sólo los ejercicios que hayas resuelto.");
}

void FrmImportante::CmdIniciar_Click() {
    handler(QStringLiteral("CmdIniciar_Click"), [this] {
        // Asked with style 52 and no title; only kYes moves on.
        const int answer = state().machine.msgBox(startQuestion(state().ModoEntrenamiento), 52, QString());
        // On Yes the sponsor screen is shown and this screen stays loaded. Any other answer leaves
        // everything as it is.
        if (answer == machine::kYes) screens().show<FrmSponsorScreen>();
    });
}

void FrmImportante::CmdRegresar_Click() {
    handler(QStringLiteral("CmdRegresar_Click"), [this] {
        screens().show<FrmSugerencias>();
        // Hidden rather than unloaded, unlike the other screens' Back buttons, so Form_QueryUnload
        // does not run for it.
        hide();
    });
}

void FrmImportante::Form_QueryUnload(int UnloadMode) {
    // Only UnloadMode 1 brings the engine back, while every unload is recorded with its mode.
    if (UnloadMode == 1) screens().showEngine();
    RegistraSalida(state(), QStringLiteral("FrmImportante"), UnloadMode);
}

}  // namespace shell
