#pragma once
// Every write that this process forces onto the disk (fsync, fdatasync),
// whoever calls it: the machine's disk layer and the database engine alike,
// which forces its files through the C library itself. The executable that
// links ForcedWrites.cpp stands in for those two calls of the C library,
// notes each one while a ForcedWrites is recording, and hands it on.

#include <QString>
#include <QStringList>

namespace engine_test {

class ForcedWrites {
public:
    // Records from now until it goes (one at a time).
    ForcedWrites();
    ~ForcedWrites();
    ForcedWrites(const ForcedWrites&) = delete;
    ForcedWrites& operator=(const ForcedWrites&) = delete;

    // The real path of each file or folder forced so far, in order.
    QStringList paths() const;
};

}  // namespace engine_test
