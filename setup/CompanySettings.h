// The company settings as the setup window keeps them: the one list of its settings (control,
// table, column and how the value is shown), the save of all of them in one transaction, the
// printed-words rows and the emptying of whole data areas.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Database;
class RecordSet;
} // namespace platform

namespace CompanySettings {

// How a control shows its column.
enum class Kind {
    Text,       // edit field, text as stored
    Check,      // check box, checked for true
    Choice,     // radio button selected for true; its partner selected for false
    Rate,       // edit field with a percentage; the column holds the multiplier (1 is no tax)
    Whole,      // edit field with a whole number
    FontSize,   // static text with a whole number written "-##0"
    PageSize,   // radio group: "A4", "A5", "RECEIPT"; none selected stores empty text
    CodedGroup, // radio group of codes 0, 1, 2; none selected keeps the stored code
    Logo,       // the company logo, JPEG bytes
};

struct Setting {
    const char* control; // the control, or the group's first radio
    const char* table;   // "CompanyInfo" or "CompanyPreference"
    const char* column;
    Kind kind;
    // Choice: the partner radio; PageSize and CodedGroup: the group's radios in code order.
    QStringList radios{};
};

// Every setting the window stores, in the order they are written.
const std::vector<Setting>& settings();
// The page size stored for each radio of the page size group, in group order.
const QStringList& pageSizes();

// What one Save writes.
struct SaveRequest {
    // Set the custom invoice counter to this number.
    std::optional<int> customInvoiceStart;
    // Column and value pairs of the two settings rows.
    QList<QPair<QString, QVariant>> companyInfo;
    QList<QPair<QString, QVariant>> preferences;
};

// Writes the custom invoice counter, the register's own settings and both settings rows in
// one transaction: all of it is committed, or nothing is and false is returned with the
// connection's error state telling why.
bool save(platform::Database& db, const SaveRequest& request);

// The stored percentage of a rate multiplier, as general number text without the noise of
// binary fractions (1.075 gives "7.5", 1 gives "0", 0.9 gives "-10").
QString percentText(double rate);

// The direction word of the invoice font size adjustment: "= default", "bigger" or "smaller".
QString fontIndicator(int adjustment);

// The printed words whose label or word holds the search text (all for an empty one), in
// their list order, with the columns ID, name, desc, v and use. None when the select failed.
std::unique_ptr<platform::RecordSet> languageRows(platform::Database& db, const QString& search);

// The data areas that can be emptied, in the order they are emptied.
enum class Area { Sales, PurchaseOrders, Products, Stock };
// Empties each area in its own transaction, in the order given. An area is emptied whole or
// not at all; at the first one that fails, its work is rolled back and false is returned
// with the connection's error state telling why (the areas before it stay emptied).
bool clearAreas(platform::Database& db, const QList<Area>& areas);

} // namespace CompanySettings
