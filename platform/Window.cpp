// The window base: ending a window's event wiring as its destruction begins.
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
    return QMainWindow::event(e);
}

} // namespace platform
