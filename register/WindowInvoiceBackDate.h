// The invoice back-date dialog: shows an invoice's number and date, lets the user pick a new
// date in the date picker, and stores it in the invoice and every one of its lines.
//
// States of one use: set up by the caller (invoiceID, invoiceDate, stInvoice, the date field)
// -> shown modally -> dates picked (EditFieldFromDate_MouseDown, any number of times) -> hidden
// by Save (saveInvoiceDate) or closed by Cancel (nothing written).
#pragma once

#include <QDateTime>

#include "platform/OneInstance.h"
#include "platform/Window.h"

class WindowInvoiceBackDate : public platform::Window, public platform::OneInstance<WindowInvoiceBackDate> {
    Q_OBJECT
  public:
    WindowInvoiceBackDate();

    // The invoice's creation date as the caller read it, then as picked; invalid when the
    // caller could not read the invoice (Save then writes nothing).
    QDateTime invoiceDate;
    int invoiceID = 0;

    bool EditFieldFromDate_MouseDown(int x, int y);
    void EditFieldFromDate_TextChange();
    void PushButton1_Action();
    void PushButton2_Action();
    void Event_Open();
    void Event_Activate();

    // The date in the locale's short date format.
    QString dateToString(const QDateTime& date) const;
    // Stores invoiceDate in the invoice row and its lines, in one save scope. False (nothing
    // stored, the reason shown once) when the invoice was not read, is no longer stored or a
    // write failed; it stops at the first failure.
    bool saveInvoiceDate();

  protected:
    void changeEvent(QEvent* e) override;
};
