// The drawn shapes of the forms: round rectangle, oval, rectangle and separator line. They hold
// other controls (frames, badges) and raise mouse events to their window.
#pragma once

#include <QColor>
#include <QWidget>

#include "platform/ControlEvents.h"

namespace platform {

// Fill and border shared by the filled shapes.
class Shape : public QWidget, public ControlEvents {
    Q_OBJECT
  public:
    explicit Shape(QWidget* parent = nullptr);

    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& c);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);
    QString helpTag() const { return toolTip(); }
    void setHelpTag(const QString& tag) { setToolTip(tag); }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // Draws the shape in r with the painter's pen and brush already set.
    virtual void drawShape(class QPainter& p, const QRectF& r) const = 0;

  private:
    QColor fill_{255, 255, 255};
    QColor borderColor_{0, 0, 0};
    int borderWidth_ = 1;
};

class RoundRectangle : public Shape {
    Q_OBJECT
  public:
    explicit RoundRectangle(QWidget* parent = nullptr);
    // Width and height of the corner oval.
    int ovalWidth() const { return ovalWidth_; }
    int ovalHeight() const { return ovalHeight_; }
    void setOval(int width, int height);

  protected:
    void drawShape(QPainter& p, const QRectF& r) const override;

  private:
    int ovalWidth_ = 10;
    int ovalHeight_ = 10;
};

class Oval : public Shape {
    Q_OBJECT
  public:
    explicit Oval(QWidget* parent = nullptr);

  protected:
    void drawShape(QPainter& p, const QRectF& r) const override;
};

class RectangleShape : public Shape {
    Q_OBJECT
  public:
    explicit RectangleShape(QWidget* parent = nullptr);

  protected:
    void drawShape(QPainter& p, const QRectF& r) const override;
};

// A straight line across the control's longer side, in the border colour.
class Separator : public Shape {
    Q_OBJECT
  public:
    explicit Separator(QWidget* parent = nullptr);
    bool vertical() const { return height() > width(); }

  protected:
    void drawShape(QPainter& p, const QRectF& r) const override;
};

} // namespace platform
