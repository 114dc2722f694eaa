// A read-only view of many text lines: keeps the lines as UTF-8 in large shared blocks with an
// index of where each line lies, and paints only those in sight, so a text of hundreds of
// thousands of lines fills it about as fast as the lines are made and costs half the memory of
// the same text held as UTF-16 strings.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace platform {

class LineView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit LineView(QWidget* parent = nullptr);
    ~LineView() override;

    // The whole text, lines joined by '\n' (a text ending in '\n' ends with an empty line).
    QString text() const;
    void setText(const QString& text);
    // Appends text to the last line; each '\n' in it starts a new line.
    void appendText(QStringView text);
    // Appends one line (its text must hold no '\n'): the text goes to the end of the last line
    // and a new, empty last line begins, as appendText(line + '\n') does. Scroll bars and the
    // picture follow once control returns to the event loop, not at each line.
    void appendLine(QStringView line);
    int lineCount() const { return int(lines_.size()); }
    QString line(int index) const;

    void setColors(const QColor& text, const QColor& back);
    // The selected lines (whole lines, from a drag or select all), joined by '\n'.
    QString selectedText() const;
    // The view's two edit commands, from its keys and from the Edit menu. Copy puts the
    // selected lines on the clipboard; without a selection the clipboard stays as it was.
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void copy();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    struct Line {
        quint32 block = 0;
        quint32 offset = 0;
        quint32 size = 0; // bytes
    };
    struct Block;
    void clear();
    // Room for at least bytes at the end of the current block (a new block when it is full).
    char* room(qsizetype bytes);
    // Writes piece after the last line's text (the line is moved when it cannot grow in place).
    void appendToLast(QStringView piece);
    // appendText without bringing the scroll bars and the picture up to date.
    void appendPieces(QStringView text);
    QByteArrayView bytes(const Line& l) const;
    QString joined(int from, int to) const;
    void changed();
    void settle();
    void adjustScrollBars();
    int lineAt(int y) const;

    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<Line> lines_;
    qsizetype widest_ = 0; // UTF-16 units in the longest line
    bool settlePending_ = false;
    QColor text_{0, 0, 0};
    QColor back_{255, 255, 255};
    int anchor_ = -1; // selection: lines anchor_..cursor_, none when anchor_ < 0
    int cursor_ = -1;
};

} // namespace platform
