// Page graphics: the recording context lists calls with place and style, jobs answer through the
// seam, and the PDF back end writes real pages in points with the texts drawn.
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/PageGraphics.h"
#include "support/PdfText.h"
#include "support/QtPrinters.h"

using platform::GraphicsCall;
using platform::PrintStatus;
using platform::PrintSeam::requests;

namespace {

class PageGraphicsTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::PrintSeam::deactivate(); }
};

TEST_F(PageGraphicsTest, RecordingListsEveryCallWithPlaceStyleAndPage) {
    platform::RecordingGraphics g(595, 842);
    EXPECT_EQ(g.width(), 595);
    EXPECT_EQ(g.height(), 842);
    g.setTextSize(9);
    g.setBold(true);
    g.drawString("Total", 10, 40);
    g.setBold(false);
    g.setItalic(true);
    g.setForeColor(150, 150, 150);
    g.setPenSize(2, 2);
    g.drawLine(0, 50, 595, 50);
    g.drawRoundRect(2, 132, 591, 20, 4, 4);
    g.nextPage();
    g.drawPicture(QImage(200, 50, QImage::Format_RGB32), 247, 12, 100, 25);
    g.drawPicture(QImage(), 0, 0, 10, 10); // a null picture draws nothing

    EXPECT_EQ(g.describeAll(),
              QStringList({"p1 text (10,40) 9 b #000000 \"Total\"", "p1 line (0,50)-(595,50) pen 2 #969696",
                           "p1 roundrect (2,132) 591x20 arc 4x4 pen 2 #969696", "p2 newpage",
                           "p2 picture (247,12) 100x25 of 200x50"}));
    EXPECT_EQ(g.pageCount(), 2);
    ASSERT_NE(g.findText("Tot", true), nullptr);
    EXPECT_EQ(g.findText("Tot"), nullptr);
    EXPECT_EQ(g.texts(2).size(), 0u);

    EXPECT_TRUE(g.finish());
    g.drawString("late", 0, 0); // nothing is drawn into a finished job
    g.nextPage();
    EXPECT_EQ(g.calls().size(), 5u);
    EXPECT_TRUE(g.finished());
}

TEST_F(PageGraphicsTest, MeasuresFollowSizeAndStyle) {
    platform::RecordingGraphics g(595, 842);
    g.setTextSize(8);
    const double small = g.stringWidth("Subtotal");
    const double smallHeight = g.textHeight();
    g.setTextSize(16);
    EXPECT_NEAR(g.stringWidth("Subtotal"), 2 * small, 0.5);
    EXPECT_NEAR(g.textHeight(), 2 * smallHeight, 0.5);
    EXPECT_GT(smallHeight, 8.0);
    EXPECT_LT(smallHeight, 12.0);
    g.setBold(true);
    EXPECT_GT(g.stringWidth("Subtotal"), 2 * small);
    EXPECT_DOUBLE_EQ(g.stringWidth("Subtotal"), g.measure("Subtotal", 16, true));
    // A text with line ends measures as its widest line.
    EXPECT_DOUBLE_EQ(g.stringWidth("ab\nSubtotal\nc"), g.stringWidth("Subtotal"));
    // A monospaced face gives every character the same advance.
    g.setBold(false);
    g.setFontFace("Liberation Mono");
    EXPECT_NEAR(g.stringWidth("iiii"), g.stringWidth("MMMM"), 0.01);
    g.drawString("col", 0, 10);
    EXPECT_EQ(g.calls().back().describe(), "p1 text (0,10) 16 #000000 \"col\" in Liberation Mono");
    g.setFontFace(QString());
    EXPECT_LT(g.stringWidth("iiii"), g.stringWidth("MMMM"));
    // Sizes below 1 draw and measure as 1.
    g.setTextSize(-3);
    EXPECT_DOUBLE_EQ(g.textHeight(), g.lineHeight(1, true));
}

