// Page graphics for printed documents: a print job opened on a printer (with or without the
// printer dialog) or a PDF file, drawn through one page context in points; plus a recording
// context that lists every drawing call, and a seam through which tests route jobs.
#pragma once

#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------------------------
// The page context.
//
// Coordinates are whole points (1/72 inch) from the top left corner of the printable area, x to
// the right and y downwards. A text is placed by the left end of its baseline; to right-align a
// text at E, draw it at E - stringWidth(text). The context keeps a current style, which every
// drawing call uses and which stays until changed:
//   text size   setTextSize, in points (sizes below 1 draw as 1); 12 at the start
//   bold/italic setBold, setItalic; both off at the start
//   colour      setForeColor, for text, lines and frames; black at the start
//   pen         setPenSize(width, height): lines and frames are drawn as thick as the larger of
//               the two, in points; 1 by 1 at the start
//   face        setFontFace, a font family; empty (the start) is the context's default face, a
//               sans-serif with Arial metrics. Invoices and receipts keep the default; a text
//               report that lines up columns by characters sets a monospaced face.
// Measuring and drawing use the same face and metrics on every back end, so a right-aligned text
// ends where asked on paper too. A text that holds line ends draws each further line one
// textHeight() lower.
//
// A job ends when its context is finished (finish(), or the destructor): the pages go to the
// printer or the file then. nextPage() starts a new page; a job always has at least one.
//
// Typical use:
//   platform::PrintSetup setup;
//   setup.landscape = true;
//   setup.showDialog = ModAppProperties::Pref_ShowPrintDialog;
//   platform::PrintJob job = platform::openPrintJob(setup);
//   if (job.status == platform::PrintStatus::Cancelled) return;        // silently
//   if (job.status != platform::PrintStatus::Opened) { show job.message or "no printer"; return; }
//   platform::PageGraphics& g = *job.graphics;
//   g.setTextSize(10); g.setBold(true); g.drawString("Total", 20, 40); ... g.nextPage(); ...
//   if (!g.finish()) show g.errorMessage();
// A test routes the job first: PrintSeam::sendToRecorder(), then reads
// PrintSeam::lastRecording()->findText("Total")->x; or PrintSeam::sendToPdf(folder) and reads the
// file back.
class PageGraphics {
  public:
    virtual ~PageGraphics() = default;
    PageGraphics(const PageGraphics&) = delete;
    PageGraphics& operator=(const PageGraphics&) = delete;

    // Printable area in whole points, or in units after setUnitsAcross.
    int width() const { return width_; }
    int height() const { return height_; }

    // From now on every position, text size, pen and measure is in units of which `units` span
    // the printable width (a layout made for a receipt printer's dots, scaled to a roll's width);
    // width() is then `units` and height() the printable height in the same units. Counts below 1
    // are ignored. pointsPerUnit() is the scale in force: 1 until set.
    void setUnitsAcross(int units);
    double pointsPerUnit() const { return pointsPerUnit_; }
    // The page being drawn, counted from 1.
    int pageNumber() const { return page_; }

    void setFontFace(const QString& family) { face_ = family; }
    QString fontFace() const { return face_; }
    void setTextSize(int points) { textSize_ = points; }
    int textSize() const { return textSize_; }
    void setBold(bool on) { bold_ = on; }
    bool bold() const { return bold_; }
    void setItalic(bool on) { italic_ = on; }
    bool italic() const { return italic_; }
    void setForeColor(const QColor& colour) { colour_ = colour; }
    void setForeColor(int red, int green, int blue) { colour_ = QColor(red, green, blue); }
    QColor foreColor() const { return colour_; }
    void setPenSize(int width, int height) {
        penWidth_ = width;
        penHeight_ = height;
    }
    int penWidth() const { return penWidth_; }
    int penHeight() const { return penHeight_; }

