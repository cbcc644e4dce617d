#include "platform/desktop/Desktop.h"

#include "platform/desktop/Wmi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace desktop {

std::vector<MenuEntry> standardSystemMenu() {
    return {{SC_RESTORE, QStringLiteral("&Restaurar")}, {SC_MOVE, QStringLiteral("&Mover")},
            {SC_SIZE, QStringLiteral("&Tamaño")},       {SC_MINIMIZE, QStringLiteral("Mi&nimizar")},
            {SC_MAXIMIZE, QStringLiteral("Ma&ximizar")}, {0, QString()},
            {SC_CLOSE, QStringLiteral("&Cerrar\tAlt+F4")}};
}

// Keeps a registered widget's window in step with the widget.
class WidgetWatcher : public QObject {
public:
    WidgetWatcher(Desktop& d, Handle h, QWidget* w, std::weak_ptr<int> alive)
        : QObject(w), desktop_(d), handle_(h), alive_(std::move(alive)) {
        w->installEventFilter(this);
    }
    ~WidgetWatcher() override {
        // The widget is being destroyed (it owns this watcher).
        if (!alive_.expired()) desktop_.destroyWindow(handle_);
    }
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (alive_.expired()) return false;
        switch (ev->type()) {
        case QEvent::Show:
            desktop_.syncFromWidget(handle_);
            desktop_.raiseInBand(handle_);
            break;
        case QEvent::Hide:
        case QEvent::WindowTitleChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::EnabledChange:
            desktop_.syncFromWidget(handle_);
            break;
        default:
            break;
        }
        return QObject::eventFilter(obj, ev);
    }

private:
    Desktop& desktop_;
    Handle handle_;
    std::weak_ptr<int> alive_;
};

Desktop::Desktop(machine::Machine& m) : machine_(m), systemReader_([] { return readSystemProcesses(); }) {
    // The shell's process and its taskbar.
    const Pid explorer = startProcess(QStringLiteral("explorer.exe"));
    WindowSpec bar;
    bar.className = kTaskbarClass;
    bar.processId = explorer;
    bar.style = WS_POPUP | WS_VISIBLE;
    bar.exStyle = WS_EX_TOOLWINDOW;
    bar.topMost = true;
    const auto screen = m.screenSize();
    bar.rect = QRect(0, screen.height - 40, screen.width, 40);
    createWindow(bar);
    registerWmi(m, *this);
}

Desktop::~Desktop() {
    // Watchers of widgets that outlive the desktop see the token expire and
    // leave it alone.
    alive_.reset();
}

Desktop& of(machine::Machine& m) { return m.service<Desktop>(); }

// ---- Windows ----------------------------------------------------------------

Window* Desktop::window(Handle h) {
    for (auto& w : windows_)
        if (w->handle == h) return w.get();
    return nullptr;
}

const Window* Desktop::window(Handle h) const {
    for (auto& w : windows_)
        if (w->handle == h) return w.get();
    return nullptr;
}

Window* Desktop::fail(int error) {
    lastError_ = error;
    return nullptr;
}

int Desktop::bandStart(bool topMost) const {
    if (topMost) return 0;
    int i = 0;
    while (i < static_cast<int>(zOrder_.size()) && window(zOrder_[i])->topMost()) ++i;
    return i;
}

Handle Desktop::createWindow(const WindowSpec& spec) {
    auto w = std::make_unique<Window>();
    w->handle = nextHandle_;
    nextHandle_ += 0x10;
    w->className = spec.className;
    w->caption = spec.caption;
    w->processId = spec.processId;
    w->style = spec.style;
    w->exStyle = spec.exStyle & ~WS_EX_TOPMOST;
    if (spec.topMost) w->exStyle |= WS_EX_TOPMOST;
    w->rect = spec.rect;
    w->systemMenu = standardSystemMenu();
    w->onClose = spec.onClose;
    const Handle h = w->handle;
    const bool top = w->topMost();
    windows_.push_back(std::move(w));
    zOrder_.insert(zOrder_.begin() + bandStart(top), h);
    return h;
}

bool Desktop::destroyWindow(Handle h) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [h](auto& w) { return w->handle == h; });
    if (it == windows_.end()) return false;
    windows_.erase(it);
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), h), zOrder_.end());
    return true;
}

