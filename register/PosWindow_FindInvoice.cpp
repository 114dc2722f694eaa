// The find-invoice page of the register: opening and leaving it, its search field, list
// buttons and close mark, the held-invoice badge on the top bar, and the invoice list's cells.
#include <QPainter>
#include <cmath>
#include <limits>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/RegisterLine.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_InvoiceList.h"
#include "register/PosWindow_Sale.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

// The search text as an invoice number: as printed (the shop's prefix, a hyphen and digits) or
// numeric text (a sign, a fraction or an exponent allowed) cut to a whole number; a number no
// invoice can have gives 0, which finds nothing.
bool invoiceNumber(const QString& text, int* number) {
    // A negative result here sends the text on to the plain numeric reading below; zero or more is
    // taken as the number itself.
    double value = static_cast<double>(ModUtil::printedNumber(text, Prefs::Pref_InvoicePrefix));
    if (value < 0) {
        bool numeric = false;
        // Accepts forms such as "1e3", which gives 1000, and "-5", which parses but later fails
        // the range test and becomes 0.
        value = text.toDouble(&numeric);
        if (!numeric || !std::isfinite(value))
            return false;
    }
    const double whole = std::trunc(value);
    // The range is tested while the value is still a double, because casting one that int cannot
    // hold is undefined. 12.9 is cut to 12 and passes; 0.9 is cut to 0 and does not.
    const bool fits = whole >= 1 && whole <= std::numeric_limits<int>::max();
    *number = fits ? static_cast<int>(whole) : 0;
    // True even when the number is 0: the text was numeric, so the caller must not fall back to a
    // name search.
    return true;
}

// Types 0 and 6 share a word, so the list does not tell them apart. Types 4 and 5 are the ones
// findSavedInvoice selects. An unknown type gives an empty string and a blank cell.
QString typeWord(int type) {
    switch (type) {
    case 0:
    case 6:
        return QStringLiteral("Sale");
    case 1:
        return QStringLiteral("Void");
    case 2:
        return QStringLiteral("Return");
    case 3:
        return QStringLiteral("Refund");
    case 4:
        return QStringLiteral("On Hold");
    case 5:
        return QStringLiteral("Outstanding");
    default:
        return QString();
    }
}

// Codes 3 to 7 have no word here and leave the cell blank, like any other unlisted code.
QString paymentWord(int type) {
    switch (type) {
    case 0:
        return QStringLiteral("Cash");
    case 1:
        return QStringLiteral("Visa");
    case 2:
        return QStringLiteral("Master");
    case 8:
        return QStringLiteral("A.E.");
    case 9:
        return QStringLiteral("Discover");
    default:
        return QString();
    }
}

} // namespace

// ---- opening and leaving ----

bool PosWindow::loadFindInvoicePanel() {
    if (!Prefs::isPosLogin) {
        platform::beep();
        return false;
    }
    // The cashier who keeps the sale keeps it on screen: the page does not open over it.
    if (!startOver())
        return false;
    enableControl(*this, "RoundRectanglePOSService", true);
    showControl(*this, "RoundRectanglePOSService", true);
    setControlText(*this, "EditFieldSearchInvoice", "Type here to search for invoice");
    setControlText(*this, "StaticTextPOSServiceTitle", "Find Invoice");
    // Set only after startOver has agreed, so a refusal leaves the page marked as closed.
    isFindingInvoice = true;
    // Opening runs no search by itself: rows of an earlier visit go, and the list stays empty
    // until a finder fills it.
    if (auto* list = control<platform::ListBox>("ListBoxInvoice"))
        list->deleteAllRows();
    setPanelPage(*this, "PagePanelRight", 2);
    setPanelPage(*this, "ppInvoicePanelButton1", 0);
    // The today and recent buttons choose page 2 as well; held invoices use page 1, so a caller
    // wanting those must switch after this call.
    setPanelPage(*this, "ppInvoicePanelButtonPage", 2);
    focusField(*this, "EditFieldSearchInvoice", true);
    return true;
}

void PosWindow::unloadFindInvoicePanel() {
    // With the page open start over asks nothing: the lines shown are a stored invoice's.
    startOver();
    // Cleared last, because startOver must still see the page as open to skip its question.
    isFindingInvoice = false;
}

