// The sale's amounts: totals in both tax modes with loaded-invoice and refund rows, the amount
// labels, the discount presets and their dialog, the tax exemption and the held-invoice badge.
#include <QVariantList>
#include <cmath>
#include <map>
#include <optional>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "common/TaxesInPrice.h"
#include "model/ModDatabase.h"
#include "model/RegisterLine.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/StaticText.h"
#include "platform/WindowFrame.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_Sale.h"
#include "register/WindowDiscountEdit.h"

using namespace posbehaviour;
using platform::Currency;
namespace Prefs = ModAppProperties;

namespace {

// The sale's discount as typed: a percentage ("10%", "2,5%") or an amount ("5", "1,5").
ModUtil::NumberField invoiceDiscountField(const QString& text) {
    return {.name = "Discount",
            .kind = text.contains('%') ? ModUtil::NumberKind::Percent : ModUtil::NumberKind::Money,
            .emptyIsZero = true};
}
QString invoiceDiscountNumber(const QString& text) {
    return text.contains('%') ? text.left(text.indexOf('%')) : text;
}

constexpr int TypeKept = 4;
constexpr int TypePayment = 12;
constexpr int TypeOutstanding = 13;
constexpr int TypeDiscount = 15;
constexpr int InvoiceOnHold = 4;
constexpr int InvoiceOutstanding = 5;

Currency roundCents(Currency value) {
    return Currency(ModUtil::roundToCents(value.toDouble()));
}

// The two taxes of a line, in cents.
struct LineTaxes {
    Currency tax1;
    Currency tax2;
};

QString amountLabel(double value, const QString& pattern = possale::kAmountPattern) {
    return possale::amountShown(value, pattern);
}

double presetValue(int index) {
    const double presets[] = {Prefs::Pref_DiscountPreset_1, Prefs::Pref_DiscountPreset_2,
                              Prefs::Pref_DiscountPreset_3, Prefs::Pref_DiscountPreset_4,
                              Prefs::Pref_DiscountPreset_5, Prefs::Pref_DiscountPreset_6};
    return index >= 0 && index < 6 ? presets[index] : 0.0;
}

int elementIndex(QWidget* sender) {
    auto* button = dynamic_cast<PosWindow::cmdInvoiceDiscount1*>(sender);
    return button ? button->Index : -1;
}

} // namespace

const storedterms::Terms* PosWindow::storedTermsInForce() const {
    const storedterms::Terms& stored = loadedInvoiceTerms;
    // An invoice that recorded no rates is worked out on the settings.
    if (stored.rate1 <= 0)
        return nullptr;
    // A stored invoice keeps the terms it was issued on: shown, refunded, or finished after it
    // was left outstanding. A held sale was never issued, so it takes today's.
    if ((isFindingInvoice || isRefunding) && stored.invoiceID == currentInvoiceID)
        return &stored;
    if (isResumingInvoice && stored.invoiceID == currentInvoiceResumeID &&
        stored.invoiceType == InvoiceOutstanding)
        return &stored;
    return nullptr;
}

double PosWindow::saleTaxRate() const {
    if (isTaxExempt)
        return 1.0;
    const storedterms::Terms* stored = storedTermsInForce();
    return stored ? stored->rate1 : Prefs::Pref_TaxRate;
}

double PosWindow::saleTax2Rate() const {
    if (isTaxExempt)
        return 1.0;
    const storedterms::Terms* stored = storedTermsInForce();
    return stored ? stored->rate2 : Prefs::Pref_Tax2Rate;
}

bool PosWindow::saleUsesTax2() const {
    const storedterms::Terms* stored = storedTermsInForce();
    return stored ? stored->rate2 > 0 : Prefs::Pref_UseTax2;
}

bool PosWindow::salePricesIncludeTax() const {
    const storedterms::Terms* stored = storedTermsInForce();
    return stored ? stored->withTax : Prefs::Pref_TaxOption1;
}

bool PosWindow::saleRoundsTotal() const {
    const storedterms::Terms* stored = storedTermsInForce();
    return stored ? stored->rounded : Prefs::Pref_RoundInvoiceTotal;
}

