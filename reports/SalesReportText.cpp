// The shared pieces of the sales reports: stored date-times, date cells, period line, card cells.
#include "reports/SalesReportText.h"

#include <QLocale>

#include "model/ModDatabase.h"
#include "platform/CheckBox.h"
#include "platform/Window.h"
#include "reports/ReportFrame.h"
#include "reports/ReportUsers.h"
#include "reports/WindowReport.h"

namespace SalesReportText {

namespace {
int digits(QStringView t, int from, int count, bool& ok) {
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = t.at(i);
        if (!c.isDigit()) {
            ok = false;
            return 0;
        }
        v = v * 10 + c.digitValue();
    }
    return v;
}
} // namespace

QDateTime storedDateTime(QStringView text) {
    if (text.size() < 10)
        return {};
    bool ok = true;
    const QDate day(digits(text, 0, 4, ok), digits(text, 5, 2, ok), digits(text, 8, 2, ok));
    QTime time(0, 0);
    if (text.size() >= 19) {
        bool timeOk = true;
        const QTime t(digits(text, 11, 2, timeOk), digits(text, 14, 2, timeOk), digits(text, 17, 2, timeOk));
        if (timeOk && t.isValid())
            time = t;
    }
    if (!ok || !day.isValid())
        return {};
    // Read as UTC: the stored text is shown as it stands, without a time-zone look-up per row.
    return QDateTime(day, time, Qt::UTC);
}

QString Days::date(const QDateTime& when) {
    if (!when.isValid())
        return {};
    if (when.date() != day_) {
        day_ = when.date();
        text_ = w_.dateToString(when);
    }
    return text_;
}

QString Days::dateTime(const QDateTime& when) {
    if (!when.isValid())
        return {};
    // The locale's short time of each second of the day, made once for the run.
    static const QString timeFormat = QLocale::system().timeFormat(QLocale::ShortFormat);
    if (times_.empty())
        times_.resize(24 * 60 * 60);
    const QTime t = when.time();
    QString& time = times_[static_cast<size_t>(t.msecsSinceStartOfDay() / 1000)];
    if (time.isNull())
        time = QTime::fromMSecsSinceStartOfDay(t.msecsSinceStartOfDay() / 1000 * 1000).toString(timeFormat);
    // Moments a few seconds apart mostly show the same text (the short time has no seconds): the
    // text made for the one before is then shared, not made again.
    if (when.date() == lastDay_ && time == lastTime_)
        return lastText_;
    QString out = date(when);
    out.reserve(out.size() + 1 + time.size());
    (out += QLatin1Char(' ')) += time;
    lastDay_ = when.date();
    lastTime_ = time;
    lastText_ = out;
    return out;
}

QString periodLineWithTimes(const QDateTime& from, const QDateTime& to) {
    const QVariantList bounds = ReportFrame::periodBounds(from, to);
    return "Period : " + bounds[0].toString() + " to " + bounds[1].toString();
}

QString maskedCard(const QString& number) {
    const int n = ReportFrame::charCount(number);
    if (n <= 4)
        return number;
    return QString(n - 4, '*') + ReportFrame::chars(number, n - 3, 4);
}

QString UserNames::operator()(int userID) {
    if (!read_) {
        for (const ReportUsers::User& u : ReportUsers::all())
            names_.insert(static_cast<int>(u.id), u.label);
        read_ = true;
    }
    return names_.value(userID, QStringLiteral("User Not Found"));
}

} // namespace SalesReportText

namespace SalesReportText {

namespace {
bool ticked(const platform::Window& w, const char* name) {
    const auto* box = w.control<platform::CheckBox>(name);
    return box && box->value();
}
} // namespace

QString productTitle(const platform::Window& w, const QString& title) {
    return ticked(w, "cbOptionIncludeTaxExemptProduct") ? title + "  (Tax Exempted Product Only)" : title;
}

void appendSoldLineFilters(const platform::Window& w, const ReportFrame::ProductFilters& filters,
                           QString& sql, QVariantList& params, const QString& productAlias,
                           const QString& lineAlias, bool taxExempt) {
    if (!ticked(w, "cbOptionIncludeFreeProduct"))
        sql += " and " + lineAlias + ".SellingPrice > 0";
    filters.appendClauses(sql, params, productAlias);
    if (taxExempt && ticked(w, "cbOptionIncludeTaxExemptProduct"))
        sql += " and (" + productAlias + ".taxExempt1 = 1 or " + productAlias + ".taxExempt2 = 1)";
}

QStringList pieces(const QString& text, int width) {
    QStringList out;
    const int n = ReportFrame::charCount(text);
    for (int from = 1; from <= n; from += width)
        out << ReportFrame::chars(text, from, width);
    if (out.isEmpty())
        out << QString();
    return out;
}

} // namespace SalesReportText
