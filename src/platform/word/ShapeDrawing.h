#pragma once
// How the window draws shapes: an inline shape as a picture of its size,
// and a floating shape as a box on its page.

#include "platform/word/LineDrawing.h"

#include <QImage>

namespace word {

struct InlineShapeInfo;
struct ShapeData;

// An inline shape as the window shows it, at its size and `scale` pixels a
// point: a picture as a grey-blue area with a frame and its file's name, an
// object shown as an icon as a page with a folded corner above its label,
// an object shown as content as a white frame with its class's name, a
// chart's bars, a SmartArt graphic's shapes, a WordArt as its text.
QImage inlineShapeImage(const InlineShapeInfo& info, double scale);

// A floating shape in the box it takes on its page: a text box with its
// text, a picture as a grey-blue area (lighter or darker by its
// brightness) with its name, another shape filled and outlined with its
// text; what it stands for as an inline shape (a WordArt, a chart) as that
// is drawn; its shadow behind it. A text box and a shape in front of the
// text go in front of it; others behind it, so that the text the layout
// puts there (it does not flow around them) stays readable.
// Returns the lines of text it shows.
std::vector<ShownLine> drawFloatingShape(const ShapeData& shape, const QRectF& box, double scale, PageLayers& out);

}  // namespace word
