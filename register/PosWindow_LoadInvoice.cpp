// A stored invoice shown in the register: its lines, totals, customer, invoice discount,
// payments and outstanding balance loaded into the sale lines; the invoice list's selection;
// and resuming a held or outstanding invoice as the sale in progress.
#include "app/App.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/ClassSizeColorData.h"
#include "model/CustomersClass.h"
#include "model/RegisterLine.h"
#include "model/SizeColorMatrix.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/StaticText.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_InvoiceList.h"
#include "register/PosWindow_Sale.h"

using namespace posbehaviour;

namespace {

constexpr int InvoiceDiscounted = 6;
constexpr int InvoiceOutstanding = 5;
// Sale-line rows that show a stored payment and what an invoice still owes.
constexpr int TypePaymentRow = 12;
constexpr int TypeOutstandingRow = 13;
constexpr int InvoiceOnHold = 4;

// A money cell of the sale lines holds the exact amount, whatever the display hides: the
// totals, a refund and a resumed sale read it back as what was charged or paid.
QString money(double value) {
    return RegisterLine::amountText(value);
}

// A display row of a loaded invoice: only the description, discount, total and type cells.
QStringList displayRow(const QString& description = {}, const QString& discount = {},
                       const QString& total = {}, const QString& type = {}) {
    QStringList cells(RegisterLine::ColumnCount);
    cells[RegisterLine::ColDescription] = description;
    cells[RegisterLine::ColDiscountString] = discount;
    cells[RegisterLine::ColLineTotal] = total;
    cells[RegisterLine::ColInvoiceItemType] = type;
    return cells;
}

// The sale-line row of one stored invoice line.
QStringList itemRow(const platform::RecordSet& item, const QString& refundable) {
    const auto text = [&](const char* name) { return item.field(name).stringValue(); };
    const auto number = [&](const char* name) { return item.field(name).doubleValue(); };
    const QString discount = text("discountString");
    const bool percent = discount.contains('%');
    const double qty = number("qty");
    QStringList cells(RegisterLine::ColumnCount);
    cells[RegisterLine::ColProductID] = QString::number(item.field("ProductID").integerValue());
    cells[RegisterLine::ColProductCode] = text("ProductCode");
    cells[RegisterLine::ColDescription] = text("ProductDescription");
    cells[RegisterLine::ColQty] = RegisterLine::numberText(qty);
    cells[RegisterLine::ColSellingPrice] = money(number("SellingPrice"));
    cells[RegisterLine::ColLineTotal] = money(number("LineTotal"));
    cells[RegisterLine::ColInvoiceItemID] = QString::number(item.field("ID").integerValue());
    cells[RegisterLine::ColInvoiceItemType] = QString::number(item.field("InvoiceItemType").integerValue());
    cells[RegisterLine::ColMarkRefund] = QStringLiteral("0");
    cells[RegisterLine::ColRefundable] = refundable;
    cells[RegisterLine::ColDiscountType] = percent ? QStringLiteral("1") : QStringLiteral("0");
    if (percent) {
        cells[RegisterLine::ColDiscountString] = discount;
        cells[RegisterLine::ColDiscountValue] = RegisterLine::numberText(ModUtil::MoneyToDouble(discount));
    } else {
        // The amount typed is for the whole line; a line of no quantity has no unit share.
        const double amount = ModUtil::MoneyToDouble(discount);
        const double unitShare = amount > 0 && qty != 0 ? amount / qty : 0.0;
        cells[RegisterLine::ColDiscountString] = money(number("discountValue"));
        cells[RegisterLine::ColDiscountValue] = money(unitShare);
        // A share of whole cents was a discount per unit (or is as good as one), so the line opened
        // again keeps its total with it; any other amount is the whole line's.
        const bool perUnit = unitShare > 0 && ModUtil::roundToCents(ModUtil::roundToCents(unitShare) * qty) ==
                                                  ModUtil::roundToCents(amount);
        cells[RegisterLine::ColDiscountPerItem] = perUnit ? QStringLiteral("1") : QStringLiteral("0");
    }
    cells[RegisterLine::ColProfitMargin] = money(number("Margin"));
    cells[RegisterLine::ColSupplierCost] = money(number("SupplierCostSum"));
    cells[RegisterLine::ColSCMatrixX] = QString::number(item.field("sizeColorMatrixX").integerValue());
    cells[RegisterLine::ColSCMatrixY] = QString::number(item.field("sizeColorMatrixY").integerValue());
    cells[RegisterLine::ColSCMatrixEnable] =
        item.field("sizeColorMatrixEnabled").booleanValue() ? QStringLiteral("1") : QStringLiteral("0");
    return cells;
}

} // namespace

