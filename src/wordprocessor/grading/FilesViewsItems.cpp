#include "wordprocessor/grading/FilesViewsItems.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"

#include <QFile>

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kTemplateType = 1;

QString caps(const QString& s) { return vb::ucase(s); }

// The starting document, by its full name (the path the opening wrote, also
// with ".doc" once more when `withDoc`).
bool hasStartingFullName(WordGrading& g, bool withDoc) {
    const QString full = caps(g.documentFullName());
    const QString start = caps(g.word().RutaDocumento);
    return full == start || (withDoc && full == start + ".DOC");
}

// The starting document, by its name: the file code with one of `suffixes`.
bool hasStartingName(WordGrading& g, const QStringList& suffixes) {
    const QString name = caps(g.documentName());
    for (const QString& suffix : suffixes)
        if (name == caps(g.call().sNE + suffix)) return true;
    return false;
}

bool inStartingFolder(WordGrading& g, bool inCapitals) {
    const QString path = g.documentPath();
    const QString start = g.word().RutaDocumentosOriginal;
    return inCapitals ? caps(path) == caps(start) : path == start;
}

bool folderEndsWith(WordGrading& g, const QString& folder) {
    return caps(vb::right(g.documentPath(), static_cast<int>(folder.size()))) == folder;
}

// The file the candidate saved: under `name` in a folder ending in `folder`
// it is judged by `rightPlace`; under `name` elsewhere it gets the location
// message; a document never saved the never-saved message; any other name
// `otherName` (the name message unless given). The clean-up follows.
void judgeSavedFile(WordGrading& g, const QString& name, const QString& folder, const std::function<void()>& rightPlace,
                    const std::function<void()>& otherName = {}) {
    g.word().RutaArchivoGuardado = g.documentFullName();
    if (caps(g.documentName()) == name) {
        if (folderEndsWith(g, folder)) rightPlace();
        else g.fail(1, locationMessage(g));
    } else if (g.neverSaved()) {
        g.fail(1, kNoValidDocument);
    } else if (otherName) {
        otherName();
    } else {
        g.fail(1, nameMessage(g));
    }
    saveAsCleanUp(g);
}

void failTemplateMade(WordGrading& g) { g.fail(1, "Creó una plantilla en lugar de crear un documento. "); }

// ---- The items ----------------------------------------------------------------

// Item 6: a new document based on the template Calendario.
void documentFromTemplate(WordGrading& g) {
    if (vb::toLong(g.documents().get("Count")) == 0) return g.untouched();
    g.documents().get("Item", 1).call("Activate");
    const QString attached = vb::toText(g.activeDocument().get("AttachedTemplate").get("Name"));
    const bool isTemplate = vb::equals(g.activeDocument().get("Type"), kTemplateType);
    if (attached == "Calendario.dot") {
        // Reading: the instruction asks for a document; a template made from
        // Calendario (or the template itself) is not one.
        if (isTemplate) return failTemplateMade(g);
        return g.pass();
    }
    if (attached == "Normal.dotm") return g.fail(1, "El documento activo corresponde a un documento basado en la plantilla Normal.dotm ");
    if (isTemplate) return failTemplateMade(g);
    g.fail(1, "La plantilla seleccionada (%1) no es la solicitada o no creó un Documento sino una Plantilla. ", attached);
}

// Item 19: the reading layout.
void readingLayout(WordGrading& g) {
    const Variant view = g.activeWindow().get("View");
    if (vb::isTrue(view.get("ReadingLayout"))) return g.pass();
    if (vb::equals(view.get("Type"), kPrintLayout)) return g.untouched();
    g.fail(1, "No dejó el archivo en la vista Diseño de Lectura");
}

