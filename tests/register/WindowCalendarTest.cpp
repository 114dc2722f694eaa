// The date picker: the month grid, moving between months and years, choosing a day, "X".
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Modal.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "register/WindowCalendar.h"

namespace {

using platform::PushButton;

// Opens the date picker through the modal seam and checks both the grid it shows and the date it
// hands back. Each test gives pick a starting date and a callback; the seam runs the callback on
// the open picker, and the seconds GetDate returns become a QDateTime again. A callback ends by
// choosing a day or closing the window. The picker is one shared instance, so several picks in a
// test go to Calendar::instance(), and TearDown destroys it before the seam is switched off.
class CalendarTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::ModalSeam::activate(); }
    void TearDown() override {
        Calendar::destroyInstance();
        platform::ModalSeam::deactivate();
    }
    // Shows the picker on the date; `drive` acts on it while it is open. Answers the result.
    QDateTime pick(const QDateTime& date, const std::function<void(Calendar&)>& drive) {
        // The driver has to be in place before GetDate opens the picker. It holds drive by
        // reference, so it counts on being run while this call is still active; the next pick
        // replaces it.
        platform::ModalSeam::setDriver([&drive](QWidget* w) { drive(*qobject_cast<Calendar*>(w)); });
        // Whole seconds since the epoch, read back as local time. A starting date with
        // milliseconds would therefore not compare equal to its own result.
        return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(Calendar::instance()->GetDate(date)));
    }
    static PushButton* button(Calendar& c, const QString& name) { return c.control<PushButton>(name); }
    static PushButton* day(Calendar& c, int index) { return c.control<PushButton>("BevelButton1", index); }
    // The day numbers shown, by button index (-1 for a hidden button).
    static QVector<int> grid(Calendar& c) {
        QVector<int> out;
        // 37 buttons cover the worst case: a month that begins on Saturday leaves 6 cells empty
        // before its 31 days, 6 + 31 = 37.
        for (int i = 0; i < 37; ++i)
            out << (day(c, i)->isHidden() ? -1 : day(c, i)->caption().toInt());
        return out;
    }
    static void clickDay(Calendar& c, int number) {
        // Finds the button by its caption, so a test need not work out on which weekday the month
        // begins. Hidden buttons are passed over, since their day is not on offer.
        for (int i = 0; i < 37; ++i)
            if (!day(c, i)->isHidden() && day(c, i)->caption() == QString::number(number)) {
                QTest::mouseClick(day(c, i), Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button for day " << number;
    }
    static QString shownMonth(Calendar& c) {
        return c.control<platform::PopupMenu>("PopupMonth")->text() + " " +
               c.control<platform::PopupMenu>("PopupYear")->text();
    }
};

TEST_F(CalendarTest, NextMonthThenALeapDayKeepsTheTimeOfDay) {
    const QDateTime given(QDate(2008, 1, 31), QTime(14, 30));
    const QDateTime result = pick(given, [](Calendar& c) {
        EXPECT_EQ(c.windowTitle(), "Choose a Date");
        EXPECT_EQ(grid(c).count(-1), 37 - 31);
        c.show();
        QTest::mouseClick(button(c, "PushButton1"), Qt::LeftButton);
        EXPECT_EQ(shownMonth(c), "February 2008");
        // The start is the 31st, a day February lacks, so the move must not spill over into March.
        // The 29th is there because 2008 is a leap year.
        clickDay(c, 29);
    });
    EXPECT_EQ(result, QDateTime(QDate(2008, 2, 29), QTime(14, 30)));
    EXPECT_EQ(given, QDateTime(QDate(2008, 1, 31), QTime(14, 30)));
}

TEST_F(CalendarTest, GridBeginsOnSundayAndHidesDaysPastTheMonth) {
    pick(QDateTime(QDate(2008, 3, 10), QTime(9, 0)), [](Calendar& c) {
        // March 2008 begins on a Saturday and has 31 days: buttons 6 to 36.
        const QVector<int> g = grid(c);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(g[i], -1);
        EXPECT_EQ(g[6], 1);
        EXPECT_EQ(g[36], 31);
        c.pbClose_Action();
    });
    pick(QDateTime(QDate(2003, 2, 10), QTime(9, 0)), [](Calendar& c) {
        // Buttons shown are 37 less the hidden ones: 28 in this February, so 9 are hidden.
        EXPECT_EQ(37 - grid(c).count(-1), 28);
        c.pbClose_Action();
    });
    pick(QDateTime(QDate(2009, 2, 1), QTime(9, 0)), [](Calendar& c) {
        EXPECT_EQ(grid(c)[0], 1); // 1 February 2009 is a Sunday
        c.pbClose_Action();
    });
}

TEST_F(CalendarTest, MonthButtonsCrossYearsAndStopAtTheEnds) {
    pick(QDateTime(QDate(2008, 12, 5), QTime(9, 0)), [](Calendar& c) {
        button(c, "PushButton1")->Action();
        EXPECT_EQ(shownMonth(c), "January 2009");
        // Two steps back from January 2009 pass December and end in November 2008, so the year
        // must turn back as well.
        button(c, "PushButton2")->Action();
        button(c, "PushButton2")->Action();
        EXPECT_EQ(shownMonth(c), "November 2008");
        c.pbClose_Action();
    });
    pick(QDateTime(QDate(2039, 12, 5), QTime(9, 0)), [](Calendar& c) {
        button(c, "PushButton1")->Action();
        EXPECT_EQ(shownMonth(c), "December 2039");
        c.pbClose_Action();
    });
    pick(QDateTime(QDate(1904, 1, 5), QTime(9, 0)), [](Calendar& c) {
        button(c, "PushButton2")->Action();
        EXPECT_EQ(shownMonth(c), "January 1904");
        c.pbClose_Action();
    });
}

TEST_F(CalendarTest, CloseButtonGivesBackTheDateAfterAnyBrowsing) {
    const QDateTime given(QDate(2010, 6, 17), QTime(8, 5, 9));
    EXPECT_EQ(pick(given,
                   [](Calendar& c) {
                       button(c, "PushButton1")->Action();
                       // The year list begins at 1904, so 2020 is row 116. The month stays at
                       // July, one past the given June.
                       c.control<platform::PopupMenu>("PopupYear")->setListIndex(2020 - 1904);
                       EXPECT_EQ(shownMonth(c), "July 2020");
                       button(c, "PushButton3")->Action(); // the current month; the picker stays open
                       EXPECT_TRUE(c.isVisible() || !c.isHidden());
                       c.show();
                       QTest::mouseClick(button(c, "pbClose"), Qt::LeftButton);
                   }),
              given);
    // Closed by the window's own close control: a cancel too.
    EXPECT_EQ(pick(given,
                   [](Calendar& c) {
                       button(c, "PushButton1")->Action();
                       c.close();
                   }),
              given);
}

TEST_F(CalendarTest, DatesOutsideTheOfferedYearsStillShow) {
    const QDateTime result = pick(QDateTime(QDate(1850, 5, 2), QTime(9, 0)), [](Calendar& c) {
        EXPECT_EQ(37 - grid(c).count(-1), 31);
        // 1850 lies before the first listed year; the step must still go from May to June 1850 and
        // not jump into the list's range.
        button(c, "PushButton1")->Action();
        clickDay(c, 1);
    });
    EXPECT_EQ(result.date(), QDate(1850, 6, 1));
}

} // namespace