    // Measures in the current style, in points (fractions kept; callers make positions whole).
    // The width of a text with line ends is that of its widest line.
    double stringWidth(const QString& text) const;
    // Height of one line of text: ascent plus descent.
    double textHeight() const;
    // The text as it fits `width` points in the current style: whole when it fits, otherwise cut
    // at the end and closed with "…" (U+2026); empty when not even that fits.
    QString elidedText(const QString& text, double width) const;
    // The text in lines of at most `width` points in the current style: broken at its line ends,
    // then at blanks where a line is too wide (the blanks where it breaks are dropped), and a word
    // wider than the width after a slash where one fits, else between its characters.
    // A line that fits keeps its blanks. An empty
    // text is one empty line.
    QStringList wrappedLines(const QString& text, double width) const;

    void drawString(const QString& text, int x, int y);
    void drawLine(int x1, int y1, int x2, int y2);
    // Frames (outline only) in the fore colour and pen size; corners of a rounded frame are
    // quarter ellipses arcWidth by arcHeight across.
    void drawRect(int x, int y, int w, int h);
    void drawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
    // A rectangle filled with the fore colour.
    void fillRect(int x, int y, int w, int h);
    // The whole picture scaled into the box; a null picture draws nothing.
    void drawPicture(const QImage& picture, int x, int y, int w, int h);
    void nextPage();

    // Ends the job and hands it over. True when every page reached the printer or file;
    // otherwise errorMessage() says why. Later calls answer the first result.
    bool finish();
    QString errorMessage() const { return error_; }
    // Ends the job without handing anything over: nothing reaches the printer or file. Later
    // drawing and finish() do nothing.
    void abandon();

  protected:
    PageGraphics(int width, int height)
        : width_(width), height_(height), pointsWide_(width), pointsHigh_(height) {}

    // Back ends draw with the style already current.
    virtual void doDrawString(const QString& text, int x, int y) = 0;
    virtual void doDrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void doDrawRect(int x, int y, int w, int h, int arcWidth, int arcHeight, bool filled) = 0;
    virtual void doDrawPicture(const QImage& picture, int x, int y, int w, int h) = 0;
    virtual void doNextPage() = 0;
    // The units changed (setUnitsAcross): a back end that draws on paper scales to them.
    virtual void doUnitsChanged() {}
    // The job is dropped (abandon); nothing of it may come out.
    virtual void doAbandon() {}
    // Returns false and sets error_ on failure.
    virtual bool doFinish() = 0;

    QString error_;

  private:
    int width_;
    int height_;
    int pointsWide_;
    int pointsHigh_;
    double pointsPerUnit_ = 1.0;
    int page_ = 1;
    QString face_;
    int textSize_ = 12;
    bool bold_ = false;
    bool italic_ = false;
    QColor colour_ = Qt::black;
    int penWidth_ = 1;
    int penHeight_ = 1;
    bool finished_ = false;
    bool finishResult_ = true;
};

// ---------------------------------------------------------------------------------------------
// The recording context: draws nothing and lists every drawing call with its place and style.
struct GraphicsCall {
    enum Kind { Text, Line, Rect, RoundRect, FilledRect, Picture, NewPage };
    Kind kind = Text;
    int page = 1; // page the call was made on (NewPage: the page it starts)
    QString text; // Text only
    int x = 0, y = 0;
    int x2 = 0, y2 = 0; // Line: the end point
    int w = 0, h = 0;   // Rect, RoundRect, FilledRect, Picture: the box
    int arcWidth = 0, arcHeight = 0;
    QString fontFace; // empty: the default face
    int textSize = 0;
    bool bold = false;
    bool italic = false;
    QColor colour;
    int penWidth = 0, penHeight = 0;
    QSize pictureSize; // Picture: the size of the source picture

    // One line such as: p1 text (12,40) 8 b i #000000 "Total" (a chosen face follows: in Courier).
    QString describe() const;
};

class RecordingGraphics : public PageGraphics {
  public:
    // A page of width x height points (the printable area the job reports).
    RecordingGraphics(int width, int height) : PageGraphics(width, height) {}

