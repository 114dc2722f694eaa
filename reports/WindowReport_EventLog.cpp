// The event log report and its two filter lists (user and kind of event).
#include <QHash>
#include <QLocale>
#include <QSet>
#include <optional>
#include <vector>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/CaseFold.h"
#include "platform/ComboBox.h"
#include "platform/Database.h"
#include "reports/ReportRows.h"
#include "reports/ReportUsers.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;

namespace {
bool isAll(const QString& filter) {
    return platform::sameFolded(filter, QStringLiteral("ALL"));
}

using EventUser = ReportUsers::User;

// The users the user filter stands for; none: every user. A row picked from the list is that
// row's user, by the ID the row keeps. A typed text is the user whose label it is, in any letter
// case, or else every user of that name (each told apart in the User column).
std::optional<QSet<qint64>> chosenUsers(const platform::ComboBox* box, const std::vector<EventUser>& users) {
    if (!box)
        return std::nullopt;
    const QString text = box->currentText();
    const int picked = box->listIndex();
    if (picked >= 0 && box->list(picked) == text && box->rowTag(picked).isValid())
        return QSet<qint64>{box->rowTag(picked).toLongLong()};
    if (isAll(text))
        return std::nullopt;
    QSet<qint64> ids;
    for (const EventUser& u : users)
        if (platform::sameFolded(u.label, text))
            return QSet<qint64>{u.id};
    for (const EventUser& u : users)
        if (platform::sameFolded(u.name, text))
            ids.insert(u.id);
    return ids;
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
    // Each row keeps its user's ID: the report lists that user's events, whoever shares the name.
    for (const EventUser& u : ReportUsers::all())
        box->addRow(u.label, u.id);
    box->setText("ALL");
}

void WindowReport::viewUserEvent() {
    const QDateTime printDate = now();
    auto* eventBox = control<platform::ComboBox>("cbEvent");
    auto* userBox = control<platform::ComboBox>("cbEventUser");
    const QString eventFilter = eventBox ? eventBox->currentText() : QStringLiteral("ALL");
    const std::vector<EventUser> users = ReportUsers::all();
    const std::optional<QSet<qint64>> onlyUsers = chosenUsers(userBox, users);
    QHash<qint64, QString> labels;
    for (const EventUser& u : users)
        labels.insert(u.id, u.label);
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
        QString sql = "SELECT a.EventDate, a.EventType, a.Event, a.UserID FROM UserEvent a "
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
                  eventColumn = rs.column("Event"), userColumn = rs.column("UserID");
        const QString timeFormat = QLocale::system().timeFormat(QLocale::ShortFormat);
        if (!writeRows(rs, [&](int r) {
                const QDateTime when = rs.field(r, whenColumn).dateValue();
                const qint64 userID = rs.integer(r, userColumn);
                const auto user = rs.isNull(r, userColumn) ? labels.constEnd() : labels.constFind(userID);
                // An event without a user on file is listed under "ALL" only.
                if (!onlyUsers || (user != labels.constEnd() && onlyUsers->contains(userID)))
                    line(space(when.isValid() ? dateToString(when) + " " + when.time().toString(timeFormat)
                                              : QString(),
                               22, 0) +
                         space(user != labels.constEnd() ? *user : QString(), 30, 0) +
                         space(ModUtil::getUserEventName(rs.integer32(r, typeColumn)), 30, 0) +
                         space(rs.text(r, eventColumn), 60, 0));
            }))
            return;
    }
    line(rule);
    for (int i = 0; i < 5; ++i)
        line();
}