// Item 20: ARCHIVO CON CAMBIOS.DOCX in RESPALDOS with an opening password.
void savedWithPassword(WordGrading& g) {
    if (hasStartingFullName(g, false) && inStartingFolder(g, false)) return g.untouched();
    judgeSavedFile(g, "ARCHIVO CON CAMBIOS.DOCX", "RESPALDOS", [&] {
        if (vb::isTrue(g.activeDocument().get("HasPassword"))) g.pass();
        else g.fail(1, "No guardó el documento con una contraseña de apertura. ");
    });
}

// Item 22: the single-file web page PLANTILLA1.MHT.
void savedAsWebArchive(WordGrading& g) {
    judgeWebPageSave(g, {.startingSuffixes = {".doc", ""}, .type = "MHT", .name = "PLANTILLA1.MHT", .folder = {}});
}

// Item 24: print preview of the document shrunk to one page (sub-item 1)
// shown at a zoom of 88 % (sub-item 2); the pages are counted on the active
// pane, the preview is the document's "Print Preview" bar.
void shrunkInPrintPreview(WordGrading& g) {
    constexpr int kStartingPages = 2;
    constexpr int kStartingZoom = 100;
    constexpr int kWantedZoom = 88;
    const Variant pane = g.activeWindow().get("ActivePane");
    const Variant pages = pane.get("Pages").get("Count");
    const bool preview = vb::isTrue(g.activeDocument().call("CommandBars", "Print Preview").get("Visible"));
    const Variant zoom = pane.get("View").get("Zoom").get("Percentage");
    if (vb::equals(pages, kStartingPages) && !preview && vb::equals(zoom, kStartingZoom)) {
        g.untouched(1);
        g.untouched(2);
        return;
    }
    if (vb::equals(pages, 1) && preview) {
        g.pass(1);
        if (vb::equals(zoom, kWantedZoom)) g.pass(2);
        else g.fail(2, "El valor del Zoom (%1%) no es el solicitado. ", zoom);
        return;
    }
    if (vb::equals(pages, 1)) g.fail(1, "No dejó el documento en la vista preliminar. ");
    else g.fail(1, "No redujo el documento para que ocupe sólo una página. ");
    g.fail(2, "Al haber un error en el inciso anterior, este inciso no se evalúa. ");
}

// Item 27: CUIDADOS ANTES DE NACER.DOCX in MI EMBARAZO.
void savedInNewFolder(WordGrading& g) {
    if (hasStartingName(g, {".doc", ""}) && inStartingFolder(g, false)) return g.untouched();
    judgeSavedFile(g, "CUIDADOS ANTES DE NACER.DOCX", "MI EMBARAZO", [&] { g.pass(); });
}

// Item 28: the document marked as final.
void markedFinal(WordGrading& g) { judgeMarkedFinal(g, "WC03Q28.DOC"); }

// Item 29: sub-item 1 the folder MIS FOTOS, sub-item 2 the name TABLA DE
// PRECIOS.DOCX. The saved file stays.
void savedInFolderUnderName(WordGrading& g) {
    if (hasStartingFullName(g, true) && inStartingFolder(g, true)) {
        g.untouched(1);
        g.untouched(2);
        return;
    }
    if (!folderEndsWith(g, "MIS FOTOS")) {
        g.fail(1, locationMessage(g));
        g.fail(2, "Debido a un error en el inciso anterior, este inciso no se evalúa. ");
        return;
    }
    g.pass(1);
    if (caps(g.documentName()) == "TABLA DE PRECIOS.DOCX") g.pass(2);
    else g.fail(2, g.neverSaved() ? kNoValidDocument : nameMessage(g));
}

// Item 42: the document map, switched off again after a success.
void documentMapShown(WordGrading& g) {
    if (!vb::isTrue(g.activeWindow().get("DocumentMap"))) return g.untouched();
    g.pass();
    g.activeWindow().put("DocumentMap", false);
}