    const std::vector<GraphicsCall>& calls() const { return calls_; }
    // The text calls, in order; with page > 0 only those on that page.
    std::vector<GraphicsCall> texts(int page = 0) const;
    // The first text call whose text equals text (with contains: holds it); null when none.
    const GraphicsCall* findText(const QString& text, bool contains = false) const;
    std::vector<GraphicsCall> callsOfKind(GraphicsCall::Kind kind) const;
    // Pages the job holds (1 + the next-page calls).
    int pageCount() const { return pageNumber(); }
    bool finished() const { return finishedCalls_ > 0; }
    // describe() of every call, one per line.
    QStringList describeAll() const;

    // Width of a text in the given style, as stringWidth would measure it then.
    double measure(const QString& text, int size, bool bold = false, bool italic = false) const;
    double lineHeight(int size, bool bold = false, bool italic = false) const;

  protected:
    void doDrawString(const QString& text, int x, int y) override;
    void doDrawLine(int x1, int y1, int x2, int y2) override;
    void doDrawRect(int x, int y, int w, int h, int arcWidth, int arcHeight, bool filled) override;
    void doDrawPicture(const QImage& picture, int x, int y, int w, int h) override;
    void doNextPage() override;
    bool doFinish() override;

  private:
    GraphicsCall styled(GraphicsCall::Kind kind) const;
    std::vector<GraphicsCall> calls_;
    int finishedCalls_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Opening a job.
struct PrintSetup {
    bool landscape = false;
    // Ask the system printer dialog (modal, no parent) instead of using the default printer.
    bool showDialog = false;
    // The job's name in the printer queue.
    QString documentName = QStringLiteral("Tillvik");
    // Paper for a PDF file; printers keep their own paper (or what the user picks).
    QPageSize paper = QPageSize(QPageSize::A4);
};

enum class PrintStatus {
    Opened,    // graphics is ready to draw on
    Cancelled, // the user cancelled the printer dialog: stop silently
    NoPrinter, // no printer is installed or none is the default
    Failed     // the printer or file could not be opened; message says why
};

struct PrintJob {
    PrintStatus status = PrintStatus::NoPrinter;
    // Set only when Opened. The job ends when the last owner lets go of it, or at finish().
    std::shared_ptr<PageGraphics> graphics;
    QString message; // for Failed
};

// Opens a job on the system printer as the setup asks, or wherever the test seam sends it.
PrintJob openPrintJob(const PrintSetup& setup);
// A job written to a PDF file (the setup's paper and orientation; the dialog is not asked).
PrintJob openPdfJob(const PrintSetup& setup, const QString& pdfPath);

// ---------------------------------------------------------------------------------------------
// Test seam: while active, openPrintJob opens no dialog and reaches no printer. It answers as
// set, and remembers every job asked for.
namespace PrintSeam {
// Jobs become PDF files in the folder, named job-1.pdf, job-2.pdf, ... in the order opened.
void sendToPdf(const QString& folder, const QPageSize& paper = QPageSize(QPageSize::A4));
// Jobs become recording contexts of the paper's size in points (turned for landscape).
void sendToRecorder(const QPageSize& paper = QPageSize(QPageSize::A4));
// Every job answers as if the dialog was cancelled, or as if no printer were installed.
void answerCancelled();
void answerNoPrinter();
// Every job fails to open with this message, as a printer that refuses the job.
void answerFailed(const QString& message);
void deactivate();
bool active();

// What each job asked for, in order.
const std::vector<PrintSetup>& requests();
// The PDF files written so far (sendToPdf), in order.
QStringList pdfFiles();
// The recording contexts of the jobs so far (sendToRecorder), in order; they stay readable
// after the job has finished.
std::vector<std::shared_ptr<RecordingGraphics>> recordings();
std::shared_ptr<RecordingGraphics> lastRecording();
} // namespace PrintSeam

} // namespace platform
