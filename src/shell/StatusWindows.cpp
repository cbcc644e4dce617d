/*
 * Three top-most floating windows that share the cyan key colour: a clock showing a minutes and
 * seconds text as digit pictures, a panel of three two-digit counters, and a review panel that
 * steps through answered questions. The clock and counters cache ten digit pictures and set each
 * image slot from one character through showDigit, so callers only pass text or numbers. The
 * review panel counts rows, opens a recordset into RegistrosRevision and shows its current row;
 * the navigation buttons move that recordset and then refill the labels. Every window is placed in
 * Form_Load, and review errors go through logFailure after ProcedimientoActual names the running
 * step.
 */
#include "shell/StatusWindows.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "shell/Pictures.h"
#include "core/Queries.h"

#include <QFontMetrics>
#include <QPainter>

namespace shell {

using namespace core;

namespace {

const QColor kCyan = windowsColour(kKeyCyan);
const QSize kClockDigit(33, 45);
const QSize kCounterDigit(20, 30);

// Placement at creation: top-most, at the window's design position where
// that lies inside the screen and out of the way, else at the nearest good
// place inside the screen (Screens::placeFloating).
void place(ShellForm* w) {
    // Placement comes first so that raise() acts on the window at its final position.
    w->screens().placeFloating(w);
    w->raise();
}

// The design positions on the screen.
constexpr QPoint kClockAt(800, 15);
constexpr QPoint kCountersAt(800, 150);
constexpr QPoint kReviewAt(800, 15);  // over the clock

// A digit character selects its cached picture and records its value; any other character,
// including the null QChar passed for slots past the text's end, clears the image and records -1.
void showDigit(PictureBox* image, const std::array<QPixmap, 10>& digits, QChar c) {
    if (c.isDigit()) {
        const int d = c.digitValue();
        image->setPicture(digits[d], d);
    } else {
        image->setPicture(QPixmap(), -1);
    }
}

// Null or empty field values become an empty string, so a missing column value shows just the
// label prefix.
QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : vb::toText(v); }

// Labels one under another, each at least as high as its font's line and
// apart by the gap the first two keep (at least a pixel); the last one ends
// at `bottom` (it wraps into the room left).
void separateLines(std::initializer_list<QLabel*> labels, int bottom) {
    const QList<QLabel*> list(labels);
    // Needs at least two labels. For the review panel, LblTotal ends at 24 + 17 = 41 and LblNo
    // starts at 45, so the gap is 4.
    const int gap = std::max(1, list.at(1)->y() - (list.at(0)->y() + list.at(0)->height()));
    int top = list.front()->y();
    for (QLabel* l : list) {
        const int high = std::max(l->height(), QFontMetrics(l->font()).height());
        // The + 1 is needed because QRect::bottom() is top + height - 1. If each line is 17 pixels
        // high, LblRes starts at 87 and, with bottom 80 + 105 - 1 = 184, gets 184 + 1 - 87 = 98
        // pixels.
        const int height = l == list.back() ? std::max(high, bottom + 1 - top) : high;
        l->setGeometry(l->x(), top, l->width(), height);
        top += height + gap;
    }
}

}  // namespace

// Minutes are padded to three characters and seconds to two around a colon, the same six positions
// showText reads, with the colon at index 3.
QString clockText(int minutes, int seconds) {
    return vb::padLeft(QString::number(minutes), 3) + QLatin1Char(':') + vb::padLeft(QString::number(seconds), 2);
}

// ---- Clock -----------------------------------------------------------------

