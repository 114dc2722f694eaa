// The users' labels the reports share.
#include "reports/ReportUsers.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <utility>

#include "app/App.h"
#include "platform/CaseFold.h"
#include "platform/Database.h"

namespace ReportUsers {

// Loads the users into a list and gives each a distinct label in two passes: the first counts
// names by key, the second adds login, "deleted" or ID as needed. The query puts active users
// first, so they claim their labels before deleted ones. A select that yields no record set gives
// an empty list.
std::vector<User> all() {
    std::vector<User> users;
    // Runs parallel to users: entry i belongs to user i, so both are filled together and never
    // reordered.
    std::vector<std::pair<QString, bool>> marks; // login, deleted
    auto rs = App::instance()->posDB->sqlSelect(
        "select ID, FirstName, LastName, Login, deleted from User order by ifnull(deleted, 0) <> 0, ID");
    for (; rs && !rs->eof(); rs->moveNext()) {
        users.push_back({rs->field("ID").int64Value(),
                         rs->field("FirstName").stringValue() + " " + rs->field("LastName").stringValue(), {}});
        marks.emplace_back(rs->field("Login").stringValue(), rs->field("deleted").int64Value() != 0);
    }
    QHash<QString, int> sameName;
    for (const User& u : users)
        ++sameName[platform::nameKey(u.name)];
    QSet<QString> taken;
    for (std::size_t i = 0; i < users.size(); ++i) {
        User& u = users[i];
        QStringList extra;
        if (sameName.value(platform::nameKey(u.name)) > 1 && !marks[i].first.isEmpty())
            extra << marks[i].first;
        if (marks[i].second)
            extra << QStringLiteral("deleted");
        // Trimmed because an empty last name leaves a blank at the end.
        u.label = extra.isEmpty() ? u.name : u.name.trimmed() + " (" + extra.join(", ") + ")";
        // Logins differ, but an older file may hold two alike: the ID settles it.
        if (taken.contains(platform::nameKey(u.label)))
            u.label += " #" + QString::number(u.id);
        taken.insert(platform::nameKey(u.label));
    }
    return users;
}

} // namespace ReportUsers
