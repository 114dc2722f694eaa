// The report period: the two date fields with their date picker, the six quick links (today,
// yesterday, this and last week, this and last month), the Today/Yesterday marks at opening,
// the short date text and the selection of a part of a date field.
#include <QLocale>

#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/StaticText.h"
#include "register/WindowCalendar.h"
#include "reports/WindowReport.h"

namespace {

// The locale's short date order and separator, always with two-digit day and month and a
// four-digit year, so that the text is ten characters long and reads back unchanged. The
// separator is the first visible one: some locales (Arabic) put direction marks around theirs,
// which would leave a date without separators and move the columns after it.
QString shortDateFormat() {
    const QString f = QLocale().dateFormat(QLocale::ShortFormat);
    QString order;
    QChar separator;
    for (const QChar c : f) {
        const QChar k = c == 'm' ? QChar('M') : c;
        if (k == 'd' || k == 'M' || k == 'y') {
            if (!order.contains(k))
                order += k;
        } else if (separator.isNull() && c.isPrint() && !c.isLetterOrNumber() && !c.isSpace() && c != '\'') {
            separator = c;
        }
    }
    if (order.size() != 3)
        order = "Mdy";
    if (separator.isNull())
        separator = '/';
    QStringList parts;
    for (const QChar k : order)
        parts << (k == 'd' ? "dd" : k == 'M' ? "MM" : "yyyy");
    return parts.join(separator);
}

// First and last day of the run of days around `day` that share its week number.
std::pair<QDate, QDate> weekOf(const QDate& day) {
    const int w = day.weekNumber();
    QDate first = day;
    while (first.addDays(-1).weekNumber() == w)
        first = first.addDays(-1);
    QDate last = first;
    while (last.addDays(1).weekNumber() == w)
        last = last.addDays(1);
    return {first, last};
}

QDate firstOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

} // namespace

QString WindowReport::dateToString(const QDateTime& date) const {
    return date.date().toString(shortDateFormat());
}

// Reads a stored period end: the SQL date-time text this window writes, or the short date
// text (with or without a time) of earlier versions. Invalid when neither fits.
QDateTime WindowReport::parseStoredDate(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& f : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd"),
                             shortDateFormat() + " HH:mm:ss", shortDateFormat()}) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return {};
}

void WindowReport::showPeriod() {
    if (auto* f = control<platform::EditField>("EditFieldFromDate"))
        f->setText(dateToString(fromDate));
    if (auto* f = control<platform::EditField>("EditFieldToDate"))
        f->setText(dateToString(toDate));
}

void WindowReport::selectPeriodFields() {
    toDateSelecting = 1;
    if (auto* f = control<platform::EditField>("EditFieldToDate")) {
        f->editor()->setFocus();
        dateFieldSelection(f, toDateSelecting);
    }
    fromDateSelecting = 1;
    if (auto* f = control<platform::EditField>("EditFieldFromDate")) {
        f->editor()->setFocus();
        dateFieldSelection(f, fromDateSelecting);
    }
}

void WindowReport::dateFieldSelection(platform::EditField* field, int part) {
    if (!field)
        return;
    switch (part) {
    case 1:
        field->setSelection(0, 2);
        break;
    case 2:
        field->setSelection(3, 2);
        break;
    case 3:
        field->setSelection(6, 4);
        break;
    default:
        break;
    }
}

void WindowReport::checkDay() {
    const QString from = dateToString(fromDate);
    const QString to = dateToString(toDate);
    const QDateTime day = now();
    const QString today = dateToString(day);
    const QString yesterday = dateToString(day.addDays(-1));
    setUnderline("cmdShowToday", today == from && today == to);
    setUnderline("cmdShowYesterday", yesterday == from && yesterday == to);
}

void WindowReport::setUnderline(const QString& link, bool on) {
    if (auto* t = control<platform::StaticText>(link))
        t->setUnderline(on);
}

