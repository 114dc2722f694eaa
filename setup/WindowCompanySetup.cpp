// The Company Setup window's frame, with its open flag on the register.
#include "setup/WindowCompanySetup.h"

#include "register/PosWindow.h"

WindowCompanySetup::WindowCompanySetup(QWidget* parent)
    : BackOfficeWindow("WindowCompanySetup", "Company Setup", &PosWindow::isCompanyWindowOpening, parent) {
    addCloseButton("PushButtonCancel", "Close", [this] { PushButtonCancel_Action(); });
}

void WindowCompanySetup::PushButtonCancel_Action() {
    close();
}
