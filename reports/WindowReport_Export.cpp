// The comma-separated exports: the dispatch to the seven writers, the frame they share (save
// dialog, a file written under a temporary name and renamed when complete, progress, "Export
// Done"), the record writer, and each export's header, query and columns.
#include <QHash>
#include <QProgressBar>
#include <QSaveFile>
#include <QTextStream>
#include <limits>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "common/StoredMoney.h"
#include "model/ModDatabase.h"
#include "platform/CheckBox.h"
#include "platform/DatabaseCursor.h"
#include "platform/EditField.h"
#include "platform/FileDialog.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/PagePanel.h"
#include "platform/ProgressWheel.h"
#include "reports/SalesReportText.h"
#include "reports/WindowReport.h"

namespace Prefs = ModAppProperties;

namespace {

// A value as it goes into a line: line ends become ", ", then every comma a blank, so a line
// always splits into its export's number of fields. A value that still holds a double quote or
// a carriage return goes in quotes with its quotes doubled, as comma-separated readers expect,
// so that they read back the cleaned text exactly.
QString clean(const QString& value) {
    QString v = value;
    if (v.contains(',') || v.contains('\n'))
        v = ModUtil::EscapeCSVData(ModUtil::EscapeEndOfLine(v));
    if (v.contains('"') || v.contains('\r'))
        v = '"' + v.replace('"', QStringLiteral("\"\"")) + '"';
    return v;
}

// A card number shows its last four characters only.
QString maskedCard(const QString& number) {
    if (number.size() <= 4)
        return number;
    return QString(number.size() - 4, '*') + number.right(4);
}

QString periodStart(const QDateTime& d) {
    return d.date().toString("yyyy-MM-dd") + " 00:00:00";
}
QString periodEnd(const QDateTime& d) {
    return d.date().toString("yyyy-MM-dd") + " 23:59:59";
}

// A stored amount as the exports write money: two decimals, whatever noise the stored double
// carries; an empty field for NULL, and a text that is no number as it stands.
QString moneyField(const platform::DatabaseCursor& rows, int column) {
    switch (rows.kind(column)) {
    case platform::DatabaseCursor::Kind::Integer:
    case platform::DatabaseCursor::Kind::Real:
        return StoredMoney::exportText(rows.real(column));
    default:
        return rows.text(column);
    }
}

void showCursorError(const platform::DatabaseCursor& c) {
    platform::msgBox("Database Error: " + QString::number(c.errorCode()) + "\n\n" + c.errorMessage());
}

// Names by ID, looked up once per export.
class NameCache {
  public:
    explicit NameCache(QString (*lookup)(int)) : lookup_(lookup) {}
    QString operator()(int id) {
        auto it = names_.find(id);
        if (it == names_.end())
            it = names_.insert(id, lookup_(id));
        return *it;
    }

  private:
    QString (*lookup_)(int);
    QHash<int, QString> names_;
};

} // namespace

void WindowReport::PushButtonExport_Action() {
    auto* list = control<platform::ListBox>("ListBoxReportName");
    if (running_ || !list || list->selCount() != 1)
        return;
    // The bar moves and the wheel turns while the file is written.
    auto* bar = control<QProgressBar>("ProgressBar1");
    auto* busy = control<platform::ProgressWheel>("pwBusy");
    bar->show();
    busy->show();
    beginRun();
    export_();
    bar->hide();
    busy->hide();
    endRun();
}

void WindowReport::export_() {
    auto* list = control<platform::ListBox>("ListBoxReportName");
    if (!list || list->listIndex() < 0)
        return;
    if (auto* p = control<platform::PagePanel>("PagePanelReportOption"))
        p->setValue(0);
    if (auto* p = control<platform::PagePanel>("PagePanelReportOption2"))
        p->setValue(0);
    SelectedReportName = list->cell(list->listIndex(), 0);
    if (auto* view = control<platform::EditField>("EditFieldView"))
        view->setTextSize(0);
    const std::pair<const char*, void (WindowReport::*)()> exporters[] = {
        {"Export Product Collection", &WindowReport::exportProduct},
        {"Export Sales Record (1)", &WindowReport::exportSalesRecord1},
        {"Export Sales Record (1.1)", &WindowReport::exportSalesRecord1_1},
        {"Export Sales Record (2)", &WindowReport::exportSalesRecord2},
        {"Export Sales Record (2.1)", &WindowReport::exportSalesRecord2_1},
        {"Export Customer Information", &WindowReport::exportCustomerInfo},
        {"Export Product Sold", &WindowReport::exportSalesRecord2_11},
    };
    for (const auto& [name, exporter] : exporters)
        if (SelectedReportName == QLatin1String(name)) {
            (this->*exporter)();
            break;
        }
}

