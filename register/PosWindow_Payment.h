// Amounts of the payment page that the payment, the change and the save share.
#pragma once

#include <QString>
#include <optional>

#include "platform/Currency.h"

class PosWindow;

namespace pospayment {

// The attached customer's store credit, read from the customer's row; 0 without a customer.
double availableCredit(const PosWindow& w);
// What is due now: the total, or what remains of a resumed invoice paid in part before.
platform::Currency amountDue(const PosWindow& w);
// The credit amount on the page is within the customer's credit (0 without a customer).
bool creditWithinLimit(const PosWindow& w);
// One of the page's amount fields as a payment takes it: a number of cents from 0 up to the
// largest amount, empty text as 0. Nothing when it is no such number; *message then names the field.
std::optional<double> paidAmount(const PosWindow& w, const char* fieldName, QString* message);
// paidAmount with a text it refuses counted as 0: what the change and the proposals work with.
double takenAmount(const PosWindow& w, const char* fieldName);
// paidAmount that shows its message when it refuses.
std::optional<double> paidAmountOrSay(const PosWindow& w, const char* fieldName);

} // namespace pospayment
