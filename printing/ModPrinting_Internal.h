// Helpers shared by the printing routines: whole points, right-aligned text, the print job
// with its messages, the printing flag, and the reads every layout makes.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/ModAppProperties.h"
#include "platform/Database.h"
#include "platform/PageGraphics.h"

class SizeColorMatrix;

namespace ModPrinting::detail {

// Rules and frames of the page documents are grey.
inline const QColor kGrey(150, 150, 150);

// Whether a printed invoice has a row for the second tax: while the shop charges it, and on an
// invoice that took one whatever the setting says now, so that its rows add up to its total.
inline bool printsTax2(double tax2Received) {
    return ModAppProperties::Pref_UseTax2 || tax2Received != 0;
}

// Lines a refund took back: to stock (3) or to damage (5). A refund invoice also carries the
// refunded sale's lines under other types; they are not printed.
inline bool isRefundedLine(int itemType) {
    return itemType == 3 || itemType == 5;
}

// Fractional positions become whole points by dropping the fraction.
inline int whole(double value) {
    return static_cast<int>(value);
}

// Draws text so that it ends at edge.
inline void drawRight(platform::PageGraphics& g, const QString& text, int edge, int y) {
    g.drawString(text, whole(edge - g.stringWidth(text)), y);
}

// Room kept between a text fitted to its column and the column beside it, in points.
inline constexpr int kColumnGap = 2;

// The one rule for the shop's own words on every printed form (the printed words, and the
// titles, tax names and labels that stand where they do): a word is kept inside the `room`
// points of its column, in the current style, beside `before` and `after`, which print with it
// on its line and whole: amounts, numbers, dates and payment methods never give way. A word that
// does not fit is cut at the column's end and closed with "…", or left out when not even that
// fits. Line ends in it become blanks: a word stays on its line.
QString fitToColumn(const platform::PageGraphics& g, const QString& word, double room,
                    const QString& before = {}, const QString& after = {});
// fitToColumn drawn from x, or so that it ends at edge.
void drawFitted(platform::PageGraphics& g, const QString& word, int x, int y, double room,
                const QString& before = {}, const QString& after = {});
void drawRightFitted(platform::PageGraphics& g, const QString& word, int edge, int y, double room,
                     const QString& before = {}, const QString& after = {});
// A text (the shop's name) printed whole from (x, y) within `room` points: what its line cannot
// hold goes on one further line 10 points below.
void drawOnTwoLines(platform::PageGraphics& g, const QString& text, int x, int y, double room);
// The text in lines of at most `room` points (wrappedLines), at most maxLines of them: where more
// are left over, the last kept line runs on with the next and is cut with "…" (fitToColumn).
QStringList wrappedWithin(const platform::PageGraphics& g, const QString& text, double room, int maxLines);
// The share of `room` points that goes to a word drawn from the left of it, when a word of width
// right ends at its right: while both fit each keeps its width, the left one taking what the
// right one leaves; otherwise the shorter keeps its width, up to half, and the longer takes the
// rest.
double leftShare(double room, double left, double right);

// A totals row of the page documents: the label from labelX, kept left of its amount, which
// prints whole and ends at amountEdge; after prints with the label (a payment's methods). A label
// that runs past columnStart, where the amount column's rule stands, breaks the rule behind it.
void drawLabelAndAmount(platform::PageGraphics& g, const QString& label, int labelX, int columnStart,
                        const QString& amount, int amountEdge, int y, const QString& after = {});
// Where an amount ending at edge begins, as drawRight draws it.
inline int rightAlignedX(const platform::PageGraphics& g, const QString& text, int edge) {
    return whole(edge - g.stringWidth(text));
}
// Clears the vertical rule at ruleX behind a text drawn on baseline y.
void breakRuleBehind(platform::PageGraphics& g, int ruleX, int y);
// The signature line at the foot, at text size `size`, from x when it fits before `end`, else
// further left but not before `leftmost`; its underscores give way where the room is short.
void drawSignature(platform::PageGraphics& g, int size, int x, int leftmost, int end, int y);

// The least room of a text column in the current style: one character and a little.
double leastColumnRoom(const platform::PageGraphics& g);
// The widest of the texts in the current style, or of their words.
double widestText(const platform::PageGraphics& g, const QStringList& texts, bool byWord);
// The widest word of the texts, words joined by slashes counting apart (they break after a slash).
double widestWordPart(const platform::PageGraphics& g, const QStringList& texts);

// The item table's columns of a page form, laid in the printable room between the margins.
// A text column: its usual left edge, the room it usually has, the widest word and the widest
// text it prints (its heading among them).
struct TextColumnNeed {
    int place = 0;
    double usual = 0;
    double widestWord = 0;
    double widest = 0;
    // The widest word with its slashes kept ("Mörkblå/Ljusblå"): printed whole where the room
    // holds it, broken after a slash (widestWord measures the parts) only where it does not.
    double widestJoined = 0;
};
// An amount column: its usual right edge, the widest value it prints, its heading's width and
// the width of the heading's short form (headingShortForm, up to kHeadingShortRoom), which it
// keeps whatever the room.
struct AmountColumnNeed {
    int place = 0;
    double widest = 0;
    double heading = 0;
    double shortHeading = 0;
};
// The short form of a column heading, for a column too narrow for the heading whole: the
// abbreviation where the heading is the built-in word that has one ("Quantity": "Qty"),
// otherwise its last word ("Unit Price": "Price"); a word without blanks is its own.
QString headingShortForm(const QString& heading);
// The most an amount column widens for its heading's short form: the built-in ones fit at every
// font step; a shop's longer word is cut with "…" there.
inline constexpr double kHeadingShortRoom = 40;
// A heading drawn within `room` points: whole, or in its short form where that fits, cut with
// "…" only where not even the short form fits.
QString fittedHeading(const platform::PageGraphics& g, const QString& heading, double room);
struct TableColumns {
    std::vector<int> textX;
    std::vector<double> textRoom;
    std::vector<int> amountEdge; // the right edges, left to right; the last is the total's
    int rule = 0;                // the rule before the total column
    int textEnd = 0;             // where the text columns end, left of the first amount
};
// The amounts keep their usual edges where they have room, else move left so that each holds
// its widest value (and heading); the total's rule moves left of a wide total. Where the texts
// lack room the amounts' headings give way to their short forms, then their usual places (they
// pack to the right).
// The texts keep their usual places where each holds its longest word there. Otherwise the
// columns other than the description take their widest text up to their usual room (their
// longest word whole up to a quarter of the room) and give way
// to the description's longest word (down to their own longest word, or an eighth of the room
// for one that breaks anyway), the description takes the rest, and where that leaves it less
// than a third of the room (or its longest word) all give way in proportion. No column gets less
// than one character. The caller has set the rows' text size.
TableColumns layTableColumns(const platform::PageGraphics& g, int left, int right,
                             const std::vector<TextColumnNeed>& texts, size_t description,
                             const std::vector<AmountColumnNeed>& amounts);
// How a page form words its refusal of paper it cannot be read on: the form with its article
// ("A purchase order"), then what to do about a receipt roll and what about a page too small.
struct PageFormAdvice {
    QString form;
    QString onRoll;
    QString onSmallPage;
};
// What paper a page form (the page invoice, the refund invoice, the purchase order) is refused on
// and how it is named, from its printable area of width x height points: a receipt roll (its
// narrow side under 250 points and its long side at least twice that) is refused whatever the
// form could print there and is named a roll; other paper is refused where the form is not
// `readable` on it and is named a page too small, with its printable size in millimetres. Empty
// where the form prints.
QString pageFormPaperFault(const PageFormAdvice& advice, double width, double height, bool readable);
// The invoice forms are read on paper whose room between the margins is at least this many
// points across and whose page is this high: every value and word whole with every column
// printed, no text under 6 points and a row on one page, whatever the page-size setting and the
// font step.
inline constexpr int kPageFormLeastAcross = 320;
inline constexpr int kPageFormLeastHigh = 360;
// The page invoice's and refund invoice's check of the job's paper: a paper the form cannot be
// read on drops the job and says so once, naming it and, on a page too small for the margin
// only, the margin that would do; `form` names what was not printed ("invoice").
bool paperHoldsPageForm(platform::PageGraphics& g, const QString& form);
// A page as tall as upright A4 or Letter, where the page forms' loose rows print.
inline constexpr int kTallPage = 700;

// The invoice number right-aligned on the title line, the company name in bold at nameY and the
// company address 20 points below it, as both page headers print them, from the margin: the name
// whole within nameRoom points, on a second line 10 points lower where it needs one, each address
// line cut where it passes addressRoom. Gives the lowest point of the shop's block.
int drawNumberAndCompany(platform::PageGraphics& g, const QString& number, int nameY, double nameRoom,
                          double addressRoom);

// The grey rounded frame around the column headings at tableTop + margin, two text heights
// high, the grey rule before the total column (at ruleX) down to the foot, and the page number
// in bold.
// Leaves text size adjustment + 8, plain, black, pen 1 x 1.
void drawFrameAndPageNumber(platform::PageGraphics& g, int tableTop, int page, int ruleX);

// A text size of the page forms: the form's size `base` moved by the shop's font size
// adjustment, never under 6 points, so that no text of a page form is too small to read.
int formTextSize(int base);

// The item table of a page form (the page invoice and the refund invoice) drawn row by row
// below the page header, with its page breaks. A row's texts (code, description, colour, size)
// each wrap within their room, never past the next one drawn nor the row's leftmost amount,
// and never in less than one character; its amounts never wrap. A row of several lines starts
// half a line above its baseline and moves the next row down by the lines it adds; a row that a
// page can hold whole starts on the next page rather than be cut, a longer one goes on there.
class ItemTable {
  public:
    struct Shape {
        bool loose = false; // loose rows: the rule half a row below the baseline
        int rowFactor = 3;
        int bottomReserve = 110;
        int firstBaseline = 0;
    };
    // A text of a row, drawn from x within room points (0: up to the next text); a row of one
    // line draws it dy points below the baseline.
    struct Text {
        QString text;
        int x = 0;
        int dy = 0;
        double room = 0;
    };
    // An amount of a row, ending at edge.
    struct Amount {
        QString text;
        int edge = 0;
    };
    // newPage starts the next page and draws its header form.
    ItemTable(platform::PageGraphics& g, const Shape& shape, std::function<void()> newPage);

