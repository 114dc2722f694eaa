// Modal windows: shows a window or dialog and waits in a nested event loop until it is hidden
// or closed by any means other than a minimise. A test installs a driver that gets each window before the wait.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

// Shows the window modally (within the parent when one is given) and returns once it is
// hidden, closed or destroyed; minimised and restored, it is still waited for. The window that
// had the keys when it opened (else the parent's) is then activated again with its focus
// control. A window already hidden by the test driver returns at once.
void showModal(QWidget* window, QWidget* parent = nullptr);

// Test seam: while active, showModal never blocks. The driver is called with each window
// after it is shown and before the wait; it sets fields and presses buttons. A window the
// driver leaves open is closed by the seam, so the caller continues as after a close.
namespace ModalSeam {
using Driver = std::function<void(QWidget*)>;
void activate(Driver driver = {});
void setDriver(Driver driver);
void deactivate();
bool active();
// Object names of the windows shown modally since activation, in order.
QStringList shown();
} // namespace ModalSeam

} // namespace platform
