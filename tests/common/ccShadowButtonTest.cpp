// The shadow button rendered offscreen: design colours and geometry, hover colours, setters,
// and the container-level press and release.
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "common/ccShadowButton.h"

namespace {

// Pixel colour of the rendered button at a point of its own.
QColor pixel(ccShadowButton& b, int x, int y) {
    return b.grab().toImage().pixelColor(x, y);
}

// The face's middle, away from the caption's text (the caption sits centred on the face).
QColor faceColour(ccShadowButton& b) {
    b.setButtonName(QString());
    return pixel(b, b.width() / 2, b.height() / 2);
}

void enterFace(ccShadowButton& b) {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(b.RRButton(), &e);
}

// A left click at a point of the widget, delivered as the window system would: to the widget
// under the pointer, passed on to its parents while unhandled.
void click(QWidget* w, QPoint at) {
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &release);
}

void leaveFace(ccShadowButton& b) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(b.RRButton(), &e);
}

TEST(ccShadowButton, DesignLook) {
    ccShadowButton b;
    EXPECT_EQ(b.size(), QSize(87, 45));
    EXPECT_EQ(b.buttonName(), "Button");
    EXPECT_EQ(b.buttonColor, QColor("#000000"));
    EXPECT_EQ(b.highLightColor, QColor("#000000"));
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(b.cmdButton()->palette().color(QPalette::WindowText), QColor("#DDDDDD"));
    EXPECT_EQ(b.cmdButton()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(b.RRButton()->ovalWidth(), 20);
    EXPECT_EQ(b.RRShadow()->ovalHeight(), 20);
    // Face #454545 inside a one-pixel #696969 rim on the left, right and bottom.
    EXPECT_EQ(faceColour(b), QColor("#454545"));
    EXPECT_EQ(pixel(b, 0, 22), QColor("#696969"));
    EXPECT_EQ(pixel(b, 86, 22), QColor("#696969"));
    EXPECT_EQ(pixel(b, 43, 44), QColor("#696969"));
    EXPECT_EQ(pixel(b, 43, 0), QColor("#454545"));
}

TEST(ccShadowButton, InnerControlsKeepTheirEdgeDistances) {
    struct Case {
        QSize size;
        QRect face;    // in the container's coordinates
        QRect caption; // in the container's coordinates
    };
    const Case cases[] = {{{87, 45}, {1, 0, 85, 44}, {7, 1, 73, 44}},
                          {{207, 50}, {1, 0, 205, 49}, {7, 1, 193, 49}},
                          {{62, 19}, {1, 0, 60, 18}, {7, 1, 48, 18}}};
    for (const Case& c : cases) {
        ccShadowButton b;
        b.resize(c.size);
        b.show(); // a hidden widget gets its resize when it is shown
        EXPECT_EQ(b.RRShadow()->geometry(), QRect(QPoint(0, 0), c.size));
        EXPECT_EQ(QRect(b.RRButton()->mapTo(&b, QPoint(0, 0)), b.RRButton()->size()), c.face);
        EXPECT_EQ(QRect(b.cmdButton()->mapTo(&b, QPoint(0, 0)), b.cmdButton()->size()), c.caption);
        b.close();
    }
}

TEST(ccShadowButton, HoverShowsTheHighlightColour) {
    ccShadowButton b;
    b.setButtonColor(QColor("#1E5AA0"));
    b.setHighLightColor(QColor("#3C8CDC"));
    EXPECT_EQ(faceColour(b), QColor("#1E5AA0"));
    enterFace(b);
    EXPECT_EQ(faceColour(b), QColor("#3C8CDC"));
    // The shadow and the caption colour stay as they were.
    EXPECT_EQ(pixel(b, 0, 22), QColor("#696969"));
    leaveFace(b);
    EXPECT_EQ(faceColour(b), QColor("#1E5AA0"));
}

TEST(ccShadowButton, HoverRulesOfTheSetters) {
    ccShadowButton b;
    // Before setButtonColor the face is #454545; enter and leave give buttonColor (black).
    enterFace(b);
    leaveFace(b);
    EXPECT_EQ(faceColour(b), QColor("#000000"));

    b.setButtonColor(QColor("#102030"));
    b.setHighLightColor(QColor("#405060"));
    enterFace(b);
    // A new highlight while hovered waits for the next entry.
    b.setHighLightColor(QColor("#A0B0C0"));
    EXPECT_EQ(faceColour(b), QColor("#405060"));
    // A new normal colour while hovered paints at once.
    b.setButtonColor(QColor("#708090"));
    EXPECT_EQ(faceColour(b), QColor("#708090"));
    leaveFace(b);
    enterFace(b);
    EXPECT_EQ(faceColour(b), QColor("#A0B0C0"));
}

TEST(ccShadowButton, OtherSetters) {
    ccShadowButton b;
    b.resize(120, 40);
    b.setShadowColor(QColor("#FF0000"));
    b.setFontColor(QColor("#00FF00"));
    b.setFontSize(15);
    b.setFontName("Arial");
    b.setHelpTag("Pay the sale");
    b.setOvalWeight(0);
    EXPECT_EQ(pixel(b, 0, 20), QColor("#FF0000"));
    EXPECT_EQ(b.cmdButton()->palette().color(QPalette::WindowText), QColor("#00FF00"));
    EXPECT_EQ(b.cmdButton()->font().pixelSize(), 15);
    EXPECT_EQ(b.cmdButton()->font().family(), "Arial");
    // The tooltip belongs to the caption only.
    EXPECT_EQ(b.cmdButton()->toolTip(), "Pay the sale");
    EXPECT_EQ(b.toolTip(), "");
    EXPECT_EQ(b.RRButton()->toolTip(), "");
    // Square corners: the corner pixels are filled, the rim remains.
    for (auto* s : {b.RRButton(), b.RRShadow()}) {
        EXPECT_EQ(s->ovalWidth(), 0);
        EXPECT_EQ(s->ovalHeight(), 0);
    }
    EXPECT_EQ(pixel(b, 0, 0), QColor("#FF0000"));
    EXPECT_EQ(pixel(b, 0, 39), QColor("#FF0000"));
    EXPECT_EQ(pixel(b, 1, 0), QColor("#454545"));
    EXPECT_EQ(pixel(b, 119, 39), QColor("#FF0000"));
    b.setButtonName("Pay");
    EXPECT_EQ(b.cmdButton()->text(), "Pay");
}

TEST(ccShadowButton, PressAndReleaseAnywhereReachTheWindowsHandlers) {
    ccShadowButton b;
    std::vector<std::string> log;
    bool wantUp = true;
    b.MouseDown = [&](int x, int y) {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return wantUp;
    };
    b.MouseUp = [&](int x, int y) { log.push_back("up " + std::to_string(x) + "," + std::to_string(y)); };
    // On the caption, on the face and on the shadow rim: positions in the container's own terms.
    click(b.cmdButton(), QPoint(10, 10));
    click(b.RRButton(), QPoint(2, 40));
    click(&b, QPoint(86, 44));
    const std::vector<std::string> expected{"down 17,11", "up 17,11",   "down 3,40",
                                            "up 3,40",    "down 86,44", "up 86,44"};
    EXPECT_EQ(log, expected);
    // A mouse-down answered false gets no mouse-up.
    log.clear();
    wantUp = false;
    click(b.cmdButton(), QPoint(10, 10));
    EXPECT_EQ(log, std::vector<std::string>{"down 17,11"});
}

} // namespace
