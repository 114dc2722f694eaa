// One call for the layout checks of a printed form's PDF (PdfText.h): its words drawn over each
// other or off the paper, and the values that do not print whole.
#pragma once

#include <QStringList>

#include "support/PdfText.h"

inline QStringList printedFormFaults(const QString& pdf, const QStringList& whole) {
    std::vector<PdfWord> words = pdfWords(pdf);
    for (PdfWord& w : words) // pdftotext writes its boxes as XML
        w.text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    return overlappingWords(words) + wordsOffPage(words, pdfPageSize(pdf)) + valuesNotWhole(words, whole);
}
