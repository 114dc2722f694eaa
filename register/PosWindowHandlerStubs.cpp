// Register handlers and methods whose bodies are not built yet: each does nothing (or answers
// false). Whoever builds a body deletes its line here and defines it in their own file.
#include <QPainter>

#include "platform/ControlEvents.h"
#include "register/PosWindow.h"

// clang-format off
// ---- control event handlers ----

// ---- window events, menu commands and methods ----
bool PosWindow::updateInvoice() { return false; }
// clang-format on
