#pragma once
// The pictures of the start-up windows, drawn at run time. Areas meant to
// be cut out of a shaped window are painted in its exact key colour.

#include <QPixmap>
#include <QString>

namespace shell::pictures {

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

}  // namespace shell::pictures
