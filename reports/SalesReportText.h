// Pieces the sales reports share: the stored date-time read without a time-zone look-up, the
// date cell, the period line with its times, the card number cell, and a cache of user names.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class WindowReport;

namespace SalesReportText {

// A stored "yyyy-MM-dd HH:mm:ss" text as a date and time; invalid when it is none.
QDateTime storedDateTime(QStringView text);
// The window's short date text of a day, and the short date, one blank and the locale's short
// time of a moment. The day's text is made once per day of a run, not once per row.
class Days {
  public:
    explicit Days(const WindowReport& w) : w_(w) {}
    QString date(const QDateTime& when);
    QString dateTime(const QDateTime& when);

  private:
    const WindowReport& w_;
    QDate day_;
    QString text_;
    std::vector<QString> times_;
    // The last moment's text, and the time text it was made of.
    QDate lastDay_;
    QString lastTime_;
    QString lastText_;
};
// "Period : <first day> 00:00:00 to <last day> 23:59:59".
QString periodLineWithTimes(const QDateTime& from, const QDateTime& to);
// A card number with every character but the last four shown as "*".
QString maskedCard(const QString& number);

// Users by their labels (ReportUsers), read once per run at the first one asked for; a user
// not on file is "User Not Found".
class UserNames {
  public:
    QString operator()(int userID);

  private:
    QHash<int, QString> names_;
    bool read_ = false;
};

} // namespace SalesReportText

namespace platform {
class Window;
}
namespace ReportFrame {
class ProductFilters;
}

namespace SalesReportText {

// The title, with "  (Tax Exempted Product Only)" when that box is ticked.
QString productTitle(const platform::Window& w, const QString& title);
// The clauses of the product sold reports: free lines left out unless "Include free product" is
// ticked, then the product filters (values bound), then the tax exemption when it is ticked.
void appendSoldLineFilters(const platform::Window& w, const ReportFrame::ProductFilters& filters,
                           QString& sql, QVariantList& params, const QString& productAlias,
                           const QString& lineAlias, bool taxExempt = true);
// A description cut into pieces of width characters, as many as it takes; one empty piece
// for an empty text.
QStringList pieces(const QString& text, int width);

} // namespace SalesReportText
