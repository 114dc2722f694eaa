// The customer list and one customer's purchased items, as report text.
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/RadioButton.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRows.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;
using ModUtil::space;

namespace {

// Characters from..from+count-1 (counted from 1) of a text, counting characters, not bytes.
QString chars(const QString& text, int from, int count) {
    // UCS-4 gives one entry per code point, so a character that takes two QChars, such as an
    // emoji, is counted once and never cut in half. A start past the end gives an empty text.
    // Otherwise the length is cut to what remains: for 100 characters, from 71 and count 70 give
    // min(70, 100 - 70) = 30. The start must be at least 1, because the pointer is moved by from -
    // 1.
    const QList<uint> all = text.toUcs4();
    if (from > all.size())
        return {};
    const int n = std::min<int>(count, static_cast<int>(all.size()) - (from - 1));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(all.constData()) + from - 1, n);
}

// Counts the same way as chars(), so a test such as "more than 70" agrees with whether chars()
// finds anything from character 71 on.
int charCount(const QString& text) {
    return static_cast<int>(text.toUcs4().size());
}

} // namespace

// Writes the heading, then a block of three text lines and two blank ones per customer, in the
// order picked on the form. The column widths of a block follow the three heading lines, so the
// two have to be changed together.
void WindowReport::viewCustomerInfo() {
    const QDateTime printDate = now();
    beginReport(10, 10, 8);
    line("Customer Infomation");
    line();
    line("Company : " + Prefs::CompanyName);
    line("Print Date : " + platform::sqlDateTime(printDate));
    line();
    line(space("ID", 7, 0) + space("Name", 35, 0) + space("Email", 43, 0) + space("Phone", 35, 0) +
         space("ID Number", 20, 0));
    line(space("", 7, 0) + space("Issued/Renewed", 35, 0) + space("Expires", 43, 0) + space("Address", 57, 0));
    line(space("", 7, 0) + space("Company", 100, 0));
    // 142 is the full width of the second heading line: 7 + 35 + 43 + 57.
    const QString rule = ModUtil::repeat("-", 142);
    line(rule);

    // Customers with MarkDelete set are left out. The where clause stands last so that an order by
    // can be appended.
    QString sql = "SELECT id, firstName, lastName, email, phone, address, creationDate, idNumber, issuedDate, "
                  "expiresDate, Company FROM Customers where MarkDelete = 0";
    // Pairs each sort button with the column it stands for. The first checked button wins; with
    // Last Name checked, the query ends in " order by LastName asc". If no button is found
    // checked, nothing is added and the database decides the order. The column name goes into the
    // text because SQL can't bind one as a parameter.
    const std::pair<const char*, const char*> sorts[] = {{"RadioButtonCustomerOptionFistName", "FirstName"},
                                                         {"RadioButtonCustomerOptionLastName", "LastName"},
                                                         {"RadioButtonCustomerOptionEmail", "Email"},
                                                         {"RadioButtonCustomerOptionID", "ID"}};
    for (const auto& [button, key] : sorts)
        if (auto* b = control<platform::RadioButton>(button); b && b->value()) {
            sql += QStringLiteral(" order by %1 asc").arg(key);
            break;
        }
    ReportRows rs;
    if (!openRows(rs, sql))
        return reportFailed();
    // The column positions are looked up once, ahead of the loop, so that each row is read by
    // index.
    const int idColumn = rs.column("id"), firstNameColumn = rs.column("Firstname"),
              lastNameColumn = rs.column("LastName"), emailColumn = rs.column("Email"),
              phoneColumn = rs.column("Phone"), idNumberColumn = rs.column("idNumber"),
              issuedColumn = rs.column("issuedDate"), expiresColumn = rs.column("expiresDate"),
              addressColumn = rs.column("Address"), companyColumn = rs.column("Company");
    // When writeRows gives false the method leaves at once, so the closing rule appears only under
    // a list that was written to its end.
    if (!writeRows(rs, [&](int r) {
            const QString address = rs.text(r, addressColumn);
            line(space(rs.text(r, idColumn), 7, 0) +
                 space(rs.text(r, firstNameColumn) + " " + rs.text(r, lastNameColumn), 35, 0) +
                 space(rs.text(r, emailColumn), 43, 0) + space(rs.text(r, phoneColumn), 35, 0) +
                 space(rs.text(r, idNumberColumn), 20, 0));
            line(space("", 7, 0) + space(rs.text(r, issuedColumn), 35, 0) +
                 space(rs.text(r, expiresColumn), 43, 0) +
                 ModUtil::EscapeEndOfLine(space(chars(address, 1, 55), 57, 0)));
            // The company takes 78 characters, the 35 + 43 of the two columns above it, so the
            // rest of the address starts at character 85, right under its first part. That second
            // part holds characters 56 to 110.
            QString third = space("", 7, 0) + space(rs.text(r, companyColumn), 78, 0);
            if (charCount(address) > 45)
                third += ModUtil::EscapeEndOfLine(space(chars(address, 56, 55), 57, 0));
            line(third);
            line();
            line();
        }))
        return;
    line(rule);
}

