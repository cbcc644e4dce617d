#include "platform/machine/Machine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <sys/stat.h>

namespace machine {

namespace {

struct WindowsPath {
    QString drive;  // "C"
    QStringList parts;
};

QStringList splitParts(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// Appends components to `parts`, folding "." and ".." without ever climbing
// above the drive's root.
void appendParts(QStringList& parts, const QStringList& more) {
    for (const QString& c : more) {
        if (c == QLatin1String(".")) continue;
        if (c == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts.append(c);
    }
}

WindowsPath parse(const QString& path, const QString& programFolder) {
    static const QRegularExpression driveRe(QStringLiteral("^([A-Za-z]):"));
    WindowsPath out;
    auto m = driveRe.match(path);
    if (m.hasMatch()) {
        out.drive = m.captured(1).toUpper();
        appendParts(out.parts, splitParts(path.mid(2)));
        return out;
    }
    if (path.startsWith(QLatin1Char('\\')) || path.startsWith(QLatin1Char('/'))) {
        out.drive = QStringLiteral("C");
        appendParts(out.parts, splitParts(path));
        return out;
    }
    // Relative: from the program folder.
    out = parse(programFolder, QStringLiteral("C:\\"));
    appendParts(out.parts, splitParts(path));
    return out;
}

}  // namespace

Machine::Machine(const QString& root)
    : root_(QDir(root).absolutePath()), programFolder_(QStringLiteral("C:\\Verandel")) {
    QDir().mkpath(root_);
    QDir().mkpath(root_ + QStringLiteral("/C"));
    // Every Windows machine has its Windows and system folders.
    createFolder(systemFolder());
    userName_ = qEnvironmentVariable("USER");
    if (userName_.isEmpty()) userName_ = QStringLiteral("Candidato");
}

Machine::~Machine() {
    // Later services may hold references into earlier ones: destroy in
    // reverse order of creation.
    services_.clear();
    while (!order_.empty()) order_.pop_back();
}

QString Machine::defaultRoot() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Verandel/machine");
}

void Machine::setProgramFolder(const QString& windowsPath) {
    WindowsPath p = parse(windowsPath, QStringLiteral("C:\\"));
    programFolder_ = p.drive + QStringLiteral(":\\") + p.parts.join(QLatin1Char('\\'));
    createFolder(programFolder_);
}

namespace {

// The entry exists (a file, a folder or a link, even a dangling one).
bool entryExists(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

}  // namespace

// Each component is tried as written first, which costs one look at that one
// entry. Only when it is not there is the folder searched for the component
// in another letter case; the name found is kept and, next time, taken after
// checking that the entry is still there (so a folder deleted, renamed or
// made again in another case by anyone, this program or not, is searched
// afresh).
QString Machine::realPath(const QString& windowsPath) const {
    const WindowsPath p = parse(windowsPath, programFolder_);
    QString current = root_ + QLatin1Char('/') + p.drive;
    bool resolving = true;
    for (const QString& part : p.parts) {
        if (resolving) {
            QString next = current + QLatin1Char('/') + part;
            if (entryExists(next)) {
                current = std::move(next);
                continue;
            }
            const QString match = entryInOtherCase(current, part);
            if (!match.isEmpty()) {
                current += QLatin1Char('/') + match;
                continue;
            }
            resolving = false;
        }
        current += QLatin1Char('/') + part;
    }
    return current;
}

QString Machine::entryInOtherCase(const QString& folder, const QString& name) const {
    const QString key = folder + QLatin1Char('\0') + name.toCaseFolded();
    auto known = otherCase_.find(key);
    if (known != otherCase_.end()) {
        if (entryExists(folder + QLatin1Char('/') + known->second)) return known->second;
        otherCase_.erase(known);
    }
    QDir dir(folder);
    if (!dir.exists()) return {};
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString match;
    for (const QString& e : entries) {
        if (e == name) return e;  // made meanwhile, as written
        if (match.isEmpty() && e.compare(name, Qt::CaseInsensitive) == 0) match = e;
    }
    if (match.isEmpty()) return {};
    if (otherCase_.size() >= 4096) otherCase_.clear();
    otherCase_.emplace(key, match);
    return match;
}

QString Machine::windowsPath(const QString& realPath) const {
    const QString abs = QDir::cleanPath(QFileInfo(realPath).absoluteFilePath());
    if (!abs.startsWith(root_ + QLatin1Char('/'))) return {};
    QStringList parts = abs.mid(root_.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    const QString drive = parts.takeFirst();
    return drive + QStringLiteral(":\\") + parts.join(QLatin1Char('\\'));
}

bool Machine::fileExists(const QString& windowsPath) const {
    QFileInfo fi(realPath(windowsPath));
    return fi.exists() && fi.isFile();
}

bool Machine::folderExists(const QString& windowsPath) const {
    QFileInfo fi(realPath(windowsPath));
    return fi.exists() && fi.isDir();
}

bool Machine::createFolder(const QString& windowsPath) const { return QDir().mkpath(realPath(windowsPath)); }

bool Machine::matchesPattern(const QString& name, const QString& pattern) {
    // File names hold no separators, so the path-aware conversion is exact.
    const QString re = QRegularExpression::wildcardToRegularExpression(pattern);
    return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption).match(name).hasMatch();
}

QStringList Machine::listFiles(const QString& windowsFolder, const QString& pattern) const {
    QDir dir(realPath(windowsFolder));
    QStringList out;
    if (!dir.exists()) return out;
    for (const QString& e : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (matchesPattern(e, pattern)) out.append(e);
    return out;
}

QStringList Machine::listFolders(const QString& windowsFolder) const {
    QDir dir(realPath(windowsFolder));
    if (!dir.exists()) return {};
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

ScreenSize Machine::screenSize() const {
    if (fixedScreen_) return screen_;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* s = app->primaryScreen()) {
            const QRect g = s->geometry();
            return ScreenSize{g.width(), g.height()};
        }
    }
    return screen_;
}

void Machine::sleep(int ms) const {
    if (ms > 0) slept_ += ms;
    if (sleep_) {
        sleep_(ms);
        return;
    }
    if (ms <= 0) return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    // Only what draws the windows runs meanwhile: clicks and keys wait in the
    // queue, timers do not tick.
    const auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                       QEventLoop::X11ExcludeTimers;
    const QDeadlineTimer deadline(ms);
    for (;;) {
        QCoreApplication::processEvents(flags);
        const qint64 left = deadline.remainingTime();
        if (left <= 0) break;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 15)));
    }
}

