// Printing the report text: real PDF files in both orientations read back, whole lines in
// blocks that fit the page, a wide report scaled to each paper with its amounts whole, the view's
// text size put back, and the dialog's other answers.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>

#include "ReportFixture.h"
#include "platform/PageGraphics.h"
#include "common/ModUtil.h"
#include "support/PdfText.h"

namespace {

// The PDF's text with every run of blanks made one, page by page (form feeds between pages).
QStringList pdfPagesText(const QString& path) {
    // One entry per page. A form feed after the last page would add an empty entry, so the last
    // page is better found by the page count than by taking the last entry.
    QStringList pages = pdfText(path).split('\f');
    // Line breaks are left as they are; just blanks and tabs are joined. The gaps in the extracted
    // text depend on the layout, so searches for a phrase such as Day End Report need them evened
    // out.
    for (QString& p : pages)
        p.replace(QRegularExpression("[ \t]+"), " ");
    return pages;
}

class PrintTest : public ReportTest {
  protected:
    // Switches the print seam off before the base class cleans up, so that a recorder, a PDF
    // folder or a prepared answer does not carry over into the next test.
    void TearDown() override {
        platform::PrintSeam::deactivate();
        ReportTest::TearDown();
    }
    // A report text of numbered lines as wide as the widest report lines.
    void setReport(int lines, int width, bool landscape) {
        // A line is filled with dots to width - 4 and closed with " end", so a width of 110 gives
        // exactly 110 characters. The closing word shows later whether a line was cut. The number
        // has four digits so that it can be read back from a fixed place.
        QString text;
        for (int i = 1; i <= lines; ++i)
            text += QString("Line %1 ").arg(i, 4, 10, QChar('0')).leftJustified(width - 4, '.') + " end\n";
        window().control<platform::EditField>("EditFieldView")->setText(text);
        window().isLandscape = landscape;
        // The two sizes differ on purpose: after printing, a view still at 8 instead of 13 shows
        // that its size was not put back.
        window().printFontSize = 8;
        window().viewFontSize = 13;
    }
    // The line numbers in the order the recording drew them, with their pages.
    static std::vector<std::pair<int, int>> drawnLines(const platform::RecordingGraphics& g) {
        std::vector<std::pair<int, int>> out;
        for (const auto& c : g.texts())
            if (c.text.startsWith("Line "))
                out.push_back({c.page, c.text.mid(5, 4).toInt()});
        return out;
    }
};

TEST_F(PrintTest, BlocksHoldWholeLinesInsideThePage) {
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        // Started anew for each orientation, before the button is pressed, so the recording
        // fetched afterwards is the one of this round.
        platform::PrintSeam::sendToRecorder();
        setReport(300, landscape ? 150 : 110, landscape);
        window().PushButtonPrint_Action();
        auto g = platform::PrintSeam::lastRecording();
        // The recording is used through the pointer from here on, so the test stops if nothing was
        // drawn.
        ASSERT_TRUE(g);
        EXPECT_EQ(platform::PrintSeam::requests().back().landscape, landscape);
        EXPECT_TRUE(platform::PrintSeam::requests().back().showDialog);
        const auto lines = drawnLines(*g);
        ASSERT_EQ(lines.size(), 300u);
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ(lines[i].second, i + 1) << "every line once, in order";
        // If the last line is not on the last page, a page was begun after the text had already
        // ended.
        EXPECT_EQ(lines.back().first, g->pageCount()) << "no empty page after the last block";
        // The widest text block allowed for each orientation. The check below takes the smaller of
        // this and the page width less 10, so a line must end inside both.
        const int width = landscape ? 936 : 540;
        // The recording itself is asked for text widths below, so it needs the font and size that
        // the lines were drawn with. With others, stringWidth would measure something else.
        g->setFontFace("Courier New");
        g->setTextSize(8);
        for (const auto& c : g->texts()) {
            EXPECT_EQ(c.fontFace, "Courier New");
            EXPECT_GE(c.x, 10);
            EXPECT_LE(c.x + g->stringWidth(c.text), 10 + std::min(width, g->width() - 10));
            EXPECT_GE(c.y, 10);
            EXPECT_LE(c.y, g->height());
            EXPECT_EQ(c.textSize, 8);
        }
        // The view shows the report at its own size again.
        EXPECT_EQ(window().control<platform::EditField>("EditFieldView")->textSize(), 13);
    }
}

