// The rows of a cash sale of 2 of each of `lines` products written directly, with every column
// the register writes (relation, invoice, payment, and per line the line, the read of the
// product's layers, the drawn layer's balance and the movement): the bare work a stored sale is
// measured against. Each benchmark brings its own way of running a statement.
#pragma once
#include <QByteArray>
#include <initializer_list>

// A value bound to a statement: a number or a text.
struct BareValue {
    BareValue(double v) : number(v) {}
    BareValue(int v) : number(v) {}
    BareValue(const char* t) : text(t) {}
    double number = 0;
    const char* text = nullptr;
};

// run(sql, values) runs one statement; layerSelect reads a product's layers as that benchmark's
// register does; layerOf(i) is the layer of product i the sale draws on. `row` goes on from call
// to call.
template <class Run, class LayerOf>
void writeBareCashSale(const Run& run, int invoice, int& row, int lines, const char* layerSelect,
                       const LayerOf& layerOf) {
    const char* now = "2026-12-14 10:00:00";
    run("insert into InvoiceRelation (ID, OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) "
        "values (?, ?, ?, ?)",
        {invoice, invoice, invoice, invoice});
    run("insert into Invoice (ID, Version, CreationDate, InvoiceType, InvoiceTotal, TaxApplied, Tax2Applied, "
        "InvoiceSubTotal, PaymentType, CreditCardNumber, ApprovalCode, PaymentAmount, ChangeAmount, UserID, "
        "ReturnTotal, Margin, CustomerID, TaxReceived, Tax2Received, Memo, DiscountValue, DiscountType, "
        "DiscountPresetValue) values (?, 0, ?, 0, ?, 1, 0, ?, 6, '', '', ?, 0, 1, 0, 0, 0, 0, 0, '', 0, 0, 0)",
        {invoice, now, 399.6, 399.6, 399.6});
    run("insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) values (?, ?, 0, ?)",
        {invoice, invoice, 399.6});
    for (int i = 1; i <= lines; ++i) {
        ++row;
        const QByteArray code = "P" + QByteArray::number(i);
        const QByteArray description = "Item " + QByteArray::number(i);
        const int layer = layerOf(i);
        run("insert into InvoiceItem (ID, Version, InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
            "discountString, discountValue, qty, LineTotal, UserID, ProductCode, ProductDescription, "
            "CreationDate, Margin, SupplierCostSum, sizeColorMatrixEnabled, sizeColorMatrixX, "
            "sizeColorMatrixY) values (?, 1, ?, 0, ?, 9.99, '', 0, 2, 19.98, 1, ?, ?, ?, 0, 0, 0, 0, 0)",
            {row, invoice, i, code.constData(), description.constData(), now});
        run(layerSelect, {i});
        run("update Inventory set Balance = Balance - 2 where ID = ?", {layer});
        run("insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, qty, "
            "balance, Cost, SellingPrice, UserID, sizeColorMatrixEnabled, sizeColorMatrixX, "
            "sizeColorMatrixY) values (?, ?, ?, 2, ?, -2, 0, 2.5, 19.98, 1, 0, 0, 0)",
            {row, layer, i, now});
    }
}
