// The report window, opened modally from the register by a manager.
#pragma once

#include "platform/OneInstance.h"
#include "setup/BackOfficeWindow.h"

class WindowReport : public BackOfficeWindow, public platform::OneInstance<WindowReport> {
    Q_OBJECT
  public:
    explicit WindowReport(QWidget* parent = nullptr);
    void PushButtonExit_Action();
};
