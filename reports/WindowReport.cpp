// The report window's lifecycle (opening, activation, Close, the filter boxes, the striped
// report list), its saved settings, the dispatch of the report list and the shared pieces of
// every generator: the report text, yielding while a run goes on, money text and selects.
#include "reports/WindowReport.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QPainter>
#include <QProgressBar>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "common/ModUtil.h"
#include "platform/CheckBox.h"
#include "platform/Clock.h"
#include "platform/ComboBox.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/PagePanel.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/WindowFrame.h"
#include "register/PosWindow.h"
#include "reports/ReportFrame.h"
#include "reports/ReportRows.h"

namespace Prefs = ModAppProperties;
using namespace platform;

WindowReport::WindowReport(QWidget* parent)
    : BackOfficeWindow("WindowReport", "Reports", &PosWindow::isReportWindowOpening, parent) {
    // A closed window is gone; the next showing builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Held in a QPointer, so it turns null when the register window is destroyed; the code that
    // sets its flag tests it first.
    register_ = PosWindow::instance();
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // The form is 1215 by 736, but the export progress bar under Close and Print reaches 8
    // points below that edge: the content is tall enough to show it whole. The window cannot
    // be resized and grows by the menu bar while the bar shows.
    platform::setFixedContentSize(this, QSize(1215, 744));
    // The controls must exist before Event_Open() runs, because that method looks them up by name
    // and uses the pointers without a null test.
    CreateControls();
}

WindowReport::~WindowReport() = default;

void WindowReport::afterCreate(WindowReport* w) {
    w->Event_Open();
}

// Returns a reference to one static function object shared by all report windows, so a caller
// assigns to the result to set the clock. It stays set until an empty function is assigned.
std::function<QDateTime()>& WindowReport::clock() {
    static std::function<QDateTime()> c;
    return c;
}

// The reference lets a caller change the limit in place. writeGroups() and readRows() ask for it
// again at each group, so a new value counts from the next group on.
int& WindowReport::rowsPerGroup() {
    static int rows = 1024;
    return rows;
}

// An unset std::function tests false, which selects the system clock; the second pair of
// parentheses calls the function that clock() returned.
QDateTime WindowReport::now() {
    return clock() ? clock()() : platform::currentDateTime();
}

// ---- opening, activation, closing ----

void WindowReport::Event_Open() {
    MenuBarMac::showUnlessFullScreen(this);
    // Both ends need a full date and time before restoreReportSetting(), which replaces only the
    // day. Opened at 14:30 with 2024-03-01 stored, fromDate becomes 2024-03-01 14:30; with nothing
    // readable stored, today remains.
    fromDate = now();
    toDate = now();
    control<PushButton>("PushButtonExport")->setEnabled(false);
    restoreReportSetting();
    showPeriod();
    selectPeriodFields();
    checkDay();
    sign = Prefs::Pref_CurrencySign;
    const std::pair<const char*, std::pair<const char*, const char*>> lookups[] = {
        {"ComboBoxCategory", {"ProductCategory", "item"}},
        {"ComboBoxFamily", {"Family", "item"}},
        {"ComboBoxSupplier", {"SupplierInfo", "SupplierName"}},
        {"ComboBoxCustomizeField", {"CustomizeField1", "item"}},
        {"ComboBoxCustomizeField5", {"CustomizeField5", "item"}},
    };
    for (const auto& [box, source] : lookups) {
        auto* combo = control<ComboBox>(box);
        ModUtil::fillComboBoxItem(combo, source.first, source.second);
        // Cleared after the fill so that no entry looks chosen. The combo then stays disabled
        // until followBox() finds its tick box unticked.
        combo->setEditText(QString());
        combo->setEnabled(false);
    }
    fillEvent();
    fillEventUser();
    control<CheckBox>("CheckBoxOptionCustomizeField")->setCaption("All " + Prefs::Pref_ProductCustomizeField1);
    control<CheckBox>("CheckBoxOptionCustomizeField5")->setCaption("All " + Prefs::Pref_ProductCustomizeField5);
    control<PagePanel>("PagePanelReportOption")->setValue(0);
    control<PagePanel>("ppSortPanel")->setValue(0);
}

