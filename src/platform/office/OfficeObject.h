#pragma once
// The frame every class of the emulated office applications stands on: each
// object belongs to one running application (its session), and once that
// application has quit or its process was ended, every call on any of its
// objects fails with 462, as calls on a gone automation server do.

#include "platform/automation/Automation.h"
#include "runtime/Error.h"

#include <QString>
#include <functional>
#include <memory>

namespace machine {
class Machine;
}

namespace office {

// Error raised by calls on an application that is gone (the automation
// server's "remote server machine does not exist or is unavailable").
constexpr int kServerUnavailable = 462;
[[noreturn]] void serverUnavailable();

// One running application: its objects share this and check it on every call.
template <class App>
struct Session {
    bool alive = true;
    App* app = nullptr;
    machine::Machine* machine = nullptr;
};

// The application object of a new session on `m`.
template <class App>
std::shared_ptr<App> startSession(machine::Machine& m) {
    auto session = std::make_shared<Session<App>>();
    session->machine = &m;
    auto app = std::make_shared<App>(session);
    session->app = app.get();
    return app;
}
// The application object going away ends its session.
template <class App>
void endSession(const std::shared_ptr<Session<App>>& session) {
    if (session) session->alive = false;
}

template <class T, class App>
class OfficeObject : public automation::AutoObject<T> {
public:
    using SessionPtr = std::shared_ptr<Session<App>>;

    explicit OfficeObject(SessionPtr session) : session_(std::move(session)) {}

    // Every call checks that the application is still there; a call that
    // changed what a document keeps (a property write, a method declared as
    // a change) marks the object's document changed once it returned
    // normally, so no member marks it itself.
    vb::Variant invoke(const QString& name, automation::CallKind kind, const automation::Args& args) override {
        checkAlive();
        bool changed = false;
        vb::Variant result = T::members().invoke(static_cast<T&>(*this), name, kind, args, &changed);
        if (changed) static_cast<T&>(*this).markDocumentChanged();
        return result;
    }
    void checkAlive() const {
        if (!session_ || !session_->alive) serverUnavailable();
    }
    const SessionPtr& session() const { return session_; }
    App& app() const { return *session_->app; }
    machine::Machine& machine() const { return *session_->machine; }

protected:
    SessionPtr session_;
};

// Looks up a collection item by a 1-based index or by name (without regard to
// case). A name or index that matches no item calls `missing`, which raises
// the application's own error; a key that is neither raises 13.
vb::Variant lookupItem(const vb::Variant& key, int count, const std::function<vb::Variant(int)>& itemAt,
                       const std::function<QString(int)>& nameAt, void (*missing)());

}  // namespace office