void WindowReport::runExport(const QString& suggestedName, const QString& header,
                             const std::function<bool(QTextStream&)>& write) {
    const QString path = platform::getSaveFile("Save As", suggestedName, "Comma-separated text (*.csv)", this);
    if (path.isEmpty())
        return;
    // The old file stays as it was until the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        platform::msgBox("The file " + path + " could not be created: " + file.errorString());
        return;
    }
    QTextStream out(&file);
    out << header << '\n';
    if (!write(out)) {
        file.cancelWriting();
        return;
    }
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        platform::msgBox("The file " + path + " could not be written: " + file.errorString());
        return;
    }
    platform::msgBox("Export Done");
}

void WindowReport::setProgress(int maximum) {
    progress_ = 0;
    progressKnown_ = maximum >= 0;
    progressMaximum_ = progressKnown_ ? maximum : std::numeric_limits<int>::max();
    if (auto* bar = control<QProgressBar>("ProgressBar1")) {
        bar->setRange(0, std::max(0, maximum));
        bar->setValue(0);
    }
}

void WindowReport::endProgress() {
    if (progressKnown_)
        return;
    progressKnown_ = true;
    progressMaximum_ = progress_;
    if (auto* bar = control<QProgressBar>("ProgressBar1")) {
        bar->setRange(0, progress_);
        bar->setValue(progress_);
    }
}

void WindowReport::advanceProgress() {
    // The bar is moved every 1024 steps, at each yield and at the last step: moving it at every
    // row of a long report costs more than the row.
    if ((++progress_ & 1023) == 0 || progress_ >= progressMaximum_)
        showProgress();
}

void WindowReport::showProgress() {
    if (!progressKnown_)
        return; // the bar shows that the run is busy
    if (auto* bar = control<QProgressBar>("ProgressBar1"); bar && bar->value() != progress_)
        bar->setValue(progress_);
}

bool WindowReport::writeRecords(const QString& sql, const QString& countSql, const QVariantList& params,
                                QTextStream& out, const std::function<QStringList(platform::DatabaseCursor&)>& values) {
    platform::Database& db = *App::instance()->posDB;
    platform::DatabaseCursor count(db, countSql, params);
    if (!count.next()) {
        showCursorError(count);
        return false;
    }
    platform::DatabaseCursor rows(db, sql, params);
    if (!rows.ok()) {
        showCursorError(rows);
        return false;
    }
    setProgress(static_cast<int>(count.integer(0)));
    while (rows.next()) {
        advanceProgress();
        QStringList v = values(rows);
        for (QString& s : v)
            s = clean(s);
        out << v.join(',') << '\n';
        if (!yieldToEvents())
            return false;
    }
    if (!rows.ok()) {
        showCursorError(rows);
        return false;
    }
    return true;
}

bool WindowReport::writeExportData(const QString& sql, QTextStream& out, const QList<int>& moneyColumns) {
    // The count needs no order: without it the rows are not sorted twice.
    const qsizetype order = sql.lastIndexOf(" order by ", -1, Qt::CaseInsensitive);
    const QString unordered = order < 0 ? sql : sql.left(order);
    return writeRecords(sql, "select count(*) from (" + unordered + ")", {}, out,
                        [&moneyColumns](platform::DatabaseCursor& rows) {
                            QStringList v;
                            for (int i = 0; i < rows.columnCount(); ++i)
                                v << (moneyColumns.contains(i) ? moneyField(rows, i) : rows.text(i));
                            return v;
                        });
}

void WindowReport::exportCustomerInfo() {
    runExport("Customer Info.csv",
              "id,First Name,Last Name,Email Address,Phone Number,Address,Creation Date,Company, ID Number,"
              "Issued/Renewed,Expires",
              [this](QTextStream& out) {
                  return writeExportData("SELECT id, firstName, lastName, email, phone, address, creationDate,"
                                         "Company, idNumber, issuedDate, expiresDate FROM Customers "
                                         "where MarkDelete = 0",
                                         out);
              });
}

