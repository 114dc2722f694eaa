// The report window, opened modally from the register by a manager: the report list and its
// dispatch, the period with its date fields and quick links, the option pages, printing of the
// report text, the saved settings, and the generators of the day end, the customer reports,
// the event log and the comma-separated exports.
//
// A run (a report or an export) goes: idle -> running (viewReport / export_ / print, with the
// busy wheel shown) -> idle. While running nothing re-enters the dispatch; Close asks the run to
// stop (stopRequested_), and the window closes once the run has unwound.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/OneInstance.h"
#include "setup/BackOfficeWindow.h"

class PosWindow;
class ReportRows;
class QPainter;
class QTextStream;
namespace platform {
class DatabaseCursor;
class EditField;
class FormBuilder;
class PageGraphics;
class RecordSet;
} // namespace platform

class WindowReport : public BackOfficeWindow, public platform::OneInstance<WindowReport> {
    Q_OBJECT
  public:
    explicit WindowReport(QWidget* parent = nullptr);
    ~WindowReport() override;

    // ---- properties read by the generators and printing ----
    QDateTime fromDate;
    QDateTime toDate;
    int fromDateSelecting = 0;
    int toDateSelecting = 0;
    QString SelectedReportName;
    QString sign;
    int printFontSize = 0;
    int viewFontSize = 0;
    bool isLandscape = false;

    // The rows of the report list, in order ("" for a separator row).
    static const QStringList& reportNames();

    // ---- lifecycle ----
    void Event_Open();
    void Event_Activate();
    void PushButtonExit_Action();
    void CheckBoxOptionSupplier_Action();
    void CheckBoxOptionCustomizeField_Action();
    void CheckBoxOptionCustomizeField5_Action();
    void CheckBoxOptionCategory_Action();
    void CheckBoxOptionFamily_Action();
    void CheckBoxOptionStockCount_Action();
    void CheckBoxOptionStockCombineItem_Action();
    bool ListBoxReportName_CellBackgroundPaint(QPainter& g, int row, int column);

    // ---- settings ----
    void restoreReportSetting();
    void saveReportSetting();

    // ---- dispatch ----
    void ListBoxReportName_Change();
    void PushButtonView_Action();
    void PushButtonExport_Action();
    void viewReport();
    // Runs the exporter of the selected row (the system calls it "export").
    void export_();

    // ---- period ----
    bool EditFieldFromDate_MouseDown(int x, int y);
    void EditFieldFromDate_TextChange();
    bool EditFieldToDate_MouseDown(int x, int y);
    void EditFieldToDate_TextChange();
    bool cmdShowToday_MouseDown(int x, int y);
    void cmdShowToday_MouseEnter();
    void cmdShowToday_MouseExit();
    bool cmdShowYesterday_MouseDown(int x, int y);
    void cmdShowYesterday_MouseEnter();
    void cmdShowYesterday_MouseExit();
    bool cmdShowThisWeek_MouseDown(int x, int y);
    void cmdShowThisWeek_MouseEnter();
    void cmdShowThisWeek_MouseExit();
    bool cmdShowThisMonth_MouseDown(int x, int y);
    void cmdShowThisMonth_MouseEnter();
    void cmdShowThisMonth_MouseExit();
    bool cmdShowLastWeek_MouseDown(int x, int y);
    void cmdShowLastWeek_MouseEnter();
    void cmdShowLastWeek_MouseExit();
    bool cmdShowLastMonth_MouseDown(int x, int y);
    void cmdShowLastMonth_MouseEnter();
    void cmdShowLastMonth_MouseExit();
    void dateFieldSelection(platform::EditField* field, int part);
    QString dateToString(const QDateTime& date) const;
    void checkDay();
    // A stored period end: SQL date-time text, or the short date text of earlier versions;
    // invalid when neither fits.
    static QDateTime parseStoredDate(const QString& text);

    // ---- printing ----
    void PushButtonPrint_Action();
    // Lays count lines of text (line(i) gives each) out on the job's pages, scaled to the page's
    // width down to a least size, a page at a time; the number of pages.
    int printReport(platform::PageGraphics& g, int count, const std::function<QString(int)>& line,
                    int textSize);

    // ---- generators of this window ----
    void viewDayEnd();
    void viewCustomerInfo();
    void viewCustomerPurchasedItem();
    void viewUserEvent();
    void fillEvent();
    void fillEventUser();

    // ---- exports ----
    void exportProduct();
    void exportSalesRecord1();
    void exportSalesRecord1_1();
    void exportSalesRecord2();
    void exportSalesRecord2_1();
    void exportCustomerInfo();
    void exportSalesRecord2_11();
    // Writes one cleaned line per record of the query; false when the run was stopped or the
    // query failed (the error is then shown). The columns (from 0) in moneyColumns are written as
    // money, with two decimals.
    bool writeExportData(const QString& sql, QTextStream& out, const QList<int>& moneyColumns = {});

    // ---- generators of the sales and stock reports (built elsewhere) ----
    void viewSalesReport();
    void viewEmployeeReport();
    void viewTax();
    void viewProductSold();
    void viewProductSold4();
    void viewVarnholtReport();
    void viewProductSold3();
    void viewPercentOfSales();
    void viewConsignmentSalesReport();
    void viewRefundReport();
    void viewOutstandingInvoiceReport();
    void viewMonthlyPurchase();
    void viewProductionCollection();
    void viewInventory();
    void viewStock_1();
    void viewStock_2();
    void viewCountSheet_1();
    void viewCountSheet_2();
    void viewInventoryWatchList();

