#pragma once
// Reads a written PDF back with an independent reader (poppler's pdftotext
// and pdfinfo), so tests check the file, not the writer's own idea of it.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>
#include <QString>
#include <QStringList>

namespace testing_support {

// The text of a PDF file, pages separated by form feeds; with `layout` the
// reader keeps the lines' horizontal arrangement.
inline QString pdfText(const QString& realPath, bool layout = false) {
    QProcess p;
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << realPath << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page (1-based).
inline QString pdfPageText(const QString& realPath, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                                          QString::number(page), QStringLiteral("-l"), QString::number(page),
                                          realPath, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The number of pages pdfinfo reports (-1 when it cannot read the file).
inline int pdfPageCount(const QString& realPath) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {realPath});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// What pdffonts says of a PDF file: its exit code, its table of fonts, and
// what it wrote to its error output (a malformed font or character map is
// told there).
struct PdfFontsReport {
    int exitCode = -1;
    QString table;
    QString errors;
};
inline PdfFontsReport pdfFonts(const QString& realPath) {
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {realPath});
    PdfFontsReport out;
    if (!p.waitForFinished(30000)) return out;
    out.exitCode = p.exitCode();
    out.table = QString::fromUtf8(p.readAllStandardOutput());
    out.errors = QString::fromUtf8(p.readAllStandardError());
    return out;
}

// A part of a page as poppler draws it, in grey at 72 dots an inch (one
// pixel a point), `area` in points from the page's top left corner; a null
// picture when it cannot be drawn.
inline QImage pdfPicture(const QString& realPath, int page, const QRect& area) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-x"),
             QString::number(area.x()), QStringLiteral("-y"), QString::number(area.y()), QStringLiteral("-W"),
             QString::number(area.width()), QStringLiteral("-H"), QString::number(area.height()), realPath});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QImage::fromData(p.readAllStandardOutput(), "PGM");
}

// The words of a page with their boxes (pdftotext -bbox): the top of each
// word in points from the page's top, by word.
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
inline std::vector<PdfWord> pdfWords(const QString& realPath, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), realPath, QStringLiteral("-")});
    std::vector<PdfWord> out;
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return out;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        PdfWord w;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        w.text = m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out.push_back(w);
    }
    return out;
}

// The page's lines from top to bottom: words whose tops lie within two
// points of each other form one line, read left to right and joined by one
// blank. Each line is given with its top.
struct PdfLine {
    double top = 0;
    QString text;
};
inline std::vector<PdfLine> pdfLines(const QString& realPath, int page) {
    auto words = pdfWords(realPath, page);
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.yMin < b.yMin - 2 || (std::abs(a.yMin - b.yMin) <= 2 && a.xMin < b.xMin);
    });
    std::vector<PdfLine> lines;
    std::vector<std::vector<PdfWord>> groups;
    for (const auto& w : words) {
        if (groups.empty() || std::abs(groups.back().front().yMin - w.yMin) > 2) groups.emplace_back();
        groups.back().push_back(w);
    }
    for (auto& g : groups) {
        std::sort(g.begin(), g.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        PdfLine line;
        line.top = g.front().yMin;
        for (const auto& w : g) line.text += (line.text.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace testing_support
