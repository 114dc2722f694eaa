// The User Setup window's frame, with its open flag on the register.
#include "setup/WindowUser.h"

#include "register/PosWindow.h"

WindowUser::WindowUser(QWidget* parent)
    : BackOfficeWindow("WindowUser", "User Setup", &PosWindow::isUserWindowOpening, parent) {
    addCloseButton("PushButtonQuit", "Quit", [this] { PushButtonQuit_Action(); });
}

void WindowUser::PushButtonQuit_Action() {
    close();
}
