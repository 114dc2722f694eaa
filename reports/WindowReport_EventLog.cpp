// The event log report and its two filter lists (user and kind of event).
#include <QLocale>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/CaseFold.h"
#include "platform/ComboBox.h"
#include "platform/Database.h"
#include "reports/ReportRows.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;

namespace {
bool isAll(const QString& filter) {
    return platform::sameFolded(filter.trimmed(), QStringLiteral("ALL"));
}
} // namespace

void WindowReport::fillEvent() {
    auto* box = control<platform::ComboBox>("cbEvent");
    if (!box)
        return;
    box->deleteAllRows();
    for (const char* name : {"ALL", "Login", "Logout", "Open Drawer (Manual)", "Add Product", "Update Product",
                             "Delete Product", "Update selling price", "Add User", "Update User", "Delete User",
                             "Quitting Tillvik", "Starting Tillvik"})
        box->addRow(name);
    box->setText("ALL");
}

void WindowReport::fillEventUser() {
    auto* box = control<platform::ComboBox>("cbEventUser");
    if (!box)
        return;
    box->deleteAllRows();
    box->addRow("ALL");
    if (auto rs = App::instance()->posDB->sqlSelect("Select * from User where deleted = 0"))
        for (; !rs->eof(); rs->moveNext())
            box->addRow(rs->field("FirstName").stringValue() + " " + rs->field("LastName").stringValue());
    box->setText("ALL");
}

void WindowReport::viewUserEvent() {
    const QDateTime printDate = now();
    auto* eventBox = control<platform::ComboBox>("cbEvent");
    auto* userBox = control<platform::ComboBox>("cbEventUser");
    const QString eventFilter = eventBox ? eventBox->currentText() : QStringLiteral("ALL");
    const QString userFilter = (userBox ? userBox->currentText() : QStringLiteral("ALL")).trimmed();
    // A text that names no event lists nothing (it is not taken for the code of "Login"); a name
    // typed in any letter case is that event, as a typed user name is that user.
    const int eventCode = ModUtil::getUserEventType(eventFilter.trimmed());
    const bool knownEvent = platform::sameFolded(ModUtil::getUserEventName(eventCode), eventFilter.trimmed());

    beginReport(10, 8, 8);
    const QString from = fromDate.date().toString("yyyy-MM-dd");
    const QString to = toDate.date().toString("yyyy-MM-dd");
    line("Event Log");
    line();
    line("Company : " + Prefs::CompanyName);
    line("Print Date : " + platform::sqlDateTime(printDate));
    line("Date : " + from + " to " + to);
    line();
    line();
    line(space("Event Date", 22, 0) + space("User", 30, 0) + space("Event", 30, 0) + space("Data", 60, 0));
    const QString rule = ModUtil::repeat("-", 150);
    line(rule);

    if (isAll(eventFilter) || knownEvent) {
        // Every stored event is listed, also those of nobody (the start, the quit) and those
        // whose user row is gone: they show an empty user cell.
        QString sql = "SELECT a.EventDate, a.EventType, a.Event, b.ID as UserRow, b.FirstName, b.LastName "
                      "FROM UserEvent a LEFT JOIN User b on b.id = a.userID "
                      "where a.EventDate >= ? and a.EventDate <= ?";
        QVariantList params{from + " 00:00:00", to + " 23:59:59"};
        if (!isAll(eventFilter)) {
            sql += " and a.eventType = ?";
            params << eventCode;
        }
        ReportRows rs;
        if (!openRows(rs, sql + " order by a.EventDate, a.id", params))
            return reportFailed();
        const int whenColumn = rs.column("EventDate"), typeColumn = rs.column("EventType"),
                  eventColumn = rs.column("Event"), userRowColumn = rs.column("UserRow"),
                  firstNameColumn = rs.column("FirstName"), lastNameColumn = rs.column("LastName");
        const QString timeFormat = QLocale::system().timeFormat(QLocale::ShortFormat);
        if (!writeRows(rs, [&](int r) {
                const QDateTime when = rs.field(r, whenColumn).dateValue();
                const bool hasUser = !rs.isNull(r, userRowColumn);
                const QString user =
                    hasUser ? rs.text(r, firstNameColumn) + " " + rs.text(r, lastNameColumn) : QString();
                // The whole name is compared, so a name too long for its column still matches; an
                // event without a user is listed under "ALL" only.
                if (isAll(userFilter) || (hasUser && platform::sameFolded(user.trimmed(), userFilter)))
                    line(space(when.isValid() ? dateToString(when) + " " + when.time().toString(timeFormat)
                                              : QString(),
                               22, 0) +
                         space(user, 30, 0) +
                         space(ModUtil::getUserEventName(rs.integer32(r, typeColumn)), 30, 0) +
                         space(rs.text(r, eventColumn), 60, 0));
            }))
            return;
    }
    line(rule);
    for (int i = 0; i < 5; ++i)
        line();
}
