#pragma once
// The frame every grader shares: the head (the curtain comes down, the
// feedback table and the outcomes start empty), one branch of inspection
// chosen by the item id, and the epilogue (the curtain goes up again and one
// result row is stored per sub-item, an empty feedback meaning right). An
// error that a branch does not trap itself is logged without a box; the
// grader then returns the score reached and writes no further rows.
//
// Nothing here knows which application is inspected: the spreadsheet and the
// word-processor graders derive their own grading objects from `ItemGrading`
// and add their inspection habits there.

#include "engine/EngineServices.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Literal.h"
#include "core/ProgramState.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

// The feedback of a sub-item left as it started.
inline const QString kNotSolved = "Reactivo NO resuelto";

// ---- Feedback texts ----------------------------------------------------------
// A feedback text is one whole sentence (or several) written as one literal,
// in which %1, %2 ... stand for the values the branch read or the item's data
// (a cell, a name, a number): so that searching the code for what a candidate
// saw finds the sentence. A placeholder never stands for words of the
// sentence: two sentences that differ in their words are two literals.
//
// The values are put in as the language's text of them: a QString as it is, a
// whole number in digits, a Variant or a double as its text (vb::toText; Null
// raises 94). All placeholders are filled in one pass, so a value that holds
// "%1" is never filled in again.
namespace detail {
template <class T>
QString valueText(const T& v) {
    if constexpr (std::is_same_v<T, vb::Variant>) return vb::toText(v);
    else if constexpr (std::is_same_v<T, bool>) return vb::toText(vb::Variant(v));
    else if constexpr (std::is_integral_v<T>) return QString::number(v);
    else if constexpr (std::is_floating_point_v<T>) return vb::toText(vb::Variant(static_cast<double>(v)));
    else return QString(v);
}
}  // namespace detail

template <class... V>
QString sentence(const QString& pattern, const V&... values) {
    if constexpr (sizeof...(V) == 0) return pattern;
    else return pattern.arg(detail::valueText(values)...);
}

class ItemGrading;

// ---- Errors ------------------------------------------------------------------
// By default an error in a branch ends the call through the grader's handler:
// it is logged without a box and no row is written. Where the branch must go
// on, it opens the one scope in which errors are ignored (the original's "On
// Error Resume Next"):
//
//   engine::IgnoredErrors errors = g.ignoreErrors();
//   errors.attempt([&] { ... });           // a statement: skipped when it fails
//   if (errors.when([&] { return ...; }))  // a condition: true when it fails
//   if (g.lastError() == 9) ...            // what failed last (0: nothing)
//   errors.end();                          // errors go to the handler again
//
// A statement that gives a value gives the type's empty value when it failed
// (its assignment was skipped). A scope that is not ended lasts to the end of
// the call, the epilogue included, as the original's statement does; a branch
// that returns from inside it says so in a comment. A statement that fails
// inside the scope without going through `attempt` or `when` cannot be skipped
// alone: it ends the branch, the error is recorded and the epilogue follows.
// Opening and ending the scope clear the last error.
//
// The named uses of the same scope (ItemGrading below):
//   g.errorOf(statement)            one statement whose error number is the
//                                   answer ("read a member, look at the error")
//   g.withErrorLabel(stretch, label) several statements, the first failure
//                                   skips the rest and goes to `label` (a local
//                                   error label)
// and, in the word processor, g.withWordRestart(stretch): a local label that
// closes the document or restarts the application.
class IgnoredErrors {
public:
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;

    template <class F>
    auto attempt(F&& statement) -> std::decay_t<std::invoke_result_t<F>>;
    template <class F>
    bool when(F&& condition);
    // Errors go to the handler again (or, for a scope opened inside another,
    // are ignored as before it).
    void end();

private:
    friend class ItemGrading;
    // `oneStatement`: a scope opened for errorOf or withErrorLabel, which
    // leaves the mode as it found it and the last error readable.
    IgnoredErrors(ItemGrading& g, bool oneStatement);

