// The layout checks of a printed form's PDF (PdfText.h) in one call: its words drawn over each
// other or off the paper, and the values that do not print whole; and the shop whose forms the
// layout tests print, set up as a real one is.
#pragma once

#include <QStringList>

#include "app/ModAppProperties.h"
#include "support/PdfText.h"

inline QStringList printedFormFaults(const QString& pdf, const QStringList& whole) {
    const std::vector<PdfWord> words = pdfWords(pdf);
    return overlappingWords(words) + wordsOffPage(words, pdfPageSize(pdf)) + valuesNotWhole(words, whole);
}

// The shop's company: a name of 34 characters, an address of three lines, phone, e-mail and web.
inline void setUpRealShopCompany() {
    ModAppProperties::CompanyName = QString::fromUtf8("Norrlands Järn & Byggvaruhandel AB");
    ModAppProperties::CompanyAddress = QString::fromUtf8("Storgatan 14\n931 30 Skellefteå\nSverige");
    ModAppProperties::CompanyPhone = "+46 910-123 45";
    ModAppProperties::CompanyEmail = "info@norrlandsjarn.se";
    ModAppProperties::CompanyWeb = "www.norrlandsjarn.se";
}

// The name of the shop's product i (from 0), 30 to 45 characters long.
inline QString realShopProductName(int i) {
    static const QStringList bases{"Skruvdragare 18V", "Vattenbaserad täckfärg", "Golvlist ek 12x42 mm",
                                   "Rostfri träskruv 4,2x45", "Arbetshandskar i nitril"};
    static const QStringList kinds{"med två batterier", "vit matt 10 liter", "obehandlad 240 cm",
                                   "fullgängad 250 st", "storlek 10 i 12-pack"};
    return bases[i % 5] + " " + kinds[(i / 5 + i) % 5];
}