// Closes the customer panel and refund mode before the page opens; false when either stayed
// (the cashier kept a sale there).
static bool leaveOtherPages(PosWindow& w) {
    // A refused unload shows only in the flag staying set, so each flag is read again after its
    // call.
    if (w.isCustomerInfoEntering) {
        w.unloadCustomerPanel();
        if (w.isCustomerInfoEntering)
            return false;
    }
    // If this step is refused, a customer panel closed above stays closed.
    if (w.isRefunding) {
        w.unloadRefundPanel();
        if (w.isRefunding)
            return false;
    }
    return true;
}

bool PosWindow::cmdFindInvoice_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdFindInvoice_MouseUp(int, int) {
    if (!Prefs::isPosLogin || isPaymentBoxOn) {
        platform::beep();
        return;
    }
    if (!leaveOtherPages(*this))
        return;
    // The button is a toggle: a second click closes the page.
    if (isFindingInvoice)
        unloadFindInvoicePanel();
    else
        loadFindInvoicePanel();
}

// ---- the search field ----

void PosWindow::EditFieldSearchInvoice_GotFocus() {
    // With everything selected, the next typed character replaces the hint or the previous search.
    if (auto* field = control<platform::EditField>("EditFieldSearchInvoice"))
        field->selectAll();
}

// Typing alone starts no search; the query waits for the key handled in KeyDown.
void PosWindow::EditFieldSearchInvoice_TextChange() {}

bool PosWindow::EditFieldSearchInvoice_KeyDown(const QString& key) {
    auto* field = control<platform::EditField>("EditFieldSearchInvoice");
    if (!field)
        return false;
    // Code 13 is the carriage return; code 3 is treated the same way.
    if (isKey(key, 13) || isKey(key, 3)) {
        const QString text = field->text();
        int number = 0;
        // A number wins over a name, so purely numeric text never reaches the customer search. In
        // refund mode the second argument is false, which drops type 4 invoices from the result;
        // type 5 remains.
        if (invoiceNumber(text, &number))
            findInvoice(number, !isRefunding);
        else
            findInvoiceByCustomer(text, !isRefunding);
        return false;
    }
    // Escape empties the field and gives up the focus, but leaves the listed invoices as they are.
    if (isKey(key, 27)) {
        field->setText(QString());
        focusField(*this, "EditFieldSearchInvoice", false);
        return true;
    }
    return false;
}

// ---- the list buttons ----

bool PosWindow::cmdShowSavedInvoice_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdShowSavedInvoice_MouseUp(int, int) {
    setPanelPage(*this, "ppInvoicePanelButtonPage", 1);
    findSavedInvoice();
}

bool PosWindow::cmdShowTodayInvoice_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdShowTodayInvoice_MouseUp(int, int) {
    setPanelPage(*this, "ppInvoicePanelButtonPage", 2);
    // Mode 1 lists from midnight today.
    findInvoiceByDate(!isRefunding, 1);
}

bool PosWindow::cmdShowRecentInvoice_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdShowRecentInvoice_MouseUp(int, int) {
    setPanelPage(*this, "ppInvoicePanelButtonPage", 2);
    // Mode 2 starts fourteen days back at midnight: on 20 March it lists from 6 March 00:00:00.
    findInvoiceByDate(!isRefunding, 2);
}

// ---- the close mark ----

void PosWindow::oInvoicePanelClose_MouseEnter() {
    lightCloseMark(*this, "oInvoicePanelClose", true);
}

void PosWindow::oInvoicePanelClose_MouseExit() {
    lightCloseMark(*this, "oInvoicePanelClose", false);
}

bool PosWindow::ssQuitInvoicePanel_MouseDown(int, int) {
    return true;
}

void PosWindow::ssQuitInvoicePanel_MouseUp(int, int) {
    // One close mark serves both the refund and the find page, so each is closed according to its
    // own flag.
    if (isRefunding)
        unloadRefundPanel();
    if (isFindingInvoice)
        unloadFindInvoicePanel();
}

// ---- the held-invoice badge ----

