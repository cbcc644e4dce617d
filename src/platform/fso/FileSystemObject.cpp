#include "platform/fso/FileSystemObject.h"

#include "platform/machine/Machine.h"
#include "runtime/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fso {

namespace {

using automation::Args;
using automation::Variant;

// Splits a Windows path into its folder and its last part.
void splitLast(const QString& path, QString& folder, QString& last) {
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (p.endsWith(QLatin1Char('\\')) && p.size() > 3) p.chop(1);
    const int cut = p.lastIndexOf(QLatin1Char('\\'));
    if (cut < 0) {
        folder = QString();
        last = p;
    } else {
        folder = p.left(cut);
        if (folder.size() == 2 && folder.endsWith(QLatin1Char(':'))) folder += QLatin1Char('\\');
        last = p.mid(cut + 1);
    }
}

bool hasWildcard(const QString& s) { return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')); }

bool isReadOnly(const QString& realPath) {
    return !(QFile::permissions(realPath) & QFileDevice::WriteOwner);
}

bool removeTree(const QString& realPath, bool force) {
    QDir dir(realPath);
    if (force) {
        // Forced: read-only entries are made writable first.
        const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& e : entries) {
            if (e.isDir() && !e.isSymLink()) {
                if (!removeTree(e.absoluteFilePath(), force)) return false;
            } else {
                QFile::setPermissions(e.absoluteFilePath(),
                                      QFile::permissions(e.absoluteFilePath()) | QFileDevice::WriteOwner);
                if (!QFile::remove(e.absoluteFilePath())) return false;
            }
        }
        return dir.rmdir(realPath);
    }
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink()) {
            if (!removeTree(e.absoluteFilePath(), force)) return false;
        } else {
            if (isReadOnly(e.absoluteFilePath())) return false;
            if (!QFile::remove(e.absoluteFilePath())) return false;
        }
    }
    return dir.rmdir(realPath);
}

}  // namespace

const automation::MemberTable<FileSystemObject>& FileSystemObject::members() {
    static const auto table =
        automation::MemberTable<FileSystemObject>("FileSystemObject")
            .method("FileExists",
                    [](FileSystemObject& f, const Args& a) { return Variant(f.FileExists(vb::toText(a.at(0)))); })
            .method("FolderExists",
                    [](FileSystemObject& f, const Args& a) { return Variant(f.FolderExists(vb::toText(a.at(0)))); })
            .method("CreateFolder",
                    [](FileSystemObject& f, const Args& a) {
                        f.CreateFolder(vb::toText(a.at(0)));
                        return Variant();
                    })
            .method("DeleteFile",
                    [](FileSystemObject& f, const Args& a) {
                        const Variant force = a.at(1, QStringLiteral("force"));
                        f.DeleteFile(vb::toText(a.at(0)), !force.isEmpty() && vb::toBool(force));
                        return Variant();
                    })
            .method("DeleteFolder", [](FileSystemObject& f, const Args& a) {
                const Variant force = a.at(1, QStringLiteral("force"));
                f.DeleteFolder(vb::toText(a.at(0)), !force.isEmpty() && vb::toBool(force));
                return Variant();
            });
    return table;
}

bool FileSystemObject::FileExists(const QString& path) const {
    if (path.isEmpty() || hasWildcard(path)) return false;
    return machine_.fileExists(path);
}

bool FileSystemObject::FolderExists(const QString& path) const {
    if (path.isEmpty() || hasWildcard(path)) return false;
    return machine_.folderExists(path);
}

void FileSystemObject::CreateFolder(const QString& path) const {
    QString folder, last;
    splitLast(path, folder, last);
    if (last.isEmpty() || hasWildcard(last)) vb::raise(vb::kInvalidCall);
    if (machine_.folderExists(path) || machine_.fileExists(path)) vb::raise(vb::kFileExists);
    if (!folder.isEmpty() && !machine_.folderExists(folder)) vb::raise(vb::kPathNotFound);
    if (!QDir().mkdir(machine_.realPath(path))) vb::raise(vb::kPermissionDenied);
}

void FileSystemObject::DeleteFile(const QString& pattern, bool force) const {
    QString folder, last;
    splitLast(pattern, folder, last);
    if (last.isEmpty()) vb::raise(vb::kFileNotFound);
    QStringList names;
    if (hasWildcard(last)) {
        names = machine_.listFiles(folder, last);
    } else if (machine_.fileExists(pattern)) {
        names.append(last);
    }
    if (names.isEmpty()) vb::raise(vb::kFileNotFound);
    bool denied = false;
    for (const QString& name : names) {
        const QString real = machine_.realPath(folder.isEmpty() ? name : folder + QLatin1Char('\\') + name);
        if (isReadOnly(real)) {
            if (!force) {
                denied = true;
                continue;
            }
            QFile::setPermissions(real, QFile::permissions(real) | QFileDevice::WriteOwner);
        }
        if (!QFile::remove(real)) denied = true;
    }
    if (denied) vb::raise(vb::kPermissionDenied);
}

void FileSystemObject::DeleteFolder(const QString& pattern, bool force) const {
    QString folder, last;
    splitLast(pattern, folder, last);
    if (last.isEmpty()) vb::raise(vb::kPathNotFound);
    QStringList names;
    if (hasWildcard(last)) {
        for (const QString& name : machine_.listFolders(folder))
            if (machine::Machine::matchesPattern(name, last)) names.append(name);
    } else if (machine_.folderExists(pattern)) {
        names.append(last);
    }
    if (names.isEmpty()) vb::raise(vb::kPathNotFound);
    bool denied = false;
    for (const QString& name : names) {
        const QString real = machine_.realPath(folder.isEmpty() ? name : folder + QLatin1Char('\\') + name);
        if (!removeTree(real, force)) denied = true;
    }
    if (denied) vb::raise(vb::kPermissionDenied);
}

vb::Variant create(machine::Machine& m) { return automation::make<FileSystemObject>(m); }

void registerClass(machine::Machine& m) {
    m.classes().registerClass(QStringLiteral("Scripting.FileSystemObject"), [&m] { return create(m); });
}

}  // namespace fso