std::vector<Handle> Desktop::windowsOf(Pid pid) const {
    std::vector<Handle> out;
    for (Handle h : zOrder_)
        if (window(h)->processId == pid) out.push_back(h);
    return out;
}

Handle Desktop::taskbar() const {
    for (Handle h : zOrder_)
        if (window(h)->className.compare(kTaskbarClass, Qt::CaseInsensitive) == 0) return h;
    return 0;
}

void Desktop::raiseInBand(Handle h) {
    Window* w = window(h);
    if (!w) return;
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), h), zOrder_.end());
    zOrder_.insert(zOrder_.begin() + bandStart(w->topMost()), h);
}

bool Desktop::place(Handle h, Handle insertAfter) {
    Window* w = window(h);
    if (insertAfter == HWND_TOPMOST) {
        w->exStyle |= WS_EX_TOPMOST;
        raiseInBand(h);
        return true;
    }
    if (insertAfter == HWND_NOTOPMOST) {
        if (w->topMost()) {
            w->exStyle &= ~WS_EX_TOPMOST;
            raiseInBand(h);
        }
        return true;
    }
    if (insertAfter == HWND_TOP) {
        raiseInBand(h);
        return true;
    }
    if (insertAfter == HWND_BOTTOM) {
        w->exStyle &= ~WS_EX_TOPMOST;
        zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), h), zOrder_.end());
        zOrder_.push_back(h);
        return true;
    }
    const Window* after = window(insertAfter);
    if (!after || insertAfter == h) {
        lastError_ = ERROR_INVALID_WINDOW_HANDLE;
        return false;
    }
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), h), zOrder_.end());
    if (!after->topMost()) {
        // Below a normal window: the window becomes a normal one.
        w->exStyle &= ~WS_EX_TOPMOST;
        auto pos = std::find(zOrder_.begin(), zOrder_.end(), insertAfter);
        zOrder_.insert(pos + 1, h);
    } else if (w->topMost()) {
        auto pos = std::find(zOrder_.begin(), zOrder_.end(), insertAfter);
        zOrder_.insert(pos + 1, h);
    } else {
        // A normal window cannot go among the top-most ones.
        zOrder_.insert(zOrder_.begin() + bandStart(false), h);
    }
    return true;
}

void Desktop::closeWindow(Handle h) {
    Window* w = window(h);
    if (!w) return;
    if (w->widget) {
        w->widget->close();
        return;
    }
    if (w->onClose) {
        auto handler = w->onClose;  // may destroy the window
        handler();
        return;
    }
    destroyWindow(h);
}

// ---- Program's own widgets ----------------------------------------------

Pid Desktop::selfProcessId() const { return static_cast<Pid>(QCoreApplication::applicationPid()); }

void Desktop::ensureSelfProcess() {
    const Pid self = selfProcessId();
    for (auto& p : processes_)
        if (p.info.id == self) return;
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty()) name = QStringLiteral("programa");
    processes_.push_back({Process{self, name, name, Process::Kind::Self}, {}});
}

Handle Desktop::registerWidget(QWidget* widget, const QString& className) {
    if (!widget) return 0;
    ensureSelfProcess();
    WindowSpec spec;
    spec.className = className;
    spec.processId = selfProcessId();
    spec.style = WS_POPUP | WS_SYSMENU;
    spec.topMost = widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const Handle h = createWindow(spec);
    window(h)->widget = widget;
    syncFromWidget(h);
    new WidgetWatcher(*this, h, widget, alive_);
    return h;
}

void Desktop::syncFromWidget(Handle h) {
    Window* w = window(h);
    if (!w || !w->widget) return;
    QWidget* q = w->widget;
    w->caption = q->windowTitle();
    if (q->isVisible())
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    if (q->isEnabled())
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    w->rect = q->frameGeometry();
    const bool top = q->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (top != w->topMost()) {
        if (top)
            w->exStyle |= WS_EX_TOPMOST;
        else
            w->exStyle &= ~WS_EX_TOPMOST;
        raiseInBand(h);
    }
}

// ---- Processes ------------------------------------------------------------

Pid Desktop::startProcess(const QString& name, const QString& caption, std::function<void()> onEnded) {
    Pid id = nextPid_;
    while (processExists(id)) id += 4;
    nextPid_ = id + 4;
    addProcess(id, name, caption, std::move(onEnded));
    return id;
}

