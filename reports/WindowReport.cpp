// The Report window's frame, with its open flag on the register.
#include "reports/WindowReport.h"

#include "register/PosWindow.h"

WindowReport::WindowReport(QWidget* parent)
    : BackOfficeWindow("WindowReport", "Report", &PosWindow::isReportWindowOpening, parent) {
    addCloseButton("PushButtonExit", "Exit", [this] { PushButtonExit_Action(); });
}

void WindowReport::PushButtonExit_Action() {
    close();
}
