// Sales made at the register are stored in exact cents, and the report window's exports write
// their money as money: three units at 39.90 or 10.30, whose doubles do not add up exactly.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/FileDialog.h"
#include "platform/ListBox.h"
#include "register/PosCheckoutFixture.h"
#include "reports/WindowReport.h"

namespace {

class PosStoredMoneyTest : public PosCheckoutTest {
  protected:
    void SetUp() override {
        PosCheckoutTest::SetUp();
        platform::FileDialogSeam::activate();
        addProduct({4, "DRESS", 39.90, {}, "DR4", {}, {}, {}, 12.35, Inventoried});
        addProduct({5, "SOCKS", 10.30, {}, "SO5", {}, {}, {}, 3.1, Inventoried});
        addLayer(4, 5, 12.35);
        addLayer(5, 5, 3.1);
    }
    void TearDown() override {
        WindowReport::destroyInstance();
        platform::FileDialogSeam::deactivate();
        PosCheckoutTest::TearDown();
    }

    // Runs the export of this row of the report list over the day of the sales into a new file,
    // and gives its lines split into fields.
    QList<QStringList> exportRow(const QString& row) {
        WindowReport& w = *WindowReport::instance();
        auto rs = db().sqlSelect("select min(CreationDate) as d from Invoice");
        const QDateTime day = QDateTime::fromString(rs->field("d").stringValue(), "yyyy-MM-dd HH:mm:ss");
        w.fromDate = day;
        w.toDate = day;
        w.control<platform::ListBox>("ListBoxReportName")->setListIndex(WindowReport::reportNames().indexOf(row));
        const QString path = QDir(out_.path()).filePath(row + ".csv");
        platform::FileDialogSeam::queueAnswer(path);
        w.PushButtonExport_Action();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << row.toStdString();
        QList<QStringList> lines;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
            lines << line.split(',');
        return lines;
    }

    QTemporaryDir out_;
};

// The value of a column of one row, as the engine holds it.
double stored(platform::Database& db, const QString& sql) {
    auto rs = db.sqlSelect(sql);
    return rs && !rs->eof() ? rs->field("v").doubleValue() : -1.0;
}

TEST_F(PosStoredMoneyTest, ThreeUnitsAreStoredInCentsAndExportedAsMoney) {
    const int dress = sellAndPay(4, "3");
    const int socks = sellAndPay(5, "3");
    ASSERT_GT(dress, 0);
    ASSERT_GT(socks, 0);

    // Stored exactly: the line's discount is 0, not what 3 x 39.90 - 119.70 leaves in doubles.
    for (const auto& [invoice, total] : {std::pair{dress, 119.70}, std::pair{socks, 30.90}}) {
        SCOPED_TRACE(invoice);
        const QString item = "select %1 as v from InvoiceItem where InvoiceID = " + QString::number(invoice);
        EXPECT_EQ(stored(db(), item.arg("discountValue")), 0.0);
        EXPECT_EQ(stored(db(), item.arg("LineTotal")), total);
        const QString head = "select %1 as v from Invoice where ID = " + QString::number(invoice);
        for (const char* column : {"InvoiceSubTotal", "InvoiceTotal", "PaymentAmount"})
            EXPECT_EQ(stored(db(), head.arg(column)), total) << column;
        EXPECT_EQ(stored(db(), head.arg("DiscountValue")), 0.0);
        EXPECT_EQ(stored(db(), "select PaymentAmount as v from Payment where InvoiceID = " + QString::number(invoice)),
                  total);
    }
    // Every money column holds whole cents.
    EXPECT_EQ(count("select count(*) from InvoiceItem where round(discountValue * 100) <> discountValue * 100 or "
                    "round(LineTotal * 100) <> LineTotal * 100"),
              0);

    struct Export {
        const char* row;
        std::vector<int> discountColumns;
        int totalColumn;
    };
    const Export exports[] = {
        {"Export Sales Record (1.1)", {5}, 9},
        {"Export Sales Record (2)", {8}, 9},
        {"Export Sales Record (2.1)", {2, 11}, 12},
        {"Export Product Sold", {12}, 13},
    };
    for (const Export& e : exports) {
        SCOPED_TRACE(e.row);
        const QList<QStringList> lines = exportRow(e.row);
        ASSERT_EQ(lines.size(), 3); // the heading and the two sales' lines
        for (int l = 1; l < 3; ++l) {
            for (int c : e.discountColumns)
                EXPECT_EQ(lines[l].value(c), "0.00") << "line " << l << ", column " << c;
            EXPECT_EQ(lines[l].value(e.totalColumn), l == 1 ? "119.70" : "30.90");
        }
    }
    const QList<QStringList> sold = exportRow("Export Product Sold");
    ASSERT_EQ(sold.size(), 3);
    // The line's cost (three units at 12.35) and its unit price as money, the quantity as it is.
    EXPECT_EQ(sold[1].mid(9, 3), (QStringList{"37.05", "39.90", "3"}));
}

// Rows stored before amounts were rounded (or by another program) keep their noise in the file;
// the exports still write money.
TEST_F(PosStoredMoneyTest, NoisyStoredAmountsAreExportedAsMoney) {
    const int dress = sellAndPay(4, "3");
    db().sqlExecute("update InvoiceItem set discountValue = -1.4210854715202e-14, LineTotal = 0.289999999999999, "
                    "SellingPrice = 0.100000000000001 where InvoiceID = ?",
                    {dress});
    db().sqlExecute("update Invoice set DiscountValue = 3.5527136788005e-15, Margin = -0.0000001 where ID = ?",
                    {dress});
    db().commit();
    const QList<QStringList> lines = exportRow("Export Sales Record (2.1)");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].mid(10), (QStringList{"0.10", "0.00", "0.29"}));
    EXPECT_EQ(lines[1][2], "0.00");
    const QList<QStringList> invoices = exportRow("Export Sales Record (1.1)");
    ASSERT_EQ(invoices.size(), 2);
    EXPECT_EQ(invoices[1][5], "0.00");
    EXPECT_EQ(invoices[1][10], "0.00") << "a negative zero is written without its sign";
}

} // namespace
