// A busy shop after some years, for the benchmarks of what a cashier waits on: 100,000 products
// with their search rows and modification log, 400,000 stock layers with their receipts,
// 20,000 customers, 500,000 invoices (20 of them held) with 2,000,000 sold lines, their payments
// and relation rows. The file is made once and kept under the build folder, in a folder named by
// the generator's version and the key; each run works on its own copy in a temporary folder.
#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BenchDataDir.h"
#include "Smoke.h"
#include "app/App.h"
#include "app/Schema.h"
#include "app/Secrets.h"

namespace LargeShop {

// A smoke run's shop still holds the 4,000 products the Pay benchmarks sell.
inline const int kProducts = shopRows(100000, 5000);
inline constexpr int kLayersPerProduct = 4;
inline const int kCustomers = shopRows(20000);
inline const int kInvoices = shopRows(500000);
inline constexpr int kLinesPerInvoice = 4;
inline constexpr int kHeldInvoices = 20;
inline const int kModifications = shopRows(100000);
inline constexpr int kUsers = 20;
// Raised whenever the data below changes, so an older kept file is not used.
inline constexpr int kGeneratorVersion = 1;

inline QString numbers(qint64 count) {
    return QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(count);
}

inline void fill(platform::Database& db) {
    const int layers = kProducts * kLayersPerProduct;
    const qint64 lines = qint64(kInvoices) * kLinesPerInvoice;
    const QStringList statements{
        numbers(kProducts) +
            "insert into Product (ID, version, ProductCode, Description, Barcode, Cost, SellingPrice, Family, "
            "ProductCategory, Color, Size, UserID, Inventoried, Discontinued, MarkDelete, customizeField1, "
            "customizeField2, customizeField5) select i, 1, 'P' || i, "
            "case i % 5 when 0 then 'Red' when 1 then 'Blue' when 2 then 'Green' when 3 then 'Black' "
            "else 'White' end || ' ' || case (i / 5) % 5 when 0 then 'shirt' when 1 then 'jeans' "
            "when 2 then 'dress' when 3 then 'sock' else 'hat' end || ' ' || i, '' || (4000000 + i), "
            "4 + i % 40, 10 + i % 90, 'Apparel', 'Clothes', 'Red', 'M', 1 + i % 20, 1, 0, 0, "
            "'Default', 'Default', 'Default' from n",
        numbers(kProducts) + "insert into SearchTable select i, 0 from n",
        numbers(kModifications) +
            "insert into ProductModification (ID, ModDate, ModUserID, ModType, ProductID, ProductCode, "
            "Description, Cost, SellingPrice) select i, '2025-06-01 10:00:00', 1 + i % 20, 1, '' || i, "
            "'P' || i, 'Product ' || i, 4, 10 from n",
        numbers(layers) + QString("insert into Inventory (ID, ProductID, CreationDate, SupplierName, SupplierID, "
                                  "Cost, OriginalQty, Balance, itemOnHold, UserID, sizeColorMatrixEnabled) "
                                  "select i, 1 + (i - 1) / %1, '2024-01-01 10:00:00', 'Acme', 1, 4, 10, "
                                  "i % 10, 0, 1 + i % 20, 0 from n")
                              .arg(kLayersPerProduct),
        numbers(layers) + QString("insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, "
                                  "MovementDate, qty, balance, Cost, UserID) select i, i, 1 + (i - 1) / %1, 1, "
                                  "'2024-01-01 10:00:00', 10, 10, 4, 1 + i % 20 from n")
                              .arg(kLayersPerProduct),
        numbers(kCustomers) + "insert into Customers (ID, FirstName, LastName, Phone, CreationDate, MarkDelete, "
                              "credit) select i, 'First' || i, 'Last' || i, '555-' || i, "
                              "'2024-01-01 10:00:00', 0, 0 from n",
        numbers(kCustomers) + "insert into SearchCustomerTable select i, 0 from n",
        numbers(kUsers) + "insert into User (ID, FirstName, LastName, Login, AccessLevel) "
                          "select i + 1, 'U', 'Ser', 'user' || i, 0 from n",
        // Two years of invoices, newest last; the last 20 are held.
        numbers(kInvoices) +
            QString("insert into Invoice (ID, Version, CreationDate, InvoiceType, InvoiceSubTotal, TaxApplied, "
                    "Tax2Applied, InvoiceTotal, PaymentType, PaymentAmount, ChangeAmount, UserID, ReturnTotal, "
                    "Margin, CustomerID, DiscountType, DiscountValue) select i, 1, "
                    "datetime('2024-01-01 09:00:00', '+' || (i * 126 / 1000) || ' minutes'), "
                    "case when i > %1 then 4 else 0 end, 40, 0, 0, 40, 0, 40, 0, 1 + i % 20, 0, 20, "
                    "case when i % 3 = 0 then 1 + i % %2 else 0 end, 0, 0 from n")
                .arg(kInvoices - kHeldInvoices)
                .arg(kCustomers),
        numbers(kInvoices) + "insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) "
                             "select i, i, 0, 40 from n",
        numbers(kInvoices) + "insert into InvoiceRelation (ID, OriginalInvoiceID, PreviousInvoiceID, "
                             "NewInvoiceID) select i, i, i, i from n",
        numbers(lines) +
            QString("insert into InvoiceItem (ID, Version, InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
                    "discountValue, qty, LineTotal, UserID, ProductCode, ProductDescription, CreationDate, "
                    "Margin, SupplierCostSum) select i, 1, 1 + (i - 1) / %1, 0, 1 + (i * 7919) % %2, 10, 0, 1, "
                    "10, 1 + i % 20, 'P' || (1 + (i * 7919) % %2), 'Product', "
                    "datetime('2024-01-01 09:00:00', '+' || ((i - 1) / %1 * 126 / 1000) || ' minutes'), 5, 4 "
                    "from n")
                .arg(kLinesPerInvoice)
                .arg(kProducts),
    };
    for (const QString& sql : statements) {
        db.sqlExecute(sql);
        if (db.error()) {
            fprintf(stderr, "the shop could not be made: %s\n", qPrintable(db.errorMessage()));
            return;
        }
    }
    db.commit();
}

// The kept file's folder (an application folder holding Data/DB/…), made on first use.
inline QString keptFolder() {
    const QByteArray key = QCryptographicHash::hash(Secrets::dbKey(), QCryptographicHash::Sha1).toHex().left(8);
    const QString folder =
        QDir(BENCH_DATA_DIR)
            .filePath(QString("large-shop%1-v%2-%3").arg(smokeRun() ? "-smoke" : "").arg(kGeneratorVersion).arg(QString(key)));
    const QString file = QDir(folder).filePath(Schema::DatabaseFile);
    if (QFile::exists(file))
        return folder;
    QDir(folder).removeRecursively();
    QElapsedTimer made;
    made.start();
    {
        App maker(folder);
        maker.Event_Open();
        fill(*maker.posDB);
        maker.Event_Close();
    }
    fprintf(stderr, "large shop made in %lld ms (kept in %s)\n", static_cast<long long>(made.elapsed()),
            qPrintable(folder));
    return folder;
}

// A copy of the kept shop in a temporary application folder, for one run.
struct Copy {
    QTemporaryDir dir;
    Copy() {
        const QString from = QDir(keptFolder()).filePath(Schema::DatabaseFile);
        const QString to = QDir(dir.path()).filePath(Schema::DatabaseFile);
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(from, to);
    }
    QString path() const { return dir.path(); }
};

// The application started on a copy of the kept shop for one run, with its own settings (page
// cache, statements). close() ends it (once) before the windows a benchmark opened go.
struct Started {
    Copy copy;
    std::unique_ptr<App> app;
    Started() : app(std::make_unique<App>(copy.path())) { app->Event_Open(); }
    ~Started() { close(); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    void close() {
        if (!closed_)
            app->Event_Close();
        closed_ = true;
    }

  private:
    bool closed_ = false;
};

} // namespace LargeShop