namespace {

// What a row holds of a stored line of the invoice whose terms govern (by its own line, or for a
// part split off a line, that line's): none for a row of no such line.
template <typename Value>
std::optional<Value> storedOfRow(const RegisterLine& lines, int row, const std::map<int, Value>& byItem) {
    const platform::ListBox* box = lines.listBox();
    int itemID = lines.getInvoiceItemID(row);
    if (itemID == -1 && box && !box->cell(row, RegisterLine::ColParentID).isEmpty())
        itemID = lines.getParentID(row);
    const auto found = byItem.find(itemID);
    return found != byItem.end() ? std::optional(found->second) : std::nullopt;
}

} // namespace

std::optional<storedterms::Exemptions> PosWindow::storedLineExemptions(int row) const {
    const storedterms::Terms* stored = storedTermsInForce();
    return stored ? storedOfRow(*rl, row, stored->lines) : std::nullopt;
}

std::optional<double> PosWindow::storedLineUnitCost(int row) const {
    const storedterms::Terms* stored = storedTermsInForce();
    return stored ? storedOfRow(*rl, row, stored->unitCosts) : std::nullopt;
}

storedterms::Exemptions PosWindow::lineExemptions(int row) const {
    if (const std::optional<storedterms::Exemptions> stored = storedLineExemptions(row))
        return *stored;
    // The second tax's flag only matters, and is only read, while the sale carries that tax.
    const int productID = rl->getProductID(row);
    return {ModDatabase::isProductTax1Exempted(productID),
            saleUsesTax2() && ModDatabase::isProductTax2Exempted(productID)};
}

void PosWindow::followTaxSettings() {
    // A sale being rung up, or a held one resumed, is on today's terms: counted again at once, it
    // is paid, stored and printed on the terms it shows. A stored invoice on the find page, being
    // refunded or finished after it was left outstanding keeps its own, and nothing moves.
    // A finished sale on view (paid and kept, or stored and shown) keeps the figures it was stored
    // with, its rows too.
    if (saleIsClosed() || isRefunding)
        return;
    if (!Prefs::isPosLogin) {
        showSecondTaxRow(false);
        return;
    }
    updateTotal(0, 0);
}

void PosWindow::showSecondTaxRow(bool carried) {
    const bool shown = Prefs::Pref_UseTax2 || carried;
    showControl(*this, "StaticTextTax2Name", shown);
    showControl(*this, "StaticText2Tax", shown);
}