FrmReloj::FrmReloj(Screens& screens)
    : ShellForm(screens, {.name = QStringLiteral("FrmReloj"),
                          .label = QStringLiteral("FrmReloj"),
                          .size = {240, 87},
                          .keyColour = kKeyCyan,
                          .logsClose = false,
                          .topMost = true,
                          .inTaskbar = false,
                          .floatsAt = kClockAt,
                          .closeHides = true}) {
    // The face is smaller than the window (233 by 81 in 240 by 87), so the cyan fill around it
    // stays as the cut-out area.
    QPixmap bg(240, 87);
    bg.fill(kCyan);
    {
        QPainter p(&bg);
        p.drawPixmap(0, 0, pictures::clockFace({233, 81}, kCyan));
    }
    setBackground(bg);
    // Index equals digit value, which showDigit relies on to pick a picture.
    for (int d = 0; d < 10; ++d) ImgDigitos[d] = pictures::digit(d, kClockDigit);
    ImgMinCen = new PictureBox(this, {40, 19, 33, 45});
    ImgMinDec = new PictureBox(this, {72, 19, 33, 45});
    ImgMinUni = new PictureBox(this, {105, 19, 33, 45});
    // The colon slot is set once here and never changed; showText skips it.
    ImgPuntos = new PictureBox(this, {130, 19, 33, 45});
    ImgSecDec = new PictureBox(this, {155, 19, 33, 45});
    ImgSecUni = new PictureBox(this, {188, 19, 33, 45});
    ImgPuntos->setPicture(pictures::colon(kClockDigit));
    // The whole face is a handle: the six images drag the window too.
    for (auto* img : {ImgMinCen, ImgMinDec, ImgMinUni, ImgPuntos, ImgSecDec, ImgSecUni}) dragAlsoBy(img);
    // The clock opens showing zero in every digit slot until showText is called.
    for (auto* img : {ImgMinCen, ImgMinDec, ImgMinUni, ImgSecDec, ImgSecUni}) img->setPicture(ImgDigitos[0], 0);
}

void FrmReloj::Form_Load() {
    handler(QStringLiteral("Form_Load"), [this] { place(this); });
}

void FrmReloj::showText(const QString& texto) {
    // The null entry lines up with the colon in clockText's output, so that character is skipped.
    PictureBox* images[] = {ImgMinCen, ImgMinDec, ImgMinUni, nullptr, ImgSecDec, ImgSecUni};
    for (int i = 0; i < 6; ++i) {
        if (!images[i]) continue;
        showDigit(images[i], ImgDigitos, i < texto.size() ? texto.at(i) : QChar());
    }
}

// ---- Counters --------------------------------------------------------------

FrmEjercicios::FrmEjercicios(Screens& screens)
    : ShellForm(screens, {.name = QStringLiteral("FrmEjercicios"),
                          .label = QStringLiteral("FrmReloj"),
                          .size = {193, 137},
                          .keyColour = kKeyCyan,
                          .logsClose = false,
                          .topMost = true,
                          .inTaskbar = false,
                          .floatsAt = kCountersAt,
                          .closeHides = true}) {
    QPixmap bg(193, 137);
    bg.fill(kCyan);
    {
        QPainter p(&bg);
        p.drawPixmap(0, 0, pictures::countersPanel({193, 133}, kCyan));
    }
    setBackground(bg);
    for (int d = 0; d < 10; ++d) ImgDigitos[d] = pictures::digit(d, kCounterDigit);
    ImgResuDec = new PictureBox(this, {27, 92, 20, 30});
    ImgResuUni = new PictureBox(this, {47, 92, 20, 30});
    ImgRestDec = new PictureBox(this, {85, 92, 20, 30});
    ImgRestUni = new PictureBox(this, {105, 92, 20, 30});
    ImgOmiDec = new PictureBox(this, {136, 92, 20, 30});
    ImgOmiUni = new PictureBox(this, {156, 92, 20, 30});
    // Tens show 1 and units 0, so each counter reads 10 until showCounts is called.
    for (auto* img : {ImgResuDec, ImgRestDec, ImgOmiDec}) img->setPicture(ImgDigitos[1], 1);
    for (auto* img : {ImgResuUni, ImgRestUni, ImgOmiUni}) img->setPicture(ImgDigitos[0], 0);
}

void FrmEjercicios::Form_Load() {
    handler(QStringLiteral("Form_Load"), [this] { place(this); });
}

