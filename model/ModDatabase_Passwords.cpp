// The one check of a typed password against the user table, and the rewrite of a password
// still stored in the older form.
#include "app/Secrets.h"
#include "model/ModDatabase.h"
#include "model/ModDatabase_Internal.h"

namespace ModDatabase {

using detail::db;

int checkUserPassword(const QString& condition, const QVariantList& params, const QString& typed) {
    auto users = db().sqlSelect("select ID, Pwd from User where " + condition + " order by ID", params);
    for (; users && !users->eof(); users->moveNext()) {
        const QString stored = users->field("Pwd").stringValue();
        if (!Secrets::passwordMatches(typed, stored))
            continue;
        const int id = users->field("ID").integerValue();
        if (!Secrets::isCurrentPasswordHash(stored)) {
            // Hashed before the write begins: the write lock is held only for the write.
            const QString rewritten = Secrets::passwordHash(typed);
            platform::Database::SaveScope scope(db());
            db().sqlExecute("update User set Pwd = ? where ID = ? and Pwd = ?", {rewritten, id, stored});
            if (!db().error())
                scope.finish();
        }
        return id;
    }
    return -1;
}

} // namespace ModDatabase