void PosWindow::updateTotal(double taxRate1, double taxRate2) {
    RegisterLine& lines = *rl;
    platform::ListBox* box = lines.listBox();
    const int rows = box ? box->rowCount() : 0;

    // 1. Rates: the sale's (a stored invoice's own while it is shown, refunded or finished);
    // on the find page the caller's, when it gives any. A multiplier of 0 never reaches a formula.
    double rate1 = isFindingInvoice && taxRate1 > 0 ? taxRate1 : saleTaxRate();
    double rate2 = isFindingInvoice && taxRate2 > 0 ? taxRate2 : saleTax2Rate();
    if (rate1 <= 0)
        rate1 = 1.0;
    if (rate2 <= 0)
        rate2 = 1.0;
    const bool withTax = salePricesIncludeTax();
    const bool useTax2 = saleUsesTax2();
    const bool roundTotal = saleRoundsTotal();

    // 2.-3. Reset.
    posPartialPayment = posOutstanding = posSubtotal = posTax = posTax2 = posTotal = Currency();
    posRefundTotal = posRefundTax = posRefundTax2 = posRefundValue = posProfitMargin = Currency();
    posInvoiceDiscountValue = 0.0;
    double percent = 0.0;
    int discountRow = 0;
    int count = 0;
    setControlText(*this, "StaticTextTax", amountLabel(0));
    setControlText(*this, "StaticText2Tax", amountLabel(0));

    // 4. The discount row of a loaded invoice gives the percent.
    for (int r = 0; r < rows; ++r)
        if (lines.getInvoiceItemType(r) == TypeDiscount)
            percent = ModUtil::MoneyToDouble(lines.getDiscountString(r));

    // The two taxes of one row's amount, none from a tax its line does not pay.
    const auto taxesOf = [&](double amount, storedterms::Exemptions exempt, double discountPercent) {
        return storedterms::taxesOf(amount, exempt, withTax, rate1, useTax2 ? rate2 : 1.0, discountPercent);
    };

    // A refunded sale's invoice discount, taken off its lines' total: the lines were charged
    // their share of it only, and their taxes were on that share.
    const storedterms::Terms* refunded = isRefunding ? storedTermsInForce() : nullptr;
    const double discountPercent = refunded ? refunded->discountPercent : 0.0;
    const double chargedShare = (100 - discountPercent) / 100;
    // The taxes a line's total paid: each tax of it rounded to cents, as the sale added it up.
    const auto paidTaxes = [&](Currency amount, storedterms::Exemptions exempt) {
        const auto [tax1, tax2] = withTax ? taxesOf(amount.toDouble() * chargedShare, exempt, 0)
                                          : taxesOf(amount.toDouble(), exempt, discountPercent);
        return LineTaxes{roundCents(Currency(tax1)), roundCents(Currency(tax2))};
    };
    // The taxes a marked row gives back: what is left of what its line paid. A part split off a
    // line gives back what the line held before the split less what the line keeps, so however
    // many parts a line comes back in, and in whatever order and sizes, together they give back
    // exactly the taxes it paid, and a line kept for a later refund holds the taxes of its total.
    const auto refundedTaxes = [&](int r, storedterms::Exemptions exempt) {
        const Currency lt(lines.getLineTotal(r));
        const int kept = keptLineOfPart(lines, r);
        if (kept < 0)
            return paidTaxes(lt, exempt);
        const Currency keptTotal(lines.getLineTotal(kept));
        const LineTaxes before = paidTaxes(lt + keptTotal, exempt);
        const LineTaxes after = paidTaxes(keptTotal, exempt);
        return LineTaxes{before.tax1 - after.tax1, before.tax2 - after.tax2};
    };
    // What the goods still with the customer came to with their taxes, before this refund and
    // after it: a sale's rounded total is shared out by them (see below).
    Currency goodsBefore, goodsAfter;
    // The same of their lines alone, before the invoice discount.
    Currency linesBefore, linesAfter;
    // Whether this refund takes back the last of the goods still with the customer.
    bool anyMarked = false, goodsKept = false;

    // 5. Main pass.
    for (int r = 0; r < rows; ++r) {
        const int type = lines.getInvoiceItemType(r);
        const double lt = lines.getLineTotal(r);
        const storedterms::Exemptions exempt = lineExemptions(r);
        if (!isRefunding) {
            if (type == TypePayment) {
                posPartialPayment = Currency(posPartialPayment.toDouble() + lt);
            } else if (type == TypeOutstanding) {
            } else if (type == TypeDiscount) {
                percent = ModUtil::MoneyToDouble(lines.getDiscountString(r));
                discountRow = r;
            } else if (!withTax) {
                posSubtotal = Currency(posSubtotal.toDouble() + lt);
                posProfitMargin = Currency(posProfitMargin.toDouble() + lines.getProfitMargin(r));
            } else {
                posProfitMargin = Currency(posProfitMargin.toDouble() + lines.getProfitMargin(r));
                posTotal = Currency(posTotal.toDouble() + lt);
            }
            if (type == 0)
                ++count;
        } else {
            if (type == 0) {
                if (withTax)
                    posTotal = Currency(posTotal.toDouble() + lt);
                else
                    posSubtotal = Currency(posSubtotal.toDouble() + lt);
                ++count;
            }
            const bool marked = lines.getMarkRefund(r) == 1 && type != TypePayment && type != TypeOutstanding &&
                                type != TypeDiscount;
            // What a marked row gives back, worked out once for the refund amounts and its goods.
            const LineTaxes back = marked ? refundedTaxes(r, exempt) : LineTaxes{};
            if (marked) {
                posRefundValue = Currency(posRefundValue.toDouble() + lt);
                if (withTax)
                    posRefundTotal = Currency(posRefundTotal.toDouble() + lt);
                posRefundTax += back.tax1;
                posRefundTax2 += back.tax2;
                posProfitMargin = Currency(posProfitMargin.toDouble() + lines.getProfitMargin(r));
            }
            anyMarked = anyMarked || marked;
            goodsKept = goodsKept || ((type == 0 || type == TypeKept) && !marked && lines.getQty(r) > 0);
            if (type == 0 || type == TypeKept) {
                const LineTaxes taxes = marked ? back : paidTaxes(Currency(lt), exempt);
                const Currency goods =
                    withTax ? Currency(lt) : Currency(lt * chargedShare) + taxes.tax1 + taxes.tax2;
                goodsBefore += goods;
                linesBefore += Currency(lt);
                if (!marked) {
                    goodsAfter += goods;
                    linesAfter += Currency(lt);
                }
            }
        }
        // Taxes. With prices before tax the invoice discount already lowers every line's tax
        // through the percent, so its own row is not taxed a second time.
        if (type == TypePayment || type == TypeOutstanding || (type == TypeDiscount && !withTax))
            continue;
        const auto [tax1, tax2] = taxesOf(lt, exempt, percent);
        posTax = roundCents(Currency(posTax.toDouble() + tax1));
        if (useTax2) {
            posTax2 = roundCents(Currency(posTax2.toDouble() + tax2));
            setControlText(
                *this, "StaticText2Tax",
                amountLabel(posTax2.toDouble(), withTax ? possale::kAmountPattern : "-#,###,##0.00"));
        }
    }

    // Before tax the marked lines give back their share of the discounted subtotal: what the
    // goods still with the customer were charged less what the goods kept were, each rounded to
    // cents as the sale rounded its subtotal, so refunds in parts add up to that subtotal.
    // What the invoice discount of a loaded invoice took off, without the rounding: its row
    // shows that amount, and is taxed on it the next time.
    Currency discountTaken;
    if (isRefunding && !withTax && discountPercent > 0)
        posRefundValue = roundCents(Currency(linesBefore.toDouble() * chargedShare)) -
                         roundCents(Currency(linesAfter.toDouble() * chargedShare));
    if (!withTax) {
        // 6. Prices before tax.
        auto* field = control<platform::EditField>("EditFieldDiscount");
        const QString text = field ? field->text() : QStringLiteral("0");
        // A text that is no discount the sale can take counts as none (Return in the field says why).
        const std::optional<double> typed =
            ModUtil::readNumber(invoiceDiscountNumber(text), invoiceDiscountField(text));
        if (typed && text.contains('%')) {
            // Rounded to cents whatever the display hides: it is taken off the total.
            posDiscount = roundCents(Currency((posSubtotal * Currency(*typed)).toDouble() / 100));
        } else if (typed) {
            posDiscount = Currency(*typed);
        } else {
            if (field)
                field->setText("0");
            posDiscount = Currency();
        }
        const Currency before = roundCents(posSubtotal);
        discountTaken = possale::invoiceDiscountTaken(posSubtotal, percent);
        posSubtotal = before - discountTaken;
        posTotal = posSubtotal + posTax + posTax2 - posDiscount;
        if (roundTotal)
            posTotal = Currency(std::round(posTotal.toDouble()));
        // As with prices including tax, the subtotal is what the total holds besides the taxes,
        // so the sale's parts add up to what is paid; the discount value holds what the lines
        // came to beyond it: the invoice discount and what the rounding took off (or, rounding
        // up, put on as a negative amount).
        posSubtotal = posTotal - posTax - posTax2;
        posInvoiceDiscountValue = (before - posSubtotal).toDouble();
        posOutstanding = posTotal - posPartialPayment;
        posRefundTotal = posRefundValue + posRefundTax + posRefundTax2;
    } else {
        // 7. Prices including tax.
        const Currency before = roundCents(posTotal);
        discountTaken = possale::invoiceDiscountTaken(posTotal, percent);
        posTotal = before - discountTaken;
        if (roundTotal)
            posTotal = Currency(std::round(posTotal.toDouble()));
        posInvoiceDiscountValue = (before - posTotal).toDouble();
        posSubtotal = posTotal - posTax - posTax2;
        posOutstanding = posTotal - posPartialPayment;
    }
    // A sale whose total was rounded (or, with prices including tax, discounted) gives back what
    // was paid: each refund the share of it its goods held before less the share the goods kept
    // hold, so that a whole refund gives back the total paid, and refunds in parts, in whatever
    // order and sizes, add up to it.
    if (refunded && refunded->paidShare != 1.0)
        posRefundTotal = roundCents(Currency(goodsBefore.toDouble() * refunded->paidShare)) -
                         roundCents(Currency(goodsAfter.toDouble() * refunded->paidShare));
    // The refund that takes back the last goods gives back the rest of what was paid, whatever
    // the chain's earlier refunds gave back, this version's or an older one's.
    if (isRefunding && anyMarked && !goodsKept)
        if (const std::optional<Currency> rest = possale::paidNotGivenBack(Refund_OriginalInvoiceID))
            posRefundTotal = *rest;
    setControlText(*this, "StaticTextSubtotal", amountLabel(posSubtotal.toDouble()));
    setControlText(*this, "StaticTextTotal", amountLabel(posTotal.toDouble()));
    setControlText(*this, "StaticTextTax", amountLabel(posTax.toDouble()));
    setControlText(*this, "StaticTextInvoiceTotal", amountLabel(posTotal.toDouble()));
    // Both taxes of the marked lines are refunded, in either tax mode.
    const Currency refundTaxes = posRefundTax + posRefundTax2;
    setControlText(*this, "StaticTextReturnTax", amountLabel(refundTaxes.toDouble()));
    // What the refund stores as its subtotal: what it gives back less its taxes, so a rounded
    // sale's share of its rounding is in it and the three labels add up.
    setControlText(*this, "StaticTextRefundValue", amountLabel((posRefundTotal - refundTaxes).toDouble()));
    setControlText(*this, "StaticTextRefundTotal", amountLabel(posRefundTotal.toDouble()));

    // 8.-10. Item count, the discount row's amount and the label widths.
    setControlText(*this, "stInvoiceItemCount",
                   count > 5 ? QString::number(count) + " items in this invoice" : QString());
    if (discountRow > 0 && box)
        box->setCell(discountRow, RegisterLine::ColLineTotal,
                     "- " + RegisterLine::amountText(discountTaken.toDouble()));
    // The second tax's row stays in view while the sale carries that tax, whatever the setting:
    // an invoice finished after it was left outstanding pays the tax it was issued with.
    showSecondTaxRow(posTax2 != Currency() || (useTax2 && rate2 > 1.0));
    resizeInvoiceTotalTextSize();
}