// Sets the register's flag again whenever this window comes to the front; PushButtonExit_Action()
// is the place that clears it.
void WindowReport::Event_Activate() {
    if (register_)
        register_->isReportWindowOpening = true;
}

void WindowReport::changeEvent(QEvent* e) {
    BackOfficeWindow::changeEvent(e);
    // Qt sends ActivationChange both when a window gains and when it loses activation, so
    // isActiveWindow() picks out the first case.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// Works in two passes when a run is under way: the first only leaves the two requests, then
// endRun() calls this method again with running_ false, and that pass saves the settings and
// closes.
void WindowReport::PushButtonExit_Action() {
    if (running_) { // the run stops first; the window closes when it has unwound
        stopRequested_ = true;
        closeAfterRun_ = true;
        return;
    }
    saveReportSetting();
    if (register_)
        register_->isReportWindowOpening = false;
    // closeEvent() lets this through because running_ is false here. With WA_DeleteOnClose the
    // window object then goes away, so callers must not count on it afterwards.
    close();
}

void WindowReport::closeEvent(QCloseEvent* e) {
    // A generator may still be on the call stack, since events are let through from inside it.
    // Accepting the close would start deleting the window that generator is working on, so the
    // event is refused and the run is told to stop.
    if (running_) {
        stopRequested_ = true;
        e->ignore();
        return;
    }
    BackOfficeWindow::closeEvent(e);
}

// ---- filter and stock boxes, report list ----

namespace {
// The tick box means "all values", so the combo that names a single value is usable only while the
// box is unticked.
void followBox(Window& w, const char* box, const char* combo) {
    auto* c = w.control<ComboBox>(combo);
    c->setEnabled(!w.control<CheckBox>(box)->value());
    c->setFocus();
}
} // namespace

void WindowReport::CheckBoxOptionSupplier_Action() {
    followBox(*this, "CheckBoxOptionSupplier", "ComboBoxSupplier");
}
void WindowReport::CheckBoxOptionCustomizeField_Action() {
    followBox(*this, "CheckBoxOptionCustomizeField", "ComboBoxCustomizeField");
}
void WindowReport::CheckBoxOptionCustomizeField5_Action() {
    followBox(*this, "CheckBoxOptionCustomizeField5", "ComboBoxCustomizeField5");
}
void WindowReport::CheckBoxOptionCategory_Action() {
    followBox(*this, "CheckBoxOptionCategory", "ComboBoxCategory");
}
void WindowReport::CheckBoxOptionFamily_Action() {
    followBox(*this, "CheckBoxOptionFamily", "ComboBoxFamily");
}

// Works the other way round from followBox(): the field is enabled while the box is ticked,
// because the tick switches the limit on.
void WindowReport::CheckBoxOptionStockCount_Action() {
    control<EditField>("EditFieldStockCount")->setEnabled(control<CheckBox>("CheckBoxOptionStockCount")->value());
}

// Nothing to do at the click: StockOptions::read() and saveReportSetting() read the box's value
// when they need it.
void WindowReport::CheckBoxOptionStockCombineItem_Action() {}

bool WindowReport::ListBoxReportName_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* list = control<ListBox>("ListBoxReportName");
    QColor fill = row % 2 == 0 ? QColor(255, 255, 255) : QColor(238, 244, 254);
    // Tested after the stripe colour is chosen, so selection wins: row 3 is pale blue, and grey
    // while it is selected.
    if (list->selected(row))
        fill = QColor(200, 200, 200);
    g.fillRect(0, 0, list->columnWidth(column), list->defaultRowHeight(), fill);
    return true;
}

// ---- saved settings ----