bool Desktop::addProcess(Pid id, const QString& name, const QString& caption, std::function<void()> onEnded) {
    for (auto& p : processes_)
        if (p.info.id == id) return false;
    processes_.push_back(
        {Process{id, name, caption.isEmpty() ? name : caption, Process::Kind::Emulated}, std::move(onEnded)});
    return true;
}

std::vector<Process> Desktop::processes() const {
    std::vector<Process> out;
    if (includeSystem_ && systemReader_) {
        for (Process p : systemReader_()) {
            bool taken = false;
            for (auto& own : processes_) taken = taken || own.info.id == p.id;
            if (taken) continue;
            p.kind = Process::Kind::System;
            out.push_back(std::move(p));
        }
    }
    for (auto& p : processes_) out.push_back(p.info);
    return out;
}

bool Desktop::processExists(Pid id) const {
    for (auto& p : processes_)
        if (p.info.id == id) return true;
    return false;
}

bool Desktop::terminateProcess(Pid id) {
    auto it = std::find_if(processes_.begin(), processes_.end(), [id](auto& p) { return p.info.id == id; });
    // Only emulated processes can be ended: the real machine's processes and
    // the program's own are never in reach of this layer.
    if (it == processes_.end() || it->info.kind != Process::Kind::Emulated) return false;
    auto onEnded = std::move(it->onEnded);
    processes_.erase(it);
    for (Handle h : windowsOf(id)) destroyWindow(h);
    if (onEnded) onEnded();
    auto observers = observers_;
    for (auto& o : observers) o.second(id);
    return true;
}

int Desktop::addProcessObserver(std::function<void(Pid)> observer) {
    const int id = nextObserver_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Desktop::removeProcessObserver(int id) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](auto& o) { return o.first == id; }),
                     observers_.end());
}

namespace {

// The bytes of a small file of /proc (at most `max`), or nothing.
QByteArray readProcFile(const QByteArray& path, int max) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray out(max, Qt::Uninitialized);
    const ssize_t n = ::read(fd, out.data(), static_cast<size_t>(max));
    ::close(fd);
    out.resize(n > 0 ? static_cast<qsizetype>(n) : 0);
    return out;
}

// The part of a path after its last "/".
QString lastPart(const QByteArray& path) {
    return QString::fromLocal8Bit(path.mid(path.lastIndexOf('/') + 1));
}

}  // namespace

// Read with plain system calls: a machine runs a few hundred processes and
// the list is read while the candidate waits (the start's check for running
// office programs), so no directory entry is examined twice.
//
// Whether an entry is a process to list is read from its status line (its
// state and flags), not from its arguments: a program in the middle of
// starting already runs its executable but has no arguments in place for a
// moment, and would otherwise be missed by a reader that comes in between.
std::vector<Process> readSystemProcesses(const QByteArray& procRoot) {
    // The kernel's mark of its own threads (PF_KTHREAD).
    constexpr unsigned long kKernelThread = 0x00200000;
    std::vector<Process> out;
    const qint64 self = QCoreApplication::applicationPid();
    std::vector<qint64> ids;
    if (DIR* proc = ::opendir(procRoot.constData())) {
        while (const dirent* entry = ::readdir(proc)) {
            char* end = nullptr;
            const long long id = std::strtoll(entry->d_name, &end, 10);
            if (end && *end == '\0' && end != entry->d_name && id > 0 && id <= 0x7FFFFFFF && id != self) ids.push_back(id);
        }
        ::closedir(proc);
    }
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids) {
        const QByteArray base = procRoot + '/' + QByteArray::number(id) + '/';
        // "id (name) state ppid pgrp session tty tpgid flags ...": the name
        // may hold blanks and parentheses, the fields follow its last ")".
        const QByteArray stat = readProcFile(base + "stat", 1024);
        const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < open) continue;  // gone
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() < 7) continue;
        const char state = fields[0].isEmpty() ? '?' : fields[0][0];
        if (state == 'Z' || state == 'X' || (fields[6].toULong() & kKernelThread)) continue;
        char target[4096];
        const ssize_t n = ::readlink((base + "exe").constData(), target, sizeof target - 1);
        QString name = n > 0 ? lastPart(QByteArray(target, static_cast<qsizetype>(n))) : QString();
        if (name.isEmpty()) name = QString::fromLocal8Bit(stat.mid(open + 1, close - open - 1)).trimmed();
        if (name.isEmpty()) {
            const QByteArray args = readProcFile(base + "cmdline", 4096);
            name = lastPart(args.left(args.indexOf('\0')));
        }
        if (name.isEmpty()) continue;
        out.push_back(Process{static_cast<Pid>(id), name, name, Process::Kind::System});
    }
    return out;
}