void PosWindow::resizeInvoiceTotalTextSize() {
    const auto fit = [this](std::initializer_list<const char*> names) {
        int longest = 0;
        for (const char* name : names)
            if (auto* label = control<platform::StaticText>(name))
                longest = std::max(longest, static_cast<int>(label->text().size()));
        for (const char* name : names)
            if (auto* label = control<platform::StaticText>(name))
                label->resize(14 * longest, label->height());
    };
    fit({"StaticTextSubtotal", "StaticTextTax", "StaticText2Tax", "StaticTextTotal"});
    fit({"StaticTextRefundValue", "StaticTextReturnTax", "StaticTextRefundTotal"});
}

void PosWindow::resetPosValues() {
    posChange = posDiscount = posPayment = posSubtotal = posTax = posTotal = Currency();
    posPaymentCash = posPaymentOther = posPaymentCredit = Currency();
    posDiscountPreset = 0.0;
    posInvoiceDiscountValue = 0.0;
}

// ---- invoice discount field ----

void PosWindow::EditFieldDiscount_GotFocus() {
    if (auto* field = control<platform::EditField>("EditFieldDiscount"))
        field->selectAll();
}

bool PosWindow::EditFieldDiscount_KeyDown(const QString& key) {
    if (isReturnKey(key) && !refuseSaleChange(true)) {
        auto* field = control<platform::EditField>("EditFieldDiscount");
        const QString text = field ? field->text() : QString();
        if (!ModUtil::readNumberOrSay(invoiceDiscountNumber(text), invoiceDiscountField(text)) && field) {
            field->setText("0");
            field->selectAll();
        }
        updateTotal(0, 0);
    }
    return false;
}