// Item 44: a new template based on the template Triptico.
void templateFromTemplate(WordGrading& g) {
    if (vb::toLong(g.documents().get("Count")) == 0) return g.untouched();
    g.documents().get("Item", 1).call("Activate");
    const QString start = caps(vb::left(g.documentName(), 9));
    if (start == "PLANTILLA") {
        const QString content = vb::toText(g.activeDocument().get("Content").get("Text"));
        if (vb::instr(content, "BITS, BYTES AND CHIPS") > 0) return g.pass();
        return g.fail(1, "No creó un nuevo documento de plantilla basado en la Plantilla Triptico.dotx ");
    }
    if (start == "DOCUMENTO") return g.fail(1, "Generó un documento nuevo de tipo .DOCX y no de tipo Plantilla (.DOTX) ");
    g.fail(1, "El documento que abrió no es una Plantilla de documento. ");
}

// Item 45: the template CONTRATO.DOTX in Mis Documentos.
void savedAsTemplate(WordGrading& g) {
    if (hasStartingFullName(g, true) && inStartingFolder(g, false)) return g.untouched();
    judgeSavedFile(
        g, "CONTRATO.DOTX", "MIS DOCUMENTOS", [&] { g.pass(); },
        [&] {
            if (caps(vb::right(g.documentName(), 4)) == "DOTX") g.fail(1, nameMessage(g));
            else g.fail(1, "No guardó el archivo como PLANTILLA DE DOCUMENTO. ");
        });
}

}  // namespace

QString locationMessage(const WordGrading& g) {
    return engine::sentence("La ubicación en la cual guardó el archivo (%1) no es correcta. ", g.documentPath());
}

QString nameMessage(const WordGrading& g) {
    return engine::sentence("El nombre con el cual guardó el archivo (%1) no es correcto. ", g.documentName());
}

void saveAsCleanUp(WordGrading& g) {
    const bool neverSaved = g.neverSaved();
    g.activeDocument().call("Close", vb::NamedArg{"SaveChanges", false});
    if (neverSaved) return;
    // Kill: the file must be there and go.
    machine::Machine& m = g.state().machine;
    const QString file = g.word().RutaArchivoGuardado;
    if (!m.fileExists(file)) vb::raise(vb::kFileNotFound);
    if (!QFile::remove(m.realPath(file))) vb::raise(vb::kPathFileAccess);
}

void judgeWebPageSave(WordGrading& g, const WebPageSave& w) {
    if (hasStartingName(g, w.startingSuffixes)) return g.untouched();
    g.word().RutaArchivoGuardado = g.documentFullName();
    const QString name = g.documentName();
    if (caps(vb::right(name, 3)) != w.type) {
        g.fail(1, "Guardó el archivo como tipo (%1) el cual es distinto al solicitado. ", vb::right(name, 3));
    } else if (caps(name) != w.name) {
        g.fail(1, "El nombre del archivo (%1) es incorrecto. ", name);
    } else if (!w.folder.isEmpty() && caps(engine::lastFolder(g.documentPath())) != caps(w.folder)) {
        g.fail(1, "Guardó el archivo (%1) en la carpeta '%2', en lugar de la carpeta '%3'. ", name,
               engine::lastFolder(g.documentPath()), w.folder);
    } else {
        g.pass();
    }
    saveAsCleanUp(g);
}

void judgeMarkedFinal(WordGrading& g, const QString& startingName) {
    if (vb::isTrue(g.activeDocument().get("Final"))) return g.pass();
    if (vb::instr(caps(g.documentName()), caps(startingName)) > 0) return g.untouched();
    g.fail(1, "No marcó el documento como 'Final'");
}

WordBranches filesViewsItems() {
    return {
        {6, documentFromTemplate},  {19, readingLayout},   {20, savedWithPassword}, {22, savedAsWebArchive},
        {24, shrunkInPrintPreview},
        {27, savedInNewFolder},     {28, markedFinal},     {29, savedInFolderUnderName}, {42, documentMapShown},
        {44, templateFromTemplate}, {45, savedAsTemplate},
    };
}

}  // namespace wordprocessor
