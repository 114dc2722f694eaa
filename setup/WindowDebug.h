// The diagnostic window: a one-column list of messages, the newest at the top.
#pragma once

#include "platform/OneInstance.h"
#include "platform/Window.h"

namespace platform {
class ListBox;
}

class WindowDebug : public platform::Window, public platform::OneInstance<WindowDebug> {
    Q_OBJECT
  public:
    explicit WindowDebug(QWidget* parent = nullptr);

    platform::ListBox* ListBoxDebug() const;

    // The window shows itself as soon as it is made.
    static void afterCreate(WindowDebug* w);
};
