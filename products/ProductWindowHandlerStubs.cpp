// Product window handlers and methods whose bodies come with later work (stock dialogs,
// suppliers and purchase orders, lookup values and labels, the size/colour matrix tab): each
// does nothing (or answers false). Whoever builds a body deletes its line here.
#include <QMenu>
#include <QPainter>

#include "platform/ControlEvents.h"
#include "products/ProductWindow.h"

// clang-format off
// clang-format on