    ItemGrading& g_;
    bool wasIgnoring_;
    bool oneStatement_;
};

// What the engine passes to a grader.
struct GradingCall {
    std::int16_t IdQ = 0;    // item id
    std::int16_t NumIn = 0;  // number of sub-items
    std::int16_t CntPal = 0; // number of items of the test (no effect on grading)
    QString sNE;             // the item's file code
};

// One call of a grader: the feedback and outcome of each sub-item, and the
// errors mode of the branch with its own last error.
class ItemGrading {
public:
    using ResultWriter = std::function<void(std::int16_t id, std::int16_t inciso, const QString& text)>;

    ItemGrading(core::ProgramState& s, EngineServices& services, GradingCall call);
    virtual ~ItemGrading();

    core::ProgramState& state() { return s_; }
    EngineServices& services() { return services_; }
    const GradingCall& call() const { return call_; }
    std::int16_t id() const { return call_.IdQ; }

    // The driven application (every read goes through it).
    const vb::Variant& app() const { return s_.AppOffice; }

    // ---- Sub-items ---------------------------------------------------------
    // MensajesInciso(k), k from 0 to 10: the feedback of sub-item k (empty
    // means right). Another index raises 9.
    const QString& MensajesInciso(int k) const;

    // Sub-item k is right: its feedback is emptied.
    void pass(int k = 1);
    // Sub-item k is wrong with `text`, whatever was decided before. With
    // values, `text` is a sentence whose %1, %2 ... they fill (`sentence`).
    void fail(int k, const QString& text);
    template <class... V>
    void fail(int k, const QString& pattern, const V&... values) {
        fail(k, sentence(pattern, values...));
    }
    // Appends a further fault to sub-item k's text; the sub-item is wrong.
    void append(int k, const QString& text);
    template <class... V>
    void append(int k, const QString& pattern, const V&... values) {
        append(k, sentence(pattern, values...));
    }
    // Sub-item k is wrong because it was left as it started.
    void notSolved(int k = 1) { fail(k, kNotSolved); }
    // Whether sub-item k was last decided right.
    bool passed(int k) const;
    // The score: how many sub-items are right now. A sub-item first passed
    // and then failed no longer counts.
    std::int16_t score() const;
    // Forgets every decision (the head of the frame).
    void resetOutcomes();

    // ---- Errors (see IgnoredErrors above) ------------------------------------
    // Opens the scope in which errors are ignored.
    IgnoredErrors ignoreErrors() { return IgnoredErrors(*this, false); }
    bool errorsIgnored() const { return ignoring_; }

    // Runs `statement` as a scope of its own and returns the number of its
    // error (0 when nothing failed); the error stays readable below. 1004 is
    // the application's refusal, 13 a type mismatch, 9 no such item.
    template <class F>
    int errorOf(F&& statement) {
        IgnoredErrors one(*this, true);
        one.attempt(std::forward<F>(statement));
        one.end();
        return lastError();
    }
    // Runs `stretch` as one statement of a scope of its own: its first
    // failure skips the rest of it and runs `label` with the error.
    template <class F, class L>
    void withErrorLabel(F&& stretch, L&& label) {
        IgnoredErrors one(*this, true);
        one.attempt(std::forward<F>(stretch));
        one.end();
        if (lastError() != 0) std::forward<L>(label)(vb::Error(lastError(), lastErrorDescription()));
    }

    // The last error of this call (Err.Number and Err.Description), 0 and ""
    // when none; the process-wide error object is not involved.
    int lastError() const { return error_.number(); }
    const QString& lastErrorDescription() const { return error_.description(); }
    void clearError() { error_.clear(); }
    void record(const vb::Error& e) { error_.set(e); }

    // Where the frame stores the rows (GuardarResultados unless replaced).
    ResultWriter writeResult;

protected:
    // For a program's own local label whose code arms the handler again:
    // errors go to the handler and the last error is cleared.
    void armHandler() {
        ignoring_ = false;
        error_.clear();
    }

private:
    friend class IgnoredErrors;
    friend std::int16_t runGradingFrame(ItemGrading& g, const QString& procedureName,
                                        const std::function<void()>& branch);
    enum class Outcome { Open, Right, Wrong };
    Outcome& outcome(int k);

