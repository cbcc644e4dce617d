#pragma once
// Item cases on the drawing objects of the active sheet: its shapes, links and
// sheets at hand, and a picture file of the candidate's own.

#include "ItemCases.h"

#include <QImage>

namespace spreadsheet_test {

class DrawingCaseTest : public ItemCaseTest {
protected:
    Variant shapes() const { return sheet().get(QStringLiteral("Shapes")); }
    Variant shape(const Variant& indexOrName) const { return sheet().get(QStringLiteral("Shapes"), indexOrName); }
    Variant links() const { return sheet().get(QStringLiteral("Hyperlinks")); }

    // A picture file of the candidate's own on the machine (40 by 30 pixels).
    QString candidatePicture() {
        const QString path = QStringLiteral("C:\\Fotos\\foto.png");
        if (!machine->fileExists(path)) {
            machine->createFolder(QStringLiteral("C:\\Fotos"));
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            EXPECT_TRUE(image.save(machine->realPath(path)));
        }
        return path;
    }
};

}  // namespace spreadsheet_test
