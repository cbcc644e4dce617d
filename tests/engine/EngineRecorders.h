#pragma once
// Recorders of what the engine asks of the shell's windows and of the
// environment, for tests.

#include "engine/EngineServices.h"
#include "engine/ItemApplication.h"

#include <QMap>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace engine_test {

// An application that opens and grades nothing: the engine's panel and the
// shell's windows alone are looked at.
class NoApplication : public engine::ItemApplication {
public:
    void applyCallSettings() override {}
    void startApplication() override {}
    void openItem(const engine::Item&) override {}
    bool validateItem(const engine::Item&) override { return true; }
    void closeItem() override {}
    std::optional<std::int16_t> grade(const engine::Item&, std::int16_t) override { return std::nullopt; }
};

class RecordingDigitWindow : public engine::DigitWindow {
public:
    void show() override {
        shown = true;
        visible = true;
    }
    bool isVisible() const override { return visible; }
    void setVisible(bool v) override { visible = v; }
    void setDigit(const QString& image, int digit) override { digits[image] = digit; }
    void unload() override {
        unloaded = true;
        visible = false;
    }
    // The digits of the given pictures, in order, as text.
    QString read(const QStringList& images) const;

    bool shown = false;
    bool visible = false;
    bool unloaded = false;
    QMap<QString, int> digits;
};

struct WindowPos {
    std::int64_t hwnd;
    std::int64_t after;
    int x, y, cx, cy, flags;
};

// Services that record every call into `calls` (one word per call).
struct Recorders {
    std::shared_ptr<RecordingDigitWindow> clock = std::make_shared<RecordingDigitWindow>();
    std::shared_ptr<RecordingDigitWindow> counters = std::make_shared<RecordingDigitWindow>();
    QStringList calls;
    std::vector<WindowPos> positions;
    bool curtainUp = false;
    std::int64_t appWindow = 0;  // what IsAppLoad answers

    engine::EngineServices services();
};

}  // namespace engine_test
