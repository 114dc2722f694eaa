// The register's rounded command button with a drop shadow: a container of a shadow shape, a
// face shape and a caption. The face takes the highlight colour while the pointer is over it;
// the holding window handles the container's own mouse-down and mouse-up events.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

class ccShadowButton : public QWidget {
    Q_OBJECT
  public:
    // A filled round rectangle without border, as the button's shadow and face are drawn.
    class Shape : public QWidget {
      public:
        Shape(const QColor& fill, QWidget* parent);
        QColor fillColor() const { return fill_; }
        void setFillColor(const QColor& c);
        int ovalWidth() const { return ovalWidth_; }
        int ovalHeight() const { return ovalHeight_; }
        void setOvalWidth(int w);
        void setOvalHeight(int h);

      protected:
        void paintEvent(QPaintEvent*) override;

      private:
        QColor fill_;
        int ovalWidth_ = 20;
        int ovalHeight_ = 20;
    };

    explicit ccShadowButton(QWidget* parent = nullptr);

    // Fill of the face while the pointer is not over it, and while it is.
    QColor buttonColor{0, 0, 0};
    QColor highLightColor{0, 0, 0};

    // Handlers the window installs. MouseDown answers true to receive the matching MouseUp;
    // with no MouseDown handler the press is taken. Positions are the container's own.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;

    // Face event handlers.
    void RRButton_MouseExit();
    void RRButton_MouseEnter();

    // Setters, acting at once on the inner control they name.
    void setButtonName(const QString& text);
    void setButtonColor(const QColor& c);
    void setHighLightColor(const QColor& c);
    void setShadowColor(const QColor& c);
    void setHelpTag(const QString& text);
    void setFontSize(int size);
    void setFontName(const QString& name);
    void setOvalWeight(int size);
    void setFontColor(const QColor& c);

    // The inner controls: RRShadow, RRButton (nested in the shadow) and cmdButton (on the face).
    Shape* RRShadow() const { return shadow_; }
    Shape* RRButton() const { return face_; }
    QLabel* cmdButton() const { return caption_; }
    QString buttonName() const;

    QSize sizeHint() const override { return {87, 45}; }

  signals:
    // Raised after the handlers, for code that only listens.
    void mouseDownAt(int x, int y);
    void mouseUpAt(int x, int y);

  protected:
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    Shape* shadow_;
    Shape* face_;
    QLabel* caption_;
    bool pressed_ = false;
};
