// The per-item preparation of an item's document, made after it was opened,
// stamped and looked up, and before it is opened again and converted: what
// the item's grader later compares with, and the traces of earlier tests
// (AutoCorrect entries, a building block, an old saved file) removed so that
// what the grader finds is the candidate's. Ids without a case have none.
#include "wordprocessor/engine/WordItems.h"

#include "platform/automation/Automation.h"
#include "platform/fso/FileSystemObject.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "shell/Folders.h"
#include "wordprocessor/WordConstants.h"
#include "wordprocessor/inspection/Helpers.h"
#include "wordprocessor/inspection/StyleRecord.h"
#include "wordprocessor/inspection/TableComparison.h"

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {
constexpr int kTemplate97 = 1;  // wdFormatTemplate (Word 97-2003 template)
constexpr int kBalloonsRight = 1;
constexpr int kReplaceAll = 2;
constexpr int kScrolledForItem111 = 45;
// Item 111: the phrase removed from the starting document before the
// candidate sees it (with its leading blank).
const QString kPhraseRemovedForItem111 = QStringLiteral(" del más brillante general que ha dado la historia");
// Item 145: the document named after the consumer-protection agency.
const QString kAgencyDocument = QStringLiteral("PROCONS b.doc");
constexpr int kSortAlphanumeric = 0, kSortDate = 2, kSortAscending = 0, kSeparateByTabs = 1, kSpanish = 3082;

// Selects a table and sorts it below its heading by one column, with the
// full set of named arguments.
void sortTable(const Variant& app, std::int16_t table, const QString& column, int type) {
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Tables"), table).call(QStringLiteral("Select"));
    const QString paragraphs = QStringLiteral("Párrafos");
    app.get(QStringLiteral("Selection"))
        .call(QStringLiteral("Sort"), arg(QStringLiteral("ExcludeHeader"), true), arg(QStringLiteral("FieldNumber"), column),
              arg(QStringLiteral("SortFieldType"), type), arg(QStringLiteral("SortOrder"), kSortAscending),
              arg(QStringLiteral("FieldNumber2"), QString()), arg(QStringLiteral("SortFieldType2"), kSortAlphanumeric),
              arg(QStringLiteral("SortOrder2"), kSortAscending), arg(QStringLiteral("FieldNumber3"), QString()),
              arg(QStringLiteral("SortFieldType3"), kSortAlphanumeric), arg(QStringLiteral("SortOrder3"), kSortAscending),
              arg(QStringLiteral("Separator"), kSeparateByTabs), arg(QStringLiteral("SortColumn"), false),
              arg(QStringLiteral("CaseSensitive"), false), arg(QStringLiteral("LanguageID"), kSpanish),
              arg(QStringLiteral("SubFieldNumber"), paragraphs), arg(QStringLiteral("SubFieldNumber2"), paragraphs),
              arg(QStringLiteral("SubFieldNumber3"), paragraphs));
}
}  // namespace

// The first entry whose name in capitals is `name` goes; at most one.
void WordItems::deleteAutoCorrectEntry(const QString& name) {
    const Variant entries = s_.AppOffice.get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries"));
    const int count = vb::toLong(entries.get(QStringLiteral("Count")));
    for (int i = 1; i <= count; ++i) {
        const Variant entry = entries.get(QStringLiteral("Item"), i);
        if (vb::ucase(vb::toText(entry.get(QStringLiteral("Name")))) == name) {
            entry.call(QStringLiteral("Delete"));
            return;
        }
    }
}

// A template of the resources written into Personales, opened, saved by Word
// under its bare name as a Word 97-2003 template in Word's current folder,
// and closed: the item's document is in front again.
void WordItems::templateFromAuxiliary(const QString& name, int resource) {
    word_.RutaAuxiliar = s_.machine.programFolder() + QStringLiteral("\\Personales\\") + name + QStringLiteral(".dot");
    services_->GeneraRecursos(resource, word_.RutaAuxiliar);
    const Variant& app = s_.AppOffice;
    app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), word_.RutaAuxiliar);
    app.get(QStringLiteral("ActiveDocument"))
        .call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), name), arg(QStringLiteral("FileFormat"), kTemplate97),
              arg(QStringLiteral("LockComments"), false), arg(QStringLiteral("Password"), QString()),
              arg(QStringLiteral("AddToRecentFiles"), true), arg(QStringLiteral("WritePassword"), QString()),
              arg(QStringLiteral("ReadOnlyRecommended"), false), arg(QStringLiteral("EmbedTrueTypeFonts"), false),
              arg(QStringLiteral("SaveNativePictureFormat"), false), arg(QStringLiteral("SaveFormsData"), false),
              arg(QStringLiteral("SaveAsAOCELetter"), false));
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), false));
}

