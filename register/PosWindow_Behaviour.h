// Helpers shared by the register window's behaviour files: control look-ups that tolerate a
// control the form has not built, places in window coordinates, the drawer command and the
// window modes.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "register/PosWindow.h"

namespace platform {
class EditField;
class PagePanel;
class StaticText;
} // namespace platform

namespace posbehaviour {

// The weighted search's one statement for a case-folded search text: every product's score,
// barcode hit and filter marks in one read (columns ID, code, description, colour, size, price,
// discontinued, deleted, barcode hit, weight, colour ok, size ok), its bound values, and the
// search words the barcode rule tests.
struct ProductSearchStatement {
    QString sql;
    QVariantList params;
    QStringList words;
};
ProductSearchStatement productSearchStatement(const QString& searchText);

// A control's Left in window coordinates (the form's coordinates, also inside containers).
int windowLeft(const PosWindow& w, const QWidget* control);
void setWindowLeft(PosWindow& w, QWidget* control, int left);

// Visibility and enabling of a named control (nothing when the form has no such control).
void showControl(const PosWindow& w, const QString& name, bool visible, int index = -1);
void enableControl(const PosWindow& w, const QString& name, bool enabled);
// Shows the busy wheel for the life of the object (whatever way the work ends).
class BusyWheel {
public:
    explicit BusyWheel(const PosWindow& w) : window(w) { showControl(window, QStringLiteral("ProgressWheelBusy"), true); }
    ~BusyWheel() { showControl(window, QStringLiteral("ProgressWheelBusy"), false); }
    BusyWheel(const BusyWheel&) = delete;
    BusyWheel& operator=(const BusyWheel&) = delete;

private:
    const PosWindow& window;
};

// Text of a named static text or edit field.
void setControlText(const PosWindow& w, const QString& name, const QString& text);
// Text colour of a named static text (the hover colours of the glyph buttons).
void setTextColor(const PosWindow& w, const QString& name, QRgb color);
// Whether a KeyDown event's key is the one character `code` (13 Return, 3 Enter, 27 Escape...).
bool isKey(const QString& key, ushort code);
// Return or Enter.
bool isReturnKey(const QString& key);

// Fill colour of a named shape (oval, rectangle).
void setFillColor(const PosWindow& w, const QString& name, QRgb color);
// The orange close marks of the right-hand pages light up while the pointer is over them.
void lightCloseMark(const PosWindow& w, const QString& name, bool lit);
// The page of a named page panel.
void setPanelPage(const PosWindow& w, const QString& name, int value);
// Focus into an edit field, selecting its whole text when asked.
void focusField(const PosWindow& w, const QString& name, bool selectAll);
// Each way back to the selling page ends here, and so does the search box's size/colour grid
// giving way to the results: the product search field takes the focus with its text selected,
// so the next code typed or scanned replaces it and lands in the sale on screen. `empty` first
// clears a text that belongs to a sale no longer on screen.
void focusProductSearch(const PosWindow& w, bool empty = false);
// Sends the characters typed into the register's lists to the product search (made once, with
// the window's controls).
void routeTypedKeys(PosWindow& w);
// A drag from the search names its product by ID, so a drop adds the product pressed whatever a
// search does meanwhile; 0 from a drag that names none.
void setDraggedProduct(QMimeData& drag, int productID);
int draggedProduct(const QMimeData* drag);

// Gives the 34 shadow buttons their captions, colours, help tags, fonts and corners.
void styleButtons(PosWindow& w);

// Writes the drawer command (the text "7", twice) to the register's drawer port; false when
// the port is not open and nothing went out. The command goes only to the port the stored
// name chooses now (see followDrawerName).
bool writeDrawerCommand(PosWindow& w);
// When the stored name now chooses another port than the drawer's (the name was changed since
// the port was opened), closes the drawer's port, opens the one chosen now and sets
// cashDrawerStatus by the outcome. True when the drawer's port is then open.
bool followDrawerName(PosWindow& w);
// Shows the drawer button exactly while the drawer's port is open and a drawer is in use. The
// port calls it whenever it opens or closes, whoever opened it (the start, a login, the
// company setup's drawer test), and the settings load calls it when the drawer is switched on
// or off.
void showDrawerButton(PosWindow& w);

// The drawer's port among platform::SerialPort's ports for the stored device name, compared
// in any letter case with each port's name and device path: a port that is the name wins,
// else the one that holds it as a part. The default name "usbserial" also stands for the
// machine's USB serial adapter (ttyUSB*, ttyACM*). -1 when no port or more than one
// qualifies; `problem` then names the ports that compete, or the name looked for when none
// qualifies.
int findDrawerPort(const QString& storedName, QString* problem = nullptr);
// "Check usb connection", followed by the reason when no port or several ports match the
// stored name.
QString drawerConnectionMessage();

// Puts the register window into full screen or back into its windowed size, with the menu
// bars and resizing that go with each mode.
void applyScreenMode(PosWindow& w, bool fullScreen);
// Outside full screen the product window, when it exists, shows the shared menu bar.
void showMenuBarOnProductWindow(bool fullScreen);
// The windowed register is never larger than its content's largest size plus the menu bar.
void limitWindowSize(PosWindow& w);

// Makes Tab and Shift+Tab go between the login name and the password only, while the login
// page shows, whatever else the window's focus chain holds. Installed once, at the opening.
void closeLoginTabChain(PosWindow& w);

// ---- customer search ----
// The customer panel's weighted search as one read: the statement for the search text, its
// patterns appended to params; empty when the text holds no word. Rows: ID, FirstName,
// LastName, Phone, Email, Address, credit, best match first.
QString customerSearchSql(const QString& searchText, QVariantList& params);

} // namespace posbehaviour
