// The customer record: loading one row of Customers and the store-credit increment.
#include "model/CustomersClass.h"

#include <cmath>

#include "app/App.h"
#include "common/ModUtil.h"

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
    // A credit is money: one that drifted below a cent (stored before credits were kept in
    // cents) reads as the amount it stands for.
    credit = ModUtil::roundToCents(rs->field("credit").doubleValue());
    email = rs->field("Email").stringValue();
    return true;
}

bool CustomersClass::incrementCredit(double amount) {
    platform::Database& db = *App::instance()->posDB;
    // Added in whole cents, so a credit spent in parts comes to exactly 0 (1,234.56 less
    // 1,134.50 less 100.06), and a stored credit that drifted is brought back to its cents. The
    // amount comes from what the cashier typed, so it is bound rather than spliced in.
    const double cents = std::round(ModUtil::roundToCents(amount) * 100.0);
    db.sqlExecute("update Customers set credit = (round(ifnull(credit, 0) * 100) + ?) / 100.0 where id = " +
                      QString::number(id),
                  {cents});
    return !db.error();
}
