// Full screen, menu bar visibility and resizability of a main window.
#include "platform/FullScreen.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

namespace platform {

void setFullScreen(QWidget* window, bool on) {
    if (!window)
        return;
    const Qt::WindowStates state = window->windowState();
    window->setWindowState(on ? (state | Qt::WindowFullScreen) : (state & ~Qt::WindowFullScreen));
}

bool isFullScreen(const QWidget* window) {
    return window && window->windowState().testFlag(Qt::WindowFullScreen);
}

void setMenuBarVisible(QMainWindow* window, bool visible) {
    if (!window)
        return;
    // menuBar() would make an empty bar where none is installed; only an existing one is shown.
    if (QWidget* bar = window->menuWidget())
        bar->setVisible(visible);
}

bool menuBarVisible(const QMainWindow* window) {
    const QWidget* bar = window ? window->menuWidget() : nullptr;
    return bar && !bar->isHidden();
}

void setResizable(QWidget* window, bool resizable) {
    if (!window)
        return;
    window->setProperty("tillvikResizable", resizable);
    if (!resizable && !isFullScreen(window)) {
        window->setFixedSize(window->size());
        return;
    }
    // The window's own limits are lifted; the limits of its contents still hold.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool isResizable(const QWidget* window) {
    return window && window->property("tillvikResizable").toBool();
}

} // namespace platform