void WindowReport::restoreReportSetting() {
    Database& db = *App::instance()->posDB;
    auto count = db.sqlSelect("select count(*) as num from ReportSetting");
    // With no stored row the method leaves everything as Event_Open() set it.
    if (!count || count->field("num").integerValue() <= 0)
        return;
    auto rs = db.sqlSelect("select * from ReportSetting");
    if (!rs || rs->eof())
        return;
    // Kept even if no report is run, so that closing the window stores the same name again;
    // viewReport() replaces it with the row it runs.
    SelectedReportName = rs->field("ReportName").stringValue();
    // A date that cannot be read keeps the current date.
    if (const QDateTime d = parseStoredDate(rs->field("ToDate").stringValue()); d.isValid())
        toDate.setDate(d.date());
    if (const QDateTime d = parseStoredDate(rs->field("FromDate").stringValue()); d.isValid())
        fromDate.setDate(d.date());
    control<EditField>("EditFieldCustomerID")->setText(rs->field("customerID").stringValue());
    // A stored 1 ticks the box and any other value unticks it, the counterpart of the 1 and 0
    // written by saveReportSetting().
    auto tick = [&](const char* box, const char* column) {
        control<CheckBox>(box)->setValue(rs->field(column).integerValue() == 1);
    };
    tick("cbOptionIncludeRefundedInvoice", "includeRefundItem");
    tick("cbOptionIncludeFreeProduct", "includeFreeProduct");
    tick("CheckBoxOptionStockCombineItem", "CombineItem");
    tick("CheckBoxOptionStockCount", "CheckStockCountLevel");
    // Called directly so that the count field's enabled state matches the tick just restored.
    CheckBoxOptionStockCount_Action();
    control<EditField>("EditFieldStockCount")->setText(rs->field("StockCountLevel").stringValue());
}

// The period is stored as whole days: 2024-03-01 to 2024-03-31 goes out as "2024-03-01 00:00:00"
// and "2024-03-31 23:59:59", whatever time of day the two members hold. The statement updates the
// existing row and inserts none.
void WindowReport::saveReportSetting() {
    auto ticked = [this](const char* box) { return control<CheckBox>(box)->value() ? 1 : 0; };
    const QString stockCount = control<EditField>("EditFieldStockCount")->text().trimmed();
    Database& db = *App::instance()->posDB;
    // One bound statement; an empty stock count keeps the stored one and stores the rest.
    db.sqlExecute("Update ReportSetting set ReportName = ?, FromDate = ?, ToDate = ?, customerID = ?, "
                  "includeRefundItem = ?, includeFreeProduct = ?, CombineItem = ?, CheckStockCountLevel = ?, "
                  "stockCountLevel = coalesce(?, stockCountLevel)",
                  {SelectedReportName, fromDate.date().toString("yyyy-MM-dd") + " 00:00:00",
                   toDate.date().toString("yyyy-MM-dd") + " 23:59:59",
                   control<EditField>("EditFieldCustomerID")->text(), ticked("cbOptionIncludeRefundedInvoice"),
                   ticked("cbOptionIncludeFreeProduct"), ticked("CheckBoxOptionStockCombineItem"),
                   ticked("CheckBoxOptionStockCount"), stockCount.isEmpty() ? QVariant() : QVariant(stockCount)});
    if (db.error())
        db.rollback();
    else
        db.commit();
}

// ---- dispatch ----

