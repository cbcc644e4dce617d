#include "environment/ExamMark.h"

#include <QFileInfo>

namespace environment {

ExamMark::ExamMark(machine::Machine& m) : path_(path(m)) {}

// The program normally ends without running destructors; when this object
// does go (tests), a mark it holds goes with it, as it would with the end of
// its process.
ExamMark::~ExamMark() = default;

QString ExamMark::path(const machine::Machine& m) { return m.root() + QStringLiteral("/examen-en-curso.lock"); }

ExamMark::Found ExamMark::takeOverLeftOver() {
    if (isSet()) return Found::Held;
    if (!QFileInfo::exists(path_)) return Found::None;
    auto lock = std::make_unique<QLockFile>(path_);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // Held by a living program; a mark that cannot be read or replaced
        // tells nothing.
        return lock->error() == QLockFile::LockFailedError ? Found::Held : Found::None;
    }
    lock_ = std::move(lock);
    restored_ = false;
    return Found::LeftOver;
}

void ExamMark::set() {
    restored_ = false;
    if (isSet()) return;
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0);
    // A mark left by a program that no longer runs is taken over.
    lock_->tryLock(0);
}

void ExamMark::policiesRemoved() {
    if (!restored_ || !lock_) return;
    lock_->unlock();
    lock_.reset();
}

}  // namespace environment
