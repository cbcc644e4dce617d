#pragma once
// A stand-in for the management service's process list: GetObject
// ("winmgmts:").InstancesOf("win32_process") yields the given names.

#include "platform/automation/Automation.h"
#include "platform/machine/Machine.h"

#include <QStringList>

namespace shell_test {

class FakeProcess : public automation::AutoObject<FakeProcess> {
public:
    explicit FakeProcess(QString n) : name(std::move(n)) {}
    static const automation::MemberTable<FakeProcess>& members() {
        static const auto table = automation::MemberTable<FakeProcess>("SWbemObject")
                                      .prop("Name", [](FakeProcess& p, const vb::Args&) { return vb::Variant(p.name); });
        return table;
    }
    QString name;
};

class FakeProcessList : public automation::AutoObject<FakeProcessList> {
public:
    explicit FakeProcessList(QStringList n) : names(std::move(n)) {}
    static const automation::MemberTable<FakeProcessList>& members() {
        static const auto table =
            automation::MemberTable<FakeProcessList>("SWbemObjectSet")
                .prop("Count", [](FakeProcessList& l, const vb::Args&) { return vb::Variant(int(l.names.size())); })
                .method("Item", [](FakeProcessList& l, const vb::Args& a) {
                    const int i = vb::toLong(a.at(0));
                    if (i < 1 || i > l.names.size()) vb::raise(vb::kSubscriptOutOfRange);
                    return automation::make<FakeProcess>(l.names[i - 1]);
                })
                .defaultMember("Item");
        return table;
    }
    QStringList names;
};

class FakeWmi : public automation::AutoObject<FakeWmi> {
public:
    explicit FakeWmi(QStringList n) : names(std::move(n)) {}
    static const automation::MemberTable<FakeWmi>& members() {
        static const auto table = automation::MemberTable<FakeWmi>("SWbemServices")
                                      .method("InstancesOf", [](FakeWmi& w, const vb::Args& a) {
                                          if (vb::toText(a.at(0)).compare("win32_process", Qt::CaseInsensitive) != 0)
                                              vb::raise(-2147217392);
                                          return automation::make<FakeProcessList>(w.names);
                                      });
        return table;
    }
    QStringList names;
};

inline void runProcesses(machine::Machine& m, const QStringList& names) {
    m.classes().registerMoniker("winmgmts:", [names](const QString&) { return automation::make<FakeWmi>(names); });
}

}  // namespace shell_test
