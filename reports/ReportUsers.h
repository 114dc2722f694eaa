// Users as the reports name them: each by a label no other user's matches, so two users of one
// name are told apart wherever a report lists or picks a user.
#pragma once

#include <QString>
#include <vector>

namespace ReportUsers {

// A user with the label the reports show: the name, and where that is not enough to tell users
// apart (two of one name by the name key, a user who has left), the login and "deleted" after
// it: "Anna Berg (anna1)", "Bo Ek (deleted)".
struct User {
    qint64 id = 0;
    QString name;
    QString label;
};

// Every user, the active ones first, each with a label no other user's matches by its key.
std::vector<User> all();

} // namespace ReportUsers
