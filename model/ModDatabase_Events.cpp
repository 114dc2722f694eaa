// Data-access helpers for the user event log, display names by ID and the shop's printed words.
#include <QDateTime>

#include "app/ModAppProperties.h"
#include "model/ModDatabase.h"
#include "model/ModDatabase_Internal.h"
#include "platform/Clock.h"

namespace ModDatabase {

using detail::db;

namespace {

// "FirstName LastName" of the row with that ID, or notFound when there is none.
QString personName(const char* table, int id, const QString& notFound) {
    auto rs = db().sqlSelect(QString("select FirstName, LastName from %1 where ID = %2").arg(table).arg(id));
    if (!rs || rs->eof())
        return notFound;
    return rs->field("FirstName").stringValue() + " " + rs->field("LastName").stringValue();
}

// The first row of a one-column select of the printed word (null field when none).
platform::DatabaseField languageField(const char* column, int id) {
    auto rs = db().sqlSelect(QString("Select %1 from Language where id = %2").arg(column).arg(id));
    if (!rs || rs->recordCount() == 0)
        return {};
    return rs->field(column);
}

// A row of the user event log, by default for the logged-in user and stamped now.
platform::DatabaseRecord userEventRecord(int eventType, const QString& eventText,
                                         int userID = ModAppProperties::UserID,
                                         const QDateTime& when = platform::currentDateTime()) {
    platform::DatabaseRecord rec;
    rec.integerColumn("ID", getMaxTableID("UserEvent") + 1);
    rec.integerColumn("UserID", userID);
    rec.dateColumn("EventDate", when);
    rec.integerColumn("EventType", eventType);
    rec.column("Event", eventText);
    return rec;
}
} // namespace

void addUserEvent(int eventType, const QString& eventText) {
    detail::insertAndCommit("UserEvent", userEventRecord(eventType, eventText));
}

void addUserEventOnItsOwn(int eventType, const QString& eventText) {
    addUserEventOnItsOwn(eventType, eventText, ModAppProperties::UserID);
}

void addUserEventOnItsOwn(int eventType, const QString& eventText, int userID) {
    // The user and the moment are those of the event, whenever the row can be written.
    const QDateTime when = platform::currentDateTime();
    db().whenIdle(
        [=] { detail::insertAndCommit("UserEvent", userEventRecord(eventType, eventText, userID, when)); });
}

bool addUserEventUncommitted(int eventType, const QString& eventText) {
    return detail::insertRow("UserEvent", userEventRecord(eventType, eventText), false);
}

QString getUserNameByID(int userID) {
    return personName("User", userID, "User Not Found");
}

QString getCustomerNameByID(int customerID) {
    return personName("Customers", customerID, "Not Found");
}

QString getLanguage(int id) {
    return languageField("v", id).stringValue();
}

bool getLanguageUse(int id) {
    return languageField("use", id).booleanValue();
}

bool updateLanguage(int id, const QString& word, bool inUse) {
    return detail::executeAndCommit("update Language set v = ?, use = ? where id = ?", {word, inUse ? 1 : 0, id});
}

} // namespace ModDatabase
