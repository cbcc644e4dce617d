/*
 * Builds each start-up picture at run time with QPainter, each function painting onto a fresh
 * filled pixmap and returning it, with no state shared beyond two brand colours. The splash keeps
 * its corners in the cyan key colour so a shaped window can cut them out. The terms picture wraps
 * numbered paragraphs down a tall white page. The band, scroll, button and close pictures are
 * small fixed-size tiles whose sizes match the places the start-up windows give them.
 */
#include "shell/StartUpPictures.h"

#include "shell/WindowConventions.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

namespace shell::pictures {

namespace {

const QColor kGreen(0x21, 0x73, 0x46);
const QColor kBlue(0x2b, 0x57, 0x9a);

// Every picture starts here, so any pixel a function does not paint keeps this fill; the splash
// relies on this for its cut-out corners.
QPixmap blank(int w, int h, const QColor& fill) {
    QPixmap p(w, h);
    p.fill(fill);
    return p;
}

}  // namespace

QPixmap splashBackground(int productNumber) {
    const int w = 494, h = 305;
    QPixmap pix = blank(w, h, windowsColour(kKeyCyan));
    QPainter p(&pix);
    // Hard edges: anti-aliased pixels next to the key colour would not be
    // cut out and would fringe the shape.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Product 2 gets green, 5 gets blue, and any other number falls through to grey.
    const QColor base = productNumber == 2 ? kGreen : productNumber == 5 ? kBlue : QColor(0x60, 0x60, 0x60);
    QPainterPath shape;
    // Rounded corners of radius 22: the pixels outside the curve stay key cyan from blank().
    shape.addRoundedRect(QRectF(0, 0, w, h), 22, 22);
    // A vertical gradient from 135% lighter at the top to 130% darker at the bottom of the chosen
    // base.
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base.darker(130));
    p.fillPath(shape, g);
    // A band of squares that suggests a sheet (2) or lines of text (5).
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    if (productNumber == 2) {
        // Columns start at x 300, 328, … 468 (seven) and rows at y 40, 60, … 180 (eight), each
        // cell 28 by 20.
        for (int x = 300; x < 470; x += 28)
            for (int y = 40; y < 200; y += 20) p.drawRect(x, y, 28, 20);
    } else {
        // Ten lines at y 50, 66, … 194; the length varies with y, e.g. y 50 gives (350 % 120) + 40
        // = 150, so the line runs from x 300 to 450.
        for (int y = 50; y < 200; y += 16) p.drawLine(300, y, 300 + ((y * 7) % 120) + 40, y);
    }
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Sans Serif"), 26, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(30, 40, 260, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Verandel"));
    f.setPointSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(30, 90, 260, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Doverazor"));
    return pix;
}

