// Common frame of the back-office windows opened from the register: a titled window with a
// button that closes it, which tells the register it is open while it is shown and that it
// has closed however it was closed (its button, the title bar's close box or a key).
#pragma once

#include <functional>

#include "platform/Window.h"

class PosWindow;
class QPushButton;

class BackOfficeWindow : public platform::Window {
    Q_OBJECT
  public:
    // openFlag is the register's flag for this window (none for a window without one).
    BackOfficeWindow(const QString& objectName, const QString& title, bool PosWindow::*openFlag,
                     QWidget* parent = nullptr);

  protected:
    // Adds the push button that closes the window under its form name; its action defaults
    // to closing the window.
    QPushButton* addCloseButton(const QString& name, const QString& caption,
                                std::function<void()> action = {});
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void setOpenFlag(bool open);
    bool PosWindow::*openFlag_;
    QPointer<PosWindow> register_;
};
