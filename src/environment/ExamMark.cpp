#include "environment/ExamMark.h"

#include "platform/machine/Disk.h"

#include <QCoreApplication>
#include <cerrno>

namespace environment {

namespace {

// What the mark holds: the process that holds it, for whoever looks.
QByteArray holder() { return QByteArray::number(QCoreApplication::applicationPid()) + '\n'; }

}  // namespace

ExamMark::ExamMark(machine::Machine& m) : lock_(path(m), &m.service<machine::Disk>()) {}

// The program normally ends without running destructors; when this object
// does go (tests), a mark it holds goes with it, as it would with the end of
// its process.
ExamMark::~ExamMark() = default;

QString ExamMark::path(const machine::Machine& m) { return m.root() + QStringLiteral("/examen-en-curso.lock"); }

ExamMark::Found ExamMark::takeOverLeftOver() {
    if (isSet()) return Found::Held;
    switch (lock_.tryLock({}, machine::ProcessLock::Create::Never)) {
    case machine::ProcessLock::Outcome::Missing: return Found::None;
    case machine::ProcessLock::Outcome::Held: return Found::Held;
    case machine::ProcessLock::Outcome::Taken:
    case machine::ProcessLock::Outcome::Failed: break;
    }
    restored_ = false;
    return Found::LeftOver;
}

int ExamMark::set() {
    restored_ = false;
    // A mark left by a program that no longer runs is taken over.
    switch (lock_.tryLock(holder())) {
    case machine::ProcessLock::Outcome::Taken: return 0;
    case machine::ProcessLock::Outcome::Held: return EBUSY;
    case machine::ProcessLock::Outcome::Failed:
    case machine::ProcessLock::Outcome::Missing: break;
    }
    return lock_.error() != 0 ? lock_.error() : EIO;
}

QString markNotWrittenText(const QString& folder, int error) {
    const QString help = QStringLiteral("\r\n\r\nSolicite la ayuda del Administrador del Centro de Certificación.");
    if (error == EBUSY)
        return QStringLiteral("No se puede iniciar la prueba porque otro programa tiene una prueba en curso en este "
                              "equipo.") +
               help;
    return QStringLiteral("No se puede iniciar la prueba porque no se pudo escribir en la carpeta ") + folder +
           QStringLiteral(": ") + machine::writeErrorText(error) + QLatin1Char('.') + help;
}

void ExamMark::policiesRemoved() {
    if (!restored_) return;
    lock_.releaseAndRemove();
}

}  // namespace environment
