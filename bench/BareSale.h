// The rows of a cash sale of 2 of each of `lines` products written directly, with every column
// the register writes (invoice, relation, payment, and per line the line, the read of the
// product's layers, the drawn layer's balance and the movement): the bare work a stored sale is
// measured against. Each benchmark brings its own way of running a statement.
#pragma once
#include <QByteArray>
#include <initializer_list>

// A value bound to a statement: a number or a text.
struct BareValue {
    BareValue(double v) : number(v) {}
    BareValue(int v) : number(v) {}
    BareValue(long long v) : number(static_cast<double>(v)) {}
    BareValue(const char* t) : text(t) {}
    double number = 0;
    const char* text = nullptr;
};

// run(sql, values) runs one statement; lastRow() is the connection's last inserted row ID;
// layerSelect reads a product's layers as that benchmark's register does; layerOf(i) is the
// layer of product i the sale draws on. Every row takes the next free ID of its table from the
// engine, so a sale is valid whatever was stored before it, by the register or by another run.
template <class Run, class LastRow, class LayerOf>
void writeBareCashSale(const Run& run, const LastRow& lastRow, int lines, const char* layerSelect,
                       const LayerOf& layerOf) {
    const char* now = "2026-12-14 10:00:00";
    run("insert into Invoice (Version, CreationDate, InvoiceType, InvoiceTotal, TaxApplied, Tax2Applied, "
        "InvoiceSubTotal, PaymentType, CreditCardNumber, ApprovalCode, PaymentAmount, ChangeAmount, UserID, "
        "ReturnTotal, Margin, CustomerID, TaxReceived, Tax2Received, Memo, DiscountValue, DiscountType, "
        "DiscountPresetValue) values (0, ?, 0, ?, 1, 0, ?, 6, '', '', ?, 0, 1, 0, 0, 0, 0, 0, '', 0, 0, 0)",
        {now, 399.6, 399.6, 399.6});
    const long long invoice = lastRow();
    run("insert into InvoiceRelation (OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) values (?, ?, ?)",
        {invoice, invoice, invoice});
    run("insert into Payment (InvoiceID, PaymentType, PaymentAmount) values (?, 0, ?)", {invoice, 399.6});
    for (int i = 1; i <= lines; ++i) {
        const QByteArray code = "P" + QByteArray::number(i);
        const QByteArray description = "Item " + QByteArray::number(i);
        const int layer = layerOf(i);
        run("insert into InvoiceItem (Version, InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
            "discountString, discountValue, qty, LineTotal, UserID, ProductCode, ProductDescription, "
            "CreationDate, Margin, SupplierCostSum, sizeColorMatrixEnabled, sizeColorMatrixX, "
            "sizeColorMatrixY) values (1, ?, 0, ?, 9.99, '', 0, 2, 19.98, 1, ?, ?, ?, 0, 0, 0, 0, 0)",
            {invoice, i, code.constData(), description.constData(), now});
        run(layerSelect, {i});
        run("update Inventory set Balance = Balance - 2 where ID = ?", {layer});
        run("insert into InventoryMovement (InventoryID, ProductID, MovementType, MovementDate, qty, "
            "balance, Cost, SellingPrice, UserID, sizeColorMatrixEnabled, sizeColorMatrixX, "
            "sizeColorMatrixY) values (?, ?, 2, ?, -2, 0, 2.5, 19.98, 1, 0, 0, 0)",
            {layer, i, now});
    }
}
