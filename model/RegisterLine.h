// Typed accessor of the register's sale-line list: each operation reads or writes one cell of
// one row of the 21-column list box and converts between the cell text and a typed value.
#pragma once

#include <QPointer>
#include <QString>

#include "platform/ListBox.h"

// Column layout of the sale-line list, shared with the register code that writes cells
// directly. Every cell holds text; amounts are written as "-###,###,##0.00".
//   0 product ID            7 invoice item ID        14 parent line ID
//   1 product code          8 invoice item type      15 profit margin (amount)
//   2 description           9 refund mark            16 discount-per-item flag
//   3 quantity (number)    10 refundable state       17 supplier cost (amount)
//   4 unit price (amount)  11 return location        18 size/colour X (colour)
//   5 discount as typed    12 discount type          19 size/colour Y (size)
//   6 line total (amount)  13 discount value         20 sells a size/colour cell (flag)
// Getters never add rows and read 0 (or empty text) from a missing row or a non-numeric cell;
// setters first make sure the row exists, appending empty rows as needed. The accessor keeps
// no data of its own and does not own the list box.
class RegisterLine {
  public:
    enum Column {
        ColProductID = 0,
        ColProductCode = 1,
        ColDescription = 2,
        ColQty = 3,
        ColSellingPrice = 4,
        ColDiscountString = 5,
        ColLineTotal = 6,
        ColInvoiceItemID = 7,
        ColInvoiceItemType = 8,
        ColMarkRefund = 9,
        ColRefundable = 10,
        ColReturnLocation = 11,
        ColDiscountType = 12,
        ColDiscountValue = 13,
        ColParentID = 14,
        ColProfitMargin = 15,
        ColDiscountPerItem = 16,
        ColSupplierCost = 17,
        ColSCMatrixX = 18,
        ColSCMatrixY = 19,
        ColSCMatrixEnable = 20,
        ColumnCount = 21
    };

    void setListBox(platform::ListBox* box);
    platform::ListBox* listBox() const { return box; }

    void setProductCode(int row, const QString& code);
    QString getProductCode(int row) const;
    // Appends empty rows until the list has a row with this number; a negative row adds none.
    void addLine(int row);

    int getProductID(int row) const;
    QString getProductDescription(int row) const;
    double getQty(int row) const;
    double getSellingPrice(int row) const;
    QString getDiscountString(int row) const;
    double getLineTotal(int row) const;
    int getInvoiceItemID(int row) const;
    int getInvoiceItemType(int row) const;
    int getMarkRefund(int row) const;
    int getRefundable(int row) const;
    int getReturnLocation(int row) const;
    int getDiscountType(int row) const;
    double getDiscountValue(int row) const;
    int getParentID(int row) const;

    void setProductID(int row, int id);
    void setProductDescription(int row, const QString& description);
    void setQty(int row, double qty);
    void setSellingPrice(int row, double price);
    void setDiscountString(int row, const QString& discount);
    void setLineTotal(int row, double total);
    void setInvoiceItemID(int row, int id);
    void setInvoiceItemType(int row, int type);
    void setMarkRefund(int row, int mark);
    void setRefundable(int row, int state);
    void setReturnLocation(int row, int location);
    void setDiscountType(int row, int type);
    // The discount value as an amount ("2.50"); setDiscountValue writes the plain number ("2.5").
    void setUnitDiscount(int row, double discount);
    void setParentID(int row, double id);

    double getProfitMargin(int row) const;
    void setProfitMargin(int row, double margin);
    // The cell text as it stands ("1" or "0"); callers parse it.
    QString getDiscountPerItem(int row) const;
    void setDiscountValue(int row, double value);
    void setDiscountPerItem(int row, int perItem);

    // Line total and unit price with tax 1 and (when in use) tax 2 added, unless the line's
    // product is exempt from them.
    double getTaxedLineTotal(int row) const;
    void setSupplierCost(int row, double cost);
    double getSupplierCost(int row) const;
    double getTaxedPrice(int row) const;

    double getSCMatrixX(int row) const;
    double getSCMatrixY(int row) const;
    bool getSCMatrixEnable(int row) const;

    // Cell encodings, shared with code that writes the list's cells directly.
    static QString integerText(int value);
    static QString numberText(double value);
    static QString amountText(double value);
    // Leading number of a text as an integer (truncated); 0 when the text does not begin with one.
    static int integerValue(const QString& text);

  private:
    QString text(int row, int column) const;
    void write(int row, int column, const QString& value);
    double number(int row, int column) const;
    int integer(int row, int column) const;

    QPointer<platform::ListBox> box;
};

// The line a part marked for refund was split from (it keeps the rest of the line's units and
// is not marked itself), or -1 when the row is no such part.
int keptLineOfPart(const RegisterLine& lines, int part);
