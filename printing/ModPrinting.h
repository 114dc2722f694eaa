// The printing module's process-wide state shared with the register.
#pragma once

namespace ModPrinting {

// True from the printing of a sale invoice or receipt until the register's confirmation dialog
// closes; while it is set, Escape at the register only beeps.
inline bool isPrinting = false;

} // namespace ModPrinting
