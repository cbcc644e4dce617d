#include "platform/machine/Programs.h"

#include "platform/machine/Machine.h"
#include "runtime/Error.h"

#include <QFileInfo>

namespace machine {

namespace {

QString fileNameOf(const QString& windowsPath) {
    QString p = windowsPath;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const int cut = p.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? p : p.mid(cut + 1);
}

}  // namespace

void ComponentLibraries::provide(const QString& fileName, const QString& progId,
                                 automation::ClassRegistry::Factory factory) {
    for (Entry& e : entries_) {
        if (e.fileName.compare(fileName, Qt::CaseInsensitive) == 0 &&
            e.progId.compare(progId, Qt::CaseInsensitive) == 0) {
            e.factory = std::move(factory);
            return;
        }
    }
    entries_.push_back(Entry{fileName, progId, std::move(factory)});
}

bool ComponentLibraries::knows(const QString& fileName) const {
    for (const Entry& e : entries_)
        if (e.fileName.compare(fileName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

int ComponentLibraries::registerFile(const QString& windowsPath) {
    if (!machine_.fileExists(windowsPath)) return 3;
    const QString name = fileNameOf(windowsPath);
    bool any = false;
    for (const Entry& e : entries_) {
        if (e.fileName.compare(name, Qt::CaseInsensitive) != 0) continue;
        machine_.classes().registerClass(e.progId, e.factory);
        any = true;
    }
    if (!any) return 4;
    registered_.append(windowsPath);
    return 0;
}

QStringList splitCommandLine(const QString& commandLine) {
    QStringList out;
    QString current;
    bool quoted = false;
    bool has = false;
    for (QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            has = true;
            continue;
        }
        if (c == QLatin1Char(' ') && !quoted) {
            if (has) out.append(current);
            current.clear();
            has = false;
            continue;
        }
        current.append(c);
        has = true;
    }
    if (has) out.append(current);
    return out;
}

void Programs::shell(const QString& commandLine, int windowStyle) {
    const QStringList parts = splitCommandLine(commandLine);
    if (parts.isEmpty()) vb::raise(vb::kInvalidCall);
    QString program = fileNameOf(parts.first());
    if (program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) program.chop(4);
    if (program.compare(QLatin1String("regsvr32"), Qt::CaseInsensitive) != 0) vb::raise(vb::kFileNotFound);
    started_.append(commandLine);
    // regsvr32 [/s] [/u] path: registers the library; its outcome is only
    // its exit code, which nobody who starts it without waiting sees.
    bool unregister = false;
    QString path;
    for (int i = 1; i < parts.size(); ++i) {
        const QString& a = parts[i];
        if (a.compare(QLatin1String("/s"), Qt::CaseInsensitive) == 0) continue;
        if (a.compare(QLatin1String("/u"), Qt::CaseInsensitive) == 0) {
            unregister = true;
            continue;
        }
        if (path.isEmpty()) path = a;
    }
    if (path.isEmpty() || unregister) return;
    machine_.service<ComponentLibraries>().registerFile(path);
}

}  // namespace machine
