// Printing of the report text: a job in the report's orientation through the printer dialog,
// the text in a fixed-pitch face in blocks of whole lines, one block per page.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/EditField.h"
#include "platform/LineView.h"
#include "platform/MessageBox.h"
#include "platform/PageGraphics.h"
#include "reports/WindowReport.h"

namespace {

// The block of each page: 13 by 7.5 inches from (10, 10) in landscape, 7.5 inches by 11 in
// portrait; never beyond the printable area, so no line falls off a page.
struct Block {
    int left = 10, top = 10, width, height;
};
Block blockFor(const platform::PageGraphics& g, bool landscape) {
    Block b{10, 10, landscape ? 936 : 540, landscape ? 540 : 792};
    b.width = std::min(b.width, g.width() - b.left);
    b.height = std::min(b.height, g.height() - b.top);
    return b;
}

} // namespace

int WindowReport::printReport(platform::PageGraphics& g, int count, const std::function<QString(int)>& line,
                              bool landscape, int textSize) {
    // The report lines up its columns by characters, so it prints in the view's fixed-pitch face.
    g.setFontFace(QStringLiteral("Courier New"));
    g.setTextSize(textSize > 0 ? textSize : 12);
    const Block block = blockFor(g, landscape);
    const double cell = std::max(0.1, g.stringWidth(QStringLiteral("0")));
    const int lineHeight = std::max(1, static_cast<int>(std::ceil(g.textHeight())));
    const int columns = std::max(1, static_cast<int>(block.width / cell));
    const int linesPerPage = std::max(1, block.height / lineHeight);
    // The lines are read and drawn one by one: a year's report is never held a second time, as
    // one string or a list of its lines, to be printed.
    int pages = 0;
    int row = 0; // on the current page
    auto put = [&](QStringView piece) {
        if (row == 0 && pages++ > 0)
            g.nextPage();
        if (!piece.trimmed().isEmpty())
            g.drawString(piece.toString(), block.left, block.top + (row + 1) * lineHeight);
        if (++row < linesPerPage)
            return true;
        row = 0;
        return yieldToEvents();
    };
    // A text ending in a line end has no further line to print.
    if (count > 0 && line(count - 1).isEmpty())
        --count;
    for (int i = 0; i < count; ++i) {
        const QString l = line(i);
        // An empty line keeps its place; a line wider than the block goes on over the next lines.
        if (l.isEmpty() && !put(l))
            return pages;
        for (qsizetype at = 0; at < l.size(); at += columns)
            if (!put(QStringView(l).mid(at, columns)))
                return pages;
    }
    if (row > 0)
        yieldToEvents();
    return pages;
}

void WindowReport::PushButtonPrint_Action() {
    if (running_)
        return;
    auto* view = control<platform::EditField>("EditFieldView");
    platform::PrintSetup setup;
    setup.landscape = isLandscape;
    setup.showDialog = true;
    setup.documentName = SelectedReportName.isEmpty() ? QStringLiteral("Report") : SelectedReportName;
    const platform::PrintJob job = platform::openPrintJob(setup);
    if (job.status == platform::PrintStatus::NoPrinter) {
        platform::msgBox("No printer is available, so the report was not printed.");
    } else if (job.status == platform::PrintStatus::Failed) {
        platform::msgBox("The report could not be printed: " + job.message);
    } else if (job.status == platform::PrintStatus::Opened) {
        beginRun();
        view->setTextSize(printFontSize);
        if (const platform::LineView* lines = view->shownLines()) {
            if (lines->lineCount() > 1 || !lines->line(0).isEmpty())
                printReport(
                    *job.graphics, lines->lineCount(), [lines](int i) { return lines->line(i); }, isLandscape,
                    printFontSize);
        } else if (const QStringList text = view->text().split(QLatin1Char('\n'));
                   text != QStringList{QString()}) {
            printReport(
                *job.graphics, int(text.size()), [&text](int i) { return text[i]; }, isLandscape,
                printFontSize);
        }
        if (!job.graphics->finish())
            platform::msgBox("The report could not be printed: " + job.graphics->errorMessage());
        view->setTextSize(viewFontSize);
        endRun();
        return;
    }
    view->setTextSize(viewFontSize);
}