void WordItems::ensureFolder(const QString& folder) {
    const Variant fso = fso::create(s_.machine);
    if (!vb::toBool(fso.call(QStringLiteral("FolderExists"), folder))) fso.call(QStringLiteral("CreateFolder"), folder);
}

// Item 71: the user's building blocks without the entry the candidate is to
// create. Deleting it restarts Word (saving everything) so the template file
// loses it.
void WordItems::prepareBuildingBlocks() {
    shell::GetOSDirs(s_);
    const QString path = vb::left(s_.DirWindows, 1) + QStringLiteral(":\\Documents and Settings\\") + sUsername(s_) +
                         QStringLiteral("\\Datos de programa\\Microsoft\\Document Building Blocks\\3082\\Building Blocks.dotx");
    s_.AppOffice.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), path);
    auto entries = [&] {
        return s_.AppOffice.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("AttachedTemplate")).get(QStringLiteral("BuildingBlockEntries"));
    };
    word_.CuentaBloques = vb::toInteger(entries().get(QStringLiteral("Count")));
    const int count = word_.CuentaBloques;
    for (int i = 1; i <= count; ++i) {
        const Variant entry = entries().get(QStringLiteral("Item"), i);
        const QString name = vb::ucase(vb::toText(entry.get(QStringLiteral("Name"))));
        const QString category = vb::ucase(vb::toText(entry.get(QStringLiteral("Category")).get(QStringLiteral("Name"))));
        if (name == QStringLiteral("DISCO") || category == QStringLiteral("TECNOLOGÍA")) {
            entry.call(QStringLiteral("Delete"));
            word_.CuentaBloques = static_cast<std::int16_t>(word_.CuentaBloques - 1);
            s_.AppOffice.call(QStringLiteral("Quit"), arg(QStringLiteral("SaveChanges"), true));
            // A new instance made directly, without AbreWord's settings and wait.
            s_.AppOffice = s_.machine.createObject(s_.flavour.progId);
            s_.AppOffice.put(QStringLiteral("Visible"), true);
            return;
        }
    }
    s_.AppOffice.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), true));
}

