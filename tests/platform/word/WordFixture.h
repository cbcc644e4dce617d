#pragma once
// A temporary machine with the emulated word processor installed, and
// helpers to write documents from their text form and to drive the object
// model.

#include "platform/word/Document.h"
#include "platform/word/DocumentText.h"
#include "platform/word/Office.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace word_test {

using vb::Variant;
using automation::arg;

class WordTest : public ::testing::Test {
protected:
    WordTest() {
        office().install();
        word::registerWordClass(*tm);
    }
    word::Office& office() { return tm->service<word::Office>(); }
    Variant create() { return tm->createObject(QStringLiteral("Word.Application")); }
    // Writes a document described as text to a Windows path of the machine.
    void writeDoc(const QString& windowsPath, const QString& text) {
        tm.writeFile(windowsPath, word::buildDocumentFromText(text, word::formatForExtension(windowsPath)));
    }
    // A fresh application with the document open (and active).
    Variant openDoc(const QString& windowsPath, const QString& text) {
        writeDoc(windowsPath, text);
        Variant app = create();
        app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), windowsPath);
        return app;
    }
    // The application with a document of this text open, under C:\doc.docx.
    Variant withText(const QString& text) { return openDoc(QStringLiteral("C:\\doc.docx"), text); }

    static int number(const Variant& v) { return vb::toLong(v); }
    static QString text(const Variant& v) { return vb::toText(v); }
    // The error number of a call (0 when it worked).
    template <class F>
    static int errorOf(F&& f) {
        return vb::errorNumberOf(std::forward<F>(f));
    }

    testing_support::TestMachine tm;
};

// Save formats with a file name of each kind: the four a family is checked in
// at least (the binary, the open XML, the web page and the rich text), and
// every format a document can be saved in.
struct SaveFormat {
    QString name;
    int format;
};
inline const std::vector<SaveFormat> kMainSaveFormats = {
    {QStringLiteral("uno.doc"), 0}, {QStringLiteral("dos.docx"), 12}, {QStringLiteral("tres.htm"), 8}, {QStringLiteral("cuatro.rtf"), 6}};
inline const std::vector<SaveFormat> kEverySaveFormat = {
    {QStringLiteral("uno.doc"), 0},    {QStringLiteral("dos.dot"), 1},   {QStringLiteral("tres.docx"), 12},
    {QStringLiteral("cuatro.htm"), 8}, {QStringLiteral("cinco.mht"), 9}, {QStringLiteral("seis.rtf"), 6}};

// Saves the active document of `app` under C:\Docs in each format, closes it
// and opens it again, then checks the reopened document (traced by its name).
inline void reopenedInEachFormat(const Variant& app, const std::vector<SaveFormat>& formats,
                                 const std::function<void(const Variant& reopened, const QString& name)>& check) {
    const Variant docs = app.get(QStringLiteral("Documents"));
    for (const SaveFormat& f : formats) {
        SCOPED_TRACE(f.name.toStdString());
        const QString path = QStringLiteral("C:\\Docs\\") + f.name;
        Variant current = app.get(QStringLiteral("ActiveDocument"));
        current.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path), arg(QStringLiteral("FileFormat"), f.format));
        current.call(QStringLiteral("Close"));
        check(docs.call(QStringLiteral("Open"), path), f.name);
    }
}

// Text with the object model's marks written readably: "¶" for chr(13),
// "¤" for chr(7), "§" for chr(12), "→" for a tab.
inline QString shown(QString s) {
    s.replace(QChar(13), QStringLiteral("¶")).replace(QChar(7), QStringLiteral("¤")).replace(QChar(12), QStringLiteral("§"));
    return s.replace(QChar(9), QStringLiteral("→"));
}

}  // namespace word_test
