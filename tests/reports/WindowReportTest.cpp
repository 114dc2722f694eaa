// The real report window on a seeded database: its opening state and painting, the dispatch of
// every row of the report list, the saved settings over a restart, and the period with its
// quick links and date picker at month, year and leap-day edges.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QPainter>
#include <QTableView>
#include <QTest>

#include "ReportFixture.h"
#include "platform/CheckBox.h"
#include "platform/FullScreen.h"
#include "platform/ComboBox.h"
#include "platform/PagePanel.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "register/PosWindow.h"

namespace {

// Helpers shared by the tests below. They go through window() on each call instead of keeping a
// pointer, so they still reach the right controls after a test has closed the window or restarted
// the application and a new one is built.
class WindowReportTest : public ReportTest {
  protected:
    template <class T> T* ctl(const QString& name) { return window().control<T>(name); }
    // The value of a panel is the index of its current page, so the tests compare layouts as plain
    // numbers.
    int page(const char* panel) { return ctl<platform::PagePanel>(panel)->value(); }
    bool enabled(const QString& name) { return window().controlWidget(name)->isEnabled(); }
    bool ticked(const char* box) { return ctl<platform::CheckBox>(box)->value(); }
    QString field(const char* name) { return ctl<platform::EditField>(name)->text(); }
    // Returns the names in the order of the list here, so an expected list must keep that order
    // too. mid(7) cuts the seven characters of "cmdShow": "cmdShowToday" becomes "Today".
    QStringList enabledLinks() {
        QStringList out;
        for (const char* l : {"cmdShowToday", "cmdShowYesterday", "cmdShowThisWeek", "cmdShowThisMonth",
                              "cmdShowLastWeek", "cmdShowLastMonth"})
            if (enabled(l))
                out << QString(l).mid(7);
        return out;
    }
    // Calls the paint handler for one row on an off-screen image and returns the colour it left
    // there. The black fill is a colour no test expects, so a handler that reports success but
    // draws nothing still fails.
    QColor paintedRow(int row) {
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter g(&img);
        EXPECT_TRUE(window().ListBoxReportName_CellBackgroundPaint(g, row, 0));
        // The painter must be finished before the image is read, since a QImage should not be used
        // elsewhere while it is being painted on.
        g.end();
        return img.pixelColor(5, 5);
    }
    // Goes through the button itself, so its wiring to the exit handler is tested along with the
    // handler.
    void pressClose() { ctl<platform::PushButton>("PushButtonExit")->push(); }
};

TEST_F(WindowReportTest, OpensEmptyWithItsDesignValuesAndTheSavedSettings) {
    WindowReport& w = window();
    EXPECT_EQ(w.windowTitle(), "Reports");
    // The form's 1215 by 736, grown to show the export progress bar whole.
    EXPECT_EQ(w.centralWidget()->size(), QSize(1215, 744));
    // The 34 rows are 23 reports, 7 exports and 4 separators with an empty name; the dispatch test
    // below spells them out.
    EXPECT_EQ(reportList().rowCount(), 34);
    EXPECT_EQ(reportList().selCount(), 0);
    EXPECT_EQ(viewText(), "");
    EXPECT_FALSE(enabled("PushButtonExport"));
    EXPECT_EQ(page("PagePanelReportOption"), 0);
    EXPECT_EQ(page("PagePanelReportOption2"), 0);
    EXPECT_EQ(page("ppSortPanel"), 0);
    for (const char* box : {"CheckBoxOptionFamily", "CheckBoxOptionCategory", "CheckBoxOptionCustomizeField",
                            "CheckBoxOptionCustomizeField5", "CheckBoxOptionSupplier"})
        EXPECT_TRUE(ticked(box)) << box;
    for (const char* combo :
         {"ComboBoxFamily", "ComboBoxCategory", "ComboBoxCustomizeField", "ComboBoxCustomizeField5", "ComboBoxSupplier"})
        EXPECT_FALSE(enabled(combo)) << combo;
    EXPECT_EQ(ctl<platform::CheckBox>("CheckBoxOptionCustomizeField")->caption(),
              "All " + Prefs::Pref_ProductCustomizeField1);
    // The new database's settings row.
    EXPECT_EQ(w.SelectedReportName, "Default");
    EXPECT_EQ(w.fromDate.date(), QDate(2008, 1, 1));
    // Both dates come from the stored row and not from the fixture's clock, which stands at
    // 2008-03-30. That is why the Today link further down is expected without its underline.
    EXPECT_EQ(w.toDate.date(), QDate(2008, 1, 1));
    EXPECT_EQ(field("EditFieldFromDate"), w.dateToString(w.fromDate));
    EXPECT_EQ(field("EditFieldCustomerID"), "1");
    EXPECT_TRUE(ticked("cbOptionIncludeFreeProduct"));
    EXPECT_TRUE(ticked("CheckBoxOptionStockCombineItem"));
    EXPECT_TRUE(ticked("CheckBoxOptionStockCount"));
    EXPECT_TRUE(enabled("EditFieldStockCount"));
    EXPECT_EQ(field("EditFieldStockCount"), "5");
    EXPECT_EQ(w.sign, Prefs::Pref_CurrencySign);
    EXPECT_FALSE(ctl<platform::StaticText>("cmdShowToday")->underline());
    // The from-date field has the focus, with its first two characters selected.
    auto* from = ctl<platform::EditField>("EditFieldFromDate");
    // The focus sits on the inner editor of the field, not on the EditField, so the comparison has
    // to use editor(). QWidget::focusWidget() also answers for a window that is not active.
    EXPECT_EQ(w.focusWidget(), from->editor());
    EXPECT_EQ(from->selStart(), 0);
    EXPECT_EQ(from->selLength(), 2);
    EXPECT_EQ(from->text().size(), 10);
}

TEST_F(WindowReportTest, ReportListRowsAreStripedAndTheSelectedRowGrey) {
    EXPECT_EQ(paintedRow(0), QColor(255, 255, 255));
    EXPECT_EQ(paintedRow(1), QColor(238, 244, 254));
    // Rows 13 and 24 are separators. They take the stripe of their index like other rows: odd is
    // pale blue, even is white.
    EXPECT_EQ(paintedRow(13), QColor(238, 244, 254));
    EXPECT_EQ(paintedRow(24), QColor(255, 255, 255));
    select("Event Log");
    // Event Log is row 25, an odd one, so grey here shows that the selection takes precedence over
    // the stripe.
    EXPECT_EQ(paintedRow(25), QColor(200, 200, 200));
    // The list paints through the handler.
    const QImage shot = reportList().view()->viewport()->grab().toImage();
    // This 25 is a height in pixels, not the row index used above: y = 28 lies three pixels inside
    // row 1, which must show the odd stripe.
    EXPECT_EQ(shot.pixelColor(3, 25 + 3), QColor(238, 244, 254));
}

TEST_F(WindowReportTest, FilterAndStockBoxesDriveTheirControls) {
    // These boxes mean "all", so clearing one opens its combo for a single choice and ticking it
    // locks the combo again. The stock count box works the other way round: its field is open
    // while the box is ticked.
    ctl<platform::CheckBox>("CheckBoxOptionFamily")->setValue(false);
    EXPECT_TRUE(enabled("ComboBoxFamily"));
    ctl<platform::CheckBox>("CheckBoxOptionFamily")->setValue(true);
    EXPECT_FALSE(enabled("ComboBoxFamily"));
    ctl<platform::CheckBox>("CheckBoxOptionStockCount")->setValue(false);
    EXPECT_FALSE(enabled("EditFieldStockCount"));
    // The count box is already clear here, so changing the combine box must not open the count
    // field again.
    ctl<platform::CheckBox>("CheckBoxOptionStockCombineItem")->setValue(false);
    EXPECT_FALSE(enabled("EditFieldStockCount"));
}

// Walks the list from top to bottom in one window and compares the state after each selection with
// a table. Since nothing is reset between rows, a row that fails to undo what the previous one set
// is caught as well.
TEST_F(WindowReportTest, DispatchesEveryRowOfTheList) {
    struct Row {
        QString name;
        // The expected page of PagePanelReportOption, PagePanelReportOption2 and ppSortPanel, in
        // that order.
        int p1, p2, sort;
        bool landscape, exportOn;
    };
    // clang-format off
    const Row rows[] = {
        {"Day End", 0, 0, 0, false, false}, {"Sales", 0, 0, 0, true, false}, {"Tax", 0, 0, 0, false, false},
        {"Product Sold (1)", 1, 4, 0, true, false}, {"Product Sold (1.1)", 1, 4, 0, true, false},
        {"Product Sold (2)", 1, 4, 0, false, false}, {"Product Sold (3)", 1, 4, 0, true, false},
        {"Percent of Sales", 1, 4, 0, false, false}, {"Consignment Sales Report", 1, 0, 0, true, false},
        {"Employees", 0, 0, 0, false, false}, {"Refund", 0, 0, 0, false, false},
        {"Outstanding Invoice", 0, 0, 0, true, false}, {"Purchase Order", 0, 5, 0, true, false},
        {"", 0, 0, 0, false, false}, {"Product Collection", 1, 0, 1, true, false},
        {"Inventory Creation", 0, 0, 0, true, false}, {"Stock", 1, 1, 1, true, false},
        {"Stock - Size/Color Matrix Enabled", 1, 1, 1, true, false}, {"Count Sheet", 1, 0, 1, true, false},
        {"Count Sheet - Size/Color Matrix Enabled", 1, 1, 1, true, false},
        {"Inventory Watch List", 1, 0, 1, true, false}, {"", 0, 0, 0, false, false},
        {"Customer Information", 2, 0, 0, true, false}, {"Customer Purchased Item", 3, 2, 0, true, false},
        {"", 0, 0, 0, false, false}, {"Event Log", 5, 0, 0, false, false}, {"", 0, 0, 0, false, false},
        {"Export Product Collection", 4, 0, 0, false, true}, {"Export Sales Record (1)", 0, 0, 0, false, true},
        {"Export Sales Record (1.1)", 0, 0, 0, false, true}, {"Export Sales Record (2)", 0, 0, 0, false, true},
        {"Export Sales Record (2.1)", 0, 0, 0, false, true}, {"Export Product Sold", 0, 0, 0, false, true},
        {"Export Customer Information", 0, 0, 0, false, true},
    };
    // clang-format on
    ASSERT_EQ(std::size(rows), 34u);
    for (int i = 0; i < 34; ++i) {
        SCOPED_TRACE(rows[i].name.toStdString());
        // Selects by index because the four separators share the empty name and could not be told
        // apart by it.
        reportList().setListIndex(i);
        // A separator is a selection too: it replaces the name with an empty one instead of
        // keeping that of the row before.
        EXPECT_EQ(window().SelectedReportName, rows[i].name);
        EXPECT_EQ(page("PagePanelReportOption"), rows[i].p1);
        EXPECT_EQ(page("PagePanelReportOption2"), rows[i].p2);
        EXPECT_EQ(page("ppSortPanel"), rows[i].sort);
        EXPECT_EQ(window().isLandscape, rows[i].landscape);
        EXPECT_EQ(enabled("PushButtonExport"), rows[i].exportOn);
        // isHidden() reads the wheel's own hide flag. A check of isVisible() would prove nothing
        // in a window that is not shown, as it is false for all its children.
        EXPECT_TRUE(ctl<platform::ProgressWheel>("pwBusy")->isHidden());
        // Every report row writes its text; separators and exports write none.
        const bool writesText = !rows[i].name.isEmpty() && !rows[i].exportOn;
        // Also shows that old text is cleared: row 13, a separator, comes straight after Purchase
        // Order, which has just written its report.
        EXPECT_EQ(!viewText().isEmpty(), writesText);
        // Day End covers a single day and Tax a month, so links for other spans are switched off.
        // Sales, between the two, must get all six back, and so must the row after Tax.
        if (rows[i].name == "Day End")
            EXPECT_EQ(enabledLinks(), (QStringList{"Today", "Yesterday"}));
        else if (rows[i].name == "Tax")
            EXPECT_EQ(enabledLinks(), (QStringList{"ThisMonth", "LastMonth"}));
        else
            EXPECT_EQ(enabledLinks().size(), 6);
        EXPECT_EQ(enabled("CheckBoxOptionSupplier"), rows[i].name == "Consignment Sales Report");
        // At opening the ticked supplier box keeps this combo disabled. Selecting row 8 must open
        // both controls, and row 9 must close both again.
        EXPECT_EQ(enabled("ComboBoxSupplier"), rows[i].name == "Consignment Sales Report");
        EXPECT_EQ(enabled("CheckBoxOptionStockCount"), rows[i].name != "Count Sheet - Size/Color Matrix Enabled");
    }
}

TEST_F(WindowReportTest, ViewRunsTheSelectedReportAgainAndExportHidesItsOptionPage) {
    window().show();
    ctl<platform::PushButton>("PushButtonView")->push(); // nothing selected: nothing happens
    EXPECT_EQ(viewText(), "");
    select("Day End");
    EXPECT_TRUE(viewText().contains("Date : 2008-01-01"));
    // Setting the member runs nothing by itself; the report reads the period when View is pushed,
    // so the new date appears only after the push.
    window().fromDate = QDateTime(QDate(2008, 2, 3), QTime(8, 0));
    ctl<platform::PushButton>("PushButtonView")->push();
    EXPECT_TRUE(viewText().contains("Date : 2008-02-03"));
    select("Export Product Collection");
    EXPECT_EQ(viewText(), "");
    EXPECT_EQ(page("PagePanelReportOption"), 4);
    window().PushButtonExport_Action(); // the save dialog is cancelled
    // Page 4 was showing before the call. The options are gone although the export was cancelled,
    // and the progress bar must not be left on screen on that path either.
    EXPECT_EQ(page("PagePanelReportOption"), 0);
    EXPECT_TRUE(ctl<QWidget>("ProgressBar1")->isHidden());
    window().hide();
}

TEST_F(WindowReportTest, SettingsSurviveARestartAndAnEmptyStockCountKeepsTheRest) {
    window().show();
    select("Refund");
    // The 15:00 on both dates must not reach the database: the stored period is widened to whole
    // days, from 00:00:00 to 23:59:59, as the query below shows.
    window().fromDate = QDateTime(QDate(2008, 3, 5), QTime(15, 0));
    window().toDate = QDateTime(QDate(2008, 3, 9), QTime(15, 0));
    ctl<platform::EditField>("EditFieldCustomerID")->setText("42");
    ctl<platform::CheckBox>("cbOptionIncludeFreeProduct")->setValue(false);
    // An empty count must neither be stored nor stop the save. The row read back keeps the old 5
    // in its last column while the other columns carry the new values.
    ctl<platform::EditField>("EditFieldStockCount")->setText("");
    pressClose();
    EXPECT_FALSE(PosWindow::instance()->isReportWindowOpening);
    // rows() gives one string for each record, with the columns joined by a bar in the order of
    // the select.
    EXPECT_EQ(rows("select ReportName, FromDate, ToDate, customerID, includeFreeProduct, StockCountLevel "
                   "from ReportSetting"),
              QStringList{"Refund|2008-03-05 00:00:00|2008-03-09 23:59:59|42|0|5"});
    // Must follow the close, which is what writes the settings. It is an assertion because the
    // checks after it mean nothing without the restarted application.
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(window().SelectedReportName, "Refund");
    // The name is restored but the list row is not selected, so no report runs at opening and the
    // view stays empty.
    EXPECT_EQ(reportList().selCount(), 0);
    EXPECT_EQ(viewText(), "");
    EXPECT_EQ(window().fromDate.date(), QDate(2008, 3, 5));
    EXPECT_EQ(window().toDate.date(), QDate(2008, 3, 9));
    EXPECT_EQ(field("EditFieldCustomerID"), "42");
    EXPECT_FALSE(ticked("cbOptionIncludeFreeProduct"));
}

TEST_F(WindowReportTest, OldShortDateTextStillRestoresAndTodayIsMarked) {
    // Takes the date in the display format of the window, not the year-first form the window
    // itself stores. It is read before the window is destroyed, because a later window() call
    // would build a new one.
    const QString today = window().dateToString(fixedNow());
    WindowReport::destroyInstance();
    // The row has to change while no window exists: the next window() call builds one and loads
    // the settings from it.
    exec("update ReportSetting set FromDate = ?, ToDate = ?", {today + " 00:00:00", today + " 23:59:59"});
    EXPECT_EQ(window().fromDate.date(), fixedNow().date());
    EXPECT_EQ(window().toDate.date(), fixedNow().date());
    EXPECT_TRUE(ctl<platform::StaticText>("cmdShowToday")->underline());
    EXPECT_FALSE(ctl<platform::StaticText>("cmdShowYesterday")->underline());
}

TEST_F(WindowReportTest, EachShowingBuildsANewWindowWithItsMenuBarByTheSetting) {
    EXPECT_TRUE(platform::menuBarVisible(&window()));
    // QPointer turns null when its object is deleted, which lets the test see that the old window
    // is really gone.
    QPointer<WindowReport> first = &window();
    select("Refund");
    window().PushButtonExit_Action();
    // Objects released with deleteLater() wait for an event loop, and none is running here, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Set between the two windows, because the menu bar is expected to follow the setting when the
    // next window is built.
    Prefs::Pref_FullScreen = true;
    // The name can only have come from the settings that the exit action stored, as the first
    // window no longer exists.
    EXPECT_EQ(window().SelectedReportName, "Refund");
    EXPECT_EQ(reportList().selCount(), 0);
    EXPECT_FALSE(platform::menuBarVisible(&window()));
}

// Closing the window directly skips the exit button's action, so the record keeps the name of a
// new database although Refund was selected.
TEST_F(WindowReportTest, CloseBoxStoresNothing) {
    select("Refund");
    window().close();
    EXPECT_EQ(rows("select ReportName from ReportSetting"), QStringList{"Default"});
}

// One quick link pressed on a given day, with the period it must set. The name becomes part of the
// test name, so it must be unique and hold only letters, digits and underscores.
struct LinkCase {
    const char* name;
    QDate today;
    bool (WindowReport::*link)(int, int);
    QDate from, to;
};

// GoogleTest finds this through the namespace of LinkCase and prints the name in failure messages;
// without it the case would appear as raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the same fixture. The TEST_F cases of the base stay with the base and are
// not repeated for each link.
class QuickLinkTest : public WindowReportTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(QuickLinkTest, SetsThePeriodAndSelectsTheDateFields) {
    const LinkCase& c = GetParam();
    // The day must be set before the handler is called, since the handler works out its period
    // from it.
    setToday(c.today);
    // February 10 is not the start of any expected period, so a link that does nothing fails. The
    // odd time shows whether the handler replaces only the date.
    window().fromDate = QDateTime(QDate(2008, 2, 10), QTime(7, 45));
    (window().*c.link)(0, 0);
    // Weeks run from Monday to Sunday. For Sunday 2008-03-30 this week is March 24 to 30 and last
    // week March 17 to 23. For Thursday 2009-01-01 this week starts in the old year, on December
    // 29, and ends on January 4.
    EXPECT_EQ(window().fromDate.date(), c.from);
    // Month ends follow the target month, not the day of today: last month seen from 2009-05-31
    // ends on April 30, and from 2008-03-31 on February 29.
    EXPECT_EQ(window().toDate.date(), c.to);
    EXPECT_EQ(window().fromDate.time(), QTime(7, 45)); // the time of day stays
    EXPECT_EQ(field("EditFieldFromDate"), window().dateToString(window().fromDate));
    EXPECT_EQ(field("EditFieldToDate"), window().dateToString(window().toDate));
    auto* from = ctl<platform::EditField>("EditFieldFromDate");
    // Both date fields get their first two characters selected, but the focus goes to the
    // from-date field.
    EXPECT_EQ(window().focusWidget(), from->editor());
    EXPECT_EQ(from->selLength(), 2);
    EXPECT_EQ(ctl<platform::EditField>("EditFieldToDate")->selLength(), 2);
    EXPECT_EQ(viewText(), ""); // no row selected: no report runs
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Edges, QuickLinkTest, ::testing::Values(
    LinkCase{"Today", {2008, 3, 30}, &WindowReport::cmdShowToday_MouseDown, {2008, 3, 30}, {2008, 3, 30}},
    LinkCase{"YesterdayNewYear", {2009, 1, 1}, &WindowReport::cmdShowYesterday_MouseDown, {2008, 12, 31}, {2008, 12, 31}},
    LinkCase{"YesterdayLeapDay", {2008, 3, 1}, &WindowReport::cmdShowYesterday_MouseDown, {2008, 2, 29}, {2008, 2, 29}},
    LinkCase{"YesterdayNoLeapDay", {2009, 3, 1}, &WindowReport::cmdShowYesterday_MouseDown, {2009, 2, 28}, {2009, 2, 28}},
    LinkCase{"ThisMonthJanuary", {2009, 1, 31}, &WindowReport::cmdShowThisMonth_MouseDown, {2009, 1, 1}, {2009, 1, 31}},
    LinkCase{"ThisMonthDecember", {2008, 12, 31}, &WindowReport::cmdShowThisMonth_MouseDown, {2008, 12, 1}, {2008, 12, 31}},
    LinkCase{"ThisMonthLeapFebruary", {2008, 2, 15}, &WindowReport::cmdShowThisMonth_MouseDown, {2008, 2, 1}, {2008, 2, 29}},
    LinkCase{"LastMonthLeapFebruary", {2008, 3, 31}, &WindowReport::cmdShowLastMonth_MouseDown, {2008, 2, 1}, {2008, 2, 29}},
    LinkCase{"LastMonthOverNewYear", {2009, 1, 15}, &WindowReport::cmdShowLastMonth_MouseDown, {2008, 12, 1}, {2008, 12, 31}},
    LinkCase{"LastMonthShorter", {2009, 5, 31}, &WindowReport::cmdShowLastMonth_MouseDown, {2009, 4, 1}, {2009, 4, 30}},
    LinkCase{"ThisWeek", {2008, 3, 30}, &WindowReport::cmdShowThisWeek_MouseDown, {2008, 3, 24}, {2008, 3, 30}},
    LinkCase{"ThisWeekOverNewYear", {2009, 1, 1}, &WindowReport::cmdShowThisWeek_MouseDown, {2008, 12, 29}, {2009, 1, 4}},
    LinkCase{"LastWeek", {2008, 3, 30}, &WindowReport::cmdShowLastWeek_MouseDown, {2008, 3, 17}, {2008, 3, 23}}),
    [](const ::testing::TestParamInfo<LinkCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST_F(WindowReportTest, ClickingAQuickLinkRunsTheSelectedReportForItsDay) {
    select("Day End");
    window().show();
    auto* yesterday = ctl<platform::StaticText>("cmdShowYesterday");
    // A real click instead of a handler call, so the label's mouse wiring is covered. With a row
    // selected the link also runs the report, here for the day before the fixture's 2008-03-30.
    QTest::mouseClick(yesterday, Qt::LeftButton);
    EXPECT_TRUE(viewText().contains("Date : 2008-03-29")) << viewText().left(200).toStdString();
    // The underline follows the pointer.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // The enter and leave events are sent straight to the label, so the result does not depend on
    // where the real pointer is.
    QApplication::sendEvent(yesterday, &enter);
    EXPECT_TRUE(yesterday->underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(yesterday, &leave);
    EXPECT_FALSE(yesterday->underline());
    window().hide();
}

// A click in a date field opens the picker below the field and reaching to its left, where the
// user sees the field, wherever the report window lies; the picked day becomes the field's date.
TEST_F(WindowReportTest, DatePickerOpensBesideTheFieldAndSetsItsDate) {
    select("Day End");
    // Kept to show at the end that picking dates leaves the displayed report alone, unlike a click
    // on a quick link.
    const QString before = viewText();
    QRect picker;
    // The driver captures this and the rectangle by reference: each pass sets the day to pick
    // before the click and reads the position after it.
    int pickDay = 15;
    // Acts as the user while the picker is open. It must be installed before the first click,
    // because the picker is modal and the click would otherwise wait for someone to choose a day.
    platform::ModalSeam::setDriver([&](QWidget* w) {
        auto* c = qobject_cast<Calendar*>(w);
        ASSERT_NE(c, nullptr);
        picker = c->frameGeometry();
        // The day is found by its caption among the visible buttons, so the test does not depend
        // on which button of the grid stands for which day.
        for (QWidget* b : c->controlArray("BevelButton1"))
            if (auto* day = qobject_cast<platform::PushButton*>(b);
                day && day->isVisible() && day->caption() == QString::number(pickDay))
                day->push();
    });
    // Both dates lie in June 2008, so the picker opens on that month and pushing 15 must give
    // 2008-06-15. The 11:00 must survive the choice.
    window().fromDate = QDateTime(QDate(2008, 6, 3), QTime(11, 0));
    window().toDate = QDateTime(QDate(2008, 6, 3), QTime(11, 0));
    struct Case {
        const char* field;
        QPoint window;
        int day;
    };
    // Each field is tried at two window positions, which catches a picker placed at a fixed point.
    // The days differ from the field's previous value, so every pass has to change the date: the
    // from-date goes from 3 to 15 to 16.
    const Case cases[] = {{"EditFieldFromDate", {40, 30}, 15},
                          {"EditFieldToDate", {40, 30}, 20},
                          {"EditFieldFromDate", {620, 260}, 16},
                          {"EditFieldToDate", {300, 120}, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.window.x()));
        window().move(c.window);
        window().show();
        // The positions checked below are in screen coordinates, so the pass stops here if the
        // window did not land where it was moved.
        ASSERT_EQ(window().frameGeometry().topLeft(), c.window);
        auto* field = ctl<platform::EditField>(c.field);
        pickDay = c.day;
        // Cleared so that a picker that does not open cannot pass with the rectangle of the pass
        // before.
        picker = {};
        QTest::mouseClick(field->editor(), Qt::LeftButton);
        // The corner is 100 pixels left of and 100 below the field's own top left corner,
        // converted to the screen.
        EXPECT_EQ(picker.topLeft(), field->mapToGlobal(QPoint(-100, 100)));
        const QDateTime& date = QString(c.field) == "EditFieldFromDate" ? window().fromDate : window().toDate;
        EXPECT_EQ(date, QDateTime(QDate(2008, 6, c.day), QTime(11, 0)));
        EXPECT_EQ(field->text(), window().dateToString(date));
        window().hide();
    }
    EXPECT_EQ(viewText(), before); // no report runs
}

} // namespace

namespace {

// The window as a user sees it with a day's report; saved as a picture beside the test results.
TEST_F(WindowReportTest, DayEndOnScreen) {
    Prefs::CompanyName = "Tillvik Test Shop";
    Prefs::Pref_InvoicePrefix = "";
    // The amounts agree with each other: 20 plus tax 1 is 21, and 25 paid leaves 4 change. The
    // payment and item rows repeat the 25, the 20 and the 8.
    invoice({.id = 1, .created = "2008-03-30 10:00:00", .subTotal = 20, .tax1 = 1, .total = 21, .margin = 8,
             .paid = 25, .change = 4});
    payment(1, 0, 25);
    item(1, 1, "A-1", "Alpha", 2, 20, 8);
    WindowReport& w = window();
    w.show();
    // Sets the period to 2008-03-30, the day of the invoice, while no row is selected, so the
    // report runs once, on the selection that follows.
    w.cmdShowToday_MouseDown(0, 0);
    select("Day End");
    // Lets pending layout and paint events finish before the window is grabbed.
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    // A lower bound and not an exact size, because on a scaled display the grabbed picture has
    // more pixels than the window has units.
    EXPECT_GE(shot.width(), 1215);
    // Invoice 1 is padded to seven digits; the prefix was emptied above so that nothing stands
    // before them.
    EXPECT_TRUE(viewText().contains("First Invoice: 0000001"));
    const QString artifacts = qEnvironmentVariable("TILLVIK_TEST_ARTIFACTS");
    if (!artifacts.isEmpty()) {
        // Saving an image does not create directories, so the whole path is made first. Without
        // the variable no picture is written and the checks are the same.
        QDir().mkpath(artifacts);
        shot.save(QDir(artifacts).filePath("report-window-dayend.png"));
    }
    w.hide();
}

} // namespace
