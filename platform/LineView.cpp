// Line view: a list of lines painted from the visible rows of a fixed-pitch font, with scroll bars,
// whole-line selection and copy.
#include "platform/LineView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace platform {

LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    adjustScrollBars();
}

void LineView::setText(const QString& text) {
    lines_ = text.split(QChar('\n'));
    blocks_.clear();
    widest_ = 0;
    for (const QString& l : lines_)
        noteWidth(l);
    anchor_ = cursor_ = -1;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    adjustScrollBars();
    viewport()->update();
}

void LineView::appendText(const QString& text) {
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QChar('\n'));
    lines_.last() += parts.first();
    noteWidth(lines_.last());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        lines_.append(parts[i]);
        noteWidth(parts[i]);
    }
    adjustScrollBars();
    viewport()->update();
}

void LineView::appendBlock(const QString& block) {
    if (block.isEmpty())
        return;
    blocks_.append(block);
    const QString& kept = blocks_.last();
    qsizetype start = 0;
    for (bool first = true;; first = false) {
        const qsizetype end = kept.indexOf(QChar('\n'), start);
        // The line points into the kept block; a change to it (the next block's first piece
        // added to the last line) copies it first.
        const QString piece = QString::fromRawData(kept.constData() + start, (end < 0 ? kept.size() : end) - start);
        if (first)
            lines_.last() += piece;
        else
            lines_.append(piece);
        noteWidth(lines_.last());
        if (end < 0)
            break;
        start = end + 1;
    }
    adjustScrollBars();
    viewport()->update();
}

void LineView::setColors(const QColor& text, const QColor& back) {
    text_ = text;
    back_ = back;
    viewport()->update();
}

QString LineView::selectedText() const {
    if (anchor_ < 0)
        return QString();
    const int from = std::min(anchor_, cursor_);
    const int to = std::max(anchor_, cursor_);
    return lines_.mid(from, to - from + 1).join(QChar('\n'));
}

void LineView::selectAll() {
    anchor_ = 0;
    cursor_ = lineCount() - 1;
    viewport()->update();
}

void LineView::noteWidth(const QString& line) {
    widest_ = std::max(widest_, line.size());
}

void LineView::adjustScrollBars() {
    const QFontMetrics fm(font());
    const int pitch = std::max(1, fm.lineSpacing());
    const int visible = std::max(1, viewport()->height() / pitch);
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - visible));
    const int width = int(widest_) * fm.horizontalAdvance(QChar('M')) + 8;
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(std::max(1, fm.horizontalAdvance(QChar('M'))));
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
}

int LineView::lineAt(int y) const {
    const int pitch = std::max(1, QFontMetrics(font()).lineSpacing());
    const int line = verticalScrollBar()->value() + std::max(0, y) / pitch;
    return std::clamp(line, 0, lineCount() - 1);
}

void LineView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), back_);
    p.setFont(font());
    const QFontMetrics fm(font());
    const int pitch = std::max(1, fm.lineSpacing());
    const int first = verticalScrollBar()->value();
    const int x = 4 - horizontalScrollBar()->value();
    const int from = anchor_ < 0 ? -1 : std::min(anchor_, cursor_);
    const int to = anchor_ < 0 ? -2 : std::max(anchor_, cursor_);
    for (int i = first, y = 0; i < lineCount() && y < viewport()->height(); ++i, y += pitch) {
        if (i >= from && i <= to) {
            p.fillRect(0, y, viewport()->width(), pitch, palette().highlight());
            p.setPen(palette().highlightedText().color());
        } else {
            p.setPen(text_);
        }
        p.drawText(x, y + fm.ascent(), lines_[i]);
    }
}

void LineView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    adjustScrollBars();
}

void LineView::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        adjustScrollBars();
}

void LineView::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        if (anchor_ >= 0)
            QApplication::clipboard()->setText(selectedText());
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    QAbstractScrollArea::keyPressEvent(e); // arrows and page keys scroll
}

void LineView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(e);
    anchor_ = cursor_ = lineAt(int(e->position().y()));
    viewport()->update();
}

void LineView::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton) || anchor_ < 0)
        return;
    cursor_ = lineAt(int(e->position().y()));
    viewport()->update();
}

} // namespace platform
