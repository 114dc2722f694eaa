// Data-access helpers of the model.
#include "model/ModDatabase.h"

#include <QDateTime>

#include "app/App.h"
#include "app/ModAppProperties.h"

namespace ModDatabase {

int getMaxTableID(const QString& tableName) {
    auto rs = App::instance()->posDB->sqlSelect("select max(ID) as maxID from " + tableName);
    if (!rs || rs->eof())
        return 0;
    return rs->field("maxID").integerValue();
}

void addUserEvent(int eventType, const QString& eventText) {
    platform::Database& db = *App::instance()->posDB;
    platform::DatabaseRecord rec;
    rec.integerColumn("ID", getMaxTableID("UserEvent") + 1);
    rec.integerColumn("UserID", ModAppProperties::UserID);
    rec.dateColumn("EventDate", QDateTime::currentDateTime());
    rec.integerColumn("EventType", eventType);
    rec.column("Event", eventText);
    db.insertRecord("UserEvent", rec);
    db.commit();
}

} // namespace ModDatabase