    // Draws one row at the text size in force; texts left to right.
    void drawRow(const std::vector<Text>& texts, const std::vector<Amount>& amounts);
    // Starts a new page: header form, first baseline, nothing drawn on it yet.
    void newPage();
    // The baseline of the next row, and the lowest point drawn on this page by the rows and by
    // what the form drew below them (note()).
    int y() const { return y_; }
    void setY(int y) { y_ = y; }
    int lowest() const { return lowest_; }
    void note(int bottom) { lowest_ = std::max(lowest_, bottom); }
    // The lowest baseline a line of a row may take on a page.
    int lowestLine() const;

  private:
    platform::PageGraphics& g_;
    Shape shape_;
    std::function<void()> newPage_;
    int y_ = 0;
    int lowest_ = 0;
};

// The shop's fine print at the foot of the last page, left of the totals: whole in the room
// between `top` and its last line at `lastBaseline`, or, where it needs more lines than that,
// in the width of the item table from the table's next row on, above `footTop`, over as many
// pages as it takes. Returns the lines left for the foot, drawn there by the caller (none when
// it went above). The caller has set the fine print's text size.
QStringList finePrintAboveFoot(platform::PageGraphics& g, ItemTable& table, const QString& text,
                               double footRoom, int footTop, int top, int lastBaseline, int x,
                               double tableRoom);

// Lower edge of a text drawn at a baseline, with room for the descenders.
inline int textBottom(const platform::PageGraphics& g, int baseline) {
    return baseline + whole(g.textHeight() / 4);
}

// The invoice discount of a sale (invoice type 6) as the receipt prints it: the label with the
// preset's percent, the amount taken off, "- " and the amount.
struct InvoiceDiscount {
    QString label;  // the word for discount
    QString after;  // " 10.0%", printed whole with the label
    QString amount; // "- $73.50"
};
InvoiceDiscount invoiceDiscount(double presetValue, double discountValue);

// The row above a refund's subtotal, on the refund invoice and the refund receipt alike, that
// tells why its lines printed come to more (or less) than it gave back: the share of its sale's
// invoice discount they carried, "Discount 10.0%", with prices including tax the share of the
// rounding too (the lines carry the taxes). For a sale that took none, the share of its total's
// rounding, "Rounding". A preset's percent is no invoice discount: the
// lines printed already carry it. Nothing when all adds up. linesTotal is what the refund's lines
// printed come to; the other amounts are the refund's own.
struct RefundAdjustment {
    bool printed = false;
    InvoiceDiscount text;
};
RefundAdjustment refundAdjustment(int refundID, double linesTotal, double subTotal, double returnTotal,
                                  bool pricesWithTax);

// Sets ModPrinting::isPrinting for the life of a print call.
class PrintingFlag {
  public:
    PrintingFlag();
    ~PrintingFlag();
    PrintingFlag(const PrintingFlag&) = delete;
    PrintingFlag& operator=(const PrintingFlag&) = delete;
};

// Opens the job (dialog by Pref_ShowPrintDialog). Null when there is nothing to draw on: a
// cancelled dialog stays silent, no printer or a refused job shows one message.
std::shared_ptr<platform::PageGraphics> openJob(bool landscape, const QString& documentName);
// Hands the job over; a job that did not reach the printer or file shows one message.
void endJob(platform::PageGraphics& g);

platform::Database& db();
std::unique_ptr<platform::RecordSet> selectInvoice(int invoiceID);
std::unique_ptr<platform::RecordSet> selectPayments(int invoiceID);
std::unique_ptr<platform::RecordSet> selectLines(int invoiceID);
// CreationDate of the invoice; invalid when the row or the date is missing.
QDateTime creationDate(int invoiceID);
// The name of the user stored with the invoice (first and last name, as the register shows a
// logged-in user), so that a reprint names who made the sale, not who prints it; empty when the
// invoice or its user is missing.
QString invoiceUserName(int invoiceID);
QString shortDate(const QDateTime& when);
QString shortDateTime(const QDateTime& when);

// Colour and size of a sold line: a plain product's own, each fitted to 10 positions; a
// size/colour product's cell at the line's position, as stored; empty when the product or the
// cell is gone. matrix is reused from line to line.
struct ColourSize {
    QString colour;
    QString size;
};
// With fitted false a plain product's texts are whole, as the page forms print them.
ColourSize colourAndSize(const platform::RecordSet& line, SizeColorMatrix& matrix, bool fitted = true);

// A quantity as plain number text: 2, 1.5.
QString quantityText(double qty);
// Only the last four digits of a card number show; the others become "*".
QString maskedCardNumber(const QString& stored);

} // namespace ModPrinting::detail