TEST_F(PageGraphicsTest, SeamAnswersEveryOutcomeAndRemembersWhatWasAsked) {
    platform::PrintSetup setup;
    setup.landscape = true;
    setup.showDialog = true;

    platform::PrintSeam::answerCancelled();
    EXPECT_EQ(platform::openPrintJob(setup).status, PrintStatus::Cancelled);
    platform::PrintSeam::answerNoPrinter();
    EXPECT_EQ(platform::openPrintJob(setup).status, PrintStatus::NoPrinter);
    platform::PrintSeam::answerFailed("Printer offline");
    auto failed = platform::openPrintJob(setup);
    EXPECT_EQ(failed.status, PrintStatus::Failed);
    EXPECT_EQ(failed.message, "Printer offline");
    EXPECT_EQ(failed.graphics, nullptr);

    platform::PrintSeam::sendToRecorder(QPageSize(QPageSize::A5));
    auto job = platform::openPrintJob(setup);
    ASSERT_EQ(job.status, PrintStatus::Opened);
    EXPECT_EQ(job.graphics->width(), 595); // A5 turned
    EXPECT_EQ(job.graphics->height(), 420);
    job.graphics->drawString("x", 1, 2);
    job.graphics.reset();
    ASSERT_NE(platform::PrintSeam::lastRecording(), nullptr);
    EXPECT_EQ(platform::PrintSeam::lastRecording()->calls().size(), 1u);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_TRUE(requests()[0].landscape);
    EXPECT_TRUE(requests()[0].showDialog);
}

TEST_F(PageGraphicsTest, PdfJobsWriteRealPagesInPoints) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::PrintSeam::sendToPdf(dir.path());
    for (bool landscape : {false, true}) {
        platform::PrintSetup setup;
        setup.landscape = landscape;
        auto job = platform::openPrintJob(setup);
        ASSERT_EQ(job.status, PrintStatus::Opened);
        auto& g = *job.graphics;
        // The printable area lies inside the page, turned with it.
        EXPECT_EQ(g.width() > g.height(), landscape);
        EXPECT_GT(g.width(), landscape ? 780 : 540);
        g.setTextSize(12);
        g.drawString("Alpha first page", 20, 40);
        g.drawString("Line one\nLine two", 20, 80);
        g.setForeColor(150, 150, 150);
        g.drawRoundRect(10, 100, g.width() - 20, 30, 4, 4);
        g.drawPicture(QImage(40, 20, QImage::Format_RGB32), 10, 140, 40, 20);
        g.nextPage();
        g.setForeColor(Qt::black);
        g.setBold(true);
        g.drawString("Beta second page", 20, 40);
        EXPECT_TRUE(g.finish());
    }
    const QStringList files = platform::PrintSeam::pdfFiles();
    ASSERT_EQ(files.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pdfPages(files[i]), 2);
        const QString text = pdfText(files[i]);
        EXPECT_TRUE(text.contains("Alpha first page")) << text.toStdString();
        EXPECT_TRUE(text.contains("Line one")) << text.toStdString();
        EXPECT_TRUE(text.contains("Line two")) << text.toStdString();
        EXPECT_TRUE(text.contains("Beta second page")) << text.toStdString();
    }
    EXPECT_EQ(pdfPageSize(files[0]).toSize(), QSize(595, 842));
    // Coordinates and sizes are points: the 12-point word stands 20 points right of the
    // printable area's edge, about 12 points high, on page 1.
    const auto words = pdfWords(files[0]);
    const auto alpha =
        std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Alpha"; });
    const auto beta =
        std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Beta"; });
    ASSERT_NE(alpha, words.end());
    ASSERT_NE(beta, words.end());
    EXPECT_EQ(alpha->page, 1);
    EXPECT_EQ(beta->page, 2);
    EXPECT_NEAR(alpha->yMax - alpha->yMin, 12 * 1.15, 2.5);
    EXPECT_NEAR(beta->xMin, alpha->xMin, 0.5);
    // Measuring agrees with what the PDF shows, so right-aligned texts end where asked.
    EXPECT_NEAR(alpha->xMax - alpha->xMin, platform::RecordingGraphics(1, 1).measure("Alpha", 12), 0.6);
    EXPECT_GT(alpha->xMin, 20.0);
    EXPECT_LT(alpha->xMin, 80.0);
    EXPECT_EQ(pdfPageSize(files[1]).toSize(), QSize(842, 595));
}

