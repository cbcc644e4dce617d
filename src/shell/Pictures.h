#pragma once
// The pictures of the programs' windows, drawn by the program itself: the
// product logo (the one picture of it, which every window and the
// certificate show), the screens' backgrounds, the buttons, the digits of the
// clock and counters windows, and the start-up windows' pictures.

#include <QByteArray>
#include <QImage>
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace shell::pictures {

// The product logo, 682 by 248 pixels: drawn (or loaded) once per run.
const QImage& logo();
// The same as a picture for a window, shared by every window that shows it.
QPixmap logoPixmap();
// The logo as JPEG bytes (what the certificate prints).
QByteArray logoJpeg();

// A screen's background: a white panel with rounded corners on the key
// colour, a header band with the logo, a title, paragraphs from `textTop`
// down, an optional dark blue field (for white labels) and a green band at
// the bottom.
QPixmap screenBackground(QSize size, QColor key, const QString& title, const QStringList& paragraphs,
                         int textTop = 120, QRect darkField = QRect());

// A digit (0 to 9) of the clock (33 x 45) or of the counters (20 x 30).
QPixmap digit(int d, QSize size);
// The clock's colon (33 x 45).
QPixmap colon(QSize size);
// The clock's dark face, the counters' panel, the review panel.
QPixmap clockFace(QSize size, QColor key);
QPixmap countersPanel(QSize size, QColor key);
QPixmap reviewPanel(QSize size, QColor key);

// A round or rectangular button picture with a symbol or a word on it.
enum class Symbol { ArrowRight, ArrowLeft, Cross, First, Previous, Next, Last, Refresh, Word };
QPixmap button(QSize size, QColor colour, Symbol symbol, const QString& word = QString());

// The picture buttons of the item engine's panel, each drawn as what it
// does: evaluate (a tick), leave for later (an arrow to the end), restart (a
// turning arrow), cancel (a stop sign), show or hide the clock (a clock
// face), show or hide the item counters (three counters), review the
// results (a sheet under a magnifying glass).
enum class PanelPicture { Evaluate, Later, Restart, Cancel, Clock, Exercises, Review };
QPixmap panelPicture(PanelPicture which, QSize size);

// ---- Start-up windows (areas meant to be cut out of a shaped window are
// painted in its exact key colour) ----

// The splash background for a product number (2 spreadsheet, 5 word
// processor; other numbers give a neutral background), 494 x 305 pixels,
// with rounded corners in the cyan key colour.
QPixmap splashBackground(int productNumber);

// The terms of use as a picture 743 pixels wide and 1066 tall.
QPixmap termsPicture(const QString& appWord);

QPixmap headerBand(int width);
QPixmap footerBand(int width);
QPixmap scrollBar(int height);
// A scroll button: an arrow up (true) or down (false).
QPixmap scrollButton(bool up);
// The Start button ("CONTINUAR") and the close cross.
QPixmap startButton();
QPixmap closeButton();

// ---- Pictures made at build time ----------------------------------------
//
// The pictures of the windows a candidate sees first (the splash, the terms
// and the candidate screen of both programs, and the logo) are drawn by this
// code when the programs are built and carried in them (the build tool
// verandel_make_pictures records them while it makes those windows; the
// programs link verandel_pictures_data). A program that carries a picture
// loads it instead of drawing it: no fonts to find and no paths to fill
// while the candidate waits. A program built without them (the tests) draws
// every picture, the same picture.

// While set, every picture of the kinds above is drawn (never loaded) and
// given to the recorder with the name under which the programs find it.
using PictureRecorder = std::function<void(const QString& name, const QImage& picture)>;
void recordBuiltPictures(PictureRecorder recorder);
void stopRecordingBuiltPictures();
// The bytes under which a recorded picture is carried.
QByteArray builtPictureBytes(const QImage& picture);

// How many pictures of those kinds this run has drawn because it did not
// carry them (for tests).
int builtPicturesDrawn();

}  // namespace shell::pictures
