// The event-loop pause of waiting handlers: it runs posted events, returns by its time limit,
// and its seam lets a test answer the wait.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/EventLoopPause.h"

namespace {

TEST(EventLoopPauseTest, RunsPendingEventsAndReturnsWithinItsTime) {
    platform::EventLoopPauseSeam::clear();
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    while (!ran && clock.elapsed() < 2000)
        platform::pauseForEvents(100);
    EXPECT_TRUE(ran);
    // With nothing to do it still comes back.
    clock.restart();
    platform::pauseForEvents(30);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST(EventLoopPauseTest, TheSeamAnswersEachPause) {
    platform::EventLoopPauseSeam::clear();
    int answered = 0;
    platform::EventLoopPauseSeam::setHook([&] { ++answered; });
    platform::pauseForEvents(100);
    platform::pauseForEvents(100);
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(platform::EventLoopPauseSeam::pauses(), 2);
    platform::EventLoopPauseSeam::clear();
    EXPECT_EQ(platform::EventLoopPauseSeam::pauses(), 0);
}

} // namespace