// Text in lines within a width: a line that fits keeps its blanks, a wider one breaks at blanks,
// a word wider than the width between its characters (never inside a surrogate pair), and line
// ends always break.
TEST_F(PageGraphicsTest, TextWrapsWithinAWidth) {
    platform::RecordingGraphics g(595, 842);
    g.setTextSize(10);
    const QString finePrint = "Org.nr 556123-4567, VAT no SE556123456701";
    const QString longWord = QString::fromUtf8("Överföringsbekräftelse😀😀😀").repeated(3);
    struct Case {
        const char* name;
        QString text;
        double width;
        QStringList lines; // empty: only checked for width and content
    };
    const Case cases[] = {
        {"fits with its blanks", "Red       /S   ", g.stringWidth("Red       /S   "), {"Red       /S   "}},
        {"breaks at blanks",
         finePrint,
         g.stringWidth("Org.nr 556123-4567, VAT"),
         {"Org.nr 556123-4567, VAT", "no SE556123456701"}},
        {"line ends",
         "Storgatan 12\r\n903 26 Umeå\nSverige",
         500,
         {"Storgatan 12", "903 26 Umeå", "Sverige"}},
        {"empty", "", 50, {""}},
        {"a word wider than the width", longWord, 60, {}},
        {"one character per line",
         "Åäö",
         1,
         {QString::fromUtf8("Å"), QString::fromUtf8("ä"), QString::fromUtf8("ö")}},
    };
    for (const Case& c : cases) {
        const QStringList lines = g.wrappedLines(c.text, c.width);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(lines, c.lines) << c.name;
        }
        if (c.width >= 60) {
            for (const QString& line : lines)
                EXPECT_LE(g.stringWidth(line), c.width) << c.name << " " << line.toStdString();
        }
        for (const QString& line : lines)
            EXPECT_FALSE(!line.isEmpty() && line.back().isHighSurrogate()) << c.name;
    }
    EXPECT_EQ(g.wrappedLines(longWord, 60).join(QString()), longWord);
}

// A page drawn in units: width() is the units across, height() the page in the same units, and on
// paper every position and size is scaled so that the units span the printable width.
TEST_F(PageGraphicsTest, UnitsAcrossScaleTheDrawingToThePrintableWidth) {
    platform::RecordingGraphics rec(200, 1000);
    rec.setUnitsAcross(500);
    EXPECT_EQ(rec.width(), 500);
    EXPECT_EQ(rec.height(), 2500);
    EXPECT_DOUBLE_EQ(rec.pointsPerUnit(), 0.4);
    rec.setUnitsAcross(0);
    EXPECT_EQ(rec.width(), 500);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::PrintSeam::sendToPdf(dir.path(), QPageSize(QSizeF(220, 900), QPageSize::Point, "Roll"));
    auto job = platform::openPrintJob(platform::PrintSetup{});
    ASSERT_EQ(job.status, PrintStatus::Opened);
    auto& g = *job.graphics;
    const int points = g.width();
    g.setUnitsAcross(576);
    g.setTextSize(50);
    g.drawString("Left", 0, 100);
    const int rightX = static_cast<int>(576 - g.stringWidth("Right"));
    g.drawString("Right", rightX, 100);
    g.nextPage();
    g.drawString("Again", 0, 100);
    ASSERT_TRUE(g.finish());
    const auto words = pdfWords(platform::PrintSeam::pdfFiles().back());
    ASSERT_EQ(words.size(), 3u);
    const double scale = points / 576.0;
    EXPECT_NEAR(words[1].xMax - words[0].xMin, 576 * scale, 1.0); // the line spans the printable width
    EXPECT_NEAR(words[0].yMax - words[0].yMin, 50 * scale * 1.117, 0.5);
    EXPECT_EQ(words[2].page, 2);
    EXPECT_NEAR(words[2].yMin, words[0].yMin, 0.1); // the next page keeps the units
}

TEST_F(PageGraphicsTest, UnwritablePdfFails) {
    platform::PrintSetup setup;
    auto job = platform::openPdfJob(setup, "/nonexistent-folder/x/out.pdf");
    if (job.status == PrintStatus::Opened) {
        EXPECT_FALSE(job.graphics->finish());
        EXPECT_TRUE(job.graphics->errorMessage().contains("out.pdf"));
    } else {
        EXPECT_EQ(job.status, PrintStatus::Failed);
        EXPECT_TRUE(job.message.contains("out.pdf"));
    }
}

} // namespace