TEST_F(PrintTest, WideLinesGoOnOverTheNextRowsAndEmptyLinesKeepTheirPlace) {
    platform::PrintSeam::sendToRecorder();
    // A thousand letters without a single blank, so there is no gap to break at and the line has
    // to be cut by length. The repeating alphabet makes swapped or missing pieces visible once
    // they are joined.
    QString wide;
    for (int i = 0; i < 1000; ++i)
        wide += QChar('a' + i % 26);
    window().control<platform::EditField>("EditFieldView")->setText("first\n\n" + wide + "\nlast\n");
    window().isLandscape = false;
    window().printFontSize = 8;
    window().PushButtonPrint_Action();
    auto g = platform::PrintSeam::lastRecording();
    ASSERT_TRUE(g);
    const auto& drawn = g->texts();
    // At least first, two pieces of the wide line, and last. The two pieces are needed because the
    // distance between them is the row height that the checks below measure with.
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_EQ(drawn.front().text, "first");
    EXPECT_EQ(drawn.back().text, "last");
    QString pieces;
    // The first piece must be a full row, so its length is the measure for the others.
    const qsizetype columns = drawn[1].text.size();
    // Runs over the pieces, leaving out the first and last drawn texts. On the final turn i + 1 is
    // the line "last", so the row distance is also checked between the wide line's end and what
    // follows it.
    for (size_t i = 1; i + 1 < drawn.size(); ++i) {
        pieces += drawn[i].text;
        // Leaves out the last piece, which may be shorter than a row.
        if (i + 2 < drawn.size()) {
            EXPECT_EQ(drawn[i].text.size(), columns) << "every piece but the last fills the row";
        }
        EXPECT_EQ(drawn[i + 1].y - drawn[i].y, drawn[2].y - drawn[1].y) << "one row after another";
    }
    EXPECT_EQ(pieces, wide);
    // The empty line itself is not drawn. It shows as a distance of two rows between "first" and
    // the start of the wide line.
    EXPECT_EQ(drawn[1].y - drawn[0].y, 2 * (drawn[2].y - drawn[1].y)) << "the empty line keeps its row";
    EXPECT_EQ(g->pageCount(), 1) << "the text's last line end adds no row";
}

TEST_F(PrintTest, PdfInBothOrientationsEndsWithTheLastLine) {
    QTemporaryDir out;
    // Both jobs below go to this folder. The list of files is in the order of printing, so index 0
    // is portrait and index 1 landscape.
    platform::PrintSeam::sendToPdf(out.path());
    setReport(150, 110, false);
    window().PushButtonPrint_Action();
    setReport(150, 150, true);
    window().PushButtonPrint_Action();
    const QStringList files = platform::PrintSeam::pdfFiles();
    ASSERT_EQ(files.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const int pages = pdfPages(files[i]);
        // With a single page, the checks on the first and the last page would look at the same
        // text and prove little.
        EXPECT_GE(pages, 2);
        const QSizeF size = pdfPageSize(files[i]);
        EXPECT_EQ(size.width() > size.height(), i == 1);
        const QStringList pageTexts = pdfPagesText(files[i]);
        EXPECT_TRUE(pageTexts[0].contains("Line 0001")) << pageTexts[0].left(300).toStdString();
        EXPECT_TRUE(pageTexts[pages - 1].contains("Line 0150")) << pageTexts[pages - 1].toStdString();
        // Each line closes with this word, so 150 of them mean that no line lost its right end and
        // none was printed twice.
        EXPECT_EQ(pageTexts.join(' ').count(" end"), 150);
    }
}

