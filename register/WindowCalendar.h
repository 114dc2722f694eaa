// The "Choose a Date" picker: a month grid from which the user picks one day, shown modally by
// GetDate, which answers the chosen moment (or the given one after "X") as total seconds.
//
// States: created (year rows filled) -> shown by GetDate (months browsed with the pop-ups and
// "<", "-", ">") -> closed by a day button (BevelButton1_Action), or cancelled by "X"
// (pbClose_Action) or any other close, and then gone; the next use makes a new picker.
#pragma once

#include <QDateTime>

#include "platform/OneInstance.h"
#include "platform/Window.h"

namespace platform {
class FormBuilder;
}

class Calendar : public platform::Window, public platform::OneInstance<Calendar> {
    Q_OBJECT
  public:
    explicit Calendar(QWidget* parent = nullptr);

    // Shows the month of the date modally; the chosen day's moment (the date's own time of
    // day), or the date itself after "X" or any other close, as seconds since the epoch. The
    // argument is not changed.
    double GetDate(const QDateTime& date);
    // Places the picker below its date field and reaching to its left, where the user sees the
    // field on the screen, wherever the field's window lies; kept on the screen.
    void placeBeside(const QWidget* field);
    // Sets both pop-ups and the day grid from whichDate.
    void update();

    // The month on show and, at the end, the chosen date; a copy of the given date.
    QDateTime whichDate;
    QDateTime originalDate;

    void Event_Open();
    void PopupMonth_Change();
    void PopupYear_Change();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void BevelButton1_Action(QWidget* button);
    void pbClose_Action();

  private:
    void CreateControls();
    // Months and years the pop-ups offer.
    static constexpr int kFirstYear = 1904;
    static constexpr int kLastYear = 2039;

    platform::FormBuilder* form_ = nullptr;
    // A day button ended the showing.
    bool dayChosen_ = false;
};