void PosWindow::addInvoiceLine(const QString& invoiceID, const QString& refundable) {
    App* app = App::instance();
    if (!app || !app->posDB)
        return;
    platform::Database& db = *app->posDB;
    const int id = RegisterLine::integerValue(invoiceID);

    // 1.-2. The header, and the invoice a refund of these lines refers to.
    auto invoice = db.sqlSelect("select * from Invoice where id = ?", {id});
    const bool found = invoice && !invoice->eof();
    int type = 0;
    if (found) {
        currentCustomerID = invoice->field("CustomerID").integerValue();
        type = invoice->field("InvoiceType").integerValue();
    }
    Refund_PreviousInvoiceID = id;
    // A refund joins the chain of the invoice it refunds (an invoice without a relation row
    // starts its own).
    if (auto relation = db.sqlSelect(
            "select OriginalInvoiceID from InvoiceRelation where NewInvoiceID = ? order by ID limit 1", {id});
        relation && !relation->eof())
        Refund_OriginalInvoiceID = relation->field("OriginalInvoiceID").integerValue();
    else
        Refund_OriginalInvoiceID = id;
    // What it was made on: a refund of it, or its rest paid later, is worked out on that.
    loadedInvoiceTerms = storedterms::read(db, found ? invoice.get() : nullptr, id, Refund_OriginalInvoiceID);

    // 3.-4. The lines, in the order they were sold.
    auto* box = control<platform::ListBox>("ListBoxLine");
    auto items = db.sqlSelect("select * from InvoiceItem where InvoiceID = ? order by ID", {id});
    currentInvoiceID = id;
    if (!items) {
        // Lines of another invoice must not stand for this one.
        if (box)
            box->deleteAllRows();
        app->DisplayDatabaseError(false);
        return;
    }
    if (box) {
        box->deleteAllRows();
        SizeColorMatrix matrix;
        int matrixProduct = -1;
        for (; !items->eof(); items->moveNext()) {
            QStringList cells = itemRow(*items, refundable);
            if (cells[RegisterLine::ColSCMatrixEnable] == QLatin1String("1")) {
                const int productID = items->field("ProductID").integerValue();
                if (productID != matrixProduct) {
                    matrix.loadSizeColorMatrix(productID);
                    matrixProduct = productID;
                }
                if (auto cell = matrix.getMatrixData(items->field("sizeColorMatrixX").integerValue(),
                                                     items->field("sizeColorMatrixY").integerValue()))
                    cells[RegisterLine::ColDescription] += " (" + cell->Color_ + "/" + cell->Size + ")";
            }
            box->addRow(cells);
        }
        for (const char* name : {"stPayment_Customer_Name", "stPayment_Customer_Credit"})
            setControlText(*this, name, QString());
        for (const char* name : {"stPayment_Customer_Name", "stPayment_Customer_Credit",
                                 "stPayment_Customer_Name_Label", "stPayment_Customer_Credit_Label"})
            showControl(*this, name, false);
        CustomersClass customer;
        if (currentCustomerID > 0 && customer.loadCustomer(currentCustomerID)) {
            setControlText(*this, "stPayment_Customer_Name", customer.firstName + " " + customer.lastName);
            setControlText(*this, "stPayment_Customer_Credit", ModUtil::moneyText(customer.credit));
            for (const char* name : {"stPayment_Customer_Name", "stPayment_Customer_Credit",
                                     "stPayment_Customer_Name_Label", "stPayment_Customer_Credit_Label"})
                showControl(*this, name, true);
        }
    }

    // 5. The stored totals, and the invoice discount.
    double total = 0.0;
    if (found) {
        const auto amount = [&](const char* name) {
            return possale::amountShown(invoice->field(name).doubleValue(), "-###,###,###,##0.00");
        };
        setControlText(*this, "StaticTextTotal", amount("InvoiceTotal"));
        setControlText(*this, "StaticTextSubtotal", amount("InvoiceSubTotal"));
        setControlText(*this, "StaticTextTax", amount("TaxReceived"));
        setControlText(*this, "StaticText2Tax", amount("Tax2Received"));
        // A stored invoice shows the second tax it took, whatever the setting says today.
        showSecondTaxRow(invoice->field("Tax2Received").doubleValue() != 0.0 ||
                         loadedInvoiceTerms.rate2 > 1.0);
        total = invoice->field("InvoiceTotal").doubleValue();
        // A discount row shows the invoice discount the sale took off its lines' total, the
        // amount the totals take off again and tax on: not the stored discount value, which
        // holds the rounding of the total too, nor the percent of a discount preset, which the
        // lines themselves carry. A sale stored as discounted for its rounding alone took none.
        const double percent = loadedInvoiceTerms.discountPercent;
        if (type == InvoiceDiscounted && percent > 0 && box) {
            platform::Currency lines;
            for (int r = 0; r < box->rowCount(); ++r)
                lines += platform::Currency(rl->getLineTotal(r));
            box->addRow(displayRow());
            box->addRow(displayRow("Discount", RegisterLine::numberText(percent) + "%",
                                   "- " + money(possale::invoiceDiscountTaken(lines, percent).toDouble()), "15"));
        }
    }

    // 6. What an outstanding invoice was paid so far, and what it still owes.
    if (type == InvoiceOutstanding)
        showInvoicePayments(id, total, true);

    // 7.
    resizeInvoiceTotalTextSize();
}

