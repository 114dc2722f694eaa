// The record of one invoice (a row of Invoice) as the register fills it for a sale, a held sale
// or a refund before ModDatabase::addInvoice writes it.
#pragma once

#include <QString>

// A plain record with no operations: a new one has every number 0 and every text empty. The
// invoice number travels beside the record and becomes the row's ID, so ID is never set.
class Invoice {
  public:
    int ID = 0;
    int Version = 0;
    QString CreationDate; // SQL date-time text
    int InvoiceType = 0;
    double InvoiceTotal = 0.0;
    double TaxApplied = 0.0;
    double InvoiceSubTotal = 0.0;
    int PaymentType = 0;
    QString CreditCardNumber;
    QString ApprovalCode;
    double PaymentAmount = 0.0;
    double ChangeAmount = 0.0;
    int UserID = 0;
    double ReturnTotal = 0.0;
    double Margin = 0.0;
    int CustomerID = 0;
    double Tax2Applied = 0.0;
    double SupplierCostSum = 0.0; // declared only; never written
    double TaxReceived = 0.0;
    double Tax2Received = 0.0;
    QString Memo; // column memo
    double DiscountValue = 0.0;
    int DiscountType = 0;
    double DiscountPresetValue = 0.0;
    bool PricesWithTax = false; // its prices include the taxes
    bool TotalRounded = false;  // its total was rounded to whole units
    bool TaxExempt = false;     // the cashier had the sale's tax exemption on
};
