#pragma once
// One call of a word-processor grader: the shared grading frame with the word
// processor's inspection habits as helpers, so that each item's branch reads
// close to what its item asks. How a branch is written (deciding sub-items,
// comparing, feedback sentences, the one scope of ignored errors, data rows)
// is src/engine/GRADING.md; item 42's branch (FilesViewsItems.cpp) is:
//
//   void documentMapShown(WordGrading& g) {
//       if (!vb::isTrue(g.activeWindow().get("DocumentMap"))) return g.untouched();
//       g.pass();
//       g.activeWindow().put("DocumentMap", false);
//   }
//
// Every read goes through the process-wide AppOffice at the moment of the
// read: a branch never keeps the application, since the restart path below
// (and item 71's grader) put a new instance there.
//
// Each group of items (one theme of the catalogue) has its own file and
// header; Branches.cpp gathers the groups into the three graders' tables.

#include "engine/GradingFrame.h"
#include "wordprocessor/engine/WordItems.h"

#include <QString>
#include <functional>

namespace wordprocessor {

// The feedback of a sub-item left as the starting document had it.
inline const QString kUntouched = "Ejercicio sin resolver: Las acciones realizadas no se aproximan a la respuesta esperada.";
// The feedback when the item's document was closed and a new one is in front.
inline const QString kNoValidDocument =
    "No existe un documento válido para evaluar este inciso. Cerró o eliminó el documento original. ";

class WordGrading : public engine::ItemGrading {
public:
    WordGrading(WordItems& items, engine::GradingCall call);

    WordItems& items() { return items_; }
    WordState& word() { return items_.word(); }
    // The grader's own name ("CalificaReactivo" ...), under which its
    // unexpected errors are logged.
    const QString& graderName() const { return graderName_; }
    void setGraderName(const QString& name) { graderName_ = name; }

    // ---- Reading through the application ---------------------------------
    vb::Variant activeDocument() const;
    vb::Variant activeWindow() const;
    vb::Variant documents() const;
    vb::Variant options() const;
    vb::Variant selection() const;
    // The active document's Name, Path and FullName.
    QString documentName() const;
    QString documentPath() const;
    QString documentFullName() const;

    // ---- Idioms -------------------------------------------------------------
    // Sub-item k is as the starting document left it.
    void untouched(int k = 1) { fail(k, kUntouched); }
    // The active document was never saved: the first nine letters of its
    // name, in capitals, are "DOCUMENTO" (Word's name for a new document).
    bool neverSaved() const;
    // The bookmark's text becomes the selection (Selection.GoTo What -1);
    // a missing bookmark raises 5101.
    void selectBookmark(const QString& name) const;
    // A move of the selection ("MoveRight", "MoveLeft", "MoveUp",
    // "MoveDown") by Count units (WdUnits), extending it when `extend`
    // (Extend 1; without it, no Extend argument is passed).
    void moveSelection(const QString& move, int unit, int count, bool extend = false) const;
    // The selection's text.
    QString selectedText() const;

    // ---- The Word-restart path (items 7 and 120) ------------------------------
    // Runs `stretch` with the item's own error path armed: Word's 5941 (the
    // member the item asked for does not exist) closes the active document
    // unsaved and makes sub-item 1 untouched; any other error ends Word's
    // process and puts a fresh, visible, docked instance into AppOffice. The
    // sub-items keep what they had; the epilogue follows in both cases.
    // A named use of the one scope of errors (engine::IgnoredErrors): the
    // local label `withErrorLabel` with this label.
    template <class F>
    void withWordRestart(F&& stretch) {
        withErrorLabel(std::forward<F>(stretch), [this](const vb::Error& e) { afterWordError(e); });
    }
    void afterWordError(const vb::Error& e);
    // Ends Word's process and starts a new instance in AppOffice, visible and
    // placed above the panel; the old instance's user-templates folder goes
    // into RutaAuxiliar when it still answers.
    void restartWord();

private:
    WordItems& items_;
    QString graderName_;
};

// The name of the style a Style member gave, as the style's default member
// (NameLocal) reads it; Nothing, the answer over paragraphs in different
// styles, reads "", which equals no style's name.
vb::Variant styleName(const vb::Variant& style);
// A single-precision value Word gives against a decimal constant, compared
// at single precision (21.6 points read equal 21.6); a mixed or non-numeric
// value equals none.
bool sameSingle(const vb::Variant& value, double constant);

using WordBranch = std::function<void(WordGrading&)>;
using WordBranches = engine::BranchTableOf<WordGrading>;

// The three graders: ids 1 to 50, 51 to 100 and 101 to 150.
std::int16_t CalificaReactivo(WordItems& items, std::int16_t IdQ, std::int16_t NumIn, std::int16_t CntPal, const QString& sNE);
std::int16_t CalificaReactivo2(WordItems& items, std::int16_t IdQ, std::int16_t NumIn, std::int16_t CntPal, const QString& sNE);
std::int16_t CalificaReactivo3(WordItems& items, std::int16_t IdQ, std::int16_t NumIn, std::int16_t CntPal, const QString& sNE);

// Runs one grader over a branch table (tests pass their own rows writer).
std::int16_t gradeWith(WordGrading& g, const QString& procedureName, const WordBranches& branches);

// Connects the three graders to the word processor of the engine.
void installGraders(WordItems& items);

// The word-processor program's engine form with its graders connected, held
// by `screens`.
engine::FrmMotordeReactivos* makeEngine(shell::Screens& screens, engine::EngineServices services);

}  // namespace wordprocessor
