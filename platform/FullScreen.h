// Window modes the register switches: full screen on and off, the window's own menu bar shown
// or hidden, and whether the user may resize the window.
#pragma once

class QMainWindow;
class QWidget;

namespace platform {

void setFullScreen(QWidget* window, bool on);
bool isFullScreen(const QWidget* window);
// Shows or hides the window's menu bar (the menu bar belongs to each main window on the
// desktops we run on).
void setMenuBarVisible(QMainWindow* window, bool visible);
bool menuBarVisible(const QMainWindow* window);
// A resizable window may be sized by the user within the limits of its contents; a window
// that is not resizable keeps the size it has (a full-screen one keeps the screen's).
void setResizable(QWidget* window, bool resizable);
bool isResizable(const QWidget* window);

} // namespace platform
