// The date picker: its form (month and year pop-ups, weekday labels, 37 day buttons, the month
// buttons and "X"), the month grid and the modal GetDate.
#include "register/WindowCalendar.h"

#include <QColor>
#include <QPointer>

#include "platform/FormBuilder.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/WindowFrame.h"
#include "platform/Clock.h"

using namespace platform;
using namespace platform::form;

namespace {
// Day of week counted 1 = Sunday to 7 = Saturday.
int dayOfWeek(const QDate& d) {
    // Qt numbers Monday 1 to Sunday 7, so the remainder turns Sunday into 0 and the added 1 puts
    // it first: Sunday 7 gives 1, Monday 1 gives 2, Saturday 6 gives 7.
    return d.dayOfWeek() % 7 + 1;
}

// The moment with its day of the month set to day (1 to the month's length).
QDateTime withDay(const QDateTime& moment, int day) {
    QDateTime out = moment;
    const QDate d = moment.date();
    // A day the month lacks would make an invalid QDate, so callers pass 1 or a day taken from a
    // visible button.
    out.setDate(QDate(d.year(), d.month(), day));
    return out;
}
} // namespace

Calendar::Calendar(QWidget* parent) : platform::Window(parent) {
    setObjectName("Calendar");
    setWindowTitle("Choose a Date");
    // Closing also destroys the picker, which is why GetDate watches it through a QPointer while
    // it waits.
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape neither chooses nor cancels here, and the register behind the picker must not act
    // on it either (close the page the picker was opened from) while the picker waits.
    keepOwnKey(KeyCodes::Escape);
    setCentralWidget(new QWidget(this));
    setFixedSize(213, 252);
    // The controls must exist before Event_Open, which looks up the year pop-up by name to fill
    // it.
    CreateControls();
    Event_Open();
}

// clang-format off
void Calendar::CreateControls() {
    form_ = new FormBuilder(this, centralWidget());
    FormBuilder& b = *form_;
    auto* month = b.add<PopupMenu>({.name = "PopupMonth", .left = 14, .top = 13, .width = 90, .height = 16,
                                    .font = "Geneva", .size = 10, .tabOrder = 0});
    for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                          "October", "November", "December"})
        month->addRow(m);
    month->setListIndex(0);
    b.on<Event::Change>(month, "PopupMonth_Change", this, &Calendar::PopupMonth_Change);
    auto* year = b.add<PopupMenu>({.name = "PopupYear", .left = 112, .top = 13, .width = 79, .height = 16,
                                   .font = "Geneva", .size = 10, .tabOrder = 1});
    b.on<Event::Change>(year, "PopupYear_Change", this, &Calendar::PopupYear_Change);
    // 37 is the most cells a month can need: with the 1st on a Saturday six cells stay empty
    // before it, and 6 + 31 = 37.
    for (int i = 0; i < 37; ++i) {
        // Seven buttons to a row, 27 apart across and 23 down; index 36 falls in column 1 of row
        // 5, at left 40 and top 176. The caption is a placeholder until update writes the day
        // numbers.
        auto* day = b.add<BevelButton>({.name = "BevelButton1", .index = i, .left = 13 + 27 * (i % 7),
                                        .top = 61 + 23 * (i / 7), .width = 24, .height = 22, .text = "1",
                                        .font = "Geneva", .size = 10, .align = AlignCenter, .flags = NoFocus});
        b.onElement<Event::Action>(day, "BevelButton1_Action", this, &Calendar::BevelButton1_Action);
    }
    auto* next = b.add<PushButton>({.name = "PushButton1", .left = 126, .top = 219, .width = 26, .height = 16,
                                    .text = ">", .size = 10});
    b.on<Event::Action>(next, "PushButton1_Action", this, &Calendar::PushButton1_Action);
    auto* previous = b.add<PushButton>({.name = "PushButton2", .left = 60, .top = 219, .width = 26, .height = 16,
                                        .text = "<", .size = 10});
    b.on<Event::Action>(previous, "PushButton2_Action", this, &Calendar::PushButton2_Action);
    auto* current = b.add<PushButton>({.name = "PushButton3", .left = 93, .top = 219, .width = 26, .height = 16,
                                       .text = "-", .font = "Geneva", .size = 10});
    b.on<Event::Action>(current, "PushButton3_Action", this, &Calendar::PushButton3_Action);
    const char* const weekdays[] = {"S", "M", "T", "W", "T", "F", "S"};
    // Same left positions as the day columns, starting with Sunday as dayOfWeek does; the two
    // weekend columns are red.
    for (int i = 0; i < 7; ++i)
        b.add<StaticText>({.name = "StaticText1", .index = i, .left = 13 + 27 * i, .top = 41, .width = 24,
                           .height = 16, .text = weekdays[i], .font = "Geneva", .size = 10,
                           .color = (i == 0 || i == 6) ? QColor(0xFF, 0x00, 0x02) : QColor(0x47, 0x50, 0xFF),
                           .align = AlignCenter, .flags = Bold});
    auto* close = b.add<PushButton>({.name = "pbClose", .left = 160, .top = 219, .width = 26, .height = 16,
                                     .text = "X", .size = 11});
    b.on<Event::Action>(close, "pbClose_Action", this, &Calendar::pbClose_Action);
    b.finish();
}
// clang-format on

void Calendar::Event_Open() {
    auto* year = control<PopupMenu>("PopupYear");
    year->deleteAllRows();
    // Rows run in year order without gaps, so a year's row is the year minus kFirstYear; update
    // relies on that.
    for (int y = kFirstYear; y <= kLastYear; ++y)
        year->addRow(QString::number(y));
}

