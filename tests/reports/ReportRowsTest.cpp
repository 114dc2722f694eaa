// Typed report rows read every kind of value exactly as a record set's fields read it, so the
// reports that use them write the same text.
#include <gtest/gtest.h>

#include "platform/Database.h"
#include "reports/ReportRows.h"
#include "support/AppFixture.h"

namespace {

class ReportRowsTest : public AppFixture {};

TEST_F(ReportRowsTest, ValuesReadAsRecordSetFieldsReadThem) {
    const QString sql =
        "select 7 as i, 2.5 as r, 3.0 as whole, -0.1 as neg, null as n, 'plain' as t, "
        "'Café 😀 naïve' as wide, '12abc' as lead, ' 42 ' as padded, 'true' as yes, x'4142' as b, "
        "1e300 as big, '' as empty, ? as bound";
    const QVariantList params{QStringLiteral("O'Neil")};
    auto rs = db().sqlSelect(sql, params);
    ASSERT_TRUE(rs);
    ReportRows rows;
    ASSERT_TRUE(rows.read(db(), sql, params));
    ASSERT_EQ(rows.count(), 1);
    for (int c = 0; c < rs->fieldCount(); ++c) {
        const QString name = rs->columnName(c + 1);
        SCOPED_TRACE(name.toStdString());
        const platform::DatabaseField f = rs->field(name);
        const int column = rows.column(name);
        ASSERT_EQ(column, c);
        EXPECT_EQ(rows.isNull(0, column), f.isNull());
        EXPECT_EQ(rows.text(0, column), f.stringValue());
        EXPECT_EQ(rows.view(0, column).toString(), f.stringValue());
        EXPECT_EQ(rows.integer(0, column), f.int64Value());
        EXPECT_EQ(rows.real(0, column), f.doubleValue());
        EXPECT_EQ(rows.boolean(0, column), f.booleanValue());
    }
    // An unknown column reads as NULL, as a record set's unknown field does.
    EXPECT_EQ(rows.column("missing"), -1);
    EXPECT_TRUE(rows.isNull(0, -1));
    EXPECT_EQ(rows.text(0, -1), QString());
}

TEST_F(ReportRowsTest, RealsReadAsIntegersClampAsTheEnginesCast) {
    const QString sql = "select x, cast(x as integer) from (select 1e300 as x union all select -1e300 "
                        "union all select 9.3e18 union all select -2.9 union all select 3e9)";
    ReportRows rows;
    ASSERT_TRUE(rows.read(db(), sql, {}));
    ASSERT_EQ(rows.count(), 5);
    for (int r = 0; r < rows.count(); ++r)
        EXPECT_EQ(rows.integer(r, 0), rows.integer(r, 1)) << rows.text(r, 0).toStdString();
}

TEST_F(ReportRowsTest, ManyRowsKeepTheirTextsAndAFailedSelectSaysWhy) {
    db().sqlExecute("create table T (id integer primary key, name text)");
    for (int i = 1; i <= 2000; ++i)
        db().sqlExecute("insert into T (id, name) values (?, ?)", {i, "name " + QString::number(i)});
    db().commit();
    ReportRows rows;
    ASSERT_TRUE(rows.read(db(), "select id, name from T where id > ? order by id", {1000}));
    ASSERT_EQ(rows.count(), 1000);
    // Views taken early stay valid after all rows are read.
    EXPECT_EQ(rows.view(0, 1), QStringLiteral("name 1001"));
    EXPECT_EQ(rows.view(999, 1), QStringLiteral("name 2000"));
    EXPECT_EQ(rows.integer(500, 0), 1501);

    ReportRows failed;
    EXPECT_FALSE(failed.read(db(), "select nothing from NoSuchTable"));
    EXPECT_NE(failed.errorCode(), 0);
    EXPECT_TRUE(failed.errorMessage().contains("NoSuchTable"));
}

// Rows read a group at a time come out whole and in order: groups of one key value, whatever
// their size, and batches of a number of rows, the last one short; the result's end is said once.
TEST_F(ReportRowsTest, GroupsHoldEveryRowOnceInOrder) {
    db().sqlExecute("create table T (id integer primary key, invoice integer, name text)");
    for (int i = 1; i <= 2500; ++i)
        db().sqlExecute("insert into T (id, invoice, name) values (?, ?, ?)",
                        {i, i < 2000 ? i / 3 : 2000, QString::fromUtf8("Åsa Ελένη ") + QString::number(i)});
    db().commit();
    const QString sql = "select id, invoice, name from T order by id";

    ReportRows byInvoice;
    ASSERT_TRUE(byInvoice.open(db(), sql));
    int next = 1, groups = 0;
    while (byInvoice.nextGroup(1)) {
        ++groups;
        const qint64 invoice = byInvoice.integer(0, 1);
        for (int r = 0; r < byInvoice.count(); ++r, ++next) {
            EXPECT_EQ(byInvoice.integer(r, 0), next);
            EXPECT_EQ(byInvoice.integer(r, 1), invoice);
            EXPECT_EQ(byInvoice.view(r, 2), QString::fromUtf8("Åsa Ελένη ") + QString::number(next));
        }
    }
    EXPECT_EQ(next, 2501);
    EXPECT_EQ(groups, 667 + 1); // invoices 0..666, then one group of 501 rows
    EXPECT_TRUE(byInvoice.ok());
    EXPECT_FALSE(byInvoice.nextGroup(1)); // the end stays the end; the select does not start over

    ReportRows batches;
    ASSERT_TRUE(batches.open(db(), sql));
    QList<int> sizes;
    while (batches.nextGroup(-1, 1000))
        sizes << batches.count();
    EXPECT_EQ(sizes, QList<int>({1000, 1000, 500}));
    EXPECT_FALSE(batches.nextGroup());

    ReportRows failed;
    EXPECT_FALSE(failed.open(db(), "select nothing from NoSuchTable"));
    EXPECT_FALSE(failed.nextGroup());
    EXPECT_FALSE(failed.ok());
}

} // namespace