    // ---- seams ----
    // The clock the window reads for "today" and print dates (tests fix it); the system clock
    // when unset.
    static std::function<QDateTime()>& clock();
    static QDateTime now();
    // The most rows a report holds at a time when it reads a select a number of rows at a time
    // (tests make it small, so that a few rows make many groups).
    static int& rowsPerGroup();
    // True while a report, an export or a print runs.
    bool running() const { return running_; }
    // A report under way is stopped by its own Close, never cut off by the quit command.
    bool closeRefused() override { return running_; }

    // ---- text of the report being built ----
    // Appends a line (and its line end) to the report text; the view shows it at the next
    // yield or when the generator ends.
    void line(const QString& text = QString());
    // Lets the window repaint and the busy wheel turn now and then; false once the run should
    // stop (Close was pressed).
    bool yieldToEvents();
    // The money text of an amount: sign and the amount in the report pattern.
    QString money(double amount) const;
    // money() of an amount as a number cell of width (right aligned), appended to out; scratch
    // is the caller's buffer, so no text is made per amount but the digits.
    void appendMoneyCell(QString& out, QString& scratch, double amount, int width) const;
    // Runs a select; on failure shows the database error once and answers null.
    std::unique_ptr<platform::RecordSet> reportSelect(const QString& sql, const QVariantList& params = {});
    // Reads a select whole into rows; on failure shows the database error once and answers false.
    bool reportRows(ReportRows& rows, const QString& sql, const QVariantList& params = {});
    // Opens a select to be read a group of rows at a time, and tells after the last group
    // whether the result was read to its end; each shows a database error once and answers false.
    bool openRows(ReportRows& rows, const QString& sql, const QVariantList& params = {});
    bool rowsEnded(const ReportRows& rows);
    // Writes the rows of a select opened by openRows a group at a time (the rows of one value of
    // the integer column key, which must come together, or for key -1 up to rowsPerGroup() rows):
    // group() writes the rows held and moves the progress bar itself, and events are let through
    // after each group. The bar shows that the run is busy and is full at the end. group()
    // answers false when it could not write its rows (a select of its own failed and showed its
    // error). False when Close stopped the run, or when a step or a group failed: then the error
    // was shown once and the view emptied.
    bool writeGroups(ReportRows& rows, int key, const std::function<bool()>& group);
    // writeGroups() with one call of row() and one progress step for each row.
    bool writeRows(ReportRows& rows, const std::function<void(int row)>& row);
    // Reads every row of a select opened by openRows, a group at a time, for a table a report
    // fills before its lines (no progress step, no pause for events). False when a step failed:
    // its error was shown once.
    bool readRows(ReportRows& rows, const std::function<void(int row)>& row);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    friend class platform::OneInstance<WindowReport>;
    static void afterCreate(WindowReport* w);

    void CreateControls();
    void buildOptionPages(platform::FormBuilder& b);
    void buildPeriodControls(platform::FormBuilder& b);
    void wireQuickLink(platform::FormBuilder& b, QWidget* link, const QString& name,
                       bool (WindowReport::*down)(int, int), void (WindowReport::*enter)(),
                       void (WindowReport::*exit)());

    // A run (report, export, print) begins and ends; Close pressed meanwhile takes effect at the end.
    void beginRun();
    void endRun();
    // Starts the report text afresh: view emptied, text size and the two font sizes set.
    void beginReport(int viewSize, int viewFont, int printFont);
    // Starts a product report (size 10, view font 10, print font 8) with its header block:
    // title, company, print date, filter line, empty line.
    void beginProductReport(const QString& title, const QString& filterLine);
    // Ends a report at a failed select (its error was shown): the view is left empty.
    void reportFailed();
    void setPeriod(const QDate& from, const QDate& to);
    void showPeriod();
    void selectPeriodFields();
    void setQuickLinksEnabled(bool on);
    void setUnderline(const QString& link, bool on);

    // One export: asks for the file, writes it under a temporary name and renames it, tells
    // "Export Done". write() gets the open stream with the header written and answers false
    // when the run was stopped or failed.
    void runExport(const QString& suggestedName, const QString& header,
                   const std::function<bool(QTextStream&)>& write);
    void exportInvoices(bool extended);
    void exportSaleLines(bool extended);
    // Writes one line per record of the select: countSql counts them first for the progress bar,
    // then each record's values go out cleaned and joined by commas. False when the run was
    // stopped or a select failed (the error is then shown).
    bool writeRecords(const QString& sql, const QString& countSql, const QVariantList& params,
                      QTextStream& out, const std::function<QStringList(platform::DatabaseCursor&)>& values);
    bool rowsFailed(const ReportRows& rows);
    // The progress bar of a run: maximum steps, or for a maximum below 0 a number of steps only
    // known at the end (the bar shows that it is busy, and endProgress() fills it).
    void setProgress(int maximum);
    void endProgress();
    void advanceProgress();
    void showProgress();

    platform::FormBuilder* form_ = nullptr;
    QPointer<PosWindow> register_; // the register that opened the window
    // The report text view, where line() writes.
    platform::EditField* view_ = nullptr;
    bool running_ = false;
    bool stopRequested_ = false;
    bool closeAfterRun_ = false;
    bool failed_ = false;
    QElapsedTimer yieldClock_;
    int progress_ = 0;
    int progressMaximum_ = 0;
    bool progressKnown_ = true;
};