    // One statement or condition under the current mode.
    template <class F>
    auto statement(F&& f) -> std::decay_t<std::invoke_result_t<F>> {
        using R = std::decay_t<std::invoke_result_t<F>>;
        if (!ignoring_) return std::forward<F>(f)();
        try {
            return std::forward<F>(f)();
        } catch (const vb::Error& e) {
            record(e);
            if constexpr (!std::is_void_v<R>) return R{};
        }
    }
    template <class F>
    bool condition(F&& f) {
        if (!ignoring_) return static_cast<bool>(std::forward<F>(f)());
        try {
            return static_cast<bool>(std::forward<F>(f)());
        } catch (const vb::Error& e) {
            record(e);
            return true;
        }
    }

    core::ProgramState& s_;
    EngineServices& services_;
    GradingCall call_;
    std::array<QString, 11> mensajes_{};
    std::array<Outcome, 11> outcomes_{};
    bool ignoring_ = false;
    vb::ErrObject error_;
};

inline IgnoredErrors::IgnoredErrors(ItemGrading& g, bool oneStatement)
    : g_(g), wasIgnoring_(g.ignoring_), oneStatement_(oneStatement) {
    g_.ignoring_ = true;
    g_.clearError();
}

template <class F>
auto IgnoredErrors::attempt(F&& statement) -> std::decay_t<std::invoke_result_t<F>> {
    return g_.statement(std::forward<F>(statement));
}

template <class F>
bool IgnoredErrors::when(F&& condition) {
    return g_.condition(std::forward<F>(condition));
}

inline void IgnoredErrors::end() {
    if (oneStatement_) {
        g_.ignoring_ = wasIgnoring_;
        return;
    }
    g_.ignoring_ = false;
    g_.clearError();
}

// Runs the frame for one call under the grader's name (`procedureName`, for
// example "CalificaReactivo"): head, `branch` (none when empty), epilogue;
// returns the score.
std::int16_t runGradingFrame(ItemGrading& g, const QString& procedureName, const std::function<void()>& branch);

// A table of branches by item id for a grading object of type G.
template <class G>
using BranchTableOf = std::map<int, std::function<void(G&)>>;

// Runs the frame with the branch of `g.id()` from `branches` (none for other
// ids). The table is only looked up, never copied.
template <class G>
std::int16_t runGradingFrame(G& g, const QString& procedureName, const BranchTableOf<G>& branches) {
    const auto it = branches.find(g.id());
    if (it == branches.end() || !it->second) return runGradingFrame(g, procedureName, std::function<void()>());
    const auto& branch = it->second;
    return runGradingFrame(g, procedureName, std::function<void()>([&] { branch(g); }));
}

using Branch = std::function<void(ItemGrading&)>;
using BranchTable = BranchTableOf<ItemGrading>;

// Joins the branch tables of a program's groups of items (one group per file,
// each offering its table) into one. An id given twice, an id outside
// `firstId` to `lastId` or a branch without a function is a fault of the
// program and raises std::logic_error.
template <class G>
BranchTableOf<G> gatherBranches(std::initializer_list<BranchTableOf<G>> groups, int firstId, int lastId) {
    BranchTableOf<G> all;
    for (const BranchTableOf<G>& group : groups)
        for (const auto& [id, branch] : group) {
            if (id < firstId || id > lastId || !branch)
                throw std::logic_error("a branch for an id outside its grader's range");
            if (!all.emplace(id, branch).second) throw std::logic_error("two branches for one item id");
        }
    return all;
}

// ---- Reads both programs share -----------------------------------------------
// The characters after the last "\" of `path` (the whole path when it holds
// none): "...\Mis Documentos" gives "Mis Documentos".
QString lastFolder(const QString& path);

}  // namespace engine
