// The database layer's entry points: the providers a machine has, connection
// strings, the files beside a database, and the two creatable classes
// (Connection.cpp, Recordset.cpp).
#include "platform/ado/Ado.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/machine/Machine.h"

#include <QFile>

namespace ado {

// ---- Providers -------------------------------------------------------------

Providers::Providers(machine::Machine&) { installStandard(); }

// Every insert and lookup lower-cases the name, so any spelling of a provider finds the same
// entry; installing a name again replaces its formats.
void Providers::install(const QString& name, const QList<int>& formats) { providers_.insert(name.toLower(), formats); }
void Providers::remove(const QString& name) { providers_.remove(name.toLower()); }
bool Providers::has(const QString& name) const { return providers_.contains(name.toLower()); }
QList<int> Providers::formatsOf(const QString& name) const { return providers_.value(name.toLower()); }

// Calling this again after a remove puts the three back and keeps any providers added meanwhile.
void Providers::installStandard() {
    install(kProviderAce, {kFormatAce, kFormatJet4, kFormatJet3});
    install(kProviderJet4, {kFormatJet4, kFormatJet3});
    install(kProviderJet351, {kFormatJet3});
}

QHash<QString, QString> parseConnectionString(const QString& text) {
    QHash<QString, QString> out;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const int eq = part.indexOf(QLatin1Char('='));
        // Parts without '=' or with nothing before it, such as the empty part after a trailing
        // ';', are skipped; only the first '=' splits, so "Password=a=b" gives "a=b".
        if (eq <= 0) continue;
        QString value = part.mid(eq + 1).trimmed();
        // One matching pair of quotes is removed: "x" becomes x; a lone quote stays.
        if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) ||
                                  (value.startsWith('\'') && value.endsWith('\''))))
            value = value.mid(1, value.size() - 2);
        // A key that appears again replaces the earlier value.
        out.insert(part.left(eq).trimmed().toLower(), value);
    }
    return out;
}

void removeJournalFiles(const machine::Machine& m, const QString& windowsPath) {
    if (windowsPath.isEmpty()) return;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // An empty real path is skipped, and a failed removal is ignored.
        const QString real = m.realPath(windowsPath + QLatin1String(suffix));
        if (!real.isEmpty()) QFile::remove(real);
    }
}

void registerClasses(machine::Machine& m) {
    // Asking for the service creates it now, with the standard providers.
    m.service<Providers>();
    machine::Machine* machine = &m;
    m.classes().registerClass(QStringLiteral("ADODB.Connection"),
                              [machine] { return automation::make<Connection>(*machine); });
    // Every Recordset made through this class shares this one Faults service.
    Faults* faults = &m.service<Faults>();
    m.classes().registerClass(QStringLiteral("ADODB.Recordset"), [faults] { return automation::make<Recordset>(*faults); });
}

}  // namespace ado
