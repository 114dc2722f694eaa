// What a stored invoice was made on: its tax rates, whether its prices included the taxes,
// which taxes each of its lines paid and how its total was rounded, as its rows record them or,
// for an invoice stored before they were recorded, as its rows tell.
#pragma once

#include <map>
#include <utility>

namespace platform {
class Database;
class RecordSet;
} // namespace platform

namespace storedterms {

// The taxes a line does not pay.
struct Exemptions {
    bool tax1 = false;
    bool tax2 = false;
};

struct Terms {
    int invoiceID = -1;
    int invoiceType = 0;
    // Rate 1 of 0: the invoice recorded none; rate 2 of 0: its second tax was off.
    double rate1 = 0;
    double rate2 = 0;
    bool withTax = false;
    // Whether its total was rounded to whole units ("Round invoice total" when it was made).
    bool rounded = false;
    // By invoice item ID: every line of the invoice.
    std::map<int, Exemptions> lines;
    // By invoice item ID: what one unit of the line was costed at, for a line of units.
    std::map<int, double> unitCosts;
    // What was paid for the goods of its refund chain over what their lines came to with their
    // taxes: 1 unless the sale's total was rounded.
    double paidShare = 1.0;
    // The percent its sale took off its lines' total as an invoice discount, as its lines tell
    // (see saleInvoiceDiscount): 0 when it took none.
    double discountPercent = 0;
};

// The two taxes of an amount at the rates (multipliers; 1 or less: none), none from a tax it is
// exempt from, unrounded. Prices including tax have both taken out of the amount together, so
// that its net and taxes add up to it; prices before tax have each put on the amount less the
// invoice discount percent.
std::pair<double, double> taxesOf(double amount, Exemptions exempt, bool withTax, double rate1, double rate2,
                                  double discountPercent = 0);

// The terms of the stored invoice `invoiceID` (its whole row `invoice`, none when it was not
// found), whose refund chain began with `originalID` (the invoice itself when it began it). A
// refund has the terms of the sale it gives back.
Terms read(platform::Database& db, const platform::RecordSet* invoice, int invoiceID, int originalID);

// The percent the sale `saleID` took off its lines' total as an invoice discount, 0 when it took
// none. A preset's percent, which the sale stores too, lowers its lines themselves: a sale whose
// lines carry the percent, or whose lines (rounded as it rounded its total) come to what it
// charged, took no invoice discount, whatever its stored percent would give.
double saleInvoiceDiscount(platform::Database& db, int saleID);

} // namespace storedterms
