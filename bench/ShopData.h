// The benchmarks' shop: 100,000 products whose descriptions combine five colours and five
// kinds, each with its search row, and a stock layer for every other product.
#pragma once

#include <QString>

#include "Smoke.h"
#include "platform/Database.h"

// Builds a product catalogue out of SQL alone: one recursive counter, put as text before each of
// three inserts, yields the rows, and a single commit ends the work. Every value comes from the
// row number, so two fills of the same size hold the same rows.
inline const int kShopProducts = shopRows(100000);

inline void fillShop(platform::Database& d) {
    const QString n = "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                      QString::number(kShopProducts) + ") ";
    // Colour follows i % 5 and kind (i / 5) % 5, so all 25 pairs come round: product 7 is "Green
    // jeans 7", priced 17, with barcode 1000007.
    d.sqlExecute(n +
                 "insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, Cost, Family, "
                 "ProductCategory, Barcode, customizeField1, customizeField2, customizeField5, MarkDelete, "
                 "Discontinued, Inventoried) "
                 "select i, 'P' || i, "
                 "  case i % 5 when 0 then 'Red' when 1 then 'Blue' when 2 then 'Green' when 3 then 'Black' "
                 "  else 'White' end || ' ' || "
                 "  case (i / 5) % 5 when 0 then 'shirt' when 1 then 'jeans' when 2 then 'dress' "
                 "  when 3 then 'sock' else 'hat' end || ' ' || i, "
                 "  case i % 5 when 0 then 'Red' when 1 then 'Blue' when 2 then 'Green' when 3 then 'Black' "
                 "  else 'White' end, 'M', 10 + i % 90, 4 + i % 40, 'Apparel', 'Clothes', '' || (1000000 + i), "
                 "  'Default', 'Default', 'Default', 0, 0, 1 from n");
    d.sqlExecute(n + "insert into SearchTable select i, 0 from n");
    // Layer i belongs to product i * 2, hence the halved limit. Its balance is i % 10, so layer
    // 10, of product 20, is empty.
    d.sqlExecute(n +
                 "insert into Inventory (ID, ProductID, CreationDate, SupplierName, Cost, OriginalQty, Balance, "
                 "itemOnHold, sizeColorMatrixEnabled) "
                 "select i, i * 2, '2026-01-01 10:00:00', 'Acme', 5, 10, i % 10, 0, 0 from n where i <= " +
                 QString::number(kShopProducts / 2));
    d.commit();
}