void Machine::doEvents() const {
    if (doEvents_) {
        doEvents_();
        return;
    }
    QCoreApplication::processEvents();
}

namespace {

// Breaks `line` into lines no wider than `width` pixels at `fm`: at blanks,
// and inside a word longer than a line after its path separators (or, where
// it has none, anywhere).
QStringList wrapLine(const QString& line, const QFontMetrics& fm, int width) {
    QStringList out;
    QString current;
    auto fits = [&](const QString& t) { return fm.horizontalAdvance(t) <= width; };
    auto flush = [&] {
        out << current;
        current.clear();
    };
    for (const QString& word : line.split(QLatin1Char(' '))) {
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.isEmpty()) flush();
        // A word wider than a line: cut after a separator where one fits.
        QString rest = word;
        while (!fits(rest)) {
            int cut = -1;
            for (int i = rest.size() - 1; i > 0; --i) {
                const QChar c = rest.at(i - 1);
                if ((c == QLatin1Char('\\') || c == QLatin1Char('/')) && fits(rest.left(i))) {
                    cut = i;
                    break;
                }
            }
            if (cut < 0) {
                cut = rest.size() - 1;
                while (cut > 1 && !fits(rest.left(cut))) --cut;
            }
            out << rest.left(cut);
            rest = rest.mid(cut);
        }
        current = rest;
    }
    out << current;
    return out;
}

// Breaks `line` into as many lines as wrapLine needs at `width`, each as
// short as that count allows: the words spread evenly over the lines, and
// none is left alone on the last one.
QStringList wrapEvenly(const QString& line, const QFontMetrics& fm, int width) {
    const QStringList greedy = wrapLine(line, fm, width);
    if (greedy.size() < 2) return greedy;
    // The narrowest width that needs no more lines (fewer lines never come
    // from a narrower width).
    int narrow = 1;
    int wide = width;
    while (narrow < wide) {
        const int middle = narrow + (wide - narrow) / 2;
        if (wrapLine(line, fm, middle).size() <= greedy.size())
            wide = middle;
        else
            narrow = middle + 1;
    }
    return wrapLine(line, fm, wide);
}

// The room `box` gives a line of its text: kMessageWidth, or less where the
// box would otherwise be wider than it lets itself be on its screen (half
// the screen, 500 pixels at most, as Qt's box measures it) and would break
// the lines once more by itself, leaving a word or two alone on a line.
int textRoom(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !box.layout() || !screen) return kMessageWidth;
    const int limit = std::min(screen->availableGeometry().width() / 2, 500);
    // What the box takes beside a line of its text (icon, margins, spacing),
    // measured with a line wider than its buttons.
    const QFontMetrics fm(label->font());
    const QString probe(std::max(kMessageWidth, 600) / std::max(1, fm.horizontalAdvance(QLatin1Char('x'))) + 1,
                        QLatin1Char('x'));
    const bool wrapped = label->wordWrap();
    label->setWordWrap(false);
    label->setText(probe);
    box.layout()->invalidate();
    const int beside = box.layout()->totalMinimumSize().width() - fm.horizontalAdvance(probe);
    label->setWordWrap(wrapped);
    label->clear();
    return std::clamp(limit - beside, 1, kMessageWidth);
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int style, const QString& title) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(title);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    switch (style & 0x70) {
    case kCritical: box->setIcon(QMessageBox::Critical); break;
    case kQuestion: box->setIcon(QMessageBox::Question); break;
    case kExclamation: box->setIcon(QMessageBox::Warning); break;
    case kInformation: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (style & 0x7) {
    case 1: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case 3: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case 4: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box->setStandardButtons(QMessageBox::Ok); break;
    }
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Ok, kOkText}, {QMessageBox::Cancel, kCancelText}, {QMessageBox::Yes, kYesText}, {QMessageBox::No, kNoText}};
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* b = box->button(which)) b->setText(caption);
    // The prompt keeps the program's CR LF pairs; the box shows one line
    // break for each, and wraps lines that would make it wider than a small
    // screen, evenly.
    QString shown = prompt;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int room = textRoom(*box);
    const QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics fm(label ? label->font() : box->font());
    QStringList lines;
    for (const QString& line : shown.split(QLatin1Char('\n'))) lines << wrapEvenly(line, fm, room);
    box->setText(lines.join(QLatin1Char('\n')));
    return box;
}

int Machine::msgBox(const QString& prompt, int style, const QString& title) const {
    if (msgBox_) return msgBox_(prompt, style, title);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return kOk;
    const auto box = makeMessageBox(prompt, style, title.isEmpty() ? programTitle_ : title);
    switch (box->exec()) {
    case QMessageBox::Yes: return kYes;
    case QMessageBox::No: return kNo;
    case QMessageBox::Cancel: return kCancel;
    default: return kOk;
    }
}

}  // namespace machine
