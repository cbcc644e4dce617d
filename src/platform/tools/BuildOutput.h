#pragma once
// Output of the build-time converters (the workbook and document builders):
// a file is written only when its bytes differ from what is already there, so
// that an unchanged document keeps its time stamp and the build does not redo
// what depends on it.

#include "platform/machine/Disk.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

namespace build_output {

// Writes `bytes` to `path` unless the file already holds exactly them.
// Returns false (after a message on standard error) when it cannot write.
inline bool writeIfChanged(const QString& path, const QByteArray& bytes) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes) return true;
    existing.close();
    // Made again by the build whenever it is missing: not forced to the disk.
    if (const int rc = machine::Disk().replace(path, bytes, machine::Sync::No)) {
        std::fprintf(stderr, "%s: cannot write: %s\n", path.toLocal8Bit().constData(), std::strerror(rc));
        return false;
    }
    return true;
}

// What `build` makes of the text file `textPath`, given its text and the
// folder the text names other files from. Nothing (after a message on
// standard error) when the file cannot be read or `build` throws.
template <class Build>
std::optional<QByteArray> buildFromText(const char* textPath, Build&& build) {
    QFile in(QString::fromLocal8Bit(textPath));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", textPath);
        return std::nullopt;
    }
    try {
        return build(QString::fromUtf8(in.readAll()), QFileInfo(in.fileName()).absolutePath());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", textPath, e.what());
        return std::nullopt;
    }
}

}  // namespace build_output
