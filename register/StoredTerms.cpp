// What a stored invoice was made on, read from its rows: recorded with it, or for an invoice
// stored before they were recorded, worked out from its amounts and lines.
#include "register/StoredTerms.h"

#include <climits>
#include <optional>
#include <set>
#include <vector>

#include "common/ModUtil.h"
#include "common/TaxesInPrice.h"
#include "model/ModDatabase.h"
#include "platform/Database.h"

namespace storedterms {

namespace {

constexpr int InvoiceRefund = 3;
constexpr int LineRefunded = 3;
constexpr int LineRefundedToDamage = 5;

struct StoredLine {
    int itemID = 0;
    int type = 0;
    int productID = 0;
    double lineTotal = 0;
    std::optional<Exemptions> recorded;
};

bool sameCents(double a, double b) {
    return ModUtil::roundToCents(a) == ModUtil::roundToCents(b);
}

std::vector<StoredLine> readLines(platform::Database& db, int invoiceID) {
    std::vector<StoredLine> out;
    auto rs = db.sqlSelect("select ID, InvoiceItemType, ProductID, LineTotal, TaxExempt1, TaxExempt2 "
                           "from InvoiceItem where InvoiceID = ? order by ID",
                           {invoiceID});
    for (; rs && !rs->eof(); rs->moveNext()) {
        StoredLine line{rs->field("ID").integerValue(), rs->field("InvoiceItemType").integerValue(),
                        rs->field("ProductID").integerValue(), rs->field("LineTotal").doubleValue(), {}};
        const platform::DatabaseField exempt1 = rs->field("TaxExempt1");
        const platform::DatabaseField exempt2 = rs->field("TaxExempt2");
        if (!exempt1.isNull() && !exempt2.isNull())
            line.recorded = Exemptions{exempt1.booleanValue(), exempt2.booleanValue()};
        out.push_back(line);
    }
    return out;
}

// The lines whose amounts an invoice's totals were worked out from: a sale's goods, a refund's
// lines given back.
std::vector<StoredLine> chargedLines(const std::vector<StoredLine>& lines, int invoiceType) {
    std::vector<StoredLine> out;
    for (const StoredLine& l : lines) {
        const bool charged = invoiceType == InvoiceRefund
                                 ? l.type == LineRefunded || l.type == LineRefundedToDamage
                                 : l.productID > 0;
        if (charged)
            out.push_back(l);
    }
    return out;
}

// Whether an invoice stored without its tax mode had prices including the taxes. Its lines add
// up to its subtotal when they were priced before tax, and to its total, before rounding took
// some off (which its discount value holds), when they included the taxes. An invoice that took
// no tax is the same either way and counts as before tax.
bool madeWithTax(const platform::RecordSet& invoice, const std::vector<StoredLine>& charged) {
    double lines = 0;
    for (const StoredLine& l : charged)
        lines += l.lineTotal;
    const bool before = sameCents(invoice.field("InvoiceSubTotal").doubleValue(), lines);
    const bool with =
        sameCents(invoice.field("InvoiceTotal").doubleValue() + invoice.field("DiscountValue").doubleValue(), lines);
    return with && !before;
}

// Which taxes each product's lines paid on an invoice that did not record it: the product's
// flags of today when they give the taxes the invoice received; otherwise, among the flags that
// give them (tried for invoices of up to six products), those that differ from today's on the
// fewest products; otherwise today's.
std::map<int, Exemptions> productExemptions(const std::vector<StoredLine>& charged, bool withTax, double rate1,
                                            double rate2, double tax1Received, double tax2Received) {
    std::vector<int> products;
    std::map<int, Exemptions> today;
    for (const StoredLine& l : charged)
        if (today.find(l.productID) == today.end()) {
            products.push_back(l.productID);
            today[l.productID] = {ModDatabase::isProductTax1Exempted(l.productID),
                                  ModDatabase::isProductTax2Exempted(l.productID)};
        }
    const auto received = [&](const std::map<int, Exemptions>& flags) {
        double tax1 = 0, tax2 = 0;
        for (const StoredLine& l : charged) {
            const auto [t1, t2] = taxesOf(l.lineTotal, flags.at(l.productID), withTax, rate1, rate2);
            tax1 = ModUtil::roundToCents(tax1 + t1);
            tax2 = ModUtil::roundToCents(tax2 + t2);
        }
        return sameCents(tax1, tax1Received) && sameCents(tax2, tax2Received);
    };
    if (received(today) || products.size() > 6)
        return today;
    const bool tax2InUse = rate2 > 1.0;
    const int flagsPerProduct = tax2InUse ? 2 : 1;
    const int bits = static_cast<int>(products.size()) * flagsPerProduct;
    std::map<int, Exemptions> best = today;
    int fewest = INT_MAX;
    for (int mask = 0; mask < (1 << bits); ++mask) {
        std::map<int, Exemptions> flags = today;
        int changed = 0;
        for (std::size_t p = 0; p < products.size(); ++p) {
            Exemptions& e = flags[products[p]];
            const bool tax1 = mask >> (p * flagsPerProduct) & 1;
            changed += tax1 != e.tax1;
            e.tax1 = tax1;
            if (tax2InUse) {
                const bool tax2 = mask >> (p * flagsPerProduct + 1) & 1;
                changed += tax2 != e.tax2;
                e.tax2 = tax2;
            }
        }
        if (changed < fewest && received(flags)) {
            best = flags;
            fewest = changed;
        }
    }
    return best;
}

} // namespace

std::pair<double, double> taxesOf(double amount, Exemptions exempt, bool withTax, double rate1, double rate2,
                                  double discountPercent) {
    const double r1 = exempt.tax1 || rate1 <= 0 ? 1.0 : rate1;
    const double r2 = exempt.tax2 || rate2 <= 0 ? 1.0 : rate2;
    if (withTax) {
        const ModUtil::TaxesInPrice parts = ModUtil::taxesInPrice(amount, r1, r2);
        return {parts.tax1, parts.tax2};
    }
    const double base = discountPercent > 0 ? (amount * (100 - discountPercent)) / 100 : amount;
    return {base * (r1 - 1), base * (r2 - 1)};
}

Terms read(platform::Database& db, const platform::RecordSet* invoice, int invoiceID, int originalID) {
    Terms terms;
    terms.invoiceID = invoiceID;
    if (!invoice || invoice->eof())
        return terms;
    terms.invoiceType = invoice->field("InvoiceType").integerValue();
    terms.rate1 = invoice->field("TaxApplied").doubleValue();
    terms.rate2 = invoice->field("Tax2Applied").doubleValue();
    const std::vector<StoredLine> lines = readLines(db, invoiceID);

    // A refund was made on the terms of the sale that began its chain.
    std::unique_ptr<platform::RecordSet> chainStart;
    if (originalID > 0 && originalID != invoiceID)
        chainStart = db.sqlSelect("select * from Invoice where ID = ?", {originalID});
    const bool ownChain = !chainStart || chainStart->eof();
    const platform::RecordSet& original = ownChain ? *invoice : *chainStart;
    const int originalType = original.field("InvoiceType").integerValue();
    std::optional<std::vector<StoredLine>> originalCharged;
    const auto charged = [&]() -> const std::vector<StoredLine>& {
        if (!originalCharged)
            originalCharged = chargedLines(ownChain ? lines : readLines(db, originalID), originalType);
        return *originalCharged;
    };

    if (const platform::DatabaseField mode = invoice->field("PricesWithTax"); !mode.isNull())
        terms.withTax = mode.booleanValue();
    else if (const platform::DatabaseField first = original.field("PricesWithTax"); !first.isNull())
        terms.withTax = first.booleanValue();
    else
        terms.withTax = madeWithTax(original, charged());

    std::optional<std::map<int, Exemptions>> byProduct;
    for (const StoredLine& l : lines) {
        if (l.recorded) {
            terms.lines[l.itemID] = *l.recorded;
            continue;
        }
        if (!byProduct)
            byProduct = productExemptions(charged(), terms.withTax, original.field("TaxApplied").doubleValue(),
                                          original.field("Tax2Applied").doubleValue(),
                                          original.field("TaxReceived").doubleValue(),
                                          original.field("Tax2Received").doubleValue());
        const auto found = byProduct->find(l.productID);
        terms.lines[l.itemID] =
            found != byProduct->end()
                ? found->second
                : Exemptions{ModDatabase::isProductTax1Exempted(l.productID), ModDatabase::isProductTax2Exempted(l.productID)};
    }

    // What the sale's lines came to with their taxes, and what was paid for them: with prices
    // including tax the total before rounding took off what the discount value holds; before
    // tax the subtotal and the taxes, which the total rounded.
    if (originalType != InvoiceRefund) {
        const double paid = original.field("InvoiceTotal").doubleValue();
        const double owed = terms.withTax ? paid + original.field("DiscountValue").doubleValue()
                                           : original.field("InvoiceSubTotal").doubleValue() +
                                                 original.field("TaxReceived").doubleValue() +
                                                 original.field("Tax2Received").doubleValue();
        if (owed > 0 && paid > 0 && !sameCents(paid, owed))
            terms.paidShare = paid / owed;
    }
    return terms;
}

} // namespace storedterms
