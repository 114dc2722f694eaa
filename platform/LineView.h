// A read-only view of many text lines: keeps the lines in a list and paints only those in sight,
// so a text of hundreds of thousands of lines fills it as fast as the lines are made.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QStringList>

namespace platform {

class LineView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit LineView(QWidget* parent = nullptr);

    // The whole text, lines joined by '\n' (a text ending in '\n' ends with an empty line).
    QString text() const { return lines_.join(QChar('\n')); }
    void setText(const QString& text);
    // Appends text to the last line; each '\n' in it starts a new line.
    void appendText(const QString& text);
    // As appendText, but the lines are kept inside the text itself instead of each being copied
    // out of it, so a text of many lines costs no allocation per line.
    void appendBlock(const QString& block);
    int lineCount() const { return int(lines_.size()); }

    void setColors(const QColor& text, const QColor& back);
    // The selected lines (whole lines, from a drag or select all), joined by '\n'.
    QString selectedText() const;
    void selectAll();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    void noteWidth(const QString& line);
    void adjustScrollBars();
    int lineAt(int y) const;

    QStringList lines_{QString()};
    QStringList blocks_; // the appended blocks that lines point into
    qsizetype widest_ = 0; // characters in the longest line
    QColor text_{0, 0, 0};
    QColor back_{255, 255, 255};
    int anchor_ = -1; // selection: lines anchor_..cursor_, none when anchor_ < 0
    int cursor_ = -1;
};

} // namespace platform
