#pragma once
// The right answer to each word-processor item of the catalogue, as a
// candidate who follows the instruction gives it, through the object model of
// the running word processor (and, where the instruction asks for a new
// folder, the machine's file system). Used by the item tests and by the
// tests that drive a whole test.

#include "platform/automation/Automation.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"

#include <QString>
#include <functional>
#include <map>

namespace word_answers {

using automation::arg;
using vb::Variant;

using Answer = std::function<void(machine::Machine& m, const Variant& app)>;

inline QString personales(machine::Machine& m) { return m.programFolder() + QStringLiteral("\\Personales"); }
inline QString documents(machine::Machine& m) { return personales(m) + QStringLiteral("\\Mis Documentos"); }

inline void saveAs(const Variant& app, const QString& path, int format = -1, const QString& password = {}) {
    const Variant doc = app.get(QStringLiteral("ActiveDocument"));
    if (format < 0 && password.isEmpty()) doc.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path));
    else if (password.isEmpty()) doc.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path), arg(QStringLiteral("FileFormat"), format));
    else doc.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path), arg(QStringLiteral("Password"), password));
}

inline void protect(const Variant& app, int type, const QString& password) {
    app.get(QStringLiteral("ActiveDocument"))
        .call(QStringLiteral("Protect"), arg(QStringLiteral("Type"), type), arg(QStringLiteral("Password"), password));
}

// The paragraph that follows the one whose text (without its mark) is
// `text`, in the active document.
inline Variant paragraphAfter(const Variant& app, const QString& text) {
    const Variant paragraphs = app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Paragraphs"));
    const int count = vb::toLong(paragraphs.get(QStringLiteral("Count")));
    for (int k = 1; k < count; ++k)
        if (vb::toText(paragraphs.call(QStringLiteral("Item"), k).get(QStringLiteral("Range")).get(QStringLiteral("Text"))) == text + QChar(13))
            return paragraphs.call(QStringLiteral("Item"), k + 1);
    return Variant();
}

// A section break of a type (WdBreakType) at a position of the main text.
inline void sectionBreakAt(const Variant& app, int position, int type) {
    app.get(QStringLiteral("ActiveDocument"))
        .call(QStringLiteral("Range"), position, position)
        .call(QStringLiteral("InsertBreak"), arg(QStringLiteral("Type"), type));
}

// Comments the first instance of a word of the active document.
inline void commentWord(const Variant& app, const QString& word, const QString& text) {
    const Variant doc = app.get(QStringLiteral("ActiveDocument"));
    const Variant found = doc.get(QStringLiteral("Content"));
    found.get(QStringLiteral("Find")).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), word));
    doc.get(QStringLiteral("Comments")).call(QStringLiteral("Add"), found, text);
}

constexpr int kSectionBreakNextPage = 2;
constexpr int kSectionBreakContinuous = 3;

