// The field label editor: a new name for one of the product form's seven renameable labels,
// stored in the settings row and its global. Closing it ends the instance.
#pragma once

#include "platform/OneInstance.h"
#include "products/SmallEntryDialog.h"

class WindowProductCustomizeFieldEditor : public SmallEntryDialog,
                                          public platform::OneInstance<WindowProductCustomizeFieldEditor> {
    Q_OBJECT
  public:
    WindowProductCustomizeFieldEditor();

    // The settings column whose label is edited ("productCustomizedField1" to "...7").
    void setFieldName(const QString& column);
    // Stores the typed text untrimmed in the column and its global, then closes. A blank text
    // (beeped), a column outside the seven, or a failed update (reported) changes nothing and
    // keeps it open.
    void saveItem();

    QString fieldName;

  protected:
    void confirm() override { saveItem(); }
    void cancel() override { close(); }
    // "Save", as Return and Enter, saves at the press.
    bool actionMouseDown() override;
};
