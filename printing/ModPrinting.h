// Printing stored invoices: the page invoice (A4 portrait, A5 landscape), the page refund
// invoice, the narrow sale receipt and the narrow refund receipt, with the shop's printed words.
#pragma once

#include <QString>

namespace platform {
class PageGraphics;
}

// Every entry point reads what it prints afresh from the database by invoice ID (never the
// register's screen), writes nothing, and draws through platform::openPrintJob. The callers
// choose: Pref_PageSize "Receipt" (any letter case) gives the receipt operations, anything else
// the page operations; a sale (invoice types 0, 4, 5, 6) prints with printInvoice or
// printThermalReceipt, a refund (type 3) with printInvoiceRefund or printThermalReceiptRefund.
//
// A cancelled printer dialog ends a print silently. No printer, or a job the printer or file
// refused, shows one message; the invoice stays stored either way and the caller goes on.
// A missing invoice, customer, product or size/colour cell prints empty fields.
namespace ModPrinting {

// True while a sale invoice or receipt is being printed (set at the start of printInvoice,
// printThermalReceipt and printThermalReceiptRefund, cleared when they return, whatever the
// outcome); while it is set, Escape at the register only beeps. The register's confirmation
// dialog also clears it when it closes.
inline bool isPrinting = false;

// The page invoice of a sale: a header form on every page, the item table with page breaks,
// the payment lines, and at the foot of the last page the totals, the serving user with the
// memo, the signature line and the fine print. customerID 0 prints no customer block.
void printInvoice(int invoiceID, int customerID);
// The page invoice of a refund: only the lines this refund took back, and its refunded totals.
void printInvoiceRefund(int invoiceID, int customerID);
// The narrow receipt of a sale, one column from the top down; customerID is not used.
void printThermalReceipt(int invoiceID, int customerID);
// The narrow receipt of a refund; customerID is not used.
void printThermalReceiptRefund(int invoiceID, int customerID);

// The callers' choice of printer: Pref_PageSize "Receipt" in any letter case (stored "RECEIPT")
// gives the receipt printer, anything else the page printer.
bool usesReceiptPrinter();
// A stored invoice printed as the register prints it after a checkout, a hold or from the invoice
// list: sales (types 0, 4, 5 and 6) as a receipt or a page invoice, refunds (type 3) as a refund
// receipt or a page refund invoice, by usesReceiptPrinter(). Any other type prints nothing.
void printStoredInvoice(int invoiceType, int invoiceID, int customerID);

// The header of each page invoice page: title and number, company block (with the logo when
// one is set and printing it is on), customer block, creation date, column headings in a grey
// frame, the rule before the total column and the page number. tableTop is the top of the
// heading frame, measured from the margin. Leaves text size adjustment + 8, plain, black.
void drawInvoiceForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, int customerID);
// The header of each refund invoice page (customerID is not used). Leaves the same style.
void drawInvoiceRefundForm(platform::PageGraphics& g, int page, int tableTop, int invoiceID, int customerID);

// Page check of the narrow receipts: when the page height is less than y plus the current line
// height (whole points, rounded up), starts a new page and sets y to 25; otherwise does nothing.
void determineNextPage(int& y, platform::PageGraphics& g);

// The shop's replacement for printed word id (1 to 17) when its Language row is in use, even
// when empty; otherwise builtIn.
QString printedWord(int id, const QString& builtIn);
// The document title by Pref_InvoiceType: 0 "Invoice", 1 "Sales Ticket", 2 the custom name,
// anything else empty.
QString documentTitle();
// An amount as printed: the currency sign directly before the formatted number.
QString amountText(double value);

} // namespace ModPrinting
