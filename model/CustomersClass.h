// The register's record of one customer (a row of Customers): loading by ID and changing the
// stored store credit.
#pragma once

#include <QString>

class CustomersClass {
  public:
    virtual ~CustomersClass() = default;

    // Fills the record from the customer with this ID; false and the record unchanged when there
    // is none (0 stands for no customer) or the read fails. A soft-deleted customer loads too.
    // The credit is read rounded to cents.
    virtual bool loadCustomer(int customerID);
    // Adds amount (negative to spend), rounded to cents, to the stored credit of customer id, by
    // one relative update in whole cents: the stored credit is always an amount of cents. The
    // record's credit keeps the value loaded; nothing is committed. False when the statement
    // failed.
    virtual bool incrementCredit(double amount);

    int id = 0;
    QString firstName;
    QString lastName;
    QString phone;
    QString address;
    QString email;
    bool MarkDelete = false;
    double credit = 0.0;
    QString company;
};