void PosWindow::showInvoicePayments(int invoiceID, double total, bool owedRow) {
    auto* box = control<platform::ListBox>("ListBoxLine");
    platform::Database* db = App::instance() && App::instance()->posDB ? App::instance()->posDB.get() : nullptr;
    if (!box || !db)
        return;
    // The payment rows shown before, and the empty row above them, give way to those stored now.
    int first = -1;
    for (int r = box->rowCount() - 1; r >= 0; --r)
        if (const int t = rl->getInvoiceItemType(r); t == TypePaymentRow || t == TypeOutstandingRow) {
            box->removeRow(r);
            first = r;
        }
    if (first > 0 && box->cell(first - 1, RegisterLine::ColProductID).isEmpty() &&
        box->cell(first - 1, RegisterLine::ColDescription).isEmpty())
        box->removeRow(first - 1);
    auto payments = db->sqlSelect("select * from Payment where invoiceID = ? order by ID", {invoiceID});
    box->addRow(displayRow());
    platform::Currency paid;
    if (payments) {
        for (; !payments->eof(); payments->moveNext()) {
            const double amount = payments->field("PaymentAmount").doubleValue();
            paid = paid + platform::Currency(amount);
            box->addRow(displayRow("Payment: " + ModUtil::getPaymentTypeString(
                                                     payments->field("PaymentType").integerValue()),
                                   {}, money(amount), QString::number(TypePaymentRow)));
        }
    }
    const platform::Currency owed = platform::Currency(total) - paid;
    if (owedRow || owed > platform::Currency())
        box->addRow(displayRow("Outstanding ", {}, money(owed.toDouble()), QString::number(TypeOutstandingRow)));
}

bool PosWindow::showsInvoicePayments() const {
    const platform::ListBox* box = rl->listBox();
    for (int r = 0; box && r < box->rowCount(); ++r)
        if (rl->getInvoiceItemType(r) == TypeOutstandingRow)
            return true;
    return false;
}

// ---- the invoice list's selection ----