// A shop's Sales report, as wide as that report's lines, printed on the papers a printer dialog
// offers, turned either way, and on an 80 mm roll: the whole block is scaled to the paper down
// to 6 points, where its lines break at the gaps between columns, so every amount prints whole on
// one line, no word lies over another or off the paper, and every invoice is there once.
TEST_F(PrintTest, SalesReportFitsEveryPaperWithItsAmountsWhole) {
    // The blank in the sign makes the sign and the number two separate words in the PDF, so the
    // test can tell if a line break has come between them.
    Prefs::Pref_CurrencySign = "kr ";
    // A long name with letters outside ASCII, given to every second invoice below, to fill the
    // employee's column.
    exec("insert into User (ID, FirstName, LastName, Login, AccessLevel, deleted) values "
         "(5, 'Ann-Charlotte', 'Bergström-Håkansson', 'ann', 1, 0)");
    QStringList amounts, profits, numbers;
    for (int i = 1; i <= 24; ++i) {
        // Invoice 7 has by far the widest amount. The others grow step by step, 753.25 for the
        // first and 1,486.60 for the second, so that each total differs and can be looked for by
        // its text.
        const double total = i == 7 ? 1234567.89 : 19.9 + 733.35 * i;
        const Inv inv{.id = i,
                      .created =
                          QString("2008-03-%1 %2:15:00").arg(1 + i / 6, 2, 10, QChar('0')).arg(9 + i % 8),
                      .total = total,
                      .margin = total / 3,
                      .paymentType = i % 3 == 0 ? 6 : i % 3,
                      .user = i % 2 ? 5 : 1,
                      .card = i % 3 == 1 ? "4111111111111234" : "",
                      .approval = i % 3 == 1 ? QString("ÅÄÖ%1").arg(i) : ""};
        invoice(inv);
        // Every third invoice is paid in two parts. For invoice 3 the total of 2,219.95 is split
        // into 2,119.95 and 100.00. Just the larger part is put on the list, as 100.00 is the same
        // for all of them.
        if (i % 3 == 0) {
            payment(i, 0, total - 100);
            payment(i, 1, 100);
            amounts << "kr " + ModUtil::cFormat(total - 100, "-###,###,##0.00");
        }
        amounts << "kr " + ModUtil::cFormat(total, "-###,###,##0.00");
        profits << "kr " + ModUtil::cFormat(total / 3, "-###,###,##0.00");
        // The number as the report prints it: the prefix, a dash and seven digits, for example
        // I-0000007.
        numbers << QString("I-%1").arg(i, 7, 10, QChar('0'));
    }
    setPeriod(QDate(2008, 3, 1), QDate(2008, 3, 31));
    select("Sales");
    ASSERT_TRUE(window().isLandscape);
    const QStringList report = viewText().split('\n');
    // Makes sure that the widest amount is in the report text at all before its printing is
    // judged.
    ASSERT_TRUE(viewText().contains("kr 1,234,567.89"));

    // The same report lines are printed on each of these, from A4 landscape down to a strip 80 mm
    // wide, and all must pass the same checks.
    const struct {
        const char* name;
        QPageSize paper;
        bool landscape;
    } papers[] = {{"A4 landscape", QPageSize(QPageSize::A4), true},
                  {"A4 portrait", QPageSize(QPageSize::A4), false},
                  {"A5 landscape", QPageSize(QPageSize::A5), true},
                  {"A5 portrait", QPageSize(QPageSize::A5), false},
                  {"Letter portrait", QPageSize(QPageSize::Letter), false},
                  {"80 mm roll", QPageSize(QSizeF(80, 297), QPageSize::Millimeter, "Roll"), false}};
    QTemporaryDir out;
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        // The job is opened with its own paper and orientation and given straight to printReport,
        // since the Print button offers no way here to choose the paper.
        platform::PrintSetup setup;
        setup.landscape = paper.landscape;
        setup.paper = paper.paper;
        const QString pdf = out.filePath(QString(paper.name).replace(' ', '-') + ".pdf");
        platform::PrintJob job = platform::openPdfJob(setup, pdf);
        ASSERT_EQ(job.status, platform::PrintStatus::Opened);
        window().printReport(
            *job.graphics, int(report.size()), [&report](int i) { return report[i]; }, 8);
        // The job must be finished before the file is read back by the lines below.
        ASSERT_TRUE(job.graphics->finish());
        const std::vector<PdfWord> words = pdfWords(pdf);
        EXPECT_EQ(overlappingWords(words), QStringList{});
        EXPECT_EQ(wordsOffPage(words, pdfPageSize(pdf)), QStringList{});
        // Each amount's sign and number on one line, side by side (a payment's closed by its
        // bracket), every time it prints under its own column's heading and under no other's;
        // each invoice once.
        const auto heading = [&words](const QString& text) {
            // Finds the first word with this text. If there is none, it returns an empty PdfWord,
            // which the two checks on the headings turn into a failure.
            const auto at = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == text; });
            return at == words.end() ? PdfWord{} : *at;
        };
        const PdfWord received = heading("Received"), profit = heading("Profits");
        ASSERT_FALSE(received.text.isEmpty());
        ASSERT_FALSE(profit.text.isEmpty());
        // Tells whether an amount, from the left edge of its sign to the right edge of its number,
        // shares some width with the heading. An amount from 100 to 150 and a heading from 140 to
        // 170 do, since 150 is greater than 140; merely touching edges do not count.
        const auto under = [](const PdfWord& from, const PdfWord& to, const PdfWord& head) {
            return std::min(to.xMax, head.xMax) > std::max(from.xMin, head.xMin);
        };
        // Goes through both lists with the same checks, the headings changing places: totals and
        // payments belong under Received and not under Profits, and profits the other way round.
        // The tuples hold pointers, so the lists are not copied.
        for (const auto& [values, own, other] :
             {std::tuple{&amounts, &received, &profit}, std::tuple{&profits, &profit, &received}})
            for (const QString& amount : *values) {
                // Cuts off the three characters of the sign and its blank, since the PDF gives the
                // number as a word of its own.
                const QString number = amount.mid(3);
                int found = 0;
                // Starts at 1 because each number is looked at together with the word before it,
                // which must be the sign. Lower edges less than 0.5 apart count as the same line.
                for (size_t k = 1; k < words.size(); ++k)
                    if ((words[k].text == number || words[k].text == number + ")") && words[k - 1].text == "kr" &&
                        std::abs(words[k].yMax - words[k - 1].yMax) < 0.5) {
                        ++found;
                        EXPECT_TRUE(under(words[k - 1], words[k], *own)) << amount.toStdString();
                        EXPECT_FALSE(under(words[k - 1], words[k], *other)) << amount.toStdString();
                    }
                // At least once, and not exactly once, because an amount may stand in the report
                // in more than one place, for example as a payment and as a total.
                EXPECT_GE(found, 1) << amount.toStdString();
            }
        for (const QString& number : numbers)
            EXPECT_EQ(
                std::count_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == number; }),
                1)
                << number.toStdString();
        // Never under 6 points: a word's box is at least its text size high.
        for (const PdfWord& w : words)
            ASSERT_GE(w.yMax - w.yMin, 6.0) << w.text.toStdString();
    }
}