void FrmEjercicios::showCounts(int resueltos, int restantes, int omitidos) {
    // Each count is padded to two characters, and only positions 0 and 1 are shown.
    const QString r = vb::padLeft(QString::number(resueltos), 2);
    const QString p = vb::padLeft(QString::number(restantes), 2);
    const QString o = vb::padLeft(QString::number(omitidos), 2);
    showDigit(ImgResuDec, ImgDigitos, r.at(0));
    showDigit(ImgResuUni, ImgDigitos, r.at(1));
    showDigit(ImgRestDec, ImgDigitos, p.at(0));
    showDigit(ImgRestUni, ImgDigitos, p.at(1));
    showDigit(ImgOmiDec, ImgDigitos, o.at(0));
    showDigit(ImgOmiUni, ImgDigitos, o.at(1));
}

// ---- Review ----------------------------------------------------------------

namespace {
const QString kTotal = QStringLiteral("Total de Preguntas Resueltas: ");
const QString kNo = QStringLiteral("Pregunta No: ");
const QString kSta = QStringLiteral("Estatus: ");
const QString kRes = QStringLiteral("Resultado: ");
const QColor kButton(0, 84, 166);
}  // namespace

FrmRevision::FrmRevision(Screens& screens)
    : ShellForm(screens, {.name = QStringLiteral("FrmRevision"),
                          .label = QStringLiteral("FrmRevisión"),
                          .size = {385, 250},
                          .keyColour = kKeyCyan,
                          .logsClose = false,
                          .topMost = true,
                          .inTaskbar = false,
                          .floatsAt = kReviewAt}) {
    // Unlike the clock and counters, closeHides is not set for this window.
    setBackground(pictures::reviewPanel({385, 250}, kCyan));
    LblTotal = new FormLabel(this, {32, 24, 289, 17}, kTotal);
    LblNo = new FormLabel(this, {32, 45, 281, 17}, kNo);
    LblSta = new FormLabel(this, {32, 66, 329, 17}, kSta);
    LblRes = new FormLabel(this, {32, 80, 321, 105}, kRes);
    LblRes->setWordWrap(true);
    LblRes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The design lays the feedback 14 pixels under the status, closer than
    // a line: each label is as high as its font's line and the feedback
    // begins the labels' own gap below the status, ending where designed.
    separateLines({LblTotal, LblNo, LblSta, LblRes}, LblRes->geometry().bottom());
    using pictures::Symbol;
    CmdRef = new ImageButton(this, {128, 200, 32, 32}, pictures::button({32, 32}, kButton, Symbol::Refresh),
                             QStringLiteral("Actualizar"));
    CmdBottom = new ImageButton(this, {176, 200, 32, 32}, pictures::button({32, 32}, kButton, Symbol::First),
                                QStringLiteral("Primero"));
    CmdBack = new ImageButton(this, {224, 200, 32, 32}, pictures::button({32, 32}, kButton, Symbol::Previous),
                              QStringLiteral("Atras..."));
    CmdNext = new ImageButton(this, {272, 200, 32, 32}, pictures::button({32, 32}, kButton, Symbol::Next),
                              QStringLiteral("Adelante..."));
    CmdTop = new ImageButton(this, {320, 200, 32, 32}, pictures::button({32, 32}, kButton, Symbol::Last),
                             QStringLiteral("Último"));
    CmdCancelar = new ImageButton(this, {328, 24, 30, 30}, pictures::button({30, 30}, kButton, Symbol::Cross),
                                  QStringLiteral("Cerrar"));
    connect(CmdRef, &QPushButton::clicked, this, [this] { CmdRef_Click(); });
    connect(CmdBottom, &QPushButton::clicked, this, [this] { CmdBottom_Click(); });
    connect(CmdBack, &QPushButton::clicked, this, [this] { CmdBack_Click(); });
    connect(CmdNext, &QPushButton::clicked, this, [this] { CmdNext_Click(); });
    connect(CmdTop, &QPushButton::clicked, this, [this] { CmdTop_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

// Releases the recordset still held when the window is destroyed.
FrmRevision::~FrmRevision() { closeIfOpen(RegistrosRevision); }

void FrmRevision::logFailure(const vb::Error& e) {
    ManejaError(state(), e.number(), e.description(), QStringLiteral("FrmRevisión"), state().ProcedimientoActual, 64, 0,
                false);
}

void FrmRevision::Form_Load() {
    handler(QStringLiteral("Form_Load"), [this] {
        // The data is loaded before placement, so the window appears with its labels already
        // filled.
        TraeDatos();
        place(this);
    });
}

void FrmRevision::TraeDatos() {
    ProgramState& s = state();
    s.ProcedimientoActual = QStringLiteral("TraeDatos");
    try {
        vb::Variant rs = openQuery(s, QStringLiteral("SELECT count(*) as Total From Res;"));
        // The count recordset is closed right after reading, before the navigation recordset is
        // opened.
        const std::int16_t total = vb::toInteger(fieldValue(rs, QStringLiteral("Total")));
        closeIfOpen(rs);
        LblTotal->setText(kTotal + QString::number(total));
        // With zero rows, the previous recordset and the number, status and result labels are left
        // as they were; only the total changes.
        if (total > 0) {
            // The old recordset is closed before the variable is replaced, so only one navigation
            // recordset is open at a time.
            closeIfOpen(RegistrosRevision);
            RegistrosRevision = vb::Variant();
            RegistrosRevision = openQuery(s, QStringLiteral("SELECT Preg.No, Res.Resultado, Res.Status FROM Preg INNER "
                                                            "JOIN Res ON Preg.Id = Res.IdPregunta ORDER BY Preg.No;"));
            // A fresh recordset sits on its first row, so the panel opens on the lowest question
            // number.
            RellenaDatos();
        }
    } catch (const vb::Error& e) {
        logFailure(e);
    }
}

void FrmRevision::RellenaDatos() {
    // Set before reading so a failure is reported under this step's name.
    state().ProcedimientoActual = QStringLiteral("RellenaDatos");
    try {
        const QString no = textOf(fieldValue(RegistrosRevision, QStringLiteral("No")));
        const QString res = textOf(fieldValue(RegistrosRevision, QStringLiteral("Resultado")));
        const QString sta = textOf(fieldValue(RegistrosRevision, QStringLiteral("Status")));
        LblNo->setText(kNo + no);
        LblRes->setText(kRes + res);
        LblSta->setText(kSta + sta);
    } catch (const vb::Error& e) {
        logFailure(e);
    }
}

void FrmRevision::CmdRef_Click() {
    vb::resumeNext([this] { TraeDatos(); });
}

void FrmRevision::CmdBottom_Click() {
    // RellenaDatos runs outside the guarded move, so the labels are redrawn even when the move
    // fails.
    vb::resumeNext([this] { RegistrosRevision.call(QStringLiteral("MoveFirst")); });
    RellenaDatos();
}

void FrmRevision::CmdTop_Click() {
    vb::resumeNext([this] { RegistrosRevision.call(QStringLiteral("MoveLast")); });
    RellenaDatos();
}

void FrmRevision::CmdBack_Click() {
    // Until TraeDatos has opened a recordset there is nothing to step through.
    if (!RegistrosRevision.isObject()) return;
    vb::resumeNext([this] {
        RegistrosRevision.call(QStringLiteral("MovePrevious"));
        // Stepping back past the first row returns to it, so the labels always show a real row.
        if (atStart(RegistrosRevision)) RegistrosRevision.call(QStringLiteral("MoveFirst"));
        RellenaDatos();
    });
}

void FrmRevision::CmdNext_Click() {
    if (!RegistrosRevision.isObject()) return;
    vb::resumeNext([this] {
        RegistrosRevision.call(QStringLiteral("MoveNext"));
        // Likewise, stepping past the last row returns to the last one.
        if (atEnd(RegistrosRevision)) RegistrosRevision.call(QStringLiteral("MoveLast"));
        RellenaDatos();
    });
}

void FrmRevision::CmdCancelar_Click() {
    state().ProcedimientoActual = QStringLiteral("CmdCancelar_Click");
    try {
        // Failures while unloading are logged under this handler's name instead of propagating.
        screens().unloadForm(this, 1);
    } catch (const vb::Error& e) {
        logFailure(e);
    }
}

}  // namespace shell
