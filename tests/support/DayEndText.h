// Reading a day-end report's text back in tests: the Income Summary's Received and the payment
// break down's lines, so that a test can check that the lines add up to what was received.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <limits>

#include "common/ModUtil.h"

struct DayEndFigures {
    struct Line {
        QString count, received; // as printed: "-" on a line without payments
    };
    QString received;        // the Income Summary's Received, as printed
    QMap<QString, Line> breakDown;

    // The sum of the break down's received amounts, the lines that print "-" left out; NaN when
    // a line's amount is no money text.
    double breakDownSum() const {
        double sum = 0;
        for (const Line& l : breakDown) {
            if (l.received == "-")
                continue;
            if (!ModUtil::isMoneyText(l.received))
                return std::numeric_limits<double>::quiet_NaN();
            sum += ModUtil::MoneyToDouble(l.received);
        }
        return sum;
    }
};

// Empty figures when the text has no income summary or break down.
inline DayEndFigures readDayEnd(const QStringList& lines) {
    DayEndFigures f;
    const QString rule(110, '-');
    const int income = static_cast<int>(lines.indexOf("Income Summary"));
    if (income >= 0 && income + 5 < lines.size()) {
        const QStringList cells = lines[income + 5].split(' ', Qt::SkipEmptyParts);
        if (cells.size() > 1)
            f.received = cells[1];
    }
    const int breakDown = static_cast<int>(lines.indexOf("Payment Break Down"));
    if (breakDown < 0)
        return f;
    // Heading, rule, the lines, rule.
    for (int i = breakDown + 4; i < lines.size() && lines[i] != rule; ++i) {
        const QString label = lines[i].left(66).trimmed();
        const QStringList rest = lines[i].mid(66).split(' ', Qt::SkipEmptyParts);
        if (rest.size() != 2)
            continue;
        f.breakDown[label] = {rest[0], rest[1]};
    }
    return f;
}
