// The program's "now": the machine's clock, or a fixed moment a test sets so that dates
// (today's invoices, back-dating, report periods) can be checked against known data.
#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {

// The current date and time; the fixed moment while one is set.
QDateTime currentDateTime();
QDate currentDate();

// Fixes the clock at `moment` (tests only); an invalid moment goes back to the machine's clock.
void setCurrentDateTime(const QDateTime& moment);

// Fixes the clock for one scope and restores the machine's clock after it. A moment the local
// zone skips (a wall time inside a clock change) is refused: the clock would silently run on.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment) {
        if (!moment.isValid())
            qFatal("FixedClock: %s %s is no moment of this time zone",
                   qPrintable(moment.date().toString(Qt::ISODate)),
                   qPrintable(moment.time().toString(Qt::ISODate)));
        setCurrentDateTime(moment);
    }
    ~FixedClock() { setCurrentDateTime(QDateTime()); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

} // namespace platform
