// The window base: ending a window's event wiring as its destruction begins, and noting a
// window that is on its way out.
#include "platform/Window.h"

#include <QEvent>

#include "platform/ControlEvents.h"
#include "platform/FormBuilder.h"

namespace platform {

Window::~Window() {
    endHandlers();
}

void Window::endHandlers() {
    if (handlersEnded_)
        return;
    handlersEnded_ = true;
    for (QObject* object : findChildren<QObject*>()) {
        // The slots of a control kind and those attached to a foreign widget alike.
        if (auto* events = dynamic_cast<ControlEvents*>(object))
            events->silence();
        if (auto* form = qobject_cast<FormBuilder*>(object))
            form->afterResize = nullptr;
        QObject::disconnect(object, nullptr, this, nullptr);
    }
}

void Window::destroy(Window* window) {
    if (!window)
        return;
    window->endHandlers();
    delete window;
}

bool Window::event(QEvent* e) {
    if (e->type() == QEvent::DeferredDelete)
        endHandlers();
    const bool handled = QMainWindow::event(e);
    // The toolkit hides a window whose close was accepted and, when it deletes itself on
    // close, clears that attribute and deletes it later. Noted here, before the deletion is
    // under way, so that the window is not handed out and shown again in the meantime: the
    // pending deletion would end that showing at once.
    if (e->type() == QEvent::Close && e->isAccepted() && testAttribute(Qt::WA_DeleteOnClose))
        deleteOnClosePending_ = true;
    return handled;
}

} // namespace platform
