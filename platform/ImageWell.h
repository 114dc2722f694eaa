// The image well of the forms: shows a picture centred and scaled down to fit, accepts dropped
// pictures, texts and files when a DropObject handler is wired, and raises mouse events.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/ControlEvents.h"

namespace platform {

class ImageWell : public QWidget, public ControlEvents {
    Q_OBJECT
  public:
    explicit ImageWell(QWidget* parent = nullptr);

    QImage image() const { return image_; }
    void setImage(const QImage& image);
    bool hasImage() const { return !image_.isNull(); }
    QString helpTag() const { return toolTip(); }
    void setHelpTag(const QString& tag) { setToolTip(tag); }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    QImage image_;
};

} // namespace platform
