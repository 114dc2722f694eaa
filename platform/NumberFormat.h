// The number formatter with the system's pattern language (0 # , . - % \) and the numeric
// test. Independent of the machine's locale: the decimal mark is always "." and the
// thousands mark ",".
#pragma once

#include <QString>

namespace platform {

// Formats value with the pattern:
//   0  a digit always written (a zero where the value has none)
//   #  a digit written only where significant
//   ,  thousands grouping of the whole part
//   .  the decimal point; the 0 and # after it give the decimals the value is rounded to
//      (half away from zero, on the value's 15 significant decimal digits)
//   -  a minus sign written there for negative values
//   %  the value is multiplied by 100 and a percent sign written there
//   \  the next character is written literally
// Any other character is written as it stands. A pattern with a point keeps the point even
// when no decimal is written ("1,234." for 1234 under "-###,###,###.##"), so the text reads
// back as the value. A negative value under a pattern without "-" still gets a leading minus.
QString formatNumber(double value, const QString& pattern);

// True for a signed decimal number: optional sign, digits with at most one point (digits may
// stand on one side only: ".5", "12."), optional exponent. No blanks or other characters.
bool isNumeric(const QString& text);

// The value of a text that isNumeric accepts; 0 for any other text.
double numericValue(const QString& text);

} // namespace platform
