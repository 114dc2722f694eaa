// Line view: a list of lines painted from the visible rows of a fixed-pitch font, with scroll bars,
// whole-line selection and copy.
#include "platform/LineView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace platform {

namespace {

// Text of the lines is kept in blocks. The first is small, for the short texts most views hold;
// the next are of kBlockSize (a longer line gets a larger block), aligned to it, so that the
// system can back each with one large page instead of 512 small ones: a long report then costs
// one page fault per 2 MiB of text instead of one per 4 KiB.
constexpr qsizetype kFirstBlockSize = qsizetype(64) << 10;
constexpr qsizetype kBlockSize = qsizetype(2) << 20;

// Writes text as UTF-8 at out (room for 3 bytes per UTF-16 unit) and returns the bytes written.
qsizetype encodeUtf8(QStringView text, char* out) {
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    // Two plain loops the compiler runs many units at a time: is it ASCII, then narrow it.
    char16_t all = 0;
    for (qsizetype i = 0; i < n; ++i)
        all |= in[i];
    if (all < 0x80) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(in[i]);
        return n;
    }
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return encoder.appendToBuffer(out, text) - out;
}

// Decodes UTF-8 at out (room for one unit per byte) and returns the end of what was written.
QChar* decodeUtf8(QByteArrayView bytes, QChar* out) {
    const char* in = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i < n && static_cast<unsigned char>(in[i]) < 0x80; ++i)
        out[i] = QLatin1Char(in[i]);
    if (i == n)
        return out + n;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return decoder.appendToBuffer(out + i, bytes.sliced(i));
}

} // namespace

struct LineView::Block {
    Block(qsizetype bytes, bool first) {
        if (first && bytes <= kFirstBlockSize) {
            size = kFirstBlockSize;
            data.reset(static_cast<char*>(std::malloc(size_t(size))));
        } else {
            size = (bytes + kBlockSize - 1) / kBlockSize * kBlockSize;
            data.reset(static_cast<char*>(std::aligned_alloc(size_t(kBlockSize), size_t(size))));
#ifdef MADV_HUGEPAGE
            if (data)
                madvise(data.get(), size_t(size), MADV_HUGEPAGE); // a hint; small pages serve without it
#endif
        }
        if (!data)
            throw std::bad_alloc();
    }
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> data;
    qsizetype size = 0;
    qsizetype used = 0;
};

LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    clear();
    adjustScrollBars();
}

LineView::~LineView() = default;

void LineView::clear() {
    blocks_.clear();
    lines_.clear();
    lines_.push_back({});
    widest_ = 0;
    anchor_ = cursor_ = -1;
}

char* LineView::room(qsizetype bytes) {
    if (blocks_.empty() || blocks_.back()->size - blocks_.back()->used < bytes)
        blocks_.push_back(std::make_unique<Block>(bytes, blocks_.empty()));
    Block& b = *blocks_.back();
    return b.data.get() + b.used;
}

void LineView::appendToLast(QStringView piece) {
    Line& last = lines_.back();
    widest_ = std::max(widest_, qsizetype(last.size) + piece.size()); // bytes bound the units
    if (piece.isEmpty())
        return;
    const qsizetype most = 3 * piece.size();
    const Block* b = blocks_.empty() ? nullptr : blocks_.back().get();
    const bool growsInPlace = b && last.block == blocks_.size() - 1 &&
                              qsizetype(last.offset) + last.size == b->used && b->size - b->used >= most;
    if (last.size > 0 && !growsInPlace) {
        // The line cannot grow where it lies: it moves to new room with space for the piece after it.
        const QByteArrayView old = bytes(last);
        char* out = room(old.size() + most);
        memcpy(out, old.data(), size_t(old.size()));
        Block& moved = *blocks_.back();
        last = {quint32(blocks_.size() - 1), quint32(moved.used), quint32(old.size())};
        moved.used += old.size();
    }
    char* out = room(most);
    Block& to = *blocks_.back();
    if (last.size == 0)
        last = {quint32(blocks_.size() - 1), quint32(to.used), 0};
    const qsizetype n = encodeUtf8(piece, out);
    last.size += quint32(n);
    to.used += n;
}

QByteArrayView LineView::bytes(const Line& l) const {
    if (l.size == 0)
        return {};
    return QByteArrayView(blocks_[l.block]->data.get() + l.offset, l.size);
}

QString LineView::line(int index) const {
    if (index < 0 || index >= lineCount())
        return {};
    return QString::fromUtf8(bytes(lines_[size_t(index)]));
}

QString LineView::joined(int from, int to) const {
    qsizetype most = 0;
    for (int i = from; i <= to; ++i)
        most += lines_[size_t(i)].size + 1;
    QString out(most, Qt::Uninitialized);
    QChar* w = out.data();
    for (int i = from; i <= to; ++i) {
        if (i > from)
            *w++ = QLatin1Char('\n');
        w = decodeUtf8(bytes(lines_[size_t(i)]), w);
    }
    out.truncate(w - out.constData());
    return out;
}

QString LineView::text() const {
    return joined(0, lineCount() - 1);
}

void LineView::setText(const QString& text) {
    clear();
    appendPieces(text);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    settle();
}

void LineView::appendText(QStringView text) {
    if (text.isEmpty())
        return;
    appendPieces(text);
    settle();
}

void LineView::appendPieces(QStringView text) {
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        appendToLast(text.sliced(start, (end < 0 ? text.size() : end) - start));
        if (end < 0)
            break;
        lines_.push_back({});
        start = end + 1;
    }
}

void LineView::appendLine(QStringView line) {
    appendToLast(line);
    lines_.push_back({});
    changed();
}

void LineView::changed() {
    // Many lines come at once from a report: the scroll bars and the picture are brought up to
    // date once, when the event loop next turns.
    if (settlePending_)
        return;
    settlePending_ = true;
    QMetaObject::invokeMethod(this, &LineView::settle, Qt::QueuedConnection);
}

void LineView::settle() {
    settlePending_ = false;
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
    return joined(from, to);
}

void LineView::selectAll() {
    anchor_ = 0;
    cursor_ = lineCount() - 1;
    viewport()->update();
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
        p.drawText(x, y + fm.ascent(), line(i));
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

void LineView::copy() {
    if (anchor_ >= 0)
        QApplication::clipboard()->setText(selectedText());
}

void LineView::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        copy();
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
