// The settings globals: their values before any load.
#include "app/ModAppProperties.h"

namespace ModAppProperties {

void reset() {
    isPosLogin = false;
    UserID = 0;
    UserLogin.clear();
    UserName.clear();
    UserLevel = -1;
    cashDrawerStatus = false;
}

} // namespace ModAppProperties
