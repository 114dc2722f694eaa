// The one-line text prompt of the product window (names of new colours, sizes and templates):
// it hides itself instead of closing, so its answer outlives the modal showing.
#pragma once

#include "platform/OneInstance.h"
#include "products/SmallEntryDialog.h"

class WindowInputBox : public SmallEntryDialog, public platform::OneInstance<WindowInputBox> {
    Q_OBJECT
  public:
    WindowInputBox();

    void setTitle(const QString& text);
    // Copied into inputValue; the next showing empties it again.
    void setDefault(const QString& text);

    // The typed text (untrimmed) after a confirm; empty after a cancel.
    QString inputValue;

  protected:
    void confirm() override;
    void cancel() override;
    // "+" acts at the release of the press it claimed.
    bool actionMouseDown() override { return true; }
    void actionMouseUp() override { confirm(); }
    // Every opening starts again with an empty field and answer.
    void showEvent(QShowEvent* e) override;
};