// ---- discount presets ----

bool PosWindow::cmdInvoiceDiscount1_MouseDown(QWidget*, int, int) {
    return true;
}

void PosWindow::cmdInvoiceDiscount1_MouseUp(QWidget* sender, int, int) {
    const int index = elementIndex(sender);
    auto* button = control<platform::StaticText>("cmdInvoiceDiscount1", index);
    if (!button || refuseLoggedOut())
        return;
    const bool mayApply = !isRefunding && !saleLinesLocked();
    if (!mayApply)
        platform::beep();
    if (button->text() == "Empty") {
        WindowDiscountEdit* dialog = WindowDiscountEdit::instance();
        dialog->setDiscountID(index);
        // Beside its button where the cashier sees it, wherever the register lies.
        platform::placeBeside(dialog, button, QPoint(10, 0));
        platform::showModal(dialog, this);
        return;
    }
    if (!mayApply)
        return;
    const double p = presetValue(index);
    // Only a percent the preset dialog could have stored is applied; any other is refused aloud.
    if (!(p > 0 && p <= 100)) {
        platform::beep();
        return;
    }
    posDiscountPreset = p;
    RegisterLine& lines = *rl;
    const int rows = lines.listBox() ? lines.listBox()->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        // Sold lines of products only: rows of a loaded invoice's payments or discount stay.
        const int productID = lines.getProductID(r);
        if (productID <= 0 || lines.getInvoiceItemType(r) != 0)
            continue;
        const double price = lines.getSellingPrice(r);
        const double qty = lines.getQty(r);
        const double total = possale::percentOffTotal(price, qty, p).toDouble();
        lines.setDiscountString(r, button->text());
        lines.setLineTotal(r, total);
        // A percent discount keeps its percent, as the line dialog keeps one typed: the line
        // opened again shows it and takes it on a new quantity.
        lines.setDiscountType(r, 1);
        lines.setDiscountValue(r, p);
        lines.setDiscountPerItem(r, 0);
        const storedterms::Exemptions exempt = lineExemptions(r);
        lines.setProfitMargin(r, possale::lineMargin(*this, total, lines.getSupplierCost(r), exempt.tax1, exempt.tax2));
    }
    updateTotal(0, 0);
    setPanelPage(*this, "PagePanelAmount", 0);
}

