// What a refund's printed lines carried of their sale's invoice discount or rounding, the row
// both refund forms print above the subtotal so that the lines and the totals add up.
#include <cmath>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/StoredTerms.h"
#include "printing/ModPrinting_Internal.h"

namespace ModPrinting::detail {

RefundAdjustment refundAdjustment(int refundID, double linesTotal, double subTotal, double returnTotal,
                                  bool pricesWithTax) {
    auto sale = db().sqlSelect("select OriginalInvoiceID from InvoiceRelation where NewInvoiceID = ?", {refundID});
    if (!sale || sale->eof())
        return {};
    // Before tax the lines come to the subtotal, unless it took a discount or the rounding of the
    // total; with prices including tax they come to what was given back.
    const double value = ModUtil::roundToCents(linesTotal - (pricesWithTax ? returnTotal : subTotal));
    const double percent = storedterms::saleInvoiceDiscount(db(), sale->field("OriginalInvoiceID").integerValue());
    if (percent > 0)
        return {value != 0, invoiceDiscount(percent, value)};
    if (value == 0)
        return {};
    // Taken off, or put on where the total was rounded up.
    return {true, {QStringLiteral("Rounding"), {},
                   (value > 0 ? "- " : "+ ") + ModAppProperties::Pref_CurrencySign +
                       ModUtil::cFormat(std::abs(value), "-###,###,##0.00")}};
}

} // namespace ModPrinting::detail
