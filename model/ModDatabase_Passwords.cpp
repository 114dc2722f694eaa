// The one check of a typed password against the user table, and the rewrite of a password
// still stored in an older form or at fewer rounds.
#include <algorithm>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/Secrets.h"
#include "model/ModDatabase.h"
#include "model/ModDatabase_Internal.h"

namespace ModDatabase {

using detail::db;

namespace {
// The position of the first stored hash that the password was made from, or -1. Each check
// takes a stored hash's rounds (tens of milliseconds); the drawer's prompt tries every manager,
// so the checks run side by side on worker threads, as many at a time as the machine has cores,
// and a match ends the search after its batch. The workers see plain strings only.
int firstMatch(const std::string& password, const std::vector<std::string>& stored) {
    if (stored.size() == 1)
        return Secrets::storedHashMatches(password, stored.front()) ? 0 : -1;
    const std::size_t batch = std::max(1u, std::thread::hardware_concurrency());
    for (std::size_t begin = 0; begin < stored.size(); begin += batch) {
        std::vector<std::future<bool>> checks;
        const std::size_t end = std::min(stored.size(), begin + batch);
        for (std::size_t i = begin; i < end; ++i)
            checks.push_back(std::async(std::launch::async, [&password, &hash = stored[i]] {
                return Secrets::storedHashMatches(password, hash);
            }));
        for (std::size_t i = begin; i < end; ++i)
            if (checks[i - begin].get())
                return static_cast<int>(i);
    }
    return -1;
}
} // namespace

int checkUserPassword(const QString& condition, const QVariantList& params, const QString& typed,
                      const QString& order) {
    // The start's reset of the root password is stored before any stored password is read.
    if (App* app = App::instance())
        app->storeRootPassword();
    auto users = db().sqlSelect("select ID, Pwd from User where " + condition + " order by " + order, params);
    std::vector<int> ids;
    std::vector<std::string> stored;
    for (; users && !users->eof(); users->moveNext()) {
        ids.push_back(users->field("ID").integerValue());
        stored.push_back(users->field("Pwd").stringValue().toStdString());
    }
    const int match = firstMatch(typed.toStdString(), stored);
    if (match < 0)
        return -1;
    const int id = ids[static_cast<std::size_t>(match)];
    const QString old = QString::fromStdString(stored[static_cast<std::size_t>(match)]);
    if (!Secrets::isCurrentPasswordHash(old)) {
        // Hashed before the write begins: the write lock is held only for the write.
        const QString rewritten = Secrets::passwordHash(typed);
        platform::Database::SaveScope scope(db());
        db().sqlExecute("update User set Pwd = ? where ID = ? and Pwd = ?", {rewritten, id, old});
        if (!db().error())
            scope.finish();
    }
    return id;
}

} // namespace ModDatabase
