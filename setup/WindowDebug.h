// The diagnostic window: a one-column list of messages, the newest at the top. It opens with
// the first message sent to it; closing it discards its messages.
#pragma once

#include "platform/OneInstance.h"
#include "platform/Window.h"

class QPainter;
namespace platform {
class FormBuilder;
class ListBox;
} // namespace platform

class WindowDebug : public platform::Window, public platform::OneInstance<WindowDebug> {
    Q_OBJECT
  public:
    explicit WindowDebug(QWidget* parent = nullptr);

    // The one window, shown: a window closed since the last message opens again, empty.
    static WindowDebug* instance();

    platform::ListBox* ListBoxDebug() const;

    void Event_Open();
    bool ListBoxDebug_CellBackgroundPaint(QPainter& g, int row, int column);

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    platform::FormBuilder* form_ = nullptr;
};