namespace {
// What a row needs beyond its pages and generator. The Before values act ahead of the generator,
// the After values once it has returned, and ExportRow only enables the Export button.
enum Extra { None, AfterDayEnd, AfterTax, BeforeConsignment, BeforeCountSheet2, ExportRow };
// One row of the report list. A page number of 0 means the page stays at the 0 that viewReport()
// has just set.
struct Dispatch {
    // Compared with the list cell's text as a whole, so a renamed list row must be renamed here
    // too or selecting it shows an empty report.
    const char* name;
    int page1, page2, sortPage;
    bool landscape;
    // Null for the export rows, which build no text when selected.
    void (WindowReport::*generator)();
    Extra extra;
};
// clang-format off
const Dispatch kDispatch[] = {
    {"Inventory Creation", 0, 0, 0, true, &WindowReport::viewInventory, None},
    {"Purchase Order", 0, 5, 0, true, &WindowReport::viewMonthlyPurchase, None},
    {"Event Log", 5, 0, 0, false, &WindowReport::viewUserEvent, None},
    {"Inventory Watch List", 1, 0, 1, true, &WindowReport::viewInventoryWatchList, None},
    {"Tax", 0, 0, 0, false, &WindowReport::viewTax, AfterTax},
    {"Outstanding Invoice", 0, 0, 0, true, &WindowReport::viewOutstandingInvoiceReport, None},
    {"Consignment Sales Report", 1, 0, 0, true, &WindowReport::viewConsignmentSalesReport, BeforeConsignment},
    {"Product Collection", 1, 0, 1, true, &WindowReport::viewProductionCollection, None},
    {"Percent of Sales", 1, 4, 0, false, &WindowReport::viewPercentOfSales, None},
    {"Sales", 0, 0, 0, true, &WindowReport::viewSalesReport, None},
    {"Employees", 0, 0, 0, false, &WindowReport::viewEmployeeReport, None},
    {"Stock", 1, 1, 1, true, &WindowReport::viewStock_1, None},
    {"Stock - Size/Color Matrix Enabled", 1, 1, 1, true, &WindowReport::viewStock_2, None},
    {"Count Sheet", 1, 0, 1, true, &WindowReport::viewCountSheet_1, None},
    {"Count Sheet - Size/Color Matrix Enabled", 1, 1, 1, true, &WindowReport::viewCountSheet_2, BeforeCountSheet2},
    {"Refund", 0, 0, 0, false, &WindowReport::viewRefundReport, None},
    {"Day End", 0, 0, 0, false, &WindowReport::viewDayEnd, AfterDayEnd},
    {"Product Sold (1)", 1, 4, 0, true, &WindowReport::viewProductSold, None},
    {"Product Sold (1.1)", 1, 4, 0, true, &WindowReport::viewProductSold4, None},
    {"Product Sold (2)", 1, 4, 0, false, &WindowReport::viewVarnholtReport, None},
    {"Product Sold (3)", 1, 4, 0, true, &WindowReport::viewProductSold3, None},
    {"Customer Information", 2, 0, 0, true, &WindowReport::viewCustomerInfo, None},
    {"Customer Purchased Item", 3, 2, 0, true, &WindowReport::viewCustomerPurchasedItem, None},
    {"Export Product Collection", 4, 0, 0, false, nullptr, ExportRow},
    {"Export Sales Record (1)", 0, 0, 0, false, nullptr, ExportRow},
    {"Export Sales Record (1.1)", 0, 0, 0, false, nullptr, ExportRow},
    {"Export Sales Record (2)", 0, 0, 0, false, nullptr, ExportRow},
    {"Export Sales Record (2.1)", 0, 0, 0, false, nullptr, ExportRow},
    {"Export Customer Information", 0, 0, 0, false, nullptr, ExportRow},
    {"Export Product Sold", 0, 0, 0, false, nullptr, ExportRow},
};
// clang-format on
const char* const kLinks[] = {"cmdShowToday",    "cmdShowYesterday", "cmdShowThisWeek",
                              "cmdShowThisMonth", "cmdShowLastWeek",  "cmdShowLastMonth"};
} // namespace

// A change that leaves no row or several rows selected starts nothing. A change that arrives while
// a run lets events through is turned away by viewReport().
void WindowReport::ListBoxReportName_Change() {
    if (control<ListBox>("ListBoxReportName")->selCount() == 1)
        viewReport();
}

void WindowReport::PushButtonView_Action() {
    if (control<ListBox>("ListBoxReportName")->selCount() == 1)
        viewReport();
}

void WindowReport::setQuickLinksEnabled(bool on) {
    for (const char* link : kLinks)
        control<StaticText>(link)->setEnabled(on);
}

