// Modal showing over a nested event loop that ends when the window hides, closes or dies.
#include "platform/Modal.h"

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

// Ends the wait when the watched window is hidden or closed.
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
        if (watched == window_ && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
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

    showAbove(window, parent);
    window->raise();
    window->activateWindow();
    QEventLoop loop;
    HideWatcher watcher(window, loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
}

} // namespace platform
