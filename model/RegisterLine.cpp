// Typed accessor of the register's sale-line list: cell encodings and the per-column getters
// and setters.
#include "model/RegisterLine.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "common/ModUtil.h"
#include "platform/NumberFormat.h"

namespace {
// Used by amountText alone. Cells written with it are read back through number(), not integer():
// integerValue stops at a comma, so it would read "1,250.00" as 1.
const QString kAmountPattern = QStringLiteral("-###,###,##0.00");
}

// ---- encodings ----

QString RegisterLine::integerText(int value) {
    return QString::number(value);
}

QString RegisterLine::numberText(double value) {
    // QString::number would write an infinity or a NaN as a word, which is no number for the
    // getters, so such a value is stored as 0.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Shortest plain decimal text that reads back as the same double: "2", "0.5", "-1.25".
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // A negative zero, such as 0.0 * -1, prints as "-0"; the cell gets a plain "0" instead.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString RegisterLine::amountText(double value) {
    return platform::formatNumber(value, kAmountPattern);
}

int RegisterLine::integerValue(const QString& text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && text[i].isSpace())
        ++i;
    const int start = i;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    const int digitsStart = i;
    while (i < n && text[i].isDigit())
        ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while
    // "-" and "." hold no digit and read as 0.
    int digits = i - digitsStart;
    if (i < n && text[i] == '.') {
        const int fracStart = ++i;
        while (i < n && text[i].isDigit())
            ++i;
        digits += i - fracStart;
    }
    if (digits == 0)
        return 0;
    // An exponent is taken only when at least one digit follows it: "2e3" reads as 2000, but for
    // "2e" or "2e+" the slice ends before the letter and the result is 2.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        int j = i + 1;
        if (j < n && (text[j] == '-' || text[j] == '+'))
            ++j;
        const int expStart = j;
        while (j < n && text[j].isDigit())
            ++j;
        if (j > expStart)
            i = j;
    }
    const double v = QStringView(text).mid(start, i - start).toDouble();
    // Clamped before the cast, since converting a double outside int's range is undefined in C++.
    // "3000000000" gives 2147483647.
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v); // truncated toward zero
}

// ---- cell access ----

void RegisterLine::setListBox(platform::ListBox* listBox) {
    // Held through a QPointer, which turns null when the list box is destroyed. From then on, or
    // after a null is set here, reads give empty text or 0 and writes do nothing.
    box = listBox;
}

QString RegisterLine::text(int row, int column) const {
    return box ? box->cell(row, column) : QString();
}

void RegisterLine::write(int row, int column, const QString& value) {
    // The row is tested here as well as in addLine: addLine ignores a negative row, but setCell
    // below would still be called with it.
    if (!box || row < 0)
        return;
    addLine(row);
    box->setCell(row, column, value);
}

double RegisterLine::number(int row, int column) const {
    return ModUtil::MoneyToDouble(text(row, column));
}

int RegisterLine::integer(int row, int column) const {
    return integerValue(text(row, column));
}

void RegisterLine::addLine(int row) {
    if (!box)
        return;
    // Rows count from 0, so a row exists once rowCount is greater than its number. Writing row 4
    // of a list with two rows appends rows 2, 3 and 4.
    while (box->rowCount() <= row)
        box->addRow(QString());
}

// ---- getters ----

QString RegisterLine::getProductCode(int row) const {
    return text(row, ColProductCode);
}
int RegisterLine::getProductID(int row) const {
    return integer(row, ColProductID);
}
QString RegisterLine::getProductDescription(int row) const {
    return text(row, ColDescription);
}
double RegisterLine::getQty(int row) const {
    return number(row, ColQty);
}
double RegisterLine::getSellingPrice(int row) const {
    return number(row, ColSellingPrice);
}
QString RegisterLine::getDiscountString(int row) const {
    return text(row, ColDiscountString);
}
double RegisterLine::getLineTotal(int row) const {
    return number(row, ColLineTotal);
}
int RegisterLine::getInvoiceItemID(int row) const {
    return integer(row, ColInvoiceItemID);
}
int RegisterLine::getInvoiceItemType(int row) const {
    return integer(row, ColInvoiceItemType);
}
int RegisterLine::getMarkRefund(int row) const {
    return integer(row, ColMarkRefund);
}
int RegisterLine::getRefundable(int row) const {
    return integer(row, ColRefundable);
}
int RegisterLine::getReturnLocation(int row) const {
    return integer(row, ColReturnLocation);
}
int RegisterLine::getDiscountType(int row) const {
    return integer(row, ColDiscountType);
}
double RegisterLine::getDiscountValue(int row) const {
    return number(row, ColDiscountValue);
}
int RegisterLine::getParentID(int row) const {
    return integer(row, ColParentID);
}
double RegisterLine::getProfitMargin(int row) const {
    return number(row, ColProfitMargin);
}
QString RegisterLine::getDiscountPerItem(int row) const {
    return text(row, ColDiscountPerItem);
}
double RegisterLine::getSupplierCost(int row) const {
    return number(row, ColSupplierCost);
}
// The class has no setter for the three size/colour columns; their cells are filled by code that
// writes to the list directly.
double RegisterLine::getSCMatrixX(int row) const {
    return number(row, ColSCMatrixX);
}
double RegisterLine::getSCMatrixY(int row) const {
    return number(row, ColSCMatrixY);
}
bool RegisterLine::getSCMatrixEnable(int row) const {
    return number(row, ColSCMatrixEnable) == 1.0;
}

