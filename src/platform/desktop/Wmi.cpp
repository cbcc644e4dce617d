/*
 * Builds the automation objects behind the "winmgmts:" monikers. registerWmi gives both monikers
 * one handler that returns a WmiService. Its ExecQuery and InstancesOf check the class and return
 * a WmiObjectSet holding a snapshot of Desktop::processes(), whose Item produces WmiProcess
 * objects. Every object carries a Link, so each call first checks that the desktop still exists.
 * Each entry point records itself in the desktop's WmiState calls before raising the matching
 * arranged fault.
 */
#include "platform/desktop/Wmi.h"

#include "platform/automation/Automation.h"
#include "platform/desktop/Desktop.h"
#include "runtime/Convert.h"

#include <QRegularExpression>

namespace desktop {

namespace {

using automation::Args;
using automation::Variant;

// The desktop behind a WMI object; the objects may outlive it.
struct Link {
    Desktop* desktop = nullptr;
    std::weak_ptr<int> alive;

    // The check runs on every use, not once, because a script can keep a service or process object
    // after its desktop is destroyed. The raw pointer is reached only while the alive token has
    // not expired; otherwise kRpcUnavailable is raised.
    Desktop& get() const {
        if (alive.expired()) vb::raise(kRpcUnavailable, QStringLiteral("El servidor RPC no está disponible."));
        return *desktop;
    }
};

void raiseFault(const WmiFault& f) { vb::raise(f.number, f.description); }

// Holds a copy of the Process row taken when the query ran, so Name, Caption and the others stay
// fixed after the process ends; only Terminate consults the live desktop.
class WmiProcess : public automation::AutoObject<WmiProcess> {
public:
    WmiProcess(Link link, Process p) : link_(std::move(link)), p_(std::move(p)) {}

    // Built once; Description reports the caption, and Handle reports the id as text, the same
    // text Item uses in its path form.
    static const automation::MemberTable<WmiProcess>& members() {
        static const auto table =
            automation::MemberTable<WmiProcess>("SWbemObjectEx")
                .prop("Name", [](WmiProcess& o, const Args&) { return Variant(o.p_.name); })
                .prop("Caption", [](WmiProcess& o, const Args&) { return Variant(o.p_.caption); })
                .prop("Description", [](WmiProcess& o, const Args&) { return Variant(o.p_.caption); })
                .prop("ProcessId", [](WmiProcess& o, const Args&) { return Variant::lng(o.p_.id); })
                .prop("Handle", [](WmiProcess& o, const Args&) { return Variant(QString::number(o.p_.id)); })
                .method("Terminate", [](WmiProcess& o, const Args&) { return o.terminate(); });
        return table;
    }

private:
    // The call is recorded before the arranged fault is raised, so a failing Terminate still
    // appears in calls. When terminateProcess refuses, the live list tells the cases apart: a
    // process still listed is a real or own process, which answers 2; one gone from the list
    // answers 9.
    Variant terminate() {
        Desktop& d = link_.get();
        d.wmi().calls.push_back({QStringLiteral("Terminate"), QString::number(p_.id), 0});
        if (d.wmi().terminate.active()) raiseFault(d.wmi().terminate);
        if (d.terminateProcess(p_.id)) return Variant::lng(0);
        for (const Process& p : d.processes())
            if (p.id == p_.id) return Variant::lng(2);  // access denied
        return Variant::lng(9);                          // no longer there
    }

    Link link_;
    Process p_;
};

// Rows are fixed at query time, so Count stays the same during a walk even if processes end.
class WmiObjectSet : public automation::AutoObject<WmiObjectSet> {
public:
    WmiObjectSet(Link link, std::vector<Process> rows) : link_(std::move(link)), rows_(std::move(rows)) {}

