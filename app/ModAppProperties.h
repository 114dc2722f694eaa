// The settings globals (Pref_*, loaded from the settings tables) and the logged-in user's globals.
#pragma once

#include <QString>

namespace ModAppProperties {

// The logged-in user.
inline bool isPosLogin = false;
inline int UserID = 0;
inline QString UserLogin;
inline QString UserName;
inline int UserLevel = -1;

// The cash drawer's state: true once its serial port is open.
inline bool cashDrawerStatus = false;

// Puts every global back to its value before any load (tests start each case from here).
void reset();

} // namespace ModAppProperties