double RegisterLine::getTaxedPrice(int row) const {
    const double price = getSellingPrice(row);
    // The tax is worked out at each call from the price and product ID cells and is not stored, so
    // both cells must be filled first.
    return ModUtil::calculateTaxedPrice(price, getProductID(row));
}

double RegisterLine::getTaxedLineTotal(int row) const {
    // Taxes the stored total, not quantity times getTaxedPrice, so it is only as current as the
    // last setLineTotal.
    const double total = getLineTotal(row);
    return ModUtil::calculateTaxedPrice(total, getProductID(row));
}

// ---- setters ----

void RegisterLine::setProductCode(int row, const QString& code) {
    write(row, ColProductCode, code);
}
void RegisterLine::setProductID(int row, int id) {
    write(row, ColProductID, integerText(id));
}
void RegisterLine::setProductDescription(int row, const QString& d) {
    write(row, ColDescription, d);
}
void RegisterLine::setQty(int row, double qty) {
    // Changes the quantity cell alone; the caller must set the line total again, as it must after
    // setSellingPrice or a discount setter.
    write(row, ColQty, numberText(qty));
}
void RegisterLine::setSellingPrice(int row, double price) {
    write(row, ColSellingPrice, amountText(price));
}
void RegisterLine::setDiscountString(int row, const QString& d) {
    write(row, ColDiscountString, d);
}
void RegisterLine::setLineTotal(int row, double total) {
    write(row, ColLineTotal, amountText(total));
}
void RegisterLine::setInvoiceItemID(int row, int id) {
    write(row, ColInvoiceItemID, integerText(id));
}
void RegisterLine::setInvoiceItemType(int row, int type) {
    write(row, ColInvoiceItemType, integerText(type));
}
void RegisterLine::setMarkRefund(int row, int mark) {
    write(row, ColMarkRefund, integerText(mark));
}
void RegisterLine::setRefundable(int row, int state) {
    write(row, ColRefundable, integerText(state));
}
void RegisterLine::setReturnLocation(int row, int loc) {
    write(row, ColReturnLocation, integerText(loc));
}
void RegisterLine::setDiscountType(int row, int type) {
    write(row, ColDiscountType, integerText(type));
}
void RegisterLine::setUnitDiscount(int row, double d) {
    // Writes the same column as setDiscountValue, so the later call wins. This one keeps two
    // decimals; a percentage such as 12.125 needs setDiscountValue to keep its digits.
    write(row, ColDiscountValue, amountText(d));
}
void RegisterLine::setParentID(int row, double id) {
    // The ID arrives as a double; numberText writes 57.0 as "57", which getParentID reads back as
    // the integer 57.
    write(row, ColParentID, numberText(id));
}
void RegisterLine::setProfitMargin(int row, double m) {
    write(row, ColProfitMargin, amountText(m));
}
void RegisterLine::setDiscountValue(int row, double v) {
    write(row, ColDiscountValue, numberText(v));
}
void RegisterLine::setDiscountPerItem(int row, int p) {
    write(row, ColDiscountPerItem, integerText(p));
}
void RegisterLine::setSupplierCost(int row, double cost) {
    write(row, ColSupplierCost, amountText(cost));
}

int keptLineOfPart(const RegisterLine& lines, int part) {
    const platform::ListBox* box = lines.listBox();
    // A part has invoice item ID -1 and a filled parent cell. The cell's text is tested because
    // getParentID reads an empty cell as 0, which could then match a line whose own ID reads 0.
    if (!box || lines.getInvoiceItemID(part) != -1 || box->cell(part, RegisterLine::ColParentID).isEmpty())
        return -1;
    const int parent = lines.getParentID(part);
    for (int r = 0; r < box->rowCount(); ++r)
        if (r != part && lines.getInvoiceItemID(r) == parent && lines.getMarkRefund(r) != 1)
            return r;
    // Reached when the parent line is not in the list or is itself marked for refund.
    return -1;
}
