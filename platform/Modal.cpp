// Modal showing over a nested event loop that ends when the window is hidden for good, closes or
// dies; a minimise is no end. The window it was opened over takes the keys back afterwards.
#include "platform/Modal.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {
struct SeamState {
    bool active = false;
    ModalSeam::Driver driver;
    QStringList shown;
};
SeamState& seam() {
    static SeamState s;
    return s;
}

// Ends the wait when the watched window is hidden or closed. The system's own hide of a window it
// minimises leaves the window open (still visible to the program), and the box still waits for
// its answer; a close that the window refuses leaves it open too.
class HideWatcher : public QObject {
  public:
    HideWatcher(QWidget* window, QEventLoop& loop) : window_(window), loop_(loop) {
        window->installEventFilter(this);
    }
    ~HideWatcher() override {
        if (window_)
            window_->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide && !window_->isVisible())
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> window_;
    QEventLoop& loop_;
};
} // namespace

namespace ModalSeam {
void activate(Driver driver) {
    seam() = SeamState{};
    seam().active = true;
    seam().driver = std::move(driver);
}
void setDriver(Driver driver) {
    seam().driver = std::move(driver);
}
void deactivate() {
    seam() = SeamState{};
}
bool active() {
    return seam().active;
}
QStringList shown() {
    return seam().shown;
}
} // namespace ModalSeam

namespace {
void showAbove(QWidget* window, QWidget* parent) {
    window->show();
    if (parent && !window->parentWidget() && window->windowHandle() && parent->windowHandle())
        window->windowHandle()->setTransientParent(parent->windowHandle());
}

bool takesFocus(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// The window a box is opened over: the one that had the keys, else the one it is shown within.
QWidget* windowUnder(QWidget* box, QWidget* parent) {
    QWidget* active = QApplication::activeWindow();
    if (active && active != box)
        return active;
    if (parent)
        return parent->window();
    return box->parentWidget() ? box->parentWidget()->window() : nullptr;
}

// When the box has gone, the window under it is made the active one again with the focus it had:
// the window system would otherwise hand the keys to whatever window the user visited while the
// box was up, another program's included, and the next scan would land there.
void giveFocusBack(QWidget* under, QWidget* hadFocus) {
    if (!under || !under->isVisible() || under->isMinimized())
        return;
    under->activateWindow();
    // The window's own focus control comes back with it; a control the window has since lost
    // (hidden, disabled) gives way to the one it had when the box opened.
    if (!takesFocus(under->focusWidget()) && takesFocus(hadFocus) && hadFocus->window() == under)
        hadFocus->setFocus(Qt::ActiveWindowFocusReason);
}
} // namespace

void showModal(QWidget* window, QWidget* parent) {
    if (!window)
        return;
    QPointer<QWidget> guard(window);
    // The register is the program's only main window, so "modal within it" and modal to the
    // application are the same; the parent only keeps a parentless window above it.
    if (!window->isVisible())
        window->setWindowModality(Qt::ApplicationModal);

    if (seam().active) {
        seam().shown << window->objectName();
        showAbove(window, parent);
        if (seam().driver)
            seam().driver(window);
        if (guard && guard->isVisible())
            guard->close();
        if (guard && guard->isVisible())
            guard->hide();
        return;
    }

    QPointer<QWidget> under(windowUnder(window, parent));
    QPointer<QWidget> hadFocus(under ? under->focusWidget() : nullptr);
    showAbove(window, parent);
    window->raise();
    window->activateWindow();
    QEventLoop loop;
    HideWatcher watcher(window, loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (under != window)
        giveFocusBack(under, hadFocus);
}

} // namespace platform
