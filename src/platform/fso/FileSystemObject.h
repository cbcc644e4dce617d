#pragma once
// "Scripting.FileSystemObject" on the emulated machine: the members the
// programs use, with the scripting runtime's errors.
//
//   FileExists(path), FolderExists(path)  true or false, never an error
//   CreateFolder(path)                    58 when it exists, 76 when its parent is missing
//   DeleteFile(pattern[, force])          the files the path or a wildcard in its last
//                                         part names; 53 when none matches; a read-only
//                                         file without force raises 70 (the others are
//                                         deleted)
//   DeleteFolder(path[, force])           the folder (or the folders a wildcard names)
//                                         with its contents; 76 when none matches
//
// Names are matched without regard to case, as on Windows. A file is
// read-only when its owner may not write it.

#include "platform/automation/Automation.h"

namespace machine {
class Machine;
}

namespace fso {

class FileSystemObject : public automation::AutoObject<FileSystemObject> {
public:
    explicit FileSystemObject(machine::Machine& m) : machine_(m) {}
    static const automation::MemberTable<FileSystemObject>& members();

    bool FileExists(const QString& path) const;
    bool FolderExists(const QString& path) const;
    void CreateFolder(const QString& path) const;
    void DeleteFile(const QString& pattern, bool force = false) const;
    void DeleteFolder(const QString& pattern, bool force = false) const;

private:
    machine::Machine& machine_;
};

// A new file-system object of machine `m` (the program binds it directly,
// not through CreateObject).
vb::Variant create(machine::Machine& m);
// Makes "Scripting.FileSystemObject" creatable on machine `m`.
void registerClass(machine::Machine& m);

}  // namespace fso