// Puts the pages, view and buttons back to a common starting state, then applies the one table row
// whose name matches. The reset comes first because the table rows state only what differs from
// it.
void WindowReport::viewReport() {
    auto* list = control<ListBox>("ListBoxReportName");
    // Events handled during a run can reach this method again, so running_ keeps a second report
    // from starting inside the first.
    if (running_ || list->listIndex() < 0)
        return;
    auto* pages1 = control<PagePanel>("PagePanelReportOption");
    auto* pages2 = control<PagePanel>("PagePanelReportOption2");
    auto* sortPages = control<PagePanel>("ppSortPanel");
    pages1->setValue(0);
    pages2->setValue(0);
    sortPages->setValue(0);
    SelectedReportName = list->cell(list->listIndex(), 0);
    auto* view = control<EditField>("EditFieldView");
    view->setText(QString());
    view->setTextSize(0);
    isLandscape = false;
    control<PushButton>("PushButtonExport")->setEnabled(false);
    auto* busy = control<ProgressWheel>("pwBusy");
    busy->show();
    setQuickLinksEnabled(true);
    control<CheckBox>("CheckBoxOptionStockCount")->setEnabled(true);
    control<CheckBox>("CheckBoxOptionStockCombineItem")->setEnabled(true);
    control<CheckBox>("CheckBoxOptionSupplier")->setEnabled(false);
    control<ComboBox>("ComboBoxSupplier")->setEnabled(false);

    // Must come before the generator is called, since its first yield may already deliver a Close
    // or a list change that has to see running_ set.
    beginRun();
    for (const Dispatch& d : kDispatch) {
        if (SelectedReportName != QLatin1String(d.name))
            continue;
        // Set ahead of the generator, which may read it while laying out its lines.
        isLandscape = d.landscape;
        if (d.page1)
            pages1->setValue(d.page1);
        if (d.page2)
            pages2->setValue(d.page2);
        if (d.sortPage)
            sortPages->setValue(d.sortPage);
        if (d.extra == BeforeConsignment) {
            control<CheckBox>("CheckBoxOptionSupplier")->setEnabled(true);
            control<ComboBox>("ComboBoxSupplier")->setEnabled(true);
        } else if (d.extra == BeforeCountSheet2) {
            control<CheckBox>("CheckBoxOptionStockCount")->setEnabled(false);
            control<CheckBox>("CheckBoxOptionStockCombineItem")->setEnabled(false);
        } else if (d.extra == ExportRow) {
            control<PushButton>("PushButtonExport")->setEnabled(true);
        }
        if (d.generator)
            (this->*d.generator)();
        // Day End keeps only today and yesterday as quick links, and Tax only this month and last
        // month. The next viewReport() enables all six again before its own row is applied.
        if (d.extra == AfterDayEnd) {
            for (const char* link : {"cmdShowThisWeek", "cmdShowThisMonth", "cmdShowLastWeek", "cmdShowLastMonth"})
                control<StaticText>(link)->setEnabled(false);
        } else if (d.extra == AfterTax) {
            for (const char* link : {"cmdShowToday", "cmdShowYesterday", "cmdShowThisWeek", "cmdShowLastWeek"})
                control<StaticText>(link)->setEnabled(false);
        }
        break;
    }
    busy->hide();
    // Kept last because it may close the window when Close was pressed during the run.
    endRun();
}

void WindowReport::beginRun() {
    // An invalid timer makes the first yieldToEvents() of the run let events through at once, so
    // the emptied view and the busy wheel get a chance to appear.
    yieldClock_.invalidate();
    running_ = true;
    stopRequested_ = false;
}

void WindowReport::endRun() {
    // Cleared before PushButtonExit_Action() is called below; with it still true that method would
    // only ask for another stop and the window would stay open.
    running_ = false;
    stopRequested_ = false;
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        PushButtonExit_Action();
    }
}

// ---- the report text and the run ----

void WindowReport::beginReport(int viewSize, int viewFont, int printFont) {
    auto* view = control<EditField>("EditFieldView");
    view->setTextSize(viewSize);
    viewFontSize = viewFont;
    printFontSize = printFont;
    view->setText(QString());
    // Remembered so that line() need not look the control up by name for each line of a long
    // report.
    view_ = view;
    // Reset per report, so its first database error is shown and later ones in the same report
    // stay silent.
    failed_ = false;
}

void WindowReport::line(const QString& text) {
    if (!view_)
        view_ = control<EditField>("EditFieldView");
    view_->appendLine(text);
}

bool WindowReport::yieldToEvents() {
    // Events are let through at the first yield of a run and then about every 50 ms, so a
    // long run stays responsive without paying for an event round per row.
    if (!yieldClock_.isValid() || yieldClock_.elapsed() >= 50) {
        // Restarted before the events are handled, so their handling time counts: if that takes 60
        // ms, the next yield lets events through again.
        yieldClock_.start();
        showProgress();
        QApplication::processEvents();
    }
    // Read after the events, because a Close handled just above sets it. Once set it answers false
    // at each further call until the run ends, so a generator must leave its loops on false.
    return !stopRequested_;
}

