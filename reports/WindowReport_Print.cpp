// Printing of the report text: a job in the report's orientation through the printer dialog,
// the text in a fixed-pitch face in blocks of whole lines, one block per page.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/EditField.h"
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

int WindowReport::printReport(platform::PageGraphics& g, const QString& text, bool landscape, int textSize) {
    // The report lines up its columns by characters, so it prints in the view's fixed-pitch face.
    g.setFontFace(QStringLiteral("Courier New"));
    g.setTextSize(textSize > 0 ? textSize : 12);
    const Block block = blockFor(g, landscape);
    const double cell = std::max(0.1, g.stringWidth(QStringLiteral("0")));
    const int lineHeight = std::max(1, static_cast<int>(std::ceil(g.textHeight())));
    const int columns = std::max(1, static_cast<int>(block.width / cell));
    const int linesPerPage = std::max(1, block.height / lineHeight);
    // Lines wider than the block go on over the next lines.
    QStringList lines;
    QStringList source = text.split('\n');
    if (!source.isEmpty() && source.last().isEmpty())
        source.removeLast();
    for (const QString& l : source) {
        if (l.isEmpty())
            lines << l;
        for (int at = 0; at < l.size(); at += columns)
            lines << l.mid(at, columns);
    }
    int pages = 0;
    for (int first = 0; first < lines.size(); first += linesPerPage) {
        if (pages++ > 0)
            g.nextPage();
        const int last = std::min<int>(static_cast<int>(lines.size()), first + linesPerPage);
        for (int i = first; i < last; ++i)
            if (!lines[i].trimmed().isEmpty())
                g.drawString(lines[i], block.left, block.top + (i - first + 1) * lineHeight);
        if (!yieldToEvents())
            break;
    }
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
        const QString text = view->text();
        if (!text.isEmpty())
            printReport(*job.graphics, text, isLandscape, printFontSize);
        if (!job.graphics->finish())
            platform::msgBox("The report could not be printed: " + job.graphics->errorMessage());
        view->setTextSize(viewFontSize);
        endRun();
        return;
    }
    view->setTextSize(viewFontSize);
}
