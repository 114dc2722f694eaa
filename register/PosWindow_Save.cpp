// Storing the sale on screen as an invoice: a sale, a held sale or a refund, with its relation
// row, payments, lines, stock steps, matrix cells and store credit, all in one save scope.
#include <QDateTime>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/CustomersClass.h"
#include "model/InventoryManager.h"
#include "model/Invoice.h"
#include "model/InvoiceItem.h"
#include "model/ModDatabase.h"
#include "model/RegisterLine.h"
#include "model/SizeColorMatrix.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_Sale.h"
#include "register/WindowConfirmation.h"
#include "platform/Clock.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

QString fieldText(const PosWindow& w, const char* name) {
    if (auto* f = w.control<platform::EditField>(name))
        return f->text();
    if (auto* s = w.control<platform::StaticText>(name))
        return s->text();
    return QString();
}

// Payment type of the card or custom part, by the chosen method's name.
int otherPaymentType(const QString& method, bool custom1) {
    static const std::pair<const char*, int> cards[] = {{"VISA", 1}, {"Master", 2}, {"AMEX", 8}, {"Discover", 9}};
    for (const auto& [name, type] : cards)
        if (method.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return type;
    return custom1 ? 4 : 5;
}

// Type of a line of the refunded invoice that is not refunded now.
int keptRefundLineType(int type) {
    switch (type) {
    case 0:
        return 4;
    case 3:
        return 10;
    case 5:
        return 11;
    default:
        return type;
    }
}

const QString kCounterMissing =
    QStringLiteral("The invoice counter is missing, so custom invoice numbering cannot number this invoice. "
                   "Nothing was saved. Turn custom invoice numbering off in Company Setup to go on with the "
                   "next free number.");

QString maskedCardNumber(const QString& number) {
    // Only the last four characters are kept: refunds and printouts carry no more.
    const int keep = std::min<int>(4, static_cast<int>(number.size()));
    return QString(number.size() - keep, QLatin1Char('*')) + number.right(keep);
}

} // namespace

