// The company setup and preferences window, opened modally from the register by a manager.
#pragma once

#include "platform/OneInstance.h"
#include "setup/BackOfficeWindow.h"

class WindowCompanySetup : public BackOfficeWindow, public platform::OneInstance<WindowCompanySetup> {
    Q_OBJECT
  public:
    explicit WindowCompanySetup(QWidget* parent = nullptr);
    void PushButtonCancel_Action();
};
