/*
 * Implements the context that item graders use to reach the running Word instance. It gives
 * shortcuts to the application's document, window, selection and options, moves by bookmark or
 * unit, and recovers after an automation error by closing the document or restarting Word. Each
 * CalificaReactivo entry builds a fresh context from its call's arguments and hands it, with one
 * branch set, to the engine's grading frame. installGraders stores these entries and a branch
 * lookup on the items object, and makeEngine does so for each Word engine it makes.
 */
#include "wordprocessor/grading/WordGrading.h"

#include "engine/PanelLayout.h"
#include "platform/automation/Automation.h"
#include "engine/ResultRows.h"
#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "core/ErrorReporting.h"
#include "wordprocessor/WordConstants.h"
#include "wordprocessor/grading/Branches.h"

namespace wordprocessor {

using vb::Variant;

namespace {
// This is the error number afterWordError handles by closing the document unsaved and marking the
// item untouched, instead of restarting Word.
constexpr int kMemberMissing = 5941;
constexpr int kUserTemplatesPath = 2;
constexpr int kGoToBookmark = -1;  // wdGoToBookmark
}  // namespace

WordGrading::WordGrading(WordItems& items, engine::GradingCall call)
    : engine::ItemGrading(items.state(), items.services(), std::move(call)), items_(items) {}

// Each accessor reads the property from the application on every call, so no document, window or
// selection is held between calls.
Variant WordGrading::activeDocument() const { return app().get("ActiveDocument"); }
Variant WordGrading::activeWindow() const { return app().get("ActiveWindow"); }
Variant WordGrading::documents() const { return app().get("Documents"); }
Variant WordGrading::options() const { return app().get("Options"); }
Variant WordGrading::selection() const { return app().get("Selection"); }

QString WordGrading::documentName() const { return vb::toText(activeDocument().get("Name")); }
QString WordGrading::documentPath() const { return vb::toText(activeDocument().get("Path")); }
QString WordGrading::documentFullName() const { return vb::toText(activeDocument().get("FullName")); }

// A document that was never saved keeps a default name beginning with "Documento", so its first
// nine characters are compared in capitals. A saved file whose name starts the same way reads as
// never saved too.
bool WordGrading::neverSaved() const { return vb::ucase(vb::left(documentName(), 9)) == "DOCUMENTO"; }

void WordGrading::selectBookmark(const QString& name) const {
    selection().call("GoTo", vb::NamedArg{"What", kGoToBookmark}, vb::NamedArg{"Name", name});
}

// With extend set, kExtend makes the selection grow from its start; without it, the Extend
// argument is left out and Word's default move applies.
void WordGrading::moveSelection(const QString& move, int unit, int count, bool extend) const {
    if (extend) selection().call(move, vb::NamedArg{"Unit", unit}, vb::NamedArg{"Count", count}, vb::NamedArg{"Extend", kExtend});
    else selection().call(move, vb::NamedArg{"Unit", unit}, vb::NamedArg{"Count", count});
}

QString WordGrading::selectedText() const { return vb::toText(selection().get("Text")); }

// A style may come back as an object, a plain value or Nothing. Nothing becomes an empty text, a
// non-object is returned as it is, and an object gives its NameLocal, so localized names such as
// "Título 1" compare.
Variant styleName(const Variant& style) {
    if (style.isNothing()) return Variant(QString());
    if (!style.isObject()) return style;
    return style.get("NameLocal");
}

// Comparing in single precision lets a value Word keeps as a float match a double constant with no
// exact binary form, such as 108.05. A non-numeric value never matches.
bool sameSingle(const Variant& value, double constant) {
    return vb::isNumeric(value) && vb::toSingle(value) == float(constant);
}

void WordGrading::afterWordError(const vb::Error& e) {
    armHandler();
    // A missing member means what the item reads does not exist, as a quick style that was never
    // created, so the item is untouched rather than failed.
    if (e.number() == kMemberMissing) {
        activeDocument().call("Close", vb::NamedArg{"SaveChanges", kDoNotSaveChanges});
        untouched(1);
        return;
    }
    // Any other error number restarts Word.
    restartWord();
}

void WordGrading::restartWord() {
    core::ProgramState& s = state();
    // The default file path is read from the old instance before it is dropped. If the read
    // raises, the error is reported under this grader's name and the restart goes on.
    try {
        word().RutaAuxiliar =
            vb::toText(options().get("DefaultFilePath", kUserTemplatesPath));
    } catch (const vb::Error& e) {
        // The old instance no longer answers: its folder is not known, and
        // the restart is what it needs.
        core::ManejaError(s, e.number(), e.description(), kEngineModule, graderName_, 64, 0, false);
    }
    s.TerminarOffice = true;
    services().MostrarWindows();
    s.machine.sleep(1000);
    // The old reference is cleared before createObject, so AppOffice holds only the new instance.
    s.AppOffice = Variant();
    s.AppOffice = s.machine.createObject(s.flavour.progId);
    s.AppOffice.put("Visible", true);
    // The window is docked from the screen's width and height, placed at the top of the z-order at
    // x -5, y 0.
    const QRect dock = engine::dockedApplication(s.AnchoPantalla, s.AltoPantalla);
    services().SetWindowPos(services().IsAppLoad(), engine::kHwndTop, -5, 0, dock.width(), dock.height(), 0);
}

std::int16_t gradeWith(WordGrading& g, const QString& procedureName, const WordBranches& branches) {
    // The name is set before the frame runs, so restartWord's error report during grading carries
    // it.
    g.setGraderName(procedureName);
    return engine::runGradingFrame(g, procedureName, branches);
}

// The three entries differ only in the procedure name passed on and in the branch set they grade
// with.
std::int16_t CalificaReactivo(WordItems& items, std::int16_t IdQ, std::int16_t NumIn, std::int16_t CntPal, const QString& sNE) {
    WordGrading g(items, engine::GradingCall{IdQ, NumIn, CntPal, sNE});
    return gradeWith(g, "CalificaReactivo", firstGraderBranches());
}

std::int16_t CalificaReactivo2(WordItems& items, std::int16_t IdQ, std::int16_t NumIn, std::int16_t CntPal, const QString& sNE) {
    WordGrading g(items, engine::GradingCall{IdQ, NumIn, CntPal, sNE});
    return gradeWith(g, "CalificaReactivo2", secondGraderBranches());
}

std::int16_t CalificaReactivo3(WordItems& items, std::int16_t IdQ, std::int16_t NumIn, std::int16_t CntPal, const QString& sNE) {
    WordGrading g(items, engine::GradingCall{IdQ, NumIn, CntPal, sNE});
    return gradeWith(g, "CalificaReactivo3", thirdGraderBranches());
}

void installGraders(WordItems& items) {
    items.CalificaReactivo = [](WordItems& w, std::int16_t id, std::int16_t n, std::int16_t total, const QString& archivo) {
        return CalificaReactivo(w, id, n, total, archivo);
    };
    items.CalificaReactivo2 = [](WordItems& w, std::int16_t id, std::int16_t n, std::int16_t total, const QString& archivo) {
        return CalificaReactivo2(w, id, n, total, archivo);
    };
    items.CalificaReactivo3 = [](WordItems& w, std::int16_t id, std::int16_t n, std::int16_t total, const QString& archivo) {
        return CalificaReactivo3(w, id, n, total, archivo);
    };
    // An id counts as gradable only when allBranches holds it.
    items.hasBranch = [](std::int16_t id) { return allBranches().count(id) > 0; };
}

engine::FrmMotordeReactivos* makeEngine(shell::Screens& screens, engine::EngineServices services) {
    engine::FrmMotordeReactivos* form = makeWordEngine(screens, std::move(services));
    // The form's application object is cast to WordItems, so this engine must have been made by
    // makeWordEngine.
    installGraders(static_cast<WordItems&>(form->application()));
    return form;
}

}  // namespace wordprocessor