QString WindowReport::money(double amount) const {
    return sign + ReportFrame::amountText(amount);
}

void WindowReport::appendMoneyCell(QString& out, QString& scratch, double amount, int width) const {
    // resize(0) empties the text but keeps its memory for the next amount, which clear() would
    // give up.
    scratch.resize(0);
    scratch += sign;
    scratch += ReportFrame::amountText(amount);
    ReportFrame::appendNumberCell(out, scratch, width, 1);
}

// Callers must test for null. The error message appears only if failed_ is not yet set, a flag
// shared with rowsFailed().
std::unique_ptr<RecordSet> WindowReport::reportSelect(const QString& sql, const QVariantList& params) {
    auto rs = App::instance()->posDB->sqlSelect(sql, params);
    if (!rs && !failed_) {
        failed_ = true;
        App::instance()->DisplayDatabaseError(false);
    }
    return rs;
}

bool WindowReport::reportRows(ReportRows& rows, const QString& sql, const QVariantList& params) {
    // rowsFailed() answers false in every case, so on failure the whole expression is false and
    // the message has been shown on the way.
    return rows.read(*App::instance()->posDB, sql, params) || rowsFailed(rows);
}

// Success here only means the select was opened; an error while stepping through the rows comes
// out later, in rowsEnded().
bool WindowReport::openRows(ReportRows& rows, const QString& sql, const QVariantList& params) {
    return rows.open(*App::instance()->posDB, sql, params) || rowsFailed(rows);
}

// nextGroup() answers false both at the end of the rows and at an error, so this must be asked
// after the loop to tell a complete result from one cut short.
bool WindowReport::rowsEnded(const ReportRows& rows) {
    return rows.ok() || rowsFailed(rows);
}

bool WindowReport::writeGroups(ReportRows& rows, int key, const std::function<bool()>& group) {
    // The number of rows is not known before they are read, so the bar starts in its busy form;
    // only a run that reaches the end gets to endProgress().
    setProgress(-1);
    // With key -1 and the limit of 1024, a select of 2500 rows comes in groups of 1024, 1024 and
    // 452, and group() is called three times.
    while (rows.nextGroup(key, rowsPerGroup())) {
        if (!group()) {
            // The group has already shown its own error, so only the view is emptied here.
            reportFailed();
            return false;
        }
        // A stop asked for by the user is no error: no message is shown and the text written so
        // far stays in the view.
        if (!yieldToEvents())
            return false;
    }
    if (!rowsEnded(rows)) {
        reportFailed();
        return false;
    }
    endProgress();
    return true;
}

bool WindowReport::writeRows(ReportRows& rows, const std::function<void(int row)>& row) {
    return writeGroups(rows, -1, [&] {
        // r counts within the group held, not within the whole select: at 1024 rows a group,
        // record 1025 is passed as row 0 of the second group.
        for (int r = 0; r < rows.count(); ++r) {
            row(r);
            advanceProgress();
        }
        return true;
    });
}

// Unlike writeGroups() it does not empty the view on failure, so the caller must do that. Close is
// not noticed either until the caller next yields.
bool WindowReport::readRows(ReportRows& rows, const std::function<void(int row)>& row) {
    while (rows.nextGroup(-1, rowsPerGroup()))
        for (int r = 0; r < rows.count(); ++r)
            row(r);
    return rowsEnded(rows);
}

// Always answers false so that callers can return it directly after "||".
bool WindowReport::rowsFailed(const ReportRows& rows) {
    if (!failed_) {
        failed_ = true;
        platform::msgBox("Database Error: " + QString::number(rows.errorCode()) + "\n\n" + rows.errorMessage());
    }
    return false;
}

// Shows no message itself; call it once the error has been reported.
void WindowReport::reportFailed() {
    // The report stops at the failed select; what was built so far is not shown as a report.
    control<EditField>("EditFieldView")->setText(QString());
}