void Calendar::placeBeside(const QWidget* field) {
    platform::placeBeside(this, field, QPoint(-100, 100));
}

double Calendar::GetDate(const QDateTime& date) {
    whichDate = date;
    originalDate = date;
    // Browsing keeps the day at 1, since a day such as 31 would not exist in every month the user
    // steps to.
    whichDate = withDay(whichDate, 1);
    update();
    dayChosen_ = false;
    // The picker may be gone once its modal wait ends; only a chosen day changes the date, and
    // a picker closed by any other means is a cancel.
    const double given = static_cast<double>(date.toSecsSinceEpoch());
    QPointer<Calendar> alive(this);
    platform::showModal(this);
    // The pointer is tested first because dayChosen_ belongs to the picker and can't be read once
    // that is destroyed.
    if (!alive || !dayChosen_)
        return given;
    return static_cast<double>(whichDate.toSecsSinceEpoch());
}

// Callers set whichDate first: a Change handler run by the pop-ups here then finds its month or
// year already equal and returns, so the two don't call each other endlessly.
void Calendar::update() {
    if (!whichDate.isValid())
        return;
    const QDate shown = whichDate.date();
    control<PopupMenu>("PopupMonth")->setListIndex(shown.month() - 1);
    const int yearRow = shown.year() - kFirstYear;
    auto* year = control<PopupMenu>("PopupYear");
    // A year outside the offered rows selects none; the "<" and ">" handlers take that -1 as the
    // sign to step the date directly.
    year->setListIndex(yearRow >= 0 && yearRow < year->listCount() ? yearRow : -1);
    const int length = shown.daysInMonth();
    const int w = dayOfWeek(QDate(shown.year(), shown.month(), 1));
    for (int i = 0; i < 37; ++i) {
        auto* button = control<PushButton>("BevelButton1", i);
        // Cell i holds day i + 2 - w. With the 1st on a Wednesday w is 4, so cell 0 gives -2 and
        // is hidden, cell 3 gives 1 and cell 33 gives 31.
        const int d = i + 2 - w;
        if (d >= 1 && d <= length) {
            button->setCaption(QString::number(d));
            button->setVisible(true);
        } else {
            button->setVisible(false);
        }
    }
}

void Calendar::PopupMonth_Change() {
    // Row changes while the picker is being built, before a date is shown, change nothing.
    const int row = control<PopupMenu>("PopupMonth")->listIndex();
    if (!whichDate.isValid() || row < 0 || row + 1 == whichDate.date().month())
        return;
    // Built from day 1, so the date is valid whatever the length of the new month.
    whichDate.setDate(QDate(whichDate.date().year(), row + 1, 1));
    update();
}

void Calendar::PopupYear_Change() {
    auto* year = control<PopupMenu>("PopupYear");
    bool ok = false;
    // The year is read from the row's text; text that isn't a number leaves the date alone.
    const int y = year->text().toInt(&ok);
    if (!whichDate.isValid() || !ok || y == whichDate.date().year())
        return;
    whichDate.setDate(QDate(y, whichDate.date().month(), 1));
    update();
}

void Calendar::PushButton1_Action() {
    auto* month = control<PopupMenu>("PopupMonth");
    auto* year = control<PopupMenu>("PopupYear");
    if (year->listIndex() < 0) { // a date outside the offered years: step the date itself
        whichDate = whichDate.addMonths(1);
        update();
        return;
    }
    // Counted from 1, m is also the row of the following month, as rows count from 0.
    const int m = month->listIndex() + 1;
    // whichDate isn't touched in these branches; it follows through the pop-ups' Change handlers.
    // From December 2023 the year moves first, to December 2024, then the month row 0 makes it
    // January 2024. December of the last offered year stays put.
    if (m == 12 && year->listIndex() + 1 < year->listCount()) {
        year->setListIndex(year->listIndex() + 1);
        month->setListIndex(0);
    } else if (m < 12) {
        month->setListIndex(m);
    }
}

void Calendar::PushButton2_Action() {
    auto* month = control<PopupMenu>("PopupMonth");
    auto* year = control<PopupMenu>("PopupYear");
    if (year->listIndex() < 0) {
        whichDate = whichDate.addMonths(-1);
        update();
        return;
    }
    // The month before sits at row m - 2: March is 3, and row 1 is February. January goes to row
    // 11 of the year before, except in the first offered year, where nothing happens.
    const int m = month->listIndex() + 1;
    if (m == 1 && year->listIndex() > 0) {
        year->setListIndex(year->listIndex() - 1);
        month->setListIndex(11);
    } else if (m > 1) {
        month->setListIndex(m - 2);
    }
}

void Calendar::PushButton3_Action() {
    // Only the month on show changes; dayChosen_ stays false, so closing now still counts as a
    // cancel.
    whichDate = withDay(platform::currentDateTime(), 1);
    update();
}

void Calendar::BevelButton1_Action(QWidget* button) {
    auto* b = qobject_cast<PushButton*>(button);
    if (!b || !whichDate.isValid())
        return;
    // The day comes from the caption update wrote, not from the button's index, which is shifted
    // by the weekday of the 1st.
    whichDate = withDay(whichDate, b->caption().toInt());
    // Must be set before the close, since GetDate reads it as soon as the modal wait ends.
    dayChosen_ = true;
    close();
}

void Calendar::pbClose_Action() {
    // GetDate answers with the given date here because dayChosen_ is still false; this only puts
    // the public whichDate back.
    whichDate = originalDate;
    close();
}