void WindowReport::setPeriod(const QDate& from, const QDate& to) {
    fromDate.setDate(from);
    toDate.setDate(to);
    showPeriod();
    selectPeriodFields();
    auto* list = control<platform::ListBox>("ListBoxReportName");
    if (list && list->selCount() == 1)
        viewReport();
}

// ---- date fields ----

namespace {
// Opens the picker beside a date field and makes the picked moment the field's date.
void pickDate(WindowReport& w, platform::EditField* field, QDateTime& date) {
    if (!field)
        return;
    Calendar* picker = Calendar::instance();
    picker->placeBeside(field);
    date = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(picker->GetDate(date)));
    field->setText(w.dateToString(date));
}
} // namespace

bool WindowReport::EditFieldFromDate_MouseDown(int, int) {
    if (!running_)
        pickDate(*this, control<platform::EditField>("EditFieldFromDate"), fromDate);
    return false;
}

bool WindowReport::EditFieldToDate_MouseDown(int, int) {
    if (!running_)
        pickDate(*this, control<platform::EditField>("EditFieldToDate"), toDate);
    return false;
}

void WindowReport::EditFieldFromDate_TextChange() {}
void WindowReport::EditFieldToDate_TextChange() {}

// ---- quick links ----

bool WindowReport::cmdShowToday_MouseDown(int, int) {
    const QDate today = now().date();
    if (!running_)
        setPeriod(today, today);
    return false;
}

bool WindowReport::cmdShowYesterday_MouseDown(int, int) {
    const QDate yesterday = now().date().addDays(-1);
    if (!running_)
        setPeriod(yesterday, yesterday);
    return false;
}

bool WindowReport::cmdShowThisWeek_MouseDown(int, int) {
    const auto [first, last] = weekOf(now().date());
    if (!running_)
        setPeriod(first, last);
    return false;
}

bool WindowReport::cmdShowLastWeek_MouseDown(int, int) {
    const auto [first, last] = weekOf(now().date().addDays(-7));
    if (!running_)
        setPeriod(first, last);
    return false;
}

bool WindowReport::cmdShowThisMonth_MouseDown(int, int) {
    const QDate first = firstOfMonth(now().date());
    if (!running_)
        setPeriod(first, first.addMonths(1).addDays(-1));
    return false;
}

bool WindowReport::cmdShowLastMonth_MouseDown(int, int) {
    const QDate first = firstOfMonth(now().date()).addMonths(-1);
    if (!running_)
        setPeriod(first, first.addMonths(1).addDays(-1));
    return false;
}

void WindowReport::cmdShowToday_MouseEnter() {
    setUnderline("cmdShowToday", true);
}
void WindowReport::cmdShowToday_MouseExit() {
    setUnderline("cmdShowToday", false);
}
void WindowReport::cmdShowYesterday_MouseEnter() {
    setUnderline("cmdShowYesterday", true);
}
void WindowReport::cmdShowYesterday_MouseExit() {
    setUnderline("cmdShowYesterday", false);
}
void WindowReport::cmdShowThisWeek_MouseEnter() {
    setUnderline("cmdShowThisWeek", true);
}
void WindowReport::cmdShowThisWeek_MouseExit() {
    setUnderline("cmdShowThisWeek", false);
}
void WindowReport::cmdShowThisMonth_MouseEnter() {
    setUnderline("cmdShowThisMonth", true);
}
void WindowReport::cmdShowThisMonth_MouseExit() {
    setUnderline("cmdShowThisMonth", false);
}
void WindowReport::cmdShowLastWeek_MouseEnter() {
    setUnderline("cmdShowLastWeek", true);
}
void WindowReport::cmdShowLastWeek_MouseExit() {
    setUnderline("cmdShowLastWeek", false);
}
void WindowReport::cmdShowLastMonth_MouseEnter() {
    setUnderline("cmdShowLastMonth", true);
}
void WindowReport::cmdShowLastMonth_MouseExit() {
    setUnderline("cmdShowLastMonth", false);
}
