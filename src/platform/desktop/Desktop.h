#pragma once
// The emulated desktop of a machine: its top-level windows (handle, class,
// caption, owning process, style bits, position, Z order, system menu) and its
// processes, with the window functions of the system under their own names
// (FindWindowA, EnumWindows, SetWindowPos ...), so that code written against
// them reads as it would on Windows.
//
// Processes come from three places, listed in this order:
//   - the real machine's processes, read from the operating system (/proc);
//     they are only listed: this layer can never end one;
//   - the program's own process, once one of its windows is registered; it
//     cannot be ended here either;
//   - emulated processes (the emulated office applications, and whatever a
//     test starts), which terminateProcess() ends.
// Tests turn the real list off with includeSystemProcesses(false).
//
// The desktop is a per-machine service: desktop::of(machine). Making it also
// registers the WMI monikers ("winmgmts:") in the machine's classes.

#include "platform/machine/Machine.h"

#include <QByteArray>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace desktop {

using Handle = std::int32_t;  // window and menu handles; 0 is none
using Pid = std::int32_t;     // process ids

// ---- Values of the system's window functions --------------------------
enum : int { GWL_STYLE = -16, GWL_EXSTYLE = -20 };

enum : std::uint32_t {
    WS_MAXIMIZEBOX = 0x00010000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_CAPTION = 0x00C00000,
    WS_MAXIMIZE = 0x01000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_MINIMIZE = 0x20000000,
    WS_POPUP = 0x80000000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_TOOLWINDOW = 0x00000080,
    WS_EX_LAYERED = 0x00080000,
};

// Insert-after values of SetWindowPos.
enum : Handle { HWND_TOP = 0, HWND_BOTTOM = 1, HWND_TOPMOST = -1, HWND_NOTOPMOST = -2 };

enum : std::uint32_t {
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
    SWP_FRAMECHANGED = 0x0020,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
};

// Show commands of ShowWindow.
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
    SW_SHOWDEFAULT = 10,
    SW_FORCEMINIMIZE = 11,
};

enum : std::uint32_t { WM_CLOSE = 0x0010, WM_SYSCOMMAND = 0x0112 };
enum : std::uint32_t {
    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_RESTORE = 0xF120,
};
enum : std::uint32_t { MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400 };

// Last-error codes the functions leave (GetLastError).
enum : int { ERROR_INVALID_PARAMETER = 87, ERROR_INVALID_WINDOW_HANDLE = 1400, ERROR_INVALID_MENU_HANDLE = 1401,
             ERROR_INVALID_INDEX = 1413 };

// The taskbar's window class.
inline const QString kTaskbarClass = QStringLiteral("Shell_TrayWnd");

// ---- The model -----------------------------------------------------------
struct MenuEntry {
    std::uint32_t id = 0;  // command; 0 for a separator
    QString text;
};

// The standard system menu: Restaurar, Mover, Tamaño, Minimizar, Maximizar,
// a separator, Cerrar.
std::vector<MenuEntry> standardSystemMenu();

struct Window {
    Handle handle = 0;
    QString className;
    QString caption;
    Pid processId = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;  // WS_EX_TOPMOST mirrors the window's band
    QRect rect;
    Handle menuHandle = 0;  // given by the first GetSystemMenu
    std::vector<MenuEntry> systemMenu;
    int frameRefreshes = 0;  // SetWindowPos calls with SWP_FRAMECHANGED
    // What WM_CLOSE (or SC_CLOSE) does; unset: the window is destroyed.
    std::function<void()> onClose;
    QPointer<QWidget> widget;  // a window of the program itself

    bool visible() const { return style & WS_VISIBLE; }
    bool enabled() const { return !(style & WS_DISABLED); }
    bool topMost() const { return exStyle & WS_EX_TOPMOST; }
};

