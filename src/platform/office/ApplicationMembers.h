#pragma once
// The members every emulated application object has alike: Name (its
// default member), Version, Application, Parent, Path and Caption.

#include "platform/automation/Automation.h"
#include "runtime/Convert.h"

#include <QString>

namespace office {

// `App` has installPath and caption() (an Instance).
template <class App>
void addApplicationMembers(automation::MemberTable<App>& t, const QString& name) {
    using automation::Args;
    using vb::Variant;
    t.prop(QStringLiteral("Name"), [name](App&, const Args&) { return Variant(name); });
    t.defaultMember(QStringLiteral("Name"));
    t.prop(QStringLiteral("Version"), [](App&, const Args&) { return Variant(QStringLiteral("14.0")); });
    t.prop(QStringLiteral("Application"), [](App& a, const Args&) { return a.self(); });
    t.prop(QStringLiteral("Parent"), [](App& a, const Args&) { return a.self(); });
    t.prop(QStringLiteral("Path"), [](App& a, const Args&) { return Variant(a.installPath); });
    t.prop(QStringLiteral("Caption"), [](App& a, const Args&) { return Variant(a.caption()); });
}

// Visible and WindowState, each telling the window on screen when written
// (settings of the application: no document keeps them).
// `truth` gives a truth value as the application reads it out; `checkState`
// refuses a window state the application does not know.
template <class App>
void addWindowMembers(automation::MemberTable<App>& t, vb::Variant (*truth)(bool), void (*checkState)(int)) {
    using automation::Args;
    using vb::Variant;
    t.setting(QStringLiteral("Visible"), [truth](App& a, const Args&) { return truth(a.visible); },
           [](App& a, const Args&, const Variant& v) {
               a.visible = vb::toBool(v);
               a.changed();
           });
    t.setting(QStringLiteral("WindowState"), [](App& a, const Args&) { return Variant(a.windowState); },
           [checkState](App& a, const Args&, const Variant& v) {
               const int s = vb::toLong(v);
               checkState(s);
               a.windowState = s;
               a.changed();
           });
}

}  // namespace office
