// Saving and deleting users in the User Setup window: required fields, the access rules, the
// duplicate-login check, the password hash and the user events, each write in one save scope.
#include <algorithm>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "app/Secrets.h"
#include "model/ModDatabase.h"
#include "platform/CaseFold.h"
#include "platform/EditField.h"
#include "platform/MessageBox.h"
#include "setup/SetupMessages.h"
#include "setup/WindowUser.h"

namespace Prefs = ModAppProperties;

namespace {
constexpr int EventAddUser = 6;
constexpr int EventUpdateUser = 7;
constexpr int EventDeleteUser = 8;

const QString kHigherLevel = QStringLiteral("You cannot change a user whose access level is above your own");

// A write that failed: the engine's code and message, read before the rollback. A helper
// that failed inside the save scope has shown the error already; the window then shows none.
struct Failure {
    bool failed = false;
    bool shown = false;
    int code = 0;
    QString message;
    void take(platform::Database& db) {
        failed = true;
        code = db.errorCode();
        message = db.errorMessage();
        shown = !db.claimScopeErrorReport();
    }
    // Shows the failure unless it was shown already.
    void report(const QString& fallback) const {
        if (!shown)
            platform::msgBox(code == 0 && message.isEmpty() ? fallback : SetupMessages::databaseError(code, message));
    }
};
} // namespace

WindowUser::Access WindowUser::userAccess(int actorID, int actorLevel, int targetID, int targetLevel) {
    Access a;
    // Nobody gives a level above their own, and the list never offers the root user's level.
    a.highestLevel = std::clamp(actorLevel, 0, 1);
    const bool manager = actorLevel >= 1;
    if (targetID <= 0) {
        a.edit = manager;
        a.changeLevel = manager;
        return a;
    }
    if (targetID == actorID) {
        // One's own account: its fields and password, never its level, and no deletion.
        a.edit = manager;
        return a;
    }
    a.edit = manager && targetLevel <= actorLevel;
    a.changeLevel = a.edit && targetLevel <= a.highestLevel;
    a.remove = a.edit;
    return a;
}

bool WindowUser::saveUser() {
    // Names and the login are stored as every name is: trimmed, their inner spaces plain blanks,
    // composed. A field of blanks is an empty field.
    const QString first = platform::normalName(field("EditFieldFirstName")->text());
    const QString last = platform::normalName(field("EditFieldLastName")->text());
    const QString login = platform::normalName(field("EditFieldLogin")->text());
    const QString password = field("EditFieldPwd")->text();
    // A loaded user keeps the stored password while the field stays empty; a new user needs one.
    if (first.isEmpty() || last.isEmpty() || login.isEmpty() || (isSaving && password.isEmpty())) {
        platform::beep();
        return false;
    }
    const int target = isSaving ? -1 : selectedUserID;
    if (!isSaving && target <= 0) {
        platform::beep();
        return false;
    }
    if (!userAccess(Prefs::UserID, Prefs::UserLevel, target, loadedLevel_).edit) {
        platform::msgBox(kHigherLevel);
        return false;
    }
    // A form greyed by Cancel or a deletion holds nothing to store, whatever it still shows.
    if (!formEnabled()) {
        platform::beep();
        return false;
    }
    const int level = chosenLevel();
    const QString eventText = "Name:" + first + " " + last;
    // Made before the save begins (it takes a moment), and only once: each hash has its own salt.
    const QString passwordHash = password.isEmpty() ? QString() : Secrets::passwordHash(password);

    platform::Database& db = *App::instance()->posDB;
    Failure failure;
    bool duplicate = false;
    {
        platform::Database::SaveScope scope(db);
        // The register finds a login by its key, so no two users, deleted ones and the built-in
        // root included, may share one. An older file may hold two logins of one key: a user of
        // those who keeps the login is not refused for the other.
        auto dup = db.sqlSelect("select count(*) as num from User where ID <> ? and casefold(Login) = ? and "
                                "not exists (select 1 from User where ID = ? and casefold(Login) = ?)",
                                {target, platform::nameKey(login), target, platform::nameKey(login)});
        if (!dup || dup->eof()) {
            failure.take(db);
        } else if (dup->field("num").integerValue() > 0) {
            duplicate = true;
        } else if (isSaving) {
            platform::DatabaseRecord rec;
            rec.integerColumn("ID", ModDatabase::getMaxTableID("User") + 1);
            rec.integerColumn("Version", static_cast<int>(App::instance()->AppVersion));
            rec.column("FirstName", first);
            rec.column("LastName", last);
            rec.column("Phone", field("EditFieldPhone")->text());
            rec.column("Email", field("EditFieldEmail")->text());
            rec.column("Login", login);
            rec.column("Pwd", passwordHash);
            rec.integerColumn("AccessLevel", level);
            rec.integerColumn("deleted", 0);
            if (!db.insertRecord("User", rec))
                failure.take(db);
            else
                ModDatabase::addUserEvent(EventAddUser, eventText);
        } else {
            QString sql = "update User set FirstName = ?, LastName = ?, Phone = ?, Email = ?, Login = ?, "
                          "AccessLevel = ?, version = ?";
            QVariantList params{first, last, field("EditFieldPhone")->text(), field("EditFieldEmail")->text(),
                                login, level, static_cast<int>(App::instance()->AppVersion)};
            if (!password.isEmpty()) {
                sql += ", Pwd = ?";
                params << passwordHash;
            }
            params << target;
            auto row = db.sqlSelect("select ID from User where ID = ?", {target});
            if (!row || row->eof()) {
                failure.take(db);
            } else {
                db.sqlExecute(sql + " where ID = ?", params);
                if (db.error())
                    failure.take(db);
                else
                    ModDatabase::addUserEvent(EventUpdateUser, eventText);
            }
        }
        if (!failure.failed && !duplicate && (scope.failed() || !scope.finish()))
            failure.take(db);
    }
    if (duplicate) {
        platform::msgBox("Login Duplicated");
        return false;
    }
    if (failure.failed) {
        failure.report(QStringLiteral("The user could not be saved."));
        return false;
    }
    if (!isSaving && !password.isEmpty())
        thisPwd = passwordHash;
    // The form shows what was stored.
    field("EditFieldFirstName")->setText(first);
    field("EditFieldLastName")->setText(last);
    field("EditFieldLogin")->setText(login);
    field("EditFieldPwd")->setText(QString());
    return true;
}

