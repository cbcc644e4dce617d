/*
 * Builds the engine's service table for tests from lambdas that record instead of act. Most
 * services append their own name to calls. The curtain pair also sets or clears curtainUp, window
 * moves are stored in positions, and IsAppLoad answers with appWindow. The clock and the counters
 * are recording digit windows, and read turns the digits set on them back into text for
 * assertions. Every lambda captures this, so the Recorders must outlive the EngineServices it
 * returns.
 */
#include "EngineRecorders.h"

namespace engine_test {

QString RecordingDigitWindow::read(const QStringList& images) const {
    QString out;
    // An image that was never given a digit reads as "?", so with only "a" set to 3,
    // read({"a","b"}) gives "3?".
    for (const QString& i : images) out += digits.contains(i) ? QString::number(digits[i]) : QStringLiteral("?");
    return out;
}

engine::EngineServices Recorders::services() {
    engine::EngineServices s;
    s.clock = clock;
    s.counters = counters;
    // The word is captured by value, so each lambda that note returns keeps its own name.
    auto note = [this](const QString& word) { return [this, word] { calls << word; }; };
    s.showCurtain = [this] {
        curtainUp = true;
        calls << QStringLiteral("showCurtain");
    };
    s.unloadCurtain = [this] {
        curtainUp = false;
        calls << QStringLiteral("unloadCurtain");
    };
    s.showReview = note(QStringLiteral("showReview"));
    s.showResults = note(QStringLiteral("showResults"));
    s.InstalaLibrerias = note(QStringLiteral("InstalaLibrerias"));
    s.LimpiaSubcarpetas = note(QStringLiteral("LimpiaSubcarpetas"));
    s.VerificaResolucion = note(QStringLiteral("VerificaResolucion"));
    s.CambiaLlaves = note(QStringLiteral("CambiaLlaves"));
    s.RegresaLlaves = note(QStringLiteral("RegresaLlaves"));
    s.EliminaPoliticas = note(QStringLiteral("EliminaPoliticas"));
    s.MSOPolicies = note(QStringLiteral("MSOPolicies"));
    s.MostrarWindows = note(QStringLiteral("MostrarWindows"));
    s.RegistraSalida = [this](const QString& form, int mode) {
        calls << QStringLiteral("RegistraSalida:%1:%2").arg(form).arg(mode);
    };
    s.IsAppLoad = [this] { return appWindow; };
    // One service stands for both calls, and the argument decides whether showTaskbar or
    // hideTaskbar is recorded.
    s.showTaskbar = [this](bool v) { calls << (v ? QStringLiteral("showTaskbar") : QStringLiteral("hideTaskbar")); };
    s.SetWindowPos = [this](std::int64_t h, std::int64_t a, int x, int y, int cx, int cy, int f) {
        positions.push_back({h, a, x, y, cx, cy, f});
    };
    s.AmpliaLetra = [this](QWidget*) { calls << QStringLiteral("AmpliaLetra"); };
    return s;
}

}  // namespace engine_test
