#pragma once
// What the window system does to a program's windows from outside, as a window
// manager does it: a close asked of a top-level window (its close button,
// Alt+F4; on X the WM_DELETE_WINDOW message) goes through Qt's window-system
// interface, the path the platform plug-in takes, not through the widget's
// own handlers.

class QWidget;

namespace testing_support {

// Asks the window system's close of `window`'s native window, delivered at
// once, then lets the events it caused run. Returns whether the window
// accepted the close.
bool closeFromWindowSystem(QWidget* window);

}  // namespace testing_support