bool WindowUser::deleteUser(const QString& storedName) {
    platform::Database& db = *App::instance()->posDB;
    Failure failure;
    bool found = false;
    {
        platform::Database::SaveScope scope(db);
        auto row = db.sqlSelect("select ID from User where ID = ?", {selectedUserID});
        if (!row) {
            failure.take(db);
        } else if (!row->eof()) {
            found = true;
            db.sqlExecute("update User set deleted = 1 where ID = ?", {selectedUserID});
            if (db.error())
                failure.take(db);
            else
                ModDatabase::addUserEvent(EventDeleteUser, "Name:" + storedName);
        }
        if (!failure.failed && found && (scope.failed() || !scope.finish()))
            failure.take(db);
    }
    if (failure.failed)
        failure.report(QStringLiteral("The user could not be deleted."));
    return found && !failure.failed;
}

void WindowUser::PushButtonSave_Action() {
    if (!saveUser())
        return;
    setFormEnabled(false);
    updateUserList(QString());
    isSaving = false;
}

QString WindowUser::deleteQuestion(const QString& name, const QString& login) {
    return QStringLiteral("Are you sure you want to delete the user \"%1\" (login \"%2\")?").arg(name.trimmed(), login);
}

void WindowUser::PushButtonDelete_Action() {
    // Nothing to delete while no stored user is loaded (a highlighted row is not loaded).
    if (selectedUserID <= 0 || isSaving) {
        platform::beep();
        return;
    }
    if (selectedUserID == Prefs::UserID) {
        platform::msgBox("You cannot delete an user who is currently logged in");
        return;
    }
    if (!userAccess(Prefs::UserID, Prefs::UserLevel, selectedUserID, loadedLevel_).remove) {
        platform::msgBox(kHigherLevel);
        return;
    }
    // The question names the user the form holds, read as stored, and the list shows that
    // user's row: a highlight moved by keys is not what Delete acts on.
    auto stored = App::instance()->posDB->sqlSelect("select FirstName, LastName, Login from User where ID = ?",
                                                    {selectedUserID});
    if (!stored || stored->eof()) {
        platform::beep();
        return;
    }
    const QString name = stored->field("FirstName").stringValue() + " " + stored->field("LastName").stringValue();
    const QString login = stored->field("Login").stringValue();
    stored->close();
    showLoadedUserInList();
    if (platform::msgBox(deleteQuestion(name, login), 36) != platform::MsgYes)
        return;
    deleteUser(name);
    // Whatever the outcome, the form goes idle and empty, so nothing typed later can land in
    // the deleted user's row.
    ClearFields();
    // No row stays highlighted beside the emptied form, even when the user could not be deleted.
    selectedUserID = 0;
    updateUserList(QString());
    thisPwd.clear();
    loadedLevel_ = 0;
    setFormEnabled(false);
}
