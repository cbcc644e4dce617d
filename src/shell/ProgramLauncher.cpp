/*
 * Runs a Shell command line: a set `start` receives it at once, otherwise the registration tool's
 * work is queued on the event loop and runs after the caller returns. Only regsvr32 with a quoted
 * path ending in opdf.dll registers anything.
 */
#include "shell/ProgramLauncher.h"

#include "platform/pdf/PdfWriter.h"

#include <QRegularExpression>
#include <QTimer>

namespace shell {

ProgramLauncher::ProgramLauncher(machine::Machine& m) : machine_(m), context_(std::make_unique<QObject>()) {}

void ProgramLauncher::run(const QString& commandLine) {
    if (start) {
        start(commandLine);
        return;
    }
    machine::Machine* m = &machine_;
    // The timer is tied to context_, so destroying the launcher drops the pending call.
    QTimer::singleShot(0, context_.get(), [m, commandLine] { runRegistrationTool(*m, commandLine); });
}

bool runRegistrationTool(machine::Machine& m, const QString& commandLine) {
    // For example, `regsvr32.exe "C:\x\Opdf.dll" /s` captures C:\x\Opdf.dll, while an unquoted
    // path does not match.
    static const QRegularExpression re(QStringLiteral("^\\s*regsvr32(?:\\.exe)?\\s+\"([^\"]+)\""),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(commandLine);
    if (!match.hasMatch()) return false;
    const QString path = match.captured(1);
    if (!path.endsWith(QStringLiteral("opdf.dll"), Qt::CaseInsensitive)) return false;
    return pdf::registerLibraryFile(m, path);
}

}  // namespace shell