// ---- Window functions ---------------------------------------------------------

Handle Desktop::FindWindowA(const QString& className, const QString& windowName) {
    for (Handle h : zOrder_) {
        const Window* w = window(h);
        if (!className.isNull() && w->className.compare(className, Qt::CaseInsensitive) != 0) continue;
        if (!windowName.isNull() && w->caption.compare(windowName, Qt::CaseInsensitive) != 0) continue;
        return h;
    }
    lastError_ = 0;
    return 0;
}

bool Desktop::EnumWindows(const std::function<bool(Handle, std::int32_t)>& proc, std::int32_t lParam) {
    // The list is taken first: windows made during the walk are not visited,
    // windows destroyed during it are skipped.
    const std::vector<Handle> list = zOrder_;
    for (Handle h : list) {
        if (!window(h)) continue;
        if (!proc(h, lParam)) return false;
    }
    return true;
}

int Desktop::GetWindowTextLengthA(Handle h) {
    const Window* w = window(h);
    if (!w) return fail(ERROR_INVALID_WINDOW_HANDLE), 0;
    return static_cast<int>(w->caption.size());
}

int Desktop::GetWindowTextA(Handle h, QString& buffer, int maxCount) {
    const Window* w = window(h);
    if (!w) return fail(ERROR_INVALID_WINDOW_HANDLE), 0;
    if (maxCount <= 0) return 0;
    buffer = w->caption.left(maxCount - 1);
    return static_cast<int>(buffer.size());
}

int Desktop::GetClassNameA(Handle h, QString& buffer, int maxCount) {
    const Window* w = window(h);
    if (!w) return fail(ERROR_INVALID_WINDOW_HANDLE), 0;
    if (maxCount <= 0) return 0;
    buffer = w->className.left(maxCount - 1);
    return static_cast<int>(buffer.size());
}

std::int32_t Desktop::GetWindowThreadProcessId(Handle h, Pid* pid) {
    const Window* w = window(h);
    if (!w) {
        if (pid) *pid = 0;
        return fail(ERROR_INVALID_WINDOW_HANDLE), 0;
    }
    if (pid) *pid = w->processId;
    return w->processId + 1;  // one thread per process, with an id of its own
}

bool Desktop::IsWindowEnabled(Handle h) {
    const Window* w = window(h);
    return w && w->enabled();
}

bool Desktop::IsWindowVisible(Handle h) {
    const Window* w = window(h);
    return w && w->visible();
}

std::int32_t Desktop::GetWindowLongA(Handle h, int index) {
    const Window* w = window(h);
    if (!w) return fail(ERROR_INVALID_WINDOW_HANDLE), 0;
    if (index == GWL_STYLE) return static_cast<std::int32_t>(w->style);
    if (index == GWL_EXSTYLE) return static_cast<std::int32_t>(w->exStyle);
    lastError_ = ERROR_INVALID_INDEX;
    return 0;
}

std::int32_t Desktop::SetWindowLongA(Handle h, int index, std::int32_t value) {
    Window* w = window(h);
    if (!w) return fail(ERROR_INVALID_WINDOW_HANDLE), 0;
    const auto v = static_cast<std::uint32_t>(value);
    if (index == GWL_STYLE) {
        const auto old = w->style;
        w->style = v;
        return static_cast<std::int32_t>(old);
    }
    if (index == GWL_EXSTYLE) {
        // The top-most bit follows the window's band; only SetWindowPos moves it.
        const auto old = w->exStyle;
        w->exStyle = (v & ~WS_EX_TOPMOST) | (old & WS_EX_TOPMOST);
        return static_cast<std::int32_t>(old);
    }
    lastError_ = ERROR_INVALID_INDEX;
    return 0;
}

