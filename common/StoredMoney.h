// Money as it is stored and exported: every amount written to a money column goes through one
// of these, so that no column keeps the binary noise of the arithmetic that made it (in doubles
// 3 x 39.90 - 119.70 is -1.4e-14, not 0), and every export writes money as money.
#pragma once

#include <QString>
#include <cmath>

#include "common/ModUtil.h"

namespace StoredMoney {

// An amount of money as it is stored: cents, never a negative zero (an invoice's figures, a
// line's discount and total, a payment, a refund).
inline double cents(double value) {
    return ModUtil::roundToCents(value);
}

// A unit amount as it is stored where it may carry more than cents (a unit price or cost, a
// cost worked out over a receipt or averaged over layers, a margin from such costs, a line
// total's share over several layers): every decimal it was given or worked out to is kept, up to
// the 15 significant digits a double holds, while the noise past them that the arithmetic
// leaves (3 x 1.1 is 3.3000000000000003) is not; never a negative zero.
inline double units(double value) {
    if (!std::isfinite(value))
        return value;
    return QString::number(value, 'g', 15).toDouble() + 0.0;
}

// An amount as the exports write money: two decimals with a point, never an exponent.
inline QString exportText(double value) {
    return QString::number(cents(value), 'f', 2);
}

} // namespace StoredMoney
