// Printing of the report text: the page setup by the report's orientation, the printer dialog
// and one fixed block of text per page.
#include "reports/WindowReport.h"

void WindowReport::PushButtonPrint_Action() {}
