// The diagnostic window and its message list.
#include "setup/WindowDebug.h"

#include "platform/ListBox.h"

WindowDebug::WindowDebug(QWidget* parent) : platform::Window(parent) {
    setObjectName("WindowDebug");
    setWindowTitle("Debug");
    auto* list = new platform::ListBox(this);
    list->setColumnCount(1);
    setCentralWidget(list);
    registerControl("ListBoxDebug", list);
    resize(600, 400);
}

void WindowDebug::afterCreate(WindowDebug* w) {
    w->show();
}

platform::ListBox* WindowDebug::ListBoxDebug() const {
    return control<platform::ListBox>("ListBoxDebug");
}
