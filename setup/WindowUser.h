// The user setup window (user accounts and access levels), opened modally from the register.
#pragma once

#include "platform/OneInstance.h"
#include "setup/BackOfficeWindow.h"

class WindowUser : public BackOfficeWindow, public platform::OneInstance<WindowUser> {
    Q_OBJECT
  public:
    explicit WindowUser(QWidget* parent = nullptr);
    void PushButtonQuit_Action();
};