void PosWindow::rrOnHoldItems_MouseEnter() {
    setFillColor(*this, "rrOnHoldItems", 0x9EA2A2);
}

void PosWindow::rrOnHoldItems_MouseExit() {
    setFillColor(*this, "rrOnHoldItems", 0xF28E0F);
}

bool PosWindow::rrOnHoldItems_MouseDown(int, int) {
    return true;
}

bool PosWindow::stOnHoldItems_MouseDown(int, int) {
    if (!Prefs::isPosLogin || isPaymentBoxOn) {
        platform::beep();
        return false;
    }
    // With the find page already open the badge does nothing more, whereas cmdFindInvoice would
    // close it.
    if (!leaveOtherPages(*this) || isFindingInvoice)
        return false;
    // Opening can be refused when the cashier keeps the sale; then no search runs. The page switch
    // has to follow the opening, which sets page 2.
    if (loadFindInvoicePanel()) {
        setPanelPage(*this, "ppInvoicePanelButtonPage", 1);
        findSavedInvoice();
    }
    return false;
}

// ---- the invoice list's cells ----

bool PosWindow::ListBoxInvoice_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* list = control<platform::ListBox>("ListBoxInvoice");
    if (!list)
        return false;
    QColor colour = row % 2 == 0 ? QColor("#FFFFFF") : QColor("#EEF4FE");
    // The row may lie past the last invoice; it still gets its stripe, but selected is asked only
    // about rows that exist.
    if (row < list->rowCount() && list->selected(row))
        colour = QColor("#C8C8C8");
    g.fillRect(0, 0, list->columnWidth(column), list->defaultRowHeight(), colour);
    return true;
}

// Cells keep the raw database values and are turned into words and amounts only while painting, so
// fillInvoiceList can read the ID and marker back unformatted. Returns true when the text was
// drawn here.
bool PosWindow::ListBoxInvoice_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
    auto* list = control<platform::ListBox>("ListBoxInvoice");
    if (!list || row >= list->rowCount())
        return false;
    const QString cell = list->cell(row, column);
    // A lambda, so the conversion runs only for the columns that need a number.
    const auto value = [&] { return ModUtil::MoneyToDouble(cell); };
    switch (column) {
    case posinvoices::ColID:
        g.drawText(x, y, ModUtil::formatInvoiceNumber(static_cast<int>(value())));
        return true;
    case posinvoices::ColType:
        g.drawText(x, y, typeWord(static_cast<int>(value())));
        return true;
    case posinvoices::ColSubTotal:
    case posinvoices::ColTaxApplied:
    case posinvoices::ColTotal:
    case posinvoices::ColPaymentAmount:
    case posinvoices::ColChange: {
        const QString text = ModUtil::cFormat(value(), possale::kAmountPattern);
        const int width = g.fontMetrics().horizontalAdvance(text);
        // Aligns amounts right with a gap of 6, ignoring x: a column 80 wide and text 42 wide
        // start at 32.
        g.drawText(list->columnWidth(column) - width - 6, y, text);
        return true;
    }
    case posinvoices::ColPaymentType:
        g.drawText(x, y, paymentWord(static_cast<int>(value())));
        return true;
    case posinvoices::ColUserID:
    case posinvoices::ColCustomerName: {
        // An empty cell is turned away before any query is made.
        if (cell.isEmpty() || !App::instance() || !App::instance()->posDB)
            return false;
        // A name per painted cell, read afresh: a renamed user or customer shows at once.
        const QString sql = column == posinvoices::ColUserID
                                ? QStringLiteral("select firstname, lastname from User where id = ?")
                                : QStringLiteral("select firstname, lastname from Customers where id = ?");
        auto rs = App::instance()->posDB->sqlSelect(sql, {RegisterLine::integerValue(cell)});
        if (!rs)
            return false;
        // An id with no matching row draws a single space and still counts as painted; only a
        // refused select returns false.
        const QString name =
            rs->eof() ? QStringLiteral(" ")
                      : rs->field("FirstName").stringValue() + " " + rs->field("LastName").stringValue();
        g.drawText(x, y, name);
        return true;
    }
    // Columns without a case, the refundable marker among them, are not drawn here.
    default:
        return false;
    }
}
