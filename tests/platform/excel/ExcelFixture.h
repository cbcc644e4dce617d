#pragma once
// A temporary machine with the emulated spreadsheet application installed,
// and helpers to write starting workbooks from their text form.

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "support/TestMachine.h"
#include "platform/excel/Office.h"
#include "platform/excel/WorkbookText.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace excel_test {

using vb::Variant;

// The bytes of a picture file of one colour, `width` by `height` pixels.
inline QByteArray pictureFile(int width, int height, QColor colour = Qt::red, const char* format = "PNG") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The fault a workbook's text form stops the build at ("line 2: …"), or
// "" when it builds.
inline std::string textFormFault(const QString& text) {
    try {
        excel::buildWorkbookFromText(text);
        return {};
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

class ExcelTest : public ::testing::Test {
protected:
    ExcelTest() {
        office().install();
        excel::registerExcelClass(*tm);
    }
    excel::Office& office() { return tm->service<excel::Office>(); }
    Variant create() { return tm->createObject(QStringLiteral("Excel.Application")); }
    // Writes a workbook described as text to a Windows path of the machine.
    // Picture files the text names are found in the machine's folder `pictures`.
    void writeBook(const QString& windowsPath, const QString& text, const QString& pictures = {}) {
        tm.writeFile(windowsPath, excel::buildWorkbookFromText(text, 51, pictures.isEmpty() ? QString() : tm->realPath(pictures)));
    }
    // A fresh application with the workbook open.
    Variant openBook(const QString& windowsPath, const QString& text, const QString& pictures = {}) {
        writeBook(windowsPath, text, pictures);
        Variant app = create();
        app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), windowsPath);
        return app;
    }

    // The file of the active workbook of `app`, saved as a new file that is
    // then closed.
    QByteArray savedFile(const Variant& app) {
        Variant book = app.get(QStringLiteral("ActiveWorkbook"));
        book.call(QStringLiteral("SaveAs"), QStringLiteral("C:\\guardado.xlsx"), 51);
        book.call(QStringLiteral("Close"));
        return tm.readFile(QStringLiteral("C:\\guardado.xlsx"));
    }
    // Opens in `app` the file `saved` with `number` written in place of
    // `was`, which the file holds once; answers the error number of the open
    // (0: it opened).
    int openEdited(const Variant& app, QByteArray saved, const QByteArray& was, const char* number) {
        EXPECT_EQ(saved.count(was), 1) << was.toStdString();
        tm.writeFile(QStringLiteral("C:\\editado.xlsx"), saved.replace(was, number));
        return vb::errorNumberOf([&] { app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\editado.xlsx")); });
    }
    static int openBooks(const Variant& app) { return vb::toLong(app.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))); }

    testing_support::TestMachine tm;
};

}  // namespace excel_test
