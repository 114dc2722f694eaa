// The record of one invoice line (a row of InvoiceItem) as the register fills it from a sale
// line before ModDatabase::addInvoiceItem writes it.
#pragma once

#include <QString>

#include "platform/Currency.h"

// A plain record with no operations: a new one has every number 0, every text empty and every
// flag false. The insert gives the row its own new ID, so ID is never set.
class InvoiceItem {
  public:
    int ID = 0;
    int Version = 0;
    int InvoiceID = 0;
    int InvoiceItemType = 0;
    int ProductID = 0;
    double SellingPrice = 0.0;  // unit price before the line discount
    QString discountString;     // as typed: an amount, or a percentage ending in "%"
    double discountValue = 0.0; // qty x SellingPrice - LineTotal
    double qty = 0.0;           // kept fractional although the column is declared integer
    double LineTotal = 0.0;
    int UserID = 0;
    QString ProductDescription;
    QString ProductCode;
    platform::Currency Margin; // written as a double
    QString CreationDate;      // the invoice's, as SQL date-time text
    double SupplierCostSum = 0.0;
    int scMatrixX = 0;             // column sizeColorMatrixX
    int scMatrixY = 0;             // column sizeColorMatrixY
    bool sizeColorEnabled = false; // column sizeColorMatrixEnabled
    bool TaxExempt1 = false;       // the line paid no tax 1
    bool TaxExempt2 = false;       // the line paid no tax 2
    int SaleItemID = 0;            // a refund's line: the sale's line it stems from (0: none known)
    double qtyDecimal = 0.0;       // declared only
    int qtyDigit = 0;              // declared only
};
