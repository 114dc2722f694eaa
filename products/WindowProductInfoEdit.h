// The lookup value dialog: adds one value to a lookup table of the product form's combo boxes
// and hands it back to the product window. Closing it ends the instance.
#pragma once

#include "platform/OneInstance.h"
#include "products/SmallEntryDialog.h"

class WindowProductInfoEdit : public SmallEntryDialog, public platform::OneInstance<WindowProductInfoEdit> {
    Q_OBJECT
  public:
    WindowProductInfoEdit();

    // The table that receives the value, and the caption shown over the field.
    void setTableName(const QString& table, const QString& caption);
    // Stores the typed text (as typed) unless it is blank after trimming (a beep) or the table
    // holds it already in any letter case; then hands it to the product window and closes. A
    // refused value leaves the dialog open.
    void saveItm();

    QString tableName;

  protected:
    void confirm() override { saveItm(); }
    void cancel() override { close(); }
    // Only the opening sets the menu bar; an activation leaves it as it is.
    void Event_Activate() override {}
};