bool PosWindow::cmdDiscountReset_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdDiscountReset_MouseUp(int, int) {
    if (refuseLoggedOut())
        return;
    Prefs::Pref_DiscountPreset_1 = Prefs::Pref_DiscountPreset_2 = Prefs::Pref_DiscountPreset_3 = 0.0;
    Prefs::Pref_DiscountPreset_4 = Prefs::Pref_DiscountPreset_5 = Prefs::Pref_DiscountPreset_6 = 0.0;
    for (int i = 0; i < 6; ++i)
        if (auto* button = control<platform::StaticText>("cmdInvoiceDiscount1", i))
            button->setText("Empty");
    setPanelPage(*this, "PagePanelAmount", 2);
}

bool PosWindow::cmdDiscountClose_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdDiscountClose_MouseUp(int, int) {
    setPanelPage(*this, "PagePanelAmount", 0);
}

bool PosWindow::cmdDiscount_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdDiscount_MouseUp(int, int) {
    if (refuseLoggedOut())
        return;
    setPanelPage(*this, "PagePanelAmount", 2);
}

bool PosWindow::stShowDiscount_MouseDown(int, int) {
    auto* toggle = control<platform::StaticText>("stShowDiscount");
    if (!toggle)
        return false;
    const bool show = toggle->text() == "3";
    showControl(*this, "cmdDiscount", show);
    Prefs::Pref_ShowDiscountButton = show;
    toggle->setText(show ? "4" : "3");
    return false;
}

// ---- tax exemption ----

bool PosWindow::stTaxExempt_MouseDown(int, int) {
    // The exemption belongs to the sale: the settings keep their rates. A finished sale, or one
    // being paid, keeps the taxes it shows.
    if (refuseSaleChange(true))
        return false;
    isTaxExempt = !isTaxExempt;
    setControlText(*this, "stTaxExempt", isTaxExempt ? "Tax exemption on" : "<");
    updateTotal(0, 0);
    return false;
}

bool PosWindow::stFunctionF1_MouseDown(int, int) {
    isCustomPaymentMethod1Selected = false;
    if (auto* label = control<platform::StaticText>("stFunctionF1"))
        selectPaymentMethod(label->text());
    return false;
}

// ---- held invoices ----

void PosWindow::updateInvoiceOnHoldLabel() {
    int held = 0;
    if (App::instance() && App::instance()->posDB)
        // The type is written into the text so that the count reads the small index of held
        // invoices (see Schema::lookupIndexStatements) instead of every invoice ever stored.
        if (auto rs = App::instance()->posDB->sqlSelect("select count(*) as num from Invoice where InvoiceType = " +
                                                        QString::number(InvoiceOnHold));
            rs && !rs->eof())
            held = rs->field("num").integerValue();
    if (held >= 1)
        setControlText(*this, "stOnHoldItems", QString::number(held));
    showControl(*this, "stOnHoldItems", held >= 1);
    showControl(*this, "rrOnHoldItems", held >= 1);
}
