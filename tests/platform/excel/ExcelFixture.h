#pragma once
// A temporary machine with the emulated spreadsheet application installed,
// and helpers to write starting workbooks from their text form.

#include "runtime/Error.h"
#include "support/TestMachine.h"
#include "platform/excel/Office.h"
#include "platform/excel/WorkbookText.h"

#include <gtest/gtest.h>

namespace excel_test {

using vb::Variant;

class ExcelTest : public ::testing::Test {
protected:
    ExcelTest() {
        office().install();
        excel::registerExcelClass(*tm);
    }
    excel::Office& office() { return tm->service<excel::Office>(); }
    Variant create() { return tm->createObject(QStringLiteral("Excel.Application")); }
    // Writes a workbook described as text to a Windows path of the machine.
    void writeBook(const QString& windowsPath, const QString& text) {
        tm.writeFile(windowsPath, excel::buildWorkbookFromText(text));
    }
    // A fresh application with the workbook open.
    Variant openBook(const QString& windowsPath, const QString& text) {
        writeBook(windowsPath, text);
        Variant app = create();
        app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), windowsPath);
        return app;
    }

    testing_support::TestMachine tm;
};

}  // namespace excel_test