TEST_F(PrintTest, DayEndPrintsInPortraitFromTheList) {
    QTemporaryDir out;
    platform::PrintSeam::sendToPdf(out.path());
    Prefs::CompanyName = "Print Shop";
    // The text comes from the report itself here and not from setReport, so the orientation is the
    // one that the window chose for this report. The page must come out taller than wide.
    select("Day End");
    window().PushButtonPrint_Action();
    ASSERT_EQ(platform::PrintSeam::pdfFiles().size(), 1);
    const QString text = pdfPagesText(platform::PrintSeam::pdfFiles()[0]).join(' ');
    EXPECT_TRUE(text.contains("Day End Report"));
    EXPECT_TRUE(text.contains("Company : Print Shop"));
    EXPECT_TRUE(text.contains("Returned Items"));
    EXPECT_LT(pdfPageSize(platform::PrintSeam::pdfFiles()[0]).width(),
              pdfPageSize(platform::PrintSeam::pdfFiles()[0]).height());
}

TEST_F(PrintTest, CancelPrintsNothingAndNoPrinterSaysSo) {
    setReport(5, 110, false);
    // Cleared once for both attempts. The cancelled one must add nothing, so the comparison at the
    // end finds the single message about the missing printer.
    platform::MessageBoxSeam::clearShown();
    platform::PrintSeam::answerCancelled();
    window().PushButtonPrint_Action();
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
    // Cancelling must also leave the view at 13, the size that setReport gave it, and not at the
    // printing size.
    EXPECT_EQ(window().control<platform::EditField>("EditFieldView")->textSize(), 13);
    platform::PrintSeam::answerNoPrinter();
    window().PushButtonPrint_Action();
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"No printer is available, so the report was not printed."});
}

} // namespace
