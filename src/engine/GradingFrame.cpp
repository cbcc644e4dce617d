#include "engine/GradingFrame.h"

#include "engine/ResultRows.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "core/ErrorReporting.h"

namespace engine {

ItemGrading::ItemGrading(core::ProgramState& s, EngineServices& services, GradingCall call)
    : s_(s), services_(services), call_(std::move(call)) {
    core::ProgramState* state = &s_;
    writeResult = [state](std::int16_t id, std::int16_t k, const QString& text) {
        GuardarResultados(*state, id, k, text);
    };
    outcomes_.fill(Outcome::Open);
}

ItemGrading::~ItemGrading() = default;

namespace {
void checkIndex(int k) {
    if (k < 0 || k > 10) vb::raise(vb::kSubscriptOutOfRange);
}
}  // namespace

const QString& ItemGrading::MensajesInciso(int k) const {
    checkIndex(k);
    return mensajes_[static_cast<std::size_t>(k)];
}

ItemGrading::Outcome& ItemGrading::outcome(int k) {
    checkIndex(k);
    return outcomes_[static_cast<std::size_t>(k)];
}

void ItemGrading::pass(int k) {
    outcome(k) = Outcome::Right;
    mensajes_[static_cast<std::size_t>(k)].clear();
}

void ItemGrading::fail(int k, const QString& text) {
    outcome(k) = Outcome::Wrong;
    mensajes_[static_cast<std::size_t>(k)] = text;
}

void ItemGrading::append(int k, const QString& text) {
    outcome(k) = Outcome::Wrong;
    mensajes_[static_cast<std::size_t>(k)] += text;
}

bool ItemGrading::passed(int k) const {
    checkIndex(k);
    return outcomes_[static_cast<std::size_t>(k)] == Outcome::Right;
}

std::int16_t ItemGrading::score() const {
    std::int16_t n = 0;
    for (Outcome o : outcomes_)
        if (o == Outcome::Right) ++n;
    return n;
}

void ItemGrading::resetOutcomes() {
    outcomes_.fill(Outcome::Open);
    for (QString& m : mensajes_) m.clear();
}

std::int16_t runGradingFrame(ItemGrading& g, const QString& procedureName, const std::function<void()>& branch) {
    core::ProgramState& s = g.state();
    try {
        s.ProcedimientoActual = procedureName;
        g.resetOutcomes();
        g.services().unloadCurtain();

        if (branch) {
            try {
                branch();
            } catch (const vb::Error& e) {
                // A statement that failed outside `attempt`/`when` while
                // errors are ignored: it is skipped with the rest of the
                // branch, and the call goes on to the epilogue.
                if (!g.errorsIgnored()) throw;
                g.record(e);
            }
        }

        // Epilogue: each statement is attempted when errors are ignored.
        g.statement([&] { g.services().showCurtain(); });
        for (int k = 1; k <= g.call().NumIn; ++k) {
            g.statement([&] {
                const QString text = cleanFeedback(g.MensajesInciso(k));
                g.writeResult(g.id(), static_cast<std::int16_t>(k), text);
            });
        }
    } catch (const vb::Error& e) {
        core::ManejaError(s, e.number(), e.description(), kEngineModule, procedureName, 64, 0, false);
    }
    return g.score();
}

QString lastFolder(const QString& path) {
    const int at = vb::instrRev(path, "\\");
    return at == 0 ? path : vb::mid(path, at + 1);
}

}  // namespace engine
