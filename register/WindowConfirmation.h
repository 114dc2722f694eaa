// The register's own Yes/No question: one note and two buttons; the answer goes into the
// register window's confirmationWindowsResult.
#pragma once

#include "platform/OneInstance.h"
#include "platform/Window.h"

class WindowConfirmation : public platform::Window, public platform::OneInstance<WindowConfirmation> {
    Q_OBJECT
  public:
    explicit WindowConfirmation(QWidget* parent = nullptr);

    // Puts the question into the note; nothing else.
    void setNote(const QString& note);
    // Lowers the printing flag and closes the dialog (which ends the caller's modal wait).
    void closeMe();

    void pbYes_Action();
    void pbNo_Action();
    void Event_Open();
    bool Event_KeyDown(const QString& key);

    // Asks the question in the one dialog, set afresh, modally, and answers the register's result
    // (true for Yes). Without a register window the answer is No.
    static bool ask(const QString& question);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void answer(bool yes);
    bool answered_ = false;
};
