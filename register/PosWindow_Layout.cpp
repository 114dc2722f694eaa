// The register's layout for the window size: the amount panel's two columns, the start-over
// and check-out buttons sharing the sale box's width, the shortcut tile rows that fit, and the
// windowed size remembered in the settings.
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "register/PosWindow_Behaviour.h"

using namespace posbehaviour;

namespace {
constexpr int kTotalsGap = 45;
constexpr int kAmountWidth = 57; // the amounts' width in the form
constexpr int kAmountHeight = 20;
constexpr int kPresetAndRefundGap = 65;
constexpr int kRow3Height = 540;
constexpr int kRow4Height = 730;

// Every computed place is rounded to whole pixels once, after the arithmetic.
int px(double v) {
    return static_cast<int>(std::lround(v));
}

// The tiles of one row of every shortcut page: row r (1 to 4) holds indexes 3(r-1) to 3(r-1)+2
// of each page of twelve.
void setTileRowVisible(const PosWindow& w, int row, bool visible) {
    for (int page = 0; page < 5; ++page)
        for (int col = 0; col < 3; ++col) {
            const int i = page * 12 + (row - 1) * 3 + col;
            showControl(w, "ImageWellProductShortCut", visible, i);
            showControl(w, "StaticTextProductShortCut", visible, i);
        }
}
// The total's large figures take more room than its place in the form: it keeps its right
// edge (in line with the amounts above it) and grows to the left up to the captions' column,
// and to the height of its font, so a four-figure total is not cut.
void fitTotal(PosWindow& w, int captionsRight) {
    QWidget* total = w.controlWidget("StaticTextTotal");
    if (!total)
        return;
    const int right = captionsRight + kTotalsGap + kAmountWidth;
    const int left = captionsRight + 4;
    const int height = std::max(kAmountHeight, QFontMetrics(total->font()).height());
    total->resize(right - left, height);
    setWindowLeft(w, total, left);
}
} // namespace

void PosWindow::resizeContent() {
    QWidget* amounts = controlWidget("PagePanelAmount");
    QWidget* lines = controlWidget("RoundRectangleProductList");

    if (amounts) {
        // The centre line is half the panel's width, taken as a window coordinate.
        const double a = amounts->width() / 2.0;
        auto caption = [&](const QString& name, int index = -1) {
            if (QWidget* c = controlWidget(name, index))
                setWindowLeft(*this, c, px(a - c->width()));
        };
        auto amount = [&](const QString& name, int gap, int index = -1) {
            if (QWidget* c = controlWidget(name, index))
                setWindowLeft(*this, c, px(a + gap));
        };
        caption("StaticTextAmountPanelTotal");
        fitTotal(*this, px(a));
        caption("StaticTextAmountPanelSubtotal");
        amount("StaticTextSubtotal", kTotalsGap);
        caption("StaticTextTaxName");
        amount("StaticTextTax", kTotalsGap);
        caption("StaticTextTax2Name");
        amount("StaticText2Tax", kTotalsGap);
        for (int i = 0; i < 3; ++i) {
            caption("cmdInvoiceDiscount1", i);
            amount("cmdInvoiceDiscount1", kPresetAndRefundGap, i + 3);
        }
        caption("StaticTextRefundPanelTotal");
        amount("StaticTextRefundTotal", kPresetAndRefundGap);
        caption("StaticTextRefundPanelRefund");
        amount("StaticTextRefundValue", kPresetAndRefundGap);
        caption("StaticTextRefundPanelTax");
        amount("StaticTextReturnTax", kPresetAndRefundGap);
    }

    if (lines) {
        // The two buttons under the sale lines share the sale box's width.
        const double b = lines->width() / 2.0;
        if (QWidget* startOver = controlWidget("cmdStartOver")) {
            setWindowLeft(*this, startOver, windowLeft(*this, lines));
            startOver->resize(px(b - 5), startOver->height());
        }
        if (QWidget* checkOut = controlWidget("cmdCheckOut")) {
            setWindowLeft(*this, checkOut, px(b + 32));
            checkOut->resize(px(b), checkOut->height());
        }
    }

    if (QWidget* shortcuts = controlWidget("RoundRectangleProductShortCut")) {
        setTileRowVisible(*this, 3, shortcuts->height() >= kRow3Height);
        setTileRowVisible(*this, 4, shortcuts->height() >= kRow4Height);
    }
}

void PosWindow::Event_Resizing() {
    resizeContent();
}

void PosWindow::Event_Resized() {
    resizeContent();
    // A full-screen size is never the windowed size to come back to.
    if (ModAppProperties::Pref_FullScreen)
        return;
    App* app = App::instance();
    if (!app || !app->posDB || !app->posDB->isConnected())
        return;
    auto rs = app->posDB->sqlSelect("Select * from CompanyPreference");
    if (!rs || rs->eof())
        return;
    rs->edit();
    rs->setField("screenWidth", surface()->width());
    rs->setField("screenHeight", surface()->height());
    rs->update();
}