// What a new window looks like.
struct WindowSpec {
    WindowSpec() = default;
    WindowSpec(QString cls, QString text = {}, Pid pid = 0)
        : className(std::move(cls)), caption(std::move(text)), processId(pid) {}

    QString className;
    QString caption;
    Pid processId = 0;
    std::uint32_t style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    std::uint32_t exStyle = 0;
    bool topMost = false;
    QRect rect = QRect(0, 0, 800, 600);
    std::function<void()> onClose;
};

struct Process {
    enum class Kind { System, Self, Emulated };
    Pid id = 0;
    QString name;     // WMI's Name: the executable's file name
    QString caption;  // WMI's Caption: the same, unless set apart
    Kind kind = Kind::Emulated;
};

// The WMI stand-in's failures that tests arrange, and what it was asked.
struct WmiFault {
    int number = 0;  // 0: no failure
    QString description;
    bool active() const { return number != 0; }
};
struct WmiCall {
    QString method;  // "GetObject", "ExecQuery", "InstancesOf", "Terminate"
    QString text;    // the moniker, query, class or process id
    int flags = 0;
};
struct WmiState {
    WmiFault service;    // GetObject("winmgmts:...") raises it
    WmiFault query;      // ExecQuery / InstancesOf raise it
    WmiFault terminate;  // Terminate raises it
    // Item(i) of a result set raises `itemFault` for every i above this count
    // (-1: never), so a walk fails part-way.
    int itemsBeforeFailure = -1;
    WmiFault itemFault{-2147217407, QStringLiteral("Error genérico")};
    std::vector<WmiCall> calls;
};

// Error numbers of the WMI stand-in.
enum : int {
    kWbemFailed = -2147217407,        // 0x80041001
    kWbemNotFound = -2147217406,      // 0x80041002
    kWbemInvalidClass = -2147217392,  // 0x80041010
    kWbemInvalidQuery = -2147217385,  // 0x80041017
    kRpcUnavailable = -2147023174,    // 0x800706BA: the service has gone
};

class Desktop {
public:
    explicit Desktop(machine::Machine& m);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    machine::Machine& machine() { return machine_; }

    // ---- Windows --------------------------------------------------------
    // A new top-level window, placed at the top of its band (top-most ones
    // above all others).
    Handle createWindow(const WindowSpec& spec);
    // Removes a window (nothing is asked; no close handler runs).
    bool destroyWindow(Handle h);
    Window* window(Handle h);
    const Window* window(Handle h) const;
    // Handles from the top of the Z order down.
    std::vector<Handle> zOrder() const { return zOrder_; }
    std::vector<Handle> windowsOf(Pid pid) const;
    // The taskbar window (class "Shell_TrayWnd", owned by "explorer.exe"),
    // 0 when it was destroyed.
    Handle taskbar() const;

    // The program's own Qt window: it appears on the desktop with the class
    // given, the widget's title, visibility, geometry and top-most hint, and
    // follows the widget until the widget is destroyed. Owned by the
    // program's own process.
    Handle registerWidget(QWidget* widget, const QString& className);

    // ---- Processes --------------------------------------------------------
    // Starts an emulated process and returns its id. `onEnded` runs when the
    // process is terminated (after its windows are gone).
    Pid startProcess(const QString& name, const QString& caption = {}, std::function<void()> onEnded = {});
    // An emulated process with a chosen id (tests); false when it is taken.
    bool addProcess(Pid id, const QString& name, const QString& caption = {}, std::function<void()> onEnded = {});
    // The list in its fixed order (see above).
    std::vector<Process> processes() const;
    bool processExists(Pid id) const;
    // Ends an emulated process: its windows go, it leaves the list, then the
    // observers are told. Refused (false) for the real machine's processes,
    // for the program's own process and for unknown ids.
    bool terminateProcess(Pid id);
    // Observers told of every ended process; returns an id for removal.
    int addProcessObserver(std::function<void(Pid)> observer);
    void removeProcessObserver(int id);
    // Whether the real machine's processes are listed (default true).
    void includeSystemProcesses(bool on) { includeSystem_ = on; }
    // Replaces the reader of the real process list (default: /proc).
    void setSystemProcessReader(std::function<std::vector<Process>()> reader) { systemReader_ = std::move(reader); }
    // The program's own process id (the real one).
    Pid selfProcessId() const;