bool Desktop::SetWindowPos(Handle h, Handle insertAfter, int x, int y, int cx, int cy, std::uint32_t flags) {
    Window* w = window(h);
    if (!w) return fail(ERROR_INVALID_WINDOW_HANDLE), false;
    if (!(flags & SWP_NOZORDER) && !place(h, insertAfter)) return false;
    w = window(h);
    if (!(flags & SWP_NOMOVE)) w->rect.moveTo(x, y);
    if (!(flags & SWP_NOSIZE)) w->rect.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
    if (flags & SWP_FRAMECHANGED) ++w->frameRefreshes;
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    if (QWidget* q = w->widget) {
        if (!(flags & (SWP_NOMOVE | SWP_NOSIZE))) q->setGeometry(w->rect);
        else if (!(flags & SWP_NOMOVE)) q->move(w->rect.topLeft());
        else if (!(flags & SWP_NOSIZE)) q->resize(w->rect.size());
        if (flags & SWP_SHOWWINDOW) q->show();
        if (flags & SWP_HIDEWINDOW) q->hide();
    }
    return true;
}

bool Desktop::ShowWindow(Handle h, int command) {
    Window* w = window(h);
    if (!w) return fail(ERROR_INVALID_WINDOW_HANDLE), false;
    const bool was = w->visible();
    if (command < SW_HIDE || command > SW_FORCEMINIMIZE) {
        lastError_ = ERROR_INVALID_PARAMETER;
        return was;
    }
    bool activate = false;
    switch (command) {
    case SW_HIDE:
        w->style &= ~WS_VISIBLE;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        w->style = (w->style | WS_VISIBLE) & ~(WS_MINIMIZE | WS_MAXIMIZE);
        activate = true;
        break;
    case SW_SHOWNOACTIVATE:
        w->style = (w->style | WS_VISIBLE) & ~(WS_MINIMIZE | WS_MAXIMIZE);
        break;
    case SW_SHOWMAXIMIZED:
        w->style = (w->style | WS_VISIBLE | WS_MAXIMIZE) & ~WS_MINIMIZE;
        activate = true;
        break;
    case SW_SHOW:
        w->style |= WS_VISIBLE;
        activate = true;
        break;
    case SW_SHOWNA:
        w->style |= WS_VISIBLE;
        break;
    default:  // the minimising commands
        w->style = (w->style | WS_VISIBLE | WS_MINIMIZE) & ~WS_MAXIMIZE;
        break;
    }
    if (activate) raiseInBand(h);
    if (QWidget* q = w->widget) {
        if (command == SW_HIDE)
            q->hide();
        else if (w->style & WS_MINIMIZE)
            q->showMinimized();
        else if (w->style & WS_MAXIMIZE)
            q->showMaximized();
        else
            q->showNormal();
    }
    return was;
}

Handle Desktop::GetSystemMenu(Handle h, bool revert) {
    Window* w = window(h);
    if (!w) return fail(ERROR_INVALID_WINDOW_HANDLE), 0;
    if (revert) {
        w->systemMenu = standardSystemMenu();
        return 0;
    }
    if (!w->menuHandle) {
        w->menuHandle = nextHandle_;
        nextHandle_ += 0x10;
    }
    return w->menuHandle;
}

bool Desktop::DeleteMenu(Handle menu, std::uint32_t position, std::uint32_t flags) {
    Window* w = nullptr;
    for (auto& c : windows_)
        if (menu && c->menuHandle == menu) w = c.get();
    if (!w) return fail(ERROR_INVALID_MENU_HANDLE), false;
    auto& entries = w->systemMenu;
    if (flags & MF_BYPOSITION) {
        if (position >= entries.size()) return false;
        entries.erase(entries.begin() + position);
        return true;
    }
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->id == position && position != 0) {
            entries.erase(it);
            return true;
        }
    return false;
}

int Desktop::GetMenuItemCount(Handle menu) {
    for (auto& c : windows_)
        if (menu && c->menuHandle == menu) return static_cast<int>(c->systemMenu.size());
    lastError_ = ERROR_INVALID_MENU_HANDLE;
    return -1;
}

std::int32_t Desktop::SendMessageA(Handle h, std::uint32_t message, std::int32_t wParam, std::int32_t lParam) {
    if (!window(h)) return fail(ERROR_INVALID_WINDOW_HANDLE), 0;
    if (message == WM_CLOSE) {
        closeWindow(h);
        return 0;
    }
    if (message == WM_SYSCOMMAND) {
        switch (static_cast<std::uint32_t>(wParam) & 0xFFF0) {
        case SC_CLOSE: closeWindow(h); break;
        case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(h, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(h, SW_RESTORE); break;
        default: break;
        }
    }
    return 0;
}

}  // namespace desktop
