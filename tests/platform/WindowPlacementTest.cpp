// The placement rule of windows over their owner, for the frames a window system reports: a
// frame that does not hold its window's content is not yet known and is never placed by.
#include <gtest/gtest.h>

#include "platform/WindowFrame.h"

using namespace platform;

namespace {

// A window manager's titled frame: a border of 2 and a title bar of 20.
const QMargins kTitled(2, 20, 2, 2);
// A busy manager's frame of 1x1 at the top left of a 679x465 window's content.
const QMargins kOneByOne(0, 0, -678, -464);

TEST(WindowPlacementTest, AFrameIsKnownOnlyWhenItHoldsTheWholeContent) {
    struct Case {
        const char* name;
        QMargins frame;
        bool holds;
    } cases[] = {
        {"a titled frame", kTitled, true},
        {"a title bar only", QMargins(0, 20, 0, 0), true},
        {"a border only", QMargins(1, 1, 1, 1), true},
        {"not framed yet", QMargins(), false},
        {"1x1 inside the content", kOneByOne, false},
        {"one margin inside the content", QMargins(-1, 20, 2, 2), false},
        {"narrower than the content", QMargins(2, 20, -3, 2), false},
        {"lower than the content", QMargins(2, 20, 2, -1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.holds, frameHoldsContent(c.frame)) << c.name;
}

TEST(WindowPlacementTest, AWindowWhoseFrameIsNotYetKnownIsPlacedByItsStandIn) {
    const QRect screen(0, 0, 1024, 768);
    // The work area above a task bar of 28.
    const QRect workArea(0, 0, 1024, 740);
    const QSize userSetup(679, 465);
    const QSize companySetup(1000, 760);
    struct Case {
        const char* name;
        QMargins frame;
        bool framed;
        bool created;
        QMargins standIn;
        QPoint pos;
        QSize size;
        QRect over;
        QRect area;
        QPoint content;
        QPoint frameAt;
        bool known;
    } cases[] = {
        // Centred over the register in full screen: the frame 683x487 has its centre at the
        // screen's (511,383), and the content lies inside it.
        {"its own frame", kTitled, true, true, QMargins(), QPoint(5, 5), userSetup, screen, screen, QPoint(172, 160),
         QPoint(170, 140), true},
        {"not framed yet", QMargins(), true, true, kTitled, QPoint(5, 5), userSetup, screen, screen, QPoint(172, 160),
         QPoint(170, 140), false},
        {"a frame of 1x1", kOneByOne, true, true, kTitled, QPoint(5, 5), userSetup, screen, screen, QPoint(172, 160),
         QPoint(170, 140), false},
        {"one margin inside", QMargins(-1, 20, 2, 2), true, true, kTitled, QPoint(5, 5), userSetup, screen, screen,
         QPoint(172, 160), QPoint(170, 140), false},
        // Nothing to stand in: the content alone is centred, never a corner at the centre.
        {"a frame of 1x1, no stand-in", kOneByOne, true, true, QMargins(), QPoint(5, 5), userSetup, screen, screen,
         QPoint(172, 151), QPoint(172, 151), false},
        {"frameless", QMargins(), false, true, kTitled, QPoint(5, 5), userSetup, screen, screen, QPoint(172, 151),
         QPoint(172, 151), true},
        // Larger than the work area: the frame's top left corner, and so its title bar, on it.
        {"Company Setup, a frame of 1x1", QMargins(0, 0, -999, -759), true, true, kTitled, QPoint(5, 5),
         companySetup, screen, workArea, QPoint(12, 20), QPoint(10, 0), false},
        {"Company Setup, its own frame", kTitled, true, true, QMargins(), QPoint(5, 5), companySetup, screen, workArea,
         QPoint(12, 20), QPoint(10, 0), true},
        // Kept where it is, as far as the screen allows: the content at 500,400 in a frame
        // that would reach past the bottom right corner.
        {"kept, a frame of 1x1", kOneByOne, true, true, kTitled, QPoint(500, 400), userSetup, QRect(), screen,
         QPoint(343, 301), QPoint(341, 281), false},
        // Not made yet: where its code put it is taken as its frame's place.
        {"kept, not made yet", QMargins(), true, false, kTitled, QPoint(900, 700), userSetup, QRect(), screen,
         QPoint(343, 301), QPoint(341, 281), false},
    };
    for (const Case& c : cases) {
        PlacementInput in;
        in.pos = c.pos;
        in.size = c.size;
        in.frame = c.frame;
        in.framed = c.framed;
        in.created = c.created;
        in.standIn = c.standIn;
        in.over = c.over;
        in.area = c.area;
        const Placement placed = placementOf(in);
        EXPECT_EQ(c.content, placed.content) << c.name;
        EXPECT_EQ(c.frameAt, placed.frame.topLeft()) << c.name;
        EXPECT_EQ(c.known, placed.frameKnown) << c.name;
    }
}

} // namespace
