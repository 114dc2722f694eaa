// Report generators of the sales and stock reports whose bodies are not built yet: each does
// nothing. Whoever builds a body deletes its line here and defines it in their own file.
#include "reports/WindowReport.h"

// clang-format off
void WindowReport::viewSalesReport() {}
void WindowReport::viewEmployeeReport() {}
void WindowReport::viewTax() {}
void WindowReport::viewProductSold() {}
void WindowReport::viewProductSold4() {}
void WindowReport::viewVarnholtReport() {}
void WindowReport::viewProductSold3() {}
void WindowReport::viewPercentOfSales() {}
void WindowReport::viewConsignmentSalesReport() {}
void WindowReport::viewRefundReport() {}
void WindowReport::viewOutstandingInvoiceReport() {}
// clang-format on