// The answers by item id.
inline const std::map<int, Answer>& rightAnswers() {
    static const std::map<int, Answer> answers = {
        {6, [](machine::Machine& m, const Variant& app) {
             app.get(QStringLiteral("Documents"))
                 .call(QStringLiteral("Add"), arg(QStringLiteral("Template"), personales(m) + QStringLiteral("\\Calendario.dot")));
         }},
        {14, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("TaskPanes")).get(QStringLiteral("Item"), 10).put(QStringLiteral("Visible"), true);
         }},
        {19, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).put(QStringLiteral("ReadingLayout"), true);
         }},
        {20, [](machine::Machine& m, const Variant& app) {
             saveAs(app, documents(m) + QStringLiteral("\\RESPALDOS\\Archivo con cambios.docx"), -1, QStringLiteral("573"));
         }},
        {22, [](machine::Machine& m, const Variant& app) { saveAs(app, documents(m) + QStringLiteral("\\Plantilla1.mht"), 9); }},
        {27, [](machine::Machine& m, const Variant& app) {
             m.createFolder(documents(m) + QStringLiteral("\\Mi embarazo"));
             saveAs(app, documents(m) + QStringLiteral("\\Mi embarazo\\Cuidados antes de nacer.docx"));
         }},
        {28, [](machine::Machine&, const Variant& app) { app.get(QStringLiteral("ActiveDocument")).put(QStringLiteral("Final"), true); }},
        {29, [](machine::Machine& m, const Variant& app) {
             m.createFolder(documents(m) + QStringLiteral("\\Mis fotos"));
             saveAs(app, documents(m) + QStringLiteral("\\Mis fotos\\Tabla de precios.docx"));
         }},
        {42, [](machine::Machine&, const Variant& app) { app.get(QStringLiteral("ActiveWindow")).put(QStringLiteral("DocumentMap"), true); }},
        {44, [](machine::Machine& m, const Variant& app) {
             app.get(QStringLiteral("Documents"))
                 .call(QStringLiteral("Add"), arg(QStringLiteral("Template"), personales(m) + QStringLiteral("\\Triptico.dot")),
                       arg(QStringLiteral("NewTemplate"), true));
         }},
        {45, [](machine::Machine& m, const Variant& app) { saveAs(app, documents(m) + QStringLiteral("\\Contrato.dotx"), 14); }},
        {51, [](machine::Machine&, const Variant& app) {
             const Variant view = app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View"));
             view.put(QStringLiteral("RevisionsBalloonShowConnectingLines"), false);
             view.put(QStringLiteral("RevisionsBalloonSide"), 0);
         }},
        {61, [](machine::Machine&, const Variant& app) { protect(app, 0, QStringLiteral("573")); }},
        {66, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("Options")).put(QStringLiteral("ShowReadabilityStatistics"), true);
         }},
        {67, [](machine::Machine& m, const Variant& app) {
             vb::invoke(app.get(QStringLiteral("Options")), QStringLiteral("DefaultFilePath"), vb::CallKind::Put,
                        vb::Args{Variant(0), Variant(documents(m) + QStringLiteral("\\RESPALDOS"))});
             app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), documents(m) + QStringLiteral("\\RESPALDOS\\Visual Studio.rtf"));
         }},
        {68, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("PageSetup")).put(QStringLiteral("DifferentFirstPageHeaderFooter"), true);
         }},
        {32, [](machine::Machine&, const Variant& app) {
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             doc.get(QStringLiteral("Bookmarks")).get(QStringLiteral("Item"), QStringLiteral("titulo")).call(QStringLiteral("Select"));
             app.get(QStringLiteral("Selection")).get(QStringLiteral("Comments")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).put(
                 QStringLiteral("Text"), QStringLiteral("Revisar Comunicado"));
         }},
        {34, [](machine::Machine&, const Variant& app) {
             const Variant doc = app.get(QStringLiteral("ActiveDocument"));
             const Variant subtitle = doc.get(QStringLiteral("Bookmarks")).get(QStringLiteral("Item"), QStringLiteral("msg")).get(QStringLiteral("Range"));
             doc.get(QStringLiteral("Comments")).call(QStringLiteral("Add"), subtitle, QStringLiteral("AGREGUE FOTOGRAFÍA AQUÍ"));
         }},
        {101, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Comments")).get(QStringLiteral("Item"), 4).get(QStringLiteral("Range")).put(
                 QStringLiteral("Text"), QStringLiteral("¿DECIDIÓ? VERIFICAR PALABRA"));
         }},
        {102, [](machine::Machine&, const Variant& app) {
             constexpr int kDocumentProperties = 8;  // wdRDIDocumentProperties
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("RemoveDocumentInformation"), kDocumentProperties);
         }},
        {116, [](machine::Machine&, const Variant& app) { commentWord(app, QStringLiteral("pregoneros"), QStringLiteral("INVESTIGAR PALABRA")); }},
        {129, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries")).call(QStringLiteral("Add"), QStringLiteral("NP"),
                                                                                         QStringLiteral("Napoleón Pradera"));
         }},
        {107, [](machine::Machine&, const Variant& app) {
             // Every section's footer numbers its pages A, B, C.
             const Variant sections = app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Sections"));
             for (int k = 1; k <= vb::toLong(sections.get(QStringLiteral("Count"))); ++k)
                 sections.call(QStringLiteral("Item"), k).call(QStringLiteral("Footers"), 1).get(QStringLiteral("PageNumbers")).put(QStringLiteral("NumberStyle"), 3);
         }},
        {109, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("Selection")).call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("Predicciones")));
         }},
        {112, [](machine::Machine&, const Variant& app) {
             // The paragraph alone in a section between two continuous breaks, in two columns.
             const Variant range = paragraphAfter(app, QStringLiteral("Antecedentes históricos")).get(QStringLiteral("Range"));
             const int start = vb::toLong(range.get(QStringLiteral("Start"))), end = vb::toLong(range.get(QStringLiteral("End")));
             sectionBreakAt(app, end, kSectionBreakContinuous);
             sectionBreakAt(app, start, kSectionBreakContinuous);
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Sections"), 2).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), 2);
         }},
        {115, [](machine::Machine&, const Variant& app) {
             app.put(QStringLiteral("UserName"), QStringLiteral("Andrés Velarde"));
             app.put(QStringLiteral("UserInitials"), QStringLiteral("AV"));
         }},
        {135, [](machine::Machine&, const Variant& app) {
             // From the start of page 2 to the end: no space before.
             const Variant selection = app.get(QStringLiteral("Selection"));
             selection.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 1), arg(QStringLiteral("Which"), 1), arg(QStringLiteral("Name"), QStringLiteral("2")));
             selection.call(QStringLiteral("EndKey"), arg(QStringLiteral("Unit"), 6), arg(QStringLiteral("Extend"), 1));
             selection.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("SpaceBefore"), 0);
         }},
        {144, [](machine::Machine&, const Variant& app) {
             // Letter paper for the section in columns only.
             app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Sections"), 2).get(QStringLiteral("PageSetup")).put(QStringLiteral("PaperSize"), 2);
         }},
        {119, [](machine::Machine& m, const Variant& app) {
             saveAs(app, documents(m) + QStringLiteral("\\Cuentos tradicionales\\Rumpelstiltskin.htm"), 8);
         }},
        {122, [](machine::Machine&, const Variant& app) {
             app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("PageSetup")).put(QStringLiteral("DifferentFirstPageHeaderFooter"), true);
         }},
        {131, [](machine::Machine&, const Variant& app) { app.get(QStringLiteral("ActiveDocument")).put(QStringLiteral("Final"), true); }},
        {141, [](machine::Machine&, const Variant& app) { protect(app, 3, QStringLiteral("pafrelo")); }},
    };
    return answers;
}

}  // namespace word_answers
