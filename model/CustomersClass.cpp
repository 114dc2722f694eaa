// The customer record: loading one row of Customers and the store-credit increment.
#include "model/CustomersClass.h"

#include "app/App.h"

bool CustomersClass::loadCustomer(int customerID) {
    platform::Database& db = *App::instance()->posDB;
    const QString idText = QString::number(customerID);
    auto count = db.sqlSelect("select count(*) as num from Customers where id = " + idText);
    if (!count || count->eof() || count->field("num").integerValue() < 1)
        return false;
    auto rs = db.sqlSelect("select * from Customers where id = " + idText);
    if (!rs || rs->eof())
        return false;
    id = customerID;
    address = rs->field("Address").stringValue();
    firstName = rs->field("FirstName").stringValue();
    lastName = rs->field("lastName").stringValue();
    phone = rs->field("Phone").stringValue();
    company = rs->field("Company").stringValue();
    MarkDelete = rs->field("MarkDelete").booleanValue();
    credit = rs->field("credit").doubleValue();
    email = rs->field("Email").stringValue();
    return true;
}

bool CustomersClass::incrementCredit(double amount) {
    platform::Database& db = *App::instance()->posDB;
    // The amount comes from what the cashier typed, so it is bound rather than spliced in.
    db.sqlExecute("update Customers set credit = ifnull(credit, 0) + ? where id = " + QString::number(id),
                  {amount});
    return !db.error();
}
