// Taxes taken out of a price that includes them. Apart from ModUtil.h, which nearly every
// source includes, for the few that work out a sale's taxes.
#pragma once

namespace ModUtil {

// The parts of a price that includes its taxes: the price before tax and each tax in it.
struct TaxesInPrice {
    double net = 0.0;
    double tax1 = 0.0;
    double tax2 = 0.0;
};

// Takes the taxes out of a price as calculateTaxedPrice puts them on: both together, each on
// the price before tax, net = price / (1 + both rates' shares). A rate is a multiplier; one of
// 1 or less (exempt, not in use) takes nothing. The taxes together are rounded to cents as one
// tax always was (price - price / rate), and the net is the rest. Each tax is its share of the
// exact net rounded to cents; when the two then miss the taxes together by a cent, that cent
// goes to (or comes off) the tax whose exact value lies nearer to where the cent takes it, tax 1
// on a tie. So for a price in cents net + tax1 + tax2 is the price to the cent, and each tax is
// as near its exact value as parts that add up can be; with one tax it is price - price / rate.
TaxesInPrice taxesInPrice(double price, double rate1, double rate2);

} // namespace ModUtil