// appWord is inserted only into the first paragraph.
QPixmap termsPicture(const QString& appWord) {
    const int w = 743, h = 1066;
    QPixmap pix = blank(w, h, Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(QColor(0x30, 0x30, 0x30));
    QFont title(QStringLiteral("Sans Serif"), 13, QFont::Bold);
    QFont body(QStringLiteral("Sans Serif"), 10);
    int y = 110;
    p.setFont(title);
    p.drawText(QRect(40, y, w - 120, 24), Qt::AlignLeft, QStringLiteral("Términos y condiciones de uso"));
    y += 40;
    const QStringList paragraphs = {
        QStringLiteral("1. Este programa es un simulador de examen. Le permite practicar con Microsoft ") + appWord +
            QStringLiteral(" en las condiciones de una prueba de certificación."),
        QStringLiteral("2. Durante la prueba el programa modifica temporalmente la configuración de Microsoft "
                       "Office y del escritorio: desactiva comandos y atajos, oculta la barra de tareas y dirige "
                       "sus carpetas Documentos e Imágenes a la carpeta de trabajo del programa."),
        QStringLiteral("3. Al terminar, cancelar o cerrar la prueba el programa restablece los valores "
                       "estándar de esa configuración. No guarda una copia de los valores anteriores."),
        QStringLiteral("4. No puede iniciar la prueba mientras Access, Excel, Outlook, PowerPoint o Word estén "
                       "abiertos. Guarde su trabajo y cierre esas aplicaciones antes de continuar."),
        QStringLiteral("5. Los documentos que cree durante la prueba se eliminan al comenzar cada ejercicio "
                       "y al terminar la prueba. No guarde información personal en la carpeta de trabajo."),
        QStringLiteral("6. Sus resultados se guardan en este equipo: un respaldo cifrado, el historial de "
                       "pruebas y, si lo solicita, una constancia en formato PDF."),
        QStringLiteral("7. La calificación es orientativa y no sustituye a la certificación oficial. El "
                       "puntaje mínimo aprobatorio del simulacro es de 700 puntos sobre 1000."),
        QStringLiteral("8. El programa registra sus eventos en una bitácora dentro de su propia carpeta. La "
                       "bitácora no contiene contraseñas ni datos distintos de los que usted escribe."),
        QStringLiteral("9. Si requiere ayuda, acuda con el Administrador del Centro de Certificación."),
        QStringLiteral("10. Al marcar la casilla de aceptación y presionar el botón para continuar usted "
                       "declara haber leído y aceptado estos términos y condiciones."),
    };
    p.setFont(body);
    for (const QString& para : paragraphs) {
        const QRect box(40, y, w - 120, 200);
        // Measures the wrapped paragraph first so the next one can start below it: if the text
        // takes 48 pixels, y moves down 48 + 26 = 74.
        const QRect used = p.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, para);
        p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft, para);
        y += used.height() + 26;
    }
    return pix;
}

QPixmap headerBand(int width) {
    // A 64-pixel band with the title inset 24 pixels from each side.
    QPixmap pix = blank(width, 64, kGreen);
    QPainter p(&pix);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Sans Serif"), 15, QFont::Bold));
    p.drawText(QRect(24, 0, width - 48, 64), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Verandel Doverazor - Acuerdo de uso"));
    return pix;
}

QPixmap footerBand(int width) {
    // A 78-pixel light band whose only mark is a separator line along its top edge.
    QPixmap pix = blank(width, 78, QColor(0xee, 0xee, 0xee));
    QPainter p(&pix);
    p.setPen(QColor(0xcc, 0xcc, 0xcc));
    p.drawLine(0, 0, width, 0);
    return pix;
}

QPixmap scrollBar(int height) {
    QPixmap pix = blank(16, height, QColor(0xdd, 0xdd, 0xdd));
    QPainter p(&pix);
    // The 6-pixel track sits at x 5 so it is centred in the 16-pixel width: (16 - 6) / 2 = 5.
    p.fillRect(QRect(5, 0, 6, height), QColor(0xb0, 0xb0, 0xb0));
    return pix;
}

QPixmap scrollButton(bool up) {
    QPixmap pix = blank(16, 16, kGreen);
    QPainter p(&pix);
    // Anti-aliasing is on here, unlike the splash, because this tile has no key colour that soft
    // edges would fringe.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    QPolygonF arrow;
    // Both triangles fit inside the 16 by 16 tile, pointing up or down.
    if (up)
        arrow << QPointF(8, 3) << QPointF(14, 12) << QPointF(2, 12);
    else
        arrow << QPointF(2, 4) << QPointF(14, 4) << QPointF(8, 13);
    p.drawPolygon(arrow);
    return pix;
}

QPixmap startButton() {
    QPixmap pix = blank(110, 32, kGreen);
    QPainter p(&pix);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Sans Serif"), 10, QFont::Bold));
    // The label is centred in the whole 110 by 32 tile.
    p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("CONTINUAR"));
    return pix;
}

QPixmap closeButton() {
    // A red 16 by 16 square crossed by two white diagonals drawn with a 2-pixel pen.
    QPixmap pix = blank(16, 16, QColor(0xc0, 0x30, 0x30));
    QPainter p(&pix);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
    return pix;
}

}  // namespace shell::pictures