void WordItems::prepare(std::int16_t id) {
    const Variant& app = s_.AppOffice;
    const QString documents = documentsFolder();
    const QString backups = documents + QStringLiteral("\\RESPALDOS");
    switch (id) {
    case 2:
        deleteAutoCorrectEntry(QStringLiteral("ANDA"));
        break;
    case 4:
        word_.RutaAuxiliar = documents + QStringLiteral("\\Revisado.docx");
        services_->GeneraRecursos(301, word_.RutaAuxiliar);
        break;
    case 6:
        templateFromAuxiliary(QStringLiteral("Calendario"), 302);
        break;
    case 20: {
        ensureFolder(backups);
        const QString old = backups + QStringLiteral("\\ARCHIVO CON CAMBIOS.DOCX");
        const Variant fso = fso::create(s_.machine);
        if (vb::toBool(fso.call(QStringLiteral("FileExists"), old))) fso.call(QStringLiteral("DeleteFile"), old, true);
        break;
    }
    case 29:
        ensureFolder(backups);
        break;
    case 44:
        templateFromAuxiliary(QStringLiteral("Triptico"), 303);
        break;
    case 50:
        services_->GeneraRecursos(304, documents + QStringLiteral("\\Clientes.xls"));
        break;
    case 51: {
        // Settings of the user's word processor, made on a throw-away document.
        app.get(QStringLiteral("Documents")).call(QStringLiteral("Add"));
        const Variant view = app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View"));
        view.put(QStringLiteral("RevisionsBalloonShowConnectingLines"), true);
        view.put(QStringLiteral("RevisionsBalloonSide"), kBalloonsRight);
        app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Close"));
        break;
    }
    case 56:
        app.get(QStringLiteral("Options")).put(QStringLiteral("ShowReadabilityStatistics"), false);
        break;
    case 63:
        // The workbook whose data the candidate's chart is to show.
        services_->GeneraRecursos(305, documents + QStringLiteral("\\") + kSalesWorkbook);
        break;
    case 64:
        services_->GeneraRecursos(306, documents + QStringLiteral("\\Júpiter-El coloso.pps"));
        break;
    case 67:
        ensureFolder(backups);
        s_.machine.sleep(1000);
        word_.RutaDocumentosOriginal = vb::toText(app.get(QStringLiteral("Options")).get(QStringLiteral("DefaultFilePath"), 0));
        services_->GeneraRecursos(307, documents + QStringLiteral("\\Visual Studio.rtf"));
        s_.machine.sleep(1000);
        services_->GeneraRecursos(307, backups + QStringLiteral("\\Visual Studio.rtf"));
        app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), false));
        break;
    case 71:
        prepareBuildingBlocks();
        break;
    case 111: {
        // Every occurrence of the phrase goes; the document is not saved.
        const Variant find = app.get(QStringLiteral("Selection")).get(QStringLiteral("Find"));
        find.call(QStringLiteral("ClearFormatting"));
        find.get(QStringLiteral("Replacement")).call(QStringLiteral("ClearFormatting"));
        find.put(QStringLiteral("Text"), kPhraseRemovedForItem111);
        find.get(QStringLiteral("Replacement")).put(QStringLiteral("Text"), QString());
        find.put(QStringLiteral("Forward"), true);
        find.put(QStringLiteral("Wrap"), kFindContinue);
        for (const char16_t* setting : {u"Format", u"MatchCase", u"MatchWholeWord", u"MatchWildcards", u"MatchSoundsLike", u"MatchAllWordForms"})
            find.put(QString::fromUtf16(setting), false);
        find.call(QStringLiteral("Execute"), arg(QStringLiteral("Replace"), kReplaceAll));
        app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).put(QStringLiteral("VerticalPercentScrolled"), kScrolledForItem111);
        break;
    }
    case 114:
        // The fifth table as it starts and as sorted by its dates; then back
        // in the order of its first column, as it started.
        CapturaTabla(app, kSortedTable, word_.TablaOriginal);
        sortTable(app, kSortedTable, QStringLiteral("Columna 3"), kSortDate);
        CapturaTabla(app, kSortedTable, word_.TablaOrdenada);
        sortTable(app, kSortedTable, QStringLiteral("Columna 1"), kSortAlphanumeric);
        break;
    case 115:
        // The policy that fixes the user name goes, for the rest of the test.
        services_->deleteRegistryValue(QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\Common\\"), QString());
        word_.UsuarioOriginal = vb::toText(app.get(QStringLiteral("Application")).get(QStringLiteral("UserName")));
        word_.InicialesOriginales = vb::toText(app.get(QStringLiteral("Application")).get(QStringLiteral("UserInitials")));
        if (instructionText && setInstructionText)
            setInstructionText(vb::replace(instructionText(), kMisspeltFirstName, kFirstName115));
        break;
    case 119:
        ensureFolder(s_.RutaMisDocumentos + QStringLiteral("\\Cuentos tradicionales"));
        break;
    case 118:
        word_.EstiloTitulo2Original = recordStyle(app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Styles"), QStringLiteral("Título 2")));
        break;
    case 123:
        CapturaTabla(app, kFormulaTable, word_.TablaOriginal);
        break;
    case 129:
        deleteAutoCorrectEntry(QStringLiteral("NP"));
        break;
    case 145:
        // The consumer-protection agency's document; no grader reads it.
        word_.RutaAuxiliar = documents + QStringLiteral("\\") + kAgencyDocument;
        services_->GeneraRecursos(310, word_.RutaAuxiliar);
        break;
    case 144:
        if (instructionText && setInstructionText)
            setInstructionText(vb::replace(instructionText(), QStringLiteral("A4"), QStringLiteral("Carta")));
        break;
    default:
        break;
    }
}

}  // namespace wordprocessor
