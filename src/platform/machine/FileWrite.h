#pragma once
// Writing a whole file in one step: the bytes go to a temporary file beside
// the target, which is renamed over it once everything is written. A reader
// (or a later run) sees the old file or the new one, never half of one; a
// failed write leaves the old file as it was and no temporary file behind.
//
// Whether the file must also survive a crash of the machine is the caller's
// word:
//
// - Durability::Volatile: nothing waits for the disk. For files that the
//   program makes again whenever it needs them (a starting document written
//   from the resources, the working copy of an item that is graded at once):
//   forcing them onto the disk would cost a disk round trip per write and
//   protect nothing.
// - Durability::Durable: the data are forced onto the disk before the
//   rename, and the folder's entry after it, so that a file that was written
//   is still there, whole, after a power cut.
//
// An existing target keeps its permissions; one that cannot be written to
// (read-only) is refused and left alone.

#include <QByteArray>
#include <QString>

namespace machine {

enum class Durability { Volatile, Durable };

// Writes `bytes` as the whole content of the file at `realPath` (a path of
// the real file system). False when the file could not be written; the old
// file, if any, is then unchanged.
bool writeFileWhole(const QString& realPath, const QByteArray& bytes, Durability durability = Durability::Volatile);

// Forces the data of the file at `realPath`, and the entry of its folder,
// onto the disk. False when the file cannot be opened or synced.
bool syncFileToDisk(const QString& realPath);

}  // namespace machine