// Prints one customer's purchases in the chosen period twice: summed per product, then line by
// line. Both queries share one filter and one parameter list, so the two parts cover the same
// invoice lines. Without a usable customer ID it stops after the heading with a message.
void WindowReport::viewCustomerPurchasedItem() {
    const QDateTime printDate = now();
    beginReport(10, 10, 8);
    const QString from = fromDate.date().toString("yyyy-MM-dd");
    const QString to = toDate.date().toString("yyyy-MM-dd");
    line("Customer Purchased Item");
    line();
    line("Company    : " + Prefs::CompanyName);
    line("Print Date : " + platform::sqlDateTime(printDate));
    line("Period     : " + from + " to " + to);
    line();

    auto* idField = control<platform::EditField>("EditFieldCustomerID");
    // Stays false when the field isn't found, and the conversion sets it to false for empty text,
    // so both cases end in the message below. Spaces around the number are trimmed first.
    bool isNumber = false;
    const qint64 customerID = idField ? idField->text().trimmed().toLongLong(&isNumber) : 0;
    if (!isNumber) {
        line("Please enter a Customer ID.");
        return;
    }
    auto customer = reportSelect("SELECT firstName, lastName, email, phone, address, creationDate FROM Customers "
                                 "where id = ?",
                                 {customerID});
    if (!customer)
        return reportFailed();
    line("Customer Name : " + customer->field("FirstName").stringValue() + " " +
         customer->field("LastName").stringValue());
    line("Phone         : " + customer->field("Phone").stringValue());
    line("Email         : " + customer->field("Email").stringValue());
    line("Address       : " + ModUtil::EscapeEndOfLine(customer->field("Address").stringValue()));
    line();
    line();
    line("Summary");
    line();
    const QString rule = ModUtil::repeat("-", 142);
    // The widths add up to the rule's 142: 25 + 77 + 20 + 20. The names of the first two columns
    // come from the preferences.
    line(space(Prefs::Pref_NewProductCodeName, 25, 0) + space(Prefs::Pref_NewDescriptionName, 77, 0) +
         space("Count", 20, 1) + space("Amount", 20, 1));
    line(rule);

    // Only what the customer bought counts: sold lines of paid sales.
    const QString where = " from Invoice a, InvoiceItem b where a.creationDate >= ? and a.creationDate <= ? "
                          "and a.id = b.invoiceID and a.customerid = ? and a.InvoiceType in (0,6) "
                          "and b.InvoiceItemType = 0";
    // The order must match the three question marks in the filter: start, end, customer. The added
    // times make both end days count in full, so a period with the same start and end still covers
    // that whole day.
    const QVariantList params{from + " 00:00:00", to + " 23:59:59", customerID};
    // Grouping by product ID gives one row per product, even where two products share a code. The
    // order by has to follow the group by, so it is appended below.
    QString summarySql = "select b.productCode, b.productdescription, sum(b.qty) as sumQty, "
                         "sum(b.lineTotal) as sumLineTotal" +
                         where + " group by b.productid";
    const std::pair<const char*, const char*> sorts[] = {
        {"RadioButtonCustomerPurchasedSortCode", " order by b.productcode asc"},
        {"RadioButtonCustomerPurchasedSortDesc", " order by b.productdescription asc"},
        {"RadioButtonCustomerPurchasedSortCount", " order by sumQty desc"}};
    for (const auto& [button, order] : sorts)
        if (auto* b = control<platform::RadioButton>(button); b && b->value()) {
            summarySql += order;
            break;
        }
    ReportRows summary;
    if (!openRows(summary, summarySql, params))
        return reportFailed();
    {
        // The enclosing block limits these names, which lets the detail part declare its own
        // descriptionColumn, qtyColumn and amountColumn.
        const int codeColumn = summary.column("productCode"),
                  descriptionColumn = summary.column("productdescription"),
                  qtyColumn = summary.column("sumQty"), amountColumn = summary.column("sumLineTotal");
        if (!writeRows(summary, [&](int r) {
                const QString description = summary.text(r, descriptionColumn);
                line(space(summary.text(r, codeColumn), 25, 0) + space(chars(description, 1, 70), 77, 0) +
                     space(summary.text(r, qtyColumn), 20, 1) +
                     space(ReportFrame::amountText(summary.real(r, amountColumn)), 20, 1));
                // A long description continues on a second line: 100 characters print as 70 and
                // then 30. That line holds characters 71 to 140, with the other columns left blank
                // to keep the alignment.
                if (charCount(description) > 70)
                    line(space("", 25, 0) + space(chars(description, 71, 70), 77, 0) + space("", 20, 1) +
                         space("", 20, 1));
                line();
            }))
            return;
    }
    line(rule);
    line();
    line();
    line("Detail");
    line();
    line(space("Date", 25, 0) + space("Invoice", 25, 0) + space(Prefs::Pref_NewDescriptionName, 52, 0) +
         space("Count", 20, 1) + space("Amount", 20, 1));
    line(rule);
    ReportRows detail;
    // There is no grouping here, so sumQty and sumLineTotal are the values of a single invoice
    // line. Sorting by invoice date, invoice ID and item ID keeps the lines of one invoice
    // together. The period is tested on the invoice's date, while the date printed is the item's
    // own.
    if (!openRows(detail,
                  "select b.productCode, b.productdescription, b.qty as sumQty, b.lineTotal as "
                  "sumLineTotal, a.id, b.creationDate" +
                      where + " order by a.creationdate, a.id, b.id",
                  params))
        return reportFailed();
    const int createdColumn = detail.column("CreationDate"), invoiceColumn = detail.column("id"),
              descriptionColumn = detail.column("productdescription"), qtyColumn = detail.column("sumQty"),
              amountColumn = detail.column("sumLineTotal");
    if (!writeRows(detail, [&](int r) {
            const QString description = detail.text(r, descriptionColumn);
            line(space(detail.text(r, createdColumn), 25, 0) +
                 space(ModUtil::formatInvoiceNumber(detail.integer32(r, invoiceColumn)), 25, 0) +
                 space(chars(description, 1, 48), 52, 0) + space(detail.text(r, qtyColumn), 20, 1) +
                 space(ReportFrame::amountText(detail.real(r, amountColumn)), 20, 1));
            // The description column is narrower here, 52 instead of 77, so the text is split at
            // 48 and the second line holds characters 49 to 96.
            if (charCount(description) > 48)
                line(space("", 25, 0) + space("", 25, 0) + space(chars(description, 49, 48), 52, 0) +
                     space("", 20, 1) + space("", 20, 1));
            line();
        }))
        return;
    line(rule);
}
