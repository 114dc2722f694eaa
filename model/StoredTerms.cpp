// What a stored invoice was made on, read from its rows: recorded with it, or for an invoice
// stored before they were recorded, worked out from its amounts and lines.
#include "model/StoredTerms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "common/ModUtil.h"
#include "common/TaxesInPrice.h"
#include "model/ModDatabase.h"
#include "platform/Database.h"

namespace storedterms {

namespace {

constexpr int InvoiceRefund = 3;
constexpr int InvoiceDiscounted = 6;
constexpr int LineRefunded = 3;
constexpr int LineRefundedToDamage = 5;

struct StoredLine {
    int itemID = 0;
    int type = 0;
    int productID = 0;
    double lineTotal = 0;
    std::optional<Exemptions> recorded;
    // The line's own discount as stored ("2%" for a percent, else an amount).
    QString discount;
    double qty = 0;
    double cost = 0; // its units' cost together
    double price = 0;
};

bool sameCents(double a, double b) {
    return ModUtil::roundToCents(a) == ModUtil::roundToCents(b);
}

std::vector<StoredLine> readLines(platform::Database& db, int invoiceID) {
    std::vector<StoredLine> out;
    auto rs = db.sqlSelect("select ID, InvoiceItemType, ProductID, LineTotal, TaxExempt1, TaxExempt2, "
                           "discountString, qty, SupplierCostSum, SellingPrice from InvoiceItem where InvoiceID = ? order by ID",
                           {invoiceID});
    for (; rs && !rs->eof(); rs->moveNext()) {
        StoredLine line{rs->field("ID").integerValue(), rs->field("InvoiceItemType").integerValue(),
                        rs->field("ProductID").integerValue(), rs->field("LineTotal").doubleValue(), {},
                        rs->field("discountString").stringValue(), rs->field("qty").doubleValue(),
                        rs->field("SupplierCostSum").doubleValue(), rs->field("SellingPrice").doubleValue()};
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
// some off (which its discount value holds), when they included the taxes. Both hold when the
// rounding of a sale with tax took off, or put on, exactly its taxes: it counts as made with tax
// because an invoice made before tax always stored a discount value of 0. An invoice that took
// no tax and was not rounded is the same either way and counts as before tax.
bool madeWithTax(const platform::RecordSet& invoice, const std::vector<StoredLine>& charged) {
    double lines = 0;
    for (const StoredLine& l : charged)
        lines += l.lineTotal;
    const double discountValue = invoice.field("DiscountValue").doubleValue();
    const bool before = sameCents(invoice.field("InvoiceSubTotal").doubleValue(), lines);
    const bool with = sameCents(invoice.field("InvoiceTotal").doubleValue() + discountValue, lines);
    return with && (!before || !sameCents(discountValue, 0));
}

// Whether an invoice stored without it had its total rounded to whole units. Before tax its
// total is its subtotal and taxes unless the rounding moved it; with prices including tax its
// discount value holds what the rounding took off (or, as a negative amount, put on).
bool madeRounded(const platform::RecordSet& invoice, bool withTax) {
    const double total = invoice.field("InvoiceTotal").doubleValue();
    if (!sameCents(total, std::round(total)))
        return false;
    if (withTax)
        return !sameCents(invoice.field("DiscountValue").doubleValue(), 0);
    return !sameCents(total, invoice.field("InvoiceSubTotal").doubleValue() + invoice.field("TaxReceived").doubleValue() +
                                 invoice.field("Tax2Received").doubleValue());
}

qint64 cents(double amount) {
    return std::llround(ModUtil::roundToCents(amount) * 100);
}

// One way a product's lines may have been taxed: its flags, how far its lines' taxes in cents
// lie from those of today's flags, and on how many flags it differs from today's.
struct Choice {
    Exemptions flags;
    qint64 tax1 = 0;
    qint64 tax2 = 0;
    int changed = 0;
};

// The most partial sums the search below keeps (about 16 bytes each, and a hash entry), and the
// most it tries, which bounds its time to about a second. Beyond either an invoice keeps today's
// flags.
constexpr std::size_t MaxPartialSums = 1'000'000;
constexpr std::size_t MaxTried = 60'000'000;

// Which choice each product takes (by index into its choices; 0 is today's) so that the taxes
// move by exactly (tax1, tax2) cents from today's, with the fewest changed flags: a knapsack over
// the cents of the two taxes, each product taken once. Partial sums are kept with the fewest
// changes that reach them, and only those within a bound of changes, which doubles until the
// sums are reached or too many partial sums would be kept. None when no choice fits or the
// search would pass its bound.
std::optional<std::vector<int>> fewestChanges(const std::vector<std::vector<Choice>>& products, qint64 tax1,
                                              qint64 tax2) {
    constexpr qint64 Offset = qint64(1) << 30; // each sum in cents packed in 32 bits, the key kept positive
    const auto key = [](qint64 a, qint64 b) { return ((a + Offset) << 32) | (b + Offset); };
    qint64 reach = 0;
    int mostChanges = 0;
    for (const std::vector<Choice>& choices : products) {
        qint64 widest = 0;
        int most = 0;
        for (const Choice& c : choices) {
            widest = std::max({widest, std::abs(c.tax1), std::abs(c.tax2)});
            most = std::max(most, c.changed);
        }
        reach += widest;
        mostChanges += most;
    }
    if (reach >= Offset || std::abs(tax1) >= Offset || std::abs(tax2) >= Offset)
        return std::nullopt;
    // How far r more changed products can still move each tax, up and down: the r largest moves
    // of any products. A partial sum farther from the sums sought than its changes left can move
    // it is dropped, which keeps the partial sums near the sought ones.
    std::vector<qint64> up1, down1, up2, down2;
    for (const std::vector<Choice>& choices : products) {
        qint64 u1 = 0, d1 = 0, u2 = 0, d2 = 0;
        for (const Choice& c : choices) {
            u1 = std::max(u1, c.tax1);
            d1 = std::max(d1, -c.tax1);
            u2 = std::max(u2, c.tax2);
            d2 = std::max(d2, -c.tax2);
        }
        up1.push_back(u1);
        down1.push_back(d1);
        up2.push_back(u2);
        down2.push_back(d2);
    }
    for (std::vector<qint64>* moves : {&up1, &down1, &up2, &down2}) {
        std::sort(moves->begin(), moves->end(), std::greater<>());
        moves->insert(moves->begin(), 0);
        for (std::size_t r = 1; r < moves->size(); ++r)
            (*moves)[r] += (*moves)[r - 1];
    }
    const auto within = [&](qint64 sum1, qint64 sum2, int changesLeft) {
        const std::size_t r = std::min<std::size_t>(changesLeft, products.size());
        return tax1 - sum1 <= up1[r] && sum1 - tax1 <= down1[r] && tax2 - sum2 <= up2[r] && sum2 - tax2 <= down2[r];
    };

    // A partial sum reached with `changes` once the products up to `product` were taken into
    // account; `older`: the same sum's record before this one (-1: none).
    struct Record {
        int product;
        int choice;
        int changes;
        int older;
    };
    std::size_t tried = 0;
    for (int bound = 1; mostChanges > 0; bound *= 2) {
        std::vector<Record> records{{-1, 0, 0, -1}};
        std::unordered_map<qint64, int> newest{{key(0, 0), 0}};
        std::vector<std::pair<qint64, Record>> found;
        bool tooMany = false;
        for (int p = 0; p < static_cast<int>(products.size()) && !tooMany; ++p) {
            const std::vector<Choice>& choices = products[p];
            found.clear();
            tried += newest.size() * (choices.size() - 1);
            if (tried > MaxTried)
                return std::nullopt;
            for (const auto& [sum, index] : newest) {
                const int changes = records[index].changes;
                const qint64 sum1 = (sum >> 32) - Offset;
                const qint64 sum2 = (sum & 0xffffffff) - Offset;
                for (int c = 1; c < static_cast<int>(choices.size()); ++c) {
                    const int now = changes + choices[c].changed;
                    const qint64 next1 = sum1 + choices[c].tax1, next2 = sum2 + choices[c].tax2;
                    if (now <= bound && within(next1, next2, bound - now))
                        found.push_back({key(next1, next2), {p, c, now, -1}});
                }
            }
            for (auto& [sum, record] : found) {
                const auto at = newest.find(sum);
                if (at != newest.end() && records[at->second].changes <= record.changes)
                    continue;
                record.older = at != newest.end() ? at->second : -1;
                records.push_back(record);
                newest[sum] = static_cast<int>(records.size()) - 1;
            }
            tooMany = records.size() > MaxPartialSums;
        }
        if (tooMany)
            return std::nullopt;
        const auto reached = newest.find(key(tax1, tax2));
        if (reached == newest.end()) {
            if (bound >= mostChanges)
                break;
            continue;
        }
        // Back from the sums reached: each record names the product whose choice brought it and
        // the sum before that product, whose record is the newest one made before it.
        std::vector<int> chosen(products.size(), 0);
        qint64 sum1 = tax1, sum2 = tax2;
        int index = reached->second;
        while (records[index].product >= 0) {
            const Record& r = records[index];
            const Choice& c = products[r.product][r.choice];
            chosen[r.product] = r.choice;
            sum1 -= c.tax1;
            sum2 -= c.tax2;
            const auto before = newest.find(key(sum1, sum2));
            index = before != newest.end() ? before->second : -1;
            while (index >= 0 && records[index].product >= r.product)
                index = records[index].older;
            if (index < 0)
                return std::nullopt;
        }
        return chosen;
    }
    return std::nullopt;
}

// Which taxes each product's lines paid on an invoice that did not record it: the product's
// flags of today when they give the taxes the invoice received; otherwise, among the flags that
// give them, those that differ from today's on the fewest flags (see fewestChanges); otherwise
// today's. Each tax the invoice received is the sum of its lines' taxes in cents, so the flags
// are found for an invoice of any number of lines. Before tax a line's tax 1 does not depend on
// its tax-2 flag, so each tax is searched on its own.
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
    if (received(today))
        return today;

    // Each product's lines' taxes in cents under the given flags.
    const auto taxesInCents = [&](int productID, Exemptions flags) {
        std::pair<qint64, qint64> sum{0, 0};
        for (const StoredLine& l : charged)
            if (l.productID == productID) {
                const auto [t1, t2] = taxesOf(l.lineTotal, flags, withTax, rate1, rate2);
                sum.first += cents(t1);
                sum.second += cents(t2);
            }
        return sum;
    };
    qint64 off1 = cents(tax1Received), off2 = cents(tax2Received);
    for (int id : products) {
        const auto [t1, t2] = taxesInCents(id, today[id]);
        off1 -= t1;
        off2 -= t2;
    }
    // The flag combinations a product may have had: tax 2's flag only while the invoice took it.
    const bool tax2InUse = rate2 > 1.0;
    const auto choicesOf = [&](int id, bool varyTax1, bool varyTax2) {
        const Exemptions now = today[id];
        const auto [now1, now2] = taxesInCents(id, now);
        std::vector<Choice> out{{now, 0, 0, 0}};
        for (const bool e1 : {now.tax1, !now.tax1})
            for (const bool e2 : {now.tax2, !now.tax2}) {
                const int changed = (e1 != now.tax1) + (e2 != now.tax2);
                if (changed == 0 || (e1 != now.tax1 && !varyTax1) || (e2 != now.tax2 && !varyTax2))
                    continue;
                const auto [t1, t2] = taxesInCents(id, {e1, e2});
                out.push_back({{e1, e2}, t1 - now1, t2 - now2, changed});
            }
        return out;
    };
    const auto search = [&](bool varyTax1, bool varyTax2, qint64 want1, qint64 want2,
                            std::map<int, Exemptions>& flags) {
        std::vector<std::vector<Choice>> all;
        for (int id : products)
            all.push_back(choicesOf(id, varyTax1, varyTax2));
        const std::optional<std::vector<int>> chosen = fewestChanges(all, want1, want2);
        if (!chosen)
            return false;
        for (std::size_t p = 0; p < products.size(); ++p) {
            const Exemptions e = all[p][(*chosen)[p]].flags;
            if (varyTax1)
                flags[products[p]].tax1 = e.tax1;
            if (varyTax2)
                flags[products[p]].tax2 = e.tax2;
        }
        return true;
    };
    std::map<int, Exemptions> flags = today;
    bool fits;
    if (withTax) {
        fits = search(true, tax2InUse, off1, off2, flags);
    } else {
        // A before-tax line's tax 1 moves only with its tax-1 flag, and its tax 2 only with its
        // tax-2 flag.
        fits = (off1 == 0 || search(true, false, off1, 0, flags)) &&
               (off2 == 0 || (tax2InUse && search(false, true, 0, off2, flags)));
    }
    // The sums in cents stand for the sale's running sums, rounded after each line; a half
    // cent could part them, so the flags found must give the taxes received as the sale did.
    return fits && received(flags) ? flags : today;
}


// The percent a sale stored as discounted (type 6) took off its lines' total as an invoice
// discount, read from its lines: 0 when they account for what it charged. The register stores
// type 6 for a sale with prices including tax whose total was rounded down, and with it the
// percent of the preset last pressed, which its lines already carry (their totals lowered by it);
// such a sale's lines, rounded as it rounded, come to what it charged. Only a sale whose lines come
// to more, none of them carrying the percent, and whose lines less the percent come to what it
// charged took it off.
double invoiceDiscountPercent(const platform::RecordSet& sale, const std::vector<StoredLine>& charged, bool withTax,
                              bool rounded) {
    const double percent = sale.field("DiscountPresetValue").doubleValue();
    if (!(percent > 0 && percent <= 100))
        return 0;
    double linesTotal = 0;
    for (const StoredLine& l : charged) {
        // A line carries the percent when it says so and its total is its units' worth less it.
        const QString d = l.discount.trimmed();
        const double whole = l.price * l.qty;
        if (d.contains('%') && sameCents(ModUtil::MoneyToDouble(d.left(d.indexOf('%'))), percent) &&
            sameCents(l.lineTotal, whole - whole * percent / 100))
            return 0;
        linesTotal += l.lineTotal;
    }
    // Before tax its taxes come on top of its lines; the total, rounded or not, is what it charged.
    const double taxes =
        withTax ? 0.0 : sale.field("TaxReceived").doubleValue() + sale.field("Tax2Received").doubleValue();
    const auto charges = [&](double amount) {
        const double cents = ModUtil::roundToCents(amount) + taxes;
        return sameCents(rounded ? std::round(cents) : cents, sale.field("InvoiceTotal").doubleValue());
    };
    return !charges(linesTotal) && charges(linesTotal * ((100 - percent) / 100)) ? percent : 0;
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

    if (const platform::DatabaseField rounded = invoice->field("TotalRounded"); !rounded.isNull())
        terms.rounded = rounded.booleanValue();
    else if (const platform::DatabaseField first = original.field("TotalRounded"); !first.isNull())
        terms.rounded = first.booleanValue();
    else
        terms.rounded = madeRounded(original, terms.withTax);

    std::optional<std::map<int, Exemptions>> byProduct;
    for (const StoredLine& l : lines) {
        if (l.qty > 0)
            terms.unitCosts[l.itemID] = l.cost / l.qty;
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

    if (originalType == InvoiceDiscounted)
        terms.discountPercent = invoiceDiscountPercent(original, charged(), terms.withTax, terms.rounded);
    // What the sale's lines came to with their taxes, and what was paid for them: with prices
    // including tax the total before rounding took off what the discount value holds; before
    // tax the lines less the invoice discount, and the taxes, which the total rounded. A sale
    // stored before its subtotal took the rounding holds that amount as its subtotal.
    if (originalType != InvoiceRefund) {
        const double paid = original.field("InvoiceTotal").doubleValue();
        const double taxes = original.field("TaxReceived").doubleValue() + original.field("Tax2Received").doubleValue();
        double owed = terms.withTax ? paid + original.field("DiscountValue").doubleValue()
                                    : original.field("InvoiceSubTotal").doubleValue() + taxes;
        if (!terms.withTax && terms.rounded && sameCents(owed, paid)) {
            double lines = 0;
            for (const StoredLine& l : charged())
                lines += l.lineTotal;
            owed = ModUtil::roundToCents(lines * (100 - terms.discountPercent) / 100) + taxes;
        }
        if (owed > 0 && paid > 0 && !sameCents(paid, owed))
            terms.paidShare = paid / owed;
    }
    return terms;
}

double saleInvoiceDiscount(platform::Database& db, int saleID) {
    const std::unique_ptr<platform::RecordSet> sale = db.sqlSelect("select * from Invoice where ID = ?", {saleID});
    if (!sale || sale->eof() || sale->field("InvoiceType").integerValue() != InvoiceDiscounted)
        return 0;
    const std::vector<StoredLine> charged = chargedLines(readLines(db, saleID), InvoiceDiscounted);
    const platform::DatabaseField mode = sale->field("PricesWithTax");
    const bool withTax = mode.isNull() ? madeWithTax(*sale, charged) : mode.booleanValue();
    const platform::DatabaseField rounded = sale->field("TotalRounded");
    return invoiceDiscountPercent(*sale, charged, withTax,
                                  rounded.isNull() ? madeRounded(*sale, withTax) : rounded.booleanValue());
}

} // namespace storedterms