void PosWindow::ListBoxInvoice_Change() {
    auto* list = control<platform::ListBox>("ListBoxInvoice");
    // A list emptied or left without a selection keeps what the register shows.
    const int row = list ? list->listIndex() : -1;
    if (row < 0)
        return;
    const QString id = list->cell(row, posinvoices::ColID);
    if (isRefunding)
        setControlText(*this, "StaticTextPOSServiceTitle",
                       ModLang::L_Refund() + " " + ModLang::L_Invoice() + ": " + id);
    const int type = RegisterLine::integerValue(list->cell(row, posinvoices::ColType));
    setPanelPage(*this, "ppInvoicePanelButtonPage",
                 type == InvoiceOnHold || type == InvoiceOutstanding ? 1
                 : isRefunding                                       ? 0
                                                                     : 2);
    const bool refundable = RegisterLine::integerValue(list->cell(row, posinvoices::ColRefundable)) == 1;
    addInvoiceLine(id, refundable ? QStringLiteral("1") : QStringLiteral("0"));
    isRefundableInvoice = refundable;

    QString memo;
    if (App::instance() && App::instance()->posDB)
        if (auto rs = App::instance()->posDB->sqlSelect("Select memo from Invoice where id = ?",
                                                        {RegisterLine::integerValue(id)});
            rs && !rs->eof())
            memo = rs->field("memo").stringValue();
    setControlText(*this, "stMemoText", memo);
}

// ---- resuming ----

bool PosWindow::cmdResumeInvoice_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdResumeInvoice_MouseUp(int, int) {
    auto* list = control<platform::ListBox>("ListBoxInvoice");
    if (!list)
        return;
    int row = 0;
    while (row < list->rowCount() && !list->selected(row))
        ++row;
    if (row >= list->rowCount())
        return;
    const int id = RegisterLine::integerValue(list->cell(row, posinvoices::ColID));
    const int type = RegisterLine::integerValue(list->cell(row, posinvoices::ColType));
    if (type != InvoiceOnHold && type != InvoiceOutstanding)
        return;
    currentInvoiceResumeID = id;
    isResumingInvoice = true;
    // The resumed sale goes on with its own discount preset, not one left from another, and a
    // sale held with the tax exemption on goes on exempt, where today's rates would charge a tax
    // the customer does not owe. Its rates are no sign of it: a sale held while the shop charged
    // no tax stored them as 1 too, and it is taxed on today's rates like any other held sale (as
    // is one stored before the exemption was kept, whose column reads NULL).
    posDiscountPreset = 0.0;
    if (App::instance() && App::instance()->posDB)
        if (auto rs = App::instance()->posDB->sqlSelect(
                "select DiscountPresetValue, TaxExempt from Invoice where ID = ?", {id});
            rs && !rs->eof()) {
            posDiscountPreset = rs->field("DiscountPresetValue").doubleValue();
            if (type == InvoiceOnHold && rs->field("TaxExempt").booleanValue()) {
                isTaxExempt = true;
                setControlText(*this, "stTaxExempt", "Tax exemption on");
            }
        }
    // The resumed invoice becomes a sale: a refund mode it was found in ends here, or the
    // sale could be neither paid nor held.
    if (isRefunding) {
        isRefunding = false;
        isRefundableInvoice = false;
        setPanelPage(*this, "PagePanelAmount", 0);
    }
    for (const char* name : {"RoundRectangleProductShortCut", "RoundRectangleProductSearch"}) {
        enableControl(*this, name, true);
        showControl(*this, name, true);
    }
    enableControl(*this, "RoundRectanglePOSService", false);
    showControl(*this, "RoundRectanglePOSService", false);
    isFindingInvoice = false;
    setPanelPage(*this, "PagePanelRight", 1);
    updateTotal(0, 0);
    QString memo;
    if (auto* label = control<platform::StaticText>("stMemoText"))
        memo = label->text();
    setControlText(*this, "EditFieldPaymentMemo", memo);
    // The focus was on the hidden service page, and the search text still the one typed before
    // the sale was put away: the next code typed or scanned goes into the resumed sale.
    focusProductSearch(*this, true);
}
