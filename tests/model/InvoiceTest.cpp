// Tests of the invoice and invoice line records: a new record is empty in every field.
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <new>
#include <vector>

#include "model/Invoice.h"
#include "model/InvoiceItem.h"

namespace {

// Each record is built over memory filled with a nonzero pattern, then its numeric fields are
// compared with zero and its text fields with the empty string. The fields are listed by hand, so
// a new field is covered only once it is added here.
TEST(InvoiceTest, NewRecordsAreEmpty) {
    // Placement into dirty memory shows a field left without its empty value.
    alignas(Invoice) unsigned char invoiceBytes[sizeof(Invoice)];
    alignas(InvoiceItem) unsigned char itemBytes[sizeof(InvoiceItem)];
    // The fill must come before construction, or it would overwrite the finished record.
    std::fill(std::begin(invoiceBytes), std::end(invoiceBytes), 0xAB);
    std::fill(std::begin(itemBytes), std::end(itemBytes), 0xAB);
    // No parentheses after the type: `Invoice()` could zero the memory first and so hide a field
    // without an initializer.
    const Invoice* inv = new (invoiceBytes) Invoice;
    const InvoiceItem* item = new (itemBytes) InvoiceItem;

    // A failure names only the position in this list, counted from 0: field 3 is InvoiceTotal.
    const std::vector<double> invoiceNumbers = {
        double(inv->ID),         double(inv->Version), double(inv->InvoiceType),  inv->InvoiceTotal,
        inv->TaxApplied,         inv->InvoiceSubTotal, double(inv->PaymentType),  inv->PaymentAmount,
        inv->ChangeAmount,       double(inv->UserID),  inv->ReturnTotal,          inv->Margin,
        double(inv->CustomerID), inv->Tax2Applied,     inv->SupplierCostSum,      inv->TaxReceived,
        inv->Tax2Received,       inv->DiscountValue,   double(inv->DiscountType), inv->DiscountPresetValue};
    // The comparison is exact because a double left at 0xAB bytes is about -2.5e-98, which a
    // tolerance would accept as zero.
    for (size_t i = 0; i < invoiceNumbers.size(); ++i)
        EXPECT_EQ(invoiceNumbers[i], 0.0) << "invoice number field " << i;
    // The joined text is empty only if all four strings are.
    EXPECT_EQ(inv->CreationDate + inv->CreditCardNumber + inv->ApprovalCode + inv->Memo, "");

    const std::vector<double> itemNumbers = {double(item->ID),
                                             double(item->Version),
                                             double(item->InvoiceID),
                                             double(item->InvoiceItemType),
                                             double(item->ProductID),
                                             item->SellingPrice,
                                             item->discountValue,
                                             item->qty,
                                             item->LineTotal,
                                             double(item->UserID),
                                             item->Margin.toDouble(),
                                             item->SupplierCostSum,
                                             double(item->scMatrixX),
                                             double(item->scMatrixY),
                                             double(item->sizeColorEnabled),
                                             item->qtyDecimal,
                                             double(item->qtyDigit)};
    for (size_t i = 0; i < itemNumbers.size(); ++i)
        EXPECT_EQ(itemNumbers[i], 0.0) << "line number field " << i;
    EXPECT_EQ(item->discountString + item->ProductDescription + item->ProductCode + item->CreationDate, "");

    // Placement new took no heap memory, so the destructors are called by hand and `delete` must
    // not be used.
    inv->~Invoice();
    item->~InvoiceItem();
}

} // namespace
