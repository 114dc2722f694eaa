// The image well of the forms: shows a picture centred and scaled down to fit, accepts dropped
// pictures, texts and files when a DropObject handler is wired, and raises mouse events.
#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

class QMimeData;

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
    // Once either is called, only what they name is accepted as a drop: pictures, and local
    // files whose extension (".jpg", letter case ignored) is listed.
    void acceptPictureDrop();
    void acceptFileDrop(const QStringList& extensions);
    // Whether a drag carrying this data would be accepted.
    bool acceptsDrop(const QMimeData* mime) const;
    void setHelpTag(const QString& tag) { setToolTip(tag); }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    QImage image_;
    bool restricted_ = false;
    bool acceptPictures_ = false;
    QStringList extensions_;
};

} // namespace platform
