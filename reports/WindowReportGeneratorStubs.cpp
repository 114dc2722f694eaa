// Report generators of the sales and stock reports whose bodies are not built yet: each does
// nothing. Whoever builds a body deletes its line here and defines it in their own file.
#include "reports/WindowReport.h"

// clang-format off
void WindowReport::viewProductSold4() {}
// clang-format on
