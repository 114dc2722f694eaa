// Loading the settings globals from the settings tables.
#include "app/App.h"

void App::loadVariables() {}