    // ---- The window functions ----------------------------------------------
    // A window of the class and title given (a null text matches any), the
    // first in Z order; hidden windows count. 0 when there is none.
    Handle FindWindowA(const QString& className, const QString& windowName = QString());
    // Calls `proc` for every top-level window from the top of the Z order
    // down, until it answers false; true when every window was visited.
    bool EnumWindows(const std::function<bool(Handle, std::int32_t)>& proc, std::int32_t lParam);
    int GetWindowTextLengthA(Handle h);
    // Copies at most maxCount - 1 characters of the caption; returns how many.
    int GetWindowTextA(Handle h, QString& buffer, int maxCount);
    int GetClassNameA(Handle h, QString& buffer, int maxCount);
    // The thread id of the window (nonzero), and the process id through `pid`.
    std::int32_t GetWindowThreadProcessId(Handle h, Pid* pid);
    bool IsWindow(Handle h) const { return window(h) != nullptr; }
    bool IsWindowEnabled(Handle h);
    bool IsWindowVisible(Handle h);
    std::int32_t GetWindowLongA(Handle h, int index);
    // Returns the previous value.
    std::int32_t SetWindowLongA(Handle h, int index, std::int32_t value);
    bool SetWindowPos(Handle h, Handle insertAfter, int x, int y, int cx, int cy, std::uint32_t flags);
    // Returns whether the window was visible before.
    bool ShowWindow(Handle h, int command);
    // revert false: the window's system menu handle; revert true: the
    // standard entries come back and the result is 0.
    Handle GetSystemMenu(Handle h, bool revert);
    bool DeleteMenu(Handle menu, std::uint32_t position, std::uint32_t flags);
    int GetMenuItemCount(Handle menu);
    std::int32_t SendMessageA(Handle h, std::uint32_t message, std::int32_t wParam, std::int32_t lParam);
    int GetLastError() const { return lastError_; }

    // ---- The WMI stand-in ---------------------------------------------------
    WmiState& wmi() { return wmi_; }

private:
    struct ProcessEntry {
        Process info;
        std::function<void()> onEnded;
    };
    bool place(Handle h, Handle insertAfter);  // Z-order move
    void raiseInBand(Handle h);
    int bandStart(bool topMost) const;  // first index of the band
    void closeWindow(Handle h);
    void ensureSelfProcess();
    Window* fail(int error);
    void syncFromWidget(Handle h);
    friend class WidgetWatcher;

    machine::Machine& machine_;
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<Handle> zOrder_;
    std::vector<ProcessEntry> processes_;
    std::vector<std::pair<int, std::function<void(Pid)>>> observers_;
    std::function<std::vector<Process>()> systemReader_;
    bool includeSystem_ = true;
    Handle nextHandle_ = 0x00010010;
    Pid nextPid_ = 5000004;  // above any real process id of the machine
    int nextObserver_ = 1;
    int lastError_ = 0;
    WmiState wmi_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

public:
    // A token that expires with the desktop (for objects that may outlive it).
    std::weak_ptr<int> aliveToken() const { return alive_; }
};

// The machine's desktop.
Desktop& of(machine::Machine& m);

// The real machine's processes, read from /proc (or a folder laid out as
// /proc is, for tests) in order of id; kernel threads, processes that have
// ended and this program's own process are left out. A program that has
// just been started is listed by its executable's name although its
// arguments are not in place yet.
std::vector<Process> readSystemProcesses(const QByteArray& procRoot = QByteArrayLiteral("/proc"));

}  // namespace desktop