    static const automation::MemberTable<WmiObjectSet>& members() {
        static const auto table =
            automation::MemberTable<WmiObjectSet>("SWbemObjectSet")
                .prop("Count", [](WmiObjectSet& o, const Args&) { return Variant::lng(int(o.rows_.size())); })
                .method("Item", [](WmiObjectSet& o, const Args& a) { return o.item(a.at(0)); })
                .defaultMember("Item");
        return table;
    }

private:
    Variant item(const Variant& key) {
        const int count = static_cast<int>(rows_.size());
        return automation::lookupItem(
            key, count,
            [this](int i) {
                const WmiState& w = link_.get().wmi();
                // Reads the live WmiState, so a test may arrange the failure after the query. With
                // itemsBeforeFailure = 2, Item(1) and Item(2) succeed and Item(3) raises
                // itemFault; -1 turns this off.
                if (w.itemsBeforeFailure >= 0 && i > w.itemsBeforeFailure) raiseFault(w.itemFault);
                return automation::make<WmiProcess>(link_, rows_[i - 1]);
            },
            [this](int i) { return QStringLiteral("Win32_Process.Handle=\"%1\"").arg(rows_[i - 1].id); });
    }

    Link link_;
    std::vector<Process> rows_;
};

class WmiService : public automation::AutoObject<WmiService> {
public:
    explicit WmiService(Link link) : link_(std::move(link)) {}

    static const automation::MemberTable<WmiService>& members() {
        static const auto table =
            automation::MemberTable<WmiService>("SWbemServicesEx")
                .method("ExecQuery",
                        [](WmiService& o, const Args& a) {
                            // ExecQuery's flags are its third argument, and its second is not
                            // read; InstancesOf's flags are its second.
                            return o.execQuery(vb::toText(a.at(0, "strQuery")), flagsOf(a.at(2, "iFlags")));
                        })
                .method("InstancesOf", [](WmiService& o, const Args& a) {
                    return o.instancesOf(vb::toText(a.at(0, "strClass")), flagsOf(a.at(1, "iFlags")));
                });
        return table;
    }

private:
    // An empty flags argument counts as 0.
    static int flagsOf(const Variant& v) { return v.isEmpty() ? 0 : vb::toLong(v); }

    Variant execQuery(const QString& query, int flags) {
        Desktop& d = link_.get();
        d.wmi().calls.push_back({QStringLiteral("ExecQuery"), query, flags});
        if (d.wmi().query.active()) raiseFault(d.wmi().query);
        // Accepts only the plain form "select * from <class>", in any case and with any spacing. A
        // column list or WHERE clause fails the match and raises kWbemInvalidQuery.
        static const QRegularExpression re(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(\\w+)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(query);
        if (!m.hasMatch()) vb::raise(kWbemInvalidQuery, QStringLiteral("Consulta no válida"));
        return rowsOf(d, m.captured(1));
    }

    Variant instancesOf(const QString& className, int flags) {
        Desktop& d = link_.get();
        d.wmi().calls.push_back({QStringLiteral("InstancesOf"), className, flags});
        if (d.wmi().query.active()) raiseFault(d.wmi().query);
        // Trimmed here because no pattern strips the spaces, so " Win32_Process " still matches.
        return rowsOf(d, className.trimmed());
    }

    // Only Win32_Process is known, compared without regard to case. The process list is read at
    // this point, so later changes are not seen by the returned set.
    Variant rowsOf(Desktop& d, const QString& className) {
        if (className.compare(QLatin1String("Win32_Process"), Qt::CaseInsensitive) != 0)
            vb::raise(kWbemInvalidClass, QStringLiteral("Clase no válida"));
        return automation::make<WmiObjectSet>(link_, d.processes());
    }

    Link link_;
};

}  // namespace

void registerWmi(machine::Machine& m, Desktop& d) {
    // The lambda's Link holds only a weak token, so the registered handlers do not keep the
    // desktop alive; GetObject after the desktop is gone raises kRpcUnavailable.
    Link link{&d, d.aliveToken()};
    auto handler = [link](const QString& moniker) -> Variant {
        Desktop& desk = link.get();
        desk.wmi().calls.push_back({QStringLiteral("GetObject"), moniker, 0});
        if (desk.wmi().service.active()) raiseFault(desk.wmi().service);
        return automation::make<WmiService>(link);
    };
    // The moniker text is recorded but never parsed, so any host or namespace after either prefix
    // yields the same service.
    m.classes().registerMoniker(QStringLiteral("winmgmts:"), handler);
    m.classes().registerMoniker(QStringLiteral("winmgmts:\\\\"), handler);
}

}  // namespace desktop