void WindowReport::exportProduct() {
    auto* all = control<platform::CheckBox>("cbExportProduct_All_Fields");
    const bool allFields = all && all->value();
    QString header = "Family,Category,Barcode,Product Code,Description,Color,Size,Consignment,Cost,Selling Price";
    QString columns = "select Family,ProductCategory,Barcode,ProductCode,Description,Color,Size,isConsignment,"
                      "a.Cost,SellingPrice";
    if (allFields) {
        header += ",Max Markdown,Max Markup,Discount %,Tax Exempt Primary,Tax Exempt Secondary,Consignment,"
                  "ConsignerShare";
        columns += ",MaxMarkDownValue,MaxMarkUpValue,MaxDiscountRate,TaxExempt1,TaxExempt2,isConsignment,"
                   "ConsignerShare";
    }
    // Cost and selling price, and with all fields the lowest and highest price, are money.
    const QList<int> money = allFields ? QList<int>{8, 9, 10, 11} : QList<int>{8, 9};
    runExport("Product Collection.csv", header, [this, columns, money](QTextStream& out) {
        return writeExportData(columns + " from Product a where MarkDelete = 0 group by a.id", out, money);
    });
}

// Sales record (1) and (1.1): one line per sale invoice of the period.
void WindowReport::exportInvoices(bool extended) {
    QString header = "Invoice Number,Creation Date,Payment Type,Card Number,Approval Code,";
    if (extended)
        header += "Invoice Discount,Invoice SubTotal," + clean(Prefs::Pref_TaxName) + "," +
                  clean(Prefs::Pref_Tax2Name) + ",Invoice Total,Profit,Employee,Customer";
    else
        header += "Invoice SubTotal,Invoice Total,Profit,Employee,CustomerID";
    const QString suggested = extended ? "Sales Record (1.1).csv" : "Sales Record (1).csv";
    const QString from = periodStart(fromDate);
    const QString to = periodEnd(toDate);
    runExport(suggested, header, [this, extended, from, to](QTextStream& out) {
        SalesReportText::UserNames users;
        NameCache customers(&ModDatabase::getCustomerNameByID);
        QHash<QString, int> columns;
        const QString where = "from Invoice where creationDate >= ? and creationDate <= ? and InvoiceType in (0,6)";
        return writeRecords(
            "Select * " + where + " order by id asc", "select count(*) " + where, {from, to}, out,
            [&](platform::DatabaseCursor& rows) {
                // Columns by name, found once.
                if (columns.isEmpty())
                    for (const char* name : {"ID", "CreationDate", "PaymentType", "CreditCardNumber", "ApprovalCode",
                                             "DiscountValue", "InvoiceSubTotal", "TaxReceived", "Tax2Received",
                                             "InvoiceTotal", "Margin", "UserID", "CustomerID"})
                        columns.insert(name, rows.columnIndex(name));
                auto text = [&](const char* column) { return rows.text(columns.value(column)); };
                auto money = [&](const char* column) { return moneyField(rows, columns.value(column)); };
                auto number = [&](const char* column) {
                    return static_cast<int>(rows.integer(columns.value(column)));
                };
                QStringList v{ModUtil::formatInvoiceNumber(number("ID")), text("CreationDate"),
                              ModUtil::getPaymentTypeString(number("PaymentType")),
                              maskedCard(text("CreditCardNumber")), text("ApprovalCode")};
                if (extended)
                    v << money("DiscountValue");
                v << money("InvoiceSubTotal");
                if (extended)
                    v << money("TaxReceived") << money("Tax2Received");
                v << money("InvoiceTotal") << money("Margin") << users(number("UserID"));
                const int customer = number("CustomerID");
                v << (customer <= 0 ? QString() : extended ? customers(customer) : QString::number(customer));
                return v;
            });
    });
}

void WindowReport::exportSalesRecord1() {
    exportInvoices(false);
}

void WindowReport::exportSalesRecord1_1() {
    exportInvoices(true);
}

