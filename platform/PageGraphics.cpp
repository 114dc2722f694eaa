// Page graphics over Qt PrintSupport (printer and PDF), the recording context and the test seam.
#include "platform/PageGraphics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace platform {

namespace {

// The face of a printed text: the chosen one, or by default Arial (fontconfig gives a
// metric-compatible face where Arial itself is missing).
QFont styleFont(const QString& face, int size, bool bold, bool italic) {
    QFont font(face.isEmpty() ? QStringLiteral("Arial") : face);
    // The default face falls back to another sans-serif where it is missing; a chosen face is
    // matched by its name alone.
    font.setStyleHint(face.isEmpty() ? QFont::SansSerif : QFont::AnyStyle);
    // Without hinting, advance widths grow in proportion to the size, so a width measured in page
    // units still holds when the text is drawn at the printer's much finer resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    // One font pixel is one page unit, since applyScale maps units to the device. Qt refuses a
    // pixel size of zero or less, hence the floor of 1.
    font.setPixelSize(size < 1 ? 1 : size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Metrics of every font style drawn so far: measuring builds a font engine each time otherwise.
// The entries hold font engines of the application's font database, so they are freed when the
// application object ends, before that database goes.
QHash<QString, QFontMetricsF*>& metricsCache() {
    static QHash<QString, QFontMetricsF*> cache;
    return cache;
}

void freeMetricsCache() {
    qDeleteAll(metricsCache());
    // Emptying the table after the deletes leaves no dangling pointers, and a later metrics() call
    // then finds it empty and registers this routine again.
    metricsCache().clear();
}

const QFontMetricsF& metrics(const QString& face, int size, bool bold, bool italic) {
    QHash<QString, QFontMetricsF*>& cache = metricsCache();
    // Entries are never removed singly, so the table is empty only before the first entry or after
    // freeMetricsCache, and the routine is registered once for each filling.
    if (cache.isEmpty())
        qAddPostRoutine(freeMetricsCache);
    // The size has the same floor as in styleFont, so 0 and 1 share an entry. The slash keeps a
    // face name that ends in a digit apart from the size; the default face at 12 bold has the key
    // "/12b".
    const QString key = face + QLatin1Char('/') + QString::number(size < 1 ? 1 : size) + (bold ? "b" : "") +
                        (italic ? "i" : "");
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, new QFontMetricsF(styleFont(face, size, bold, italic)));
    // The metrics live on the heap and the table holds only pointers, so this reference stays good
    // when later entries make the table grow.
    return **it;
}

QStringList linesOf(const QString& text) {
    // The two-character line end comes first in the pattern; otherwise "a\r\nb" would split into
    // three lines with an empty one in the middle. An empty text gives one empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

bool hasLineEnd(const QString& text) {
    // Lets the common single-line text skip the regular expression, both when measuring and when
    // drawing.
    return text.contains('\n') || text.contains('\r');
}

double widthIn(const QFontMetricsF& fm, const QString& text) {
    if (!hasLineEnd(text))
        return fm.horizontalAdvance(text);
    // A text of several lines is as wide as its widest line, not as the sum of them.
    double widest = 0.0;
    for (const QString& line : linesOf(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

} // namespace

// ---- PageGraphics ----

double PageGraphics::stringWidth(const QString& text) const {
    return widthIn(metrics(face_, textSize_, bold_, italic_), text);
}

double PageGraphics::textHeight() const {
    // Ascent plus descent in page units, without extra leading; the printer back end steps by it
    // from line to line.
    return metrics(face_, textSize_, bold_, italic_).height();
}

QString PageGraphics::elidedText(const QString& text, double width) const {
    if (stringWidth(text) <= width)
        return text;
    const QFontMetricsF& fm = metrics(face_, textSize_, bold_, italic_);
    const QString ellipsis(QChar(0x2026));
    // Where not even the ellipsis fits, nothing is written rather than something that runs over
    // the edge.
    if (fm.horizontalAdvance(ellipsis) > width)
        return {};
    // Shaping the cut text may come out a fraction wider than the metrics' own estimate.
    QString cut = fm.elidedText(text, Qt::ElideRight, width);
    // The room offered shrinks by one unit a pass while the test stays against the full width.
    // With width 50 and a cut that measures 50.3, a cut made for 49 is tried and kept if it
    // measures 50 or less.
    for (double room = width; room > 0 && stringWidth(cut) > width; room -= 1)
        cut = fm.elidedText(text, Qt::ElideRight, room);
    // The loop can also end because the room ran out, so the result is measured once more and
    // dropped if it is still too wide.
    return stringWidth(cut) <= width ? cut : QString();
}

QStringList PageGraphics::wrappedLines(const QString& text, double width) const {
    QStringList out;
    for (const QString& paragraph : linesOf(text)) {
        // A paragraph that fits keeps its blanks exactly as they are; one that has to be broken
        // loses leading, trailing and repeated blanks, since it is rebuilt from its words.
        if (stringWidth(paragraph) <= width) {
            out << paragraph;
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (stringWidth(joined) <= width) {
                line = joined;
                continue;
            }
            // The line is empty when the first word of a paragraph is already too wide; without
            // this test a blank line would come out before it.
            if (!line.isEmpty())
                out << line;
            // The word opens the next line. If it is too wide by itself it is cut below, and what
            // remains stays in line, so the following words can join it.
            line = word;
            while (line.size() > 1 && stringWidth(line) > width) {
                // The longest start that fits, found by halving (a word may be thousands of
                // characters long); at least one character, never half a surrogate pair.
                qsizetype fits = 1, wider = line.size();
                // Throughout, fits is a length taken to fit and wider one known not to. For 10
                // characters of which 6 fit, the pair goes 1/10, 5/10, 5/7, 6/7 and stops with
                // fits at 6. This relies on a longer start never being narrower.
                while (wider - fits > 1) {
                    const qsizetype mid = (fits + wider) / 2;
                    (stringWidth(line.left(mid)) <= width ? fits : wider) = mid;
                }
                // As fits stays below wider, n is less than the length of the line and line.at(n)
                // is a valid index.
                qsizetype n = fits;
                while (n > 1 && line.at(n).isLowSurrogate())
                    --n;
                // Stepping back stopped at 1 with a pair at the very start, so the whole pair is
                // taken even if it is too wide. At least one character leaves the line in each
                // pass, which is what ends the outer loop.
                if (line.at(n).isLowSurrogate())
                    ++n;
                // Words joined by slashes ("Blue/Grey") break after one where they can, so that
                // each stays whole.
                for (qsizetype k = n; k > 1; --k)
                    if (line.at(k - 1) == QLatin1Char('/')) {
                        // k counts the characters up to and including the slash. If 7 characters
                        // of "Blue/Grey" fit, k stops at 5, "Blue/" goes out and "Grey" stays in
                        // line. A slash in first place is not used, as it would stand alone.
                        n = k;
                        break;
                    }
                out << line.left(n);
                line = line.mid(n);
            }
        }
        // Written even when empty, so each paragraph yields at least one line and a blank line in
        // the text keeps its place.
        out << line;
    }
    return out;
}

void PageGraphics::setUnitsAcross(int units) {
    // Zero or a negative count leaves the former scale in force and keeps the division below from
    // failing.
    if (units < 1)
        return;
    // Worked out from the size in points and not from the current units, so repeated calls do not
    // build on each other. A page of 595 by 842 points at 1190 units across has 0.5 points a unit
    // and is 1684 units high.
    pointsPerUnit_ = static_cast<double>(pointsWide_) / units;
    width_ = units;
    height_ = static_cast<int>(pointsHigh_ / pointsPerUnit_);
    // Comes last because the printer back end reads the new points per unit here to set its scale.
    doUnitsChanged();
}

void PageGraphics::drawString(const QString& text, int x, int y) {
    // Once a job is finished or abandoned, drawing calls do nothing; the test stands in these
    // public methods so that the back ends need not repeat it.
    if (!finished_)
        doDrawString(text, x, y);
}

void PageGraphics::drawLine(int x1, int y1, int x2, int y2) {
    if (!finished_)
        doDrawLine(x1, y1, x2, y2);
}

void PageGraphics::drawRect(int x, int y, int w, int h) {
    if (!finished_)
        doDrawRect(x, y, w, h, 0, 0, false);
}

void PageGraphics::drawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    // A negative arc counts as 0, so the back ends can tell a rounded corner by an arc above 0.
    if (!finished_)
        doDrawRect(x, y, w, h, arcWidth < 0 ? 0 : arcWidth, arcHeight < 0 ? 0 : arcHeight, false);
}

void PageGraphics::fillRect(int x, int y, int w, int h) {
    if (!finished_)
        doDrawRect(x, y, w, h, 0, 0, true);
}

void PageGraphics::drawPicture(const QImage& picture, int x, int y, int w, int h) {
    if (!finished_ && !picture.isNull())
        doDrawPicture(picture, x, y, w, h);
}

void PageGraphics::nextPage() {
    if (finished_)
        return;
    // Counted before the back end is told, so a back end that reads the page number there, as the
    // recorder does, gets the page being started.
    ++page_;
    doNextPage();
}

void PageGraphics::abandon() {
    if (finished_)
        return;
    // Marks the job as over, so a later finish(), the one in the printer back end's destructor
    // included, does not run doFinish on an aborted job.
    finished_ = true;
    doAbandon();
}

bool PageGraphics::finish() {
    // The back end is ended once; further calls return the remembered result, so a caller may
    // finish explicitly and let the destructor do it again.
    if (!finished_) {
        finished_ = true;
        finishResult_ = doFinish();
    }
    return finishResult_;
}

// ---- the printer and PDF back end ----

namespace {

// Draws in page units on a painter scaled to the printer. begin() has to succeed before anything
// is drawn. Failures along the way are gathered and reported by finish().
class PrinterGraphics : public PageGraphics {
  public:
    PrinterGraphics(std::unique_ptr<QPrinter> printer, int width, int height)
        : PageGraphics(width, height), printer_(std::move(printer)) {}
    // A job dropped without finish() is still completed. It is done here because the base
    // destructor could no longer reach this class's doFinish.
    ~PrinterGraphics() override { finish(); }

    bool begin() {
        if (!painter_.begin(printer_.get()))
            return false;
        // Needs an active painter, so it follows a successful begin.
        applyScale();
        return true;
    }

  protected:
    void doDrawString(const QString& text, int x, int y) override {
        // Font and colour are set for every string, since the caller may have changed the style
        // since the last one.
        painter_.setFont(styleFont(fontFace(), textSize(), bold(), italic()));
        painter_.setPen(foreColor());
        if (!hasLineEnd(text)) {
            painter_.drawText(QPointF(x, y), text);
            return;
        }
        // y is the baseline of the first line; each further line goes one text height lower, in
        // the same units as the coordinates.
        const double step = textHeight();
        double baseline = y;
        for (const QString& line : linesOf(text)) {
            painter_.drawText(QPointF(x, baseline), line);
            baseline += step;
        }
    }
    void doDrawLine(int x1, int y1, int x2, int y2) override {
        usePen();
        painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    void doDrawRect(int x, int y, int w, int h, int arcWidth, int arcHeight, bool filled) override {
        const QRectF box(x, y, w, h);
        if (filled) {
            // A fill has no outline, so the pen is not involved and the box keeps its exact size.
            painter_.fillRect(box, foreColor());
            return;
        }
        usePen();
        painter_.setBrush(Qt::NoBrush);
        // The arcs are the full width and height of the corner ellipse while Qt wants radii, so an
        // arc of 10 becomes a radius of 5.
        if (arcWidth > 0 || arcHeight > 0)
            painter_.drawRoundedRect(box, arcWidth / 2.0, arcHeight / 2.0);
        else
            painter_.drawRect(box);
    }
    void doDrawPicture(const QImage& picture, int x, int y, int w, int h) override {
        painter_.drawImage(QRectF(x, y, w, h), picture);
    }
    void doNextPage() override {
        // nextPage() returns nothing to its caller, so the failure is kept and makes finish()
        // answer false.
        if (!printer_->newPage())
            failed_ = true;
        applyScale();
    }
    void doUnitsChanged() override { applyScale(); }
    void doAbandon() override {
        // The order counts: the abort is asked while the job is open, because ending the painter
        // is what completes a job, and the file is removed only after the painter has let go of
        // it.
        printer_->abort();
        if (painter_.isActive())
            painter_.end();
        // A file job leaves no file behind.
        if (!printer_->outputFileName().isEmpty())
            QFile::remove(printer_->outputFileName());
    }
    bool doFinish() override {
        // Ended before the printer's state is read, as the last output may fail only now. A
        // painter that never began counts as ended.
        const bool ended = painter_.isActive() ? painter_.end() : true;
        if (!ended || failed_ || printer_->printerState() == QPrinter::Error) {
            error_ = printer_->outputFileName().isEmpty()
                         ? QStringLiteral("The printer did not accept the job.")
                         : QStringLiteral("The file could not be written: ") + printer_->outputFileName();
            return false;
        }
        return true;
    }

  private:
    void applyScale() {
        // Scaling multiplies the transform in force, so it starts from a clean one; otherwise each
        // new page or change of units would enlarge the drawing again.
        painter_.resetTransform();
        // From units to points to device dots: at 1200 dots per inch and 0.5 points a unit, one
        // unit is 1200 / 72 * 0.5, about 8.3 dots.
        painter_.scale(printer_->logicalDpiX() / 72.0 * pointsPerUnit(),
                       printer_->logicalDpiY() / 72.0 * pointsPerUnit());
        painter_.setRenderHint(QPainter::Antialiasing);
    }
    void usePen() {
        QPen pen(foreColor());
        // A Qt pen has one width, so the larger of the two is used: 1 wide and 3 high draws 3. The
        // floor of 1 avoids width 0, which Qt draws as a hairline one device dot thick whatever
        // the scale.
        pen.setWidthF(std::max(penWidth(), penHeight()) < 1 ? 1 : std::max(penWidth(), penHeight()));
        painter_.setPen(pen);
    }

    std::unique_ptr<QPrinter> printer_;
    // Declared after the printer so that it is destroyed before it; a painter must not outlive the
    // device it draws on.
    QPainter painter_;
    bool failed_ = false;
};

// Starts drawing on a configured printer; the job's size is its printable area in points.
PrintJob startOn(std::unique_ptr<QPrinter> printer, const QString& failMessage) {
    // The area without the margins, cut to whole points. It is read before the printer is moved
    // into the graphics object.
    const QRectF area = printer->pageLayout().paintRectPoints();
    auto graphics = std::make_shared<PrinterGraphics>(std::move(printer), static_cast<int>(area.width()),
                                                      static_cast<int>(area.height()));
    PrintJob job;
    // The graphics object is not handed out on failure; it goes away on return and takes the
    // printer with it.
    if (!graphics->begin()) {
        job.status = PrintStatus::Failed;
        job.message = failMessage;
        return job;
    }
    job.status = PrintStatus::Opened;
    job.graphics = std::move(graphics);
    return job;
}

std::unique_ptr<QPrinter> configured(const PrintSetup& setup, QPrinter::PrinterMode mode) {
    auto printer = std::make_unique<QPrinter>(mode);
    // Only what printer and PDF jobs share is set here. openPdfJob adds the paper size, while a
    // printer job keeps the printer's own or the one chosen in the dialog.
    printer->setDocName(setup.documentName);
    printer->setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}

} // namespace

// ---- the recording back end ----

QString GraphicsCall::describe() const {
    // Indexed by the kind, so the names must stand in the order of the enumerators; a new kind
    // needs its name at the same place.
    static const char* const names[] = {"text", "line", "rect", "roundrect", "fill", "picture", "newpage"};
    QString out = QStringLiteral("p%1 %2").arg(page).arg(QLatin1String(names[kind]));
    switch (kind) {
    case Text:
        // Reads like p1 text (10,20) 12 b #000000 "Total". Colour and text go in with one arg
        // call, so a "%1" inside the printed text is not taken for a placeholder.
        out += QStringLiteral(" (%1,%2) %3%4%5 %6 \"%7\"")
                   .arg(x)
                   .arg(y)
                   .arg(textSize)
                   .arg(bold ? " b" : "")
                   .arg(italic ? " i" : "")
                   .arg(colour.name(), text);
        if (!fontFace.isEmpty())
            out += QStringLiteral(" in %1").arg(fontFace);
        break;
    case Line:
        out += QStringLiteral(" (%1,%2)-(%3,%4) pen %5 %6")
                   .arg(x)
                   .arg(y)
                   .arg(x2)
                   .arg(y2)
                   .arg(penWidth)
                   .arg(colour.name());
        break;
    case Rect:
    case RoundRect:
    case FilledRect:
        out += QStringLiteral(" (%1,%2) %3x%4 arc %5x%6 pen %7 %8")
                   .arg(x)
                   .arg(y)
                   .arg(w)
                   .arg(h)
                   .arg(arcWidth)
                   .arg(arcHeight)
                   .arg(penWidth)
                   .arg(colour.name());
        break;
    case Picture:
        // Gives the drawn size and then the picture's own, so a stretched picture shows in the
        // description.
        out += QStringLiteral(" (%1,%2) %3x%4 of %5x%6")
                   .arg(x)
                   .arg(y)
                   .arg(w)
                   .arg(h)
                   .arg(pictureSize.width())
                   .arg(pictureSize.height());
        break;
    case NewPage:
        break;
    }
    return out;
}

GraphicsCall RecordingGraphics::styled(GraphicsCall::Kind kind) const {
    // Copies the whole style as it is at this moment, whatever the kind, so later style changes do
    // not alter calls already recorded.
    GraphicsCall call;
    call.kind = kind;
    call.page = pageNumber();
    call.fontFace = fontFace();
    call.textSize = textSize();
    call.bold = bold();
    call.italic = italic();
    call.colour = foreColor();
    call.penWidth = penWidth();
    call.penHeight = penHeight();
    return call;
}

void RecordingGraphics::doDrawString(const QString& text, int x, int y) {
    GraphicsCall call = styled(GraphicsCall::Text);
    call.text = text;
    call.x = x;
    call.y = y;
    calls_.push_back(std::move(call));
}

void RecordingGraphics::doDrawLine(int x1, int y1, int x2, int y2) {
    GraphicsCall call = styled(GraphicsCall::Line);
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    calls_.push_back(std::move(call));
}

void RecordingGraphics::doDrawRect(int x, int y, int w, int h, int arcWidth, int arcHeight, bool filled) {
    // Filling is decided first. A rounded rectangle whose arcs are both 0 is recorded as a plain
    // one, just as the printer back end draws it.
    GraphicsCall call = styled(filled                            ? GraphicsCall::FilledRect
                               : (arcWidth > 0 || arcHeight > 0) ? GraphicsCall::RoundRect
                                                                 : GraphicsCall::Rect);
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    call.arcWidth = arcWidth;
    call.arcHeight = arcHeight;
    calls_.push_back(std::move(call));
}

void RecordingGraphics::doDrawPicture(const QImage& picture, int x, int y, int w, int h) {
    GraphicsCall call = styled(GraphicsCall::Picture);
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    // Only the size is kept, not the pixels.
    call.pictureSize = picture.size();
    calls_.push_back(std::move(call));
}

void RecordingGraphics::doNextPage() {
    calls_.push_back(styled(GraphicsCall::NewPage));
}

bool RecordingGraphics::doFinish() {
    // finish() gets here at most once a job and not at all after abandon(), so the count tells a
    // finished recording from an abandoned one.
    ++finishedCalls_;
    return true;
}

std::vector<GraphicsCall> RecordingGraphics::texts(int page) const {
    std::vector<GraphicsCall> out;
    // Page 0 or below means all pages.
    for (const GraphicsCall& call : calls_)
        if (call.kind == GraphicsCall::Text && (page <= 0 || call.page == page))
            out.push_back(call);
    return out;
}

// Returns the first match in drawing order. The pointer leads into the list of calls, so it is
// good only until the next recorded call, which may move the list. With contains set, an empty
// text matches the first text call.
const GraphicsCall* RecordingGraphics::findText(const QString& text, bool contains) const {
    for (const GraphicsCall& call : calls_)
        if (call.kind == GraphicsCall::Text && (contains ? call.text.contains(text) : call.text == text))
            return &call;
    return nullptr;
}

std::vector<GraphicsCall> RecordingGraphics::callsOfKind(GraphicsCall::Kind kind) const {
    std::vector<GraphicsCall> out;
    for (const GraphicsCall& call : calls_)
        if (call.kind == kind)
            out.push_back(call);
    return out;
}

QStringList RecordingGraphics::describeAll() const {
    QStringList out;
    for (const GraphicsCall& call : calls_)
        out << call.describe();
    return out;
}

double RecordingGraphics::measure(const QString& text, int size, bool isBold, bool isItalic) const {
    // Measures with the default face and the given style, whatever font is current, through the
    // same cached metrics as stringWidth.
    return widthIn(metrics(QString(), size, isBold, isItalic), text);
}

double RecordingGraphics::lineHeight(int size, bool isBold, bool isItalic) const {
    return metrics(QString(), size, isBold, isItalic).height();
}

// ---- the seam ----

namespace {
enum class SeamMode { Off, Pdf, Recorder, Cancelled, NoPrinter, Failed };
struct SeamState {
    SeamMode mode = SeamMode::Off;
    QString folder;
    QPageSize paper = QPageSize(QPageSize::A4);
    QString failMessage;
    std::vector<PrintSetup> requests;
    QStringList pdfFiles;
    std::vector<std::shared_ptr<RecordingGraphics>> recordings;
};
SeamState& seam() {
    static SeamState s;
    return s;
}
void enter(SeamMode mode) {
    // Replaces the whole state, so each mode starts without requests, files or recordings of the
    // one before. The callers therefore set folder, paper and message after enter(), not before.
    seam() = SeamState{};
    seam().mode = mode;
}
} // namespace

namespace PrintSeam {
void sendToPdf(const QString& folder, const QPageSize& paper) {
    enter(SeamMode::Pdf);
    seam().folder = folder;
    seam().paper = paper;
}
void sendToRecorder(const QPageSize& paper) {
    enter(SeamMode::Recorder);
    seam().paper = paper;
}
void answerCancelled() {
    enter(SeamMode::Cancelled);
}
void answerNoPrinter() {
    enter(SeamMode::NoPrinter);
}
void answerFailed(const QString& message) {
    enter(SeamMode::Failed);
    seam().failMessage = message;
}
void deactivate() {
    // Drops the requests and recordings too, so a test reads them first; a recording it already
    // holds a shared pointer to lives on.
    seam() = SeamState{};
}
bool active() {
    return seam().mode != SeamMode::Off;
}
const std::vector<PrintSetup>& requests() {
    // A reference to the live list, which grows with each job and is emptied by the next change of
    // mode; the file and recording lists are handed out as copies.
    return seam().requests;
}
QStringList pdfFiles() {
    return seam().pdfFiles;
}
std::vector<std::shared_ptr<RecordingGraphics>> recordings() {
    return seam().recordings;
}
std::shared_ptr<RecordingGraphics> lastRecording() {
    return seam().recordings.empty() ? nullptr : seam().recordings.back();
}
} // namespace PrintSeam

// ---- opening jobs ----

PrintJob openPdfJob(const PrintSetup& setup, const QString& pdfPath) {
    auto printer = configured(setup, QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    printer->setPageSize(setup.paper);
    printer->setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return startOn(std::move(printer), QStringLiteral("The file could not be written: ") + pdfPath);
}

namespace {
PrintJob seamJob(const PrintSetup& setup) {
    SeamState& s = seam();
    // Noted before the mode is looked at, so cancelled, failed and printerless requests are listed
    // as well.
    s.requests.push_back(setup);
    PrintJob job;
    switch (s.mode) {
    case SeamMode::Pdf: {
        // The seam's paper goes into a copy, so the noted request still shows the paper the caller
        // asked for.
        PrintSetup onPaper = setup;
        onPaper.paper = s.paper;
        // Numbered from the files listed so far, so the first is job-1.pdf. The path is listed
        // before the job opens, and a job that fails keeps its number.
        const QString path = QDir(s.folder).filePath(QStringLiteral("job-%1.pdf").arg(s.pdfFiles.size() + 1));
        s.pdfFiles << path;
        return openPdfJob(onPaper, path);
    }
    case SeamMode::Recorder: {
        // The whole sheet in points with no margins taken off, unlike a printer job. A4 is 595 by
        // 842, and 842 by 595 in landscape.
        QSizeF size = s.paper.size(QPageSize::Point);
        if (setup.landscape)
            size.transpose();
        auto recording = std::make_shared<RecordingGraphics>(qRound(size.width()), qRound(size.height()));
        // Shared between the seam and the job, so a test can still read the recording after the
        // caller has let the job go.
        s.recordings.push_back(recording);
        job.status = PrintStatus::Opened;
        job.graphics = recording;
        return job;
    }
    case SeamMode::Cancelled:
        job.status = PrintStatus::Cancelled;
        return job;
    case SeamMode::Failed:
        job.status = PrintStatus::Failed;
        job.message = s.failMessage;
        return job;
    case SeamMode::NoPrinter:
    case SeamMode::Off:
        break;
    }
    job.status = PrintStatus::NoPrinter;
    return job;
}
} // namespace

PrintJob openPrintJob(const PrintSetup& setup) {
    // Asked first, so that under test no printer is set up and no dialog opens.
    if (PrintSeam::active())
        return seamJob(setup);
    auto printer = configured(setup, QPrinter::HighResolution);
    if (setup.showDialog) {
        // The dialog also offers printing to a file, so it is asked even without printers.
        QPrintDialog dialog(printer.get(), nullptr);
        // The dialog writes the user's choices into the printer object itself, so the job started
        // below uses them. Any other way of closing it counts as cancelled.
        if (dialog.exec() != QDialog::Accepted) {
            PrintJob job;
            job.status = PrintStatus::Cancelled;
            return job;
        }
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        // Without a dialog the job could only go to the default printer, so its absence is
        // answered before any drawing starts.
        PrintJob job;
        job.status = PrintStatus::NoPrinter;
        return job;
    }
    return startOn(std::move(printer), QStringLiteral("The printer could not start the job."));
}

} // namespace platform
