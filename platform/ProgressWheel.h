// The progress wheel of the forms: a small spinning busy indicator that turns while shown.
#pragma once

#include <QWidget>

class QTimer;

namespace platform {

class ProgressWheel : public QWidget {
    Q_OBJECT
  public:
    explicit ProgressWheel(QWidget* parent = nullptr);
    // The spoke drawn brightest (0 to 11); advances one step per tick while shown.
    int step() const { return step_; }
    void advance();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    QTimer* timer_;
    int step_ = 0;
};

} // namespace platform