bool PosWindow::saveInvoice() {
    App* app = App::instance();
    if (!app || !app->posDB)
        return false;
    platform::Database& db = *app->posDB;
    const BusyWheel busy(*this);

    const bool refund = isRefunding;
    const bool hold = !refund && isSaving;
    const bool resumed = !refund && isResumingInvoice;
    auto* box = control<platform::ListBox>("ListBoxLine");
    const int lineCount = box ? box->rowCount() : 0;

    // A refund reads the invoice it refunds and asks its question before anything is written,
    // so no dialog waits while the save's work is pending.
    std::unique_ptr<platform::RecordSet> earlier;
    CustomersClass refundCustomer;
    bool refundToCredit = false;
    bool refundCustomerLoaded = false;
    if (refund) {
        earlier = db.sqlSelect("Select * from Invoice where id = ?", {Refund_PreviousInvoiceID});
        if (!earlier || earlier->eof()) {
            platform::msgBox("Database Error");
            return false;
        }
        refundCustomerLoaded = refundCustomer.loadCustomer(earlier->field("CustomerID").integerValue());
        if (refundCustomerLoaded)
            refundToCredit = WindowConfirmation::ask("Save credit to customer's account?");
    }

    platform::Database::SaveScope scope(db);
    // A helper that failed has shown the error already; anything else is shown here, once.
    bool reported = false;
    const auto fail = [&](bool alreadyShown) {
        if (!alreadyShown && !reported)
            app->DisplayDatabaseError(true);
        reported = true;
        currentInvoiceID = -1;
        return false;
    };
    // A save that cannot begin (another program holds the file) ends after that one wait.
    if (scope.failed())
        return fail(false);

    // A sale's lines are planned once, here, on the stock as it stands now, whatever changed
    // since a line was entered or the sale was put away: each line is costed on the layers it
    // takes, and a sale paid in full takes exactly those below. A refund's lines are planned the
    // same way on the units their sale took and has not had back: each refunded line is costed
    // on what it gives back, and the refund gives back exactly those below.
    possale::SalePlan plan;
    {
        std::optional<possale::SalePlan> planned =
            refund ? possale::planRefundLines(*this, Refund_OriginalInvoiceID)
                   : possale::planSaleLines(*this);
        if (!planned)
            return fail(false);
        plan = std::move(*planned);
        posProfitMargin = platform::Currency(posProfitMargin.toDouble() + plan.marginMoved);
    }

    // The number: the custom counter, or past the highest invoice.
    int number = 0;
    int counterNext = 0;
    if (Prefs::Pref_UseCustomInvoiceNumber) {
        auto counter = db.sqlSelect("select InvoiceID from InvoiceNumber");
        if (!counter)
            return fail(false);
        if (counter->eof()) {
            app->DisplayFailure(kCounterMissing, true);
            return fail(true);
        }
        number = std::max(1, counter->field("InvoiceID").integerValue());
        // A number some invoice already holds (a counter set back by hand) is skipped.
        while (true) {
            auto taken = db.sqlSelect("select count(*) as num from Invoice where ID = ?", {number});
            if (!taken)
                return fail(false);
            if (taken->field("num").integerValue() == 0)
                break;
            ++number;
        }
        counterNext = number + 1;
    } else {
        number = ModDatabase::getMaxTableID("Invoice") + 1;
    }

    if (resumed) {
        db.sqlExecute("delete from Invoice where ID = ?", {currentInvoiceResumeID});
        if (!db.error())
            db.sqlExecute("delete from InvoiceItem where InvoiceID = ?", {currentInvoiceResumeID});
        if (db.error())
            return fail(false);
        number = currentInvoiceResumeID;
    }
    // Payments stored with earlier saves of a resumed invoice (its Payment rows are kept).
    const double earlierPayments = resumed ? ModDatabase::getPaymentSumByInvoiceID(currentInvoiceResumeID) : 0.0;

    Invoice inv;
    inv.Version = static_cast<int>(app->AppVersion);
    // The sale's one moment: its invoice, lines and stock movements all carry it.
    const QDateTime moment = platform::currentDateTime();
    inv.CreationDate = platform::sqlDateTime(moment);
    inv.UserID = Prefs::UserID;
    inv.Margin = posProfitMargin.toDouble();
    inv.Memo = fieldText(*this, "EditFieldPaymentMemo");
    inv.PricesWithTax = salePricesIncludeTax();
    inv.TotalRounded = saleRoundsTotal();
    if (refund) {
        inv.InvoiceType = 3;
        inv.InvoiceTotal = posRefundTotal.toDouble();
        // As the sale stored it: what is not tax of the total, rounding and all, so that the
        // refund's parts add up to what it gives back.
        inv.InvoiceSubTotal = (posRefundTotal - posRefundTax - posRefundTax2).toDouble();
        inv.TaxApplied = earlier->field("TaxApplied").doubleValue();
        inv.Tax2Applied = earlier->field("Tax2Applied").doubleValue();
        inv.TaxReceived = posRefundTax.toDouble();
        inv.Tax2Received = posRefundTax2.toDouble();
        inv.TaxExempt = earlier->field("TaxExempt").booleanValue();
        inv.PaymentType = !refundCustomerLoaded ? 0 : refundToCredit ? 7 : earlier->field("PaymentType").integerValue();
        inv.CreditCardNumber = earlier->field("CreditCardNumber").stringValue();
        inv.ApprovalCode = earlier->field("ApprovalCode").stringValue();
        inv.ReturnTotal = posRefundTotal.toDouble();
        inv.CustomerID = earlier->field("CustomerID").integerValue();
    } else {
        inv.InvoiceTotal = posTotal.toDouble();
        inv.InvoiceSubTotal = posSubtotal.toDouble();
        // The rates the sale was computed with: 1 while it is tax exempt, an outstanding
        // invoice's own when it is finished later.
        inv.TaxApplied = saleTaxRate();
        inv.Tax2Applied = saleUsesTax2() ? saleTax2Rate() : 0.0;
        inv.TaxReceived = posTax.toDouble();
        inv.Tax2Received = saleUsesTax2() ? posTax2.toDouble() : 0.0;
        inv.TaxExempt = isTaxExempt;
        inv.CustomerID = currentCustomerID;
        inv.DiscountValue = posInvoiceDiscountValue;
        inv.DiscountPresetValue = posDiscountPreset;
        if (hold && earlierPayments <= 0.0) {
            inv.InvoiceType = 4;
            inv.PaymentType = -1;
        } else if (hold) {
            // A resumed outstanding invoice put on hold again stays outstanding: its payments
            // are kept and still count.
            inv.InvoiceType = 5;
            inv.PaymentType = 6;
            inv.PaymentAmount = earlierPayments;
        } else {
            const platform::Currency due = posPartialPayment > platform::Currency() ? posOutstanding : posTotal;
            inv.InvoiceType = posPayment < due ? 5 : 0;
            if (inv.InvoiceType == 0 && posInvoiceDiscountValue > 0)
                inv.InvoiceType = 6;
            inv.PaymentType = 6;
            inv.CreditCardNumber = maskedCardNumber(fieldText(*this, "EditFieldPaymentCardNumber"));
            inv.ApprovalCode = fieldText(*this, "EditFieldPaymentApprovalCode");
            inv.PaymentAmount = posPayment.toDouble() + earlierPayments;
            inv.ChangeAmount = inv.InvoiceType == 5 ? 0.0 : posChange.toDouble();
        }
    }
    const bool sale = !refund && !hold;
    const bool paidInFull = sale && inv.InvoiceType != 5;

    if (refund) {
        if (!ModDatabase::addInvoiceRelation(Refund_OriginalInvoiceID, Refund_PreviousInvoiceID, number))
            return fail(true);
    } else if (!ModDatabase::addInvoiceRelation(number, number, number)) {
        return fail(true);
    }
    if (!ModDatabase::addInvoice(inv, number))
        return fail(true);
    if (Prefs::Pref_UseCustomInvoiceNumber && !ModDatabase::setCustomInvoiceID(counterNext))
        return fail(false);

    if (sale) {
        const QString method = fieldText(*this, "StaticTextPaymentType");
        const std::pair<int, platform::Currency> parts[] = {
            {0, posPaymentCash},
            {chosenOtherPaymentType > 0 ? chosenOtherPaymentType
                                        : otherPaymentType(method, isCustomPaymentMethod1Selected),
             posPaymentOther},
            {7, posPaymentCredit}};
        for (const auto& [type, amount] : parts) {
            if (amount <= platform::Currency())
                continue;
            if (!ModDatabase::addInvoicePayment(number, type, amount.toDouble()))
                return fail(true);
        }
        if (posPaymentCredit > platform::Currency()) {
            CustomersClass customer;
            if (currentCustomerID > 0 && customer.loadCustomer(currentCustomerID) &&
                !customer.incrementCredit(-posPaymentCredit.toDouble()))
                return fail(false);
        }
    }
    if (refund && refundToCredit && !refundCustomer.incrementCredit(posRefundTotal.toDouble()))
        return fail(false);

    InventoryManager& stock = *app->im;
    for (int row = 0; row < lineCount; ++row) {
        const int productID = rl->getProductID(row);
        if (!refund && productID == 0)
            continue; // display rows of a resumed invoice, not goods
        InvoiceItem item;
        item.Version = static_cast<int>(app->AppVersion);
        item.InvoiceID = number;
        item.ProductID = productID;
        item.SellingPrice = rl->getSellingPrice(row);
        item.discountString = rl->getDiscountString(row);
        item.qty = rl->getQty(row);
        item.LineTotal = rl->getLineTotal(row);
        item.discountValue = item.qty * item.SellingPrice - item.LineTotal;
        item.UserID = Prefs::UserID;
        item.ProductCode = rl->getProductCode(row);
        // The product's description and whether it keeps stock: as the plan read them, else in
        // one read; a product that cannot be read leaves the description empty and takes no stock.
        bool inventoried = false;
        const bool fromPlan = row < static_cast<int>(plan.products.size()) && plan.products[row];
        if (fromPlan) {
            item.ProductDescription = plan.products[row]->description;
            inventoried = plan.products[row]->inventoried;
        } else if (auto p = db.sqlSelect("select Description, Inventoried from Product where id = ?", {productID});
                   p && !p->eof()) {
            item.ProductDescription = p->field("Description").stringValue();
            inventoried = p->field("Inventoried").booleanValue();
        }
        item.Margin = platform::Currency(std::round(rl->getProfitMargin(row) * 10000.0) / 10000.0);
        item.SupplierCostSum = rl->getSupplierCost(row);
        item.CreationDate = inv.CreationDate;
        item.sizeColorEnabled = rl->getSCMatrixEnable(row);
        item.scMatrixX = static_cast<int>(rl->getSCMatrixX(row));
        item.scMatrixY = static_cast<int>(rl->getSCMatrixY(row));
        // The taxes the line paid: a stored line's own, else its product's as the plan read them.
        const std::optional<storedterms::Exemptions> storedExempt = storedLineExemptions(row);
        const storedterms::Exemptions exempt = storedExempt ? *storedExempt
                                               : fromPlan   ? plan.products[row]->exempt
                                                            : lineExemptions(row);
        item.TaxExempt1 = exempt.tax1;
        item.TaxExempt2 = exempt.tax2;
        // A refund's line names the sale line it stems from, so that a later part of it gives
        // back that line's units.
        const bool known = refund && row < static_cast<int>(plan.saleItems.size());
        item.SaleItemID = known ? plan.saleItems[row] : 0;
        const bool ownLine = known && plan.byOwnLine[row];
        int location = 0;
        if (refund) {
            // Only a line taken back now moves goods; a kept line's location is no order.
            location = rl->getMarkRefund(row) == 1 ? rl->getReturnLocation(row) : 0;
            item.InvoiceItemType = rl->getMarkRefund(row) == 1 ? (location == 2 ? 5 : 3)
                                                               : keptRefundLineType(rl->getInvoiceItemType(row));
        } else if (hold) {
            item.InvoiceItemType = inv.InvoiceType == 5 ? rl->getInvoiceItemType(row) : 6;
        } else {
            item.InvoiceItemType = inv.InvoiceType == 5 ? rl->getInvoiceItemType(row) : 0;
        }
        if (!ModDatabase::addInvoiceItem(item))
            return fail(true);
        // The line's own ID, which its "Sold" rows name.
        const int itemID = static_cast<int>(db.lastRowId());

        const auto cell = [&](auto&& change) {
            if (!item.sizeColorEnabled)
                return true;
            SizeColorMatrix matrix;
            matrix.loadSizeColorMatrix(productID);
            change(matrix);
            return !db.error();
        };
        bool ok = true;
        if (paidInFull && inventoried) {
            const bool planned = row < static_cast<int>(plan.takes.size()) && plan.takes[row];
            ok = (planned ? stock.sellTakes(*plan.takes[row], productID, item.qty, item.LineTotal,
                                            item.sizeColorEnabled, item.scMatrixX, item.scMatrixY, number, moment,
                                            itemID)
                          : stock.makeSell(productID, item.qty, item.SellingPrice, item.LineTotal,
                                           item.sizeColorEnabled, item.scMatrixX, item.scMatrixY, number,
                                           itemID)) &&
                 cell([&](SizeColorMatrix& m) {
                     m.decrementData(item.scMatrixX, item.scMatrixY, static_cast<int>(item.qty));
                 });
        } else if (refund && (location == 1 || location == 2)) {
            // Back onto the layers the refunded sale line took the units from, or logged on them as
            // damaged; units given back with the product's other lines name no line.
            const int saleItem = ownLine ? item.SaleItemID : 0;
            const inventorylayers::Takes none;
            const bool planned = row < static_cast<int>(plan.takes.size()) && plan.takes[row];
            const inventorylayers::Takes& gives = planned ? *plan.takes[row] : none;
            ok = location == 1
                     ? stock.returnTakes(gives, productID, item.qty, item.LineTotal, item.sizeColorEnabled,
                                         item.scMatrixX, item.scMatrixY, -1.0, Refund_OriginalInvoiceID,
                                         saleItem) &&
                           cell([&](SizeColorMatrix& m) {
                               m.incrementData(item.scMatrixX, item.scMatrixY, item.qty);
                           })
                     : stock.damageTakes(gives, productID, item.qty, item.LineTotal, item.sizeColorEnabled,
                                         item.scMatrixX, item.scMatrixY, Refund_OriginalInvoiceID, saleItem);
        }
        if (!ok)
            return fail(false);
    }

    // The sale's reservations end with it, all lines' in one release.
    if (box && !refund) {
        StockHolds holds;
        for (int row = 0; row < lineCount; ++row) {
            const StockHolds rowHeld = possale::rowHolds(*box, row);
            holds.insert(holds.end(), rowHeld.begin(), rowHeld.end());
        }
        if (!stock.releaseHolds(holds))
            return fail(false);
    }

    if (!scope.finish())
        return fail(false);
    if (box && !refund)
        for (int row = 0; row < lineCount; ++row)
            possale::setRowHolds(*box, row, {});
    currentInvoiceID = number;
    return true;
}