// Sales record (2) and (2.1): one line per sale line of the period, with its invoice's figures.
void WindowReport::exportSaleLines(bool extended) {
    const QString header =
        extended ? "Invoice Number,Creation Date,Invoice Discount,Invoice SubTotal," + clean(Prefs::Pref_TaxName) +
                       "," + clean(Prefs::Pref_Tax2Name) +
                       ",Invoice Total,Product Code,Description,Qty,Item Price,Item Discount,Item Total"
                 : "Invoice Number,Creation Date,Invoice SubTotal,Invoice Total,Product Code,Description,Qty,"
                   "Selling Price,Discount,Total";
    const QString invoiceColumns = extended ? "b.DiscountValue,b.InvoiceSubTotal,b.TaxReceived,Tax2Received,"
                                              "b.InvoiceTotal"
                                            : "b.InvoiceSubTotal,b.InvoiceTotal";
    // The dates are the window's own, written by this code; nothing typed reaches the text.
    const QString sql = "Select InvoiceID,a.CreationDate," + invoiceColumns +
                        ",ProductCode,ProductDescription,qty,sellingprice,a.discountvalue,linetotal "
                        "from InvoiceItem a, invoice b where  a.creationDate >= '" +
                        periodStart(fromDate) + "' and  a.creationDate <= '" + periodEnd(toDate) +
                        "' and a.invoiceid = b.id and b.InvoiceType in (0,6) order by a.invoiceid asc";
    // Every column but the number, the date, the code, the description and the quantity is money.
    const QList<int> money = extended ? QList<int>{2, 3, 4, 5, 6, 10, 11, 12} : QList<int>{2, 3, 7, 8, 9};
    runExport(extended ? "Sales Record (2.1).csv" : "Sales Record (2).csv", header,
              [this, sql, money](QTextStream& out) { return writeExportData(sql, out, money); });
}

void WindowReport::exportSalesRecord2() {
    exportSaleLines(false);
}

void WindowReport::exportSalesRecord2_1() {
    exportSaleLines(true);
}

void WindowReport::exportSalesRecord2_11() {
    const QStringList labels{Prefs::Pref_NewProductCodeName,     Prefs::Pref_NewDescriptionName,
                             Prefs::Pref_NewColorName,           Prefs::Pref_NewSizeName,
                             Prefs::Pref_ProductCustomizeField1, Prefs::Pref_ProductCustomizeField2,
                             Prefs::Pref_ProductCustomizeField5};
    QStringList cleaned;
    for (const QString& l : labels)
        cleaned << clean(l);
    const QString header = "Invoice Number,Creation Date," + cleaned.join(',') +
                           ",Cost,Selling Price,Qty,Discount,Total,Profit,Payment Type";
    const QString from = periodStart(fromDate);
    const QString to = periodEnd(toDate);
    runExport("Product Sold Export.csv", header, [this, from, to](QTextStream& out) {
        // One line per sale line: a sale paid several ways says "Mix", one without payment rows
        // keeps its lines with an empty payment type.
        const QString where = "from InvoiceItem a, invoice b, product c where a.creationDate >= ? and "
                              "a.creationDate <= ? and a.invoiceid = b.id and a.productid = c.id and "
                              "b.InvoiceType in (0,6)";
        return writeRecords(
            "Select a.InvoiceID,a.CreationDate,a.ProductCode,a.ProductDescription,c.color,c.size,"
            "c.customizefield1,c.customizefield2,c.customizefield5,a.suppliercostsum,a.sellingprice,a.qty,"
            "a.discountvalue,a.linetotal,a.margin,"
            "(select count(distinct d.paymenttype) from payment d where d.invoiceid = b.id) as methods,"
            "(select min(d.paymenttype) from payment d where d.invoiceid = b.id) as paymenttype " +
                where + " order by a.invoiceid asc",
            "select count(*) " + where, {from, to}, out, [](platform::DatabaseCursor& rows) {
                QStringList v{ModUtil::formatInvoiceNumber(static_cast<int>(rows.integer(0)))};
                // Cost, selling price, discount, total and profit are money; the quantity is not.
                for (int i = 1; i <= 14; ++i)
                    v << (i >= 9 && i != 11 ? moneyField(rows, i) : rows.text(i));
                const qint64 n = rows.integer(15);
                v << (n > 1    ? QStringLiteral("Mix")
                      : n == 1 ? ModUtil::getPaymentTypeString(static_cast<int>(rows.integer(16)))
                               : QString());
                return v;
            });
    });
}
